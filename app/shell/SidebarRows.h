#pragma once
// The rows of the sidebar: a screen row (symbol and label, drawn selected when
// its screen is shown) and a saved-project row (symbol, title and customer,
// tinted when it is the open project). Both are drawn by hand so that every
// size follows the interface scale; both show their texts as plain text.
#include <QAbstractButton>

#include "app/shell/AppTab.h"
#include "app/shell/SavedProjects.h"

namespace hlm::app::shell {

class SidebarTabRow : public QAbstractButton {
    Q_OBJECT
public:
    SidebarTabRow(AppTab tab, QWidget* parent = nullptr);

    AppTab tab() const { return m_tab; }
    //! Looks the label up again in the current language.
    void retranslate();
    void setScale(double scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    //! Where the label is drawn, right of the icon.
    QRect textRect() const;
    //! The label as drawn: ended with "…" where the row is too narrow.
    QString shownText() const;
    //! A shortened label has its whole as the tool tip.
    void updateToolTip();

    AppTab m_tab;
    double m_scale = 1.0;
};

class ProjectRow : public QAbstractButton {
    Q_OBJECT
public:
    //! `title` is the row's text (savedProjectRowTitles).
    ProjectRow(const SavedProjectEntry& entry, const QString& title, QWidget* parent = nullptr);

    const SavedProjectEntry& entry() const { return m_entry; }
    //! The open project's row.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    void setScale(double scale);

    QSize sizeHint() const override;

signals:
    void deleteRequested(const hlm::app::shell::SavedProjectEntry& entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QFont titleFont() const;
    QFont customerFont() const;

    SavedProjectEntry m_entry;
    bool m_current = false;
    double m_scale = 1.0;
};

}  // namespace hlm::app::shell
