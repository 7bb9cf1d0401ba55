#pragma once
// Three failure modes of multi-ring valves at a small stage pressure
// difference: the innermost ring may not open, the spring tuning window
// collapses, and the outermost ring may flutter or close late. Each is graded,
// the worst grade governs and a recommendation is worded. Evaluated on demand
// by the views; all valve types get the three modes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct LowDPRingDiagnostic {
    //! Grade of a mode; ordered by its raw value.
    enum class Severity : std::uint8_t { Ok = 0, Caution = 1, Warning = 2, Critical = 3 };

    //! One evaluated failure mode.
    struct ModeResult {
        std::string name;
        std::string formula;
        std::string computed;  //!< the worked numbers
        std::string limit;     //!< the criterion in words
        Severity severity = Severity::Ok;
        std::string explanation;

        bool operator==(const ModeResult&) const = default;
    };

    //! One ring of the evaluation, innermost first.
    struct RingGeo {
        std::int64_t index = 0;  //!< from 0
        double r_center = 0.0;   //!< mean ring radius [m]
        double A_seal = 0.0;     //!< seat area the gas acts on [m²]
        double massKg = 0.0;     //!< moving mass of the ring [kg]

        bool operator==(const RingGeo&) const = default;
    };

    bool isRingValve = false;  //!< flatRing or ringSegment
    double deltaP = 0.0;       //!< stage pressure difference, at least 0 [bar]
    double openingForceRatio = 0.0;  //!< gas opening force over weight of the ring with the smallest seat area [-]
    double springWindowPct = 0.0;    //!< spring tuning window as a share of the full-ΔP window [%]
    double flutterBeta = 0.0;        //!< largest inertia-to-restoring-force ratio β of the rings [-]
    ModeResult openingForce;
    ModeResult springWindow;
    ModeResult flutterRisk;
    Severity overall = Severity::Ok;  //!< the highest of the three
    std::string recommendation;

    bool operator==(const LowDPRingDiagnostic&) const = default;

    //! Most rings the evaluation lays out, whatever the record holds.
    static constexpr std::int64_t kMaxRings = model::kMaxRingCount;

    //! Evaluates a stage at suction and discharge pressure [bar abs].
    static LowDPRingDiagnostic evaluate(const model::CompressorParams& params, double pSucBar, double pDisBar);

    //! The rings evaluated: from the per-ring diameter lists when both have the same
    //! number of entries (1 … kMaxRings), last entry first; otherwise laid out
    //! evenly over the seat.
    static std::vector<RingGeo> rings(const model::CompressorParams& params);
};

//! "OK", "Caution", "Warning", "Critical".
std::string_view label(LowDPRingDiagnostic::Severity severity);
//! Name of the symbol shown with the grade.
std::string_view symbolName(LowDPRingDiagnostic::Severity severity);

}  // namespace hlm::analysis
