#pragma once
// The health-score card: the total of 120 with its grade, six sub-score chips
// with gauges, and the estimated life. It lays out healthCard() of
// HealthCardModel.h.
#include <QWidget>

#include "app/analysis/frame/HealthCardModel.h"

namespace hlm::app::results {

class HealthCard : public QWidget {
    Q_OBJECT
public:
    //! The scale is read from `parent`.
    HealthCard(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, QWidget* parent = nullptr);

    const HealthCardModel& model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HealthCardModel m_model;
};

}  // namespace hlm::app::results
