#pragma once
// The material the moving valve element is made of, as every check of the element
// reads it and every surface names it. A reed's or feather's element is a steel strip:
// the strip solvers give it the entered modulus reedYoungGPa and steel's density whatever
// ring material the stage names, so its checks judge steel with that modulus, never the
// ring material, and a surface naming the material says where another one was entered.
#include <optional>

#include "core/model/CompressorParams.h"
#include "core/model/RingMaterial.h"

namespace hlm::model {

//! Whether the element is a strip (reed or feather), its own spring.
bool hasStripElement(const CompressorParams& params);

//! Whether the element's motion works against the entered spring preload: not a reed's, which the
//! reed solver lifts against its own bending stiffness alone, so no figure of a reed rests on it.
bool elementTakesPreload(const CompressorParams& params);

//! The element's material: steel for a strip, else the stage's ring material.
RingMaterial elementMaterial(const CompressorParams& params);

//! The ring material entered for an element whose models are another material's: a strip entered as
//! anything but steel (its models are a steel strip's). Absent where the entered material is the
//! one the models read.
std::optional<RingMaterial> enteredMaterialNotModelled(const CompressorParams& params);

//! Young's modulus of the element [Pa]: a strip's reedYoungGPa (200 GPa where none is entered, as
//! the strip solvers take it), else the ring material's.
double elementYoungsModulusPa(const CompressorParams& params);

//! Density of the element [kg/m³]: steel's 7850 for a strip, as the strip solvers' mass, else the
//! ring material's.
double elementDensityKgM3(const CompressorParams& params);

//! The material's PV limit [MPa·m/s]; none where the material has no practical limit (steel).
std::optional<double> practicalPvLimitMPaMs(RingMaterial material);

}  // namespace hlm::model
