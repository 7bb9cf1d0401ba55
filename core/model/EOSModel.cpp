/*
 * Maps the equation-of-state choice to its stored text and back, and to a display name in which
 * only Peng-Robinson's goes through the language pick.
 */
#include "core/model/EOSModel.h"

#include "core/l10n/Language.h"
#include "core/model/EnumText.h"

namespace hlm::model {

std::string_view rawValue(EOSModel model) { return model == EOSModel::Aga8 ? "AGA-8" : "Peng-Robinson"; }

std::optional<EOSModel> eosModelFromRawValue(std::string_view text) {
    return model::matchRawValue<EOSModel>(kAllEOSModels, text);
}

std::string_view localizedName(EOSModel model) {
    if (model == EOSModel::Aga8) return "AGA-8";
    return l10n::pick("Peng-Robinson", "Peng-Robinson", "Пенг-Робинсон");
}

}  // namespace hlm::model
