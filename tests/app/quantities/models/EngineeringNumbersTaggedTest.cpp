// Every number the Valve Engineering cards show is a catalogued quantity whose
// row or tile carries its id, for every stage of the stage set: a row that
// prints a computed figure on its own fails. The rows listed below only echo
// what was entered, the datasheet constants of the chosen material, or a
// citation and the constants of a formula, never a result of the analysis.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <string>
#include <variant>

#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

//! Rows whose number is no result of the analysis, by the start of their English label.
constexpr const char* kEchoRows[] = {
    // Entered dimensions, counts, preloads and speeds, or the defaults the engine took in their place.
    "b_ch  (seat channel width",
    "t_axial  (ring thickness",
    "Axial ring/plate thickness  t",
    "Spring preload  F_pre",
    "F_n  (spring preload",
    "Active coils  n_active",
    "Wire diameter  d_wire",
    "Free height  h_free  (entered)",
    "Dew point  T_dew  (entered",
    "Coefficient of restitution  e",
    "θ = æ_п.о/æ_max",
    "θ  (Table 6.2 row index)",
    "Cycles / hour  =  RPM × 60",
    // The ring geometry card restates the entered geometry and the sums the flow engine formed from it.
    "Seat Outer OD",
    "dInner_eff",
    "Centre-post bore",
    "Seat channel width b (used)",
    "Ring wall thickness t (used)",
    "ΣD_mean  suc / dis",
    "Lift",
    "Bore",
    "Piston area F_п",
    "HE Suc",
    // Datasheet constants of the chosen element or spring material.
    "σ_flex  (flexural strength, datasheet)",
    "SF  (design safety factor)",
    "σ_UTS  (",
    "Basquin exponent  b",
    "E  (Young's modulus)",
    "α  (CTE)",
    "ν  (Poisson's ratio)",
    "σ_flexural  (material allowable)",
    "η_rad  (",
    "Ring hardness  H",
    "k_s  (specific wear rate, material)",
    "PV limit  (material)",
    "μ_static",
    "μ_kinetic",
    // Citations, model descriptions and the fixed constants of a cited table.
    "Source",
    "Model",
    "κ  (spring duty coefficient)",
    "Cycle type",
};

bool echoesAnInput(const QString& label) {
    return std::ranges::any_of(kEchoRows, [&](const char* start) { return label.startsWith(QString::fromUtf8(start)); });
}

TEST(EngineeringNumbersTagged, EveryComputedNumberOfTheCardsCarriesItsQuantity) {
    test::LanguageScope english(l10n::AppLanguage::En);
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards) {
            const std::string where = card.title.toStdString() + " / ";
            for (const results::CardItem& item : card.body.items) {
                if (const auto* row = std::get_if<results::CardRow>(&item)) {
                    if (showsUntaggedNumber(row->value, row->quantities) && !echoesAnInput(row->label))
                        ADD_FAILURE() << where << row->label.toStdString() << " shows " << row->value.toStdString();
                } else if (const auto* tiles = std::get_if<results::CardTiles>(&item)) {
                    for (const results::MetricCardData& tile : tiles->tiles)
                        if (showsUntaggedNumber(tile.value, tile.quantities))
                            ADD_FAILURE() << where << tile.label.toStdString() << " shows " << tile.value.toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace hlm::app
