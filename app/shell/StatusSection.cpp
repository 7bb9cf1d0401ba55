/*
 * Keeps a painted dot, a text line and a busy bar in step with one set of status flags. New state
 * enters through setStatus, which stores the flags first because lineColor reads them, and then
 * updates the three children. applyScale works from the stored flags, so a scale change needs no
 * new status.
 */
#include "app/shell/StatusSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"

namespace hlm::app::shell {

//! The 7 × 7 dot; its size is fixed, not scaled.
class StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget* parent) : QWidget(parent) { setFixedSize(kSize, kSize); }
    void setState(bool running, bool isError, bool isWarning) {
        m_running = running;
        m_error = isError;
        m_warning = isWarning;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Running and warning are tested before the error, while lineColor tests the error first:
        // a failure reported while work still runs shows an orange dot beside a red line.
        p.setBrush(m_running || m_warning ? ui::colors::marginal() : (m_error ? ui::colors::bad() : ui::colors::good()));
        p.drawEllipse(rect());
    }

private:
    static constexpr int kSize = 7;
    bool m_running = false;
    bool m_error = false;
    bool m_warning = false;
};

StatusSection::StatusSection(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    m_dot = new StatusDot(this);
    m_line = new ui::WrappingLabel(this);
    m_line->setElidesLongWords(true);  // a file path reads as one piece
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_line, 1);
    column->addLayout(row);

    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 0);  // indeterminate
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);
    column->addWidget(m_progress);
    // Comes last because it uses m_line and m_progress. All flags are still false here, so the
    // line starts in the secondary text colour.
    applyScale(ui::uiScale(parent));
}

void StatusSection::setStatus(const QString& line, bool running, bool isError, bool isWarning) {
    m_running = running;
    m_error = isError;
    m_warning = isWarning;
    m_line->setText(line);
    m_line->setColor(lineColor());
    m_dot->setState(running, isError, isWarning);
    m_progress->setVisible(running);
}

QColor StatusSection::lineColor() const {
    if (m_error) return ui::colors::bad();
    return m_warning ? ui::colors::marginal() : ui::colors::secondaryText();
}

QString StatusSection::line() const { return m_line->text(); }

// The bar's height is derived from its size hint, which a fixed height does not alter, so repeated
// calls do not shrink it further. A hint of 20 gives 14; a hint of 4 gives 3, which is raised to
// the minimum of 4.
void StatusSection::applyScale(double scale) {
    m_line->setFont(ui::scaledFont(10, scale));
    m_line->setColor(lineColor());
    // The busy indicator at 0.7 of its usual height.
    m_progress->setFixedHeight(qMax(4, qRound(m_progress->sizeHint().height() * 0.7)));
}

}  // namespace hlm::app::shell
