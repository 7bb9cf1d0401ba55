#pragma once
// Short notes that name the model a row's figure comes from, for every surface that shows it:
// the area the valve-loss figures are worked on, where a Cv at lift comes from, and the PV
// limit of the element's material. Qt Core only.
#include <QString>

#include <string_view>

#include "core/model/CompressorParams.h"
#include "core/model/RingMaterial.h"

namespace hlm::app::ui {

//! What the stage's valve-loss figures are worked on, in the current language: "loss model area
//! A = π·h·ΣD_mean" (a plate's A = π/4·D²·Cv, a poppet's its seat contact).
QString lossModelNote(const model::CompressorParams& stage);

//! Where the stage's Cv at lift comes from: for a plate the loss model's area it sets
//! (lossModelNote), for every other type the catalogue curve the loss model does not use.
QString cvAtLiftNote(const model::CompressorParams& stage);

//! The PV limit of the stage's element material with `decimals` fraction digits, "limit 0.060 MPa·m/s",
//! or, for a material without a practical limit, that in words: never steel's placeholder 999.
QString pvLimitText(const model::CompressorParams& stage, int decimals);

//! The element's material as every surface names it, by `name` (the raw or the localised name): the
//! material its models read (model::elementMaterial), and where another was entered that the models
//! stand in for, that one too: "Steel  (steel-strip models; entered: PEEK)".
QString elementMaterialText(const model::CompressorParams& stage, std::string_view (*name)(model::RingMaterial));

}  // namespace hlm::app::ui
