#pragma once
// The health score of one analysis run: six sub-scores of at most 20 points
// (total out of 120) and the estimated element life. The computation clamps
// the sub-scores; the record itself enforces nothing.
#include <string_view>

namespace hlm::model {

struct HealthScore {
    double velScore = 0.0;      //!< gas-velocity sub-score [0, 20]
    double lossScore = 0.0;     //!< valve-loss sub-score [0, 20]
    double bounceScore = 0.0;   //!< bounce sub-score [0, 20]
    double flutterScore = 0.0;  //!< flutter sub-score [0, 20]
    double impactScore = 0.0;   //!< impact sub-score [0, 20]
    double sealingScore = 0.0;  //!< sealing sub-score [0, 20]
    double estimatedLifeHours = 0.0;  //!< estimated element life [h]
    //! The stage's valve flow is choked: its valve-loss sub-score, and so the total, is no score,
    //! the incompressible loss model not holding there.
    bool valveFlowChoked = false;
    //! The incompressible loss model's drops at the stage's valves are past its range: the valve-loss
    //! sub-score, and so the total, is no score either.
    bool lossModelPastRange = false;
    //! The stage's valves pass no gas: none of the sub-scores is a score.
    bool deliversNoGas = false;
    //! One cylinder end draws no gas while the other delivers (anEndDrawsNoGas): what is scored on the flow
    //! or loss model, and so the total, is no score, as for an end that chokes.
    bool endDrawsNoGas = false;
    //! A valve of the stage stays on its seat (valveOpeningVerdict): the sub-scores would judge a
    //! flow that does not exist, so none of them is a score.
    bool valvesDoNotOpen = false;
    //! The API 618 velocities the gas-velocity sub-score is scored on are the flow the cylinder ends draw
    //! past their drops (a plate, channel or strip valve), not the displacement: where the flow chokes or
    //! the loss model is past its range, that sub-score is no score either.
    bool velocityFromDrawnFlow = false;

    //! Sum of the six sub-scores, added in field order [points of 120].
    double total() const;
    //! "Excellent" (total >= 102), "Good" (>= 84), "Moderate" (>= 60), else "At Risk" (also for NaN).
    std::string_view grade() const;

    bool operator==(const HealthScore&) const = default;
};

}  // namespace hlm::model
