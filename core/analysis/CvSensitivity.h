#pragma once
// How valve loss and gas velocity move when the effective flow coefficient is
// 20 % below or above nominal: the flow engine rerun with the loss model's flow area scaled.
// The band is information: a loss that goes as 1/Cv² spans 1/0.8² − 1/1.2² of itself
// whatever the design, so its width judges no valve.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::analysis {

struct CvSensitivityBand {
    double liftInch = 0.0;
    double cvLow = 0.0;
    double cvNominal = 0.0;
    double cvHigh = 0.0;
    double lossLow = 0.0;      //!< total valve loss [kW]
    double lossNominal = 0.0;  //!< [kW]
    double lossHigh = 0.0;     //!< [kW]
    double velLow = 0.0;       //!< head-end suction gas velocity [m/min]
    double velNominal = 0.0;   //!< [m/min]
    double velHigh = 0.0;      //!< [m/min]
    double areaLow = 0.0;      //!< the loss model's flow area of one head-end suction valve [m²]
    double areaNominal = 0.0;  //!< [m²]
    double areaHigh = 0.0;     //!< [m²]
    double uncertaintyPercent = 0.0;  //!< (high − low) loss over nominal, sign kept [%]
    //! The loss model holds for the run at the low (high) end: it passes gas, its valve flow does not
    //! choke on the model's own drops and those drops stay within the model's range. Past these the
    //! model's loss no longer grows as the valve narrows: a valve that throttles its own flow loses
    //! less, and the band would not move one way.
    bool lowInModelRange = true;
    bool highInModelRange = true;

    bool operator==(const CvSensitivityBand&) const = default;
};

struct CvSensitivity {
    static constexpr double kLowFactor = 0.8;
    static constexpr double kHighFactor = 1.2;

    static CvSensitivityBand analyze(const model::CompressorParams& params, const physics::EOSResult& eosSuc,
                                     const physics::EOSResult& eosDis, double liftM, double pulsationFactor,
                                     const physics::FlowDiagnosticSink& sink = {});

    //! Whether the incompressible loss model holds for `flow`, a run of the stage: gas passes, the
    //! valve flow does not choke on the model's drops, and those drops stay within the model's range
    //! (analysis::lossModelHolds).
    static bool lossModelHolds(const physics::FlowResult& flow, const model::CompressorParams& params,
                               const physics::EOSResult& eosSuc, const physics::EOSResult& eosDis);

};

}  // namespace hlm::analysis
