/*
 * Checks the formula reference: its sections and blocks, exact characters, which sections are
 * open, and the upper-casing of block labels. Most tests reach the content through section() or
 * anyTextContains(), which read the shared list from formulaSections(). The state and label tests
 * need no content and work on their own values.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/reference/FormulaReferenceModel.h"

using namespace hlm::app::reference;

namespace {

// Returns a reference into the list of formulaSections(), which stays valid because that list is
// built once and kept. An unknown id records a failure and returns a static empty section, so the
// reference never dangles.
const FormulaSection& section(const char* id) {
    for (const FormulaSection& s : formulaSections()) {
        if (s.id == QLatin1String(id)) return s;
    }
    static const FormulaSection none;
    ADD_FAILURE() << "no section " << id;
    return none;
}

// Searches formulas and notes only, not titles, labels or references. A block without a note is
// treated as having an empty one.
bool anyTextContains(const QString& part) {
    for (const FormulaSection& s : formulaSections()) {
        for (const FormulaBlock& b : s.blocks) {
            if (b.formula.contains(part) || b.note.value_or(QString()).contains(part)) return true;
        }
    }
    return false;
}

}  // namespace

TEST(FormulaContent, ThirteenSectionsInDisplayOrderWithTheirBlocks) {
    QStringList ids;
    std::vector<std::size_t> counts;
    int warnings = 0, notes = 0, refs = 0;
    for (const FormulaSection& s : formulaSections()) {
        ids << s.id;
        counts.push_back(s.blocks.size());
        for (const FormulaBlock& b : s.blocks) {
            EXPECT_FALSE(b.label.isEmpty());
            // Each condition adds 0 or 1, so these are counts of blocks.
            warnings += b.isWarning;
            notes += b.note.has_value();
            refs += b.ref.has_value();
            // A missing note is replaced by "x", which passes, so only real texts are tested. A
            // line break at either end would show as a blank line in the block.
            for (const QString& text : {b.formula, b.note.value_or(QStringLiteral("x"))}) {
                EXPECT_FALSE(text.startsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\n'))) << b.label.toStdString();
            }
        }
    }
    EXPECT_EQ(ids.join(QLatin1Char(' ')),
              QStringLiteral("eos polytropic flow zeta plastinin frenkel structural ode heat pulsation health rul cv"));
    // The sizes add up to 41 blocks. With 40 notes exactly one block has none, and that is the
    // first block of "health", checked below.
    EXPECT_EQ(counts, (std::vector<std::size_t>{4, 2, 7, 4, 4, 4, 1, 5, 1, 1, 5, 1, 2}));
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(notes, 40);
    EXPECT_EQ(refs, 18);
    // Together with the total of 2, these lines pin down both warnings: no other block may carry
    // one.
    EXPECT_TRUE(section("eos").blocks[3].isWarning);
    EXPECT_TRUE(section("plastinin").blocks[3].isWarning);
    EXPECT_FALSE(section("health").blocks[0].note.has_value());
    EXPECT_FALSE(section("health").blocks[0].ref.has_value());
    EXPECT_EQ(section("structural").title, QStringLiteral("7a · Ring / Plate Structural Bending"));
    // Built once: a second read hands out the same storage.
    EXPECT_EQ(formulaSections().data(), formulaSections().data());
}

TEST(FormulaContent, TextsKeepTheirExactCharacters) {
    const FormulaBlock& pr = section("eos").blocks[0];
    QStringList formula = pr.formula.split(QLatin1Char('\n'));
    // Has to hold before the lines are read by index; the last one used is index 7.
    ASSERT_EQ(formula.size(), 8);
    // The minus signs are U+2212, written as escapes because they are easily mistaken for a
    // hyphen, which would not match.
    EXPECT_EQ(formula[1], QStringLiteral("P = RT/(Vm\u2212b) \u2212 a·α / [Vm(Vm+b) + b(Vm\u2212b)]"));
    // The blank line inside the formula is part of the text and must survive.
    EXPECT_TRUE(formula[2].isEmpty());
    EXPECT_EQ(formula[7], QStringLiteral("R   = 8314 J/(kmol·K)"));
    // w̄ is w and the combining macron, ȳ one code point.
    EXPECT_TRUE(anyTextContains(QStringLiteral("w\u0304_Φ = Q_cyl / (n_suc · Φ_per_valve)")));
    EXPECT_TRUE(anyTextContains(QStringLiteral("(y\u1D62\u2212\u0233)")));
    // Lines told in pieces around straight double quotes.
    const QStringList temperature = section("polytropic").blocks[1].formula.split(QLatin1Char('\n'));
    EXPECT_EQ(temperature.last(),
              QStringLiteral("  (tDisCorrected, shown in Performance table — \"Discharge T Corrected\")"));
    EXPECT_EQ(*section("polytropic").blocks[1].note,
              QStringLiteral("tDis         — isentropic T_dis (P/V = const along isentrope)\n"
                             "tDisCorrected — with Woschni heat transfer correction (or polytropicN override)\n"
                             "Displayed in Performance table row \"Discharge T Corrected\"."));
    EXPECT_TRUE(anyTextContains(QStringLiteral("            User override via \"Seat half-angle θ\" input; 0 = subtype default.")));
    EXPECT_EQ(section("plastinin").blocks[3].label, QStringLiteral("Power loss ΔN_кл  (Table 6.2 / eq. 6.55)"));
}

// The reference states the program's own default of 720 steps per revolution.
TEST(FormulaContent, StepsPerRevolutionDefaultIsTheProgramsOwn) {
    // No formula or note may contain this number. The two texts below must agree with each other:
    // 360° / 720 steps = 0.5°.
    EXPECT_FALSE(anyTextContains(QStringLiteral("3600")));
    EXPECT_TRUE(anyTextContains(QStringLiteral("  nSteps = 720   (steps per revolution at 0.5° resolution)")));
    EXPECT_TRUE(anyTextContains(QStringLiteral("(N_steps = 720 default → 0.5° resolution)")));
}

TEST(FormulaSectionState, OnlyTheFirstIsOpenAndEachToggleFlipsOne) {
    FormulaSectionState state;
    EXPECT_EQ(state.expanded(), (std::set<QString>{QStringLiteral("eos")}));
    state.toggle(QStringLiteral("ode"));
    EXPECT_TRUE(state.isExpanded(QStringLiteral("ode")));
    EXPECT_TRUE(state.isExpanded(QStringLiteral("eos")));
    // The second toggle closes "ode" again. "eos" starts open, so a single toggle closes it and
    // nothing remains open.
    state.toggle(QStringLiteral("ode"));
    state.toggle(QStringLiteral("eos"));
    EXPECT_TRUE(state.expanded().empty());
}

TEST(FormulaBlockLabel, UpperCasesGreekAndCyrillicAndKeepsBlanks) {
    // The Cyrillic subscript changes case too, and the two blanks before the bracket stay two.
    EXPECT_EQ(blockLabelText(QStringLiteral("Power loss ΔN_кл  (Table 6.2 / eq. 6.55)")),
              QStringLiteral("POWER LOSS ΔN_КЛ  (TABLE 6.2 / EQ. 6.55)"));
    // Greek ζ and ρ become Greek capitals that look like Latin Z and P but are different
    // characters. Retyping them on a Latin keyboard would break the comparison.
    EXPECT_EQ(blockLabelText(QStringLiteral("ζ(ρvh) formula")), QStringLiteral("Ζ(ΡVH) FORMULA"));
}
