/*
 * Pins the catalogue of valve types and subtypes: stored texts, short codes, translations, solver
 * and family of each type, and which subtypes a type allows. Tables hold the expected values,
 * while sweeps over kAllValveTypes and kAllValveSubtypes check rules that no single row can show,
 * such as uniqueness and full coverage. Stored texts and descriptions have to stay the same in
 * each language; display names follow the shared language state, which LanguageScope switches and
 * then returns to English.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LanguageScope.h"
#include "core/model/ValveCatalogue.h"

using namespace hlm::model;
using hlm::l10n::AppLanguage;
using hlm::test::LanguageScope;

// The flags follow the solver: rows with Rk4RingPlate are ring-plate types without a dedicated
// solver, and the other rows are the reverse. Family and solver are not one to one, though: Poppet
// and MushroomDisc share both, while Reed and Feather share the Cantilever family but have a
// solver each.
TEST(ValveTypeCatalogue, PerTypeNamesFamiliesAndSolvers) {
    struct Case {
        ValveType type;
        const char* raw;
        const char* en;
        const char* de;
        const char* ru;
        ValveFamily family;
        DynamicsSolverKind solver;
        bool dedicated;
        bool ringPlate;
        ValveSubtype defaultSubtype;
    } const cases[] = {
        {ValveType::FlatRing, "Flat Ring", "Ring", "Ring", "Кольцо", ValveFamily::RingPlate,
         DynamicsSolverKind::Rk4RingPlate, false, true, ValveSubtype::Single},
        {ValveType::Poppet, "Poppet", "Poppet", "Tellerventil", "Грибовидный клапан", ValveFamily::Poppet,
         DynamicsSolverKind::Poppet, true, false, ValveSubtype::Spherical},
        {ValveType::Plate, "Plate", "Plate", "Platte", "Пластина", ValveFamily::RingPlate,
         DynamicsSolverKind::Rk4RingPlate, false, true, ValveSubtype::FlatPlate},
        {ValveType::RingSegment, "Ring Segment", "Ring Segment", "Ringsegment", "Кольцевой сегмент",
         ValveFamily::RingPlate, DynamicsSolverKind::Rk4RingPlate, false, true, ValveSubtype::SegmentStandard},
        {ValveType::Channel, "Channel / Strip", "Channel / Strip", "Kanal / Streifen", "Канальная пластина",
         ValveFamily::RingPlate, DynamicsSolverKind::Rk4RingPlate, false, true, ValveSubtype::StripStandard},
        {ValveType::MushroomDisc, "Mushroom Disc", "Mushroom Disc", "Pilzscheibe", "Дисковый клапан",
         ValveFamily::Poppet, DynamicsSolverKind::Poppet, true, false, ValveSubtype::DiscStandard},
        {ValveType::Reed, "Reed", "Reed", "Zunge", "Лепестковый клапан", ValveFamily::Cantilever,
         DynamicsSolverKind::Reed, true, false, ValveSubtype::Cantilever},
        {ValveType::Feather, "Feather", "Feather", "Federblatt", "Перьевой клапан", ValveFamily::Cantilever,
         DynamicsSolverKind::Feather, true, false, ValveSubtype::FeatherStandard},
    };
    // A fatal check, so a type added to the catalogue without a row here stops the test before the
    // loop instead of going unnoticed.
    ASSERT_EQ(std::size(cases), kAllValveTypes.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(rawValue(c.type), c.raw);
        EXPECT_EQ(valveTypeFromRawValue(c.raw), c.type);
        EXPECT_EQ(family(c.type), c.family);
        EXPECT_EQ(solverKind(c.type), c.solver);
        EXPECT_EQ(usesDedicatedSolver(c.type), c.dedicated);
        EXPECT_EQ(isRingPlateFamily(c.type), c.ringPlate);
        EXPECT_EQ(defaultSubtype(c.type), c.defaultSubtype);
        // FlatRing is the row where the two texts part: it is stored as "Flat Ring" but shown as
        // "Ring". Mixing up stored and display text would therefore show up here.
        EXPECT_EQ(localizedName(c.type), c.en);
        {
            // The inner block matters: its end restores English before the Russian scope begins
            // and before the next row reads its English name.
            LanguageScope german(AppLanguage::De);
            EXPECT_EQ(localizedName(c.type), c.de);
        }
        {
            LanguageScope russian(AppLanguage::Ru);
            EXPECT_EQ(localizedName(c.type), c.ru);
        }
    }
}

TEST(ValveTypeCatalogue, StoredTextMatchesExactlyNotTheDisplayName) {
    EXPECT_EQ(valveTypeFromRawValue("Flat Ring"), ValveType::FlatRing);
    // Lookup does no trimming, case folding or repair. "Ring" is the display name, "flatRing" is
    // close to the enumerator, and "Channel/Strip" lacks the spaces around the slash.
    for (const char* bad : {"Ring", "flat ring", "Flat Ring ", "flatRing", "", "Channel/Strip"})
        EXPECT_FALSE(valveTypeFromRawValue(bad)) << bad;
}

TEST(ValveSubtypeCatalogue, AllowedListsCoverEverySubtypeOnceButCpiRS) {
    // Counts how many types list each subtype. The map's operator[] starts a new entry at 0, so a
    // subtype that no type lists has no entry at all.
    std::map<ValveSubtype, int> listsHolding;
    for (ValveType t : kAllValveTypes)
        for (ValveSubtype s : allowedSubtypes(t)) ++listsHolding[s];
    // Of the 35 subtypes, 34 have to appear. Together with the missing CpiRS entry, this proves
    // that no other subtype was left out.
    EXPECT_EQ(listsHolding.size(), 34u);
    EXPECT_EQ(listsHolding.count(ValveSubtype::CpiRS), 0u);
    // A count of 2 would mean that two types claim the same subtype, so the type could no longer
    // be told from the subtype alone.
    for (const auto& [subtype, count] : listsHolding) EXPECT_EQ(count, 1) << rawValue(subtype);

    const auto poppet = allowedSubtypes(ValveType::Poppet);
    // The range is copied into a vector so that order is compared as well as content.
    EXPECT_EQ(std::vector<ValveSubtype>(poppet.begin(), poppet.end()),
              (std::vector<ValveSubtype>{ValveSubtype::Spherical, ValveSubtype::GuidedStem, ValveSubtype::DoubleBeat,
                                         ValveSubtype::Conical}));
    EXPECT_EQ(allowedSubtypes(ValveType::FlatRing).size(), 7u);
    EXPECT_EQ(allowedSubtypes(ValveType::FlatRing).back(), ValveSubtype::ProfiledTaperedSeat);
}

TEST(ValveSubtypeCatalogue, StoredTextsRoundTripAndAreUnique) {
    std::set<std::string_view> raws;
    std::set<std::string_view> codes;
    for (ValveSubtype s : kAllValveSubtypes) {
        SCOPED_TRACE(std::string(rawValue(s)));
        // Duplicates are caught twice: two subtypes with one text could not both read back to
        // themselves, and the set of texts would come out smaller than 35.
        EXPECT_EQ(valveSubtypeFromRawValue(rawValue(s)), s);
        raws.insert(rawValue(s));
        codes.insert(shortCode(s));
        EXPECT_FALSE(shortCode(s).empty());
        EXPECT_FALSE(descriptionText(s).empty());
        // Holds while English is current, so this test relies on no other test leaving a different
        // language behind.
        EXPECT_EQ(localizedName(s), rawValue(s));  // English name = stored text
    }
    EXPECT_EQ(raws.size(), 35u);
    EXPECT_EQ(codes.size(), 35u);

    // The Greek capital delta survives as UTF-8 (CE 94).
    const auto nozzle = valveSubtypeFromRawValue("Nozzle Disc (Low \xCE\x94P)");
    // The lookup text spells the delta as two escaped bytes, and the next check spells it as a
    // character. Both pass only if the catalogue's text, too, is UTF-8. The escape ends before the
    // P because P is no hexadecimal digit.
    EXPECT_EQ(nozzle, ValveSubtype::NozzleDisc);
    EXPECT_EQ(rawValue(ValveSubtype::NozzleDisc), "Nozzle Disc (Low ΔP)");
    // "Single" is the enumerator's name, whereas the stored text is "Single Ring". A plain D is
    // not accepted in place of the delta.
    for (const char* bad : {"Single", "single ring", "single", "Nozzle Disc (Low DP)"})
        EXPECT_FALSE(valveSubtypeFromRawValue(bad)) << bad;
}

TEST(ValveSubtypeCatalogue, NamesShortCodesAndTranslations) {
    struct Case {
        ValveSubtype subtype;
        const char* raw;
        const char* code;
        const char* de;
        const char* ru;
    } const cases[] = {
        {ValveSubtype::Single, "Single Ring", "Sngl", "Einzelring", "Одинарное кольцо"},
        {ValveSubtype::AngleSeat, "Angle-Seat Ring", "Ang", "Schrägring", "Угловое седло, кольцо"},
        {ValveSubtype::MultiRadiusedRing, "Multi-Ring RD (Concentric RD)", "mRD", "Mehrring-RD (konzentrisch RD)",
         "Многокольцевой RD (концентрический RD)"},
        {ValveSubtype::CpiRS, "CPI RS (RD Ring / PEEK Seat)", "RS", "CPI RS (RD-Ring / PEEK-Sitz)",
         "CPI RS (кольцо RD / седло PEEK)"},
        {ValveSubtype::Segment2, "2-Segment (Inner + Outer)", "S2", "2-Segment (Innen + Außen)",
         "2-сегментный (внутренний + внешний)"},
        {ValveSubtype::CfrpPlate, "CFRP Plate", "CF", "CFK-Platte", "Пластина УГПЭ"},
        {ValveSubtype::NozzleDisc, "Nozzle Disc (Low ΔP)", "Nzl", "Düsenscheibe (Niedriger ΔP)",
         "Сопловой диск (низкий ΔP)"},
        {ValveSubtype::ProfiledStrip, "Profiled Channel Strip", "PrS", "Profilierter Kanalstreifen",
         "Профилированная канальная пластина"},
        {ValveSubtype::DoubleDeck, "Double-Deck Strip", "DD", "Doppeldeck-Streifen",
         "Двухъярусная канальная пластина"},
        {ValveSubtype::Cantilever, "Cantilever Reed", "Cvr", "Kragarm-Zunge", "Консольный лепесток"},
        {ValveSubtype::BiLeaf, "Bi-Leaf Reed", "BiL", "Doppelblatt-Zunge", "Двулепестковый клапан"},
        {ValveSubtype::AnnularReed, "Annular (Ring) Reed", "Ann", "Ringförmige Zunge",
         "Кольцевой лепестковый клапан"},
        {ValveSubtype::PreStressed, "Pre-Stressed Reed", "PSt", "Vorgespannte Zunge",
         "Предварительно напряжённый лепесток"},
        {ValveSubtype::FeatherStandard, "Feather (Standard)", "Fth", "Federblatt (Standard)", "Перьевой (стандартный)"},
        {ValveSubtype::FeatherMultiStrip, "Feather (Multi-Strip)", "FMS", "Federblatt (Mehrstreifen)",
         "Перьевой (многополосный)"},
    };
    // The stored text is checked before any switch and the display name again after both scopes,
    // so a name cached in the wrong language would show up in the last check of the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(rawValue(c.subtype), c.raw);
        EXPECT_EQ(shortCode(c.subtype), c.code);
        {
            LanguageScope german(AppLanguage::De);
            EXPECT_EQ(localizedName(c.subtype), c.de);
        }
        {
            LanguageScope russian(AppLanguage::Ru);
            EXPECT_EQ(localizedName(c.subtype), c.ru);
        }
        EXPECT_EQ(localizedName(c.subtype), c.raw);  // back in English
    }
    // Every subtype has its own name in every language (no key shared or missing).
    for (AppLanguage language : {AppLanguage::En, AppLanguage::De, AppLanguage::Ru}) {
        // Declared before the set, so it is destroyed after it: the views in the set are gone by
        // the time the language changes back.
        LanguageScope scope(language);
        std::set<std::string_view> names;
        for (ValveSubtype s : kAllValveSubtypes) names.insert(localizedName(s));
        EXPECT_EQ(names.size(), kAllValveSubtypes.size());
        // A separate check is needed because a single empty name would still count as a distinct
        // entry and leave the size at 35.
        EXPECT_EQ(names.count(""), 0u);
    }
}

// Where just the opening sentences matter, starts_with leaves the rest of the description free to
// change. The CFRP text is compared as a whole.
TEST(ValveSubtypeCatalogue, DescriptionsStartWithTheirDesignSummary) {
    EXPECT_TRUE(descriptionText(ValveSubtype::NozzleDisc)
                    .starts_with("Profiled nozzle seat reduces flow separation. Lower ΔP, higher Cv plateau (+14%)."));
    EXPECT_TRUE(descriptionText(ValveSubtype::FeatherStandard)
                    .starts_with("Thin steel strip over a slot in the seat plate — bends as a simply-supported beam."));
    EXPECT_EQ(descriptionText(ValveSubtype::CfrpPlate),
              "Carbon-fibre reinforced polymer plate. Same slot geometry as flat plate → identical Cv. Mass ~35% "
              "lower, E~70 GPa. Reduced bounce and flutter.");
    {
        LanguageScope german(AppLanguage::De);  // descriptions stay English
        EXPECT_TRUE(descriptionText(ValveSubtype::Single).starts_with("Single concentric ring on flat seat."));
    }
}
