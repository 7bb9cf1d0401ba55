#pragma once
// The complete outcome of one single-stage analysis: solver results, gas
// states, health score, thermodynamic and indicator-diagram values, material
// stresses and one record per criterion analysis.
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/AcousticAnalysis.h"
#include "core/analysis/CvSensitivity.h"
#include "core/analysis/IndicatorDiagram.h"
#include "core/analysis/MaterialSuitabilityEngine.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/PoppetChecks.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/analysis/criteria/CdODEAnalysis.h"
#include "core/analysis/criteria/ClosedPeriodLeakAnalysis.h"
#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/analysis/criteria/CostagliolaAnalysis.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/analysis/criteria/FlutterFreqRatioAnalysis.h"
#include "core/analysis/criteria/HelmholtzResonAnalysis.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/analysis/criteria/RingBendingFatigueAnalysis.h"
#include "core/analysis/criteria/RingBendingStressAnalysis.h"
#include "core/analysis/criteria/RingPlateFreqAnalysis.h"
#include "core/analysis/criteria/RingWearRateAnalysis.h"
#include "core/analysis/criteria/RodLoadReversalAnalysis.h"
#include "core/analysis/criteria/SeatWearAnalysis.h"
#include "core/analysis/criteria/SpringCoilClashAnalysis.h"
#include "core/analysis/criteria/SpringFatigueAnalysis.h"
#include "core/analysis/criteria/SpringForceAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"
#include "core/analysis/criteria/ThermalStressAnalysis.h"
#include "core/analysis/criteria/VEDecompositionAnalysis.h"
#include "core/analysis/criteria/ValveBounceAnalysis.h"
#include "core/analysis/criteria/ValveFlutterStability.h"
#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/analysis/criteria/ValvePressureDropAnalysis.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"
#include "core/model/HealthScore.h"
#include "core/physics/EOSResult.h"
#include "core/physics/EulerPulsationResult.h"
#include "core/physics/FlowResult.h"
#include "core/physics/FourDOFRingModel.h"
#include "core/physics/HeatTransferResult.h"
#include "core/physics/MultiRingDynamics.h"
#include "core/physics/ODEResult.h"

namespace hlm::analysis {

//! A compression from the suction state to the discharge pressure: the exponent
//! of p·vⁿ = const along it and the temperature it ends at.
struct CompressionPath {
    double exponent = 0.0;               //!< n of p·vⁿ = const [-]
    double dischargeTemperatureK = 0.0;  //!< end temperature [K]

    bool operator==(const CompressionPath&) const = default;
};

//! Compression heads and powers of a stage.
struct ThermodynamicValues {
    double zAvg = 0.0;                 //!< mean of suction and discharge Z [-]
    double isentropicHeadKJ_kg = 0.0;  //!< [kJ/kg]
    double polytropicHeadKJ_kg = 0.0;  //!< [kJ/kg]
    double isentropicPowerKW = 0.0;    //!< [kW]
    double polytropicPowerKW = 0.0;    //!< [kW]
    double tDisIsentropicK = 0.0;      //!< [K]
    double isentropicExponent = 0.0;   //!< κ of the isentrope the stage is measured against [-]
    //! n the cylinder's compression and re-expansion follow (the solvers' kReal) [-]
    double compressionExponent = 0.0;

    bool operator==(const ThermodynamicValues&) const = default;
};

//! Ideal indicator diagrams of both cylinder ends and what follows from them.
struct IndicatorDiagramValues {
    std::vector<PVPoint> pvPointsHE;  //!< litres, bar
    double wIndicatedKJ = 0.0;        //!< head end, per revolution [kJ]
    double wIsentropicKJ = 0.0;
    double indicatedEfficiency = 0.0;
    std::vector<PVPoint> pvPointsCE;
    double wIndicatedKJCE = 0.0;
    double wIsentropicKJCE = 0.0;
    double indicatedPowerKW = 0.0;
    double meanEffPressKPaHE = 0.0;
    double meanEffPressKPaCE = 0.0;
    double wIsothermalKJ = 0.0;
    double isothermalEfficiency = 0.0;

    bool operator==(const IndicatorDiagramValues&) const = default;
};

//! Impact, contact, dew-point and thermal values of the valve element's material.
struct MaterialValues {
    double impactStressSucMPa = 0.0;
    double impactStressDisMPa = 0.0;
    double impactStressAllowMPa = 0.0;
    double impactStressSucRatio = 0.0;
    double impactStressDisRatio = 0.0;
    double pvContactPressureMPa = 0.0;
    double pvSucMPaMs = 0.0;
    double pvDisMPaMs = 0.0;
    double pvLimitMPaMs = 0.0;
    double dewPointDisC = 0.0;
    double dewPointMarginK = 0.0;
    double thermalStressMPa = 0.0;
    double thermalStressAllowMPa = 0.0;
    double thermalStressRatio = 0.0;

    bool operator==(const MaterialValues&) const = default;
};

struct AnalysisResult {
    //! @name Solver results
    //! @{
    physics::FlowResult flowResult;
    physics::ODEResult odeResult;           //!< head-end suction valve motion
    physics::ODEResult dischargeOdeResult;  //!< head-end discharge valve motion
    std::optional<physics::ODEResult> ceOdeResult;     //!< crank-end suction; absent without crank-end runs
    std::optional<physics::ODEResult> ceDisOdeResult;  //!< crank-end discharge
    physics::MultiRingResult multiRingResult;
    ModalResult modalResult;
    physics::FourDOFResult fourDOFResult;
    physics::EulerPulsationResult eulerResult;
    physics::HeatTransferResult heatTransfer;
    RodLoadResult rodLoad;
    std::optional<RodLoadResult> jointRodLoad;  //!< set only by a caller's joint pass
    CvSensitivityBand cvBand;
    physics::EOSResult eosSuc;
    physics::EOSResult eosDis;  //!< after the last discharge-temperature correction
    model::HealthScore healthScore;
    double tDis = 0.0;           //!< polytropic discharge temperature [K]
    double tDisCorrected = 0.0;  //!< after the heat-transfer correction [K]
    double impactLimitMs = 0.0;  //!< allowable impact velocity of the health score [m/s]
    std::optional<PoppetSeatContactResult> poppetSeatContact;
    std::optional<PoppetFIVResult> poppetFIV;
    std::optional<PoppetGuideWearResult> poppetGuideWear;
    std::optional<PoppetMaldistributionResult> poppetMaldistribution;
    //! @}

    //! @name Thermodynamic, indicator-diagram and material values
    //! @{
    ThermodynamicValues thermodynamics;
    AcousticResult acousticResult;
    IndicatorDiagramValues indicatorDiagrams;
    MaterialValues materialValues;
    //! @}

    //! @name Criterion analyses, in field order
    //! @{
    ValveFlutterStabilityResult flutterStability;
    ValveImpactResult impactAnalysis;
    SpringFatigueResult springFatigue;
    SeatWearResult seatWear;
    std::vector<MaterialSuitabilityEngine::Result> materialAdvice;
    std::optional<MaterialSuitabilityEngine::HousingRecommendation> housingAdvice;
    ValveTimingResult valveTiming;
    RingBendingStressResult ringBendingStress;    //!< ring/plate family only
    RingBendingFatigueResult ringBendingFatigue;  //!< ring/plate family only
    SpringForceResult springForceMargin;
    CdODEResult cdODE;
    PulsationSeverityResult pulsationSeverity;
    ValveGasLoadingResult gasLoading;
    DischargeTempMarginResult dischargeTempMargin;
    VEDecompositionResult veDecomposition;
    RodLoadReversalResult rodReversal;
    FlutterFreqRatioResult flutterFreqRatio;
    ClosedPeriodLeakResult closedPeriodLeak;  //!< ring/plate family only
    ThermalStressResult thermalStress;        //!< ring/plate family only
    RingWearRateResult wearRate;              //!< ring/plate family only
    ValveNoiseResult valveNoise;
    HelmholtzResonResult helmholtzReson;
    StickSlipResult stickSlip;  //!< ring/plate family only
    PortVelocCoeffResult portVelocCoeff;
    CondensateDropoutResult condensateDropout;
    SpringCoilClashResult springCoilClash;
    RingPlateFreqResult ringPlateFreq;  //!< ring/plate family only
    ValvePressureDropResult valvePressureDrop;
    CostagliolaResult costagliola;  //!< ring/plate family only
    ValveBounceResult valveBounce;
    //! @}

    //! @name Completeness of the run
    //! @{
    //! Essential inputs the run lacked or got out of range, in plain words; a run
    //! with any is not a valid analysis (it is shown as an error and not recorded).
    std::vector<std::string> missingInputs;
    //! Paths of the reals that came out NaN or infinite (set to 0 before
    //! publishing) and of the lists that held one (cleared), e.g.
    //! "odeResult.lift" or "seatWear.wearRateSucMmPerKh". Every real of the
    //! record is checked (see ResultFiniteness.h).
    std::vector<std::string> nonFiniteFields;
    //! @}

    bool isComplete() const { return missingInputs.empty(); }

    // Defined once in AnalysisResult.cpp: generated inline, the copy, move and
    // destruction of this large record were compiled again in every file that
    // passes a result along.
    AnalysisResult();
    AnalysisResult(const AnalysisResult&);
    AnalysisResult(AnalysisResult&&) noexcept;
    AnalysisResult& operator=(const AnalysisResult&);
    AnalysisResult& operator=(AnalysisResult&&) noexcept;
    ~AnalysisResult();
};

}  // namespace hlm::analysis
