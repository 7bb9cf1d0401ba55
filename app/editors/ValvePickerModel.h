#pragma once
// The menu cells of the stage grid: the text a closed menu shows, the items it
// offers and what choosing one writes. Choosing another valve type or subtype
// keeps the subtype valid for the type and resets the restitution coefficient
// to the catalogue default, so a stage never holds a subtype its type does not
// offer after a change of type. Choosing the one the stage already has changes
// nothing: a restitution the user typed is never rewritten unasked.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editors/StageGridModel.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::editors {

struct MenuChoice {
    std::string text;  //!< item title in the current language
    std::function<void(model::CompressorParams&)> apply;
};

//! Valve type t chosen: type t; the current subtype when t offers it, else t's
//! default subtype; the restitution default of that pair. The stage's own type: no change.
void chooseValveType(model::CompressorParams& params, model::ValveType type);
//! Subtype u chosen: subtype u and the restitution default of u with the stage's
//! type. The stage's own subtype: no change.
void chooseSubtype(model::CompressorParams& params, model::ValveSubtype subtype);

//! Display name of the field's current value (the subtype menu also shows a
//! stored subtype that its type does not offer).
std::string menuCellText(CellKind kind, const model::CompressorParams& params);
//! The items of the menu in offering order; empty for a kind that is no menu.
std::vector<MenuChoice> menuChoices(CellKind kind, const model::CompressorParams& params);

//! Whether the row's cells are menus (their text is a display name).
bool isMenuCell(CellKind kind);

//! The width of each stage column: `nominal`, or wider where the longest menu
//! text of that column (as `textWidth` measures it) plus `chrome` (the menu
//! button's and the cell's padding) needs more, so no name is ever cut.
std::vector<int> stageColumnWidths(const std::vector<GridSectionModel>& sections,
                                   std::span<const model::CompressorParams> stages, int nominal, int chrome,
                                   const std::function<int(std::string_view)>& textWidth);

}  // namespace hlm::app::editors
