// One way of writing a number per card: on no Valve Engineering card of the
// stage set (the demo's five stages, the other valve families, the shut, choked
// and starved stages) does a number of four digits or more in one unit appear
// both with its thousands set apart ("25 000 h") and without ("25000 h"); and a capped life reads one bound
// on every surface.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/analysis/engineering/ValveEngineeringModel.h"
#include "app/analysis/frame/HealthCardModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/assistant/SystemPrompt.h"
#include "app/assistant/ToolAnswers.h"
#include "app/optimizer/OptimizerCandidateModel.h"
#include "app/report/OptimizerPageModel.h"
#include "core/analysis/Materials.h"
#include "core/analysis/ShownQuantities.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

using results::CardItem;

//! A text of the card and the unit of the number it holds when the unit stands apart (a row's
//! value column); empty where the unit follows the number in the text itself.
struct CardText {
    QString text;
    QString unit;
};

std::vector<CardText> textsOf(const results::CardBody& body) {
    std::vector<CardText> out;
    if (body.hint) out.push_back({*body.hint, {}});
    const auto firstWord = [](const QString& unit) { return unit.trimmed().section(QLatin1Char(' '), 0, 0); };
    for (const CardItem& item : body.items) {
        if (const auto* row = std::get_if<results::CardRow>(&item)) {
            out.push_back({row->label, {}});
            out.push_back({row->value, firstWord(row->unit)});
            out.push_back({row->unit, {}});
        } else if (const auto* line = std::get_if<results::CardLine>(&item)) {
            out.push_back({line->text.text, {}});
        } else if (const auto* note = std::get_if<results::CardFootnote>(&item)) {
            out.push_back({note->note.text, {}});
            for (const results::CardText& verdict : note->verdict) out.push_back({verdict.text, {}});
        } else if (const auto* tiles = std::get_if<results::CardTiles>(&item)) {
            for (const results::MetricCardData& tile : tiles->tiles) {
                out.push_back({tile.label, {}});
                out.push_back({tile.value, firstWord(tile.unit)});
                out.push_back({tile.unit, {}});
            }
        } else if (const auto* gauges = std::get_if<results::CardGaugePair>(&item)) {
            for (const results::CardGauge* g : {&gauges->left, &gauges->right}) {
                out.push_back({g->value, {}});
                out.push_back({g->verdict, {}});
            }
        }
    }
    return out;
}

//! A number of a thousand or more as a card writes it, and its unit.
struct LongNumber {
    bool grouped = false;
    QString unit;
    QString seen;
};

//! The numbers of four digits or more in `t` with a unit: the one of the value column, or the
//! word right after the number. A number with no unit (a year, a formula's constant) says nothing.
std::vector<LongNumber> longNumbers(const CardText& t) {
    static const QRegularExpression number(
        QStringLiteral("(?<![\\d.])(\\d{1,3}(?: \\d{3})+|\\d{4,})(?![\\d])(?:\\.\\d+)?(?: ([^\\s\\d(),;×·=]+))?"));
    std::vector<LongNumber> out;
    for (auto it = number.globalMatch(t.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString unit = t.unit.isEmpty() ? m.captured(2) : t.unit;
        if (unit.isEmpty() || unit == QStringLiteral("—") || unit == QStringLiteral("/")) continue;
        out.push_back({m.captured(1).contains(QLatin1Char(' ')), unit, m.captured(0)});
    }
    return out;
}

TEST(OneWayPerCard, EachCardWritesTheLongNumbersOfAUnitOneWay) {
    test::LanguageScope english(l10n::AppLanguage::En);
    int longNumbersSeen = 0;
    for (const Stage& s : stageSet()) {
        SCOPED_TRACE(s.name);
        for (const results::EngineeringCard& card : results::valveEngineeringTab(s.result, s.params).cards) {
            std::map<QString, std::map<bool, QString>> byUnit;  // unit → grouped or not → one example
            for (const CardText& t : textsOf(card.body)) {
                for (const LongNumber& n : longNumbers(t)) {
                    byUnit[n.unit][n.grouped] = n.seen;
                    ++longNumbersSeen;
                }
            }
            for (const auto& [unit, ways] : byUnit) {
                if (ways.size() > 1)
                    ADD_FAILURE() << card.title.toStdString() << " writes '" << ways.at(true).toStdString()
                                  << "' beside '" << ways.at(false).toStdString() << "'";
            }
        }
    }
    EXPECT_GT(longNumbersSeen, 0) << "the cards of the set show lives of thousands of hours";
}

// The card read ">25k h", the optimizer table ">25k" and the report and the assistant ">25 000 h" for one
// capped life: every surface writes the cap as the one bound, in every language (the Performance row's
// field lives are held in PerformanceRowsModelTest).
TEST(OneWayPerSurface, ACappedLifeIsTheSameBoundOnEverySurface) {
    const QString bound = QStringLiteral(">25 000");
    const auto hasBound = [&](const QString& text) { return text.contains(bound) && !text.contains(QStringLiteral("25k")); };
    // A stage whose elements strike their seat so softly that the impact model caps the life.
    Stage s = stageNamed("demo stage 1");
    s.result.healthScore.estimatedLifeHours = analysis::kUnlimitedImpactLifeHours;
    for (const l10n::AppLanguage language : l10n::kAllLanguages) {
        const test::LanguageScope scope(language);
        EXPECT_TRUE(hasBound(results::healthCard(s.result, s.params).lifeText));
    }
    model::HLMProject project;
    project.params = s.params;
    project.gasMixture = s.mixture;
    const std::optional<analysis::AnalysisResult> held = s.result;
    const assistant::PromptSource source{.project = project, .result = held};
    EXPECT_NE(assistant::buildSystemPrompt(source).find("Est. life: >25 000 h"), std::string::npos);
    // An optimizer design whose end is at rest lasts the unlimited life.
    model::OptimizationCandidate atRest;
    atRest.valveType = model::ValveType::FlatRing;
    atRest.estimatedLifeHours = analysis::kUnlimitedImpactLifeHours;
    for (const QString& text : {optview::bestRowLifeText(atRest), optview::tableLifeText(atRest),
                                report::estimatedLifeText(analysis::kUnlimitedImpactLifeHours, false)}) {
        EXPECT_TRUE(hasBound(text)) << text.toStdString();
    }
    const std::vector<model::OptimizationCandidate> candidates{atRest};
    EXPECT_NE(assistant::optimizerResultsAnswer(candidates, nlohmann::json::object(), false).find(">25 000 h"), std::string::npos);
}

}  // namespace
}  // namespace hlm::app
