#pragma once
// The ring-bending / poppet-dynamics tab as plain data: which sections show,
// in which order, for which valve type, and the ring-bending and poppet
// sections themselves.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/charts/ColorRole.h"
#include "core/analysis/ShownQuantities.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::analysis {
struct ResonanceVerdict;
enum class ResonantMode : std::uint8_t;
}  // namespace hlm::analysis

namespace hlm::physics {
struct FourDOFResult;
struct RingMode;
}  // namespace hlm::physics

namespace hlm::app::results {

//! The tab's children, top to bottom.
enum class FourDOFSection : std::uint8_t {
    RingBending,
    SeatContact,
    TransverseFIV,
    GuideCage,
    SpringMass,
    Acoustic,
    FlutterStability,
    GasSpring,
    FlutterFrequencyRatio,
    Helmholtz,
    PlateFrequency,
};

//! The sections shown for this result and valve type, in order: poppet checks
//! for the poppet family (none without a seat-contact record), ring bending
//! otherwise; the ratio and plate sections only for rings with their frequencies.
std::vector<FourDOFSection> fourDOFSections(const analysis::AnalysisResult& result, model::ValveType valveType);

//! A text with its colour.
struct ColoredText {
    QString text;
    charts::ColorRole color = charts::ColorRole::Primary;

    bool operator==(const ColoredText&) const = default;
};

struct ModeRow {
    QString name;
    QString description;
    QString frequency;  //!< the catalogue's mode frequency with "Hz"
    ColoredText verdict;
    analysis::ShownTags quantities{};  //!< the mode frequency's tag (widgets ignore it)

    bool operator==(const ModeRow&) const = default;
};

struct RingBendingModel {
    std::vector<MetricCardData> cards;  //!< two columns
    std::vector<ModeRow> modes;

    bool operator==(const RingBendingModel&) const = default;
};
//! The ring model's cards and modes; the margin card is the stage's one resonance margin, the
//! flutter card the stage's one catalogued flutter risk, highlighted unless its verdict passes.
RingBendingModel ringBending(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                             const analysis::ResonanceVerdict& resonance, const analysis::ShownQuantity& flutterRisk);
//! The name of the mode the resonance margin measures, as the mode list names it: the critical mode
//! the ring-bending cards and the report show.
QString resonantModeName(const physics::FourDOFResult& ring, analysis::ResonantMode mode);
//! The catalogue's id of the 4-DOF ring model's mode number `modeId` (1 rigid … 4 square).
analysis::QuantityId ringModeQuantity(int modeId);
//! "Resonance margin  (nearest bending mode, 1×–6×; spring–mass mode flagged apart)": the one resonance
//! margin, under this name on the tab's cards and harmonics section, the API 618 checklist and the report.
QString resonanceMarginLabel();
//! "Rigid mode to nearest harmonic  (4-DOF, not the margin)": the ring's rigid (spring–mass) mode, flagged
//! on its own row wherever the margin it never makes is shown.
QString rigidModeLabel();
//! "0.7 % ⚠ flutter flag (< 10 %)" or "40.4 % (flag < 10 %)"; "not computed — …" without a value.
QString rigidModeText(const analysis::ShownQuantity& rigidDistance);
//! A mode of the ring model against the flutter band: "OK" outside it; inside it "✗ Risk" for a bending
//! mode, which fails the resonance margin, and "⚠ Risk" for the rigid mode, which is flagged and never
//! makes the margin.
ColoredText ringModeVerdict(const physics::RingMode& mode);

struct SeatContactModel {
    std::vector<MetricCardData> cards;  //!< two columns
    QString note;
    ColoredText verdict;

    bool operator==(const SeatContactModel&) const = default;
};
//! The poppet's seat contact; the result holds a seat-contact record.
SeatContactModel seatContact(const analysis::AnalysisResult& result, const model::CompressorParams& params);

struct TransverseFIVModel {
    std::vector<MetricCardData> cards;  //!< four columns; empty when the screen does not apply
    QString note;

    bool operator==(const TransverseFIVModel&) const = default;
};
//! The poppet's transverse vibration screen; the result holds its record.
TransverseFIVModel transverseFIV(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! One row of the guide-and-cage box: a label, then a reading or the note.
struct ScreeningRow {
    QString label;
    ColoredText reading;
    analysis::ShownTags readingQuantities{};  //!< the figures of the reading, in text order (widgets ignore it)
    QString noteBelow;  //!< under the row when the check applies

    bool operator==(const ScreeningRow&) const = default;
};
struct GuideCageModel {
    std::optional<ScreeningRow> guide;
    std::optional<ScreeningRow> cage;

    bool operator==(const GuideCageModel&) const = default;
};
//! The guide-wear and cage screens of the result, each where it has one.
GuideCageModel guideCage(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
