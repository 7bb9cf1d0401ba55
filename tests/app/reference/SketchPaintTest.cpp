// Painted sketches probed at the canvas positions of the drawing tables, and
// the sheet that shows them.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "app/reference/ValveTypeSketchSheet.h"
#include "app/ui/Fonts.h"
#include "core/model/ValveCatalogue.h"
#include "support/Grab.h"
#include "support/LanguageScope.h"

using namespace hlm::app::reference;
using hlm::model::ValveType;

namespace {

//! The sketch of `type` on a white 380 × 270 canvas with black text.
QImage paint(ValveType type) {
    QImage image(380, 270, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    QPainter painter(&image);
    paintSketch(painter, valveSketch(type), palette);
    painter.end();
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    QDir().mkpath(folder);
    image.save(folder + QStringLiteral("/sketch-%1.png").arg(static_cast<int>(type)));
    return image;
}

bool isWhite(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }
//! Gray metal fill at opacity 0.5 over white: a neutral mid-light tone.
bool isMetal(QRgb c) { return std::abs(qRed(c) - qBlue(c)) < 8 && qRed(c) > 185 && qRed(c) < 212; }
//! The element's blue tint over white or a light gray.
bool isBluish(QRgb c) { return qBlue(c) - qRed(c) > 25; }
bool isDark(QRgb c) { return qGray(c) < 90; }

}  // namespace

TEST(SketchPixels, FlatRingSeatLandsAndPortGaps) {
    const QImage img = paint(ValveType::FlatRing);
    EXPECT_TRUE(isMetal(img.pixel(55, 217)));   // seat land L1 (19 to 91.2, 208 to 226)
    EXPECT_TRUE(isMetal(img.pixel(190, 217)));  // seat land L2
    EXPECT_TRUE(isWhite(img.pixel(105, 217)));  // port between L1 and L2
    EXPECT_TRUE(isWhite(img.pixel(55, 235)));   // below the seat
    EXPECT_TRUE(isBluish(img.pixel(200, 114)));  // ring plate (108 to 121)
}

TEST(SketchPixels, RingSegmentGapAboveTheCentre) {
    const QImage img = paint(ValveType::RingSegment);
    // Mid-radius (77.4) straight above the centre (190, 125) lies in the gap at
    // 270°, off the dashed centre line; at 255° the segment covers it.
    EXPECT_FALSE(isBluish(img.pixel(194, 48)));
    EXPECT_FALSE(isWhite(img.pixel(194, 48)));  // the seat plate shows through
    EXPECT_TRUE(isBluish(img.pixel(170, 50)));
    // The gap at 30° (lower right) and the segment at 0°.
    EXPECT_FALSE(isBluish(img.pixel(190 + 67, 125 + 39)));
    EXPECT_TRUE(isBluish(img.pixel(190 + 77, 125)));
}

TEST(SketchPixels, PlatePinsSitInTheGuard) {
    const QImage img = paint(ValveType::Plate);
    for (int x : {84, 144, 236, 296}) EXPECT_TRUE(isDark(img.pixel(x, 31))) << x;
    EXPECT_FALSE(isDark(img.pixel(190, 31)));
    EXPECT_FALSE(isWhite(img.pixel(190, 31)));  // the guard itself
    EXPECT_TRUE(isWhite(img.pixel(107, 30)));   // the spring pocket bored into it
}

TEST(SketchPixels, FeatherStripsBowUpThenDown) {
    const QImage img = paint(ValveType::Feather);
    // Slot 0 (top 53): its strip bows up to about y 57.75 … 62.75 at mid-span.
    EXPECT_TRUE(isBluish(img.pixel(190, 60)));
    EXPECT_FALSE(isBluish(img.pixel(190, 67)));
    // Slot 1 (top 89): it bows down to about y 104.25 … 109.25.
    EXPECT_TRUE(isBluish(img.pixel(190, 107)));
    EXPECT_FALSE(isBluish(img.pixel(190, 97)));
    // Near the clamp the strips are unbowed: y 63 … 68.
    EXPECT_TRUE(isBluish(img.pixel(60, 65)));
}

TEST(SketchLabels, EveryLabelIsWholeInsideTheCanvasAndClearOfTheSolidParts) {
    const QRectF canvas(QPointF(0, 0), kSketchCanvasSize);
    for (ValveType type : hlm::model::kAllValveTypes) {
        const Sketch sketch = valveSketch(type);
        // The solid parts: metal and the moving element, as filled (not the faint housing).
        std::vector<QRectF> solid;
        for (const SketchItem& item : sketch) {
            const auto* shape = std::get_if<SketchShape>(&item);
            if (!shape || !shape->fill || shape->fill->opacity < 0.5) continue;
            const SketchInk ink = shape->fill->ink;
            if (ink != SketchInk::MetalFill && ink != SketchInk::ElementFill) continue;
            if (shape->path.size() == 1 && shape->path[0].kind == PathElement::Kind::Rect) solid.push_back(shape->path[0].rect);
        }
        for (const SketchItem& item : sketch) {
            const auto* label = std::get_if<SketchLabel>(&item);
            if (!label) continue;
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(static_cast<int>(type)).arg(label->text).toStdString());
            const QFontMetricsF fm(hlm::app::ui::fixedFont(label->size));
            const QRectF box = labelBox(*label, fm.horizontalAdvance(label->text), fm.ascent(), fm.descent());
            EXPECT_TRUE(canvas.contains(box)) << box.left() << " … " << box.right();
            for (const QRectF& part : solid) EXPECT_FALSE(box.intersects(part)) << part.left() << ", " << part.top();
        }
    }
}

TEST(SketchPixels, EveryTypePaintsSomething) {
    for (ValveType type : hlm::model::kAllValveTypes) {
        const QImage img = paint(type);
        int marked = 0;
        for (int y = 0; y < img.height(); y += 3) {
            for (int x = 0; x < img.width(); x += 3) marked += !isWhite(img.pixel(x, y));
        }
        EXPECT_GT(marked, 300) << static_cast<int>(type);
    }
}

TEST(ValveTypeSketchSheet, FixedWidthLocalisedTitleAndThreeStatements) {
    ValveTypeSketchSheet sheet(ValveType::Reed);
    sheet.adjustSize();
    EXPECT_EQ(sheet.width(), 410);
    EXPECT_EQ(sheet.canvas()->size(), QSize(380, 270));
    const auto labels = sheet.findChildren<QLabel*>();
    const auto hasText = [&](const QString& t) {
        return std::ranges::any_of(labels, [&](QLabel* l) { return l->text() == t; });
    };
    EXPECT_TRUE(hasText(QStringLiteral("Reed")));
    EXPECT_TRUE(hasText(QStringLiteral("Thin cantilever strip fixed at one end (clamped)")));
    EXPECT_TRUE(hasText(QStringLiteral("Very low mass → fast opening; common in hermetic / refrigeration compressors")));
    EXPECT_TRUE(hlm::test::grabShowsSomething(sheet, QStringLiteral("sketch-sheet-reed-en")));

    sheet.show();
    QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST(ValveTypeSketchSheet, TitleFollowsTheLanguageWhileStatementsStayEnglish) {
    for (auto [language, tag] : {std::pair{hlm::l10n::AppLanguage::De, "de"}, std::pair{hlm::l10n::AppLanguage::Ru, "ru"}}) {
        hlm::test::LanguageScope scope(language);
        for (ValveType type : hlm::model::kAllValveTypes) {
            ValveTypeSketchSheet sheet(type);
            sheet.adjustSize();
            const QString title = sheet.findChild<QLabel*>(QStringLiteral("sketchTitle"))->text();
            EXPECT_EQ(title.toStdString(), std::string(hlm::model::localizedName(type)));
            EXPECT_EQ(sheet.width(), 410);
            EXPECT_TRUE(hlm::test::grabShowsSomething(
                sheet, QStringLiteral("sketch-sheet-%1-%2").arg(static_cast<int>(type)).arg(QLatin1String(tag))));
        }
    }
    hlm::test::LanguageScope german(hlm::l10n::AppLanguage::De);
    EXPECT_NE(std::string(hlm::model::localizedName(ValveType::FlatRing)), "Flat ring");
}
