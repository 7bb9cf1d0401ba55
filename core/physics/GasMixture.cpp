/*
 * Scales mole percentages to fractions, then averages the component data over them. The sums
 * dereference each component pointer without a check, so they rely on entries whose ids were found
 * in the database.
 */
#include "core/physics/GasMixture.h"

#include "core/physics/GasDatabase.h"

namespace hlm::physics {

std::optional<std::vector<MixtureEntry>> GasMixture::compose(
    std::span<const model::GasFraction> mixture) {
    double percentSum = 0.0;
    for (const model::GasFraction& entry : mixture) percentSum += entry.molPercent;
    // Written so that a NaN sum also counts as no composition.
    if (mixture.empty() || !(percentSum > 0.0)) return std::nullopt;

    std::vector<MixtureEntry> kept;
    kept.reserve(mixture.size());
    // With 60 of a known id and 20 of an unknown one, percentSum is 80 and the kept fraction is
    // 0.75, so the averages carry a total weight of 0.75.
    for (const model::GasFraction& entry : mixture) {
        if (const GasComponent* c = GasDatabase::componentByID(entry.componentID)) {
            kept.push_back({.component = c, .moleFraction = entry.molPercent / percentSum});
        }
    }
    // Present but empty when no id is known, which differs from no composition.
    return kept;
}

MixtureSums GasMixture::sums(std::span<const MixtureEntry> entries) noexcept {
    MixtureSums s;
    for (const MixtureEntry& e : entries) {
        const double x = e.moleFraction;
        s.MW += x * e.component->MW;
        s.Cp0 += x * e.component->Cp0;
        s.Tpc += x * e.component->Tc;
        s.Ppc += x * e.component->Pc;
        s.omega += x * e.component->omega;
    }
    return s;
}

const GasComponent* component(const model::GasFraction& entry) noexcept {
    return GasDatabase::componentByID(entry.componentID);
}

}  // namespace hlm::physics
