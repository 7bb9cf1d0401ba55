#pragma once
// The two optimizer settings the user chooses: what to minimise and how to
// sample the design space. The optimizer interprets them; here they are only
// vocabulary with their titles.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

enum class OptimizerObjective : std::uint8_t { Composite = 0, LossOnly, Bounce, FullSpectrum, Desirability };
enum class OptimizerSearchStrategy : std::uint8_t { Grid = 0, Sobol };

inline constexpr std::array<OptimizerObjective, 5> kAllOptimizerObjectives{
    OptimizerObjective::Composite, OptimizerObjective::LossOnly, OptimizerObjective::Bounce,
    OptimizerObjective::FullSpectrum, OptimizerObjective::Desirability};
inline constexpr std::array<OptimizerSearchStrategy, 2> kAllOptimizerSearchStrategies{
    OptimizerSearchStrategy::Grid, OptimizerSearchStrategy::Sobol};

//! Stored text, which is the English title and the objective's identity.
std::string_view rawValue(OptimizerObjective objective);
//! Same as rawValue.
inline std::string_view title(OptimizerObjective objective) { return rawValue(objective); }
//! Title in the current interface language (read at every call).
std::string_view localizedTitle(OptimizerObjective objective);
//! Exact, case-sensitive match with the stored texts.
std::optional<OptimizerObjective> optimizerObjectiveFromRawValue(std::string_view text);

//! Stored text, also the title in every language.
std::string_view rawValue(OptimizerSearchStrategy strategy);
inline std::string_view title(OptimizerSearchStrategy strategy) { return rawValue(strategy); }
//! Exact, case-sensitive match with the stored texts.
std::optional<OptimizerSearchStrategy> optimizerSearchStrategyFromRawValue(std::string_view text);

inline std::span<const OptimizerObjective> allCases(std::type_identity<OptimizerObjective>) {
    return kAllOptimizerObjectives;
}
inline std::span<const OptimizerSearchStrategy> allCases(std::type_identity<OptimizerSearchStrategy>) {
    return kAllOptimizerSearchStrategies;
}
inline std::optional<OptimizerObjective> fromRawValue(std::string_view text, std::type_identity<OptimizerObjective>) {
    return optimizerObjectiveFromRawValue(text);
}
inline std::optional<OptimizerSearchStrategy> fromRawValue(std::string_view text,
                                                           std::type_identity<OptimizerSearchStrategy>) {
    return optimizerSearchStrategyFromRawValue(text);
}

}  // namespace hlm::model
