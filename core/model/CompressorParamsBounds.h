#pragma once
// Bounds on the stage's counts that steer the solvers: the grid clamps typed
// values to them, and the analysis, the solvers and the stage chain apply the
// same bounds to stored values (a file may hold anything).
#include <cstdint>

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

}  // namespace hlm::model
