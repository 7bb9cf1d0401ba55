#include "app/analysis/frame/HealthCard.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/analysis/frame/CardColumns.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/SideBySide.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "app/ui/WrappedInCell.h"

namespace hlm::app::results {

namespace {

constexpr double kCardRadius = 12.0;

//! A thin bar filled to value / full in `color`; without a gauge, a red bar at
//! 0.75 opacity (a score of nothing).
class Gauge : public QWidget {
public:
    Gauge(double value, double full, bool showsGauge, const QColor& color, double scale, QWidget* parent)
        : QWidget(parent), m_fraction(full > 0.0 && std::isfinite(value) ? std::clamp(value / full, 0.0, 1.0) : 0.0),
          m_showsGauge(showsGauge), m_color(color) {
        setFixedSize(ui::scaled(60, scale), 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = rect();
        if (!m_showsGauge) {
            p.setBrush(charts::resolveColor(charts::ColorRole::Red, 0.75));
            p.drawRoundedRect(r, 3, 3);
            return;
        }
        p.setBrush(charts::resolveColor(charts::ColorRole::Secondary, 0.2));
        p.drawRoundedRect(r, 3, 3);
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * m_fraction, r.height()), 3, 3);
    }

private:
    double m_fraction;
    bool m_showsGauge;
    QColor m_color;
};

ui::PlainLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new ui::PlainLabel(text, parent);
    l->setFont(font);
    ui::setTextColor(l, color);
    return l;
}

}  // namespace

HealthCard::HealthCard(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, QWidget* parent)
    : QWidget(parent), m_model(healthCard(result, analysed)) {
    const double s = ui::uiScale(parent);
    const QColor secondary = ui::colors::secondaryText();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);  // taller when the sub-scores wrap
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(16, 12, 16, 12);

    // The total keeps its own width beside the sub-scores and stands over them where the card is narrow.
    auto* scoreBlock = new QWidget(this);
    scoreBlock->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* score = new QVBoxLayout(scoreBlock);
    score->setContentsMargins(0, 0, 0, 0);
    score->setSpacing(2);
    score->addWidget(label(ui::localizedText(l10n::L10n::healthScore), ui::scaledFont(11, s), secondary, this));
    const QColor totalColor = charts::resolveColor(m_model.totalColor);
    if (m_model.totalComputed) {
        auto* totalRow = new QHBoxLayout;
        totalRow->setSpacing(4);
        totalRow->addWidget(label(m_model.totalText, ui::scaledFont(36, s, QFont::DemiBold), totalColor, this), 0,
                            Qt::AlignBaseline);
        totalRow->addWidget(label(QStringLiteral("/ 120"), ui::scaledFont(14, s), secondary, this), 0,
                            Qt::AlignBaseline);
        totalRow->addStretch(1);
        score->addLayout(totalRow);
    } else {
        // Why there is no total wraps inside the card, as the opening verdict does, never widening the page.
        auto* why = label(m_model.totalText, ui::scaledFont(10, s, QFont::DemiBold), totalColor, this);
        why->setWordWrap(true);
        why->setMaximumWidth(ui::scaled(220, s));
        score->addWidget(why);
    }
    score->addWidget(label(m_model.gradeText, ui::scaledFont(10, s), totalColor, this));
    if (!m_model.openingText.isEmpty()) {
        auto* opening = label(m_model.openingText, ui::scaledFont(10, s, QFont::DemiBold), ui::colors::bad(), this);
        opening->setWordWrap(true);
        opening->setMaximumWidth(ui::scaled(220, s));
        score->addWidget(opening);
    }

    // The sub-scores continue on a further line where the card is narrow (a large zoom, the assistant
    // panel open, a small screen) instead of widening the page past the view.
    constexpr int kChipGap = 12;
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips, kChipGap);
    std::vector<QWidget*> cells;
    const auto addChip = [flow, &cells](QWidget* cell) {
        flow->addWidget(cell);
        cells.push_back(cell);
    };
    for (const ScoreChip& chip : m_model.chips) {
        auto* cell = new QWidget(chips);
        cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);  // gauges line up along a line
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        const QColor color = charts::resolveColor(chip.color);
        auto* value = label(chip.valueText, ui::scaledFont(18, s, QFont::Medium), color, cell);
        if (QFontMetrics(value->font()).horizontalAdvance(chip.valueText) <= ui::scaled(96, s)) {
            column->addWidget(value, 0, Qt::AlignHCenter);
        } else {
            // Why the sub-score is not computed: a sentence, at the caption's size, wrapped
            // inside the chip rather than one line wider than the page.
            value->setFont(ui::scaledFont(10, s, QFont::DemiBold));
            ui::wrapInCell(value, ui::scaled(160, s));
            column->addWidget(value, 0);
        }
        // Long captions (German, Russian) wrap instead of widening the card past the screen.
        auto* caption = label(ui::localizedText(chip.label), ui::scaledFont(10, s), secondary, cell);
        ui::wrapInCell(caption, ui::scaled(96, s));
        column->addWidget(caption, 0);
        column->addStretch(1);  // gauges line up at the bottom whatever the captions' lines
        // A score not computed has no bar: an empty space of the bar's size keeps the row aligned.
        QWidget* gauge = chip.showsBar ? new Gauge(chip.gaugeValue, kSubScoreFull, chip.showsGauge, color, s, cell)
                                       : new QWidget(cell);
        gauge->setFixedSize(ui::scaled(60, s), 6);
        column->addWidget(gauge, 0, Qt::AlignHCenter);
        addChip(cell);
    }

    auto* life = new QWidget(chips);
    life->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    life->setToolTip(m_model.lifeToolTip);
    auto* lifeColumn = new QVBoxLayout(life);
    lifeColumn->setContentsMargins(0, 0, 0, 0);
    lifeColumn->setSpacing(4);
    const QColor lifeColor = charts::resolveColor(m_model.lifeColor);
    lifeColumn->addWidget(label(m_model.lifeText, ui::scaledFont(14, s, QFont::Medium), lifeColor, life), 0,
                          Qt::AlignHCenter);
    lifeColumn->addWidget(label(m_model.lifeTitle, ui::scaledFont(10, s), secondary, life), 0, Qt::AlignHCenter);
    lifeColumn->addStretch(1);
    lifeColumn->addWidget(new Gauge(m_model.lifeBarValue, kLifeBarFullHours, true, lifeColor, s, life), 0,
                          Qt::AlignHCenter);
    addChip(life);
    auto* arranged = new ui::SideBySide(scoreBlock, chips, 24, this);
    // Beside the total only where the sub-scores have room for half of them on a line: in less they
    // would stand one or two to a line down a tall card.
    arranged->setSecondWidthBeside([cells] {
        int widest = 0;
        for (const QWidget* cell : cells) widest = std::max(widest, cell->minimumSizeHint().width());
        const int count = static_cast<int>(cells.size());
        return results::cardColumnsWidth((count + 1) / 2, widest, kChipGap);
    });
    card->addWidget(arranged);
}

void HealthCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::colors::cardBackground());
    p.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
}

}  // namespace hlm::app::results
