#pragma once
// The Performance tab: the low-ΔP ring-valve card of the analysed stage, the
// valve-loss and Cv_eff charts, and the engineering results table.
#include "app/analysis/ResultTab.h"

class QGroupBox;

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

private:
    LowDPRingCard* m_lowDP = nullptr;
    QGroupBox* m_tableBox = nullptr;
    PerformanceTableView* m_table = nullptr;
};

}  // namespace hlm::app::results
