#pragma once
// The Report tab: the report's heading and key figures of the analysed stage,
// the executive-summary editor (it writes the project's summary at every
// edit) and the export button. Before an analysis it shows how to run one.
#include <QWidget>

#include <array>

#include "app/ui/UiScale.h"

class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app
namespace hlm::app::ui {
class EmptyState;
class MetricCard;
class PlainLabel;
}  // namespace hlm::app::ui

namespace hlm::app::report {

class ReportInfoBox;

class ReportView : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    //! The scale is read from `parent`.
    ReportView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    //! Rebuilds at the new scale in place: the scrolled-to part, the editor's
    //! cursor and its focus stay.
    void applyScale(double scale) override;

    //! @name For tests
    //! @{
    bool showsPlaceholder() const;
    QPlainTextEdit* summaryEditor() const { return m_summary; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* exportButton() const { return m_export; }
    //! The notes above the result ("Inputs changed since this run — run again"); empty when none.
    QString resultNotesText() const;
    const ui::MetricCard* card(std::size_t index) const { return m_cards.at(index); }
    //! @}

private:
    void build();
    //! build() at `scale`, keeping the place the user was at.
    void rebuildKeepingPlace(double scale);
    void refresh();
    void writeSummary();

    ProjectStore& m_store;
    double m_scale = 1.0;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    ui::EmptyState* m_placeholder = nullptr;
    ui::PlainLabel* m_method = nullptr;
    ui::PlainLabel* m_generated = nullptr;
    ui::PlainLabel* m_notes = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QPushButton* m_clear = nullptr;
    ReportInfoBox* m_projectInfo = nullptr;
    ReportInfoBox* m_operating = nullptr;
    std::array<ui::MetricCard*, 8> m_cards{};
    QPushButton* m_export = nullptr;
};

}  // namespace hlm::app::report
