#pragma once
// A plain container drawn as a rounded rectangle with a fill and a thin
// outline; the reference screens' cards, boxes and tables sit on it.
#include <QColor>
#include <QWidget>

namespace hlm::app::reference {

class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(QWidget* parent = nullptr);

    //! Corner radius [px], fill and outline (an invalid colour draws nothing).
    void setLook(double radius, const QColor& fill, const QColor& outline, double outlineWidth = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius = 6.0;
    QColor m_fill;
    QColor m_outline;
    double m_outlineWidth = 1.0;
};

//! A colour at a further opacity (the factors multiply).
QColor withOpacity(QColor color, double opacity);

//! The thin separator line between sections.
QWidget* hairline(QWidget* parent);

}  // namespace hlm::app::reference
