#pragma once
// The Optimizer screen: one scrolling page over the store for the selected
// stage: the set-up card, and once the store holds candidates the summary card
// with apply and undo, the low-ΔP ring note, the no-feasible advisor and the
// two result columns. The derived lists are computed once per published
// candidate list. A new stage or valve type rebuilds the page from the top.
#include <QWidget>

#include "app/optimizer/OptimizerResultsModel.h"

class QScrollArea;
class QVBoxLayout;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::ui {
class PlainLabel;
class SideBySide;
}

namespace hlm::app::optview {

class OptimizerEndColumn;
class OptimizerSetupCard;
class OptimizerSummaryCard;

class OptimizerView : public QWidget {
    Q_OBJECT
public:
    //! The scale is read from `parent`.
    OptimizerView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    //! @name For tests and screenshots
    //! @{
    QString title() const;
    QString identity() const { return m_identity; }
    QWidget* page() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    //! The notes above the page (refused inputs, changed inputs); empty when none is shown.
    QString notesText() const;
    OptimizerSetupCard* setupCard() const { return m_setup; }
    //! Null while no best candidate exists.
    OptimizerSummaryCard* summaryCard() const { return m_summary; }
    QWidget* lowDPNote() const { return m_lowDPNote; }
    QWidget* advisor() const { return m_advisor; }
    OptimizerEndColumn* suctionColumn() const { return m_suctionColumn; }
    OptimizerEndColumn* dischargeColumn() const { return m_dischargeColumn; }
    //! The two end columns (null with no results).
    ui::SideBySide* endColumns() const { return m_columns; }
    const OptimizerResults& results() const { return m_results; }
    //! @}

private:
    //! Rebuilds the whole page when its identity changed (or always when `force`).
    void followIdentity(bool force);
    void rebuildPage();
    //! Recomputes the derived values from the store's candidates, then lays out the result sections.
    void recomputeResults();
    void rebuildResults();

    ProjectStore& m_store;
    LanguageState& m_language;
    double m_scale = 1.0;
    QString m_identity;
    OptimizerResults m_results;
    ui::PlainLabel* m_title = nullptr;
    ui::PlainLabel* m_notes = nullptr;  //!< refused inputs, inputs changed since the shown candidates
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    OptimizerSetupCard* m_setup = nullptr;
    QWidget* m_resultHost = nullptr;
    OptimizerSummaryCard* m_summary = nullptr;
    QWidget* m_lowDPNote = nullptr;
    QWidget* m_advisor = nullptr;
    OptimizerEndColumn* m_suctionColumn = nullptr;
    OptimizerEndColumn* m_dischargeColumn = nullptr;
    ui::SideBySide* m_columns = nullptr;
};

}  // namespace hlm::app::optview
