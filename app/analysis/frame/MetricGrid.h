#pragma once
// Twelve metric cards in three titled rows of four, as metricGrid() of
// MetricGridModel.h lists them.
#include <QWidget>

#include <vector>

#include "app/analysis/frame/MetricGridModel.h"

namespace hlm::app::ui {
class MetricCard;
}

namespace hlm::app::results {

class MetricGrid : public QWidget {
    Q_OBJECT
public:
    //! The scale is read from `parent`.
    MetricGrid(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, double driverKW,
               QWidget* parent = nullptr);

    const std::vector<ui::MetricCard*>& cards() const { return m_cards; }

private:
    std::vector<ui::MetricCard*> m_cards;
};

}  // namespace hlm::app::results
