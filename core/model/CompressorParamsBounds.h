#pragma once
// The one table of what a stage's stored values may physically be, beside the
// bounds on the counts that steer the solvers. The editors, the assistant's
// set_parameters tool and its parameter import all read it: the editors clamp
// where a row clamps and refuse elsewhere, the assistant refuses, and every
// refusal names the field and this range. The ranges are generous (no real
// machine is refused); what they keep out is the impossible: a negative
// absolute pressure, a temperature below absolute zero, a bore, stroke or
// speed that is not positive.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/Units.h"

namespace hlm::model {

//! @name Valve-motion steps per revolution (odeStepsPerRev)
//! @{
inline constexpr std::int64_t kMinStepsPerRev = 60;       //!< below this the default applies
inline constexpr std::int64_t kMaxStepsPerRev = 20000;    //!< keeps a typed-in value from stalling a run
inline constexpr std::int64_t kDefaultStepsPerRev = 720;
//! @}

//! @name Heat-transfer coupling passes (couplingIterations)
//! @{
inline constexpr std::int64_t kMaxCouplingIterations = 20;
inline constexpr std::int64_t kDefaultCouplingIterations = 3;  //!< below 1 this applies
//! @}

//! Rings per valve (nRings) and entries of the ring diameter lists.
inline constexpr std::int64_t kMaxRingCount = 200;
//! Poppets per valve (nPoppetsPerValve).
inline constexpr std::int64_t kMaxPoppetsPerValve = 1000;

//! A range in the field's stored unit, closed or open at either end.
//! The words a range is told in, without blanks; English unless given.
struct RangeWords {
    std::string_view from = "from";
    std::string_view above = "above";
    std::string_view to = "to";
    std::string_view upTo = "up to";
    std::string_view andBelow = "and below";
    std::string_view defaultOr = "0 (default) or";
};

struct FieldBounds {
    double min = 0.0;
    double max = 0.0;
    bool minExcluded = false;       //!< the value must lie above min (an absolute pressure of 0 is none)
    bool maxExcluded = false;       //!< the value must lie below max
    bool zeroMeansDefault = false;  //!< 0 is also admitted: "not given", the analysis supplies a default

    //! Finite and within the range (or 0 where 0 means the default).
    bool admits(double value) const;
    //! The nearest admitted value for a finite value (an excluded bound itself when it is the nearest).
    double clamp(double value) const;
    //! The range converted by a positive factor (stored × factor = shown).
    FieldBounds scaled(double factor) const;
    //! "from 0 to 90", "above 0 up to 5000", "above 1 and below 3", "0 (default) or
    //! from 0.01 to 100000" in `words`: numbers locale-independent, shortest form.
    std::string text(const RangeWords& words = {}) const;
    bool operator==(const FieldBounds&) const = default;
};

// HLM_COMPRESSOR_PARAMS_BOUNDS(X) calls X(name, min, max, minExcluded[, maxExcluded[, zeroMeansDefault]])
// once per bounded field of CompressorParams, in stored units (CompressorParamsFields.h):
// metres, bar absolute, degrees Celsius, N/m, kg, fractions. The analysis's input
// check holds every one of these fields to the same range.
#define HLM_COMPRESSOR_PARAMS_BOUNDS(X)                                                           \
    /* machine */                                                                               \
    X(rpm, 1.0, 20000.0, false)                                                                 \
    X(driverKW, 0.0, 1.0e6, false)                                                              \
    X(stroke, 0.001, 3.0, false)                                                                \
    X(boreDiameter, 0.001, 5.0, false)                                                          \
    X(heRodDiameter, 0.0, 1.0, false)                                                           \
    X(ceRodDiameter, 0.0, 1.0, false)                                                           \
    X(connectingRodLengthMm, 0.0, 20000.0, false)                                               \
    X(heClearance, 0.0, 5.0, false)                                                             \
    X(ceClearance, 0.0, 5.0, false)                                                             \
    X(nCylinders, 1.0, 1000.0, false)                                                           \
    /* operating point: absolute pressures above vacuum, temperatures above absolute zero */     \
    X(pSucGauge, 0.01, 10000.0, false)                                                          \
    X(pDisGauge, 0.0, 10000.0, true)                                                            \
    X(tSucC, -util::kKelvinAtZeroCelsius, 1000.0, true)                                         \
    X(pAtm, 0.0, 2.0, true)                                                                     \
    X(declaredDisTempC, -util::kKelvinAtZeroCelsius, 1500.0, true)                              \
    X(wallTempC, -util::kKelvinAtZeroCelsius, 1000.0, true)                                     \
    /* valve */                                                                                 \
    X(liftInch, 0.0, 2.0, false)                                                                \
    X(liftDisInch, 0.0, 2.0, false)                                                             \
    X(heSuctionValves, 0.0, 1000.0, false)                                                      \
    X(heDischargeValves, 0.0, 1000.0, false)                                                    \
    X(ceSuctionValves, 0.0, 1000.0, false)                                                      \
    X(ceDischargeValves, 0.0, 1000.0, false)                                                    \
    X(nRings, 1.0, 200.0, false)                /* kMaxRingCount */                             \
    X(nPoppetsPerValve, 1.0, 1000.0, false)     /* kMaxPoppetsPerValve */                       \
    X(poppetSeatAngleDeg, 0.0, 90.0, false)                                                     \
    X(poppetCrownRadiusMm, 0.0, 1000.0, false)                                                  \
    X(poppetStemDiameterMm, 0.0, 1000.0, false)                                                 \
    X(poppetGuideLengthMm, 0.0, 1000.0, false)                                                  \
    X(ringEdgeCrownRadiusMm, 0.0, 1000.0, false)                                                \
    X(valveOD, 0.0, 2.0, false)                                                                 \
    X(dischargeValveOD, 0.0, 2.0, false)                                                        \
    X(valveID, 0.0, 2.0, false)                                                                 \
    X(seatOuterDiameter, 0.0, 2.0, false)                                                       \
    X(seatChannelWidthM, 0.0, 1.0, false)                                                       \
    X(ringWallThicknessM, 0.0, 1.0, false)                                                      \
    X(seatInnerDiameterM, 0.0, 2.0, false)                                                      \
    /* strips */                                                                                \
    X(reedLengthM, 0.0, 2.0, false)                                                             \
    X(reedWidthM, 0.0, 1.0, false)                                                              \
    X(reedThicknessM, 0.0, 0.1, false)                                                          \
    X(reedYoungGPa, 0.0, 1000.0, true)                                                          \
    X(nStrips, 1.0, 1000.0, false)                                                              \
    /* spring and element */                                                                    \
    X(ringMass, 1.0e-5, 100.0, false, false, true)   /* 0: the family's default element */    \
    X(springPreload, 0.0, 1.0e6, false)                                                         \
    X(springK, 0.0, 1.0e9, false)                                                               \
    X(springWireDiameterMm, 0.0, 100.0, false)                                                  \
    X(springMeanCoilDiameterMm, 0.0, 1000.0, false)                                             \
    X(numberOfSprings, 1.0, 1000.0, false)                                                      \
    X(serviceHours, 1.0, 1.0e7, false)                                                          \
    X(springActiveCoils, 0.0, 1000.0, false)                                                    \
    X(springFreeHeightMm, 0.0, 1000.0, false)                                                   \
    X(dampingRatio, 0.0, 10.0, false)                                                           \
    X(restitutionCoeff, 0.0, 1.0, false)                                                        \
    X(ringThickness, 0.0, 0.1, false)                                                           \
    /* ducts, pipes and gas */                                                                  \
    X(sucDuctLengthMm, 0.0, 1.0e6, false)                                                       \
    X(disDuctLengthMm, 0.0, 1.0e6, false)                                                       \
    X(gasViscosityMuPas, 0.0, 1.0, false)                                                       \
    X(valveSeatGapMm, 0.0, 100.0, false)                                                        \
    X(pipeLengthM, 0.0, 10000.0, false)                                                         \
    X(pipeDiameterM, 0.0, 10.0, false)                                                          \
    X(suctionBottleLength, 0.0, 100.0, false)                                                   \
    X(dischargeBottleLength, 0.0, 100.0, false)                                                 \
    X(recipMassKg, 0.0, 1.0e5, false)                                                           \
    X(kReal, 1.0, 3.0, true, true)

//! The physical range of a stored field by its name, none for an unbounded field.
std::optional<FieldBounds> physicalBounds(std::string_view fieldName);

//! One row of the bounds table.
struct NamedFieldBounds {
    std::string_view name;
    FieldBounds bounds;
};

//! Every row of the bounds table, in table order.
std::span<const NamedFieldBounds> physicalBoundsTable();

//! Each entry of the ring diameter lists [m].
inline constexpr FieldBounds kRingDiameterBoundsM{0.0, 2.0, false};
//! A gas component's share of the mixture [mol %].
inline constexpr FieldBounds kMolPercentBounds{0.0, 100.0, false};

}  // namespace hlm::model
