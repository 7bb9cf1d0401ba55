#pragma once
// The gas-mixture column as plain functions: entry texts, the sum line text
// and the Normalize offer, normalising and adding a component (the sum and its
// verdict are the core's, core/model/GasFraction.h).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/GasFraction.h"
#include "core/util/Uuid.h"

namespace hlm::app::editors {

//! "%.4f mol%" of the sum.
std::string mixtureSumText(double sum);
//! Normalize is offered: the sum is finite, above 0 and more than 0.001 away from 100.
bool offersNormalize(double sum);

//! Each entry's molPercent ÷ sum × 100, ids and components kept; the list
//! unchanged when the sum is not finite and above 0.
std::vector<model::GasFraction> normalizedMixture(std::span<const model::GasFraction> mixture, double sum);

//! Why a typed share for the entry `id` is refused, or nothing when it may be
//! stored: outside 0 to 100 mol% (the import's range), or leaving every share
//! at 0, which is no gas (the import and the analysis refuse such a mixture).
//! The stored mixture then stays as it was.
std::optional<std::string> typedPercentRefusal(std::span<const model::GasFraction> mixture, const util::Uuid& id,
                                               double typed);

//! Appends the component with 0 mol% unless an entry already names it; true when appended.
bool addGasComponent(std::vector<model::GasFraction>& mixture, std::string_view componentID);

//! The entry's formula (subscript digits) or its raw id when the database lacks it.
std::string entryFormula(const model::GasFraction& entry);
//! The component's name, or empty when the database lacks it.
std::string entryName(const model::GasFraction& entry);
//! A mole percentage with one to four fraction digits and a point ("50.0", "33.3333").
std::string molPercentText(double molPercent);

}  // namespace hlm::app::editors
