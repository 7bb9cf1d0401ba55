#include "app/ui/MetricCard.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"

namespace hlm::app::ui {

namespace {
constexpr double kCornerRadius = 8.0;  // fixed, not scaled
constexpr double kSmallestValueFactor = 0.6;
//! Keeps the unit beside its number: the value shrinks towards its smallest size
//! to make room, and only where the two do not fit side by side even then (a long
//! unit on a very narrow card) does the unit go under the value.
class UnitUnderValue : public QObject {
public:
    UnitUnderValue(QWidget* card, QBoxLayout* row, ShrinkingLabel* value, PlainLabel* unit)
        : QObject(card), m_card(card), m_row(row), m_value(value), m_unit(unit) {
        card->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        const QMargins margins = m_card->layout()->contentsMargins();
        const int room = m_card->width() - margins.left() - margins.right();
        QFont smallest = m_value->font();
        smallest.setPixelSize(std::max(1, qRound(smallest.pixelSize() * kSmallestValueFactor)));
        const int valueWidth = QFontMetrics(smallest).horizontalAdvance(m_value->text());
        const int unitWidth = m_unit->isHidden() ? 0 : m_unit->sizeHint().width() + m_row->spacing();
        const auto direction = valueWidth + unitWidth > room ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        if (m_row->direction() != direction) m_row->setDirection(direction);
    }

    QWidget* m_card;
    QBoxLayout* m_row;
    ShrinkingLabel* m_value;
    PlainLabel* m_unit;
};

}  // namespace

MetricCard::MetricCard(const QString& label, const QString& value, const QString& unit, ColorRole color,
                       QWidget* parent)
    : QWidget(parent), m_color(color) {
    // Its height follows its width: a long caption or value takes a further line.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    m_label = new ShrinkingLabel(this);
    m_label->setText(label);
    // A caption keeps the zoom's size beside its neighbours' and takes a further line instead.
    m_label->setMinimumFactor(1.0);
    m_label->setWrapsBelowMinimum(true);
    column->addWidget(m_label);

    auto* row = new QHBoxLayout;
    m_valueRow = row;
    row->setContentsMargins(0, 0, 0, 0);
    m_value = new ShrinkingLabel(this);
    // A value too long for the card takes a further line rather than losing its end.
    m_value->setWrapsBelowMinimum(true);
    m_value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);  // its full width when there is room
    m_unit = new PlainLabel(unit, this);
    m_unit->setVisible(!unit.isEmpty());  // no unit: no text and no gap
    row->addWidget(m_value, 0, Qt::AlignBottom);
    row->addWidget(m_unit, 0, Qt::AlignBottom);
    row->addStretch(1);
    column->addLayout(row);
    m_reason = new WrappingLabel(this);
    column->addWidget(m_reason);
    setValue(value);
    new UnitUnderValue(this, row, m_value, m_unit);
    applyScale(uiScale(parent));
}

QString MetricCard::label() const { return m_label->text(); }
QString MetricCard::unit() const { return m_unit->text(); }

void MetricCard::setValue(const QString& value) {
    m_valueText = value;
    // A reason is a sentence: at the value's size it would fill the card.
    const std::optional<WithheldText> withheld = withheldText(value);
    const QString shown = withheld ? withheld->mark : value;
    m_value->setText(shown);
    const QString subLine = withheld ? withheld->reason : m_note;
    m_reason->setText(subLine);
    m_reason->setVisible(!subLine.isEmpty());
    // A figure alone may shrink to fit a narrow card; a value of several words (the driver share)
    // keeps the card's size and wraps between its words.
    m_value->setMinimumFactor(shown.contains(u' ') ? 1.0 : kSmallestValueFactor);
}

void MetricCard::setNote(const QString& note) {
    if (note == m_note) return;
    m_note = note;
    setValue(m_valueText);
}

void MetricCard::setUnit(const QString& unit) {
    m_unit->setText(unit);
    m_unit->setVisible(!unit.isEmpty());
}

void MetricCard::setColor(ColorRole color) {
    if (color == m_color) return;
    m_color = color;
    applyColors();
    update();
}

void MetricCard::applyScale(double scale) {
    m_scale = scale;
    m_label->setFont(scaledFont(10, scale));
    m_reason->setFont(m_label->font());
    m_value->setFont(scaledFont(17, scale, QFont::Medium));
    m_unit->setFont(scaledFont(10, scale));
    // Bottom-aligned, then lifted by the difference of descents: the unit sits
    // on the value's baseline.
    const int lift = QFontMetrics(m_value->font()).descent() - QFontMetrics(m_unit->font()).descent();
    m_unit->setContentsMargins(0, 0, 0, lift > 0 ? lift : 0);
    const int pad = scaled(10, scale);
    layout()->setContentsMargins(pad, pad, pad, pad);
    layout()->setSpacing(scaled(4, scale));
    m_valueRow->setSpacing(scaled(2, scale));
    applyColors();
}

QSize MetricCard::minimumSizeHint() const {
    const QSize layoutMinimum = QWidget::minimumSizeHint();
    QFont smallestValue = m_value->font();
    smallestValue.setPixelSize(std::max(1, qRound(smallestValue.pixelSize() * kSmallestValueFactor)));
    const QMargins margins = layout()->contentsMargins();
    const int whole = std::min(sizeHint().width(), widestWord(m_value->text(), smallestValue) + margins.left() + margins.right());
    return {std::max(layoutMinimum.width(), whole), layoutMinimum.height()};
}

int MetricCard::wholeWidth() const {
    const QMargins margins = layout()->contentsMargins();
    // A value of several words wraps between them, each number with its unit.
    const int unitWidth = m_unit->isHidden() ? 0 : m_valueRow->spacing() + m_unit->sizeHint().width();
    const int valueWidth = widestWord(withUnitsKeptWhole(m_value->text()), m_value->font()) + unitWidth;
    const int reasonWidth = m_reason->isHidden() ? 0 : widestWord(withUnitsKeptWhole(m_reason->text()), m_reason->font());
    return margins.left() + margins.right() +
           std::max({widestWord(withUnitsKeptWhole(m_label->text()), m_label->font()), valueWidth, reasonWidth});
}

void MetricCard::applyColors() {
    m_label->setColor(colors::secondaryText());
    m_reason->setColor(colors::secondaryText());
    m_value->setColor(highlight() ? resolveColor(m_color) : palette().color(QPalette::WindowText));
    setTextColor(m_unit, colors::tertiaryText());
}

void MetricCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, kCornerRadius, kCornerRadius);
    p.fillPath(path, colors::cardBackground());
    // The border is always there (clear when not highlighted), so the size never changes.
    QColor border = resolveColor(m_color);
    border.setAlphaF(highlight() ? 0.5f : 0.0f);
    p.setPen(QPen(border, 1.0));
    p.drawPath(path);
}

}  // namespace hlm::app::ui
