/*
 * Checks that two independent routes to a display name give the same words: the localizedName and
 * localizedTitle functions of the model enumerations, and the string table read through text().
 * The tests hold hand-written pairs of enumerator and key and hand them to one helper, which
 * compares both routes in each language. The model functions take no language argument, so the
 * helper switches the shared LanguageState before it calls them, while text() is told its language
 * directly. A changed word on one side alone therefore fails here, with the key name and language
 * in the message.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/l10n/L10n.h"
#include "core/model/EOSModel.h"
#include "core/model/OptimizerChoices.h"
#include "core/model/RingMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "support/LanguageScope.h"

// The display names of the catalogue, material, model and objective
// enumerations and the string-table keys of the same names must not drift
// apart: pickers show the former, tables and reports the latter.

using namespace hlm::l10n;
namespace m = hlm::model;

namespace {

// Name is a callable, not a finished string, because the name has to be built anew after each
// language switch. A string passed in would have been made once, in the language set at the call,
// and would differ from the table in the other languages.
template <typename Name>
void expectSameInEveryLanguage(L10n key, Name name) {
    // Stands outside the loop, as the loop changes the shared language on each pass and does not
    // set it back itself.
    hlm::test::LanguageScope guard(AppLanguage::En);
    for (AppLanguage l : kAllLanguages) {
        // Has to come before name(), which learns the language from this shared state alone. The
        // key name and raw language value in the message tell the failures of one pair apart.
        LanguageState::shared().setLanguage(l);
        EXPECT_EQ(name(), text(key, l)) << keyName(key) << " " << rawValue(l);
    }
}

// A type or subtype that has no row in these tables is not compared, so a new enumerator with a
// key needs its pair added by hand.
TEST(CatalogueNames, ValveTypesAndKeyedSubtypesEqualTheirKeys) {
    const std::pair<m::ValveType, L10n> types[] = {
        {m::ValveType::FlatRing, L10n::vtFlatRing},         {m::ValveType::Poppet, L10n::vtPoppet},
        {m::ValveType::Plate, L10n::vtPlate},               {m::ValveType::RingSegment, L10n::vtRingSegment},
        {m::ValveType::Channel, L10n::vtChannel},           {m::ValveType::MushroomDisc, L10n::vtMushroomDisc},
        {m::ValveType::Reed, L10n::vtReed},                 {m::ValveType::Feather, L10n::vtFeather},
    };
    // The value goes into the lambda through an init capture, as C++17 does not let a lambda
    // capture a structured binding by its own name.
    for (auto [type, key] : types) expectSameInEveryLanguage(key, [t = type] { return m::localizedName(t); });

    using S = m::ValveSubtype;
    const std::pair<S, L10n> subtypes[] = {
        {S::Single, L10n::vstSingle},
        {S::DualRing, L10n::vstDualRing},
        {S::DamperPlate, L10n::vstDamperPlate},
        {S::AngleSeat, L10n::vstAngleSeat},
        {S::RadiusedRing, L10n::vstRadiusedRing},
        {S::ProfiledTaperedSeat, L10n::vstProfiledTaperedSeat},
        {S::SegmentStandard, L10n::vstSegmentStandard},
        {S::Segment2, L10n::vstSegment2},
        {S::Segment3, L10n::vstSegment3},
        {S::SegmentDamped, L10n::vstSegmentDamped},
        {S::RadiusedSegment, L10n::vstRadiusedSegment},
        {S::FlatPlate, L10n::vstFlatPlate},
        {S::SlottedPlate, L10n::vstSlottedPlate},
        {S::MultiPlate, L10n::vstMultiPlate},
        {S::CfrpPlate, L10n::vstCfrpPlate},
        {S::Conical, L10n::vstConical},
        {S::Spherical, L10n::vstSpherical},
        {S::GuidedStem, L10n::vstGuidedStem},
        {S::DoubleBeat, L10n::vstDoubleBeat},
        {S::DiscStandard, L10n::vstDiscStandard},
        {S::NozzleDisc, L10n::vstNozzleDisc},
        {S::SnapDisc, L10n::vstSnapDisc},
        {S::StripStandard, L10n::vstStripStandard},
        {S::SpringStrip, L10n::vstSpringStrip},
        {S::ProfiledStrip, L10n::vstProfiledStrip},
        {S::DoubleDeck, L10n::vstDoubleDeck},
        {S::Cantilever, L10n::vstCantilever},
        {S::BiLeaf, L10n::vstBiLeaf},
        {S::AnnularReed, L10n::vstAnnularReed},
        {S::PreStressed, L10n::vstPreStressed},
        {S::MultiRadiusedRing, L10n::vstMultiRadiusedRing},
        {S::CpiRS, L10n::vstCpiRS},
        {S::FeatherStandard, L10n::vstFeatherStandard},
        {S::FeatherDoubleSided, L10n::vstFeatherDoubleSided},
        {S::FeatherMultiStrip, L10n::vstFeatherMultiStrip},
    };
    for (auto [subtype, key] : subtypes)
        expectSameInEveryLanguage(key, [s = subtype] { return m::localizedName(s); });
}

TEST(CatalogueNames, MaterialModelAndObjectiveNamesEqualTheirKeys) {
    const std::pair<m::RingMaterial, L10n> materials[] = {
        {m::RingMaterial::Peek, L10n::rmPeek},
        {m::RingMaterial::Nylon, L10n::rmNylon},
        {m::RingMaterial::PeekCF, L10n::rmPeekCF},
        {m::RingMaterial::Steel, L10n::rmSteel},
    };
    for (auto [material, key] : materials)
        expectSameInEveryLanguage(key, [r = material] { return m::localizedName(r); });

    expectSameInEveryLanguage(L10n::eosPengRobinson, [] { return m::localizedName(m::EOSModel::PengRobinson); });
    expectSameInEveryLanguage(L10n::eosAGA8, [] { return m::localizedName(m::EOSModel::Aga8); });

    // Enumerator and key do not share their names throughout: LossOnly pairs with objMinLoss and
    // Bounce with objMinBounce. The pairs therefore have to be written out. Objectives are also
    // read through localizedTitle, not localizedName.
    const std::pair<m::OptimizerObjective, L10n> objectives[] = {
        {m::OptimizerObjective::Composite, L10n::objComposite},
        {m::OptimizerObjective::LossOnly, L10n::objMinLoss},
        {m::OptimizerObjective::Bounce, L10n::objMinBounce},
        {m::OptimizerObjective::FullSpectrum, L10n::objFullSpectrum},
    };
    for (auto [objective, key] : objectives)
        expectSameInEveryLanguage(key, [o = objective] { return m::localizedTitle(o); });
}

}  // namespace
