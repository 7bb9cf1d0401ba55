#pragma once
// What a result may not be shown as: a result that was not computed is never
// printed as numbers, and one whose inputs have changed since says so on every
// screen and report page that shows it.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/store/ReportExporter.h"

namespace hlm::app {

//! The notes shown above a result: "Inputs changed since this run — run again"
//! when `inputsChanged`, that a later run was refused and why when
//! `laterRunRefusal` is not empty, and "not computed: <fields>" naming the values
//! that came out non-finite (they read 0 in the record, which is not a real 0).
std::vector<QString> resultNotes(bool inputsChanged, const QString& laterRunRefusal,
                                 const std::vector<std::string>& nonFiniteFields);

//! "Stage N — not computed: <reasons joined by "; ">".
QString notComputedText(std::int64_t stageNumber, const std::vector<std::string>& reasons);

//! A report not written: the stage (1 = first) whose inputs were refused, and why.
struct ReportRefusal {
    std::int64_t stageNumber = 1;
    std::vector<std::string> reasons;

    bool operator==(const ReportRefusal&) const = default;
};

//! Why the report of `request` is not written: its analysis result has refused
//! inputs, or its multi-stage result has a stage whose inputs were refused. A stage
//! that receives no gas from the stage before it stops no report: its pages say so.
//! None: it may be.
std::optional<ReportRefusal> reportRefusalOf(const ReportExportRequest& request);

//! "Report not exported: Stage 1 — not computed: <reasons>", in the current language.
QString reportRefusalText(const ReportRefusal& refusal);

//! reportRefusalText of reportRefusalOf, if any.
std::optional<QString> reportRefusal(const ReportExportRequest& request);

//! resultNotes of the request's analysis result; every page prints them. A multi-stage
//! report prints only whether its inputs changed: its pages show the chain, not that result.
std::vector<QString> reportNotes(const ReportExportRequest& request);

}  // namespace hlm::app
