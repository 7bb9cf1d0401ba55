// Every number the Performance tab shows carries the id of the catalogued
// quantity it is: each cell of the results table, the P-V cards and the
// low-ΔP ring card, for every stage of the stage set. A row may show a number
// without an id only where it echoes what was entered.
#include <gtest/gtest.h>

#include <QStringList>

#include <set>
#include <string>

#include "app/analysis/performance/LowDPRingModel.h"
#include "app/analysis/performance/PVDiagramModel.h"
#include "app/analysis/performance/PerformanceRowsModel.h"
#include "app/ui/Text.h"
#include "core/analysis/LowDPRingDiagnostic.h"
#include "support/LanguageScope.h"
#include "StageSet.h"

namespace hlm::app {
namespace {

//! Rows whose numbers are the stage's entries, not results.
const std::set<QString>& inputEchoes() {
    static const std::set<QString> rows = {
        // The fixed API 618 velocity limits of each end, beside the tagged velocity row.
        QStringLiteral("API 618 Limit"),
        // The seat diameters the flow path was summed over, as entered.
        QStringLiteral("ΣD_mean path"),
        // The entered path exponent, or the note that there is none.
        ui::localizedText(l10n::L10n::polytropicN),
        // The gas dew point entered in Parameters.
        QStringLiteral("T_dew  (gas dew point at inlet,  entered by user)"),
    };
    return rows;
}

struct Untagged {
    std::string where;
    QString text;
};

void check(std::vector<Untagged>& out, const std::string& where, const QString& text, const analysis::ShownTags& tags) {
    if (showsUntaggedNumber(text, tags)) out.push_back({where, text});
}

std::string report(const std::vector<Untagged>& untagged) {
    std::string text;
    for (const Untagged& u : untagged) text += u.where + ": " + u.text.toStdString() + "\n";
    return text;
}

TEST(PerformanceNumbersTagged, EveryTableCellWithANumberNamesItsQuantity) {
    test::LanguageScope scope(l10n::AppLanguage::En);
    std::vector<Untagged> untagged;
    for (const Stage& s : stageSet()) {
        for (const results::VDARow& row : results::performanceRows(s.result, s.params)) {
            if (inputEchoes().contains(row.label)) continue;
            const std::string where = s.name + " / " + row.label.toStdString();
            const analysis::ShownTags valueTags =
                row.quantity ? analysis::ShownTags{{*row.quantity}} : analysis::ShownTags{};
            for (const QString* cell : {&row.heSuc, &row.ceSuc, &row.heDis, &row.ceDis})
                check(untagged, where, *cell, valueTags);
            check(untagged, where + " (stage)", row.stage, row.stageQuantities.empty() ? valueTags : row.stageQuantities);
        }
    }
    EXPECT_TRUE(untagged.empty()) << report(untagged);
}

TEST(PerformanceNumbersTagged, EveryPVCardAndLowDPFigureNamesItsQuantity) {
    test::LanguageScope scope(l10n::AppLanguage::En);
    std::vector<Untagged> untagged;
    bool ringCardSeen = false;
    for (const Stage& s : stageSet()) {
        const results::PVDiagramModel pv = results::pvDiagram(s.result, s.params);
        for (const auto* cards : {&pv.headEndWork, &pv.headEndPressures, &pv.crankEndWork})
            for (const results::PVCard& card : *cards)
                check(untagged, s.name + " / P-V " + card.label.toStdString(), card.value, card.quantities);
        const analysis::LowDPRingDiagnostic diag =
            analysis::LowDPRingDiagnostic::evaluate(s.params, s.params.pSucGauge, s.params.pDisGauge);
        if (!results::showsLowDPCard(diag)) continue;
        ringCardSeen = true;
        const results::LowDPCardHeader header = results::lowDPCardHeader(diag);
        check(untagged, s.name + " / low-ΔP header", header.subtitle, header.subtitleQuantities);
        for (const results::LowDPFigure& figure : results::lowDPFigures(s.result, s.params))
            check(untagged, s.name + " / low-ΔP " + figure.label.toStdString(), figure.value, figure.quantities);
    }
    EXPECT_TRUE(ringCardSeen) << "no stage of the set shows the low-ΔP ring card";
    EXPECT_TRUE(untagged.empty()) << report(untagged);
}

}  // namespace
}  // namespace hlm::app
