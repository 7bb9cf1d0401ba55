#pragma once
// A small capsule label of the Analysis screen's header: the text in its
// colour on the same colour at low opacity, with a faint outline.
#include <QColor>
#include <QWidget>

namespace hlm::app::results {

class StatusPill : public QWidget {
    Q_OBJECT
public:
    //! The label is plain text, already formatted; the scale is read from `parent`.
    StatusPill(const QString& label, const QColor& color, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QColor m_color;
    double m_scale = 1.0;
};

}  // namespace hlm::app::results
