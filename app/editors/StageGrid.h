#pragma once
// The grid of stage parameters: one column per stage, one labelled row per
// parameter in collapsible sections, a header cell per stage that selects it.
// Rows come from the display model (StageGridModel); every committed cell
// writes its stage's record back into the store. Values changed elsewhere are
// refreshed in place; the widgets are rebuilt only when the rows, labels, stage
// count or scale change, and never while a cell holds an uncommitted edit.
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/editors/CutFieldCover.h"
#include "app/editors/StageGridModel.h"
#include "core/model/ValveCatalogue.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::editors {

class CommitLineEdit;
class LowDPRingBadge;
class StageHeaderCell;

class StageGrid : public QWidget {
    Q_OBJECT
public:
    //! Nominal widths of the label column and of one stage column.
    static constexpr double kLabelWidth = 220.0;
    static constexpr double kCellWidth = 130.0;
    //! What a menu button adds to its text (margins and the pop-up arrow), before scaling.
    static constexpr double kMenuChrome = 22.0;

    StageGrid(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    //! Shows the "Show type diagram" line; the presenter receives the selected
    //! stage's valve type. Without one the line is absent.
    void setValveSketchPresenter(std::function<void(model::ValveType)> presenter);

    //! Follows the store: refreshes values in place or rebuilds when needed.
    void refresh();
    void setScale(double scale);
    //! From the grid's left edge to the end of the label column [px].
    int labelColumnRight() const;
    //! The height of the row of stage heads at the grid's top [px].
    int headerRowHeight() const;
    //! Each stage column and the span of its number fields, as laid out now.
    std::vector<StageColumnSpan> stageColumnSpans() const;

    //! @name For tests and screenshots
    //! @{
    CommitLineEdit* lineEdit(std::string_view rowKey, int stage) const;
    QCheckBox* checkBox(std::string_view rowKey, int stage) const;
    QToolButton* menuButton(std::string_view rowKey, int stage) const;
    StageHeaderCell* headerCell(int stage) const;
    LowDPRingBadge* badge() const { return m_badge; }
    QPushButton* typeDiagramButton() const { return m_typeDiagramButton; }
    bool hasRow(std::string_view rowKey) const;
    bool hasSection(std::string_view sectionKey) const;
    std::string rowLabel(std::string_view rowKey) const;
    int rebuildCount() const { return m_rebuildCount; }
    void setSectionExpanded(const std::string& sectionKey, bool expanded);
    //! @}

private:
    struct Cell {
        GridRowModel row;
        int stage = 0;
        CommitLineEdit* edit = nullptr;
        QCheckBox* check = nullptr;
        QToolButton* menu = nullptr;
        QWidget* box = nullptr;  //!< the stage column's frame around the cell
    };

    std::vector<model::CompressorParams> stages() const;
    StageGridContext context() const;
    std::vector<GridSectionModel> currentSections(const std::vector<model::CompressorParams>& stages) const;
    std::string rebuildKey(const std::vector<GridSectionModel>& sections, std::size_t stageCount) const;
    bool editInProgress() const;
    void rebuild(std::vector<GridSectionModel> sections, std::size_t stageCount);
    void refreshValues(const std::vector<model::CompressorParams>& stages);
    void fitColumnWidths(const std::vector<model::CompressorParams>& stages);
    QWidget* buildHeaderRow(std::size_t stageCount);
    QWidget* buildSection(const GridSectionModel& section, std::size_t stageCount);
    QWidget* buildRow(const GridRowModel& row, std::size_t stageCount);
    QWidget* buildCell(const GridRowModel& row, int stage);
    void commitText(const GridRowModel& row, int stage, const QString& text);
    void writeStage(int stage, const std::function<void(model::CompressorParams&)>& change);
    const Cell* findCell(std::string_view rowKey, int stage) const;

    ProjectStore& m_store;
    std::function<void(model::ValveType)> m_sketchPresenter;
    double m_scale = 1.0;

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    std::vector<Cell> m_cells;
    std::vector<StageHeaderCell*> m_headers;
    QWidget* m_headerRow = nullptr;
    std::vector<int> m_columnWidths;
    LowDPRingBadge* m_badge = nullptr;
    QPushButton* m_typeDiagramButton = nullptr;
    std::vector<GridSectionModel> m_sections;
    std::map<std::string, bool> m_expanded;
    std::string m_builtKey;
    bool m_rebuildPending = false;
    int m_rebuildCount = 0;
};

//! The title cell of one stage column: "Stage n" over its pressures; a click
//! selects the stage in the store.
class StageHeaderCell : public QWidget {
    Q_OBJECT
public:
    StageHeaderCell(int stage, double scale, QWidget* parent = nullptr);
    void setContent(const QString& title, const QString& subtitle, bool selected);
    QString title() const;
    QString subtitle() const;
    bool isSelected() const { return m_selected; }

signals:
    void clicked(int stage);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_stage = 0;
    bool m_selected = false;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
};

}  // namespace hlm::app::editors
