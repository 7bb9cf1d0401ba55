#pragma once
// The parts of the Comparison tab: the score card, the banner of live values,
// the filter bar, the capability table and its legend. Font sizes follow the
// interface scale; paddings, widths and radii stay fixed.
#include <QWidget>

#include <array>

#include "app/reference/CapabilityTableModel.h"

class QPushButton;

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::reference {

//! The card with the capability score.
QWidget* scoreCardRow(double scale, QWidget* parent);

//! The eight values of `result` under the heading naming the analysed stage's maker, model, number and run.
QWidget* liveResultsBanner(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, int stageIndex,
                           double scale, QWidget* parent);

//! One button per filter; exactly one is tinted as selected.
class FilterBar : public QWidget {
    Q_OBJECT
public:
    FilterBar(CapFilter selected, double scale, QWidget* parent = nullptr);
    CapFilter selected() const { return m_selected; }
    QPushButton* button(CapFilter filter) const { return m_buttons[static_cast<std::size_t>(filter)]; }

signals:
    //! A button was pressed (also the selected one).
    void filterChosen(hlm::app::reference::CapFilter filter);

private:
    void tint();

    CapFilter m_selected;
    std::array<QPushButton*, kAllCapFilters.size()> m_buttons{};
};

//! The rows `filter` keeps, grouped by category, under the column headings.
QWidget* capabilityTable(CapFilter filter, double scale, QWidget* parent);

//! The legend of the marks and badges.
QWidget* legendRow(double scale, QWidget* parent);

}  // namespace hlm::app::reference
