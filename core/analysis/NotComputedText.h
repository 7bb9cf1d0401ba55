#pragma once
// Why a figure has no number, in the interface language. The core writes its
// reasons in English ("valve does not open"); the string table gives each one,
// under a key named why…, its German and Russian form, so that a German screen
// reads "nicht berechnet — Ventil öffnet nicht" where an English one reads
// "not computed — valve does not open".
#include <cstdint>
#include <string>
#include <string_view>

#include "core/l10n/Language.h"

namespace hlm::analysis {

//! Why a figure of valve motion has none: the runs keep the valve on its seat.
inline constexpr std::string_view kValveDoesNotOpenReason = "valve does not open";

//! The reason in `language`: the string table's form of the English reason (a reason naming
//! a stage with its stage number), or the reason as written where the table has none.
std::string reasonText(std::string_view reason, l10n::AppLanguage language);

//! "stage 2, which this stage depends on, was not computed": why a stage of a chain has no
//! result when a stage it takes its suction or geometry from has none.
std::string dependsOnStageReason(std::int64_t stageNumber);

//! "stage 3, which this stage takes its suction from, passes no gas": why a stage of a chain
//! has no result when the stage before it delivers nothing to draw in.
std::string noSuctionGasReason(std::int64_t stageNumber);

//! "stage 3, which passes the least gas, limits the train: 0.517 kg/s, 32.0 % less than stage 1
//! (0.760 kg/s)": why a train whose stages do not pass one mass flow shows no capacity.
std::string stageLimitsTrainReason(std::int64_t limitingStage, double limitingKgS, double shortfall,
                                   std::int64_t largestStage, double largestKgS);

//! Whether `reason` is one that names the stage of a chain it comes from (the first two above).
bool namesAStage(std::string_view reason);

//! "not computed — <reason>" in `language`.
std::string notComputedBecause(std::string_view reason, l10n::AppLanguage language);

//! A text of the core that reads "not computed — <reason>" in English, in `language`;
//! any other text as it is.
std::string localizedNotComputed(std::string_view text, l10n::AppLanguage language);

}  // namespace hlm::analysis
