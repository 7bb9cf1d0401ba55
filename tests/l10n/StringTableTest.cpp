/*
 * Checks the string table from three sides: its agreement with the JSON data, its lookup
 * functions, and the writing rules its texts follow. The data file is compared with the compiled
 * table, and the separate list of given texts with the data file. Position matters: entry i of the
 * data file is key number i, and several rules name their keys by bare number, so a key inserted
 * in the middle shifts those numbers while one appended at the end does not. The table-wide loops
 * turn numbers into keys through key() and pass the language explicitly; only the test of
 * localized() goes through the shared language.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/l10n/L10n.h"
#include "core/util/Format.h"
#include "generated/core/l10n/StringTableDataFile.h"
#include "support/LanguageScope.h"

using namespace hlm::l10n;

namespace {

// The table-wide loops over languages in this file use this list, so a further language is not
// checked here until it is added.
constexpr std::array<AppLanguage, 3> kLanguages{AppLanguage::En, AppLanguage::De, AppLanguage::Ru};

// "ru 61 Клапаны…": where a failure happened, for SCOPED_TRACE.
std::string where(AppLanguage l, std::size_t i, std::string_view t) {
    return hlm::util::format("{} {} {}", rawValue(l), i, t);
}

// Precondition: number is below kL10nKeyCount. keyFromNumber gives an empty optional beyond that,
// and dereferencing it is undefined, so callers bound their loops or assert the size first.
L10n key(std::size_t number) { return *keyFromNumber(number); }

// Searches bytes, so a part such as "⌘" matches as its whole UTF-8 sequence. An empty part would
// be found in every text.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Guards against a compiled table that no longer matches the JSON it should carry, in key order,
// names and texts of the three languages.
TEST(StringTableData, CompiledTablesEqualTheDataFile) {
    std::ifstream in(HLM_L10N_DATA_FILE);
    // Stops with the path in the message; parsing a stream that did not open would instead end in
    // an exception from the JSON library.
    ASSERT_TRUE(in) << HLM_L10N_DATA_FILE;
    const nlohmann::json data = nlohmann::json::parse(in);
    // Has to be an ASSERT and stand before the loop: the loop runs to data.size() and calls
    // key(i), which is valid only below kL10nKeyCount.
    ASSERT_EQ(data.size(), kL10nKeyCount);
    ASSERT_GE(kL10nKeyCount, 543u);  // the given table, then the texts added here

    // The closed set of origin marks. A misspelt mark fails here, which matters because the test
    // of given texts compares only entries marked exactly "given" and would pass over the others.
    const std::set<std::string> sources{"given", "written here", "from prose", "adapted"};
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto& e = data[i];
        SCOPED_TRACE(e.dump());
        // The entry's own number must equal its position in the array, so an entry moved or
        // inserted without renumbering is caught even when its texts are right.
        EXPECT_EQ(e.at("key").get<std::size_t>(), i);
        EXPECT_EQ(keyName(key(i)), e.at("name").get<std::string>());
        EXPECT_EQ(englishText(key(i)), e.at("en").get<std::string>());
        EXPECT_EQ(germanText(key(i)), e.at("de").get<std::string>());
        EXPECT_EQ(russianText(key(i)), e.at("ru").get<std::string>());
        for (const char* lang : {"en", "de", "ru"})
            EXPECT_TRUE(sources.count(e.at("source").at(lang).get<std::string>())) << lang;
        // English is never a translation of ours.
        EXPECT_NE(e.at("source").at("en").get<std::string>(), "written here");
    }
}

// given_texts.json is the reviewed list of texts that stand word for word, kept apart from
// strings.json, so that a slip in a "given" text of the table (a lost umlaut, a changed
// blank) shows up as a difference between the two files.
TEST(StringTableData, EveryGivenTextMatchesTheListOfGivenTexts) {
    std::ifstream tableIn(HLM_L10N_DATA_FILE);
    std::ifstream givenIn(HLM_L10N_GIVEN_FILE);
    ASSERT_TRUE(tableIn) << HLM_L10N_DATA_FILE;
    ASSERT_TRUE(givenIn) << HLM_L10N_GIVEN_FILE;
    const nlohmann::json table = nlohmann::json::parse(tableIn);
    const nlohmann::json given = nlohmann::json::parse(givenIn);

    // Index from key number to the entry in the list, null where the list has none. The pointers
    // refer into `given`, which therefore has to stay alive and unchanged until the comparison
    // below is done.
    std::vector<const nlohmann::json*> givenByKey(kL10nKeyCount, nullptr);
    for (const auto& g : given) {
        SCOPED_TRACE(g.dump());
        const auto k = g.at("key").get<std::size_t>();
        // Bounds the index into givenByKey, so a number outside the table ends the test before it
        // is used.
        ASSERT_LT(k, kL10nKeyCount);
        // A second entry for the same key would replace the first one below, and the first one's
        // texts would then go uncompared.
        EXPECT_EQ(givenByKey[k], nullptr) << "key listed twice";
        EXPECT_EQ(g.at("name").get<std::string>(), table.at(k).at("name").get<std::string>());
        givenByKey[k] = &g;
    }

    // Counts the comparisons made, so that the test cannot pass by skipping them. The loop walks
    // the table and compares only what is marked "given"; a text whose mark was changed to
    // something else would drop out silently, but the total would then fall short.
    std::size_t compared = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const auto& e = table[k];
        for (const char* lang : {"en", "de", "ru"}) {
            // The mark is kept per language: a key may have a given English text and a German one
            // written here, and then only the English one is compared.
            if (e.at("source").at(lang).get<std::string>() != "given") continue;
            SCOPED_TRACE(where(*languageFromRawValue(lang), k, e.at(lang).get<std::string>()));
            // These two checks must stop the test, since the comparison below dereferences the
            // pointer and reads the language from the entry.
            ASSERT_NE(givenByKey[k], nullptr) << "marked given, but not in the list of given texts";
            ASSERT_TRUE(givenByKey[k]->contains(lang)) << "marked given, but the list has no text in this language";
            EXPECT_EQ(e.at(lang).get<std::string>(), givenByKey[k]->at(lang).get<std::string>());
            ++compared;
        }
    }
    // 536 English, 200 German and 199 Russian texts are given as they stand; four English
    // capability notes are adapted to what this Linux build offers, and "k real" names the
    // Cp/Cv it shows (k is the exponent the isentrope follows).
    EXPECT_EQ(compared, 935u);
}

// Pins both ends of the numbering: the first key, key 542, and the first number past the table,
// where a bound that is off by one would show.
TEST(StringTableLookup, KeyNumbersAreBoundedAndOutOfRangeReadsEmpty) {
    EXPECT_EQ(keyNumber(L10n::sum), 0);
    EXPECT_EQ(keyNumber(L10n::polytropicNHint), 542);
    EXPECT_EQ(keyFromNumber(542), L10n::polytropicNHint);
    EXPECT_FALSE(keyFromNumber(kL10nKeyCount));
    // Made by a cast because keyFromNumber refuses this number. text() and keyName() have to check
    // the range themselves and answer with an empty string, not read past the table.
    const auto outside = static_cast<L10n>(kL10nKeyCount);
    for (AppLanguage l : kLanguages) EXPECT_TRUE(text(outside, l).empty());
    EXPECT_TRUE(keyName(outside).empty());
}

// localized() takes no language, so each call has to read the shared state afresh. A text cached
// from an earlier call would still be English after the switch to German.
TEST(StringTableLookup, LocalizedFollowsTheSharedLanguageAtEveryCall) {
    hlm::test::LanguageScope guard(AppLanguage::En);
    EXPECT_EQ(localized(L10n::sum), "Sum:");
    LanguageState::shared().setLanguage(AppLanguage::De);
    EXPECT_EQ(localized(L10n::sum), "Summe:");
    LanguageState::shared().setLanguage(AppLanguage::Ru);
    EXPECT_EQ(localized(L10n::sum), "Сумма:");
    // Every key switches at once, with no fallback to another language.
    for (std::size_t i = 0; i < kL10nKeyCount; ++i) ASSERT_EQ(localized(key(i)), russianText(key(i))) << i;
    // German and English are walked as well, so the switch is tried in several directions. ASSERT
    // ends the test at the first wrong key; otherwise one failed switch would report nearly the
    // whole table.
    LanguageState::shared().setLanguage(AppLanguage::De);
    for (std::size_t i = 0; i < kL10nKeyCount; ++i) ASSERT_EQ(localized(key(i)), germanText(key(i))) << i;
    LanguageState::shared().setLanguage(AppLanguage::En);
    for (std::size_t i = 0; i < kL10nKeyCount; ++i) ASSERT_EQ(localized(key(i)), englishText(key(i))) << i;
}

// Spot checks with the expected words written out in the code. They still catch a wrong text when
// the data file and the compiled table carry the same mistake.
TEST(StringTableTexts, GivenExamplesComeBackExactly) {
    struct Case {
        const char* name;
        L10n key;
        std::string_view en, de, ru;  // empty: not checked in that language
    };
    const Case cases[] = {
        {"first key", L10n::sum, "Sum:", "Summe:", "Сумма:"},
        {"two blanks before the parenthesis", L10n::phasePortrait, "Phase portrait  (lift mm vs velocity m/s)",
         "Phasenporträt  (Hub mm vs Geschw. m/s)", "Фазовый портрет  (подъём мм vs скорость м/с)"},
        {"percent unit, blank before it in Russian", L10n::heClear, "HE clear. (%)", "DS-Spiel (%)",
         "Мертвый объём сторона крышки (%)"},
        {"percent unit, no blank before it in Russian", L10n::ceClear, "CE clear. (%)", "KS-Spiel (%)",
         "Мертвый объём сторона вала(%)"},
        {"one ellipsis character", L10n::running, "Running…", "Läuft…", "Выполняется…"},
        {"same English, own Russian (1)", L10n::useEstimate2, "Use estimate", "Schätzwert verwenden",
         "Использовать оценочное значение"},
        {"same English, own Russian (2)", L10n::useEstimate, "Use estimate", "Schätzwert verwenden",
         "Использовать оценку"},
        {"status fragment", L10n::restored, "Restored:", "Geladen:", "Загружено:"},
        {"candidates (status)", L10n::statusCandidates, "candidates", "Kandidaten", "вариантов"},
        {"candidates (optimizer)", L10n::optimizerStageOf, "candidates", "Kandidaten", "вариантов"},
        {"loss (chart)", L10n::lossBounceFlutter, "Loss", "", ""},
        {"loss (sub-score)", L10n::subScoreLoss, "Loss", "", ""},
        {"computing", L10n::computing, "Computing…", "Berechnung…", "Вычисление…"},
        {"optimizing", L10n::statusOptimizing, "Optimizing (5D sweep)…", "Optimierung (5D-Sweep)…",
         "Оптимизация (5D sweep)…"},
        {"German keeps the English word Best", L10n::bestLift, "★ Best: lift", "★ Best: Hub", ""},
        {"text, not name, of the health-score row", L10n::cap30_health_score_0_100, "Health score 0–120",
         "Gesundheitsbewertung 0–120", "Оценка состояния 0–120"},
        {"capability row 1", L10n::cap01_real_gas_eos_pr_aga_8, "Real gas EOS (PR + AGA-8)",
         "Realgasgleichung (PR + AGA-8)", "УРС реального газа (PR + AGA-8)"},
        {"capability note 1", L10n::note01_real_gas_eos_pr_aga_8,
         "PR with van der Waals mixing + AGA-8 Pitzer selectable", "", ""},
        {"rpm unit", L10n::rpm_unit, "rpm", "U/min", "об/мин"},
        {"pressure unit", L10n::barA, "bar a", "bar a", "бар а"},
        {"valve type name differs from stored text", L10n::vtFlatRing, "Ring", "Ring", "Кольцо"},
        {"subtype name", L10n::vstProfiledStrip, "Profiled Channel Strip", "Profilierter Kanalstreifen",
         "Профилированная канальная пластина"},
        {"objective title", L10n::objFullSpectrum, "Full Spectrum", "Vollspektrum", "Полный спектр"},
        {"material", L10n::rmSteel, "Steel", "Stahl", "Сталь"},
        {"Linux shortcut", L10n::pressRunOrClick, "Press Ctrl+R or click Run Analysis", "", ""},
        {"key console host", L10n::apiKeyGetHint, "Get a key at console.anthropic.com",
         "Schlüssel erhalten auf console.anthropic.com", "Получить ключ на console.anthropic.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expectation means "not checked", which works as a marker because the table
        // holds no empty text. Without these conditions, rows such as "loss (chart)" would compare
        // real texts with nothing and fail.
        if (!c.en.empty()) {
            EXPECT_EQ(englishText(c.key), c.en);
        }
        if (!c.de.empty()) {
            EXPECT_EQ(germanText(c.key), c.de);
        }
        if (!c.ru.empty()) {
            EXPECT_EQ(russianText(c.key), c.ru);
        }
    }
    // Equal texts do not make equal keys. The two estimate keys share their English and German but
    // differ in Russian, and the two candidates keys agree in the three languages checked above
    // yet stay separate.
    EXPECT_NE(L10n::useEstimate2, L10n::useEstimate);
    EXPECT_NE(L10n::statusCandidates, L10n::optimizerStageOf);

    // A long text, pinned by its beginning and its end, which shows a text cut short without
    // repeating it in full.
    const std::string_view last = englishText(L10n::polytropicNHint);
    EXPECT_TRUE(last.starts_with("0 = use isentropic k (default)."));
    EXPECT_TRUE(last.ends_with("n already encodes cylinder heat exchange."));
    EXPECT_TRUE(englishText(L10n::reportFooter)
                    .ends_with("Validate with calibrated Cv flow-bench data and full CFD per API 618."));
}

// The rules every text of the table follows, checked over all 3 × 603 texts.
TEST(StringTableConventions, EveryTextIsANonEmptyTrimmedSingleLineWithoutPlaceholders) {
    for (AppLanguage l : kLanguages) {
        for (std::size_t i = 0; i < kL10nKeyCount; ++i) {
            const std::string_view t = text(key(i), l);
            SCOPED_TRACE(where(l, i, t));
            // ASSERT, because front() and back() below are undefined on an empty view.
            ASSERT_FALSE(t.empty());
            EXPECT_NE(t.front(), ' ');
            EXPECT_NE(t.back(), ' ');
            // The loop variable is unsigned char on purpose. Where plain char is signed, the bytes
            // of non-ASCII letters are negative: "ü" is C3 BC in UTF-8, and C3 would read as -61
            // and fail as a control character. Line breaks and tabs lie below 0x20 and are
            // refused.
            for (unsigned char ch : t) EXPECT_GE(ch, 0x20) << "control character";
            EXPECT_FALSE(contains(t, "...")) << "three full stops instead of the ellipsis character";
            EXPECT_FALSE(contains(t, "{") || contains(t, "}")) << "placeholder";
            EXPECT_FALSE(contains(t, "⌘") || contains(t, "⇧")) << "macOS key glyph";
        }
    }
}

// The texts are not format strings, so a percent sign may only be a unit. Bare numbers and
// keyNumber() calls are mixed in the set; the bare ones have to be revised if keys before them are
// added or removed.
TEST(StringTableConventions, PercentSignOnlyAsTheUnitInItsKeys) {
    const std::set<std::size_t> percentKeys{133, 134, 251, 273, 276, 454,
                                            keyNumber(L10n::whyRiskOutsideRange), keyNumber(L10n::whyShareOutsideRange),
                                            keyNumber(L10n::whyEfficiencyOutsideRange),
                                            keyNumber(L10n::whyObjectiveOutsideRange),
                                            keyNumber(L10n::valveLossShareOfAdiabatic),
                                            keyNumber(L10n::percentPointsUnit)};
    for (AppLanguage l : kLanguages) {
        for (std::size_t i = 0; i < kL10nKeyCount; ++i) {
            const std::string_view t = text(key(i), l);
            SCOPED_TRACE(where(l, i, t));
            // Byte offset of the first percent sign, or npos. It serves both the presence check
            // and as the start of the walk over the signs, which is skipped when there is none.
            const std::size_t at = t.find('%');
            // Russian writes percentage points as "п.п.", without the sign.
            const bool russianPoints = l == AppLanguage::Ru && i == keyNumber(L10n::percentPointsUnit);
            // Works in both directions: a listed key without the sign fails just as an unlisted
            // key with it does. The rule holds per language, so a translation that drops the sign
            // is found.
            EXPECT_EQ(at != std::string_view::npos, percentKeys.count(i) == 1 && !russianPoints);
            // As a unit it ends the text or stands before a blank, a closing parenthesis or a
            // punctuation mark, or joins a German compound ("20 %-Band"); "%d", "%@", "%.1f",
            // "%-5d", "%s" or "%%" would be format specifiers.
            for (std::size_t p = at; p != std::string_view::npos; p = t.find('%', p + 1)) {
                // What follows the sign decides. "20 %-Band" leaves "-Band", a hyphen and a
                // letter, and counts as a unit; "%-5d" leaves "-5d", a hyphen and a digit, and
                // does not. "%.1f" leaves ".1f", which is neither a lone full stop nor one
                // followed by a blank, so it fails too.
                const std::string_view rest = t.substr(p + 1);
                const bool unit = rest.empty() || rest.starts_with(" ") || rest.starts_with(")") ||
                                  rest.starts_with(",") || rest.starts_with(";") || rest == "." ||
                                  rest.starts_with(". ") ||
                                  (rest.size() > 1 && rest[0] == '-' && !(rest[1] >= '0' && rest[1] <= '9'));
                EXPECT_TRUE(unit) << "at " << p;
            }
        }
    }
}

// Double blanks are part of the wording where listed and a slip elsewhere. A new text that needs
// them has to be entered in the set.
TEST(StringTableConventions, TwoBlanksInARowOnlyWherePrescribed) {
    // The labels of the Performance table and the Valve Engineering cards part a symbol from its note,
    // and a formula from its words, by two blanks.
    const std::set<std::size_t> everyLanguage{24,
                                              216,
                                              217,
                                              218,
                                              224,
                                              225,
                                              226,
                                              keyNumber(L10n::chokedFlowLabel),
                                              keyNumber(L10n::tDisMarginPolytropic),
                                              keyNumber(L10n::tDisMarginIsentropic),
                                              keyNumber(L10n::tDisMarginCorrected),
                                              keyNumber(L10n::etaIndicatedLabel),
                                              keyNumber(L10n::reversalDurationCrankDegrees),
                                              keyNumber(L10n::restitutionCoefficientUsed),
                                              keyNumber(L10n::openingFactorEnds),
                                              keyNumber(L10n::openingFactorLabel),
                                              keyNumber(L10n::springForceFullLiftEnds),
                                              keyNumber(L10n::gasForceSeatEnds),
                                              keyNumber(L10n::flowForceSeatEnds),
                                              keyNumber(L10n::holdOpenGasOverSpringEnds),
                                              keyNumber(L10n::seatAreaFormula),
                                              keyNumber(L10n::reboundsPerClosingUntil),
                                              keyNumber(L10n::holdOpenSucGasOverSpring),
                                              keyNumber(L10n::costagliolaWorseEnd),
                                              keyNumber(L10n::reboundVelocityEstimate),
                                              keyNumber(L10n::extraWearCyclesEstimate),
                                              keyNumber(L10n::preloadResidualAfterCreep),
                                              keyNumber(L10n::pvProductVsLimit),
                                              keyNumber(L10n::peakBendingStressSigma),
                                              keyNumber(L10n::roarkClampedStatic),
                                              keyNumber(L10n::closedPeriodLeakTitle),
                                              keyNumber(L10n::seatWearIndexLabel),
                                              keyNumber(L10n::springSurgeFormula),
                                              keyNumber(L10n::springSurgeMarginHarmonic),
                                              keyNumber(L10n::springSolidHeightEntered),
                                              keyNumber(L10n::tDisDeclaredMinusComputed),
                                              keyNumber(L10n::tDisIsentropicKIsen),
                                              keyNumber(L10n::combinedUtilisationFlex),
                                              keyNumber(L10n::leakVolumeClosedSeat),
                                              keyNumber(L10n::isentropicPvRef),
                                              keyNumber(L10n::zDischarge),
                                              keyNumber(L10n::closedSeatLeakLoss),
                                              keyNumber(L10n::closedSeatReynolds),
                                              keyNumber(L10n::openSeatLeakSuc),
                                              keyNumber(L10n::closedDisSeatsLeak),
                                              keyNumber(L10n::etaVClassical),
                                              keyNumber(L10n::etaVThreeFactor),
                                              keyNumber(L10n::adiabaticPowerEnd),
                                              keyNumber(L10n::rodRatioEntered),
                                              keyNumber(L10n::flutterOmegaVerdict),
                                              keyNumber(L10n::gasSpringStiffness),
                                              keyNumber(L10n::peakDriveSuc),
                                              keyNumber(L10n::peakDriveDis),
                                              keyNumber(L10n::driveOverSpringSuc),
                                              keyNumber(L10n::driveOverSpringDis),
                                              keyNumber(L10n::reversalSeverityLabel),
                                              keyNumber(L10n::thermalCompressionBound),
                                              keyNumber(L10n::thermalWallHeat),
                                              keyNumber(L10n::sigmaBendRingPlate),
                                              keyNumber(L10n::kIsenExponent),
                                              keyNumber(L10n::ringSumEnds),
                                              keyNumber(L10n::ringSumFlowAreaNote),
                                              keyNumber(L10n::hDisActualLift),
                                              keyNumber(L10n::kCorrectionLocal),
                                              keyNumber(L10n::hertzPeakSucNoContact),
                                              keyNumber(L10n::hertzPeakSucReedTip),
                                              keyNumber(L10n::indicatedPowerTotal),
                                              keyNumber(L10n::cycleOverValveLoss),
                                              keyNumber(L10n::rodRatioDefault),
                                              keyNumber(L10n::elementThermalStressBiaxial),
                                              keyNumber(L10n::contactModelReedTip),
                                              keyNumber(L10n::contactModelPlateLands),
                                              keyNumber(L10n::contactModelChannelStrip),
                                              keyNumber(L10n::eulerWaveSpeedLabel),
                                              keyNumber(L10n::forceBalanceTitle),
                                              keyNumber(L10n::forceBalanceCaption),
                                              keyNumber(L10n::modalSpringMassLabel),
                                              keyNumber(L10n::gasSpringNaturalFrequencyLabel),
                                              keyNumber(L10n::gasSpringNaturalFrequencyRatioLabel),
                                              keyNumber(L10n::wearIndexStaticLabel),
                                              keyNumber(L10n::isentropicWorkHELabel),
                                              keyNumber(L10n::isentropicWorkCELabel),
                                              keyNumber(L10n::cycleValveLossLabel),
                                              keyNumber(L10n::holdOpenDisLabel),
                                              keyNumber(L10n::hertzPeakSucPlateStandIn),
                                              keyNumber(L10n::hertzPeakSucStripStandIn),
                                              keyNumber(L10n::leakFlowRateLabel),
                                              keyNumber(L10n::laminarGapFlow),
                                              keyNumber(L10n::turbulentGapFlow),
                                              keyNumber(L10n::backLeakageNote),
                                              keyNumber(L10n::ringPlateElementAnalysed),
                                              keyNumber(L10n::ringPlateElementRecommended)};
    for (AppLanguage l : kLanguages) {
        for (std::size_t i = 0; i < kL10nKeyCount; ++i) {
            const std::string_view t = text(key(i), l);
            // Key 61 has the double blank in Russian alone, so it cannot join the set, which
            // demands it in all three languages. The comparison below fails on a missing double
            // blank as well as on an unexpected one.
            const bool prescribed = everyLanguage.count(i) == 1 || (l == AppLanguage::Ru && i == 61);
            EXPECT_EQ(contains(t, "  "), prescribed) << where(l, i, t);
        }
    }
}

// The rows are found by arithmetic, not by name: cap keys are even and note keys odd, side by
// side. Row 1 gives keys 262 and 263, and row 49 gives 358 and 359. A key inserted among them
// would put the pairs out of step.
TEST(StringTableConventions, CapabilityRowsPairCapAndNoteKeys) {
    for (std::size_t row = 1; row <= 49; ++row) {
        SCOPED_TRACE(hlm::util::format("row {}", row));
        const std::string_view cap = keyName(key(260 + 2 * row));
        const std::string_view note = keyName(key(261 + 2 * row));
        // Padded to two digits, as in the key names: row 1 looks for "cap01_" and "note01_".
        const std::string number = hlm::util::format("{:02}", row);
        // ASSERT on both prefixes, because the fixed cuts below rely on them: "cap01_" is 6
        // characters long and "note01_" 7. Both names of row 1 then leave "real_gas_eos_pr_aga_8".
        ASSERT_TRUE(cap.starts_with("cap" + number + "_")) << cap;
        ASSERT_TRUE(note.starts_with("note" + number + "_")) << note;
        const std::string_view title = cap.substr(6);
        EXPECT_EQ(note.substr(7), title);
        EXPECT_LE(title.size(), 32u);
        // Titles inside key names keep to lower-case ASCII letters, digits and underscores.
        for (char ch : title) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_') << title;
    }
    // Fixes the lower edge of the block: the key just before row 1 belongs to something else, so a
    // shift of the rows shows here by name.
    EXPECT_EQ(keyName(key(261)), "fourDOFFlutter");
    EXPECT_GT(kL10nKeyCount, 360u);  // the capability rows end at key 359, the other keys follow
}

// Sorts each key into one of four groups by number: product name with the short version, name
// without a version, the footer with the long version, and no name at all. The same group applies
// in each language, so the name must not be translated or left out in one of them.
TEST(StringTableConventions, ProductNameStandsExactlyInItsKeys) {
    const std::set<std::size_t> withVersion{230, 251, 299, 305};
    const std::set<std::size_t> withoutVersion{273, 277, 315, 329, 548, keyNumber(L10n::quitAppAction)};
    constexpr std::size_t footer = 485;
    for (AppLanguage l : kLanguages) {
        for (std::size_t i = 0; i < kL10nKeyCount; ++i) {
            const std::string_view t = text(key(i), l);
            SCOPED_TRACE(where(l, i, t));
            if (withVersion.count(i)) {
                EXPECT_TRUE(contains(t, "Harlomet Pro v6"));
                // Needed besides the check above, because the short version is the beginning of
                // the long one: a text with "v6.0" also contains "v6" and would pass the first
                // check alone.
                EXPECT_FALSE(contains(t, "Harlomet Pro v6.0"));
            } else if (withoutVersion.count(i)) {
                EXPECT_TRUE(contains(t, "Harlomet Pro"));
                EXPECT_FALSE(contains(t, "Harlomet Pro v"));
            } else if (i == footer) {
                EXPECT_TRUE(contains(t, "Harlomet Pro v6.0"));
            } else {
                // Looks for the first word of the name only, so a shortened form is caught as
                // well.
                EXPECT_FALSE(contains(t, "Harlomet"));
            }
        }
    }
}

// Compares yes-or-no answers, not texts: the marker must be present in German and Russian exactly
// where English has it. With English as the common reference, the two translations agree with each
// other too. The blank after the colon is part of the marker, so a translation that loses it
// fails.
TEST(StringTableConventions, VersionMarkersMatchAcrossLanguages) {
    for (std::size_t i = 0; i < kL10nKeyCount; ++i) {
        const std::string_view en = englishText(key(i)), de = germanText(key(i)), ru = russianText(key(i));
        SCOPED_TRACE(where(AppLanguage::En, i, en));
        EXPECT_EQ(en.starts_with("NEW v6: "), de.starts_with("NEU v6: "));
        EXPECT_EQ(en.starts_with("NEW v6: "), ru.starts_with("НОВОЕ v6: "));
        EXPECT_EQ(en.starts_with("↑v6: "), de.starts_with("↑v6: "));
        EXPECT_EQ(en.starts_with("↑v6: "), ru.starts_with("↑v6: "));
    }
}

// The endings are a contract with the code that builds the status line: a translation that dropped
// the colon would run straight into the name or value that follows.
TEST(StringTableConventions, StatusFragmentsEndAsTheStoreExpects) {
    // The store appends a blank and a name or value after these.
    for (L10n k : {L10n::restored, L10n::statusMultiError, L10n::statusSaved, L10n::statusSaveFailed,
                   L10n::statusOpened, L10n::statusOpenFailed, L10n::statusAutoReloaded, L10n::statusError,
                   L10n::totalFormat, L10n::bestHealth})
        for (AppLanguage l : kLanguages) EXPECT_TRUE(text(k, l).ends_with(":")) << keyName(k) << " " << text(k, l);
    for (AppLanguage l : kLanguages) {
        // The blank before the dash, and before the tick on the next line, is part of the expected
        // ending.
        EXPECT_TRUE(text(L10n::statusMultiDone, l).ends_with(" —")) << text(L10n::statusMultiDone, l);
        EXPECT_TRUE(text(L10n::allStagesOptimized, l).ends_with(" ✓")) << text(L10n::allStagesOptimized, l);
        // Texts for work in progress end in the single character "…". Three full stops would fail
        // here as well as in the general test of the texts.
        for (L10n k : {L10n::running, L10n::computing, L10n::statusComputingV6, L10n::statusOptimizing})
            EXPECT_TRUE(text(k, l).ends_with("…")) << keyName(k) << " " << text(k, l);
    }
}

// The range is inclusive and given by key number, so it has to move with the unit labels if keys
// are added before them.
TEST(StringTableConventions, RussianUnitLabelsUseRussianSymbols) {
    for (std::size_t i = 454; i <= 467; ++i) {
        const std::string_view ru = russianText(key(i));
        // Plain char is enough here. Cyrillic letters are made of bytes from 0x80 up, which fall
        // outside both ranges whether char is signed or not, so only Latin letters are refused;
        // digits, blanks and signs such as "%" pass.
        for (char ch : ru) EXPECT_FALSE((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) << i << " " << ru;
    }
    // Exact values for two labels, since the loop above only rules out Latin letters and would
    // also accept a wrong Cyrillic unit.
    EXPECT_EQ(russianText(L10n::kw), "кВт");
    EXPECT_EQ(russianText(L10n::mm), "мм");
}

}  // namespace
