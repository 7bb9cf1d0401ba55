/*
 * Grades how well the rings of a valve open, stay within their spring tuning and close at a given
 * pressure difference. rings first turns the stage's dimensions into a list of rings from the
 * inside out, each with a mean radius, a seating area and an equal share of the mass. evaluate
 * then runs three checks on that list, each filling a ModeResult with numbers, a severity and a
 * text. The opening check must come first, since the spring check reuses the force on its weakest
 * ring. The worst of the three severities becomes the overall grade and selects the
 * recommendation.
 */
#include "core/analysis/LowDPRingDiagnostic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::analysis {

namespace {

using model::ValveType;
using Severity = LowDPRingDiagnostic::Severity;
using RingGeo = LowDPRingDiagnostic::RingGeo;
using std::numbers::pi;

constexpr double kGravityMs2 = 9.81;
constexpr double kM2ToCm2 = 1e4;
// Channel widths are raised to this 3 mm, whereas a land at or below kMinLandWidthM is replaced by
// half a channel instead of being raised to the limit.
constexpr double kMinChannelWidthM = 0.003;
constexpr double kMinLandWidthM = 0.0001;
constexpr double kMassPerRingFloorKg = 0.001;
// Pressure difference over which the spring tuning window is fully open [bar].
constexpr double kFullWindowDeltaPBar = 5.0;
// β of a ring that no pressure difference can close.
constexpr double kNoRestoringForceBeta = 999.0;

constexpr std::string_view kTextbook = "Plastinin, Piston Compressors vol. 1, ch. 6";
constexpr std::string_view kPartialFlutterSource = "Frenkel (1969)";

// The limits are inclusive from below: a ratio of exactly 3 is Caution, 2.9 is Warning. A NaN
// fails each comparison and ends as Critical, here and in the two functions that follow.
Severity openingSeverity(double ratio) {
    if (ratio >= 10.0) return Severity::Ok;
    if (ratio >= 3.0) return Severity::Caution;
    if (ratio >= 1.0) return Severity::Warning;
    return Severity::Critical;
}

// On the 5-bar scale of kFullWindowDeltaPBar the steps lie at 3, 1.5 and 0.5 bar.
Severity windowSeverity(double fraction) {
    if (fraction >= 0.6) return Severity::Ok;
    if (fraction >= 0.3) return Severity::Caution;
    if (fraction >= 0.1) return Severity::Warning;
    return Severity::Critical;
}

Severity flutterSeverity(double beta) {
    if (beta < 0.001) return Severity::Ok;
    if (beta < 0.005) return Severity::Caution;
    if (beta < 0.015) return Severity::Warning;
    return Severity::Critical;
}

// Uses the first two limits of flutterSeverity, so Warning and Critical share one mark. Keep the
// limits of both functions in step, or the ring list would contradict the severity shown above it.
std::string_view flutterMark(double beta) {
    if (beta >= 0.005) return " ⚠";
    if (beta >= 0.001) return " ~";
    return " ✓";
}

double diameterMm(const RingGeo& ring) { return 2.0 * ring.r_center * 1000.0; }

// Names a ring by its number and place, counted from the inside: "ring 1 (innermost)",
// "ring 5 (outermost)", "ring 3 of 5", "ring 1 (the only ring)".
std::string ringPlace(const RingGeo& ring, std::size_t count) {
    const auto number = ring.index + 1;
    // Tested before the index, since a single ring is both first and last and would otherwise be
    // called innermost.
    if (count <= 1) return util::sprintf("ring %d (the only ring)", number);
    if (ring.index == 0) return util::sprintf("ring %d (innermost)", number);
    if (static_cast<std::size_t>(number) == count) return util::sprintf("ring %d (outermost)", number);
    return util::sprintf("ring %d of %d", number, static_cast<std::int64_t>(count));
}

// Puts the breaks between the lines only, so the text ends without an empty line and an empty list
// gives an empty string.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace

// The switch names each severity and the return after it serves a value outside the enumerators,
// so the function returns a valid text in any case.
std::string_view label(Severity severity) {
    switch (severity) {
        case Severity::Ok: return "OK";
        case Severity::Caution: return "Caution";
        case Severity::Warning: return "Warning";
        case Severity::Critical: return "Critical";
    }
    return "OK";
}

// Caution and Warning share the triangle and differ only in its fill, so a display that drops the
// fill can no longer tell them apart.
std::string_view symbolName(Severity severity) {
    switch (severity) {
        case Severity::Ok: return "checkmark.circle.fill";
        case Severity::Caution: return "exclamationmark.triangle";
        case Severity::Warning: return "exclamationmark.triangle.fill";
        case Severity::Critical: return "xmark.circle.fill";
    }
    return "checkmark.circle.fill";
}

// Uses the listed ring diameters when they are usable and otherwise lays out evenly pitched rings
// from the seat dimensions. Either way index 0 is the innermost ring and the result holds at least
// one ring, which evaluate relies on when it reads the first element unchecked.
std::vector<RingGeo> LowDPRingDiagnostic::rings(const model::CompressorParams& p) {
    const double channelM = std::max(p.seatChannelWidthM, kMinChannelWidthM);
    // A channel of 4 mm without a usable wall thickness gets a land of 2 mm, hence a pitch of 6 mm
    // in the layout below.
    const double landM = p.ringWallThicknessM <= kMinLandWidthM ? channelM / 2.0 : p.ringWallThicknessM;
    const double ringCount = static_cast<double>(std::max<std::int64_t>(p.nRings, 1));
    // ringMass is the mass of the whole set, not of one ring: 0.2 kg over five rings is 40 g each.
    // The floor of 1 g per ring keeps the weight above zero for the force ratio, and it also
    // replaces a NaN mass, because std::max keeps its first argument when the comparison fails.
    const double totalMassKg = std::max(ringCount * kMassPerRingFloorKg, p.ringMass);

    std::vector<RingGeo> out;
    const std::vector<double>& outer = p.ringOuterDiametersM;
    const std::vector<double>& inner = p.ringInnerDiametersM;
    // Lists of unequal length or with more than kMaxRings entries are not cut to fit; they are
    // ignored as a whole and the layout from the seat dimensions takes over.
    if (!outer.empty() && outer.size() == inner.size() && outer.size() <= static_cast<std::size_t>(kMaxRings)) {
        const double massKg = totalMassKg / static_cast<double>(outer.size());
        for (std::size_t k = 0; k < outer.size(); ++k) {
            // The lists hold the outermost ring first; the evaluation starts inside.
            const std::size_t entry = outer.size() - 1 - k;
            // Half the sum of the two diameters is the mean diameter, so a quarter is the mean
            // radius. Diameters of 120 and 100 mm give a radius of 55 mm, a width of 10 mm and an
            // area of 34.6 cm².
            const double rCenter = (outer[entry] + inner[entry]) / 4.0;
            // Half a channel is the least width, so equal or swapped diameters still give a
            // positive area.
            const double widthM = std::max((outer[entry] - inner[entry]) / 2.0, channelM / 2.0);
            out.push_back(RingGeo{.index = static_cast<std::int64_t>(k),
                                  .r_center = rCenter,
                                  .A_seal = 2.0 * pi * rCenter * widthM,
                                  .massKg = massKg});
        }
        return out;
    }

    // A dimension of 1 mm or less counts as not given. The seat diameter goes before the valve
    // diameter, and 50 mm is the last resort; the inner radius falls back to a tenth of whichever
    // was chosen.
    const double outerRadiusM = p.seatOuterDiameter > 0.001 ? p.seatOuterDiameter / 2.0
                                : p.valveOD > 0.001         ? p.valveOD / 2.0
                                                            : 0.05;
    const double innerRadiusM = p.seatInnerDiameterM > 0.001 ? p.seatInnerDiameterM / 2.0 : 0.1 * outerRadiusM;
    const double pitchM = landM + channelM;
    std::int64_t count = p.nRings;
    // Radii of 82 and 20 mm at a 6 mm pitch leave room for 62 / 6 = 10.3, so 10 rings. If the
    // inner radius meets or exceeds the outer one, a single channel width stands in for the gap;
    // it is narrower than a pitch, truncates to 0 and is raised to 1. A given nRings skips this,
    // and the outer radius then matters only through the fallback of the inner one.
    if (count < 1) {
        // As many channel-plus-land pitches as fit between the seat radii.
        count = std::max<std::int64_t>(
            util::truncToInt<std::int64_t>(std::max(channelM, outerRadiusM - innerRadiusM) / pitchM, 1), 1);
    }
    // The mass is divided after this clamp, so the shares add up to the total for the number of
    // rings really laid out.
    count = util::clampCount<std::int64_t>(count, 1, kMaxRings);
    const double massKg = totalMassKg / static_cast<double>(count);
    for (std::int64_t i = 0; i < count; ++i) {
        // Each ring sits in the middle of its pitch: from an inner radius of 20 mm with a 6 mm
        // pitch the centres are at 23, 29, 35 mm. Only the channel, not the land, counts as
        // seating area, so the first ring with a 4 mm channel has 5.78 cm².
        const double rCenter = innerRadiusM + pitchM * (static_cast<double>(i) + 0.5);
        out.push_back(RingGeo{.index = i, .r_center = rCenter, .A_seal = channelM * 2.0 * rCenter * pi, .massKg = massKg});
    }
    return out;
}

// Runs for whatever valve type it is given; isRingValve only records whether the result concerns a
// ring valve. A discharge pressure below suction counts as no pressure difference, which makes all
// three checks Critical.
LowDPRingDiagnostic LowDPRingDiagnostic::evaluate(const model::CompressorParams& p, double pSucBar, double pDisBar) {
    LowDPRingDiagnostic d;
    d.isRingValve = p.valveType == ValveType::FlatRing || p.valveType == ValveType::RingSegment;
    d.deltaP = std::max(pDisBar - pSucBar, 0.0);
    const double deltaPPa = d.deltaP * util::kPaPerBar;
    const std::vector<RingGeo> all = rings(p);  // never empty

    // Opening force: the ring with the smallest seat area opens last.
    std::size_t weakest = 0;
    // The smallest area also means the smallest force-to-weight ratio only because rings gives
    // each ring the same mass. With unequal masses the search would have to compare ratioOf
    // instead. Equal areas keep the inner ring.
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (all[i].A_seal < all[weakest].A_seal) weakest = i;
    }
    // Pa × m² gives N: 2 bar on 34.6 cm² is 691 N. Against 40 g, or 0.39 N, the ratio is about
    // 1760.
    auto forceOf = [&](const RingGeo& r) { return deltaPPa * r.A_seal; };
    auto weightOf = [](const RingGeo& r) { return r.massKg * kGravityMs2; };
    // A ring without weight gets 0, which openingSeverity grades as Critical, instead of a
    // division by zero.
    auto ratioOf = [&](const RingGeo& r) { return weightOf(r) > 0.0 ? forceOf(r) / weightOf(r) : 0.0; };
    const RingGeo& w = all[weakest];
    const double forceN = forceOf(w);
    const double weightN = weightOf(w);
    const double ratio = ratioOf(w);
    {
        ModeResult& m = d.openingForce;
        m.name = "Opening Force Ratio (worst ring)";
        m.formula = "F_open / (m·g) = ΔP × π·D_mean·b_ch / (m_ring × g)  [per ring]";
        m.limit = util::format("Recommended > 3.0 ({}); below 1.0 ring may not open fully", kTextbook);
        m.severity = openingSeverity(ratio);
        d.openingForceRatio = ratio;
        std::vector<std::string> lines;
        for (const RingGeo& r : all) {
            lines.push_back(util::sprintf("  Ring %d (D=%.0fmm): F=%.1fN / mg=%.2fN → ratio %.1f", r.index + 1,
                                          diameterMm(r), forceOf(r), weightOf(r), ratioOf(r)));
        }
        m.computed = util::sprintf("Worst case — %s, D=%.0f mm:\n", ringPlace(w, all.size()), diameterMm(w)) +
                     util::sprintf("  F = %.0f Pa × %.2f cm² = %.1f N  vs  mg = %.2f N  → ratio %.1f\n", deltaPPa,
                                   w.A_seal * kM2ToCm2, forceN, weightN, ratio) +
                     "All rings:\n" + joinLines(lines);
        // The change of text at 3.0 matches the lower edge of Caution in openingSeverity, so Ok
        // and Caution both read as adequate.
        m.explanation =
            ratio >= 3.0
                ? util::sprintf("Opening force is adequate for all rings at this ΔP (worst ratio %.1f on %s).",
                                ratio, ringPlace(w, all.size()))
                : util::sprintf("At ΔP = %.1f bar %s (smallest seating area) generates only %.1f N "
                                "opening force vs. %.2f N weight. It opens sluggishly, reaches partial lift, and VE "
                                "degrades (Costagliola 1950: VE loss ~3–8%%). Outer rings may open while inner rings "
                                "stay seated → uneven flow distribution.",
                                d.deltaP, ringPlace(w, all.size()), forceN, weightN);
    }

    // Spring tuning window: its width shrinks in proportion to ΔP.
    {
        ModeResult& m = d.springWindow;
        const double liftM = p.liftInch * util::kMetresPerInch;
        const double k = p.springK;
        // Spring force at full lift over the gas force on the weakest ring: 2000 N/m × 2 mm
        // against 40 N is 0.1. With almost no force or lift it is set to 0 to avoid a meaningless
        // quotient. It is only printed; the severity comes from the fraction below.
        const double phi = (forceN > 0.01 && liftM > 1e-5) ? k * liftM / forceN : 0.0;
        // 2 bar gives 0.4, which is Caution and 40 %; from 5 bar upward the window stays at 100 %.
        const double fraction = std::min(d.deltaP / kFullWindowDeltaPBar, 1.0);
        m.name = "Spring Tuning Window";
        m.formula = "Φ = k·h / (ΔP·A_ring);  window width ∝ ΔP  [innermost ring]";
        m.limit = util::format("0.05 < Φ < 0.20 for reliable open+close; window → 0 as ΔP → 0 ({})", kTextbook);
        m.severity = windowSeverity(fraction);
        d.springWindowPct = fraction * 100.0;
        m.computed = util::sprintf(
            "Φ = %.0f N/m × %.2f mm / %.1f N = %.3f  |  window = %.0f%% of 5-bar range\n"
            "  (k_max/k_min window collapses as ΔP → 0; inner ring most constrained)",
            k, liftM * 1000.0, forceN, phi, fraction * 100.0);
        m.explanation =
            fraction >= 0.6
                ? util::sprintf("Spring tuning window is adequate at this ΔP (window = %.0f%%).", fraction * 100.0)
                : util::sprintf("At ΔP = %.1f bar the spring must close every ring independently before TDC AND be "
                                "soft enough for full opening. The feasible k-range is only %.0f%% of the full-ΔP "
                                "window. Tolerance on spring stiffness, wear, or ring-to-ring mass variation causes "
                                "some rings to flutter while others fail to open — the classic %s 'partial ring "
                                "flutter' failure mode.",
                                d.deltaP, fraction * 100.0, std::string(kPartialFlutterSource));
    }

    // Flutter / late close: inertia against the gas restoring force, per ring.
    {
        ModeResult& m = d.flutterRisk;
        // Mass times revolutions per second over the gas force. 40 g at 1000 rpm against 691 N
        // gives 0.00096, just Ok; at half the pressure difference it doubles to 0.0019 and becomes
        // Caution.
        auto betaOf = [&](const RingGeo& r) {
            // At 1 Pa or less, or on 0.01 cm² or less, the quotient would blow up, so a fixed
            // large value stands in and leads to Critical.
            if (deltaPPa <= 1.0 || r.A_seal <= 1e-6) return kNoRestoringForceBeta;
            return r.massKg * p.rpm / (deltaPPa * r.A_seal * 60.0);
        };
        std::size_t worst = 0;
        // Searches on its own instead of reusing the weakest ring, so that it stays right if the
        // masses ever differ. When no ring has a closing force, all are equal and ring 1 is named.
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (betaOf(all[i]) > betaOf(all[worst])) worst = i;
        }
        const RingGeo& f = all[worst];
        const double beta = betaOf(f);
        m.name = "Flutter / Late-Close Risk (worst ring)";
        m.formula = "β = m_ring·n / (ΔP·A_ring·60)  [per ring; worst = largest β]";
        m.limit = util::format("β < 0.001 safe; β > 0.005 flutter risk (EFRC / {})", kTextbook);
        m.severity = flutterSeverity(beta);
        d.flutterBeta = beta;
        std::vector<std::string> lines;
        for (const RingGeo& r : all) {
            const double b = betaOf(r);
            lines.push_back(util::sprintf("  Ring %d (D=%.0fmm): β = %.4f%s", r.index + 1, diameterMm(r), b,
                                          std::string(flutterMark(b))));
        }
        const std::string place = ringPlace(f, all.size());
        m.computed = util::sprintf("Worst case — %s, D=%.0f mm:\n", place, diameterMm(f)) +
                     util::sprintf("  β = %.2f g × %.0f rpm / (%.0f Pa × %.2f cm²) = %.4f\n", f.massKg * 1000.0, p.rpm,
                                   deltaPPa, f.A_seal * kM2ToCm2, beta) +
                     "All rings:\n" + joinLines(lines);
        // The warning text starts where flutterSeverity turns to Warning; a β in the Caution
        // range, such as 0.002, still gets the short text.
        m.explanation =
            beta >= 0.005
                ? util::sprintf("The worst ring, %s at D=%.0f mm, has the highest inertia-to-restoring-force "
                                "ratio (β = %.4f). At ΔP = %.1f bar the spring cannot reliably close it before piston "
                                "reversal. Result: fatigue failure from oscillation between seat and guard. Plate "
                                "valve eliminates this — single body, no inter-ring spring imbalance. (EFRC: 'no "
                                "reversal of movement' criterion.)",
                                place, diameterMm(f), beta, d.deltaP)
                : util::sprintf("Flutter risk is low for all rings at this ΔP (worst β = %.4f on %s).", beta, place);
    }

    // Takes the worst grade, which holds only while Severity is declared in rising order from Ok
    // to Critical. In the 2 bar example, Ok for opening, Caution for the window and Ok for flutter
    // make Caution overall.
    d.overall = std::max({d.openingForce.severity, d.springWindow.severity, d.flutterRisk.severity});
    // The advice depends on the overall grade alone, not on which check caused it; the three
    // ModeResult texts carry that detail.
    switch (d.overall) {
        case Severity::Ok:
            d.recommendation = "Ring valve is well suited for this stage. ΔP is sufficient for reliable dynamics.";
            break;
        case Severity::Caution:
            d.recommendation = "Ring valve is acceptable but marginal. Verify spring selection carefully. Consider "
                               "profiling (RD subtype) to lower seating impact.";
            break;
        case Severity::Warning:
            d.recommendation = util::sprintf(
                "Ring valve performance will be compromised at ΔP = %.1f bar. Plate valve is recommended for this "
                "stage — better opening force/mass ratio and single-body dynamics eliminate spring imbalance flutter.",
                d.deltaP);
            break;
        case Severity::Critical:
            d.recommendation = util::sprintf(
                "Ring valve is not recommended at ΔP = %.1f bar. Opening force is insufficient and spring tuning "
                "window has collapsed. Use a plate valve or poppet valve.",
                d.deltaP);
            break;
    }
    return d;
}

}  // namespace hlm::analysis
