// Sketch geometry at the sheet's canvas (380 × 270 pt) against the positions
// worked out by hand from the drawing tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/reference/ValveSketchModel.h"

using namespace hlm::app::reference;
using hlm::model::ValveType;
using Kind = PathElement::Kind;

namespace {

constexpr double kTol = 1e-9;

std::vector<SketchShape> shapes(const Sketch& sketch) {
    std::vector<SketchShape> out;
    for (const SketchItem& item : sketch) {
        if (const auto* s = std::get_if<SketchShape>(&item)) out.push_back(*s);
    }
    return out;
}

std::vector<SketchLabel> labels(const Sketch& sketch) {
    std::vector<SketchLabel> out;
    for (const SketchItem& item : sketch) {
        if (const auto* l = std::get_if<SketchLabel>(&item)) out.push_back(*l);
    }
    return out;
}

//! The rectangles of the shapes filled with `ink`, in drawing order.
std::vector<QRectF> filledRects(const Sketch& sketch, SketchInk ink) {
    std::vector<QRectF> out;
    for (const SketchShape& s : shapes(sketch)) {
        if (s.fill && s.fill->ink == ink && s.path.size() == 1 && s.path[0].kind == Kind::Rect) out.push_back(s.path[0].rect);
    }
    return out;
}

//! Axis x, top and bottom of every spring (stroked in the spring colour).
std::vector<std::array<double, 3>> springs(const Sketch& sketch) {
    std::vector<std::array<double, 3>> out;
    for (const SketchShape& s : shapes(sketch)) {
        if (s.stroke && s.stroke->color.ink == SketchInk::Spring)
            out.push_back({s.path.front().point.x(), s.path.front().point.y(), s.path.back().point.y()});
    }
    return out;
}

void expectRect(const QRectF& r, double x0, double x1, double y0, double y1) {
    EXPECT_NEAR(r.left(), x0, kTol);
    EXPECT_NEAR(r.right(), x1, kTol);
    EXPECT_NEAR(r.top(), y0, kTol);
    EXPECT_NEAR(r.bottom(), y1, kTol);
}

}  // namespace

TEST(DrawSpring, TwelveSegmentsZigzagBetweenTwoVerticalEnds) {
    Sketch sketch;
    drawSpring(sketch, 100, 10, 70, 12, 5);
    ASSERT_EQ(sketch.size(), 1u);
    const SketchShape& spring = std::get<SketchShape>(sketch[0]);
    ASSERT_EQ(spring.path.size(), 14u);  // move, 12 lines, the last vertex once more
    EXPECT_EQ(spring.path[0].kind, Kind::MoveTo);
    const double expectedX[14] = {100, 100, 105, 95, 105, 95, 105, 95, 105, 95, 105, 95, 100, 100};
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(spring.path[i].point.x(), expectedX[i], kTol);
        EXPECT_NEAR(spring.path[i].point.y(), 10 + std::min(i, 12) * 5.0, kTol);
        if (i > 0) {
            EXPECT_EQ(spring.path[i].kind, Kind::LineTo);
        }
    }
    ASSERT_TRUE(spring.stroke);
    EXPECT_EQ(spring.stroke->color.ink, SketchInk::Spring);
    EXPECT_DOUBLE_EQ(spring.stroke->width, 1.5);
    EXPECT_FALSE(spring.fill);
}

TEST(FlatRingSketch, LandsSpringsAndLiftLineAtTheSheetSize) {
    const Sketch s = valveSketch(ValveType::FlatRing);
    const auto metal = filledRects(s, SketchInk::MetalFill);
    ASSERT_EQ(metal.size(), 6u);  // three seat lands, then three guard lands
    expectRect(metal[0], 19, 91.2, 208, 226);
    expectRect(metal[1], 144.4, 235.6, 208, 226);
    expectRect(metal[2], 288.8, 361, 208, 226);
    expectRect(metal[5], 288.8, 361, 22, 40);
    // The springs sit in guard pockets over the outer seat lands (0.145 W and
    // 0.855 W), from the pocket floor at 28 to just above the ring (108).
    const auto sp = springs(s);
    ASSERT_EQ(sp.size(), 2u);
    EXPECT_NEAR(sp[0][0], 55.1, kTol);
    EXPECT_NEAR(sp[1][0], 324.9, kTol);
    EXPECT_EQ(sp[0][1], 28);
    EXPECT_EQ(sp[0][2], 107);
    // The lift line (dashed 3 on 3 off) and its mark "h", drawn among the shapes.
    bool sawLift = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto* shape = std::get_if<SketchShape>(&s[i]);
        if (!shape || !shape->stroke || shape->stroke->dash.empty()) continue;
        sawLift = true;
        EXPECT_EQ(shape->stroke->dash, (std::vector<double>{3, 3}));
        EXPECT_NEAR(shape->path[0].point.y(), 121, kTol);
        EXPECT_NEAR(shape->path[1].point.y(), 208, kTol);
        const auto& h = std::get<SketchLabel>(s.at(i + 1));
        EXPECT_EQ(h.text, QStringLiteral("h"));
        EXPECT_NEAR(h.point.x(), 32, kTol);
        EXPECT_NEAR(h.point.y(), 164.5, kTol);
    }
    EXPECT_TRUE(sawLift);
}

TEST(PoppetSketch, ConicalSeatWithAPortAndAStemThroughTheGuide) {
    const Sketch s = valveSketch(ValveType::Poppet);
    const auto all = shapes(s);
    // Two seat halves: each a cone down to a land at 206, with the port between
    // their inner faces (0.42 W = 159.6 to 0.58 W = 220.4) open from 206 to 240.
    const SketchShape& left = all[4];
    const SketchShape& right = all[5];
    ASSERT_EQ(left.path.size(), 6u);
    EXPECT_EQ(left.path[4].point, QPointF(0.36 * 380, 206));
    EXPECT_NEAR(left.path[2].point.x(), 159.6, kTol);
    EXPECT_NEAR(left.path[3].point.x(), 159.6, kTol);
    EXPECT_EQ(left.path[3].point.y(), 206);
    EXPECT_NEAR(right.path[2].point.x(), 220.4, kTol);
    EXPECT_EQ(right.path[4].point, QPointF(0.64 * 380, 206));
    // The head covers the port and rests above the land.
    const SketchShape& head = all[7];
    EXPECT_EQ(head.path[0].point.y(), 164);
    EXPECT_EQ(head.path[2].point.y(), 174);
    EXPECT_LT(head.path[3].point.x(), 159.6);
    EXPECT_GT(head.path[2].point.x(), 220.4);
    const auto sp = springs(s);
    ASSERT_EQ(sp.size(), 2u);
    EXPECT_EQ(sp[0][1], 56);
    EXPECT_EQ(sp[0][2], 162);
    // The bore is cut out of the guide block, then the stem is drawn through it.
    const SketchShape& bore = all[all.size() - 2];
    EXPECT_EQ(bore.fill->ink, SketchInk::Background);
    EXPECT_FALSE(bore.stroke);
    expectRect(all.back().path[0].rect, 186, 194, 14, 164);
}

TEST(MushroomDiscSketch, StemThroughTheGuideBoreEndsInTheDiscOverThePort) {
    const Sketch s = valveSketch(ValveType::MushroomDisc);
    const auto all = shapes(s);
    std::optional<QRectF> bore, stem;
    const SketchShape* disc = nullptr;
    for (const SketchShape& shape : all) {
        if (shape.fill && shape.fill->ink == SketchInk::Background) bore = shape.path[0].rect;
        if (shape.fill && shape.fill->ink == SketchInk::Gray) stem = shape.path[0].rect;
        if (shape.fill && shape.fill->ink == SketchInk::ElementFill) disc = &shape;
    }
    ASSERT_TRUE(bore && stem && disc);
    // The stem runs through the whole bore and is narrower than it.
    EXPECT_LT(stem->top(), bore->top());
    EXPECT_GT(stem->bottom(), bore->bottom());
    EXPECT_TRUE(bore->left() < stem->left() && stem->right() < bore->right());
    // The disc grows out of the stem's foot and spans the port (0.38 W to 0.62 W).
    QRectF discBox;
    for (const PathElement& e : disc->path)
        if (e.kind != Kind::Close) discBox |= QRectF(e.point, QSizeF(0.001, 0.001));
    EXPECT_NEAR(discBox.top(), stem->bottom(), 0.01);
    EXPECT_LT(discBox.left(), 0.38 * 380);
    EXPECT_GT(discBox.right(), 0.62 * 380);
    EXPECT_LT(discBox.bottom(), 270 - 58);  // clear of the seat ledges' top
}

TEST(PlateSketch, FiveLandsFourPinsAndSpringsOverTheLands) {
    const Sketch s = valveSketch(ValveType::Plate);
    const auto metal = filledRects(s, SketchInk::MetalFill);
    ASSERT_EQ(metal.size(), 6u);  // five seat lands, then the guard
    const double edges[5][2] = {{19, 68.4}, {98.8, 129.2}, {159.6, 220.4}, {250.8, 281.2}, {311.6, 361}};
    for (int i = 0; i < 5; ++i) expectRect(metal[i], edges[i][0], edges[i][1], 205, 223);
    const double axes[4] = {83.6, 144.4, 235.6, 296.4};
    int pin = 0;
    for (const SketchShape& shape : shapes(s)) {
        if (shape.path[0].kind != Kind::Ellipse) continue;
        ASSERT_LT(pin, 4);
        EXPECT_NEAR(shape.path[0].rect.center().x(), axes[pin], kTol);
        EXPECT_EQ(shape.path[0].rect.center().y(), 31);
        EXPECT_EQ(shape.fill->ink, SketchInk::Outline);
        ++pin;
    }
    EXPECT_EQ(pin, 4);
    // Springs at 0.30 W and 0.70 W: over the second and fourth lands, from pockets in the guard.
    const auto sp = springs(s);
    ASSERT_EQ(sp.size(), 2u);
    EXPECT_NEAR(sp[0][0], 114, kTol);
    EXPECT_NEAR(sp[1][0], 266, kTol);
    EXPECT_EQ(sp[0][1], 26);
    EXPECT_EQ(sp[0][2], 104);
}

TEST(ValveSketches, SpringsStandOverSeatLandsNotOverPorts) {
    for (ValveType type : {ValveType::FlatRing, ValveType::Plate}) {
        SCOPED_TRACE(static_cast<int>(type));
        const Sketch s = valveSketch(type);
        std::vector<QRectF> seatLands;
        for (const QRectF& r : filledRects(s, SketchInk::MetalFill))
            if (r.top() > 135) seatLands.push_back(r);
        for (const auto& spring : springs(s)) {
            const double x = spring[0];
            EXPECT_TRUE(std::any_of(seatLands.begin(), seatLands.end(),
                                    [x](const QRectF& land) { return land.left() < x && x < land.right(); }))
                << "spring at x " << x << " stands over a port";
            EXPECT_LT(spring[1], 40) << "its top lies inside the guard";
        }
    }
}

TEST(RingSegmentSketch, ScalesWithTheSmallerSideAndLeavesTenDegreeGaps) {
    const Sketch s = valveSketch(ValveType::RingSegment);
    const auto all = shapes(s);
    const QRectF plate = all[0].path[0].rect;
    EXPECT_NEAR(plate.width() / 2, 109.9, kTol);
    EXPECT_NEAR(plate.center().x(), 190, kTol);
    EXPECT_NEAR(plate.center().y(), 125, kTol);
    for (int k = 0; k < 3; ++k) {
        const auto& sector = all[1 + k].path;
        ASSERT_EQ(sector.size(), 3u);
        EXPECT_NEAR(sector[0].radius, 99.9, kTol);
        EXPECT_NEAR(sector[1].radius, 54.945, kTol);
        EXPECT_DOUBLE_EQ(sector[0].startDeg, -85 + 120 * k);
        EXPECT_DOUBLE_EQ(sector[0].endDeg, 25 + 120 * k);
        EXPECT_DOUBLE_EQ(sector[1].startDeg, sector[0].endDeg);
        EXPECT_DOUBLE_EQ(sector[1].endDeg, sector[0].startDeg);
    }
    // A tall canvas: the width governs.
    const Sketch tall = valveSketch(ValveType::RingSegment, QSizeF(200, 400));
    EXPECT_NEAR(shapes(tall)[0].path[0].rect.width() / 2, 0.37 * 200 + 10, kTol);
}

TEST(FeatherSketch, FourStripsBowingInTurnAndThreeLands) {
    const Sketch s = valveSketch(ValveType::Feather);
    int strips = 0;
    std::vector<double> bows;
    for (const SketchShape& shape : shapes(s)) {
        if (!shape.fill || shape.fill->ink != SketchInk::ElementFill) continue;
        ++strips;
        bows.push_back(shape.path[1].control1.y() - shape.path[0].point.y());
    }
    EXPECT_EQ(strips, 4);
    EXPECT_EQ(bows, (std::vector<double>{-7, 7, -7, 7}));  // upwards first (y grows downwards)
    int lands = 0;
    for (const QRectF& r : filledRects(s, SketchInk::MetalFill)) lands += (r.height() == 10);
    EXPECT_EQ(lands, 3);
}

TEST(ValveSketches, EveryTypeDrawsShapesThenEnglishLabels) {
    for (ValveType type : hlm::model::kAllValveTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        const Sketch s = valveSketch(type);
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::holds_alternative<SketchShape>(s.front()));
        EXPECT_TRUE(std::holds_alternative<SketchLabel>(s.back()));
        EXPECT_GE(labels(s).size(), 4u);
        const auto statements = valveTypeStatements(type);
        for (std::string_view st : statements) EXPECT_FALSE(st.empty());
    }
    EXPECT_EQ(valveTypeStatements(ValveType::Feather)[2],
              "No separate springs — purely pressure-actuated; extremely low mass");
    EXPECT_EQ(valveTypeStatements(ValveType::FlatRing)[1],
              "Ring lifts axially against springs; curtain area = π·ΣD_mean·h");
}
