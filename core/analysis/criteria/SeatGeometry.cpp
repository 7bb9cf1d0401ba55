/*
 * Derives the seat dimensions that the valve criteria share: a mean diameter, the number of
 * elements on a seat, and the area the gas loads. The area function picks a rule from the valve
 * family and the entered diameters, and records that rule with the diameters it used. The label
 * function later reads only this record, so the text describes the area that was really formed.
 * Missing geometry comes back as an empty optional, which callers must check before use.
 */
#include "core/analysis/criteria/SeatGeometry.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "core/l10n/L10n.h"
#include "core/model/ValveCatalogue.h"
#include "core/physics/PoppetValveSolver.h"
#include "core/util/Format.h"

namespace hlm::analysis {

namespace {

using l10n::L10n;

// A seat diameter in millimetres to the 0.01 mm it is entered at, without trailing zeros
// ("115", "43.75"), so the area can be worked again by hand from the label.
std::string millimetres(double metres) {
    std::string text = util::sprintf("%.2f", metres * 1000.0);
    // The two fixed decimals guarantee a point that stops the erasing, so 100.00 becomes "100."
    // and not "1"; the next line then drops a bare point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::optional<double> meanSeatDiameterM(const model::CompressorParams& params) {
    // Each diameter falls back on its own, so an entered inner diameter can be paired with
    // valveOD. The pair is checked only after both are chosen.
    const double inner = params.seatInnerDiameterM > 0.001 ? params.seatInnerDiameterM : params.valveID;
    const double outer = params.seatOuterDiameter > 0.001 ? params.seatOuterDiameter : params.valveOD;
    // With 43.75 mm inside and 115 mm outside the mean is 79.375 mm. Equal or swapped diameters
    // give no mean.
    if (inner > 0.001 && inner < outer) return (inner + outer) / 2.0;
    return std::nullopt;
}

std::int64_t elementsPerSeat(const model::CompressorParams& params) {
    // A count of zero or less is taken as 1 in all three branches, because gasLoadedSeatArea
    // divides by the result.
    if (model::isRingPlateFamily(params.valveType)) return std::max<std::int64_t>(params.nRings, 1);
    if (model::isPoppetFamily(params.valveType)) return std::max<std::int64_t>(params.nPoppetsPerValve, 1);
    return std::max<std::int64_t>(params.nStrips, 1);
}

std::optional<GasLoadedSeatArea> gasLoadedSeatArea(const model::CompressorParams& params) {
    if (model::isPoppetFamily(params.valveType)) {
        const physics::PoppetSeat seat = physics::PoppetValveSolver::seat(params);
        // An outer diameter above zero marks a double-beat seat, and diameterM is then its inner
        // diameter; otherwise diameterM is the only one and is reported as the outer.
        const bool doubleBeat = seat.outerDiameterM > 0.0;
        return GasLoadedSeatArea{
            .areaM2 = seat.areaM2,
            .elementAreaM2 = seat.areaM2,
            .rule = doubleBeat ? SeatAreaRule::DoubleBeatSeat : SeatAreaRule::PoppetSeat,
            .outerDiameterM = doubleBeat ? seat.outerDiameterM : seat.diameterM,
            .innerDiameterM = doubleBeat ? seat.diameterM : 0.0,
        };
    }
    const double od = params.seatOuterDiameter;
    // Written as a negated comparison so that a diameter that is not a number is also refused.
    if (!(od > 0.001)) return std::nullopt;
    const double id = params.seatInnerDiameterM;
    const auto elements = static_cast<double>(elementsPerSeat(params));
    // OD 115 mm with ID 43.75 mm gives an annulus of about 0.00888 m²; three rings then carry
    // about 0.00296 m² each.
    if (id > 0.001 && id < od) {
        const double annulusM2 = std::numbers::pi / 4.0 * (od * od - id * id);
        return GasLoadedSeatArea{
            .areaM2 = annulusM2,
            .elementAreaM2 = annulusM2 / elements,
            .rule = SeatAreaRule::AnnularSeat,
            .outerDiameterM = od,
            .innerDiameterM = id,
        };
    }
    // The inner diameter is left at 0 here, and the same 115 mm seat counts as about 0.01039 m².
    const double discM2 = std::numbers::pi / 4.0 * od * od;
    return GasLoadedSeatArea{
        .areaM2 = discM2,
        .elementAreaM2 = discM2 / elements,
        .rule = SeatAreaRule::SeatDisc,
        .outerDiameterM = od,
    };
}

std::string seatAreaLabel(const GasLoadedSeatArea& area, l10n::AppLanguage language) {
    const auto word = [language](L10n key) { return std::string(l10n::text(key, language)); };
    const std::string outer = millimetres(area.outerDiameterM);
    const std::string diameters = "OD " + outer + " / ID " + millimetres(area.innerDiameterM);
    const std::string perPoppet = "  (" + word(L10n::perPoppet) + ")";
    switch (area.rule) {
        case SeatAreaRule::PoppetSeat:
            return word(L10n::seatAreaPoppetSeat) + "  Ø" + outer + " " + word(L10n::mm) + perPoppet;
        case SeatAreaRule::DoubleBeatSeat:
            return word(L10n::seatAreaDoubleBeatSeat) + "  " + diameters + " " + word(L10n::mm) + perPoppet;
        // The annulus's label is the one the design writes, in English in every language.
        case SeatAreaRule::AnnularSeat: return "Annular seat  " + diameters + " mm";
        case SeatAreaRule::SeatDisc:
            return word(L10n::seatAreaSeatDisc) + "  Ø" + outer + " " + word(L10n::mm) + "  (" +
                   word(L10n::noSeatIdEntered) + ")";
    }
    return {};
}

}  // namespace hlm::analysis
