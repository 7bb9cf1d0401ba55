/*
 * Checks a valve element for resonance with the compressor speed and its spring for buckling. The
 * modal part derives a spring–mass frequency and, on request, two bending frequencies, then
 * measures how close the first six speed harmonics come; the smallest distance becomes the margin.
 * The buckling part compares the working deflection with the critical one for the spring's
 * slenderness. Neither keeps state, and both return early or neutral values where an input is
 * missing.
 */
#include "core/analysis/ModalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/model/RingMaterial.h"

namespace hlm::analysis {

namespace {

// Bending eigenvalue factors of the clamped annular plate model.
constexpr double kBend1Factor = 0.8541150521006126;
// Both factors scale the same base frequency, so the second mode lies about 4.24 times above the
// first for every ring.
constexpr double kBend2Factor = 3.623703271523066;

}  // namespace

ModalResult ModalAnalysis::analyze(model::RingMaterial ringMaterial, bool hasBendingModes, double valveOD,
                                   double liftM, double massKg, double springRateNm, double rpm) {
    ModalResult r;
    // 4000 N/m and 0.1 kg give √40000 / 2π ≈ 31.8 Hz; the mass floor avoids dividing by zero.
    r.fSpring = std::sqrt(springRateNm / std::max(massKg, 1e-9)) / (2.0 * std::numbers::pi);
    if (!std::isfinite(r.fSpring)) r.fSpring = 0.0;  // negative rate typed in
    r.fExc = rpm / 60.0;
    r.freqRatio = r.fExc / std::max(r.fSpring, 0.01);
    r.springModeChecked = springRateNm > 0.0 && massKg > 0.0;
    if (!r.springModeChecked)
        r.note = "Spring–mass check not made: no spring rate or element mass entered";

    if (hasBendingModes) {
        // The plate is estimated from the valve size: 0.2 m diameter and 2 mm lift give a 75 mm
        // radius and 8 mm thickness. Lifts below 1.5 mm fall to the 6 mm floor.
        const double radius = std::max(0.375 * valveOD, 0.001);
        const double thickness = std::max(4.0 * liftM, 0.006);
        const double plateModulusPa = model::youngsModulusPa(ringMaterial);
        const double f0 = thickness / (radius * radius) *
                          std::sqrt(plateModulusPa / (12.0 * model::densityKgM3(ringMaterial)));
        r.fBend1 = kBend1Factor * f0;
        r.fBend2 = kBend2Factor * f0;
    }

    // Relative distance of an excitation to a mode [%] (a mode below 1 Hz counts as 1 Hz).
    const auto distancePct = [](double fExc, double fMode) {
        // Relative to the mode, not the excitation: 50 Hz against a 40 Hz mode is 25 %.
        return std::abs(fExc - fMode) / std::max(fMode, 1.0) * 100.0;
    };
    // An unchecked spring mode and absent bending modes take no part in the margin.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::int64_t n = 1; n <= 6; ++n) {
        HarmonicCheck h{.id = n, .n = n, .fExcN = r.fExc * static_cast<double>(n)};
        if (r.springModeChecked) h.springDistancePct = distancePct(h.fExcN, r.fSpring);
        if (hasBendingModes)
            h.bendDistancePct = std::min(distancePct(h.fExcN, r.fBend1), distancePct(h.fExcN, r.fBend2));
        // The flag is tested as well because the distance is not computed for an unchecked mode.
        h.nearSpring = r.springModeChecked && h.springDistancePct < kNearFraction * 100.0;
        h.nearBend = hasBendingModes && h.bendDistancePct < kNearFraction * 100.0;
        if (r.springModeChecked) nearest = std::min(nearest, h.springDistancePct);
        if (hasBendingModes) nearest = std::min(nearest, h.bendDistancePct);
        r.harmonics.push_back(h);
    }
    // Infinity remains when neither kind of mode took part; it is reported as a full 100 % margin.
    r.resonanceMargin = std::isfinite(nearest) ? nearest : 100.0;
    return r;
}

SpringBucklingResult SpringBuckling::analyze(double freeHeightMm, double meanCoilDiameterMm, double springRateNm,
                                             double preloadN, double liftM) {
    return analyzeImpl(freeHeightMm, meanCoilDiameterMm, springRateNm, preloadN, liftM);
}

SpringBucklingResult SpringBuckling::analyzeImpl(double freeHeightMm, double meanCoilDiameterMm,
                                                 double springRateNm, double preloadN, double liftM) {
    // Classical criterion for steel springs (G/E ≈ 0.39), both ends guided:
    // π²(1 − G/E)/(0.5 + G/E) and 0.5/(1 − G/E).
    constexpr double kStableSlendernessSquared = 6.766949757873974;
    constexpr double kCriticalDeflectionFactor = 0.8195004029008863;

    SpringBucklingResult r;
    // Dimensions up to 0.5 mm count as not entered, and the check then passes.
    r.applicable = freeHeightMm > 0.5 && meanCoilDiameterMm > 0.5;
    if (!r.applicable) {
        r.absolutelyStable = true;
        r.pass = true;
        r.marginPct = 100.0;
        return r;
    }
    // The factor 0.5 is for guided ends, so springs up to about 5.2 times as long as their coil
    // diameter are stable at any deflection.
    r.slenderness = 0.5 * freeHeightMm / meanCoilDiameterMm;
    // Preload deflection plus lift: 10 N at 2000 N/m and 2 mm lift give 5 + 2 = 7 mm. Without a
    // positive rate only the lift counts.
    r.workingDeflMm = (springRateNm > 0.0 ? preloadN / springRateNm * 1000.0 : 0.0) + liftM * 1000.0;
    const double lambdaSquared = r.slenderness * r.slenderness;
    if (lambdaSquared < kStableSlendernessSquared) {
        r.absolutelyStable = true;
        r.pass = true;
        r.marginPct = 100.0;
        r.criticalDeflMm = freeHeightMm;
        return r;
    }
    // A 60 mm spring of 10 mm diameter has slenderness 3 and a critical deflection of about 24.7
    // mm.
    r.criticalDeflMm = freeHeightMm * kCriticalDeflectionFactor *
                       (1.0 - std::sqrt(std::max(1.0 - kStableSlendernessSquared / lambdaSquared, 0.0)));
    r.pass = r.workingDeflMm < r.criticalDeflMm;
    // Turns negative once the working deflection exceeds the critical one.
    r.marginPct = r.criticalDeflMm > 0.0 ? (r.criticalDeflMm - r.workingDeflMm) / r.criticalDeflMm * 100.0 : 0.0;
    return r;
}

}  // namespace hlm::analysis
