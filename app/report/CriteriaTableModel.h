#pragma once
// The two criteria tables of the gas assessment page as plain data: one row
// per check with its verdict, label and finished value text. Rows whose
// condition does not hold are left out. Every limit comes from the core's one
// function for it, so the page judges as the Analysis screen does.
#include <QString>

#include <span>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::physics {
struct FlowResult;
}

namespace hlm::app::report {

struct CriterionRow {
    bool pass = false;
    QString label;
    QString value;

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)
    //! false: printed "–", neither passed nor failed (a figure not computed), as the API 618 tab marks it
    bool assessed = true;

    bool operator==(const CriterionRow&) const = default;
};

//! Gas velocity, loss, temperatures, element velocity, poppet seat contact,
//! bounces, flutter (ODE or 4-DOF with resonance margin), pulsation, rod load
//! and, unless hidden, the health score. `params` are those of the stage whose
//! result is shown; `mixture` sets the discharge-temperature limit.
std::vector<CriterionRow> api618CriteriaRows(const analysis::AnalysisResult& result,
                                             const model::CompressorParams& params,
                                             std::span<const model::GasFraction> mixture, bool hideHealthRow);

//! Plastinin F, Frenkel M (suction, discharge), lift durability, Frenkel φ
//! (suction, discharge), ring bending (suction, discharge) and least ring
//! thickness; each row only when its key value is above zero.
std::vector<CriterionRow> valveEngineeringCriteriaRows(const analysis::AnalysisResult& result,
                                                       const model::CompressorParams& params);

}  // namespace hlm::app::report
