#pragma once
// The Analysis screen's frame as plain data: its title, the Run button's
// title, the stage buttons, the status pills above the health card and which
// stage's parameters the screen shows.
#include <QString>

#include <span>
#include <vector>

#include "app/charts/ColorRole.h"
#include "core/analysis/QuantityTag.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

//! A small coloured capsule label of the screen's header.
struct StatusPillData {
    QString label;
    charts::ColorRole color = charts::ColorRole::Blue;
    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)

    bool operator==(const StatusPillData&) const = default;
};

struct StageButtonData {
    QString label;  //!< "Stage 2  15→42 bar"
    bool selected = false;

    bool operator==(const StageButtonData&) const = default;
};

//! The stage the screen shows: the stored records at `selectedIndex` when it lies
//! within them, else the first stage's record (`firstStage`).
model::CompressorParams selectedStageParams(std::span<const model::CompressorParams> stages, int selectedIndex,
                                            const model::CompressorParams& firstStage);

//! "Analysis v6 — Stage N": N is the first record's own stage number for a
//! one-stage project, else the selected index + 1.
QString screenTitle(std::span<const model::CompressorParams> stages, int selectedIndex,
                    const model::CompressorParams& firstStage);

//! The note over a result that belongs to another stage than the selected one ("Shown: the result of
//! Stage 1 — the selected stage has no result yet — run it"); empty when the result is the selected stage's.
QString otherStageResultNote(int resultStageIndex, int selectedIndex, std::size_t stageCount);

//! "Run Analysis" for fewer than two stages, "Run All Stages" otherwise.
QString runButtonTitle(std::size_t stageCount);

//! One button per stage when there are at least two, none otherwise.
std::vector<StageButtonData> stageButtons(std::span<const model::CompressorParams> stages, int selectedIndex);

//! Which run a stage's single-stage figures come from, in the interface language: "Stage run · suction 35.0 °C"
//! with the stage's own suction temperature (the Multi-Stage chain names its own run).
QString stageRunCaption(const model::CompressorParams& stage);

//! The run caption (secondary), EOS name (blue), "Z=%.5f" and "k=%.4f" (teal), "n=%.3f (poly)" only for
//! 1 < n < 3 (purple), "Puls×%.3f" (orange).
std::vector<StatusPillData> headerPills(const analysis::AnalysisResult& result, const model::CompressorParams& stage);

}  // namespace hlm::app::results
