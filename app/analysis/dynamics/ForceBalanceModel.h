#pragma once
// The valve-motion model's drive force against the spring force of one cylinder
// end's valves over the first revolution of the solution: the chart points
// (thinned to about 720 per curve), the force axis, the peak and ratio cards and
// the legend. The drive force is the model's own (its flow area, less the
// preload share), not the seat gas force ΔP_avg × A_seat that the hold-open
// verdict judges, so its ratio carries no verdict here.
#include <QString>

#include <optional>
#include <vector>

#include "app/charts/ChartDescription.h"
#include "core/analysis/ShownQuantities.h"
#include "core/physics/ODEResult.h"

namespace hlm::app::results::ode {

//! One point of the force chart.
struct FP {
    double t = 0.0;  //!< crank angle [deg]
    double f = 0.0;  //!< force [N]
    QString series;  //!< "F_drive suc", "F_spr suc", "F_drive dis" or "F_spr dis"

    bool operator==(const FP&) const = default;
};

}  // namespace hlm::app::results::ode

namespace hlm::app::results {

inline constexpr const char* kGasSuc = "F_drive suc";
inline constexpr const char* kSpringSuc = "F_spr suc";
inline constexpr const char* kGasDis = "F_drive dis";
inline constexpr const char* kSpringDis = "F_spr dis";

//! Steps of the first revolution: up to the first angle smaller than the one before.
std::size_t firstRevolutionLength(const std::vector<double>& thetaRad);

//! The two forces its reason names for a run whose valve stays on its seat because its preload outweighs
//! the drive: the preload that drive lifts and the preload itself [N] (ValveOpeningVerdict::liftablePreloadN,
//! preloadN). Drawn in place of the run's gas and spring force, which on the seat read no state of their own.
struct SeatedForces {
    double driveN = 0.0;
    double springN = 0.0;

    bool operator==(const SeatedForces&) const = default;
};

//! A run whose valve stays on its seat: drawn with the forces its reason names where its preload outweighs
//! the drive; where its small lift is the reason, not drawn at all, as the catalogue withholds its peaks.
struct SeatedRun {
    std::optional<SeatedForces> forces;

    bool operator==(const SeatedRun&) const = default;
};

//! The seated runs of each valve of a cylinder end, where its valve stays on its seat.
struct SeatedDrives {
    std::optional<SeatedRun> suction;
    std::optional<SeatedRun> discharge;

    bool operator==(const SeatedDrives&) const = default;
};

//! Suction gas and spring points pairwise, then the discharge pairs with the
//! suction's step (⌊n/720⌋ from 720 steps on). Empty when the suction gas force is
//! empty or differs in length from its angles; the discharge pairs are left out
//! likewise. A spring list shorter than the run ends its curve early. A seated run
//! draws its seated forces in place of its gas and spring force, or nothing.
std::vector<ode::FP> makeForceSeries(const physics::ODEResult& suction, const physics::ODEResult* discharge,
                                     const SeatedDrives& seated = {});

//! Lower and upper bound of the force axis [N]: 1.15 × the extremes, pulled in by
//! 0.85 on the side of a positive minimum or a negative maximum; 0 … 0 without finite forces.
charts::AxisRange forceAxis(const std::vector<ode::FP>& points);

//! A label above a value.
struct ForceCard {
    QString label;
    QString value;
    charts::ColorRole color = charts::ColorRole::Primary;
    analysis::ShownTags quantities{};  //!< the quantity shown (widgets ignore it)

    bool operator==(const ForceCard&) const = default;
};

//! The catalogue's peaks of the runs at the two valve positions over their whole lists and the
//! ratios of the drive to the spring peak, without a verdict colour: three suction cards, two
//! more where the discharge position has a run.
std::vector<ForceCard> forceCards(const analysis::AnalysisResult& result, const model::CompressorParams& stage,
                                  analysis::QuantityPlace suction, analysis::QuantityPlace discharge);

//! One entry of the legend row under the chart.
struct ForceLegendEntry {
    charts::ColorRole color = charts::ColorRole::Blue;
    double opacity = 1.0;
    QString text;

    bool operator==(const ForceLegendEntry&) const = default;
};

//! The four entries, shown also when there are no discharge curves.
std::vector<ForceLegendEntry> forceLegend();

struct ForceBalanceSection {
    QString title;
    charts::ChartDescription chart;
    //! Why a valve of the end stays on its seat, one line per run, in the interface language: its
    //! drive is drawn as that reason names it. Empty while the valves open.
    std::vector<QString> stateNotes;
    std::vector<ForceCard> cards;

    bool operator==(const ForceBalanceSection&) const = default;
};

//! The section of one cylinder end ("HE end", "CE end") from the runs at its two valve positions;
//! none when the suction position has no run or its force lists are broken (as makeForceSeries). A
//! run whose valve stays shut says so, and draws the forces its reason names, or none (SeatedRun).
std::optional<ForceBalanceSection> forceBalanceSection(const QString& endLabel, const analysis::AnalysisResult& result,
                                                       const model::CompressorParams& stage,
                                                       analysis::QuantityPlace suctionPosition,
                                                       analysis::QuantityPlace dischargePosition);

}  // namespace hlm::app::results
