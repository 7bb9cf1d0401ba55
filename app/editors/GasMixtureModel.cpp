/*
 * Holds the rules and texts of the gas-mixture column as functions that need neither widgets nor
 * the store. They judge or transform the mixture they are given, and only addGasComponent()
 * changes its argument. The caller is expected to ask typedPercentRefusal() before storing a typed
 * share.
 */
#include "app/editors/GasMixtureModel.h"

#include <algorithm>
#include <cmath>

#include "app/editors/TypedNumberText.h"
#include "app/ui/QuantityText.h"
#include "core/l10n/L10n.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/physics/GasDatabase.h"
#include "core/util/Format.h"

namespace hlm::app::editors {


std::string mixtureSumText(double sum) {
    return util::sprintf("%.4f", sum) + ui::spacedUnit("mol%").toStdString();
}

// A sum of 99.9995 is close enough and gets no offer; 99.99 does. The finite test comes first, as
// an infinite sum would pass the other two.
bool offersNormalize(double sum) { return std::isfinite(sum) && sum > 0.0 && std::fabs(sum - 100.0) > 0.001; }

std::vector<model::GasFraction> normalizedMixture(std::span<const model::GasFraction> mixture, double sum) {
    std::vector<model::GasFraction> out(mixture.begin(), mixture.end());
    // Returns the copy untouched, which keeps a zero sum from becoming a divisor.
    if (!(std::isfinite(sum) && sum > 0.0)) return out;
    // Shares of 30 and 50 with sum 80 become 37.5 and 62.5.
    for (auto& entry : out) entry.molPercent = entry.molPercent / sum * 100.0;
    return out;
}

std::optional<std::string> typedPercentRefusal(std::span<const model::GasFraction> mixture, const util::Uuid& id,
                                               double typed) {
    // Adds up the mixture as it would be with the typed share in place. With shares 100 and 0,
    // typing 0 over the 100 gives a sum of 0 and is refused; another gas needs a share first.
    double sum = 0.0;
    for (const model::GasFraction& entry : mixture) {
        if (entry.id != id) {
            sum += entry.molPercent;
        } else if (!model::kMolPercentBounds.admits(typed)) {
            return outOfRangeRefusal(entryFormula(entry), typed, model::kMolPercentBounds);
        } else {
            sum += typed;
        }
    }
    if (sum > 0.0) return std::nullopt;
    return std::string(l10n::localized(l10n::L10n::gasMixture)) +
           ": every share at 0 is no gas to compress; the last mixture stays.";
}

bool addGasComponent(std::vector<model::GasFraction>& mixture, std::string_view componentID) {
    const bool present = std::any_of(mixture.begin(), mixture.end(),
                                     [&](const model::GasFraction& e) { return e.componentID == componentID; });
    if (present) return false;
    model::GasFraction entry;
    entry.componentID = std::string(componentID);
    // Starting at 0 leaves the sum and the other shares as they were.
    entry.molPercent = 0.0;
    mixture.push_back(std::move(entry));
    return true;
}

std::string entryFormula(const model::GasFraction& entry) {
    // A component the database lacks comes back as null.
    const auto* c = physics::GasDatabase::componentByID(entry.componentID);
    return c ? c->displayFormula() : entry.componentID;
}

std::string entryName(const model::GasFraction& entry) {
    const auto* c = physics::GasDatabase::componentByID(entry.componentID);
    return c ? c->name : std::string();
}

std::string molPercentText(double molPercent) { return formatTrimmedDigits(molPercent, 1, 4); }

}  // namespace hlm::app::editors
