#pragma once
// The valve-dynamics tab as plain data: lift over the crank angle (the steps
// after the angle wraps drawn as a separate tail), the phase portrait without
// the resting valve, one impact chart per valve, the summary lines, the
// coupling convergence and the log, then the timing, Cd, port-velocity, force
// and pressure-drop sections. Lists of one run are read only up to the
// shortest of the lists involved, so unequal lengths never read past an end.
#include <QString>

#include <optional>
#include <vector>

#include "app/analysis/dynamics/ForceBalanceModel.h"
#include "app/analysis/dynamics/ImpactVelocityChartModel.h"
#include "app/analysis/dynamics/PortVelocityModel.h"
#include "app/analysis/dynamics/ValveTimingModel.h"
#include "app/charts/ChartDescription.h"
#include "core/analysis/QuantityTag.h"
#include "core/physics/ODEResult.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results::ode {

//! A point of the lift chart.
struct LP {
    double t = 0.0;  //!< crank angle [deg]
    double l = 0.0;  //!< lift [mm], never below 0
    QString valve;   //!< legend name
    bool tail = false;  //!< after the angle wrapped back (drawn as its own line)

    bool operator==(const LP&) const = default;
};

//! A point of the phase portrait.
struct PP {
    double l = 0.0;  //!< lift [mm], never below 0
    double v = 0.0;  //!< velocity [m/s]
    QString valve;

    bool operator==(const PP&) const = default;
};

//! A point of the convergence chart.
struct RP {
    int i = 0;       //!< iteration, from 1
    double r = 0.0;  //!< residual [%]

    bool operator==(const RP&) const = default;
};

}  // namespace hlm::app::results::ode

namespace hlm::app::results {

//! The first index k ≥ 1 with θ[k] < θ[k − 1]; the length when there is none.
std::size_t wrapIndex(const std::vector<double>& thetaRad);

std::vector<ode::LP> liftPoints(const physics::ODEResult& run, const QString& valve);
//! Leaves out steps with lift ≤ 1 % of the largest lift and |v| ≤ 0.05 m/s at once. The trace holds one
//! sample per step, so an arrival at the guard inside a step is added back after that step's sample: at
//! the highest lift of the motion, with the step's guard contact speed.
std::vector<ode::PP> phasePoints(const physics::ODEResult& run, const QString& valve);
//! The run's impacts as the impact check judges them (governingImpactMs: × the outer cage row's factor for a
//! valve of several poppets), so that the chart's points and its limit line compare what the verdict compares.
std::vector<ode::IP> makeImpactPoints(const physics::ODEResult& run, const QString& endLabel,
                                      const model::CompressorParams& stage);
std::vector<ode::RP> convergencePoints(const std::vector<double>& residualsPct);

//! One impact-velocity group: its title, the chart's colour and points.
struct ImpactPanel {
    QString title;
    charts::ColorRole color = charts::ColorRole::Blue;
    std::vector<ode::IP> points;
    charts::ChartDescription chart;

    bool operator==(const ImpactPanel&) const = default;
};

//! One or two rows of two panels. The first row is the crank end's (purple and
//! pink) only on a stage whose valves are all at the crank end; the second row
//! (crank end) only when a crank-end trace holds points.
std::vector<std::vector<ImpactPanel>> impactBlock(const analysis::AnalysisResult& result,
                                                  const model::CompressorParams& stage);

//! One line of a valve's summary and the quantities its numbers show.
struct SummaryLine {
    QString text;
    analysis::ShownTags quantities;

    bool operator==(const SummaryLine&) const = default;
};

//! Bounces, largest velocity, impact velocity and open fraction of the valve at
//! `position`, read from the catalogue: "not computed" where the valve does not open.
std::vector<SummaryLine> summaryLines(const analysis::AnalysisResult& result, const model::CompressorParams& stage,
                                      analysis::QuantityPlace position);

//! The entered lift of one valve, drawn as a dashed rule in the valve's colour.
struct RatedLiftRule {
    QString valve;
    double liftMm = 0.0;

    bool operator==(const RatedLiftRule&) const = default;
};

//! The crank angles between which a drawn valve is open: the catalogue's opening, where its drive lifts the
//! element off its seat, and its closing, where the element first lands back on it.
struct OpenWindow {
    QString valve;
    double openDeg = 0.0;
    double closeDeg = 0.0;

    bool operator==(const OpenWindow&) const = default;
};

//! Lift of both head-end valves, blue and orange, with each valve's rated lift as a rule that says the
//! guard stands 5 % above it (where traces plateau), and each valve's open window as two dotted
//! vertical rules in its colour, "▸" at its opening and "◂" at its closing; axes from the data and the
//! rules; 200 pt.
charts::ChartDescription liftChart(const std::vector<ode::LP>& points, const std::vector<RatedLiftRule>& ratedLifts,
                                   const std::vector<OpenWindow>& openWindows = {});
charts::ChartDescription phaseChart(const std::vector<ode::PP>& points);
//! Residuals on a log axis; those not above 0 are left out.
charts::ChartDescription convergenceChart(const std::vector<ode::RP>& points);

struct ODEDynamicsModel {
    QString liftTitle;
    charts::ChartDescription liftChart;
    QString liftNote;  //!< the chart's tail and bounce note, then the open windows' note
    QString phaseTitle;
    charts::ChartDescription phaseChart;
    std::vector<std::vector<ImpactPanel>> impactRows;
    QString suctionTitle;
    std::vector<SummaryLine> suctionLines;
    QString dischargeTitle;
    std::vector<SummaryLine> dischargeLines;
    QString convergenceTitle;
    charts::ChartDescription convergenceChart;
    //! Why there is no convergence to draw, shown in the chart's place; empty when it is drawn.
    QString convergenceNote;
    std::vector<QString> logLines;
    std::optional<TimingMap> timing;
    std::optional<std::vector<CdRow>> cd;
    std::optional<CardSection> portVelocity;
    std::optional<ForceBalanceSection> headEndForces;
    std::optional<ForceBalanceSection> crankEndForces;
    std::optional<CardSection> pressureDrop;

    bool operator==(const ODEDynamicsModel&) const = default;
};

//! Every text and chart of the tab, in the current language.
ODEDynamicsModel odeDynamics(const analysis::AnalysisResult& result, const model::CompressorParams& stage);

}  // namespace hlm::app::results
