#pragma once
// A result whose live values on the comparison screen are easy to recognise.
#include "core/analysis/AnalysisResult.h"

namespace hlm::app::test {

inline analysis::AnalysisResult comparisonSampleResult() {
    analysis::AnalysisResult r;
    r.flowResult.vlSucHE = 1.5;
    r.flowResult.vlDisHE = 2.25;
    r.eosSuc.Z = 0.987654;
    r.flowResult.CvAtLift = 0.61234;
    r.eulerResult.pulsationFactor = 1.0432;
    r.odeResult.bounceCount = 3;
    r.fourDOFResult.flutterRiskIndex = 0.234;
    r.healthScore = {.velScore = 20, .lossScore = 18, .bounceScore = 15, .flutterScore = 20, .impactScore = 17,
                     .sealingScore = 20};
    r.tDisCorrected = 373.15;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 2.5;  // both valves open
    return r;
}

//! The flat-ring stage the sample result was computed from.
inline model::CompressorParams comparisonSampleStage() {
    model::CompressorParams p;
    p.valveType = model::ValveType::FlatRing;
    return p;
}

}  // namespace hlm::app::test
