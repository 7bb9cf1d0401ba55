#pragma once
// The candidate table as a Qt table model: one row per candidate in the given
// order, eleven columns, read-only. Cells hand out their lines of coloured text
// segments (CellLinesRole); the table's delegate draws them.
#include <QAbstractTableModel>
#include <QMetaType>

#include <optional>
#include <vector>

#include "app/charts/ColorRole.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "core/model/OptimizationCandidate.h"

namespace hlm::app::optview {

//! A run of text in one colour; `small` cells use the table's small size.
struct CellSegment {
    QString text;
    ColorRole color = ColorRole::Primary;
    bool bold = false;
    bool small = false;
    bool operator==(const CellSegment&) const = default;
};
//! The lines of one cell, top to bottom, each a row of segments.
using CellLines = std::vector<std::vector<CellSegment>>;

class OptimizerCandidateTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Lift, Spring, Mass, Preload, Slot, Type, Loss, BounceFlutter, FourDOF, Health, Life, Count };
    static constexpr int CellLinesRole = Qt::UserRole + 1;

    explicit OptimizerCandidateTableModel(QObject* parent = nullptr);

    //! Shows `candidates` of `stage`; the lift of the row whose id is `best`'s is green.
    void setCandidates(std::vector<model::OptimizationCandidate> candidates,
                       std::optional<model::OptimizationCandidate> best, const model::CompressorParams& stage);
    //! Headers follow the language; call after it changed.
    void refreshHeaders();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    //! The lines of a cell (also for tests).
    CellLines cellLines(int row, int column) const;

private:
    std::vector<model::OptimizationCandidate> m_candidates;
    std::vector<CandidateRow> m_rows;
};

}  // namespace hlm::app::optview

Q_DECLARE_METATYPE(hlm::app::optview::CellLines)
