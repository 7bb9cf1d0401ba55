#pragma once
// Modal check of the valve element: spring–mass frequency and, for ring and
// plate valves, two plate bending frequencies against running-speed harmonics 1–6.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/RingMaterial.h"

namespace hlm::analysis {

struct HarmonicCheck {
    std::int64_t id = 0;  //!< equal to n
    std::int64_t n = 0;   //!< harmonic number 1 … 6
    double fExcN = 0.0;   //!< n × running frequency [Hz]
    double springDistancePct = 100.0;  //!< |fExcN − fSpring| / fSpring [%]; 100 when the mode is not checked
    double bendDistancePct = 100.0;    //!< nearer of the two bending modes, the same way [%]; 100 without them
    bool nearSpring = false;           //!< springDistancePct below the near fraction
    bool nearBend = false;             //!< bendDistancePct below the near fraction

    bool operator==(const HarmonicCheck&) const = default;
};

struct ModalResult {
    double fSpring = 0.0;  //!< spring–mass frequency [Hz]
    double fBend1 = 0.0;   //!< first plate bending frequency [Hz]
    double fBend2 = 0.0;   //!< second plate bending frequency [Hz]
    double fExc = 0.0;     //!< running frequency [Hz]
    double freqRatio = 0.0;
    std::vector<HarmonicCheck> harmonics;
    //! Nearest distance of any harmonic 1 … 6 to a checked mode [%]: the least
    //! spring or bending distance of the harmonics, so that the margin and the
    //! harmonics flagged near a mode never disagree.
    double resonanceMargin = 0.0;
    //! False when no spring rate or no element mass was entered: the spring–mass
    //! frequency is then meaningless and takes no part in the margin.
    bool springModeChecked = true;
    std::string note;

    bool operator==(const ModalResult&) const = default;
};

struct ModalAnalysis {
    //! Relative distance below which a harmonic counts as near a mode: the least resonance margin
    //! the checks accept (kResonanceMarginMinPercent).
    static constexpr double kNearFraction = 0.15;

    static ModalResult analyze(model::RingMaterial ringMaterial, bool hasBendingModes, double valveOD,
                               double liftM, double massKg, double springRateNm, double rpm);
};

struct SpringBucklingResult {
    bool applicable = false;
    double slenderness = 0.0;
    bool absolutelyStable = false;
    double workingDeflMm = 0.0;
    double criticalDeflMm = 0.0;
    bool pass = false;
    double marginPct = 0.0;

    bool operator==(const SpringBucklingResult&) const = default;
};

//! Buckling of a helical compression spring with both ends guided.
struct SpringBuckling {
    static SpringBucklingResult analyze(double freeHeightMm, double meanCoilDiameterMm, double springRateNm,
                                        double preloadN, double liftM);
    static SpringBucklingResult analyzeImpl(double freeHeightMm, double meanCoilDiameterMm, double springRateNm,
                                            double preloadN, double liftM);
};

}  // namespace hlm::analysis
