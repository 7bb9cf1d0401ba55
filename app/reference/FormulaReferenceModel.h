#pragma once
// The formula reference: thirteen fixed sections of formula blocks (English
// texts compiled from app/reference/data/formula_sections.json), and the
// open/closed state of the tab's sections.
#include <QString>

#include <optional>
#include <set>
#include <span>
#include <vector>

namespace hlm::app::reference {

//! One formula block. Texts hold their line feeds and column-aligning blanks.
struct FormulaBlock {
    QString label;
    QString formula;
    std::optional<QString> note;
    std::optional<QString> ref;
    bool isWarning = false;

    bool operator==(const FormulaBlock&) const = default;
};

struct FormulaSection {
    QString id;        //!< unique short key ("eos")
    QString title;     //!< begins with the section's printed number
    QString subtitle;
    QString icon;      //!< symbol name shown before the title
    std::vector<FormulaBlock> blocks;

    bool operator==(const FormulaSection&) const = default;
};

//! The thirteen sections in display order; built once, then shared.
std::span<const FormulaSection> formulaSections();

//! A block label as shown: upper case by full Unicode case mapping.
QString blockLabelText(const QString& label);

//! Which sections of the tab are open. Starts with only the first ("eos").
class FormulaSectionState {
public:
    bool isExpanded(const QString& id) const { return m_expanded.contains(id); }
    //! Opens a closed section or closes an open one; the others stay as they are.
    void toggle(const QString& id);
    const std::set<QString>& expanded() const { return m_expanded; }

private:
    std::set<QString> m_expanded{QStringLiteral("eos")};
};

}  // namespace hlm::app::reference
