/*
 * Keeps one ready-made CandidateRow per candidate and serves it to Qt views as a flat, read-only
 * table. setCandidates builds the rows through candidateRow inside a model reset, so later reads
 * only look texts and colours up. cellLines arranges a row's texts into coloured segments for one
 * column, and data either hands those lines out whole for the delegate or flattens them to plain
 * text. Headers are not stored but asked for in the current language on every call.
 */
#include "app/optimizer/OptimizerCandidateTableModel.h"

#include "app/ui/TwoLines.h"

namespace hlm::app::optview {

OptimizerCandidateTableModel::OptimizerCandidateTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void OptimizerCandidateTableModel::setCandidates(std::vector<model::OptimizationCandidate> candidates,
                                                 std::optional<model::OptimizationCandidate> best,
                                                 const model::CompressorParams& stage) {
    // The rows are rebuilt between the begin and end calls because rowCount reads m_rows: a view
    // must not see the new size before it has dropped its old indexes.
    beginResetModel();
    m_candidates = std::move(candidates);
    m_rows.clear();
    // The best row is found by id, not by position, so the order of the list is free. Without a
    // best, no row is marked.
    for (const model::OptimizationCandidate& c : m_candidates)
        m_rows.push_back(candidateRow(c, best && best->id == c.id, stage));
    endResetModel();
}

void OptimizerCandidateTableModel::refreshHeaders() { emit headerDataChanged(Qt::Horizontal, 0, Count - 1); }

int OptimizerCandidateTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int OptimizerCandidateTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count; }

CellLines OptimizerCandidateTableModel::cellLines(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return {};
    const CandidateRow& r = m_rows[static_cast<std::size_t>(row)];
    auto one = [](const CellText& t, bool small = false) {
        return CellLines{{CellSegment{.text = t.text, .color = t.color, .small = small}}};
    };
    switch (column) {
        case Lift: return one(r.lift);
        case Spring: return one(r.spring);
        case Mass: return one(r.mass);
        case Preload: return one(r.preload);
        case Slot: return one(r.slot);
        case Type: return one(r.type, true);
        case Loss:
            return {{{.text = r.loss.text, .color = r.loss.color}},
                    {{.text = r.lossPercent.text, .color = r.lossPercent.color, .small = true}}};
        case BounceFlutter:
            // The slash belongs to the bounce segment and takes its colour, so the flutter figure
            // can be coloured on its own.
            return {{{.text = r.bounce.text + QStringLiteral("/"), .color = r.bounce.color, .small = true},
                     {.text = r.flutter.text, .color = r.flutter.color, .small = true}}};
        case FourDOF:
            return {{{.text = r.fourDOF.text, .color = r.fourDOF.color}},
                    {{.text = r.dynamicsPercent.text, .color = r.dynamicsPercent.color, .small = true}}};
        case Health: {
            std::vector<CellSegment> line{{.text = r.health.text, .color = r.health.color, .bold = true}};
            if (r.paretoMark) line.push_back({.text = QStringLiteral("✦"), .color = ColorRole::Indigo, .small = true});
            line.push_back({.text = r.feasibleMark.text, .color = r.feasibleMark.color, .small = true});
            return {line};
        }
        case Life: return one(r.life, true);
        default: return {};
    }
}

QVariant OptimizerCandidateTableModel::data(const QModelIndex& index, int role) const {
    // The tooltip branch below indexes m_rows directly and relies on this row check.
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()) || index.column() >= Count) return {};
    if (role == CellLinesRole) return QVariant::fromValue(cellLines(index.row(), index.column()));
    // Segments of a line are joined by a space and lines by a line break: a score "87" with the
    // mark "✓" reads "87 ✓".
    if (role == Qt::DisplayRole) {
        QStringList lines;
        for (const auto& line : cellLines(index.row(), index.column())) {
            QString text;
            for (const CellSegment& s : line) text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + s.text;
            lines << text;
        }
        return lines.join(QStringLiteral("\n"));
    }
    if (role == Qt::ToolTipRole && index.column() == Life) {
        const QString help = m_rows[static_cast<std::size_t>(index.row())].lifeHelp;
        return help.isEmpty() ? QVariant() : QVariant(help);
    }
    if (role == Qt::TextAlignmentRole) {
        const bool trailing = index.column() == Loss || index.column() == FourDOF;
        return QVariant::fromValue(Qt::AlignVCenter | (trailing ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant OptimizerCandidateTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range is checked before the cast, since a negative section would become a huge array
    // index.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Count) return {};
    // Two lines, so a heading ("Оценка состояния") is no wider than the figures under it.
    return ui::onTwoLines(candidateTableHeaders()[static_cast<std::size_t>(section)]);
}

}  // namespace hlm::app::optview
