#pragma once
// The Optimizer page's result sections, each laid out from the page's
// OptimizerResults: the summary card with the best design of each end and the
// apply and undo buttons, the low-ΔP ring note, the no-feasible advisor and the
// result column of one valve end.
#include <QWidget>

#include <vector>

#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/optimizer/OptimizerResultsModel.h"

class QLabel;
class QPushButton;

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::optview {

class CandidateTable;

//! One end's best design: badges, chips, sub-score bars, summary and robustness lines.
class OptimizerBestRow : public QWidget {
    Q_OBJECT
public:
    OptimizerBestRow(const BestRowModel& row, double scale, QWidget* parent = nullptr);
    const BestRowModel& row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BestRowModel m_row;
};

//! Verdict, best rows, explanation, and the buttons that apply or undo the best design.
class OptimizerSummaryCard : public QWidget {
    Q_OBJECT
public:
    OptimizerSummaryCard(ProjectStore& store, const OptimizerResults& results, int stageIndex, double scale,
                         QWidget* parent = nullptr);
    QLabel* title() const { return m_title; }
    QLabel* verdictLabel() const { return m_verdictLabel; }
    QPushButton* applyButton() const { return m_apply; }
    //! Null when the stage has no snapshot to restore.
    QPushButton* undoButton() const { return m_undo; }
    const std::vector<OptimizerBestRow*>& bestRows() const { return m_bestRows; }
    //! The entered design's rows shown beside an end's best (OptimizerResults::enteredBeside).
    const std::vector<OptimizerBestRow*>& enteredRows() const { return m_enteredRows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_verdictLabel = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_undo = nullptr;
    std::vector<OptimizerBestRow*> m_bestRows;
    std::vector<OptimizerBestRow*> m_enteredRows;
};

//! "Ring valves excluded at ΔP = …" and why.
QWidget* lowDPRingNote(const model::CompressorParams& stage, double scale, QWidget* parent);

//! The orange advice card for ends without a feasible design (fixed sizes, English).
QWidget* noFeasibleAdvisor(const OptimizerResults& results, QWidget* parent);

//! The result column of one valve end.
class OptimizerEndColumn : public QWidget {
    Q_OBJECT
public:
    OptimizerEndColumn(const EndColumn& column, const model::CompressorParams& stage, double scale,
                       QWidget* parent = nullptr);
    CandidateTable* topTable() const { return m_topTable; }
    QLabel* header() const { return m_header; }

private:
    CandidateTable* m_topTable = nullptr;
    QLabel* m_header = nullptr;
};

}  // namespace hlm::app::optview
