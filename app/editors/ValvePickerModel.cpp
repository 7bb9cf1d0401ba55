/*
 * Gives the stage grid's menu cells their text and their items, and sizes the stage columns to fit
 * that text. A menu item is a closure that changes nothing until it is called with a stage's
 * parameters. Items for valve type and subtype go through chooseValveType and chooseSubtype,
 * because other fields depend on them; the remaining items set their one field directly.
 */
#include "app/editors/ValvePickerModel.h"

#include <algorithm>

#include "core/model/EOSModel.h"
#include "core/model/RingMaterial.h"
#include "core/model/SpringMaterial.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveFlowCoefficients.h"

namespace hlm::app::editors {

using model::CompressorParams;

void chooseValveType(CompressorParams& params, model::ValveType type) {
    // The type the stage already has: its subtype and a restitution the user typed stay.
    if (type == params.valveType) return;
    params.valveType = type;
    const auto offered = model::allowedSubtypes(type);
    // A subtype the new type also offers is kept, and only one it lacks is replaced by the type's
    // default.
    if (std::find(offered.begin(), offered.end(), params.valveSubtype) == offered.end()) {
        params.valveSubtype = model::defaultSubtype(type);
    }
    // Must come after the subtype is settled, since the default depends on the pair; any earlier
    // it could belong to a subtype that was just replaced.
    params.restitutionCoeff = model::defaultRestitution(params.valveSubtype, type);
}

// Does not check that the stage's type offers the subtype. menuChoices takes its items from
// allowedSubtypes, and any other caller has to keep to that list too.
void chooseSubtype(CompressorParams& params, model::ValveSubtype subtype) {
    if (subtype == params.valveSubtype) return;
    params.valveSubtype = subtype;
    params.restitutionCoeff = model::defaultRestitution(subtype, params.valveType);
}

std::string menuCellText(CellKind kind, const CompressorParams& params) {
    switch (kind) {
        case CellKind::ValveTypeMenu: return std::string(model::localizedName(params.valveType));
        case CellKind::SubtypeMenu: return std::string(model::localizedName(params.valveSubtype));
        case CellKind::EosModelMenu: return std::string(model::localizedName(params.eosModel));
        case CellKind::RingMaterialMenu: return std::string(model::localizedName(params.ringMaterial));
        // The same raw name as the spring items in menuChoices, so the closed menu reads like the
        // item chosen.
        case CellKind::SpringMaterialMenu: return std::string(model::rawValue(params.springMaterial));
        default: return {};
    }
}

std::vector<MenuChoice> menuChoices(CellKind kind, const CompressorParams& params) {
    std::vector<MenuChoice> items;
    switch (kind) {
        case CellKind::ValveTypeMenu:
            for (auto t : model::kAllValveTypes) {
                // The loop value is captured by copy, because the item is called after the loop
                // has ended.
                items.push_back({std::string(model::localizedName(t)),
                                 [t](CompressorParams& p) { chooseValveType(p, t); }});
            }
            break;
        case CellKind::SubtypeMenu:
            // The list follows the stage's type at the time of the call, so it has to be built
            // again after the type changes.
            for (auto u : model::allowedSubtypes(params.valveType)) {
                items.push_back({std::string(model::localizedName(u)),
                                 [u](CompressorParams& p) { chooseSubtype(p, u); }});
            }
            break;
        case CellKind::EosModelMenu:
            for (auto m : model::kAllEOSModels) {
                items.push_back({std::string(model::localizedName(m)), [m](CompressorParams& p) { p.eosModel = m; }});
            }
            break;
        case CellKind::RingMaterialMenu:
            for (auto m : model::kAllRingMaterials) {
                items.push_back(
                    {std::string(model::localizedName(m)), [m](CompressorParams& p) { p.ringMaterial = m; }});
            }
            break;
        case CellKind::SpringMaterialMenu:
            // Always the stored English names, in every language.
            for (auto m : model::kAllSpringMaterials) {
                items.push_back({std::string(model::rawValue(m)), [m](CompressorParams& p) { p.springMaterial = m; }});
            }
            break;
        default: break;
    }
    return items;
}

// Has to name the same kinds as menuCellText and menuChoices: a menu kind left out here would no
// longer widen its column.
bool isMenuCell(CellKind kind) {
    switch (kind) {
        case CellKind::ValveTypeMenu:
        case CellKind::SubtypeMenu:
        case CellKind::EosModelMenu:
        case CellKind::RingMaterialMenu:
        case CellKind::SpringMaterialMenu: return true;
        default: return false;
    }
}

std::vector<int> stageColumnWidths(const std::vector<GridSectionModel>& sections,
                                   std::span<const CompressorParams> stages, int nominal, int chrome,
                                   const std::function<int(std::string_view)>& textWidth) {
    // One width per stage, in stage order; without stages the result is empty.
    std::vector<int> widths(stages.size(), nominal);
    for (const auto& section : sections) {
        for (const auto& row : section.rows) {
            if (row.rowKind != RowKind::Cells || !isMenuCell(row.cell)) continue;
            for (std::size_t i = 0; i < stages.size(); ++i) {
                // Each column keeps the largest need found so far. With nominal 90 and chrome 24,
                // a text of 100 widens its column to 124, while one of 50 needs 74 and leaves it
                // at 90.
                widths[i] = std::max(widths[i], textWidth(menuCellText(row.cell, stages[i])) + chrome);
            }
        }
    }
    return widths;
}

}  // namespace hlm::app::editors
