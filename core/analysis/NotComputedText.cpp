#include "core/analysis/NotComputedText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "core/analysis/GasPassage.h"
#include "core/l10n/L10n.h"
#include "core/util/Format.h"

namespace hlm::analysis {
namespace {

using l10n::L10n;

constexpr std::string_view kEnglishPrefix = "not computed — ";

//! The string table's form of a reason that is one key named why…, or none.
std::optional<std::string_view> keyedReason(std::string_view reason, l10n::AppLanguage language) {
    // The reasons are the keys named why…: a reason added to the core needs only its key.
    for (std::size_t number = 0; number < l10n::kL10nKeyCount; ++number) {
        const l10n::L10n key = *l10n::keyFromNumber(number);
        if (l10n::keyName(key).starts_with("why") && l10n::englishText(key) == reason)
            return l10n::text(key, language);
    }
    return std::nullopt;
}

//! The endings of the reasons that name the stage a chain stage comes from: "stage <number>, <ending>".
constexpr std::array kStageReasonEndings{L10n::whyDependsOnStageNotComputed, L10n::whySuctionStagePassesNoGas};
//! The ending of the reason naming the stage that limits a train, which its figures follow after ": ".
constexpr std::array kTrainLimitEnding{L10n::whyStageLimitsTrain};

//! "<stage> <number>, <ending>" in `language`, the number as written.
std::string stageReason(std::string_view number, L10n ending, l10n::AppLanguage language) {
    return std::string(l10n::text(L10n::stageInSentence, language)) + " " + std::string(number) + ", " +
           std::string(l10n::text(ending, language));
}

struct NamedStage {
    std::string_view number;
    L10n ending;
};

//! The stage number and ending of a reason that names a stage with one of `endings`, or none.
std::optional<NamedStage> namedStage(std::string_view reason, std::span<const L10n> endings = kStageReasonEndings) {
    for (const L10n ending : endings) {
        const std::string english = stageReason("", ending, l10n::AppLanguage::En);  // "stage , which …"
        const std::string_view head = std::string_view(english).substr(0, english.find(' ') + 1);
        const std::string_view tail = std::string_view(english).substr(head.size());
        if (!reason.starts_with(head) || !reason.ends_with(tail) || reason.size() <= head.size() + tail.size())
            continue;
        const std::string_view number = reason.substr(head.size(), reason.size() - head.size() - tail.size());
        if (std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; })) return NamedStage{number, ending};
    }
    return std::nullopt;
}

//! A train's limit in `language`: its stage part as a named stage, its figures as they are
//! but for the words naming the stage they are measured against.
std::optional<std::string> trainLimitText(std::string_view reason, l10n::AppLanguage language) {
    const std::size_t colon = reason.find(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<NamedStage> stage = namedStage(reason.substr(0, colon), kTrainLimitEnding);
    const std::string_view against = l10n::englishText(L10n::whyLessThanStage);
    std::string figures(reason.substr(colon));
    const std::size_t at = figures.find(against);
    if (!stage || at == std::string::npos) return std::nullopt;
    figures.replace(at, against.size(), l10n::text(L10n::whyLessThanStage, language));
    return stageReason(stage->number, stage->ending, language) + figures;
}

//! A train's reason naming its stage and that stage's gas passage ("stage 2: valve does not open")
//! in `language`, or none.
std::optional<std::string> trainStageText(std::string_view reason, l10n::AppLanguage language) {
    const std::string head = std::string(l10n::englishText(L10n::stageInSentence)) + " ";
    const std::size_t colon = reason.find(": ");
    if (!reason.starts_with(head) || colon == std::string_view::npos || colon <= head.size()) return std::nullopt;
    const std::string_view number = reason.substr(head.size(), colon - head.size());
    if (!std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const std::string_view state = reason.substr(colon + 2);
    for (const GasPassage passage : {GasPassage::ValveDoesNotOpen, GasPassage::NoGasDrawn, GasPassage::FlowChoked,
                                     GasPassage::LossModelPastRange})
        if (state == gasPassageReason(passage))
            return std::string(l10n::text(L10n::stageInSentence, language)) + " " + std::string(number) + ": " +
                   reasonText(state, language);
    return std::nullopt;
}

}  // namespace

std::string reasonText(std::string_view reason, l10n::AppLanguage language) {
    if (const auto keyed = keyedReason(reason, language)) return std::string(*keyed);
    // Two reasons joined (a train's capacity naming a stage without gas and the stage that limits the
    // rest) are told one by one.
    constexpr std::string_view kJoint = "; ";
    if (const std::size_t joint = reason.find(kJoint); joint != std::string_view::npos)
        return reasonText(reason.substr(0, joint), language) + std::string(kJoint) +
               reasonText(reason.substr(joint + kJoint.size()), language);
    if (const auto stage = namedStage(reason)) return stageReason(stage->number, stage->ending, language);
    if (auto stage = trainStageText(reason, language)) return *std::move(stage);
    if (auto limit = trainLimitText(reason, language)) return *std::move(limit);
    // A keyed reason followed by the figures it names (a refused gas state's pressure and temperature).
    if (const std::size_t colon = reason.rfind(": "); colon != std::string_view::npos)
        if (const auto keyed = keyedReason(reason.substr(0, colon), language))
            return std::string(*keyed) + std::string(reason.substr(colon));
    return std::string(reason);
}

std::string stageLimitsTrainReason(std::int64_t limitingStage, double limitingKgS, double shortfall,
                                   std::int64_t largestStage, double largestKgS) {
    return stageReason(std::to_string(limitingStage), L10n::whyStageLimitsTrain, l10n::AppLanguage::En) +
           util::sprintf(": %.3f kg/s, %.1f %% ", limitingKgS, shortfall * 100.0) +
           std::string(l10n::englishText(L10n::whyLessThanStage)) +
           util::sprintf(" %d (%.3f kg/s)", largestStage, largestKgS);
}

std::string dependsOnStageReason(std::int64_t stageNumber) {
    return stageReason(std::to_string(stageNumber), L10n::whyDependsOnStageNotComputed, l10n::AppLanguage::En);
}

std::string noSuctionGasReason(std::int64_t stageNumber) {
    return stageReason(std::to_string(stageNumber), L10n::whySuctionStagePassesNoGas, l10n::AppLanguage::En);
}

std::string trainStageReason(std::int64_t stageNumber, GasPassage state) {
    return std::string(l10n::englishText(L10n::stageInSentence)) + " " + std::to_string(stageNumber) + ": " +
           std::string(gasPassageReason(state));
}

bool namesAStage(std::string_view reason) { return namedStage(reason).has_value(); }

std::string notComputedBecause(std::string_view reason, l10n::AppLanguage language) {
    return std::string(l10n::text(L10n::notComputed, language)) + " — " + reasonText(reason, language);
}

std::string localizedNotComputed(std::string_view text, l10n::AppLanguage language) {
    if (!text.starts_with(kEnglishPrefix)) return std::string(text);
    return notComputedBecause(text.substr(kEnglishPrefix.size()), language);
}

}  // namespace hlm::analysis
