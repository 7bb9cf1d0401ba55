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
    return r;
}

}  // namespace hlm::app::test
