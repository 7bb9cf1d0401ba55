#pragma once
// Force balance of spring and gas on the valve element: spring forces at
// preload and full lift, the seat area the gas acts on and the hold-open margins
// of the valve's own pressure drop (the flow drop, not the stage pressure
// difference) over the spring. The drop that cracks the valve open is the
// valve-motion model's (ODEResult::crackDropBar), the one its runs open by.
#include <cstdint>
#include <string>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct SpringForceResult {
    double aSeatM2 = 0.0;         //!< gas-loaded seat area [m²]
    std::string aSourceLabel{};   //!< which area was used
    std::string notComputedReason{};  //!< why the gas forces are missing; empty when computed
    double fPreN = 0.0;           //!< spring preload [N]
    double fAtOpenSucN = 0.0;     //!< spring force at full suction lift [N]
    double fAtOpenDisN = 0.0;     //!< spring force at full discharge lift [N]
    double dpSucBar = 0.0;        //!< pressure drop of the suction valve [bar]
    double dpDisBar = 0.0;        //!< pressure drop of the discharge valve [bar]
    double fGasSucN = 0.0;        //!< gas force of the suction drop on the seat [N]
    double fGasDisN = 0.0;        //!< gas force of the discharge drop on the seat [N]
    double sfHoldOpenSuc = 0.0;   //!< suction gas force over spring force at full suction lift [-]
    double sfHoldOpenDis = 0.0;   //!< discharge gas force over spring force at full discharge lift [-]

    bool hasData() const { return aSeatM2 > 1e-8 && fPreN > 0.0; }

    bool operator==(const SpringForceResult&) const = default;
};

struct SpringForceAnalysis {
    SpringForceAnalysis() = delete;

    //! Below this ratio of gas to spring force at full lift the spring closes
    //! the valve before the end of the flow (risk 2).
    static constexpr double kHoldOpenRatio = 1.0;
    //! From this ratio the element is pinned open (Costagliola, 1950); between the
    //! two it hovers mid-lift (risk 1).
    static constexpr double kPinnedOpenRatio = 2.0;

    //! Risk of one hold-open ratio: 2 below 1, 1 below 2, else 0. Every card,
    //! table row and criterion grades the ratio with this.
    static std::int64_t holdOpenRisk(double ratio);
    //! Risk of one opening factor, the valve's drop over the crack drop: a ratio of the gas force
    //! to the preload, graded in the hold-open ratio's bands (it opens from 1, firmly from 2).
    static std::int64_t openingRisk(double ratio) { return holdOpenRisk(ratio); }

    //! @param dpSucBar pressure drop of the suction valves [bar]
    //! @param dpDisBar pressure drop of the discharge valves [bar]
    static SpringForceResult analyze(const model::CompressorParams& params, double dpSucBar, double dpDisBar);
};

}  // namespace hlm::analysis
