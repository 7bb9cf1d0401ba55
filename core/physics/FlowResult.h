#pragma once
// Steady valve flow of one compressor stage, as ValveFlowEngine::compute builds it.
// "HE"/"CE" are the head and crank ends of a double-acting cylinder, "Suc"/"Dis"
// the suction and discharge valves. A field of an end without valves holds 0.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hlm::physics {

struct FlowResult {
    //! @name Totals
    //! capHE + capCE [normal m³/min]
    double totalCapacity() const { return capHE + capCE; }
    //! The stage delivers gas: a finite total capacity above 0. A stage that does
    //! not (the valves never open, the efficiency clamps to 0) has no valve loss,
    //! power or score to speak of.
    bool delivers() const { return std::isfinite(totalCapacity()) && totalCapacity() > 0.0; }
    //! A valve cannot pass more area than its seat offers: φ above 1 means the
    //! geometry entered is impossible, not that the valve is good.
    bool areaUtilisationImpossible() const {
        return !areaUtilisationPossible(frenkelPhiSuc) || !areaUtilisationPossible(frenkelPhiDis);
    }
    //! φ of one valve: its flow area cannot exceed its seat area.
    static bool areaUtilisationPossible(double phi) { return !(phi > 1.0); }
    //! Both valves' lifts within the lift-durability limit: the one verdict where a
    //! place shows one for the stage.
    bool liftsWithinDurability() const { return liftDurPass && liftDurPassDis; }
    //! powerHE + powerCE [kW]
    double totalPower() const { return powerHE + powerCE; }
    //! Sum of the four valve-loss powers, added in field order [kW]
    double totalValveLoss() const { return vlSucHE + vlDisHE + vlSucCE + vlDisCE; }

    bool operator==(const FlowResult&) const = default;

    //! @name Valve losses and pressure drops
    double vlSucHE = 0.0;  //!< valve loss power, head-end suction [kW]
    double vlDisHE = 0.0;  //!< valve loss power, head-end discharge [kW]
    double vlSucCE = 0.0;  //!< valve loss power, crank-end suction [kW]
    double vlDisCE = 0.0;  //!< valve loss power, crank-end discharge [kW]
    double dPSucHE = 0.0;  //!< pressure drop, head-end suction valves [bar]
    double dPDisHE = 0.0;  //!< pressure drop, head-end discharge valves [bar]
    double dPSucCE = 0.0;  //!< pressure drop, crank-end suction valves [bar]
    double dPDisCE = 0.0;  //!< pressure drop, crank-end discharge valves [bar]

    //! The loss model's effective flow area of one suction (discharge) valve at its lift [m²]
    double lossFlowAreaSucM2 = 0.0;
    double lossFlowAreaDisM2 = 0.0;

    //! @name Gas velocities, capped at 99999 [m/min]
    double gasVelSucHE = 0.0;
    double gasVelDisHE = 0.0;
    double gasVelSucCE = 0.0;
    double gasVelDisCE = 0.0;
    double api618VelSuc = 0.0;  //!< API 618 reference velocity, suction (larger end) [m/min]
    double api618VelDis = 0.0;  //!< API 618 reference velocity, discharge (larger end) [m/min]

    //! @name Powers, capacities, efficiencies and flows
    double powerHE = 0.0;        //!< adiabatic gas power, head ends of all cylinders [kW]
    double powerCE = 0.0;        //!< adiabatic gas power, crank ends of all cylinders [kW]
    double capHE = 0.0;          //!< head-end capacity at 1.013 bar, 0 °C [m³/min]
    double capCE = 0.0;          //!< crank-end capacity at 1.013 bar, 0 °C [m³/min]
    double veHE = 0.0;           //!< head-end volumetric efficiency, valve losses included
    double veCE = 0.0;           //!< crank-end volumetric efficiency, valve losses included
    double Qdis = 0.0;           //!< actual suction volume flow of all head ends [m³/s]
    double idealVeHE = 0.0;      //!< head-end volumetric efficiency without valve losses
    double idealVeCE = 0.0;      //!< crank-end volumetric efficiency without valve losses
    double veHEClassical = 0.0;  //!< textbook clearance efficiency, head end
    double veCEClassical = 0.0;  //!< textbook clearance efficiency, crank end
    double pseudoQSucHE = 0.0;   //!< head-end actual over displaced flow of one cylinder end
    double pseudoQDisHE = 0.0;   //!< the same on the discharge side (equals pseudoQSucHE)
    double pseudoQSucCE = 0.0;   //!< crank-end actual over displaced flow of one cylinder end
    double pseudoQDisCE = 0.0;   //!< the same on the discharge side (equals pseudoQSucCE)
    double CvAtLift = 0.0;       //!< valve flow coefficient at the suction lift
    double pulsationFactor = 0.0;  //!< the pulsation factor the engine was called with
    std::vector<double> residuals;  //!< always empty

    //! @name Rod load and displacement
    double rodTension = 0.0;      //!< static gas rod load in tension [N]
    double rodCompression = 0.0;  //!< static gas rod load in compression [N]
    double Vdh = 0.0;             //!< head-end displacement per revolution, all cylinders [m³]
    double Vdc = 0.0;             //!< crank-end displacement per revolution, all cylinders [m³]

    //! @name Plastinin and Frenkel criteria
    double plastininPhiSuc = 0.0;  //!< equivalent flow area of one suction valve [m²]
    double plastininPhiDis = 0.0;  //!< equivalent flow area of one discharge valve [m²]
    double plastininF = 0.0;       //!< velocity criterion F
    double plastininAlpha = 0.0;   //!< flow coefficient α_ш
    double plastininB = 0.0;       //!< seat channel width used by the criteria [m]
    double frenkelMSuc = 0.0;      //!< flow Mach number M, suction valves
    double frenkelMDis = 0.0;      //!< flow Mach number M, discharge valves
    double frenkelMLimit = 0.0;    //!< pressure-banded M limit, before the k correction
    double frenkelKcorr = 0.0;     //!< k correction of the M limit
    double frenkelPhiSuc = 0.0;    //!< area utilisation φ of one suction valve
    double frenkelPhiDis = 0.0;    //!< area utilisation φ of one discharge valve
    double liftDurMaxMm = 0.0;     //!< lift-durability limit [mm]
    bool liftDurPass = false;      //!< suction lift within the lift-durability limit
    bool liftDurPassDis = false;   //!< discharge lift within the same limit
    double liftSucMm = 0.0;        //!< suction lift the flow was worked at [mm]
    double liftDisMm = 0.0;        //!< discharge lift the flow was worked at [mm]
    double frenkelSpringFSucLo = 0.0;  //!< suction spring preload window, lower end [N]
    double frenkelSpringFSucHi = 0.0;  //!< suction spring preload window, upper end [N]
    double frenkelSpringFDisLo = 0.0;  //!< discharge spring preload window, lower end [N]
    double frenkelSpringFDisHi = 0.0;  //!< discharge spring preload window, upper end [N]
    double plastininISuc = 0.0;    //!< suction loss integral i_вс of Plastinin's Table 6.2
    double plastininIDis = 0.0;    //!< discharge loss integral i_н of Plastinin's Table 6.2
    double plastininDeltaN = 0.0;  //!< valve power loss ΔN of the stage [kW]
    double plastininS0Pct = 0.0;   //!< table row argument θ used (fraction, 0.2 by default)
    bool plastininS0InRange = false;  //!< θ lies within the table rows

    //! @name Information texts
    std::string sumDmeanSucInfo;  //!< how the suction sum of mean ring diameters was found
    std::string sumDmeanDisInfo;  //!< the same for the discharge valve

    //! @name Element bending
    double structBendingStressSucMPa = 0.0;  //!< bending stress under the suction drop [MPa]
    double structBendingStressDisMPa = 0.0;  //!< bending stress under the discharge drop [MPa]
    double structTminSucMm = 0.0;  //!< minimum element thickness, suction drop [mm]
    double structTminDisMm = 0.0;  //!< minimum element thickness, discharge drop [mm]
    double structAllowMPa = 0.0;   //!< allowable stress of the ring material [MPa]
    bool structPassSuc = false;    //!< suction bending stress within the allowable
    bool structPassDis = false;    //!< discharge bending stress within the allowable

    //! @name Speeds of sound and Mach numbers
    double cSoundSucMs = 0.0;  //!< real-gas speed of sound at suction [m/s]
    double cSoundDisMs = 0.0;  //!< real-gas speed of sound at discharge [m/s]
    double machSucHE = 0.0;
    double machDisHE = 0.0;
    double machSucCE = 0.0;
    double machDisCE = 0.0;

    //! @name Valve spring
    double springSurgeHz = 0.0;              //!< surge frequency of one spring [Hz]
    std::int64_t springSurgeNearestN = 0;    //!< shaft-speed multiple nearest the surge (1..6), 0 if not computed
    double springSurgeMarginPct = 0.0;       //!< distance of that multiple from the surge [%]
    double springGoodmanRatio = 0.0;         //!< Goodman utilisation at the suction lift
    double springTauMeanMPa = 0.0;           //!< mean shear stress [MPa]
    double springTauAltMPa = 0.0;            //!< alternating shear stress [MPa]

    //! @name Element creep
    double ringContactStressMPa = 0.0;  //!< spring preload over the element face area [MPa]
    double ringCreepStrainPct = 0.0;    //!< creep strain over the service hours [%]
    double ringCreepDeflMm = 0.0;       //!< creep compression of the element [mm]
    double ringPreloadLossPct = 0.0;    //!< preload lost to creep, at most 100 [%]
    double ringResidualPreloadN = 0.0;  //!< preload left after creep [N]

    //! @name Reynolds numbers (length scale: lift)
    double reSucHE = 0.0;
    double reDisHE = 0.0;
    double reSucCE = 0.0;
    double reDisCE = 0.0;
    double gasMuPas = 0.0;  //!< dynamic viscosity used [Pa·s]

    //! @name Seat leakage
    double leakQSucHELs = 0.0;  //!< leakage, closed head-end suction valves [L/s]
    double leakQDisHELs = 0.0;  //!< leakage, closed head-end discharge valves [L/s]
    double leakQSucCELs = 0.0;  //!< leakage, closed crank-end suction valves [L/s]
    double leakQDisCELs = 0.0;  //!< leakage, closed crank-end discharge valves [L/s]
    double leakDEtaVHE = 0.0;   //!< head-end leakage as share of displaced flow [%]
    double leakDEtaVCE = 0.0;   //!< crank-end leakage as share of displaced flow [%]
    double leakSeatGapMm = 0.0;  //!< residual seat gap used [mm]

    //! @name Loss coefficients (both cylinder ends)
    double zetaSucHE = 0.0;  //!< ζ of the suction valves
    double zetaDisHE = 0.0;  //!< ζ of the discharge valves
};

//! Calls visit(name, value) for every field of `r` in record order (100 calls):
//! for views and tools that read the record's fields by name.
template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, FlowResult>
void forEachField(Record& r, Visitor&& visit) {
    visit(std::string_view{"vlSucHE"}, r.vlSucHE);
    visit(std::string_view{"vlDisHE"}, r.vlDisHE);
    visit(std::string_view{"vlSucCE"}, r.vlSucCE);
    visit(std::string_view{"vlDisCE"}, r.vlDisCE);
    visit(std::string_view{"dPSucHE"}, r.dPSucHE);
    visit(std::string_view{"dPDisHE"}, r.dPDisHE);
    visit(std::string_view{"dPSucCE"}, r.dPSucCE);
    visit(std::string_view{"dPDisCE"}, r.dPDisCE);
    visit(std::string_view{"lossFlowAreaSucM2"}, r.lossFlowAreaSucM2);
    visit(std::string_view{"lossFlowAreaDisM2"}, r.lossFlowAreaDisM2);
    visit(std::string_view{"gasVelSucHE"}, r.gasVelSucHE);
    visit(std::string_view{"gasVelDisHE"}, r.gasVelDisHE);
    visit(std::string_view{"gasVelSucCE"}, r.gasVelSucCE);
    visit(std::string_view{"gasVelDisCE"}, r.gasVelDisCE);
    visit(std::string_view{"api618VelSuc"}, r.api618VelSuc);
    visit(std::string_view{"api618VelDis"}, r.api618VelDis);
    visit(std::string_view{"powerHE"}, r.powerHE);
    visit(std::string_view{"powerCE"}, r.powerCE);
    visit(std::string_view{"capHE"}, r.capHE);
    visit(std::string_view{"capCE"}, r.capCE);
    visit(std::string_view{"veHE"}, r.veHE);
    visit(std::string_view{"veCE"}, r.veCE);
    visit(std::string_view{"Qdis"}, r.Qdis);
    visit(std::string_view{"idealVeHE"}, r.idealVeHE);
    visit(std::string_view{"idealVeCE"}, r.idealVeCE);
    visit(std::string_view{"veHEClassical"}, r.veHEClassical);
    visit(std::string_view{"veCEClassical"}, r.veCEClassical);
    visit(std::string_view{"pseudoQSucHE"}, r.pseudoQSucHE);
    visit(std::string_view{"pseudoQDisHE"}, r.pseudoQDisHE);
    visit(std::string_view{"pseudoQSucCE"}, r.pseudoQSucCE);
    visit(std::string_view{"pseudoQDisCE"}, r.pseudoQDisCE);
    visit(std::string_view{"CvAtLift"}, r.CvAtLift);
    visit(std::string_view{"pulsationFactor"}, r.pulsationFactor);
    visit(std::string_view{"residuals"}, r.residuals);
    visit(std::string_view{"rodTension"}, r.rodTension);
    visit(std::string_view{"rodCompression"}, r.rodCompression);
    visit(std::string_view{"Vdh"}, r.Vdh);
    visit(std::string_view{"Vdc"}, r.Vdc);
    visit(std::string_view{"plastininPhiSuc"}, r.plastininPhiSuc);
    visit(std::string_view{"plastininPhiDis"}, r.plastininPhiDis);
    visit(std::string_view{"plastininF"}, r.plastininF);
    visit(std::string_view{"plastininAlpha"}, r.plastininAlpha);
    visit(std::string_view{"plastininB"}, r.plastininB);
    visit(std::string_view{"frenkelMSuc"}, r.frenkelMSuc);
    visit(std::string_view{"frenkelMDis"}, r.frenkelMDis);
    visit(std::string_view{"frenkelMLimit"}, r.frenkelMLimit);
    visit(std::string_view{"frenkelKcorr"}, r.frenkelKcorr);
    visit(std::string_view{"frenkelPhiSuc"}, r.frenkelPhiSuc);
    visit(std::string_view{"frenkelPhiDis"}, r.frenkelPhiDis);
    visit(std::string_view{"liftDurMaxMm"}, r.liftDurMaxMm);
    visit(std::string_view{"liftDurPass"}, r.liftDurPass);
    visit(std::string_view{"liftDurPassDis"}, r.liftDurPassDis);
    visit(std::string_view{"liftSucMm"}, r.liftSucMm);
    visit(std::string_view{"liftDisMm"}, r.liftDisMm);
    visit(std::string_view{"frenkelSpringFSucLo"}, r.frenkelSpringFSucLo);
    visit(std::string_view{"frenkelSpringFSucHi"}, r.frenkelSpringFSucHi);
    visit(std::string_view{"frenkelSpringFDisLo"}, r.frenkelSpringFDisLo);
    visit(std::string_view{"frenkelSpringFDisHi"}, r.frenkelSpringFDisHi);
    visit(std::string_view{"plastininISuc"}, r.plastininISuc);
    visit(std::string_view{"plastininIDis"}, r.plastininIDis);
    visit(std::string_view{"plastininDeltaN"}, r.plastininDeltaN);
    visit(std::string_view{"plastininS0Pct"}, r.plastininS0Pct);
    visit(std::string_view{"plastininS0InRange"}, r.plastininS0InRange);
    visit(std::string_view{"sumDmeanSucInfo"}, r.sumDmeanSucInfo);
    visit(std::string_view{"sumDmeanDisInfo"}, r.sumDmeanDisInfo);
    visit(std::string_view{"structBendingStressSucMPa"}, r.structBendingStressSucMPa);
    visit(std::string_view{"structBendingStressDisMPa"}, r.structBendingStressDisMPa);
    visit(std::string_view{"structTminSucMm"}, r.structTminSucMm);
    visit(std::string_view{"structTminDisMm"}, r.structTminDisMm);
    visit(std::string_view{"structAllowMPa"}, r.structAllowMPa);
    visit(std::string_view{"structPassSuc"}, r.structPassSuc);
    visit(std::string_view{"structPassDis"}, r.structPassDis);
    visit(std::string_view{"cSoundSucMs"}, r.cSoundSucMs);
    visit(std::string_view{"cSoundDisMs"}, r.cSoundDisMs);
    visit(std::string_view{"machSucHE"}, r.machSucHE);
    visit(std::string_view{"machDisHE"}, r.machDisHE);
    visit(std::string_view{"machSucCE"}, r.machSucCE);
    visit(std::string_view{"machDisCE"}, r.machDisCE);
    visit(std::string_view{"springSurgeHz"}, r.springSurgeHz);
    visit(std::string_view{"springSurgeNearestN"}, r.springSurgeNearestN);
    visit(std::string_view{"springSurgeMarginPct"}, r.springSurgeMarginPct);
    visit(std::string_view{"springGoodmanRatio"}, r.springGoodmanRatio);
    visit(std::string_view{"springTauMeanMPa"}, r.springTauMeanMPa);
    visit(std::string_view{"springTauAltMPa"}, r.springTauAltMPa);
    visit(std::string_view{"ringContactStressMPa"}, r.ringContactStressMPa);
    visit(std::string_view{"ringCreepStrainPct"}, r.ringCreepStrainPct);
    visit(std::string_view{"ringCreepDeflMm"}, r.ringCreepDeflMm);
    visit(std::string_view{"ringPreloadLossPct"}, r.ringPreloadLossPct);
    visit(std::string_view{"ringResidualPreloadN"}, r.ringResidualPreloadN);
    visit(std::string_view{"reSucHE"}, r.reSucHE);
    visit(std::string_view{"reDisHE"}, r.reDisHE);
    visit(std::string_view{"reSucCE"}, r.reSucCE);
    visit(std::string_view{"reDisCE"}, r.reDisCE);
    visit(std::string_view{"gasMuPas"}, r.gasMuPas);
    visit(std::string_view{"leakQSucHELs"}, r.leakQSucHELs);
    visit(std::string_view{"leakQDisHELs"}, r.leakQDisHELs);
    visit(std::string_view{"leakQSucCELs"}, r.leakQSucCELs);
    visit(std::string_view{"leakQDisCELs"}, r.leakQDisCELs);
    visit(std::string_view{"leakDEtaVHE"}, r.leakDEtaVHE);
    visit(std::string_view{"leakDEtaVCE"}, r.leakDEtaVCE);
    visit(std::string_view{"leakSeatGapMm"}, r.leakSeatGapMm);
    visit(std::string_view{"zetaSucHE"}, r.zetaSucHE);
    visit(std::string_view{"zetaDisHE"}, r.zetaDisHE);
}

}  // namespace hlm::physics
