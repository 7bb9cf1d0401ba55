#pragma once
// How the low-ΔP ring-valve verdict is presented, the same way in the stage
// grid's badge and the result card: per severity a symbol, a colour and a
// label, and the texts of the badge and the card's header.
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "app/charts/ColorRole.h"
#include "core/analysis/LowDPRingDiagnostic.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

using LowDPSeverity = analysis::LowDPRingDiagnostic::Severity;

struct SeverityLook {
    QString symbol;  //!< the symbol's name ("checkmark.circle.fill", …)
    QString glyph;   //!< a character that stands for the symbol in text
    charts::ColorRole color = charts::ColorRole::Green;
    QString label;   //!< "OK", "Caution", "Warning", "Critical", the same in every language

    bool operator==(const SeverityLook&) const = default;
};

//! OK green, Caution yellow, Warning orange, Critical red.
SeverityLook severityLook(LowDPSeverity severity);

//! The badge's text and the quantity it shows.
struct LowDPBadge {
    QString text;  //!< "Low-ΔP: <label> (ΔP=<ΔP> bar)", ΔP at the catalogue's decimals
    analysis::ShownTags quantities{};  //!< the stage's pressure difference

    bool operator==(const LowDPBadge&) const = default;
};

//! Nothing unless a ring valve's verdict is worse than OK.
std::optional<LowDPBadge> lowDPBadge(const analysis::LowDPRingDiagnostic& diag);

//! One chip of the card's header: a mode's short name in its own severity's colour.
struct ModeChip {
    QString text;  //!< "F/mg", "Spring", "Flutter"
    charts::ColorRole color = charts::ColorRole::Green;

    bool operator==(const ModeChip&) const = default;
};

//! The card's header; the card is shown only for ring valves.
struct LowDPCardHeader {
    QString title;     //!< "Low-ΔP Ring Valve Analysis"
    QString subtitle;  //!< "ΔP = %.2f bar  ·  <label>"
    analysis::ShownTags subtitleQuantities{};  //!< the pressure difference the subtitle shows
    SeverityLook overall;
    std::array<ModeChip, 3> chips;

    bool operator==(const LowDPCardHeader&) const = default;
};

bool showsLowDPCard(const analysis::LowDPRingDiagnostic& diag);
LowDPCardHeader lowDPCardHeader(const analysis::LowDPRingDiagnostic& diag);

//! The recommendation for the overall grade, in the interface language; the pressure difference
//! it speaks of is the header's.
QString lowDPRecommendation(LowDPSeverity overall);

//! The names of the opening-force, spring-window and flutter modes, in the interface language.
std::array<QString, 3> lowDPModeNames();

//! The fixed references line of the expanded card.
QString lowDPReferences();

//! One figure of the card as the catalogue gives it: a short name, the value and its mode's grade.
struct LowDPFigure {
    QString label;  //!< "ΔP", "F/mg", "Window", "β"
    QString value;  //!< with its unit; "not computed — …" where there is none
    charts::ColorRole color = charts::ColorRole::Secondary;  //!< the verdict's colour; secondary for ΔP
    analysis::ShownTags quantities{};

    bool operator==(const LowDPFigure&) const = default;
};

//! The stage's pressure difference and the figure each mode is graded by; none for a valve that is no ring valve.
std::vector<LowDPFigure> lowDPFigures(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
