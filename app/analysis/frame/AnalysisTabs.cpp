/*
 * Pairs each result tab with a test and a factory, and makes the view on request. createResultTab
 * falls back to an empty-state widget, so its caller gets a ResultTab to handle in the same way in
 * either case. As the rows stand, each has a factory and a test that passes.
 */
#include "app/analysis/frame/AnalysisTabs.h"

#include <QVBoxLayout>

#include <array>

#include "app/analysis/assessment/AssessmentTab.h"
#include "app/analysis/dynamics/CvBandTab.h"
#include "app/analysis/dynamics/FourDOFTab.h"
#include "app/analysis/dynamics/HeatTransferTab.h"
#include "app/analysis/dynamics/ODEDynamicsTab.h"
#include "app/analysis/performance/PVDiagramTab.h"
#include "app/analysis/performance/PerformanceTab.h"
#include "app/analysis/dynamics/PulsationTab.h"
#include "app/analysis/dynamics/RemainingLifeTab.h"
#include "app/analysis/dynamics/RodLoadTab.h"
#include "app/analysis/engineering/ValveEngineeringTab.h"
#include "app/ui/EmptyState.h"

namespace hlm::app::results {

namespace {

//! The program's empty state in place of a tab that has nothing to show.
class EmptyTab : public ResultTab {
public:
    EmptyTab(AnalysisTab tab, QWidget* parent) : ResultTab(parent), m_tab(tab) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 24, 0, 24);
        m_empty = new ui::EmptyState(title(tab), {}, QStringLiteral("analysis"), this);
        layout->addWidget(m_empty);
    }
    // The title is looked up again from the stored tab, so it follows a change of language.
    void refresh(const analysis::AnalysisResult&, const TabInputs&) override { m_empty->setTitle(title(m_tab)); }

private:
    AnalysisTab m_tab;
    ui::EmptyState* m_empty = nullptr;
};

bool always(const analysis::AnalysisResult&, const model::CompressorParams&) { return true; }

// Gives each view's constructor the plain function form the table stores. The new widget belongs
// to the parent passed in.
template <typename Tab>
ResultTab* make(QWidget* parent) {
    return new Tab(parent);
}

// The order must match the AnalysisTab values, since AnalysisView picks a row by the enum value; a
// swapped row would open another tab's view under the button.
const std::array<ResultTabEntry, kAllAnalysisTabs.size()> kTabs{{
    {AnalysisTab::Performance, always, make<PerformanceTab>},
    {AnalysisTab::PvDiagram, always, make<PVDiagramTab>},
    {AnalysisTab::OdeDynamics, always, make<ODEDynamicsTab>},
    {AnalysisTab::FourDOF, always, make<FourDOFTab>},
    {AnalysisTab::Pulsation, always, make<PulsationTab>},
    {AnalysisTab::HeatTransfer, always, make<HeatTransferTab>},
    {AnalysisTab::RodLoad, always, make<RodLoadTab>},
    {AnalysisTab::CvBand, always, make<CvBandTab>},
    {AnalysisTab::Rul, always, make<RemainingLifeTab>},
    {AnalysisTab::Plastinin, always, make<ValveEngineeringTab>},
    {AnalysisTab::Assessment, always, make<AssessmentTab>},
}};

}  // namespace

std::span<const ResultTabEntry> resultTabs() { return kTabs; }

ResultTab* createResultTab(const ResultTabEntry& entry, const analysis::AnalysisResult& result,
                           const TabInputs& inputs, QWidget* parent) {
    // Both functions are tested before use, because calling an empty std::function throws. The
    // result only decides whether the tab applies; it is not handed to the view here.
    if (entry.factory && entry.applies && entry.applies(result, inputs.stage)) return entry.factory(parent);
    return new EmptyTab(entry.key, parent);
}

}  // namespace hlm::app::results
