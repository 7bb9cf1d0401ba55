#include "app/report/ReportTabModel.h"

#include <QLocale>

#include "app/analysis/dynamics/RodLoadModel.h"
#include "app/report/ReportPiecesModel.h"
#include "app/report/SummaryPageModel.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/model/EOSModel.h"
#include "core/util/Units.h"
#include "core/analysis/ShownQuantities.h"

namespace hlm::app::report {

namespace {

using l10n::L10n;
using ui::localizedText;
using ui::sprintf;

//! A user's text as every surface shows it: no direction mark turns the card around.
QString text(const std::string& s) { return ui::visibleText(ui::toQString(s)); }

}  // namespace

QString reportNavigationTitle(const model::CompressorParams& params) {
    return localizedText(L10n::report) + QStringLiteral(" — ") + text(params.customer);
}

QString reportGeneratedLine(const QDateTime& when) {
    return localizedText(L10n::generatedOn) + u' ' + reportDate(when.date()) + u' ' +
           QLocale::system().toString(when.time(), QLocale::ShortFormat);
}

ReportTabModel reportTab(const model::CompressorParams& p, const analysis::AnalysisResult& r) {
    const QString eos = ui::toQString(model::localizedName(p.eosModel));
    using analysis::QuantityId;
    const analysis::ShownQuantity ratio = analysis::shownQuantity(QuantityId::ModalFrequencyRatio, r, p);
    ReportTabModel m;
    m.navigationTitle = reportNavigationTitle(p);
    // The valve model named is the stage's own family, not the demo's rings.
    m.methodLine = QStringLiteral("Harlomet Pro v6.0 — Orsin Vell  ·  Coupled ODE  ·  Euler Pulsation  ·  ") + eos +
                   QStringLiteral(" EOS  ·  ") + ui::toQString(model::localizedName(p.valveType)) +
                   QStringLiteral("  ·  Modal");
    m.projectInfo = {
        {localizedText(L10n::customer), text(p.customer)},
        {localizedText(L10n::compressorID), text(p.compressorID)},
        {localizedText(L10n::manufacturer), text(p.manufacturer)},
        {localizedText(L10n::model), text(p.model)},
        {localizedText(L10n::engineer), text(p.engineer)},
        {localizedText(L10n::stageN), ui::integerText(p.stage)},
    };
    m.operatingConditions = {
        {localizedText(L10n::sucP), reportFigureText(p.pSucGauge, 3, "bar a")},
        {localizedText(L10n::disP), reportFigureText(p.pDisGauge, 3, "bar a")},
        {localizedText(L10n::sucT), sprintf("%.1f °C", p.tSucC)},
        {localizedText(L10n::eosModel), eos},
        tagged(localizedText(L10n::zFactor), analysis::shownQuantity(QuantityId::SuctionZ, r, p)),
        // The suction state's Cp/Cv beside the exponent k the stage's isentrope follows (the P-V tab's k).
        tagged(localizedText(L10n::kReal), analysis::shownQuantity(QuantityId::HeatCapacityRatio, r, p)),
        tagged(isentropicExponentLabel(), analysis::shownQuantity(QuantityId::IsentropicExponent, r, p)),
    };
    const analysis::ShownQuantity health = analysis::shownQuantity(QuantityId::HealthTotal, r, p);
    const analysis::ShownQuantity capacity = analysis::shownQuantity(QuantityId::Capacity, r, p);
    results::MetricCardData capacityCard = results::quantityCard(localizedText(L10n::capacity), capacity);
    capacityCard.note = ui::capacityEndNote(capacity, analysis::decideGasPassage(r, p));
    m.cards = {{
        {localizedText(L10n::healthScore),
         ui::healthTotalText(health, r.healthScore, QStringLiteral(" /120")), {},
         results::quantityCard({}, health).color, {{QuantityId::HealthTotal}}},
        results::quantityCard(localizedText(L10n::valveLoss), analysis::shownQuantity(QuantityId::ValveLossTotal, r, p)),
        capacityCard,
        results::quantityCard(localizedText(L10n::bounces), analysis::shownQuantity(QuantityId::BounceCount, r, p)),
        results::quantityCard(localizedText(L10n::dischargeTCorrected),
                              analysis::shownQuantity(QuantityId::DischargeTemperature, r, p)),
        results::quantityCard(localizedText(L10n::pulsation), analysis::shownQuantity(QuantityId::PulsationFactor, r, p)),
        // The rod-load reversal alone, named so: the checklist's other rows may fail while it passes.
        {localizedText(L10n::rodReversal) + QStringLiteral(" §3.9"), results::passOrReview(r.rodLoad.api618Pass), {},
         ui::verdictColor(r.rodLoad.api618Pass ? analysis::Risk::Pass : analysis::Risk::Fail)},
        // A ratio to a mode the resonance verdict does not count (a reed's or feather's) is no ratio to show.
        // It names its frequency: the spring–mass mode without the gas, beside the gas-loaded flutter Ω.
        results::MetricCardData{
            QStringLiteral("f_exc / f_n  (spring–mass f_n, no gas)"),
            ratio.notComputed == analysis::NotComputed::DoesNotApply ? ui::missingValue() : ui::quantityText(ratio),
            {}, ratio.value ? ui::verdictColor(ratio.risk) : charts::ColorRole::Primary, ui::tagOf(ratio)},
    }};
    return m;
}

}  // namespace hlm::app::report
