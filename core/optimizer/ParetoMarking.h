#pragma once
// Pareto and knee-point marks over the pooled candidates of an optimizer run,
// on the three normalised objectives (loss, bounce, dynamics; smaller is
// better). Only feasible candidates are marked or dominate; the marks take
// part in no score and no ranking.
#include <span>
#include <vector>

#include "core/model/OptimizationCandidate.h"

namespace hlm::optimizer {

//! o is no worse than c in all three objectives and better in one; false when a value is NaN.
bool dominates(const model::OptimizationCandidate& o, const model::OptimizationCandidate& c);

//! Sets isParetoOptimal on every feasible candidate no other feasible candidate
//! (by id) dominates. Order and every other field unchanged.
std::vector<model::OptimizationCandidate> markParetoOptimal(std::vector<model::OptimizationCandidate> candidates);
//! The same marks on candidates held elsewhere, in place.
void markParetoOptimal(std::span<model::OptimizationCandidate* const> candidates);

//! Sets isKneePoint on at most one candidate of a ranked, Pareto-marked list: the
//! Pareto-optimal candidate nearest (squared distance, objectives normalised over the
//! Pareto set) to the best value of every objective; ties go to the earlier one.
std::vector<model::OptimizationCandidate> markKneePoint(std::vector<model::OptimizationCandidate> candidates);

}  // namespace hlm::optimizer
