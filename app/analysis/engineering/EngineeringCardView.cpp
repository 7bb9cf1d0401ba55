#include "app/analysis/engineering/EngineeringCardView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "app/analysis/frame/TabSections.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

using charts::ColorRole;

namespace {

//! Narrowest a long value's column is squeezed to before its text wraps [pt]: a
//! value gets its whole width where the row has room, and a small screen beside
//! the panel wraps it rather than widen the page.
constexpr double kValueColumnCapPt = 120.0;
//! Narrowest a row's label is squeezed to, wrapping between its words [pt]: a
//! small screen two zoom steps up keeps the value and unit beside it.
constexpr double kLabelColumnMinPt = 120.0;
//! Widest a unit's word keeps the unit column before it wraps inside the word [pt].
constexpr double kUnitWordCapPt = 120.0;

//! Plain text that wraps, between words where it can and anywhere in a long
//! token (a number or a name typed without blanks), so no text widens the tab.
ui::WrappingLabel* textLabel(const QString& text, QFont font, const QColor& color, QWidget* parent,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new ui::WrappingLabel(parent);
    label->setText(text);
    label->setFont(font);
    label->setColor(color);
    label->setAlignment(alignment);
    return label;
}

QFont textFont(const CardText& t, double s) { return ui::scaledFont(t.sizePt, s, t.medium ? QFont::Medium : QFont::Normal); }

//! Keeps a short text on one line; a text wider than `capPx` wraps at that width.
void keepOnOneLineUpTo(ui::WrappingLabel* label, int capPx, int floorPx = 0) {
    const int natural = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
    label->setMinimumWidth(std::max(floorPx, std::min(natural, capPx)));
}

QWidget* rowWidget(const CardRow& row, double s, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(10, 5, 10, 5);  // fixed points, whatever the scale
    auto* label = textLabel(row.label, ui::scaledFont(11, s), ui::colors::secondaryText(), holder);
    label->setMinimumWidth(ui::scaled(kLabelColumnMinPt, s));
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Preferred);
    expanding.setHeightForWidth(true);
    label->setSizePolicy(expanding);
    layout->addWidget(label, 1);
    auto* value = textLabel(row.value, ui::scaledFont(12, s, QFont::Medium), charts::resolveColor(ColorRole::Primary), holder,
                            Qt::AlignRight | Qt::AlignVCenter);
    keepOnOneLineUpTo(value, ui::scaled(kValueColumnCapPt, s));
    layout->addWidget(value, 0);
    if (!row.unit.isEmpty()) {
        auto* unit = textLabel(row.unit, ui::scaledFont(11, s), ui::colors::secondaryText(), holder);
        // A long unit note gives way first in a narrow window: it wraps between
        // its words, the value stays whole, and a unit ("m/s") is never split;
        // only a token longer than any unit wraps inside itself.
        int widestWord = 0;
        for (const QString& word : ui::withUnitsKeptWhole(row.unit).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, QFontMetrics(unit->font()).horizontalAdvance(word) + 2);
        unit->setMinimumWidth(std::clamp(widestWord, ui::scaled(60, s), ui::scaled(kUnitWordCapPt, s)));
        layout->addWidget(unit, 0);
    }
    if (row.mark != RowMark::None) layout->addWidget(new RowMarkSymbol(row.mark, s, holder), 0, Qt::AlignVCenter);
    return holder;
}

}  // namespace

RowMarkSymbol::RowMarkSymbol(RowMark mark, double s, QWidget* parent)
    : QWidget(parent), m_mark(mark), m_sizePx(ui::scaled(12, s)) {
    setFixedSize(m_sizePx, m_sizePx);
    setToolTip(mark == RowMark::Pass       ? QStringLiteral("pass")
               : mark == RowMark::Exceeded ? QStringLiteral("fails")
                                           : QStringLiteral("warning"));
}

QSize RowMarkSymbol::sizeHint() const { return {m_sizePx, m_sizePx}; }

void RowMarkSymbol::paintEvent(QPaintEvent*) {
    if (m_mark == RowMark::None) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double w = box.width();
    QPen stroke(Qt::white, std::max(1.2, w * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (m_mark == RowMark::Pass) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::colors::good());
        p.drawEllipse(box);
        p.setPen(stroke);
        QPainterPath tick;
        tick.moveTo(box.left() + w * 0.27, box.top() + w * 0.52);
        tick.lineTo(box.left() + w * 0.44, box.top() + w * 0.69);
        tick.lineTo(box.left() + w * 0.74, box.top() + w * 0.34);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        return;
    }
    if (m_mark == RowMark::Exceeded) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::colors::bad());
        p.drawEllipse(box);
        p.setPen(stroke);
        p.drawLine(QPointF(box.left() + w * 0.32, box.top() + w * 0.32), QPointF(box.left() + w * 0.68, box.top() + w * 0.68));
        p.drawLine(QPointF(box.left() + w * 0.68, box.top() + w * 0.32), QPointF(box.left() + w * 0.32, box.top() + w * 0.68));
        return;
    }
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top());
    triangle.lineTo(box.right(), box.bottom());
    triangle.lineTo(box.left(), box.bottom());
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ui::colors::marginal());
    p.drawPath(triangle);
    p.setPen(stroke);
    const double x = box.center().x();
    p.drawLine(QPointF(x, box.top() + w * 0.38), QPointF(x, box.top() + w * 0.66));
    p.drawPoint(QPointF(x, box.top() + w * 0.84));
}

EngineeringCardView::EngineeringCardView(const CardBody& body, double s, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (body.hint) {
        column->setContentsMargins(8, 8, 8, 8);
        column->addWidget(textLabel(*body.hint, ui::scaledFont(11, s), ui::colors::secondaryText(), this));
        return;
    }
    for (const CardItem& item : body.items) {
        if (const auto* row = std::get_if<CardRow>(&item)) {
            column->addWidget(rowWidget(*row, s, this));
        } else if (const auto* rule = std::get_if<CardDivider>(&item)) {
            column->addWidget(divider(rule->padPt, this));
        } else if (const auto* line = std::get_if<CardLine>(&item)) {
            if (line->topPt > 0) column->addSpacing(line->topPt);
            column->addWidget(textLabel(line->text.text, textFont(line->text, s), charts::resolveColor(line->text.color), this));
            if (line->bottomPt > 0) column->addSpacing(line->bottomPt);
        } else if (const auto* tiles = std::get_if<CardTiles>(&item)) {
            column->addWidget(cardGrid(tiles->tiles, tiles->columns, s, this));
        } else if (const auto* gauges = std::get_if<CardGaugePair>(&item)) {
            auto* pair = new QWidget(this);
            auto* layout = new QHBoxLayout(pair);
            layout->setContentsMargins(4, 8, 4, 8);
            const auto addGauge = [&](const CardGauge& g) {
                auto* stack = new QVBoxLayout;
                stack->setSpacing(4);
                const QColor color = charts::resolveColor(g.color);
                stack->addWidget(textLabel(g.label, ui::scaledFont(11, s, QFont::Medium), charts::resolveColor(ColorRole::Primary), pair));
                stack->addWidget(textLabel(g.value, ui::scaledFont(18, s, QFont::DemiBold), color, pair));
                stack->addWidget(textLabel(g.verdict, ui::scaledFont(10, s), color, pair));
                layout->addLayout(stack, 1);
            };
            addGauge(gauges->left);
            auto* separator = new QFrame(pair);
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Plain);
            separator->setFixedHeight(50);
            ui::setTextColor(separator, charts::resolveColor(ColorRole::Secondary, 0.4));
            layout->addWidget(separator);
            addGauge(gauges->right);
            column->addWidget(pair);
        } else if (const auto* note = std::get_if<CardFootnote>(&item)) {
            auto* footer = new QWidget(this);
            auto* layout = new QHBoxLayout(footer);
            layout->setContentsMargins(0, note->topPt, 0, 0);
            layout->addWidget(textLabel(note->note.text, textFont(note->note, s), charts::resolveColor(note->note.color), footer), 1);
            if (!note->verdict.empty()) {
                auto* verdicts = new QVBoxLayout;
                verdicts->setSpacing(2);
                for (const CardText& v : note->verdict) {
                    auto* label = textLabel(v.text, textFont(v, s), charts::resolveColor(v.color), footer,
                                            Qt::AlignRight | Qt::AlignVCenter);
                    keepOnOneLineUpTo(label, ui::scaled(kValueColumnCapPt * 1.5, s));
                    verdicts->addWidget(label);
                }
                layout->addLayout(verdicts, 0);
            }
            column->addWidget(footer);
        }
    }
}

}  // namespace hlm::app::results
