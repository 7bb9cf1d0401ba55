/*
 * Drives the formula reference view through its headers and its toggle method, then checks which
 * sections are open, what they show and how they scale. A section's blocks exist for the caller
 * only while it is open: blocks() gives null for a closed one, and the tests use that beside the
 * expanded state.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/reference/FormulaReferenceView.h"
#include "app/reference/RoundedPanel.h"
#include "support/Grab.h"
#include "support/WholeLabels.h"

using namespace hlm::app::reference;

using hlm::test::labelTexts;

TEST(FormulaReferenceView, OnlyTheFirstSectionIsOpenAtFirst) {
    FormulaReferenceView view;
    view.resize(900, 1400);
    QWidget* eos = view.blocks(QStringLiteral("eos"));
    ASSERT_NE(eos, nullptr);
    // Only direct children count, so a panel nested inside another would not change the 4.
    EXPECT_EQ(eos->findChildren<RoundedPanel*>(Qt::FindDirectChildrenOnly).size(), 4);
    for (const FormulaSection& s : formulaSections()) {
        if (s.id != QLatin1String("eos")) {
            EXPECT_EQ(view.blocks(s.id), nullptr) << s.id.toStdString();
        }
    }
    EXPECT_TRUE(labelTexts(view.header(QStringLiteral("eos"))).contains(QStringLiteral("▾")));
    EXPECT_TRUE(labelTexts(view.header(QStringLiteral("cv"))).contains(QStringLiteral("▸")));
    EXPECT_TRUE(labelTexts(eos).contains(QStringLiteral("PENG-ROBINSON EOS")));
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("formula-reference")));
}

TEST(FormulaReferenceView, AClickAnywhereOnAHeaderToggles) {
    FormulaReferenceView view;
    view.resize(900, 1200);
    // Needed for the isVisible checks below, as a child of a window that was never shown is not
    // visible.
    view.show();
    FormulaSectionHeader* header = view.header(QStringLiteral("plastinin"));
    ASSERT_NE(header, nullptr);
    // The empty space between the titles and the chevron.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() * 2 / 3, header->height() / 2));
    QWidget* blocks = view.blocks(QStringLiteral("plastinin"));
    ASSERT_NE(blocks, nullptr);
    EXPECT_TRUE(blocks->isVisible());
    EXPECT_TRUE(labelTexts(blocks).contains(QStringLiteral("POWER LOSS ΔN_КЛ  (TABLE 6.2 / EQ. 6.55)")));
    // Opening a second section leaves the first one open.
    EXPECT_TRUE(view.state().isExpanded(QStringLiteral("eos")));
    view.resize(900, 2400);
    EXPECT_TRUE(hlm::test::grabShowsSomething(view, QStringLiteral("formula-reference-plastinin")));

    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(view.blocks(QStringLiteral("plastinin")), nullptr);
    // Reads the old pointer after the collapse, so the click must hide the widget without
    // destroying it at once.
    EXPECT_FALSE(blocks->isVisible());
    // The last open section may be closed too; none is forced to stay open.
    view.toggle(QStringLiteral("eos"));
    EXPECT_TRUE(view.state().expanded().empty());
}

TEST(FormulaReferenceView, ScaleGrowsFontsAndKeepsTheState) {
    FormulaReferenceView view;
    view.toggle(QStringLiteral("ode"));
    view.applyScale(1.12);
    EXPECT_TRUE(view.state().isExpanded(QStringLiteral("ode")));
    ASSERT_NE(view.blocks(QStringLiteral("ode")), nullptr);
    QLabel* title = nullptr;
    // The header is fetched after scaling, and its title is told from the other labels by the
    // section number.
    for (QLabel* l : view.header(QStringLiteral("ode"))->findChildren<QLabel*>()) {
        if (l->text().startsWith(QStringLiteral("6 ·"))) title = l;
    }
    ASSERT_NE(title, nullptr);
    // Pixel sizes are whole numbers, so the product must be rounded; cutting it off would give 14.
    EXPECT_EQ(title->font().pixelSize(), 15);  // 13 × 1.12 = 14.56
}
