#pragma once
// The Performance tab: the low-ΔP ring-valve card of the analysed stage, the
// valve-loss and Cv_eff charts, and the engineering results table.
#include "app/analysis/frame/ResultTab.h"

class QGroupBox;

namespace hlm::app::charts {
class ChartView;
}

namespace hlm::app::ui {
class TitledBox;
}

namespace hlm::app::results {

class LowDPRingCard;
class PerformanceTableView;

class PerformanceTab : public ResultTab {
    Q_OBJECT
public:
    explicit PerformanceTab(QWidget* parent = nullptr);

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const LowDPRingCard* lowDPCard() const { return m_lowDP; }
    const PerformanceTableView* table() const { return m_table; }
    const charts::ChartView* valveLossChart() const { return m_lossChart; }
    const charts::ChartView* cvEffChart() const { return m_cvChart; }

private:
    LowDPRingCard* m_lowDP = nullptr;
    ui::TitledBox* m_lossBox = nullptr;
    charts::ChartView* m_lossChart = nullptr;
    ui::TitledBox* m_cvBox = nullptr;
    charts::ChartView* m_cvChart = nullptr;
    QGroupBox* m_tableBox = nullptr;
    PerformanceTableView* m_table = nullptr;
};

}  // namespace hlm::app::results
