/*
 * Turns the compiled-in C string tables into QString sections once and hands out a view of them,
 * and switches section ids in and out of the open set. The data structs stand before the include
 * because the generated table is written in terms of them.
 */
#include "app/reference/FormulaReferenceModel.h"

#include <array>

namespace hlm::app::reference {

namespace {

//! A block as the data file gives it; nullptr marks an absent note or reference.
struct FormulaBlockData {
    const char* label;
    const char* formula;
    const char* note;
    const char* ref;
    bool isWarning;
};

struct FormulaSectionData {
    const char* id;
    const char* title;
    const char* subtitle;
    const char* icon;
    std::span<const FormulaBlockData> blocks;
};

#include "generated/app/reference/FormulaSectionsData.inc"

// A null pointer becomes nullopt, whereas an empty string would stay a present, empty text.
std::optional<QString> optionalText(const char* text) {
    if (text == nullptr) return std::nullopt;
    return QString::fromUtf8(text);
}

std::vector<FormulaSection> buildSections() {
    std::vector<FormulaSection> sections;
    for (const FormulaSectionData& s : kFormulaSectionData) {
        FormulaSection section{.id = QString::fromUtf8(s.id),
                               .title = QString::fromUtf8(s.title),
                               .subtitle = QString::fromUtf8(s.subtitle),
                               .icon = QString::fromUtf8(s.icon),
                               .blocks = {}};
        for (const FormulaBlockData& b : s.blocks) {
            section.blocks.push_back({.label = QString::fromUtf8(b.label),
                                      .formula = QString::fromUtf8(b.formula),
                                      .note = optionalText(b.note),
                                      .ref = optionalText(b.ref),
                                      .isWarning = b.isWarning});
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

}  // namespace

std::span<const FormulaSection> formulaSections() {
    // Built on the first call and kept until the program ends, so spans and references to the
    // sections stay valid between calls.
    static const std::vector<FormulaSection> sections = buildSections();
    return sections;
}

QString blockLabelText(const QString& label) { return label.toUpper(); }

void FormulaSectionState::toggle(const QString& id) {
    // erase() returns how many ids it removed: 1 means the section was open and is now closed, 0
    // means it was closed and is inserted.
    if (!m_expanded.erase(id)) m_expanded.insert(id);
}

}  // namespace hlm::app::reference
