#pragma once
// The Report tab as plain data: its title, the method line, the project and
// operating rows and the eight performance cards with their highlights, all
// of the stage the analysis result belongs to.
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/report/ReportPiecesModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::report {

struct ReportTabModel {
    //! "Report — <customer>".
    QString navigationTitle{};
    //! "Harlomet Pro v6.0 — Orsin Vell  ·  Coupled ODE  ·  …  ·  <EOS> EOS  ·  <valve type>  ·  Modal".
    QString methodLine{};
    std::vector<ReportRowText> projectInfo{};
    std::vector<ReportRowText> operatingConditions{};
    std::array<results::MetricCardData, 8> cards{};

    bool operator==(const ReportTabModel&) const = default;
};

//! "Report — " and the customer (the title ends in the blank when there is none).
QString reportNavigationTitle(const model::CompressorParams& params);

//! "Generated" and the date and time in the system locale's short form.
QString reportGeneratedLine(const QDateTime& when);

ReportTabModel reportTab(const model::CompressorParams& params, const analysis::AnalysisResult& result);

}  // namespace hlm::app::report
