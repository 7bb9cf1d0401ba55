#pragma once
// The Comparison tab: the score card, the live values of the last analysis,
// the filter bar, the capability table with its legend, and a Print button
// that saves the whole sheet as a one-page PDF and opens it.
#include <QScrollArea>

#include <functional>
#include <memory>

#include "app/reference/CapabilityTableModel.h"
#include "app/ui/UiScale.h"

class QPushButton;
class QVBoxLayout;

namespace hlm::app {
class LanguageState;
class ProjectStore;
class StoreDialogs;
}  // namespace hlm::app

namespace hlm::app::reference {

class FilterBar;

class ComparisonView : public QScrollArea, public ui::ScaleAware {
    Q_OBJECT
public:
    ComparisonView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);
    ~ComparisonView() override;

    void applyScale(double scale) override;

    //! The file question and the error notice (tests script them); the tab
    //! uses Qt dialogs until one is set.
    void setDialogs(StoreDialogs* dialogs) { m_dialogs = dialogs; }
    //! Opens a written PDF (the desktop's viewer unless replaced).
    void setDocumentOpener(std::function<void(const QString& path)> opener) { m_open = std::move(opener); }

    //! Asks for a file, writes the sheet to it and opens it; Cancel writes
    //! nothing, a failure is reported and nothing is opened.
    void exportComparisonPDF();

    //! @name For tests and screenshots
    //! @{
    CapFilter selectedFilter() const { return m_filter; }
    FilterBar* filterBar() const { return m_filterBar; }
    QPushButton* printButton() const { return m_print; }
    QWidget* table() const { return m_table; }
    QWidget* banner() const { return m_banner; }
    //! @}

private:
    void build();
    void showTable();

    ProjectStore& m_store;
    LanguageState& m_language;
    double m_scale = 1.0;
    CapFilter m_filter = CapFilter::All;
    std::unique_ptr<StoreDialogs> m_ownDialogs;
    StoreDialogs* m_dialogs = nullptr;
    std::function<void(const QString&)> m_open;
    QVBoxLayout* m_column = nullptr;
    FilterBar* m_filterBar = nullptr;
    QPushButton* m_print = nullptr;
    QWidget* m_table = nullptr;
    QWidget* m_banner = nullptr;
};

}  // namespace hlm::app::reference
