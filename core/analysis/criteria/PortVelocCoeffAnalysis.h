#pragma once
// Port velocities of the valves against the spouting velocity of each valve's
// own pressure drop, with the expansion factor and the choking check across
// the valve. The stage pressure difference is no measure of either: it is
// taken by the piston, not across the valve, and its spouting velocity lies
// above the speed of sound on any stage of a pressure ratio above about 1.9.
#include <cstdint>

#include "core/model/CompressorParams.h"
#include "core/physics/CylinderPressure.h"
#include "core/physics/EOSResult.h"

namespace hlm::analysis {

struct PortVelocCoeffResult {
    double vCurtainSucMps = 0.0;   //!< gas velocity, suction [m/s]
    double vCurtainDisMps = 0.0;   //!< gas velocity, discharge [m/s]
    double vSpoutingSucMps = 0.0;  //!< √(2ΔP_valve/ρ) with the suction density, at most sonic [m/s]
    double vSpoutingDisMps = 0.0;  //!< √(2ΔP_valve/ρ) with the discharge density, at most sonic [m/s]
    double alphaVSuc = 0.0;        //!< curtain over spouting velocity, suction [-]
    double alphaVDis = 0.0;        //!< curtain over spouting velocity, discharge [-]
    double expansionFactorY = 0.0; //!< 1 − ΔP_suc/(3κ·p_suc) of the suction valve, in (0, 1] [-]
    double critPressureRatio = 0.0;//!< (2/(κ+1))^(κ/(κ−1)) [-]
    double actualPRatio = 0.0;     //!< downstream over upstream pressure across the valve nearer choking [-]
    double machSuc = 0.0;
    double machDis = 0.0;
    bool choked = false;           //!< the flow chokes at either cylinder end
    //! The flow chokes at that end, judged from that end's own drops and Mach numbers.
    bool chokedHeadEnd = false;
    bool chokedCrankEnd = false;
    std::int64_t riskLevel = 0;

    bool firstDoublePositive() const { return vCurtainSucMps > 0.0; }

    bool operator==(const PortVelocCoeffResult&) const = default;
};

struct PortVelocCoeffAnalysis {
    PortVelocCoeffAnalysis() = delete;

    //! Mach number from which the flow is choked (2) and compressibility matters (1).
    static constexpr double kChokedMach = 1.0;
    static constexpr double kCautionMach = 0.3;
    //! Curtain over spouting velocity above which the flow is a caution, and above which the curtain
    //! moves faster than the valve's own drop can drive it [-].
    static constexpr double kCautionVelocityCoefficient = 0.8;
    static constexpr double kMaxVelocityCoefficient = 1.0;
    //! κ used when the suction state has no heat capacities.
    static constexpr double kFallbackKappa = 1.3;

    //! Valve pressure drop taken when the flow gives none (0.01 bar or less) [Pa].
    static constexpr double kSmallestValveDropPa = 1000.0;
    //! Smallest expansion factor reported: the flow is choked long before [-].
    static constexpr double kSmallestExpansionFactor = 0.01;
    //! Peak over average of the loss model's drop: a sine-shaped drop peaks at π/2 times its mean [-].
    static constexpr double kPeakToMeanValveDrop = physics::kPeakToMeanValveDrop;

    //! The valve drops of one end of the stage's valves [bar]: the loss model's average, and the
    //! drop ½ρv²/Cd² of the valve's effective discharge coefficient (0 where the valve gives none).
    struct ValveDrops {
        double lossModelBar = 0.0;
        double api618Bar = 0.0;
    };

    //! The largest drop across a valve its solved motion holds [bar]. An element whose peak lift
    //! `peakLiftMm` stays below its rated lift stands still there on its spring, so the gas force
    //! pushing it, the drop times the element's gas-loaded seat area, is no larger than the spring's
    //! force at that lift: a larger drop would have lifted it further. An element that reaches its
    //! rated lift rests on its guard, which holds any drop (infinity), and so does a valve whose seat
    //! area is not entered.
    static double heldValveDropBar(const model::CompressorParams& params, double peakLiftMm, double ratedLiftM);

    //! @param gasVelSucMpm, gasVelDisMpm gas velocities of one cylinder end's valves [m/min]
    //! @param dropSuc, dropDis that end's valve pressure drops; the spouting velocities and Y take the
    //!        loss model's average, the choke is judged on the largest drop the valve sees: the
    //!        loss model's peak (kPeakToMeanValveDrop times its average) or the API 618 drop (at most
    //!        the drop the valve's motion holds, heldValveDropBar)
    //! @param machSuc, machDis that end's Mach numbers [-]
    //! @param soundSucMps, soundDisMps speeds of sound of the two states [m/s]; 0 when unknown
    static PortVelocCoeffResult analyze(const model::CompressorParams& params, const physics::EOSResult& eosSuc,
                                        const physics::EOSResult& eosDis, double gasVelSucMpm, double gasVelDisMpm,
                                        ValveDrops dropSuc, ValveDrops dropDis, double machSuc, double machDis,
                                        double soundSucMps, double soundDisMps);
};

}  // namespace hlm::analysis
