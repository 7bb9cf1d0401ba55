#pragma once
// One named value with its unit on a small tile; the value and the border take
// the colour of the value's verdict (ui::verdictColor): plain while it passes,
// orange for a caution, red when it fails. The card only draws: the caller
// passes the caption in the interface language and the value already formatted.
// A withheld figure ("not computed — <reason>") shows its first words in the
// value's place and its reason under them at the caption's size, wrapped.
#include <QWidget>

class QHBoxLayout;

#include "app/ui/ColorRole.h"
#include "app/ui/UiScale.h"

namespace hlm::app::ui {

class PlainLabel;
class ShrinkingLabel;
class WrappingLabel;

class MetricCard : public QWidget, public ScaleAware {
    Q_OBJECT
public:
    //! The scale is read from `parent` (1.0 without one).
    //! `color` Primary draws the card plain, any other colour flags the value and its border.
    MetricCard(const QString& label, const QString& value, const QString& unit = {},
               ColorRole color = ColorRole::Primary, QWidget* parent = nullptr);

    QString label() const;
    //! The value as given, a withheld figure's reason included.
    QString value() const { return m_valueText; }
    QString unit() const;
    ColorRole color() const { return m_color; }
    bool highlight() const { return m_color != ColorRole::Primary; }

    void setValue(const QString& value);
    //! A line under a figure that says what it holds (which cylinder end a total leaves out); empty hides
    //! it. A withheld figure shows its reason there instead.
    void setNote(const QString& note);
    //! An empty unit hides it, as at construction.
    void setUnit(const QString& unit);
    void setColor(ColorRole color);

    void applyScale(double scale) override;
    //! Room for the widest word of its value at its smallest size: a row short of room takes the same from
    //! every card, which would squeeze a short one to its padding first.
    QSize minimumSizeHint() const override;
    //! The narrowest width [px] at which its caption breaks only between words and its value stands at its
    //! full size beside its unit: a row of cards narrower than this takes a further row.
    int wholeWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();

    ShrinkingLabel* m_label = nullptr;
    ShrinkingLabel* m_value = nullptr;  //!< a long value shrinks, then wraps between words
    WrappingLabel* m_reason = nullptr;   //!< why a withheld figure is not shown, else the figure's note
    QString m_valueText;
    QString m_note;
    PlainLabel* m_unit = nullptr;
    QHBoxLayout* m_valueRow = nullptr;
    ColorRole m_color = ColorRole::Primary;
    double m_scale = 1.0;
};

}  // namespace hlm::app::ui
