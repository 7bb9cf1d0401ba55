#pragma once
// The valve-type sketches as plain data: each drawing routine records its
// shapes (paths with a fill and an outline) and labels, in drawing order, in
// canvas points (origin top left, y down). The canvas widget paints the record
// with QPainter; the tests read the geometry directly.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/ValveCatalogue.h"

namespace hlm::app::reference {

//! The sketch palette and the plain colours the drawings name.
enum class SketchInk : std::uint8_t {
    MetalFill,    //!< system gray at opacity 0.5: fixed metal parts
    Outline,      //!< primary colour at opacity 0.8: outlines, small solid marks
    ElementFill,  //!< system blue at opacity 0.22: the moving element
    Spring,       //!< system orange at opacity 0.8
    Secondary,    //!< the secondary text colour: dimension and centre lines, minor labels
    Background,   //!< the text-background colour: a gap cut out of a part drawn before
    Primary,      //!< the text colour
    Blue,         //!< system blue
    Gray,         //!< system gray
};

//! A colour of the palette carrying a further opacity (the factors multiply).
struct SketchColor {
    SketchInk ink = SketchInk::Primary;
    double opacity = 1.0;

    bool operator==(const SketchColor&) const = default;
};

//! One element of a path. Arc angles run from +x towards +y (clockwise on
//! screen), in degrees; an arc is joined to the path's current point by a line.
struct PathElement {
    enum class Kind : std::uint8_t { MoveTo, LineTo, CubicTo, Arc, Close, Rect, Ellipse };
    Kind kind = Kind::MoveTo;
    QPointF point;            //!< MoveTo, LineTo, CubicTo (end point); Arc: centre
    QPointF control1, control2;  //!< CubicTo
    QRectF rect;              //!< Rect, Ellipse
    double radius = 0.0;      //!< Arc
    double startDeg = 0.0;    //!< Arc
    double endDeg = 0.0;      //!< Arc

    bool operator==(const PathElement&) const = default;
};

struct SketchStroke {
    SketchColor color;
    double width = 1.0;        //!< [pt]; butt caps, miter joins, miter limit 10
    std::vector<double> dash;  //!< on, off lengths [pt]; empty: solid

    bool operator==(const SketchStroke&) const = default;
};

//! A path filled (non-zero rule) and then outlined.
struct SketchShape {
    std::vector<PathElement> path;
    std::optional<SketchColor> fill;
    std::optional<SketchStroke> stroke;

    bool operator==(const SketchShape&) const = default;
};

enum class LabelAnchor : std::uint8_t { BottomCentre, TopCentre, Leading, Trailing };

//! An English text placed so that its anchor lies on `point`.
struct SketchLabel {
    QString text;
    QPointF point;
    LabelAnchor anchor = LabelAnchor::BottomCentre;
    double size = 10.0;  //!< system font size [pt]
    SketchColor color;

    bool operator==(const SketchLabel&) const = default;
};

//! The box a label's text takes on the canvas: its anchor on the label's point,
//! the text `width` wide with `ascent` above and `descent` below its baseline.
QRectF labelBox(const SketchLabel& label, double width, double ascent, double descent);

using SketchItem = std::variant<SketchShape, SketchLabel>;

//! The drawing record that the routines append to, in drawing order.
using Sketch = std::vector<SketchItem>;

//! The canvas size the sheet gives every drawing [pt].
inline constexpr QSizeF kSketchCanvasSize{380.0, 270.0};

//! Appends one zigzag compression spring about the axis x from `top` to
//! `bottom`: n segments of half-width `amplitude`, stroked in the spring colour
//! at width 1.5. The path leaves the top and reaches the bottom on the axis.
void drawSpring(Sketch& sketch, double x, double top, double bottom, int segments, double amplitude);
//! Appends one label.
void drawLabel(Sketch& sketch, const QString& text, QPointF point, LabelAnchor anchor, double size, SketchColor color);

void drawFlatRing(Sketch& sketch, QSizeF size);
void drawPoppet(Sketch& sketch, QSizeF size);
void drawPlate(Sketch& sketch, QSizeF size);
void drawRingSegment(Sketch& sketch, QSizeF size);
void drawChannel(Sketch& sketch, QSizeF size);
void drawMushroomDisc(Sketch& sketch, QSizeF size);
void drawReed(Sketch& sketch, QSizeF size);
void drawFeather(Sketch& sketch, QSizeF size);

//! Appends the drawing of `type` (exactly one of the routines above).
void drawValveSketch(Sketch& sketch, QSizeF size, model::ValveType type);
//! The drawing of `type` on a canvas of `size`.
Sketch valveSketch(model::ValveType type, QSizeF size = kSketchCanvasSize);

//! The three English statements on how `type` works, in order.
std::array<std::string_view, 3> valveTypeStatements(model::ValveType type);

}  // namespace hlm::app::reference
