/*
 * Describes cross-sections and views of valve types as an ordered list of shapes and labels,
 * without painting anything. valveSketch() starts an empty sketch and drawValveSketch() picks the
 * routine for the type, which appends its parts through the small path and style helpers. Order in
 * the list matters, since later shapes are meant to cover earlier ones. Coordinates have y growing
 * downwards; across, many positions are fractions of the width W, while heights are mostly fixed
 * distances from the top or from the bottom H. The rect() helper takes both x extents first, then
 * both y extents.
 */
#include "app/reference/ValveSketchModel.h"

#include <algorithm>
#include <initializer_list>

namespace hlm::app::reference {

namespace {

#include "generated/app/reference/ValveTypeStatementsData.inc"

using Kind = PathElement::Kind;
using Path = std::vector<PathElement>;

// Palette shared by the drawings. Colours are named by role (ink) and not by value; an entry
// without a second number keeps the default opacity of SketchColor.
constexpr SketchColor kMetal{SketchInk::MetalFill};
constexpr SketchColor kOutline{SketchInk::Outline};
constexpr SketchColor kElement{SketchInk::ElementFill};
constexpr SketchColor kSecondary{SketchInk::Secondary};
constexpr SketchColor kPrimary{SketchInk::Primary};
constexpr SketchColor kBackground{SketchInk::Background};
//! Outline of the moving element.
constexpr SketchColor kElementEdge{SketchInk::Blue, 0.5};
//! Flow lines.
constexpr SketchColor kFlow{SketchInk::Blue, 0.4};

// Multiplies the opacity the colour already has, so fading twice by 0.5 gives a quarter.
constexpr SketchColor faded(SketchColor c, double opacity) { return {c.ink, c.opacity * opacity}; }

SketchStroke stroke(SketchColor color, double width, std::vector<double> dash = {}) {
    return {.color = color, .width = width, .dash = std::move(dash)};
}

//! The rectangle with the given x and y extents.
PathElement element(Kind kind) {
    PathElement e;
    e.kind = kind;
    return e;
}

PathElement moveTo(QPointF p) {
    PathElement e = element(Kind::MoveTo);
    e.point = p;
    return e;
}

PathElement lineTo(QPointF p) {
    PathElement e = element(Kind::LineTo);
    e.point = p;
    return e;
}

PathElement closePath() { return element(Kind::Close); }

PathElement box(Kind kind, const QRectF& r) {
    PathElement e = element(kind);
    e.rect = r;
    return e;
}

//! The rectangle with the given x and y extents.
Path rect(double x0, double x1, double y0, double y1) { return {box(Kind::Rect, QRectF(QPointF(x0, y0), QPointF(x1, y1)))}; }

// Takes a diameter, not a radius, and yields a circle: centre (50, 31) with diameter 8 gives the
// box from (46, 27) to (54, 35).
Path ellipse(QPointF centre, double diameter) {
    const double r = diameter / 2.0;
    return {box(Kind::Ellipse, QRectF(centre.x() - r, centre.y() - r, diameter, diameter))};
}

Path line(QPointF from, QPointF to) { return {moveTo(from), lineTo(to)}; }

Path polygon(std::initializer_list<QPointF> points) {
    Path path;
    // The path is empty just for the first point, which therefore starts the figure; the others
    // continue it with lines, and the close step joins the last to the first.
    for (const QPointF& p : points) path.push_back(path.empty() ? moveTo(p) : lineTo(p));
    path.push_back(closePath());
    return path;
}

PathElement cubic(QPointF c1, QPointF c2, QPointF to) {
    PathElement e = element(Kind::CubicTo);
    e.point = to;
    e.control1 = c1;
    e.control2 = c2;
    return e;
}

PathElement arc(QPointF centre, double radius, double startDeg, double endDeg) {
    PathElement e = element(Kind::Arc);
    e.point = centre;
    e.radius = radius;
    e.startDeg = startDeg;
    e.endDeg = endDeg;
    return e;
}

// An absent stroke or fill is stored as nullopt, which is how fill() and outline() differ from
// fillAndOutline().
void fill(Sketch& s, Path path, SketchColor color) { s.emplace_back(SketchShape{std::move(path), color, std::nullopt}); }

void outline(Sketch& s, Path path, SketchStroke st) { s.emplace_back(SketchShape{std::move(path), std::nullopt, std::move(st)}); }

void fillAndOutline(Sketch& s, Path path, SketchColor color, SketchStroke st) {
    s.emplace_back(SketchShape{std::move(path), color, std::move(st)});
}

}  // namespace

// Draws the spring as a zigzag: the first and last vertices lie on the axis, even ones between
// them to the right and odd ones to the left. With top 0, bottom 12 and 4 segments the vertices
// are at y 3 on the axis, 6 right, 9 left and 12 on the axis. One or two segments give a straight
// line.
void drawSpring(Sketch& sketch, double x, double top, double bottom, int segments, double amplitude) {
    Path path{moveTo({x, top})};
    // At least one segment, which also keeps the division below away from zero.
    const int n = std::max(segments, 1);
    for (int i = 1; i <= n; ++i) {
        double xi = x;
        if (i != 1 && i != n) xi = (i % 2 == 0) ? x + amplitude : x - amplitude;
        path.push_back(lineTo({xi, top + i * (bottom - top) / n}));
    }
    // The last vertex repeated: a zero-length closing step, as the drawing was made.
    path.push_back(lineTo({x, bottom}));
    outline(sketch, std::move(path), stroke({SketchInk::Spring}, 1.5));
}

// Turns an anchor point and measured text size into the box the text fills. For point (100, 50),
// width 40, ascent 9 and descent 3 the height is 12: BottomCentre starts at (80, 38), TopCentre at
// (80, 50), Leading at (100, 44) and Trailing at (60, 44).
QRectF labelBox(const SketchLabel& label, double width, double ascent, double descent) {
    const double height = ascent + descent;
    // These starting values already suit Leading: the text begins at the point and is centred on
    // it vertically. Trailing changes just the left edge.
    double left = label.point.x();
    double top = label.point.y() - height / 2;
    switch (label.anchor) {
        case LabelAnchor::BottomCentre: left -= width / 2; top = label.point.y() - height; break;
        case LabelAnchor::TopCentre: left -= width / 2; top = label.point.y(); break;
        case LabelAnchor::Leading: break;
        case LabelAnchor::Trailing: left -= width; break;
    }
    return {left, top, width, height};
}

void drawLabel(Sketch& sketch, const QString& text, QPointF point, LabelAnchor anchor, double size, SketchColor color) {
    sketch.emplace_back(SketchLabel{text, point, anchor, size, color});
}

//! A spring standing in a pocket bored into the guard: the pocket is cut out of
//! the guard in the background colour from `pocketTop` to the guard's underside,
//! and the spring runs from the pocket's floor down to the element.
void pocketSpring(Sketch& s, double x, double pocketTop, double guardBottom, double elementTop, int segments,
                  double amplitude) {
    // The pocket is 2 wider than the spring on each side. This must come after the guard has been
    // added, or the guard would cover it; the spring then goes on top and stops 1 short of the
    // element.
    fill(s, rect(x - amplitude - 2, x + amplitude + 2, pocketTop, guardBottom), kBackground);
    drawSpring(s, x, pocketTop, elementTop - 1, segments, amplitude);
}

void drawFlatRing(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    // Start and end of each land as fractions of W, used for both seat and guard. The ports are
    // the middles of the gaps: between 0.24 and 0.38 lies 0.31, between 0.62 and 0.76 lies 0.69.
    const std::array<std::pair<double, double>, 3> lands{{{0.05, 0.24}, {0.38, 0.62}, {0.76, 0.95}}};
    const double p1 = 0.31 * W, p2 = 0.69 * W;
    // The springs press the ring onto the seat from pockets in the outer guard
    // lands, over the outer seat lands: clear of the ports the gas comes through.
    const double s1 = 0.145 * W, s2 = 0.855 * W;
    for (auto [a, b] : lands) fillAndOutline(s, rect(a * W, b * W, H - 62, H - 44), kMetal, stroke(kOutline, 1));
    for (auto [a, b] : lands) fillAndOutline(s, rect(a * W, b * W, 22, 40), kMetal, stroke(kOutline, 1));
    fillAndOutline(s, rect(0.05 * W, 0.95 * W, 108, 121), kElement, stroke(kElementEdge, 1.5));
    pocketSpring(s, s1, 28, 40, 108, 14, 6);
    pocketSpring(s, s2, 28, 40, 108, 14, 6);
    // The dashed line spans the gap from the ring's underside at 121 to the seat's top at H - 62.
    // The label sits at its middle, (121 + H - 62) / 2 = 0.5 H + 29.5. With H = 200 the gap runs
    // from 121 to 138, and a height of 183 or less would leave none.
    outline(s, line({0.05 * W + 9, 121}, {0.05 * W + 9, H - 62}), stroke(kSecondary, 1, {3, 3}));
    drawLabel(s, QStringLiteral("h"), {0.05 * W + 13, 0.5 * H + 29.5}, LabelAnchor::Leading, 10, kSecondary);
    outline(s, line({p1, H - 14}, {p1, H - 44}), stroke(kFlow, 1.5));
    outline(s, line({p2, H - 14}, {p2, H - 44}), stroke(kFlow, 1.5));

    drawLabel(s, QStringLiteral("Guard"), {0.5 * W, 18}, LabelAnchor::BottomCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Ring plate"), {0.5 * W, 124}, LabelAnchor::TopCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Spring"), {s2 - 10, 74}, LabelAnchor::Trailing, 10, kPrimary);
    drawLabel(s, QStringLiteral("Seat"), {0.5 * W, H - 40}, LabelAnchor::TopCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Port"), {p1, H - 4}, LabelAnchor::BottomCentre, 9, kSecondary);
}

void drawPoppet(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    const double cx = 0.5 * W;
    // Side walls 14 thick, standing outside 0.2 W and 0.8 W and reaching from the guide's
    // underside at 55 to the top of the seat at H - 82.
    fill(s, rect(0.2 * W - 14, 0.2 * W, 55, H - 82), kMetal);
    fill(s, rect(0.8 * W, 0.8 * W + 14, 55, H - 82), kMetal);
    outline(s, rect(0.2 * W - 14, 0.2 * W, 55, H - 82), stroke(kOutline, 1));
    outline(s, rect(0.8 * W, 0.8 * W + 14, 55, H - 82), stroke(kOutline, 1));
    // The seat: a cone from the body down to a narrow land, and the port
    // through the middle that the head closes (0.42 W to 0.58 W).
    fillAndOutline(s,
                   polygon({{0.2 * W - 14, H - 82},
                            {0.2 * W - 14, H - 30},
                            {0.42 * W, H - 30},
                            {0.42 * W, H - 64},
                            {0.36 * W, H - 64}}),
                   kMetal, stroke(kOutline, 1));
    fillAndOutline(s,
                   polygon({{0.8 * W + 14, H - 82},
                            {0.8 * W + 14, H - 30},
                            {0.58 * W, H - 30},
                            {0.58 * W, H - 64},
                            {0.64 * W, H - 64}}),
                   kMetal, stroke(kOutline, 1));
    outline(s, line({cx, H - 14}, {cx, H - 56}), stroke(kFlow, 1.5));
    // The head is drawn lifted: its underside at H - 96 is 32 above the seat land at H - 64. At
    // 0.36 W - 2 to 0.64 W + 2 it is wider than the port between 0.42 W and 0.58 W.
    fillAndOutline(s,
                   polygon({{0.36 * W - 10, H - 106},
                            {0.64 * W + 10, H - 106},
                            {0.64 * W + 2, H - 96},
                            {0.36 * W - 2, H - 96}}),
                   kElement, stroke(kElementEdge, 1.5));
    // The springs start 1 below the guide's underside and end 2 above the head, whose top is at H
    // - 106.
    drawSpring(s, cx - 22, 56, H - 108, 12, 5);
    drawSpring(s, cx + 22, 56, H - 108, 12, 5);
    fillAndOutline(s, rect(0.2 * W - 14, 0.8 * W + 14, 20, 55), kMetal, stroke(kOutline, 1));
    // Order matters here: the bore is cut out of the finished guide in the background colour, and
    // the stem then goes into it. The bore is 10 wide and the stem 8, leaving 1 on each side.
    fill(s, rect(cx - 5, cx + 5, 20, 55), kBackground);
    // The stem runs up through the guide's bore.
    fillAndOutline(s, rect(cx - 4, cx + 4, 14, H - 106), {SketchInk::Gray, 0.35}, stroke(kOutline, 1));

    drawLabel(s, QStringLiteral("Guide"), {0.8 * W + 19, 37}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Spring"), {cx + 28, 0.5 * H - 13.5}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Poppet"), {0.64 * W + 14, H - 101}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Stem"), {cx + 10, 12}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Seat"), {0.8 * W + 19, H - 56}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Port"), {cx + 4, H - 20}, LabelAnchor::Leading, 10, kPrimary);
}

void drawPlate(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    // Each port is the middle of a gap between two lands below: 0.18 to 0.26 gives 0.22, 0.34 to
    // 0.42 gives 0.38, and the right half mirrors this. Lands and ports must be changed together.
    const std::array<double, 4> ports{0.22 * W, 0.38 * W, 0.62 * W, 0.78 * W};
    const std::array<std::pair<double, double>, 5> lands{
        {{0.05, 0.18}, {0.26, 0.34}, {0.42, 0.58}, {0.66, 0.74}, {0.82, 0.95}}};
    // The springs stand in guard pockets over the seat lands between the ports.
    const std::array<double, 2> springs{0.30 * W, 0.70 * W};
    for (auto [a, b] : lands) fillAndOutline(s, rect(a * W, b * W, H - 65, H - 47), kMetal, stroke(kOutline, 1));
    fillAndOutline(s, rect(0.05 * W, 0.95 * W, 22, 40), faded(kMetal, 0.7), stroke(kOutline, 1));
    // Dots at mid-height of the guard, (22 + 40) / 2 = 31, above the ports; the "Stop pin" label
    // stands over the last one.
    for (double q : ports) fill(s, ellipse({q, 31}, 8), kOutline);
    fillAndOutline(s, rect(0.05 * W, 0.95 * W, 105, 123), kElement, stroke(kElementEdge, 1.5));
    // Added after the guard because each pocket is cut out of it, from 26 down to its underside at
    // 40.
    for (double x : springs) pocketSpring(s, x, 26, 40, 105, 12, 6);

    drawLabel(s, QStringLiteral("Guard / stop"), {0.5 * W, 18}, LabelAnchor::BottomCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Valve plate"), {0.5 * W, 126}, LabelAnchor::TopCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Spring"), {springs[1] + 10, 72.5}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Seat"), {0.5 * W, H - 43}, LabelAnchor::TopCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Stop pin ●"), {ports[3], 18}, LabelAnchor::BottomCentre, 9, kSecondary);
    drawLabel(s, QStringLiteral("Port"), {ports[0], H - 43}, LabelAnchor::TopCentre, 9, kSecondary);
}

void drawRingSegment(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    // The shorter side sets the radius, so the round view fits a wide or a tall area. The centre
    // lies 10 above the middle to leave room for the caption at the bottom. With both sides 200, R
    // is 74 and r is 40.7.
    const double m = std::min(W, H);
    const QPointF c{W / 2, H / 2 - 10};
    const double R = 0.37 * m, r = 0.55 * R;
    fill(s, ellipse(c, 2 * (R + 10)), faded(kMetal, 0.35));
    for (int k = 0; k < 3; ++k) {
        // Three segments of 110 degrees at a pitch of 120 leave slots of 10 degrees: -85 to 25, 35
        // to 145 and 155 to 265.
        const double a = -85.0 + k * 120.0;
        // The inner arc runs through its angles backwards, so the outline goes out along R and
        // returns along r before it closes.
        Path sector{arc(c, R, a, a + 110), arc(c, r, a + 110, a), closePath()};
        fillAndOutline(s, std::move(sector), kElement, stroke(kElementEdge, 1.5));
    }
    fill(s, ellipse(c, 6), kSecondary);
    outline(s, line({c.x(), c.y() - R - 14}, {c.x(), c.y() + R + 14}), stroke(kSecondary, 0.5, {4, 3}));
    outline(s, line({c.x() - R - 14, c.y()}, {c.x() + R + 14, c.y()}), stroke(kSecondary, 0.5, {4, 3}));

    drawLabel(s, QStringLiteral("Ring segment"), {c.x() - 0.75 * R - 8, c.y() - 0.75 * R}, LabelAnchor::Trailing, 10,
              kPrimary);
    drawLabel(s, QStringLiteral("Tangential slot"), {c.x() + R + 15, c.y() + 0.3 * R}, LabelAnchor::Leading, 9,
              kSecondary);
    drawLabel(s, QStringLiteral("Seat channel"), {c.x() - R - 15, c.y() - 0.5 * R}, LabelAnchor::Trailing, 9,
              kSecondary);
    drawLabel(s, QStringLiteral("(top view)"), {W / 2, H - 6}, LabelAnchor::BottomCentre, 9, kSecondary);
}

void drawChannel(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    fill(s, rect(0.05 * W, 0.18 * W, H - 75, H - 57), kMetal);
    fill(s, rect(0.82 * W, 0.95 * W, H - 75, H - 57), kMetal);
    outline(s, rect(0.05 * W, 0.18 * W, H - 75, H - 57), stroke(kOutline, 1));
    outline(s, rect(0.82 * W, 0.95 * W, H - 75, H - 57), stroke(kOutline, 1));
    fill(s, rect(0.18 * W - 3, 0.18 * W, H - 115, H - 57), kMetal);
    fill(s, rect(0.82 * W, 0.82 * W + 3, H - 115, H - 57), kMetal);
    // The strip bows upwards between the walls. Its control points lie at 0.35 and 0.65 of the
    // opening: 0.18 + 0.35 * 0.64 = 0.404 and 0.18 + 0.65 * 0.64 = 0.596. They are 20 higher than
    // the ends, and a cubic reaches three quarters of that, so the upper edge peaks at H - 92. The
    // lower edge is the same curve moved down by 6, which keeps the thickness even.
    Path strip{moveTo({0.18 * W + 2, H - 77}),
               cubic({0.404 * W, H - 97}, {0.596 * W, H - 97}, {0.82 * W - 2, H - 77}),
               lineTo({0.82 * W - 2, H - 71}),
               cubic({0.596 * W, H - 91}, {0.404 * W, H - 91}, {0.18 * W + 2, H - 71}),
               closePath()};
    fillAndOutline(s, std::move(strip), kElement, stroke(kElementEdge, 1.5));
    // The guard covers the opening and both 3-wide walls: the right end works out as 0.18 W - 3 +
    // 0.64 W + 6 = 0.82 W + 3.
    const double guardLeft = 0.18 * W - 3, guardRight = guardLeft + 0.64 * W + 6;
    fill(s, rect(guardLeft, guardRight, H - 133, H - 121), faded(kMetal, 0.8));
    outline(s, rect(guardLeft, guardRight, H - 133, H - 121), stroke(kOutline, 1));
    outline(s, line({W / 2, H - 16}, {W / 2, H - 57}), stroke(kFlow, 1.5));

    drawLabel(s, QStringLiteral("Guard stop"), {W / 2, H - 137}, LabelAnchor::BottomCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Strip element"), {W / 2, H - 100}, LabelAnchor::BottomCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Channel wall"), {0.18 * W - 8, H - 95}, LabelAnchor::Trailing, 9, kSecondary);
    drawLabel(s, QStringLiteral("Seat"), {0.885 * W, H - 53}, LabelAnchor::TopCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Port"), {W / 2, H - 6}, LabelAnchor::BottomCentre, 10, kPrimary);
}

void drawMushroomDisc(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    const double cx = W / 2;
    // The port is 0.24 W wide around the centre line. The seat plates end at these edges, and the
    // disc below is placed relative to them.
    const double portLeft = cx - 0.12 * W, portRight = cx + 0.12 * W;
    fill(s, rect(0.25 * W - 14, 0.25 * W, 55, H - 58), kMetal);
    fill(s, rect(0.75 * W, 0.75 * W + 14, 55, H - 58), kMetal);
    outline(s, rect(0.25 * W - 14, 0.25 * W, 55, H - 58), stroke(kOutline, 1));
    outline(s, rect(0.75 * W, 0.75 * W + 14, 55, H - 58), stroke(kOutline, 1));
    fill(s, rect(0.25 * W - 14, portLeft, H - 58, H - 44), kMetal);
    fill(s, rect(portRight, 0.75 * W + 14, H - 58, H - 44), kMetal);
    // The seat plates are outlined by separate lines along top, bottom and port edge, so no line
    // is drawn at their outer ends.
    for (double y : {H - 58, H - 44}) outline(s, line({0.25 * W - 14, y}, {portLeft, y}), stroke(kOutline, 1));
    for (double y : {H - 58, H - 44}) outline(s, line({portRight, y}, {0.75 * W + 14, y}), stroke(kOutline, 1));
    outline(s, line({portLeft, H - 58}, {portLeft, H - 44}), stroke(kOutline, 1));
    outline(s, line({portRight, H - 58}, {portRight, H - 44}), stroke(kOutline, 1));
    // The mushroom: a stem guided in the bore of the guide block, widening at its
    // foot into the disc that closes the port; the spring stands round the stem
    // between the guide and the disc.
    fillAndOutline(s, rect(0.25 * W - 14, 0.75 * W + 14, 20, 55), kMetal, stroke(kOutline, 1));
    fill(s, rect(cx - 8, cx + 8, 20, 55), kBackground);
    fillAndOutline(s, rect(cx - 6, cx + 6, 14, H - 84), {SketchInk::Gray, 0.3}, stroke(kOutline, 1));
    // The disc overlaps the port by 10 on each side, and its underside at H - 61 stays 3 above the
    // seat at H - 58, so the valve is shown slightly open.
    fillAndOutline(s,
                   polygon({{cx - 6, H - 84},
                            {cx + 6, H - 84},
                            {portRight + 10, H - 70},
                            {portRight + 10, H - 61},
                            {portLeft - 10, H - 61},
                            {portLeft - 10, H - 70}}),
                   kElement, stroke(kElementEdge, 1.5));
    drawSpring(s, cx - 20, 56, H - 82, 12, 5);
    drawSpring(s, cx + 20, 56, H - 82, 12, 5);
    outline(s, line({cx, H - 16}, {cx, H - 44}), stroke(kFlow, 1.5));

    drawLabel(s, QStringLiteral("Guide"), {0.75 * W + 19, 37}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Spring"), {cx + 28, (56 + H - 82) / 2}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Stem"), {cx + 10, 12}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Disc"), {portRight + 14, H - 72}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Seat"), {0.75 * W + 19, H - 51}, LabelAnchor::Leading, 10, kPrimary);
    drawLabel(s, QStringLiteral("Port"), {cx + 4, H - 24}, LabelAnchor::Leading, 10, kPrimary);
}

void drawReed(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    // The reed leaves the clamp at x0 and points towards the right-hand seat at x1. L is the
    // distance between them and places the curve's control points at 0.3 and 0.7.
    const double x0 = 0.24 * W, x1 = W - 42, L = x1 - x0;
    fill(s, rect(24, x0, H - 72, H - 54), kMetal);
    fill(s, rect(W - 42, W - 24, H - 72, H - 54), kMetal);
    outline(s, rect(24, x0, H - 72, H - 54), stroke(kOutline, 1));
    outline(s, rect(W - 42, W - 24, H - 72, H - 54), stroke(kOutline, 1));
    // The faded dashed box marks the port opening between the two solid seat parts.
    outline(s, rect(x0 + 4, W - 42, H - 72, H - 54), stroke(faded(kOutline, 0.35), 1, {5, 3}));
    fill(s, rect(24, x0, H - 108, H - 72), kMetal);
    outline(s, rect(24, x0, H - 108, H - 72), stroke(kOutline, 1));
    outline(s, ellipse({33, H - 94}, 8), stroke(kOutline, 1));
    outline(s, ellipse({46, H - 94}, 8), stroke(kOutline, 1));
    // The upper edge runs from clamp to tip and the lower edge returns. The strip is 6 thick at
    // the clamp (H - 81 to H - 75) and 5 at the free end (H - 86 to H - 81), which hangs 9 above
    // the seat's top at H - 72.
    Path reed{moveTo({x0, H - 81}),
              cubic({x0 + 0.3 * L, H - 109}, {x0 + 0.7 * L, H - 109}, {x1 - 6, H - 86}),
              lineTo({x1 - 6, H - 81}),
              cubic({x0 + 0.7 * L, H - 103}, {x0 + 0.3 * L, H - 103}, {x0, H - 75}),
              closePath()};
    fillAndOutline(s, std::move(reed), kElement, stroke(kElementEdge, 1.5));
    // Dashed travel line rising from the tip; W - 48 is the same x as x1 - 6, so both must move
    // together.
    outline(s, line({W - 48, H - 86}, {W - 48, H - 105}), stroke(kSecondary, 1, {3, 3}));

    drawLabel(s, QStringLiteral("Clamp"), {0.12 * W + 12, H - 112}, LabelAnchor::BottomCentre, 9, kPrimary);
    // Centred over the reed's span: (0.24 W + W - 42) / 2 = 0.62 W - 21. The port label is 2
    // further right because the dashed box starts at x0 + 4.
    drawLabel(s, QStringLiteral("Reed strip"), {0.62 * W - 21, H - 117}, LabelAnchor::BottomCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Free end ↑"), {W - 50, H - 112}, LabelAnchor::Trailing, 9, kSecondary);
    drawLabel(s, QStringLiteral("Port"), {0.62 * W - 19, H - 50}, LabelAnchor::TopCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Seat"), {W - 33, H - 50}, LabelAnchor::TopCentre, 10, kPrimary);
}

void drawFeather(Sketch& s, QSizeF size) {
    const double W = size.width(), H = size.height();
    const double top = H / 2 - 92, bottom = H / 2 + 62;
    // Length of the slots, from 56 at the clamp bar to W - 48; the strips' control points are
    // placed at 0.35 and 0.65 of it.
    const double span = W - 104;
    fill(s, rect(28, W - 28, top, bottom), faded(kMetal, 0.18));
    outline(s, rect(28, W - 28, top, bottom), stroke(faded(kOutline, 0.3), 1));
    fill(s, rect(28, 56, top, bottom), kMetal);
    outline(s, rect(28, 56, top, bottom), stroke(kOutline, 1));
    for (int k = 0; k < 4; ++k) {
        // Four slots 26 high at a pitch of 36, beginning 10 below the frame's top. The last one
        // ends at H / 2 + 52, again 10 inside the frame.
        const double t = H / 2 - 82 + 36 * k;
        // Neighbouring strips bow in opposite directions: b is subtracted from y, so even ones
        // rise and odd ones sink. The peak is 0.75 * 7 = 5.25, which keeps the strip (t + 10 to t
        // + 15) within its slot.
        const double b = (k % 2 == 0) ? 7.0 : -7.0;
        outline(s, rect(56, W - 48, t, t + 26), stroke(faded(kOutline, 0.35), 1));
        Path strip{moveTo({56, t + 10}),
                   cubic({56 + 0.35 * span, t + 10 - b}, {56 + 0.65 * span, t + 10 - b}, {W - 53, t + 10}),
                   lineTo({W - 53, t + 15}),
                   cubic({56 + 0.65 * span, t + 15 - b}, {56 + 0.35 * span, t + 15 - b}, {56, t + 15}),
                   closePath()};
        fillAndOutline(s, std::move(strip), kElement, stroke(kElementEdge, 1.2));
        // A land fills the 10 between one slot and the next, so four slots need three of them.
        if (k < 3) fill(s, rect(56, W - 48, t + 26, t + 36), faded(kMetal, 0.55));
    }

    drawLabel(s, QStringLiteral("Clamp bar"), {42, H / 2 - 96}, LabelAnchor::BottomCentre, 9, kPrimary);
    drawLabel(s, QStringLiteral("Feather strip"), {W / 2 + 4, H / 2 - 96}, LabelAnchor::BottomCentre, 10, kPrimary);
    drawLabel(s, QStringLiteral("Port slot"), {W - 44, H / 2 - 69}, LabelAnchor::Leading, 9, kPrimary);
    drawLabel(s, QStringLiteral("Seat land"), {W - 44, H / 2 - 51}, LabelAnchor::Leading, 9, kPrimary);
    drawLabel(s, QStringLiteral("(front view)"), {W / 2, H - 6}, LabelAnchor::BottomCentre, 9, kSecondary);
}

// Appends to the given sketch without clearing it. The switch has no default, so a new enum value
// can be flagged by the compiler; a value outside the listed ones adds nothing.
void drawValveSketch(Sketch& sketch, QSizeF size, model::ValveType type) {
    using model::ValveType;
    switch (type) {
        case ValveType::FlatRing: return drawFlatRing(sketch, size);
        case ValveType::Poppet: return drawPoppet(sketch, size);
        case ValveType::Plate: return drawPlate(sketch, size);
        case ValveType::RingSegment: return drawRingSegment(sketch, size);
        case ValveType::Channel: return drawChannel(sketch, size);
        case ValveType::MushroomDisc: return drawMushroomDisc(sketch, size);
        case ValveType::Reed: return drawReed(sketch, size);
        case ValveType::Feather: return drawFeather(sketch, size);
    }
}

Sketch valveSketch(model::ValveType type, QSizeF size) {
    Sketch sketch;
    drawValveSketch(sketch, size, type);
    return sketch;
}

std::array<std::string_view, 3> valveTypeStatements(model::ValveType type) {
    const auto index = static_cast<std::size_t>(type);
    // The enum value is the row number, so the table must keep the enum's order. A value beyond
    // the table gives three empty views, and a negative one turns into a huge index and ends up
    // here as well.
    if (index >= kValveTypeStatementData.size()) return {};
    return kValveTypeStatementData[index];
}

}  // namespace hlm::app::reference
