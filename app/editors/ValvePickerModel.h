#pragma once
// The menu cells of the stage grid: the text a closed menu shows, the items it
// offers and what choosing one writes. Choosing a valve type or subtype keeps
// the subtype valid for the type and resets the restitution coefficient to the
// catalogue default, so a stage never holds a subtype its type does not offer
// after a choice.
#include <functional>
#include <string>
#include <vector>

#include "app/editors/StageGridModel.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::editors {

struct MenuChoice {
    std::string text;  //!< item title in the current language
    std::function<void(model::CompressorParams&)> apply;
};

//! Valve type t chosen: type t; the current subtype when t offers it, else t's
//! default subtype; the restitution default of that pair.
void chooseValveType(model::CompressorParams& params, model::ValveType type);
//! Subtype u chosen: subtype u and the restitution default of u with the stage's type.
void chooseSubtype(model::CompressorParams& params, model::ValveSubtype subtype);

//! Display name of the field's current value (the subtype menu also shows a
//! stored subtype that its type does not offer).
std::string menuCellText(CellKind kind, const model::CompressorParams& params);
//! The items of the menu in offering order; empty for a kind that is no menu.
std::vector<MenuChoice> menuChoices(CellKind kind, const model::CompressorParams& params);

}  // namespace hlm::app::editors
