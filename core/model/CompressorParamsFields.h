#pragma once
// The one table of a stage's stored fields. The record's members, its
// equality, the field visitor and the project-file coding all expand this
// list, so they cannot drift apart.
//
// HLM_COMPRESSOR_PARAMS_FIELDS(X) calls X(kind, type, name, default, decodeFallback)
// once per field, in the record's order:
//   kind            Text, Int, Real, Flag, Enum or List
//   type            the C++ member type
//   name            the member name, which is also the key in the project file
//   default         value of a freshly constructed record
//   decodeFallback  value the project-file reader uses when the member is missing
//                   or unreadable (differs from the default for dampingRatio,
//                   restitutionCoeff, odeStepsPerRev and couplingIterations, so
//                   that older files keep being completed by the analysis)
// Units: lengths in metres unless the name ends in Mm or Inch; pressures in bar
// absolute (pSucGauge and pDisGauge are absolute despite their names);
// temperatures in degrees Celsius.
// Comments inside the list are block comments: a line comment would swallow
// the continuation line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/CompressorParamsBounds.h"
#include "core/model/CompressorParamsEnums.h"
#include "core/model/EOSModel.h"
#include "core/model/RingMaterial.h"
#include "core/model/SpringMaterial.h"
#include "core/model/ValveCatalogue.h"

#define HLM_COMPRESSOR_PARAMS_FIELDS(X)                                                          \
    /* identification */                                                                        \
    X(Text, std::string, customer, "", "")                                                      \
    X(Text, std::string, compressorID, "", "")                                                  \
    X(Text, std::string, manufacturer, "", "")                                                  \
    X(Text, std::string, model, "", "")                                                         \
    X(Text, std::string, engineer, "", "")                                                      \
    X(Int, std::int64_t, stage, 1, 1)                       /* counted from 1 */                \
    /* machine */                                                                               \
    X(Real, double, driverKW, 0.0, 0.0)                     /* [kW] */                          \
    X(Real, double, rpm, 0.0, 0.0)                          /* [rev/min] */                     \
    X(Real, double, stroke, 0.0, 0.0)                                                           \
    X(Real, double, boreDiameter, 0.0, 0.0)                                                     \
    X(Real, double, heRodDiameter, 0.0, 0.0)                                                    \
    X(Real, double, ceRodDiameter, 0.0, 0.0)                                                    \
    X(Real, double, connectingRodLengthMm, 0.0, 0.0)        /* <= 1 mm: not given */            \
    X(Real, double, heClearance, 0.0, 0.0)                  /* fraction of swept volume */      \
    X(Real, double, ceClearance, 0.0, 0.0)                                                      \
    X(Int, std::int64_t, nCylinders, 1, 1)                                                      \
    /* operating point */                                                                       \
    X(Real, double, pSucGauge, 0.0, 0.0)                    /* [bar abs] */                     \
    X(Real, double, pDisGauge, 0.0, 0.0)                    /* [bar abs] */                     \
    X(Real, double, tSucC, 0.0, 0.0)                                                            \
    X(Real, double, pAtm, 1.01325, 1.01325)                 /* [bar abs] */                     \
    /* valve */                                                                                 \
    X(Enum, ValveType, valveType, ValveType::FlatRing, ValveType::FlatRing)                     \
    X(Enum, ValveSubtype, valveSubtype, ValveSubtype::Single, ValveSubtype::Single)             \
    X(Real, double, liftInch, 0.0, 0.0)                     /* suction lift */                  \
    X(Real, double, liftDisInch, 0.0, 0.0)                  /* <= 0: liftInch applies */        \
    X(Int, std::int64_t, heSuctionValves, 0, 0)                                                 \
    X(Int, std::int64_t, heDischargeValves, 0, 0)                                               \
    X(Int, std::int64_t, ceSuctionValves, 0, 0)                                                 \
    X(Int, std::int64_t, ceDischargeValves, 0, 0)                                               \
    X(Int, std::int64_t, nRings, 0, 0)                                                          \
    X(Int, std::int64_t, nPoppetsPerValve, 1, 1)                                                \
    X(Real, double, poppetSeatAngleDeg, 0.0, 0.0)           /* 0: the subtype's angle */        \
    X(Real, double, poppetCrownRadiusMm, 0.0, 0.0)          /* 0: automatic */                  \
    X(Real, double, poppetStemDiameterMm, 0.0, 0.0)                                             \
    X(Real, double, poppetGuideLengthMm, 0.0, 0.0)                                              \
    X(Real, double, ringEdgeCrownRadiusMm, 0.0, 0.0)                                            \
    X(Flag, bool, seatIsPeek, false, false)                                                     \
    X(Real, double, valveOD, 0.0, 0.0)                                                          \
    X(Real, double, dischargeValveOD, 0.0, 0.0)             /* <= 0: valveOD applies */         \
    X(Real, double, valveID, 0.06, 0.06)                                                        \
    X(Real, double, seatOuterDiameter, 0.0, 0.0)            /* 0: valveOD is used */            \
    X(Real, double, seatChannelWidthM, 0.0, 0.0)                                                \
    X(Real, double, ringWallThicknessM, 0.0, 0.0)                                               \
    X(Real, double, seatInnerDiameterM, 0.0, 0.0)                                               \
    X(Real, double, plateInnerDiameterM, 0.02, 0.02)                                            \
    X(List, std::vector<double>, ringOuterDiametersM, {}, {}) /* ring 1 first */                \
    X(List, std::vector<double>, ringInnerDiametersM, {}, {})                                   \
    X(Real, double, springTheta, 0.0, 0.0)                  /* preload / max deflection */      \
    /* strips (reed, feather, channel) */                                                       \
    X(Real, double, reedLengthM, 0.0, 0.0)                                                      \
    X(Real, double, reedWidthM, 0.0, 0.0)                                                       \
    X(Real, double, reedThicknessM, 0.0, 0.0)                                                   \
    X(Real, double, reedYoungGPa, 200.0, 200.0)                                                 \
    X(Int, std::int64_t, nStrips, 1, 1)                                                         \
    /* spring and element */                                                                    \
    X(Real, double, ringMass, 0.0, 0.0)                     /* [kg] one moving element */       \
    X(Real, double, springPreload, 0.0, 0.0)                /* [N] */                           \
    X(Real, double, springK, 0.0, 0.0)                      /* [N/m] */                         \
    X(Real, double, springWireDiameterMm, 0.0, 0.0)                                             \
    X(Real, double, springMeanCoilDiameterMm, 0.0, 0.0)                                         \
    X(Real, double, numberOfSprings, 1.0, 1.0)              /* count, held as a real */         \
    X(Real, double, serviceHours, 8760.0, 8760.0)           /* [h] */                           \
    X(Enum, SpringMaterial, springMaterial, SpringMaterial::SpringSteel, SpringMaterial::SpringSteel) \
    X(Real, double, sucDuctLengthMm, 0.0, 0.0)                                                  \
    X(Real, double, disDuctLengthMm, 0.0, 0.0)                                                  \
    X(Real, double, gasViscosityMuPas, 0.0, 0.0)            /* [Pa s], 0: automatic */          \
    X(Real, double, valveSeatGapMm, 0.0, 0.0)                                                   \
    X(Real, double, springActiveCoils, 0.0, 0.0)                                                \
    X(Real, double, springFreeHeightMm, 0.0, 0.0)                                               \
    X(Real, double, dampingRatio, 0.08, 0.0)                                                    \
    X(Real, double, restitutionCoeff, 0.6, 0.0)                                                 \
    X(Enum, RingMaterial, ringMaterial, RingMaterial::Peek, RingMaterial::Peek)                 \
    X(Real, double, ringThickness, 0.003, 0.003)                                                \
    /* solver, pulsation and heat transfer */                                                   \
    X(Int, std::int64_t, odeStepsPerRev, kDefaultStepsPerRev, 0)                                \
    X(Int, std::int64_t, couplingIterations, kDefaultCouplingIterations, 0)                     \
    X(Real, double, pipeLengthM, 0.0, 0.0)                                                      \
    X(Real, double, pipeDiameterM, 0.3, 0.3)                                                    \
    X(Real, double, suctionBottleLength, 0.0, 0.0)          /* 0: no bottle */                  \
    X(Real, double, dischargeBottleLength, 0.0, 0.0)                                            \
    X(Real, double, wallTempC, 60.0, 60.0)                                                      \
    X(Flag, bool, includeHeatTransfer, true, true)                                              \
    X(Real, double, gasDewPointSucC, -999.0, -999.0)        /* -999: not given */               \
    /* multi-stage and service conditions */                                                    \
    X(Int, std::int64_t, totalStages, 1, 1)                                                     \
    X(Real, double, intercoolerEfficiency, 0.85, 0.85)                                          \
    X(Enum, CylinderSetup, cylinderSetup, CylinderSetup::Horizontal, CylinderSetup::Horizontal) \
    X(Flag, bool, lubricated, true, true)                                                       \
    X(Enum, OperatingMode, operatingMode, OperatingMode::Continuous, OperatingMode::Continuous) \
    X(Enum, CorrosionSeverity, corrosionSeverity, CorrosionSeverity::None, CorrosionSeverity::None) \
    X(Text, std::string, corrosiveNotes, "", "")                                                \
    X(Flag, bool, liquidsPresent, false, false)                                                 \
    X(Text, std::string, liquidsNotes, "", "")                                                  \
    X(Flag, bool, solidsPresent, false, false)                                                  \
    X(Text, std::string, solidsNotes, "", "")                                                   \
    X(Real, double, declaredDisTempC, 0.0, 0.0)                                                 \
    X(Real, double, recipMassKg, 150.0, 150.0)                                                  \
    X(Int, std::int64_t, linkedStageIndex, -1, -1)          /* first stage = 0, -1: none */     \
    /* equation of state */                                                                     \
    X(Enum, EOSModel, eosModel, EOSModel::PengRobinson, EOSModel::PengRobinson)                 \
    X(Real, double, kReal, 1.297, 1.297)                    /* isentropic exponent */           \
    X(Flag, bool, kRealLocked, false, false)                                                    \
    X(Real, double, polytropicN, 0.0, 0.0)                  /* counts only in (1, 3) */

namespace hlm::model {

//! Stages the editors build at most (params and five additional stages): Add
//! Stage and the assistant's import offer no more.
inline constexpr std::size_t kMaxStageCount = 6;
//! Stages a project file may hold: a file keeps every stage it has, also past
//! kMaxStageCount (a machine set up elsewhere); a file with more is refused
//! whole. Far beyond any compressor, and a bound on the stage grid a file makes
//! the editor build (its columns cost about 25 ms each, more as they grow).
inline constexpr std::size_t kMaxFileStageCount = 100;
//! Entries of one ring list (ringOuterDiametersM, ringInnerDiametersM) read from
//! or written to a project file; far more rings than any valve has.
inline constexpr std::size_t kMaxRingListEntries = 200;

}  // namespace hlm::model
