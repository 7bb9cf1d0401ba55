/*
 * Turns the optimizer's objective and search strategy into text and back. Both directions for
 * objectives rest on one title table: its English column serves as the stored text, while the
 * interface language affects only the localized title.
 */
#include "core/model/OptimizerChoices.h"

#include "core/l10n/Language.h"
#include "core/model/EnumText.h"

namespace hlm::model {

namespace {

struct ObjectiveTitles {
    std::string_view en;  // also the stored text
    std::string_view de;
    std::string_view ru;
};

// Rows are found by the enumerator's numeric value, so they must stay in the enum's order:
// LossOnly is 1 and takes the second row. An enumerator added without a row would read as
// Composite.
constexpr std::array<ObjectiveTitles, 5> kObjectiveTitles{{
    {"Composite (loss + dynamics)", "Kombiniert (Verlust + Dynamik)", "Комбинированный (потери + динамика)"},
    {"Minimize valve loss", "Ventilverlust minimieren", "Минимизация потерь клапана"},
    {"Minimize bounce risk", "Prellrisiko minimieren", "Минимизация риска отскока"},
    {"Full Spectrum", "Vollspektrum", "Полный спектр"},
    {"Desirability (per-family margins)", "Desirability (per-family margins)", "Desirability (per-family margins)"},
}};

// A stray out-of-range value reads as the first case rather than out of bounds.
constexpr const ObjectiveTitles& titles(OptimizerObjective objective) {
    const auto i = static_cast<std::size_t>(objective);
    return kObjectiveTitles[i < kObjectiveTitles.size() ? i : 0];
}

}  // namespace

// Rewording an English title changes what is stored, so texts saved earlier would no longer match.
std::string_view rawValue(OptimizerObjective objective) { return titles(objective).en; }

std::string_view localizedTitle(OptimizerObjective objective) {
    const ObjectiveTitles& t = titles(objective);
    return l10n::pick(t.en, t.de, t.ru);
}

std::optional<OptimizerObjective> optimizerObjectiveFromRawValue(std::string_view text) {
    return model::matchRawValue<OptimizerObjective>(kAllOptimizerObjectives, text);
}

std::string_view rawValue(OptimizerSearchStrategy strategy) {
    // A value other than Sobol, even one out of range, reads as the full grid.
    return strategy == OptimizerSearchStrategy::Sobol ? "Sobol sampling (fast)" : "Full grid (exhaustive)";
}

std::optional<OptimizerSearchStrategy> optimizerSearchStrategyFromRawValue(std::string_view text) {
    return model::matchRawValue<OptimizerSearchStrategy>(kAllOptimizerSearchStrategies, text);
}

}  // namespace hlm::model
