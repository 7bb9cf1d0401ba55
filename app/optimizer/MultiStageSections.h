#pragma once
// The result sections of the Multi-Stage tab, laid out from the summary's
// plain data: the totals tiles, the stage table, the power chart with its
// legend row and the interstage table. Read-only; fonts at the interface scale.
#include <QWidget>

#include <array>
#include <vector>

#include "app/optimizer/MultiStageModel.h"

namespace hlm::app::multistage {

//! Five equal flexible columns, 10 pt apart.
QWidget* totalsGrid(const std::array<TotalsTile, 5>& tiles, double s, QWidget* parent);

//! Title, the suction/discharge legend band and the table card.
QWidget* stagePerformanceSection(const StageTable& table, double s, QWidget* parent);

//! Title, the stacked bar chart on its card and the legend row with the total.
QWidget* powerDistributionSection(const charts::ChartDescription& chart, const QString& totalText, double s,
                                  QWidget* parent);

//! Title and the table of conditions after each intercooler.
QWidget* interstageSection(const std::vector<InterstageRow>& rows, double s, QWidget* parent);

}  // namespace hlm::app::multistage
