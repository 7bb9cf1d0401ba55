/*
 * Turns the recorded drawing of a valve type into pixels and sets it in a fixed-size dialog
 * between a title bar and three bulleted statements. The dialog's constructor builds all the
 * widgets once; the canvas asks for a fresh record on each paint event and hands it to
 * paintSketch. That function walks the record in order, converting each shape to a QPainterPath
 * and QPen and each label to a baseline position. Colours stay symbolic in the record and are
 * resolved against the widget's palette only while painting, so the same record follows whatever
 * palette is in force.
 */
#include "app/reference/ValveTypeSketchSheet.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/reference/ReferenceSymbols.h"
#include "app/reference/RoundedPanel.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"

namespace hlm::app::reference {

namespace {

// Fixed RGB values, the same under every palette; only the text and base colours are looked up in
// the palette.
const QColor kSystemBlue{0, 122, 255};
const QColor kSystemOrange{255, 149, 0};
const QColor kSystemGray{142, 142, 147};

QColor resolve(SketchColor color, const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    switch (color.ink) {
        case SketchInk::MetalFill: return withOpacity(kSystemGray, 0.5 * color.opacity);
        case SketchInk::Outline: return withOpacity(text, 0.8 * color.opacity);
        case SketchInk::ElementFill: return withOpacity(kSystemBlue, 0.22 * color.opacity);
        case SketchInk::Spring: return withOpacity(kSystemOrange, 0.8 * color.opacity);
        case SketchInk::Secondary: return withOpacity(ui::colors::secondaryText(), color.opacity);
        // The same palette role that paintEvent fills the canvas with, so a gap drawn in this ink
        // at full opacity blends into the canvas.
        case SketchInk::Background: return withOpacity(palette.color(QPalette::Base), color.opacity);
        case SketchInk::Primary: return withOpacity(text, color.opacity);
        case SketchInk::Blue: return withOpacity(kSystemBlue, color.opacity);
        case SketchInk::Gray: return withOpacity(kSystemGray, color.opacity);
    }
    // Reached only by a value outside the enumerators.
    return text;
}

// Replays the elements in order. `subpathOpen` records whether an arc has a current point of its
// own to be joined to; closing a subpath or adding a rectangle or ellipse, which are complete
// subpaths, clears it.
QPainterPath painterPath(const std::vector<PathElement>& elements) {
    using Kind = PathElement::Kind;
    QPainterPath path;
    // Qt's default is the odd-even rule, which would leave a hole where two subpaths running the
    // same way overlap.
    path.setFillRule(Qt::WindingFill);
    bool subpathOpen = false;
    for (const PathElement& e : elements) {
        switch (e.kind) {
            case Kind::MoveTo: path.moveTo(e.point); subpathOpen = true; break;
            case Kind::LineTo: path.lineTo(e.point); break;
            case Kind::CubicTo: path.cubicTo(e.control1, e.control2, e.point); break;
            case Kind::Arc: {
                // The drawings count angles clockwise on screen (y down); Qt counts
                // them counter-clockwise, so both the start and the sweep change sign.
                const QRectF box(e.point.x() - e.radius, e.point.y() - e.radius, 2 * e.radius, 2 * e.radius);
                // Without this move, arcTo would draw a stray line to the arc's start from
                // wherever the path last stood, or from the origin in an empty path.
                if (!subpathOpen) path.arcMoveTo(box, -e.startDeg);
                // An arc from 0 to 90 degrees becomes start 0, sweep -90: from the rightmost point
                // clockwise to the lowest one on screen.
                path.arcTo(box, -e.startDeg, -(e.endDeg - e.startDeg));
                subpathOpen = true;
                break;
            }
            case Kind::Close: path.closeSubpath(); subpathOpen = false; break;
            case Kind::Rect: path.addRect(e.rect); subpathOpen = false; break;
            case Kind::Ellipse: path.addEllipse(e.rect); subpathOpen = false; break;
        }
    }
    return path;
}

QPen pen(const SketchStroke& stroke, const QPalette& palette) {
    QPen p(resolve(stroke.color, palette), stroke.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setMiterLimit(10);
    if (!stroke.dash.empty()) {
        // Qt measures dashes in pen widths, the drawings in points.
        QList<qreal> pattern;
        // A 3 pt dash with a 1.5 pt pen becomes 2 pen widths. The division means that a dashed
        // stroke needs a width above zero.
        for (double d : stroke.dash) pattern << d / stroke.width;
        p.setDashPattern(pattern);
        p.setDashOffset(0);
    }
    return p;
}

// Measures with the very font it draws with, so that the box from labelBox matches the painted
// text.
void paintLabel(QPainter& painter, const SketchLabel& label, const QPalette& palette) {
    const QFont font = ui::fixedFont(label.size);
    const QFontMetricsF metrics(font);
    const QRectF box = labelBox(label, metrics.horizontalAdvance(label.text), metrics.ascent(), metrics.descent());
    painter.setFont(font);
    painter.setPen(resolve(label.color, palette));
    // drawText takes the left end of the baseline, which lies one ascent below the top of the box.
    painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), label.text);
}

}  // namespace

// Later items cover earlier ones, so the record's order matters. The painter's state is saved and
// restored because labels change its font and pen.
void paintSketch(QPainter& painter, const Sketch& sketch, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const SketchItem& item : sketch) {
        if (const auto* shape = std::get_if<SketchShape>(&item)) {
            const QPainterPath path = painterPath(shape->path);
            // Filled before it is stroked; the other way round, the fill would cover the inner
            // half of the outline.
            if (shape->fill) painter.fillPath(path, resolve(*shape->fill, palette));
            if (shape->stroke) painter.strokePath(path, pen(*shape->stroke, palette));
        } else {
            paintLabel(painter, std::get<SketchLabel>(item), palette);
        }
    }
    painter.restore();
}

ValveTypeSketchCanvas::ValveTypeSketchCanvas(model::ValveType type, QWidget* parent) : QWidget(parent), m_type(type) {
    setFixedSize(kSketchCanvasSize.toSize());
}

void ValveTypeSketchCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 6, 6);
    // Set before the background is filled, so the corners outside the 6 px rounding keep what lies
    // behind the canvas.
    painter.setClipPath(clip);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    paintSketch(painter, valveSketch(m_type, size()), palette());
}

ValveTypeSketchSheet::ValveTypeSketchSheet(model::ValveType type, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ui::toQString(model::localizedName(type)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->setContentsMargins(16, 12, 16, 12);
    auto* info = new QLabel(symbolGlyph(QStringLiteral("info.circle.fill")), this);
    info->setFont(ui::fixedFont(15));
    ui::setTextColor(info, kSystemBlue);
    header->addWidget(info);
    auto* title = new ui::PlainLabel(ui::toQString(model::localizedName(type)), this);
    title->setObjectName(QStringLiteral("sketchTitle"));
    title->setFont(ui::fixedFont(13, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    m_close = new QPushButton(symbolGlyph(QStringLiteral("xmark.circle.fill")), this);
    m_close->setFlat(true);
    m_close->setFont(ui::fixedFont(17));
    m_close->setCursor(Qt::PointingHandCursor);
    // The button's text is only a symbol glyph, so assistive tools need a spoken name.
    m_close->setAccessibleName(QStringLiteral("Close"));
    ui::setTextColor(m_close, ui::colors::secondaryText());
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(m_close);
    column->addLayout(header);
    column->addWidget(hairline(this));

    m_canvas = new ValveTypeSketchCanvas(type, this);
    auto* canvasRow = new QHBoxLayout;
    canvasRow->setContentsMargins(12, 12, 12, 12);
    // The margins leave 410 - 24 = 386 px for the 380 px canvas, which is centred with 3 px on
    // either side.
    canvasRow->addWidget(m_canvas, 0, Qt::AlignCenter);
    column->addLayout(canvasRow);
    column->addWidget(hairline(this));

    auto* statements = new QVBoxLayout;
    statements->setSpacing(5);
    statements->setContentsMargins(16, 12, 16, 12);
    for (std::string_view statement : valveTypeStatements(type)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        auto* bullet = new QLabel(QStringLiteral("•"), this);
        bullet->setFont(ui::fixedFont(12));
        ui::setTextColor(bullet, ui::colors::secondaryText());
        // Top alignment keeps the bullet beside the first line when the statement wraps.
        row->addWidget(bullet, 0, Qt::AlignTop);
        auto* textLabel = new ui::PlainLabel(ui::toQString(statement), this);
        textLabel->setFont(ui::fixedFont(12));
        textLabel->setWordWrap(true);
        row->addWidget(textLabel, 1, Qt::AlignTop);
        statements->addLayout(row);
    }
    column->addLayout(statements);
    // Exactly as wide as the sheet's frame and as tall as its wrapped statements.
    const int height = column->hasHeightForWidth() ? column->totalHeightForWidth(kWidth) : column->totalSizeHint().height();
    // Must come after every row has been added, since the height is computed from the complete
    // layout.
    setFixedSize(kWidth, height);
}

}  // namespace hlm::app::reference
