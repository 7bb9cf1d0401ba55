#pragma once
// The stage's entered design beside the optimizer's best. A run sweeps no design of a ring valve
// below the pressure rise its sweep needs, so the entered ring is not among the candidates; the
// run evaluates it apart, and where it beats an end's best on both loss and health the page shows
// it under that best, with why the run did not sweep it. Widget-free.
#include <QString>

#include <optional>
#include <vector>

#include "app/optimizer/OptimizerCandidateModel.h"
#include "core/model/CompressorParams.h"
#include "core/model/OptimizationCandidate.h"
#include "core/optimizer/OptimizerRun.h"

namespace hlm::app::optview {

struct EnteredBeside {
    model::ValveEnd end = model::ValveEnd::Suction;
    //! "Entered design (the stage holds it): less loss and a higher health score than the best above"
    QString title;
    //! "Not swept: … (ΔP = 3.50 bar < 5.00 bar)."
    QString whyNotSwept;
    //! "NOT FEASIBLE: Frenkel lift durability (2.20 mm — limit 1.22)" where the run judged it not feasible, else empty
    QString blockedBy;
    BestRowModel row;  //!< the entered design's row, as the best's is shown
    bool operator==(const EnteredBeside&) const = default;
};

//! The entered design the run evaluated apart (`entered`), at each end whose best it beats on both
//! the loss and the health (optimizer::beatsOnLossAndHealth), suction first; none where the run
//! evaluated none or the end has no best.
std::vector<EnteredBeside> enteredBesideBest(const std::optional<optimizer::UnsweptEnteredDesign>& entered,
                                             const std::optional<model::OptimizationCandidate>& bestSuc,
                                             const std::optional<model::OptimizationCandidate>& bestDis,
                                             const model::CompressorParams& stage);

}  // namespace hlm::app::optview
