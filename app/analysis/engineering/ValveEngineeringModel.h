#pragma once
// The Valve Engineering tab as plain data: the reference note and the shown
// criterion cards in display order, each with its title, its body and whether
// it is drawn with the side inset. The list decides for each of its 24 slots
// whether it is shown, builds its title, picks the card verdict from the
// record's risk level and hands the body what it needs.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/analysis/engineering/EngineeringCardModel.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results {

//! The card slots in display order (slot 0 is the reference note).
enum class EngineeringSlot : std::uint8_t {
    EquivalentArea = 1,
    VelocityCriterion,
    FrenkelM,
    FrenkelSpringPreload,
    RingStructural,
    HertzSeatContact,
    SpringFatigue,
    SeatWear,
    Materials,
    ValveNoise,
    RingBendingStress,
    RingBendingFatigue,
    RingThermalStress,
    RingSlidingWear,
    StickSlip,
    SpringForceMargin,
    DischargeTempMargin,
    ClosedPeriodLeak,
    CondensateDropout,
    SpringCoilClash,
    HoldOpenIndex,
    ValveBounce,
    ValvePowerLoss,
    RingGeometrySource,
};

inline constexpr int kEngineeringSlotCount = 24;

//! Every slot, in display order.
std::array<EngineeringSlot, kEngineeringSlotCount> allEngineeringSlots();

struct EngineeringCard {
    EngineeringSlot slot = EngineeringSlot::EquivalentArea;
    QString title;
    bool inset = false;  //!< drawn narrower, with the side inset
    CardBody body;

    bool operator==(const EngineeringCard&) const = default;
};

struct ValveEngineeringModel {
    QString referenceNote;  //!< the header line, in the current language
    std::vector<EngineeringCard> cards;

    //! The shown card of `slot`, if any.
    const EngineeringCard* card(EngineeringSlot slot) const;

    bool operator==(const ValveEngineeringModel&) const = default;
};

//! Poppet and mushroom-disc valves: the cards that judge rings and plates are hidden for them.
bool isPoppetType(model::ValveType type);

//! Whether the slot is shown for this result and stage. The condensate card also
//! needs a dew point entered for the stage (a record of zeros would read as ample superheat).
bool slotShown(EngineeringSlot slot, const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The slot's title: four from the string table in the current language, the
//! others fixed English texts; the materials title names the service conditions.
QString slotTitle(EngineeringSlot slot, const model::CompressorParams& params);

//! "Materials for service conditions  (corrosion: <word>, lubricated|NON-LUBE[, liquids][, solids])".
QString materialsTitle(const model::CompressorParams& params);

//! The card verdict of a slot with one (noise, thermal stress, sliding wear,
//! stick-slip, condensate, coil clash, hold-open index, bounce) for risk level
//! 0 (green), 1 (orange) or 2 (red); none for other slots or levels.
std::optional<CardVerdict> slotVerdict(EngineeringSlot slot, std::int64_t riskLevel);

//! The slot's body, built from the result and the stage.
CardBody slotBody(EngineeringSlot slot, const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The reference note and every shown card, in display order.
ValveEngineeringModel valveEngineeringTab(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
