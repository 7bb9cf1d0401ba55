#pragma once
// One named value with its unit on a small tile; a highlighted card flags a
// value past its limit with an orange value and border. The card only draws:
// the caller passes the caption in the interface language and the value
// already formatted.
#include <QWidget>

class QHBoxLayout;

#include "app/ui/UiScale.h"

namespace hlm::app::ui {

class PlainLabel;
class ShrinkingLabel;

class MetricCard : public QWidget, public ScaleAware {
    Q_OBJECT
public:
    //! The scale is read from `parent` (1.0 without one).
    MetricCard(const QString& label, const QString& value, const QString& unit = {}, bool highlight = false,
               QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    QString unit() const;
    bool highlight() const { return m_highlight; }

    void setValue(const QString& value);
    //! An empty unit hides it, as at construction.
    void setUnit(const QString& unit);
    void setHighlight(bool highlight);

    void applyScale(double scale) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();

    ShrinkingLabel* m_label = nullptr;
    ShrinkingLabel* m_value = nullptr;  //!< a long value shrinks, then wraps between words
    PlainLabel* m_unit = nullptr;
    QHBoxLayout* m_valueRow = nullptr;
    bool m_highlight = false;
    double m_scale = 1.0;
};

}  // namespace hlm::app::ui
