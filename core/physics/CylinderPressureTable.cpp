/*
 * Tabulates a polytropic cylinder pressure over one revolution and finds the largest drive it
 * gives a seated valve. The builder evaluates the model at half-step boundaries, then fits cubics
 * between them on the branch each half step lies on, halving the pieces until the middles agree
 * with the model. Stretches of half steps are fitted in parallel and joined in angular order,
 * since lookups find their cubics through running offsets. A finished table is handed out as a
 * shared pointer to const, so runs with the same curve and grid can share it.
 */
#include "core/physics/CylinderPressureTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <tbb/parallel_for.h>

namespace hlm::physics {

namespace {

BranchPressure branchPoint(const PressureCurve& curve, double phiRad, bool compression) {
    return polytropicBranchAtAngle(curve.crank, phiRad, compression, curve.vMaxM3, curve.vMinM3, curve.pSucBar,
                                   curve.exponent, curve.pDisBar);
}

}  // namespace

double gridAngle(GridPoint point, int stepsPerRev) {
    const int n = std::max(stepsPerRev, 1);
    // The end of a step is the start of the next: one angle for both.
    if (point.fraction == 1.0) point = {.step = point.step + 1, .fraction = 0.0};
    // Reducing the step before scaling gives the same angle, bit for bit, in every revolution.
    // With 360 steps, step 361 at fraction 0.5 becomes 2π · 1.5 / 360.
    return 2.0 * std::numbers::pi * (static_cast<double>(stepInRevolution(point.step, n)) + point.fraction) / n;
}

std::shared_ptr<const CylinderPressureTable> CylinderPressureTable::make(const PressureCurve& curve,
                                                                       int stepsPerRev) {
    auto table = std::make_shared<CylinderPressureTable>();
    table->m_curve = curve;
    table->m_stepsPerRev = std::max(stepsPerRev, 1);
    const int n = table->m_stepsPerRev;
    const std::size_t halfSteps = 2 * static_cast<std::size_t>(n);
    // Even indices are step starts and odd ones step middles: k = 5 is step 2 at fraction 0.5.
    const auto halfStepPoint = [](std::size_t k) {
        return GridPoint{.step = static_cast<std::int64_t>(k / 2), .fraction = k % 2 == 0 ? 0.0 : 0.5};
    };
    const auto reduced = [&](GridPoint point) { return angleInRevolution(gridAngle(point, n) + curve.offsetRad); };

    // The model at a half-step boundary on the branch it takes there: the
    // table's exact values (the same operations as the direct model). Within a
    // stretch each boundary is computed once, as one half step's end and the
    // next one's start.
    struct Boundary {
        double phi = 0.0;
        BranchPressure own;
    };
    // The index wraps, so the end of the last half step is evaluated at the very angle of the
    // first boundary and the revolution closes without a jump.
    const auto boundary = [&](std::size_t k) {
        const double phi = reduced(halfStepPoint(k % halfSteps));
        return Boundary{.phi = phi, .own = branchPoint(curve, phi, phi < std::numbers::pi)};
    };
    const double halfStepRad = std::numbers::pi / n;
    const double lineScale = std::max(std::abs(curve.pSucBar), std::abs(curve.pDisBar));

    // A half step's cubics depend on its two boundaries only, so the revolution is
    // fitted in stretches side by side (a stretch's cubics are the same whichever
    // thread fits them) and the stretches are joined in order.
    struct Stretch {
        std::vector<double> startBar;
        std::vector<std::uint32_t> cubicCount;
        std::vector<Cubic> cubics;
    };
    constexpr std::size_t kHalfStepsPerStretch = 96;
    // Rounded up so that a partial stretch is kept: 360 steps give 720 half steps and 8 stretches,
    // the last holding 48.
    std::vector<Stretch> stretches((halfSteps + kHalfStepsPerStretch - 1) / kHalfStepsPerStretch);
    // Each task writes only to its own stretch and reads the curve, so no locking is needed.
    tbb::parallel_for(std::size_t{0}, stretches.size(), [&](std::size_t s) {
        Stretch& stretch = stretches[s];
        const std::size_t begin = s * kHalfStepsPerStretch;
        const std::size_t end = std::min(begin + kHalfStepsPerStretch, halfSteps);
        stretch.startBar.reserve(end - begin);
        stretch.cubicCount.reserve(end - begin);
        // Most half steps take one cubic and the steep ones a few: room for two each.
        stretch.cubics.reserve(2 * (end - begin));
        std::vector<BranchPressure> ends;
        std::vector<Cubic> pieces;
        Boundary startBoundary = boundary(begin);
        for (std::size_t k = begin; k < end; ++k) {
            const Boundary endBoundary = boundary(k + 1);
            stretch.startBar.push_back(startBoundary.own.pBar);
            const GridPoint start = halfStepPoint(k);
            // Every cubic from the branch the half step lies on: at the dead centres,
            // which fall on half-step boundaries, the model jumps between branches.
            const bool compression =
                reduced({.step = start.step, .fraction = start.fraction + 0.25}) < std::numbers::pi;
            // The stored boundary value is reused when its branch matches; otherwise the model is
            // evaluated again at that angle on this half step's branch, which keeps the jump out
            // of the cubic.
            const auto endOnBranch = [&](const Boundary& at) {
                const bool sameBranch = (at.phi < std::numbers::pi) == compression;
                return sameBranch ? at.own : branchPoint(curve, at.phi, compression);
            };
            bool fits = false;
            // Tries 1, 2, 4, 8 and 16 pieces and stops at the first count whose pieces all pass.
            for (int count = 1; count <= kMaxCubicsPerHalfStep && !fits; count *= 2) {
                const double h = halfStepRad / count;
                ends.assign({endOnBranch(startBoundary)});
                for (int i = 1; i < count; ++i)
                    ends.push_back(branchPoint(curve, startBoundary.phi + i * h, compression));
                ends.push_back(endOnBranch(endBoundary));
                pieces.clear();
                fits = true;
                for (int i = 0; i < count && fits; ++i) {
                    const BranchPressure& a = ends[static_cast<std::size_t>(i)];
                    const BranchPressure& b = ends[static_cast<std::size_t>(i) + 1];
                    // Slopes are per radian while the cubic runs over v = 0 … 1, so they are
                    // multiplied by the piece's width.
                    const double da = a.slopeBarPerRad * h;
                    const double db = b.slopeBarPerRad * h;
                    // Hermite form, matching value and slope at both ends. With end values 1 and 2
                    // and zero slopes, c2 = 3 and c3 = −2, which gives 1.5 at the middle.
                    const Cubic c{.c0 = a.pBar,
                                  .c1 = da,
                                  .c2 = 3.0 * (b.pBar - a.pBar) - 2.0 * da - db,
                                  .c3 = 2.0 * (a.pBar - b.pBar) + da + db};
                    // Middle of piece i as a fraction of the whole step: for i = 1 of 4 pieces it
                    // lies 1.5 / 4 / 2 = 0.1875 past the half step's start.
                    const double middle = start.fraction + (i + 0.5) / count / 2.0;
                    // The grid angle goes in without the crank offset, which the curve adds
                    // itself.
                    const double expected = curve.at(gridAngle({.step = start.step, .fraction = middle}, n));
                    const double atMiddle = c.c0 + 0.5 * (c.c1 + 0.5 * (c.c2 + 0.5 * c.c3));
                    // A NaN on either side makes the comparison false, so values that are not
                    // finite end in the fallback below.
                    fits = std::abs(atMiddle - expected) <=
                           kInterpolationTolerance * std::max(std::abs(expected), lineScale);
                    pieces.push_back(c);
                }
            }
            if (fits) {
                stretch.cubics.insert(stretch.cubics.end(), pieces.begin(), pieces.end());
                stretch.cubicCount.push_back(static_cast<std::uint32_t>(pieces.size()));
            } else {
                constexpr double nan = std::numeric_limits<double>::quiet_NaN();
                // One NaN cubic marks the half step for direct computation. It also keeps the
                // count at 1, as the lookup subtracts 1 from this unsigned number.
                stretch.cubics.push_back({.c0 = nan, .c1 = nan, .c2 = nan, .c3 = nan});
                stretch.cubicCount.push_back(1);
            }
            startBoundary = endBoundary;
        }
    });

    std::size_t cubicTotal = 0;
    for (const Stretch& stretch : stretches) cubicTotal += stretch.cubics.size();
    table->m_halfStepBar.reserve(halfSteps);
    table->m_firstCubic.reserve(halfSteps + 1);
    table->m_cubics.reserve(cubicTotal);
    for (const Stretch& stretch : stretches) {
        table->m_halfStepBar.insert(table->m_halfStepBar.end(), stretch.startBar.begin(), stretch.startBar.end());
        // Taken before this stretch's cubics are appended, to turn local counts into global
        // indices: from 10, counts 1, 2, 1 give 10, 11, 13.
        auto first = static_cast<std::uint32_t>(table->m_cubics.size());
        for (const std::uint32_t count : stretch.cubicCount) {
            table->m_firstCubic.push_back(first);
            first += count;
        }
        table->m_cubics.insert(table->m_cubics.end(), stretch.cubics.begin(), stretch.cubics.end());
    }
    // Closing entry: the last half step also needs a following index to get its count.
    table->m_firstCubic.push_back(static_cast<std::uint32_t>(table->m_cubics.size()));
    return table;
}

std::shared_ptr<const CylinderPressureTable> CylinderPressureTable::reuseOrMake(
    const std::shared_ptr<const CylinderPressureTable>& shared, const PressureCurve& curve, int stepsPerRev) {
    // The curves are compared field by field for exact equality, so the slightest change in a
    // pressure or volume builds a new table.
    if (shared && shared->m_stepsPerRev == stepsPerRev && shared->m_curve == curve) return shared;
    return make(curve, stepsPerRev);
}

double largestSeatDrivePa(const CylinderPressureTable& table, bool isDischarge, double stageDeltaPa, double lineDropPa) {
    const PressureCurve& curve = table.curve();
    double largest = 0.0;
    for (int i = 0; i < table.stepsPerRev(); ++i) {
        const double p = table.at({.step = i});
        // Skipped steps must not reach the next call, whose lower bound would return the line drop
        // even where the cylinder holds the valve shut.
        if (!valveDrivenOpen(isDischarge, p, curve.pSucBar, curve.pDisBar)) continue;
        largest = std::max(largest, drivingPressureDifferencePa(isDischarge, p, curve.pSucBar, curve.pDisBar,
                                                                stageDeltaPa, lineDropPa));
    }
    return largest;
}

}  // namespace hlm::physics
