#pragma once
// The Performance tab: the low-ΔP ring-valve card of the analysed stage, above
// the place of the engineering results table.
#include "app/analysis/ResultTab.h"

namespace hlm::app::ui {
class EmptyState;
}

namespace hlm::app::results {

class LowDPRingCard;

class PerformanceTab : public ResultTab {
    Q_OBJECT
public:
    explicit PerformanceTab(QWidget* parent = nullptr);

    void refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) override;
    const LowDPRingCard* lowDPCard() const { return m_lowDP; }

private:
    LowDPRingCard* m_lowDP = nullptr;
    ui::EmptyState* m_table = nullptr;
};

}  // namespace hlm::app::results
