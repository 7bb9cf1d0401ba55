#pragma once
// The parameters page as plain data: the six sections of a one-stage listing,
// the ΣD_mean row, the gas component table and the per-stage layout of a
// multi-stage report. Every text is finished here; the page only lays out.
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "app/report/ReportPiecesModel.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"

namespace hlm::app::report {

//! A section: its heading (already in capitals) and its rows.
struct ReportSection {
    QString title;
    std::vector<ReportRowText> rows;

    bool operator==(const ReportSection&) const = default;
};

//! A grid row: a label cell and one value cell per column.
struct GridRow {
    QString label;
    QStringList values;
    //! The quantity the value cells show, each at its column's valve position, or of its column's stage on
    //! the per-stage grid (widgets ignore it).
    std::optional<analysis::QuantityId> quantity{};

    bool operator==(const GridRow&) const = default;
};

//! A string-table text in capitals (the section headings).
QString upperHeading(QString text);

//! The text, or "—" when it is empty.
QString textOrDash(const std::string& text);

enum class ParametersLayout { SingleStage, PerStage };
//! Two or more stage records: the per-stage layout; none or one: the listing of
//! the project's first stage.
ParametersLayout parametersLayout(std::size_t stageRecordCount);

//! "PARAMETERS — Compressor Parameters".
QString singleStageSubtitle();

//! Project info, compressor geometry, operating conditions.
std::array<ReportSection, 3> firstParameterGroup(const model::CompressorParams& params);
//! Valve configuration, spring and ring, pipe geometry.
std::array<ReportSection, 3> secondParameterGroup(const model::CompressorParams& params);

//! The "ΣD_mean" row: the sums of the mean ring diameters the flow area of the suction and
//! the discharge valves is worked on, as the catalogue reads them from the stage's geometry;
//! none for a valve type whose flow area is not worked on them.
std::optional<ReportRowText> ringMeanDiameterSumRow(const model::CompressorParams& params);

//! Header of the gas table: "Parameter", "mol%", "Tc (K)", "Pc (bar)", ["ω",] "MW".
QStringList gasComponentHeader(bool withOmega);
//! One row per mixture entry whose component the database knows, in stored
//! order (a component listed twice gives two rows): formula and name, mol%,
//! Tc, Pc in bar, [ω,] MW.
std::vector<QStringList> gasComponentRows(std::span<const model::GasFraction> mixture, bool withOmega);

//! "PARAMETERS — 3 stages".
QString perStageSubtitle(std::size_t stageCount);
//! Project info, machine and operating conditions of the project's first stage.
std::array<ReportSection, 3> perStageSummaryColumns(const model::CompressorParams& projectParams,
                                                    std::size_t stageCount);
//! "Parameter", then "Stage 1" … "Stage n" by position.
QStringList perStageHeader(std::size_t stageCount);
//! The 22 parameter rows, one value per stage record.
std::vector<GridRow> perStageRows(std::span<const model::CompressorParams> stages);

//! Everything the parameters page shows. The one-stage listing fills
//! `firstGroup` and `secondGroup`; the per-stage layout the other fields.
struct ParametersPage {
    ParametersLayout layout = ParametersLayout::SingleStage;
    QString subtitle;
    std::array<ReportSection, 3> firstGroup;   //!< listing: info, geometry, conditions; per stage: summary columns
    std::array<ReportSection, 3> secondGroup;  //!< listing only
    QString perStageHeading;                   //!< "PER-STAGE PARAMETERS"
    QStringList perStageHeader;
    std::vector<GridRow> perStageRows;
    QString gasHeading;
    QStringList gasHeader;
    std::vector<QStringList> gasRows;
};

ParametersPage parametersPage(const model::CompressorParams& projectParams, std::span<const model::GasFraction> mixture,
                              std::span<const model::CompressorParams> stageParams);

}  // namespace hlm::app::report
