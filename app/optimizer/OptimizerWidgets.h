#pragma once
// Small pieces the Optimizer page is built from: a rounded tinted panel, a
// label-over-value chip, a sub-score bar, a chart with a badge in its corner
// and the read-only candidate table. Each only lays out what a model gives it.
#include <QFrame>
#include <QTableView>

#include <optional>
#include <vector>

#include "app/charts/ChartDescription.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "core/model/OptimizationCandidate.h"

class QLabel;

namespace hlm::app::charts {
class ChartView;
}

namespace hlm::app::optview {

class OptimizerCandidateTableModel;

//! A rounded rectangle filled with a colour at an opacity, optionally outlined.
class TintedPanel : public QFrame {
    Q_OBJECT
public:
    TintedPanel(ColorRole color, double fillOpacity, double radius, QWidget* parent = nullptr);
    //! A role of the palette's card colour instead of a tint (the translucent material).
    static TintedPanel* material(double radius, QWidget* parent);
    void setOutline(double opacity) { m_outlineOpacity = opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ColorRole> m_color;
    double m_fillOpacity = 0.0;
    double m_radius = 8.0;
    double m_outlineOpacity = 0.0;
};

//! Label above value, tinted in the chip's colour.
class OptChip : public TintedPanel {
    Q_OBJECT
public:
    OptChip(const OptChipModel& chip, double scale, QWidget* parent = nullptr);
};

//! Label, percentage and a 6-point bar filled by the score (0 = best).
class SubScoreBar : public QWidget {
    Q_OBJECT
public:
    SubScoreBar(const SubScoreModel& score, double scale, QWidget* parent = nullptr);
    const SubScoreModel& score() const { return m_score; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SubScoreModel m_score;
};

//! A chart with an optional white badge over its bottom-trailing corner.
class BadgedChart : public QWidget {
    Q_OBJECT
public:
    BadgedChart(const charts::ChartDescription& chart, const std::optional<QString>& badge, ColorRole badgeColor,
                double scale, QWidget* parent = nullptr);
    charts::ChartView* chart() const { return m_chart; }
    QLabel* badge() const { return m_badge; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    //! Inside the plot's bottom-trailing corner, clear of the axes and their ticks.
    void placeBadge();
    static constexpr double kBadgeInsetPx = 8.0;

    charts::ChartView* m_chart = nullptr;
    QLabel* m_badge = nullptr;
};

//! The read-only candidate table of fixed height, as wide as its columns: a
//! narrow page scrolls it sideways from outside (see `pinnedLift`). A wheel
//! turn it cannot scroll further goes on to the page.
class CandidateTable : public QTableView {
    Q_OBJECT
public:
    CandidateTable(std::vector<model::OptimizationCandidate> candidates,
                   const std::optional<model::OptimizationCandidate>& best, const model::CompressorParams& stage,
                   int heightPt, double scale, QWidget* parent = nullptr);
    OptimizerCandidateTableModel* tableModel() const { return m_model; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitWidthToColumns();

    OptimizerCandidateTableModel* m_model = nullptr;
};

//! `table` in a holder that scrolls it sideways where the page is narrower,
//! its Lift column kept in view meanwhile.
QWidget* pinnedLift(CandidateTable* table, QWidget* parent = nullptr);

}  // namespace hlm::app::optview
