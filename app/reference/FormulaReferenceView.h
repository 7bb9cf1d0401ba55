#pragma once
// The Formula Reference tab: a title, the thirteen collapsible sections of the
// formula reference (only the first open at first) and the line of literature
// references. Read-only; its only state is which sections are open.
#include <QAbstractButton>
#include <QScrollArea>

#include <vector>

#include "app/reference/FormulaReferenceModel.h"
#include "app/ui/UiScale.h"

class QLabel;
class QVBoxLayout;

namespace hlm::app::reference {

//! The header row of one section; a click anywhere on it toggles the section.
class FormulaSectionHeader : public QAbstractButton {
    Q_OBJECT
public:
    FormulaSectionHeader(const FormulaSection& section, double scale, QWidget* parent = nullptr);
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QLabel* m_chevron = nullptr;
};

class FormulaReferenceView : public QScrollArea, public ui::ScaleAware {
    Q_OBJECT
public:
    explicit FormulaReferenceView(QWidget* parent = nullptr);

    void applyScale(double scale) override;

    //! Opens or closes the section with `id` at once.
    void toggle(const QString& id);
    const FormulaSectionState& state() const { return m_state; }

    //! @name For tests and screenshots
    //! @{
    FormulaSectionHeader* header(const QString& id) const;
    //! The block column of an open section; nullptr while it is closed.
    QWidget* blocks(const QString& id) const;
    //! @}

private:
    struct SectionWidgets {
        QString id;
        FormulaSectionHeader* header = nullptr;
        QWidget* blocks = nullptr;  //!< built on first opening
    };

    void build();
    void showSection(SectionWidgets& section);

    double m_scale = 1.0;
    FormulaSectionState m_state;
    std::vector<SectionWidgets> m_sections;
};

//! One formula block: capitalised label, formula box, note and reference.
QWidget* formulaBlockWidget(const FormulaBlock& block, double scale, QWidget* parent);

}  // namespace hlm::app::reference
