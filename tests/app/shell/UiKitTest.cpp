#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/analysis/dynamics/CavityPlateModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/MetricCard.h"
#include "app/ui/NumberFormat.h"
#include "app/store/LanguageState.h"
#include "app/ui/PlainText.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "app/ui/TileColumns.h"
#include "app/ui/TwoLines.h"
#include "app/ui/UiScale.h"
#include "support/LanguageScope.h"
#include "support/QuietAnalysis.h"

namespace hlm::app::ui {
namespace {

TEST(UiKitScale, InheritedFromTheNearestAncestorAndOneOutsideAnyTree) {
    QWidget root;
    QWidget child(&root);
    QWidget grandchild(&child);
    QWidget outside;
    setUiScale(&root, 1.4);
    EXPECT_DOUBLE_EQ(uiScale(&grandchild), 1.4);
    setUiScale(&child, 0.8);
    EXPECT_DOUBLE_EQ(uiScale(&grandchild), 0.8);
    EXPECT_DOUBLE_EQ(uiScale(&outside), 1.0);
    EXPECT_DOUBLE_EQ(uiScale(nullptr), 1.0);
    root.setProperty(UIScaleKey::kProperty, std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(uiScale(&root), 1.0);
}

TEST(UiKitScale, FontSizesArePixelsTimesTheScale) {
    const QFont f = scaledFont(12, 1.12 * 1.12, QFont::DemiBold);
    EXPECT_EQ(f.pixelSize(), 15);  // 12 × 1.2544 = 15.05
    EXPECT_EQ(f.weight(), QFont::DemiBold);
    EXPECT_EQ(fixedFont(12).pixelSize(), 12);
    EXPECT_EQ(scaled(0.2, 1.0), 1);  // never collapses to nothing
}

TEST(UiKitNumbers, FixedDecimalsWithAPointAndADashForMissingValues) {
    EXPECT_EQ(formatFixed(2, 3.14159), QStringLiteral("3.14"));
    EXPECT_EQ(formatFixed(0, 987.6), QStringLiteral("988"));
    EXPECT_EQ(formatFixed(-1, 3.4), QStringLiteral("3"));
    EXPECT_EQ(formatFixed(1, std::nan("")), QStringLiteral("—"));
    EXPECT_EQ(formatFixed(1, -std::numeric_limits<double>::infinity()), QStringLiteral("—"));
    EXPECT_EQ(integerText(-12345678901LL), QStringLiteral("-12345678901"));
}

TEST(UiKitPlainText, AmpersandsStayVisibleInActionTexts) {
    QAction action;
    action.setText(escapeMnemonics(QStringLiteral("R&D Compressor")));
    EXPECT_EQ(action.iconText(), QStringLiteral("R&D Compressor"));
    EXPECT_EQ(escapeWindowTitle(QStringLiteral("a[*]b")), QStringLiteral("a[*][*]b"));
    PlainLabel label(QStringLiteral("<b>not bold</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// A title cut for want of room ends in "…" at every width, and never within a number: "2026" is
// kept whole or left out, so "Nachrüstung 2…" never reads as stage 2. Measured on the machine's own
// font at every width from nothing to the whole text.
TEST(UiKitPlainText, ACutTextEndsInAnEllipsisAndNeverPartsANumber) {
    const QString title = QStringLiteral("Parameters — Nachrüstung 2026 — Angebotsvariante B, 12.5 bar");
    const QFontMetrics metrics(QApplication::font());
    const int whole = metrics.horizontalAdvance(title);
    int cutAfterTheYear = 0;
    for (int width = 0; width <= whole + 2; ++width) {
        const QString shown = elidedBeforeAnyPartedNumber(title, metrics, width);
        if (shown == title) continue;
        SCOPED_TRACE(QStringLiteral("%1 px of %2 in %3: \"%4\"").arg(width).arg(whole).arg(QApplication::font().family(), shown).toStdString());
        if (shown.isEmpty()) continue;  // not even "…" fits
        ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
        const QString kept = shown.chopped(1);
        ASSERT_TRUE(title.startsWith(kept));
        EXPECT_LE(metrics.horizontalAdvance(shown), std::max(width, metrics.horizontalAdvance(QChar(0x2026))));
        // The character after the kept part continues no number the kept part ends in.
        const QChar next = title[kept.size()];
        EXPECT_FALSE(!kept.isEmpty() && kept.back().isDigit() && (next.isDigit() || next == u'.')) << "a number parted";
        cutAfterTheYear += kept.endsWith(QStringLiteral("2026"));
    }
    EXPECT_GT(cutAfterTheYear, 0) << "the whole year is kept where it fits";
}

TEST(UiKitText, CoreTextsKeepTheirCharactersAndEndWhereTheViewEnds) {
    // UTF-8 from the core, not Latin-1; a view into a longer text is not read past its end.
    EXPECT_EQ(toQString("Δp — давление"), QStringLiteral("Δp — давление"));
    const std::string_view table = "Stufe 2Stufe 3";
    EXPECT_EQ(toQString(table.substr(0, 7)), QStringLiteral("Stufe 2"));
    EXPECT_TRUE(toQString({}).isEmpty());
}

//! The text with its joiners left out and its no-break blanks and hyphens read back as plain ones.
QString readBack(QString shown) {
    return shown.remove(QChar(0x2060)).replace(QChar(0x00a0), u' ').replace(QChar(0x2011), u'-');
}

//! The lines `text` wraps into at `width` px, as a wrapping label lays it out, with its blanks read back as blanks.
QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    const QString shown = withUnitsKeptWhole(text);
    QStringList lines = laidOutLines(shown, font, width);
    for (QString& line : lines) line = readBack(line).trimmed();
    return lines;
}

TEST(UiKitText, WrappedLinesKeepANumberWithItsUnitAndAUnitWhole) {
    const QFont font;
    const QFontMetrics metrics(font);
    struct Case {
        QString text;
        QStringList whole;  //!< blank-free runs that stand on one line at every width they fit in
    };
    const Case cases[] = {
        {QStringLiteral("N   at v=0.123 m/s"), {QStringLiteral("v=0.123 m/s")}},
        {QStringLiteral("mm/kh   (≤ 0.05 mm/kh)"), {QStringLiteral("mm/kh"), QStringLiteral("0.05 mm/kh)")}},
        {QStringLiteral("52.3 % / 34.0 %"), {QStringLiteral("52.3 %"), QStringLiteral("34.0 %")}},
        {QStringLiteral("HE 2 / CE 4  (total 6)"), {QStringLiteral("(total 6)")}},
        // A grouped number with its sign and unit, a range, and hyphenated or dashed terms.
        {QStringLiteral("h   (цель ≥ 8 000 h)"), {QStringLiteral("8 000 h)")}},
        {QStringLiteral("Frenkel: 81–651 N"), {QStringLiteral("81–651 N")}},
        {QStringLiteral("Saugdruck 1.200 bar a"), {QStringLiteral("1.200 bar a")}},
        {QStringLiteral("Давление 1.200 бар а"), {QStringLiteral("1.200 бар а")}},
        {QStringLiteral("ring model (4-DOF, modal) 1×–6× speed"), {QStringLiteral("(4-DOF,"), QStringLiteral("1×–6×")}},
        {QStringLiteral("(1-D pulsation model) Пенг-Робинсон"), {QStringLiteral("(1-D"), QStringLiteral("Пенг-Робинсон")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Only where lines may break changes: the shown characters are the text's.
        EXPECT_EQ(readBack(withUnitsKeptWhole(c.text)), c.text);
        for (int width = 4; width <= metrics.horizontalAdvance(c.text) + 4; ++width) {
            const QStringList lines = wrappedLines(c.text, font, width);
            for (const QString& part : c.whole) {
                if (metrics.horizontalAdvance(part) + 2 > width) continue;
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); }))
                    << "\"" << part.toStdString() << "\" split at " << width << " px: " << lines.join(u'|').toStdString();
            }
        }
    }
    // The blanks between the parts still wrap: a pair of percentages takes two lines where one is too narrow.
    const QString pair = QStringLiteral("52.3 % / 34.0 %");
    EXPECT_EQ(wrappedLines(pair, font, metrics.horizontalAdvance(QStringLiteral("52.3 % /")) + 2),
              (QStringList{QStringLiteral("52.3 % /"), QStringLiteral("34.0 %")}));
    // A number list and a word after a blank keep their own break points.
    EXPECT_EQ(withUnitsKeptWhole(QStringLiteral("1.5 2.0 = x")), QStringLiteral("1.5 2.0 = x"));
    // Only a group of three digits after a number of at most three joins it; a minus and a spaced dash still part.
    EXPECT_EQ(withUnitsKeptWhole(QStringLiteral("12 3456; -5; a – b")), QStringLiteral("12 3456; -5; a – b"));
    EXPECT_EQ(withUnitsKeptWhole(QStringLiteral("0.5 000")), QStringLiteral("0.5 000"));
}

//! Where the lines of `lines` part a number: a line ending in a digit, a decimal mark or a sign with
//! the next starting in a digit or a decimal mark ("… or 1" | ".20").
QStringList partedNumbers(const QStringList& lines) {
    static const QRegularExpression numberEnds(QStringLiteral("(\\d[.,]?|(^|\\s)[−-])$"));
    static const QRegularExpression numberStarts(QStringLiteral("^[.,]?\\d"));
    QStringList parted;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (numberEnds.match(lines[i - 1]).hasMatch() && numberStarts.match(lines[i]).hasMatch())
            parted << lines[i - 1].right(12) + QStringLiteral(" | ") + lines[i].left(12);
    }
    return parted;
}

// The captions of the dynamics tabs, in every language, wrap at every width in a sans serif, a serif
// and a condensed face at the zoom's sizes without parting a number ("… 0.80 ≤ Ω ≤ 1.20 • Warning 0.50 –
// 0.80 or 1" | ".20"): a number wider than its line stands whole on a line of its own.
TEST(UiKitText, WrappedCaptionsNeverPartANumberInAnyFont) {
    const model::CompressorParams stage = hlm::test::ringStage();
    const analysis::AnalysisResult result = hlm::test::analyzeQuietly(stage);
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        const hlm::test::LanguageScope scope(language);
        const QStringList captions = {
            results::flutterRatioSection(result, stage).caption, results::gasSpringSection(result, stage).caption,
            results::helmholtzCavitySection(result, stage).caption, results::ringPlateSection(result, stage).caption,
            QStringLiteral("Danger band  0.80 ≤ Ω ≤ 1.20  •  Warning  0.50 – 0.80  or  1.20 – 2.00  •  1× = 0.188×"),
            QStringLiteral("σ = −12.5 MPa, -0.35 mm; 1,250.75 N"),
        };
        for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Condensed"}) {
            for (const int pixels : {11, 14}) {
                QFont font{QString::fromLatin1(family)};
                font.setPixelSize(pixels);
                SCOPED_TRACE(QStringLiteral("%1 %2 px (drawn in %3)").arg(QLatin1String(family)).arg(pixels).arg(QFontInfo(font).family()).toStdString());
                for (const QString& caption : captions) {
                    ASSERT_FALSE(caption.isEmpty());
                    const QString shown = withUnitsKeptWhole(caption);
                    const int whole = QFontMetrics(font).horizontalAdvance(shown);
                    QStringList faults;
                    for (int width = 8; width <= whole + 4 && faults.size() < 5; ++width) {
                        const QStringList lines = laidOutLines(shown, font, width);
                        EXPECT_EQ(lines.join(QString()), shown) << "the lines lose or add characters";
                        for (const QString& parted : partedNumbers(lines))
                            faults << QStringLiteral("%1 px: %2").arg(width).arg(readBack(parted));
                    }
                    EXPECT_EQ(faults.join(u';').toStdString(), "") << caption.toStdString();
                }
            }
        }
    }
}

TEST(UiKitText, TwoLinesBreakAtTheBlankNearestTheMiddle) {
    const std::pair<QString, QString> cases[] = {
        // 46 characters, the middle at 23: the blanks at 22 and 24 lie one off, the first is taken.
        {QStringLiteral("Угол поворота вала (°, 0 = НМТ стороны крышки)"),
         QStringLiteral("Угол поворота вала (°,\n0 = НМТ стороны крышки)")},
        {QStringLiteral("Crank angle (°)"), QStringLiteral("Crank\nangle (°)")},
        {QStringLiteral("kN"), QStringLiteral("kN")},
        {QString(), QString()},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(onTwoLines(text), lines) << text.toStdString();
}

// Tiles of 150 px with 10 px between them: n fit in 160·n − 10 px; the rows are
// then filled evenly.
TEST(UiKitTileColumns, AsManyColumnsAsFitThenAsFewAsKeepTheRows) {
    struct Case {
        const char* name;
        int count;
        int widthPx;
        int columns;
    };
    const Case cases[] = {
        {"five in a row at 790 px", 5, 790, 5},
        {"one px short of five: four fit, two rows of three and two", 5, 789, 3},
        {"three fit", 5, 470, 3},
        {"two fit: three rows of two, two and one", 5, 469, 2},
        {"narrower than one tile: one column", 5, 100, 1},
        {"six that fit four: two rows of three", 6, 630, 3},
        {"one tile", 1, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tileColumns(c.count, c.widthPx, 150, 10), c.columns);
    }
}

TEST(UiKitMetricCard, NoUnitLeavesNoUnitTextAndHighlightKeepsTheSize) {
    QWidget parent;
    setUiScale(&parent, 1.0);
    MetricCard plain(QStringLiteral("Valve loss"), QStringLiteral("4.2"), QString(), ColorRole::Primary, &parent);
    MetricCard withUnit(QStringLiteral("Valve loss"), QStringLiteral("4.2"), QStringLiteral("kW"), ColorRole::Primary, &parent);
    const auto unitLabel = [](const MetricCard& card) {
        for (QLabel* l : card.findChildren<QLabel*>()) {
            if (l->text() == card.unit() && !card.unit().isEmpty()) return l;
        }
        return static_cast<QLabel*>(nullptr);
    };
    EXPECT_EQ(unitLabel(plain), nullptr);
    ASSERT_NE(unitLabel(withUnit), nullptr);
    EXPECT_FALSE(unitLabel(withUnit)->isHidden());
    const QSize before = withUnit.sizeHint();
    // A failed value turns red where a caution turns orange; the size stays.
    withUnit.setColor(ColorRole::Red);
    EXPECT_EQ(withUnit.sizeHint(), before);
    EXPECT_TRUE(withUnit.highlight());
    EXPECT_EQ(withUnit.color(), ColorRole::Red);
}

TEST(UiKitMetricCard, ACaptionOrValueTooLongAtItsSmallestSizeWrapsBetweenWordsInPlaceOfBeingCut) {
    // The driver card of a zoomed metric grid, narrowed by the assistant panel, two zoom steps up.
    QWidget grid;
    setUiScale(&grid, 1.12 * 1.12);
    const QString driverShare = QStringLiteral("200.0 kW  (80% of 250 kW driver)");
    auto* card = new MetricCard(QStringLiteral("Adiabate Leistung / Antrieb"), driverShare, QString(), ColorRole::Primary, &grid);
    const QList<ShrinkingLabel*> texts = card->findChildren<ShrinkingLabel*>();  // the caption, then the value
    ASSERT_EQ(texts.size(), 2);
    ASSERT_EQ(texts[1]->text(), driverShare);
    grid.show();

    struct Case {
        const char* name;
        int cardWidthPx;
        bool wraps;
    };
    for (const Case c : {Case{"room for the whole line", 700, false}, Case{"a quarter of the window", 140, true}}) {
        SCOPED_TRACE(c.name);
        card->resize(c.cardWidthPx, card->heightForWidth(c.cardWidthPx));
        QApplication::processEvents();
        for (ShrinkingLabel* text : texts) {
            SCOPED_TRACE(text->text().toStdString());
            EXPECT_EQ(text->wrapsAt(text->width()), c.wraps);
            EXPECT_TRUE(text->toolTip().isEmpty()) << "nothing of it is cut";
            // Every line of a wrapped text has room in the card.
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        }
    }
    EXPECT_GT(card->heightForWidth(140), card->heightForWidth(700)) << "the card grows to hold the second lines";

    // A value of several words keeps the card's size: where its line does not fit, it wraps rather
    // than shrinking, and no line ends in a number whose unit begins the next. A figure alone still
    // shrinks to fit.
    ShrinkingLabel* value = texts[1];
    const int fullWidth = QFontMetrics(value->font()).horizontalAdvance(driverShare);
    EXPECT_TRUE(value->wrapsAt(fullWidth * 8 / 10));
    const QString kept = withUnitsKeptWhole(driverShare);
    for (const int width : {fullWidth * 8 / 10, fullWidth / 2, fullWidth / 3}) {
        SCOPED_TRACE(width);
        QTextLayout layout(kept, value->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << kept.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        for (qsizetype i = 1; i < lines.size(); ++i) EXPECT_FALSE(lines[i].startsWith(QStringLiteral("kW"))) << lines.join(u'|').toStdString();
    }
    card->setValue(QStringLiteral("12345.67"));
    const int figureWidth = QFontMetrics(value->font()).horizontalAdvance(QStringLiteral("12345.67")) * 8 / 10;
    EXPECT_EQ(value->heightForWidth(figureWidth), value->sizeHint().height()) << "one line, shrunk";

    // A label that may not wrap keeps to one line: shrunk, then elided with the whole text as its tool tip.
    ShrinkingLabel oneLine(&grid);
    oneLine.setText(QStringLiteral("Adiabatic power / driver"));
    oneLine.show();
    oneLine.resize(40, oneLine.sizeHint().height());
    EXPECT_FALSE(oneLine.hasHeightForWidth());
    EXPECT_EQ(oneLine.toolTip(), oneLine.text());
}

TEST(UiKitMetricCard, AWithheldFigureIsPartedIntoItsWordsAndItsReasonInTheInterfaceLanguageOnly) {
    LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    struct Case {
        const char* text;
        std::optional<std::pair<const char*, const char*>> parts;
    };
    const Case cases[] = {
        {"не рассчитано — клапан не открывается", std::pair{"не рассчитано", "клапан не открывается"}},
        // The reason keeps its own dashes.
        {"не рассчитано — ступень 2 — нет газа", std::pair{"не рассчитано", "ступень 2 — нет газа"}},
        {"not computed — valve does not open", std::nullopt},  // not the screen's language
        {"не рассчитано", std::nullopt},                       // no reason to part
        {"12.5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<WithheldText> parts = withheldText(QString::fromUtf8(c.text));
        ASSERT_EQ(parts.has_value(), c.parts.has_value());
        if (!parts) continue;
        EXPECT_EQ(parts->mark, QString::fromUtf8(c.parts->first));
        EXPECT_EQ(parts->reason, QString::fromUtf8(c.parts->second));
    }
    // The card keeps the value as given; its value's place holds the words alone.
    MetricCard card(QStringLiteral("Подача"), QString::fromUtf8(cases[0].text));
    EXPECT_EQ(card.value(), QString::fromUtf8(cases[0].text));
    const QList<ShrinkingLabel*> texts = card.findChildren<ShrinkingLabel*>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1]->text(), QStringLiteral("не рассчитано"));
    card.setValue(QStringLiteral("12.5"));
    EXPECT_EQ(texts[1]->text(), QStringLiteral("12.5"));
    ASSERT_NE(card.findChild<WrappingLabel*>(), nullptr);
    EXPECT_TRUE(card.findChild<WrappingLabel*>()->isHidden()) << "a figure has no reason under it";
    LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

}  // namespace
}  // namespace hlm::app::ui
