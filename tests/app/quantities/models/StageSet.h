#pragma once
// The stages every surface of the quantity checks is built for: the demo's
// five, the demo with a seat outer diameter, with a dew point, a datasheet
// temperature and a polytropic path entered, and with valves that stay shut,
// the demo's first stage turned into other valve families, its fourth into a
// mushroom disc whose valve flow chokes, its third and fifth as mushroom discs
// that choke on the valve's own drop and lose more than the gas power, its
// first at a pressure ratio of 1.15, with one cylinder end starved of gas while
// the other delivers (each way round),
// one stage of every family, a hard-hitting reed, a feather without its modulus, a ring-segment stage, guided poppets and a
// crank-end stage. Every stage but the demo's own tells each end from its pair
// (valve counts, discharge valve diameter), so that a figure read from the wrong end shows.
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/QuantityRelations.h"
#include "core/analysis/QuantityTag.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/model/OptimizationCandidate.h"
#include "core/model/RunHistoryEntry.h"

namespace hlm::app {

//! A stage, its gas and its analysis: the record the catalogue's relations read.
using Stage = analysis::RelationStage;

//! The catalogue's quantity `id` of one stage of the set, as the surfaces show it.
analysis::ShownQuantity shown(const Stage& s, analysis::QuantityId id,
                              analysis::QuantityPlace place = analysis::QuantityPlace::Stage);

//! The demo project shipped with the program.
model::HLMProject loadDemo();

//! The demo with its first stage at a 60 N valve preload, under which that stage's valves stay shut,
//! and its train as the chain runs it.
model::HLMProject demoWithFirstStageShut();
analysis::MultiStageOutcome demoChainWithFirstStageShut();

//! The demo with its fourth stage as a single spherical poppet, which draws no gas.
model::HLMProject demoWhoseFourthStageDrawsNoGas();

//! The demo's first stage under a preload that keeps every valve on its seat.
inline constexpr const char* kShutStage = "demo stage 1 under a 40 N preload";

//! The demo's fourth stage as a mushroom disc, whose valve flow chokes.
inline constexpr const char* kChokedStage = "demo stage 4 as a mushroom disc";

//! The demo's third stage as a mushroom disc, whose flow chokes on the loss model's peak drop, above the valve's own.
inline constexpr const char* kOwnDropChokedStage = "demo stage 3 as a mushroom disc";
//! The demo's fifth stage as a mushroom disc, whose loss model loses more than the gas power.
inline constexpr const char* kLossAboveGasPowerStage = "demo stage 5 as a mushroom disc";

//! The demo's first stage with its discharge pressure just above its suction.
inline constexpr const char* kLowRatioStage = "demo stage 1 at a pressure ratio of 1.15";

//! The demo's first stage, ends told apart, with a cylinder end so cleared that its valves stay shut while
//! the other end delivers, each way round (analysed by the relations test beside the stage set).
inline constexpr const char* kCrankEndShutStage = "demo stage 1 whose crank end stays shut";
inline constexpr const char* kHeadEndShutStage = "demo stage 1 whose head end stays shut";

//! The demo's first stage, ends told apart, with one suction valve of 90 mm at one cylinder end, which
//! would draw that end's cylinder below vacuum: it draws no gas while the other end delivers.
inline constexpr const char* kCrankEndStarvedStage = "demo stage 1 whose crank end is starved";
inline constexpr const char* kHeadEndStarvedStage = "demo stage 1 whose head end is starved";

//! A reed that strikes its seat hard enough for a finite impact fatigue life (below the unlimited 25,000 h).
inline constexpr const char* kHardHittingStrip = "reed striking its seat hard";
model::CompressorParams hardHittingStrip();
//! A feather whose strips' modulus is not entered: the strip's 200 GPa stands in for it.
inline constexpr const char* kStripWithoutModulus = "feather without an entered modulus";

//! The demo's first stage with its ends told apart: three suction and two discharge valves at the
//! head end, two and one at the crank end, and a discharge valve of 140 mm beside the 150 mm suction valve.
model::CompressorParams withEndsApart(model::CompressorParams demoStage);

//! Whether the stage keeps the demo's valve counts and diameters as shipped, the same at every end:
//! the demo's five, the tandem, and the shut, low-ratio and mushroom-disc stages whose hand-worked figures are the shipped ones.
bool keepsShippedEnds(const Stage& stage);

//! One stage analysed by the full pipeline.
Stage analysed(std::string name, const model::CompressorParams& params, const std::vector<model::GasFraction>& gas);

//! A result field's path without its list indices ("odeResult.lift[12]" → "odeResult.lift"): a
//! list's entries are one field.
std::string fieldOf(const std::string& path);

//! The stage set, analysed once.
const std::vector<Stage>& stageSet();

//! The stage of the set with that name; a test failure (and the first stage) where there is none.
const Stage& stageNamed(std::string_view name);

//! A project's run history made of the stage set: each stage's analysis recorded in the set's order,
//! alternately as a run of the first stage and of the second, as the project store records a run.
std::vector<model::RunHistoryEntry> recordedRuns();

//! The optimizer with its default settings on one stage: the project it ran on and the candidates it gave.
struct OptimizerRun {
    std::string name;
    model::HLMProject project;
    std::vector<model::OptimizationCandidate> candidates;
};

//! Demo stage 3 with four valves at every valve position instead of two: its entered element at
//! 1.06 mm at both ends passes every check of the analysis (by hand at 1.05 mm: health 117.1).
inline constexpr const char* kFourValveStage = "demo stage 3 with four valves per end";

//! The optimizer runs the checks hold its figures against, run once: the demo's multi-ring stages 3
//! and 4, the plate fixture, the mushroom disc fixture and demo stage 3 with four valves per end
//! (kFourValveStage), whose run holds designs that pass every check at both ends.
const std::vector<OptimizerRun>& optimizerRuns();

//! Whether a shown text holds a digit while its row names no catalogued
//! quantity: a value shown around the catalogue.
bool showsUntaggedNumber(const QString& text, const analysis::ShownTags& tags);

}  // namespace hlm::app
