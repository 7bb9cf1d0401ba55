/*
 * Words the outcome of tool calls as text for the model. The functions keep no state and change
 * nothing in the project; the caller passes in what happened. For a summary, summaryText extracts
 * the text to store, wordCount measures it and summaryStoredAnswer reports the count. For
 * optimizer results, optimizerResultsAnswer decides how many candidates to list and
 * formatCandidateLine writes the line of each.
 */
#include "app/assistant/ToolAnswers.h"

#include <algorithm>
#include <cmath>

#include "app/assistant/ParameterImport.h"
#include "core/analysis/ShownQuantities.h"
#include "core/l10n/CountedWord.h"
#include "core/l10n/L10n.h"
#include "core/model/ValveCatalogue.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::app::assistant {

using nlohmann::json;

// An empty applied list settles the first sentence before projectChanged is looked at, and
// undoShown matters just when keys were applied over equal values. With "rpm" and "stage 2 boreMM"
// applied that way, the answer names both, says nothing changed and tells whether an earlier Undo
// remains. Refused values and unknown keys follow whichever sentence came first.
std::string setParametersAnswer(const ImportReport& report, bool projectChanged, bool undoShown) {
    std::string applied;
    for (std::size_t i = 0; i < report.applied.size(); ++i) applied += (i > 0 ? ", " : "") + report.applied[i];
    std::string answer;
    if (report.applied.empty()) {
        answer = "Nothing was applied to the project.";
    } else if (!projectChanged) {
        answer = "The project already held the values given for: " + applied + "; nothing changed." +
                 (undoShown ? " The Undo button in the panel still undoes the earlier change."
                            : " The panel shows no Undo button.");
    } else {
        answer = "Applied to the project: " + applied +
                 ". The user sees the updated values immediately and has an Undo button in the panel.";
    }
    if (!report.refused.empty()) {
        answer += "\nRefused, not written (the project keeps its values):";
        for (const std::string& r : report.refused) answer += "\n- " + r;
    }
    if (!report.ignored.empty()) {
        answer += "\nNot known, ignored: ";
        for (std::size_t i = 0; i < report.ignored.size(); ++i) answer += (i > 0 ? ", " : "") + report.ignored[i];
        answer += ".";
    }
    return answer;
}

std::string callPastTheBoundAnswer(std::size_t bound) {
    return util::format(
        "Refused: one reply may make at most {} tool calls, and this call came after them. It was not run; the "
        "project is as the calls before it left it. Make the calls still needed in your next reply.",
        bound);
}

std::string unreadToolInputAnswer(std::string_view why) {
    return "Refused: the tool input could not be read: " + std::string(why) +
           ". Nothing of this call was applied, none of its other keys either; the project keeps its values. "
           "Send the call again with finite numbers only.";
}

// Counts the steps from a space, or from the start, into a non-space, so leading, trailing and
// repeated spaces add nothing: " pass  API 618 " gives 3. Going byte by byte suits UTF-8, where no
// byte of a multi-byte character equals a space.
int wordCount(std::string_view text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

// On a JSON value that is not an object, find returns end(), so null or an array gives nullopt.
// The type check must come before get_ref, which throws on a mismatch.
std::optional<std::string> summaryText(const json& input) {
    const auto it = input.find("text");
    if (it == input.end() || !it->is_string()) return std::nullopt;
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    return text;
}

std::string summaryStoredAnswer(int words) {
    return "Executive summary stored (" + std::to_string(words) +
           " words). It appears on the Report page and on page 1 of the exported PDF.";
}

std::string formatCandidateLine(int index, const model::OptimizationCandidate& c) {
    // Every figure of the candidate as the catalogue reads it, through the one gate: a design that was
    // not scored shows why for each figure it has not, never a 0 or a number worked from a withheld one.
    // The values need no stage.
    const auto figure = [&c](analysis::QuantityId id) {
        const analysis::ShownQuantity q = analysis::candidateQuantity(id, c, {});
        const std::string_view unit = analysis::quantityInfo(id).unit;
        // "102/120", "1.23 m/s": a unit that is a denominator follows the number directly.
        const std::string_view gap = unit.empty() || unit.starts_with('/') ? "" : " ";
        return analysis::shownText(q, l10n::AppLanguage::En) +
               (q.value ? std::string(gap) + std::string(unit) : std::string());
    };
    using Id = analysis::QuantityId;
    // The arguments must keep the order of the conversions; %.*f takes two, the number of decimals
    // and then the spring rate. Lift is held in inches and printed in mm: 0.08 inch becomes 2.03
    // mm. The slot figure carries no unit because that depends on the valve family; the heading in
    // optimizerResultsAnswer explains it.
    return util::sprintf("%d. %s %s %s | lift %.2f mm  k %.*f N/mm  m %.0f g  pre %.1f N  slot %.1f | impact %s  "
                         "gas vel %s  valve ΔP %s | score %s  health %s  life %s  spread %s%s%s%s",
                         index + 1, std::string(model::rawValue(c.valveType)), std::string(model::rawValue(c.valveSubtype)),
                         std::string(model::rawValue(c.valveEnd)), c.liftInch * util::kMmPerInch,
                         model::kCandidateSpringDecimals, c.springKNm, c.ringMassG, c.preloadN, c.bChMm,
                         figure(Id::EndImpactVelocity), figure(Id::GasVelocityApi618), figure(Id::ValvePressureDropRatio),
                         figure(Id::DesignScore), figure(Id::HealthTotal), figure(Id::SeatFieldLife),
                         figure(Id::ScoreRobustnessSpread), c.isKneePoint ? "  ★knee" : "",
                         c.isParetoOptimal ? "  ✦pareto" : "", c.isFeasible ? "" : "  (INFEASIBLE)");
}

std::string optimizerResultsAnswer(std::span<const model::OptimizationCandidate> candidates, const json& input,
                                   bool inputsChanged) {
    if (candidates.empty()) return "No optimizer results in memory — ask the user to run the optimizer first.";
    // A number with an exact integer value counts; anything else means the default.
    std::int64_t topN = 5;
    if (const auto it = input.find("topN"); it != input.end() && it->is_number()) {
        const double v = it->get<double>();
        // Infinity equals its own trunc, so isfinite is what keeps it out. A topN of 2.5 fails the
        // trunc test and leaves the default of 5.
        if (std::isfinite(v) && v == std::trunc(v)) topN = jsonInt(input, "topN").value_or(topN);
    }
    // The early return for an empty span leaves at least one candidate, so the range 1 to size is
    // valid. With 12 stored, topN 0 lists 1 and topN 50 lists 12.
    const auto shown = static_cast<std::size_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(topN, 1), static_cast<std::int64_t>(candidates.size())));
    // The screen's own words, first, so that no candidate is read as a design for the stage as it stands.
    std::string answer = inputsChanged ? std::string(l10n::englishText(l10n::L10n::inputsChangedRunAgain)) + "\n" : "";
    answer += "Top " + std::to_string(shown) +
                         " optimizer candidates (score: lower = better; slot = b_ch mm for rings, seat half-angle ° "
                         "for poppet):\n";
    // Nothing is sorted here: "Top" relies on the caller passing the best candidates first.
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) answer += "\n";
        answer += formatCandidateLine(static_cast<int>(i), candidates[i]);
    }
    // Counted apart as the optimizer screen counts them: the designs with no health total.
    const auto unscored = std::ranges::count_if(candidates, [](const model::OptimizationCandidate& c) {
        return !analysis::candidateQuantity(analysis::QuantityId::HealthTotal, c, {}).value;
    });
    // The count covers the whole span, not just the lines shown: with 12 candidates, 5 listed and
    // 3 without a health total, it says 3.
    if (unscored > 0)
        answer += "\n" + l10n::countText(l10n::kDesignsNotScoredWord, unscored, l10n::AppLanguage::En) + ".";
    return answer;
}

}  // namespace hlm::app::assistant
