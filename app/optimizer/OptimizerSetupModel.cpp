#include "app/optimizer/OptimizerSetupModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "app/store/OptimizerRequests.h"
#include "core/optimizer/DesignOptimizer.h"
#include "core/optimizer/ValveTypeSweep.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::app::optview {

using l10n::L10n;

namespace {

//! Sweep evaluations per selected design: a plain valve type, or any design when a ring subtype is swept.
constexpr std::int64_t kEvaluationsPerType = 2500;
constexpr std::int64_t kEvaluationsPerTypeWithRingSubtypes = 12500;

double roundedWhole(double value) { return std::round(value); }

}  // namespace

RecommendedRange springRateBand(double pressureRiseBar) {
    const double dp = pressureRiseBar;
    if (dp < 5.0) return {1.0, 10.0};
    if (dp < 20.0) return {5.0, 30.0};
    if (dp < 60.0) return {15.0, 80.0};
    if (dp < 130.0) return {40.0, 150.0};
    return {80.0, 250.0};  // also for a rise that is not a number
}

RecommendedRange inertiaPreloadBand(const model::CompressorParams& stage, double massMinG, double massMaxG) {
    const double crankRadiusM = stage.stroke * 0.5;
    const double omegaRadS = stage.rpm * 2.0 * std::numbers::pi / 60.0;
    const double accelerationMS2 = crankRadiusM * omegaRadS * omegaRadS;
    const double meanMassKg = (massMinG + massMaxG) * 0.5 / 1000.0;
    const double forceN = meanMassKg * accelerationMS2;
    const double lowN = forceN > 1.0 ? forceN : 1.0;  // also when the force is not a number
    const double highN = 2.0 * forceN > lowN + 1.0 ? 2.0 * forceN : lowN + 1.0;
    return {roundedWhole(0.5 * lowN), roundedWhole(2.0 * highN)};
}

QString wholeText(double value) {
    constexpr std::int64_t kInvalid = std::numeric_limits<std::int64_t>::min();
    const std::int64_t n = util::roundToInt<std::int64_t>(value, kInvalid);
    return n == kInvalid ? ui::missingValue() : ui::integerText(n);
}

std::optional<FrenkelWindow> frenkelPreloadWindow(double sucLoN, double sucHiN, double disLoN, double disHiN) {
    const bool suction = sucLoN > 0.0;
    const bool discharge = disLoN > 0.0;
    if (!suction && !discharge) return std::nullopt;
    FrenkelWindow w;
    w.lo = suction && discharge ? std::min(sucLoN, disLoN) : (suction ? sucLoN : disLoN);
    w.hi = std::max(sucHiN, disHiN);
    const QString dash = QStringLiteral("–");
    if (suction && discharge) {
        w.text = QStringLiteral("Frenkel: suc ") + wholeText(sucLoN) + dash + wholeText(sucHiN) +
                 QStringLiteral(" N  ·  dis ") + wholeText(disLoN) + dash + wholeText(disHiN) + QStringLiteral(" N");
    } else if (suction) {
        w.text = QStringLiteral("Frenkel: ") + wholeText(sucLoN) + dash + wholeText(sucHiN) + QStringLiteral(" N");
    } else {
        w.text = QStringLiteral("Frenkel: ") + wholeText(disLoN) + dash + wholeText(disHiN) + QStringLiteral(" N");
    }
    return w;
}

std::optional<FrenkelWindow> optimizerStageFrenkelWindow(const physics::FlowResult* f, int analysedStageIndex,
                                                          int optimizerStageIndex) {
    if (f == nullptr || analysedStageIndex != optimizerStageIndex) return std::nullopt;
    return frenkelPreloadWindow(f->frenkelSpringFSucLo, f->frenkelSpringFSucHi, f->frenkelSpringFDisLo,
                                f->frenkelSpringFDisHi);
}

RecommendedRange frenkelPreloadRange(const FrenkelWindow& window) {
    return {roundedWhole(0.8 * window.lo), roundedWhole(1.2 * window.hi)};
}

QString springRecommendationText(const RecommendedRange& band) {
    return QStringLiteral("rec. ") + wholeText(band.lo) + QStringLiteral("–") + wholeText(band.hi) +
           QStringLiteral(" N/mm");
}

QString boeswirthText(const RecommendedRange& band) {
    return QStringLiteral("Böswirth: ") + wholeText(band.lo) + QStringLiteral("–") + wholeText(band.hi) +
           QStringLiteral(" N");
}

QString massRowLabel(model::ValveType type) {
    return ui::localizedText(type == model::ValveType::Plate ? L10n::plateMassG : L10n::ringMass);
}

double preloadMinEntry(double enteredN) { return std::max(enteredN, 1.0); }

double preloadMaxEntry(double enteredN, double preloadMinN) { return std::max(enteredN, preloadMinN); }

std::optional<QString> rangeProblem(const optimizer::SweepSettings& sweep) {
    struct Range {
        const char* name;
        double min;
        double max;
        int decimals;
        const char* unit;
    };
    const std::array<Range, 5> ranges{{
        {"Lift", sweep.liftMin * util::kMmPerInch, sweep.liftMax * util::kMmPerInch, 2, "mm"},
        {"Spring rate", sweep.springMin / 1000.0, sweep.springMax / 1000.0, 1, "N/mm"},
        {"Element mass", sweep.massMin, sweep.massMax, 0, "g"},
        {"Preload", sweep.preloadMin, sweep.preloadMax, 1, "N"},
        {"Seat slot width", sweep.bChMin, sweep.bChMax, 1, "mm"},
    }};
    for (const Range& r : ranges) {
        const QString name = QString::fromUtf8(r.name);
        if (!std::isfinite(r.min) || !std::isfinite(r.max) || !(r.min > 0.0) || !(r.max > 0.0)) {
            return name + QStringLiteral(" range: both bounds must be numbers above 0.");
        }
        if (r.min > r.max) {
            return name + QStringLiteral(" range: the minimum ") + ui::formatFixed(r.decimals, r.min) +
                   QStringLiteral(" is above the maximum ") + ui::formatFixed(r.decimals, r.max) +
                   QStringLiteral(" ") + QString::fromUtf8(r.unit) + QStringLiteral(".");
        }
    }
    return std::nullopt;
}

std::optional<QString> runRefusal(const optimizer::OptimizerSettings& setup, const model::HLMProject& project,
                                  std::span<const model::CompressorParams> stages, bool allStages) {
    for (const model::CompressorParams& stage : stages) {
        if (allStages && !OptimizerRequests::hasValves(stage)) continue;  // such a stage is skipped by the run
        model::HLMProject copy = project;
        copy.params = stage;
        const std::string problem = optimizer::optimizerRequestProblem(
            OptimizerRequests::build(setup, std::move(copy), allStages, std::nullopt));
        if (!problem.empty()) return ui::toQString(problem);
    }
    return std::nullopt;
}

std::int64_t gridPointCount(const optimizer::SweepSettings& sweep) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t product = 1;
    for (std::int64_t steps : {sweep.gridLiftSteps, sweep.gridSpringSteps, sweep.gridMassSteps,
                               sweep.gridPreloadSteps, sweep.gridBChSteps}) {
        const std::int64_t factor = std::max<std::int64_t>(steps, 0);
        if (factor != 0 && product > kMost / factor) return kMost;
        product *= factor;
    }
    return product;
}

bool gridOverLimit(const optimizer::SweepSettings& sweep) {
    return gridPointCount(sweep) > optimizer::kMaxSweepPoints;
}

QString gridReadout(const optimizer::SweepSettings& sweep) {
    QString text = QStringLiteral("= ") + ui::integerText(gridPointCount(sweep) / 1000) + QStringLiteral("k pts");
    if (gridOverLimit(sweep)) {
        text += QStringLiteral("  — over the ") + ui::integerText(optimizer::kMaxSweepPoints) +
                QStringLiteral("-point limit");
    }
    return text;
}

std::int64_t stepDown(std::int64_t steps) { return std::max(steps - 1, kLeastGridSteps); }

std::int64_t stepUp(std::int64_t steps) { return std::min(steps + 1, kMostGridSteps); }

std::optional<QString> sweepEstimate(const std::set<model::ValveSubtype>& ringSubtypes,
                                     const std::set<model::ValveType>& valveTypes) {
    const auto n = static_cast<std::int64_t>(ringSubtypes.size() + valveTypes.size());
    if (n == 0) return std::nullopt;
    const std::int64_t k = ringSubtypes.empty() ? kEvaluationsPerType : kEvaluationsPerTypeWithRingSubtypes;
    return QStringLiteral("(") + ui::integerText(n) + QStringLiteral(" types × ~") + ui::integerText(n * k / 1000) +
           QStringLiteral("k)");
}

QString runStageTitle(int stageIndex) {
    return QStringLiteral("▶  ") + ui::localizedText(L10n::stageN) + QStringLiteral(" ") +
           ui::integerText(static_cast<std::int64_t>(stageIndex) + 1);
}

QString runAllTitle() { return QStringLiteral("▶▶  ") + ui::localizedText(L10n::runAllStages); }

QString progressText(std::int64_t done, std::int64_t total, std::optional<int> stageIndex, int stageCount) {
    QString text;
    if (stageIndex) {
        text = ui::localizedText(L10n::stageN) + QStringLiteral(" ") +
               ui::integerText(static_cast<std::int64_t>(*stageIndex) + 1) + QStringLiteral(" / ") +
               ui::integerText(stageCount) + QStringLiteral("  ·  ");
    }
    return text + ui::integerText(done) + QStringLiteral(" / ") + ui::integerText(total);
}

}  // namespace hlm::app::optview
