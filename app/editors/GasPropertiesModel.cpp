/*
 * Turns gas mixtures and analysed gas states into a chart and into table texts. For the chart,
 * zFactorCurve() samples both equations of state, ZCurveCache keeps the last result and
 * zFactorChart() sorts the points into lines. For the cards, eosCards() picks the suction and
 * discharge inputs out of an analysis and eosCardRows() writes one state as rows. The model names
 * tie the parts together: they tag the points, select the line style and serve as captions.
 */
#include "app/editors/GasPropertiesModel.h"

#include <algorithm>
#include <iterator>

#include "app/charts/ChartBuilder.h"
#include "app/ui/QuantityText.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/ShownQuantities.h"
#include "core/l10n/L10n.h"
#include "core/physics/AGA8EOS.h"
#include "core/physics/GasDatabase.h"
#include "core/physics/PengRobinsonEOS.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::app::editors {

using l10n::L10n;

namespace {
constexpr int kCurvePressureCount = 50;  // 0.5 … 49.5 bar in 1 bar steps

std::string lt(L10n key) { return std::string(l10n::localized(key)); }

//! A unit symbol as the interface language writes it, after a blank: " кг/м³".
std::string unit(const char* symbol) { return ' ' + ui::unitText(QString::fromUtf8(symbol)).toStdString(); }

}  // namespace

charts::ChartDescription zFactorChart(std::span<const ZPoint> points, const QString& pressureTitle,
                                      const QString& zTitle) {
    using namespace charts;
    ChartRequest request;
    for (const ZPoint& p : points) {
        auto same = [&](const SeriesRequest& s) { return s.name == QString::fromStdString(p.model); };
        // A line is opened when its model name first turns up, so the points of several models may
        // come interleaved, as zFactorCurve() delivers them. Within a line they keep their given
        // order.
        auto it = std::find_if(request.series.begin(), request.series.end(), same);
        if (it == request.series.end()) {
            // Every name other than the Peng-Robinson one is drawn orange and dashed.
            const bool pengRobinson = p.model == kPengRobinsonSeries;
            SeriesRequest line;
            line.name = QString::fromStdString(p.model);
            line.stroke.color = pengRobinson ? ColorRole::Blue : ColorRole::Orange;
            line.stroke.widthPt = 2.0;
            if (!pengRobinson) line.stroke.dashPt = {5.0, 3.0};
            request.series.push_back(line);
            // Appending may move the vector's storage, so the iterator is taken afresh before the
            // point is added through it.
            it = std::prev(request.series.end());
        }
        it->points.push_back({p.pBar, p.z});
    }
    // The fixed range takes in all the sampled pressures, 0.5 to 49.5 bar, and stays the same
    // whatever the mixture.
    request.x = {.title = pressureTitle, .kind = AxisRequest::Kind::Fixed, .fixed = {0.0, 50.0}, .tickCount = 6};
    request.y.title = zTitle;
    request.y.padFraction = 0.08;
    request.heightPt = 240;
    return buildChart(request);
}

std::vector<ZPoint> zFactorCurve(std::span<const model::GasFraction> mixture, double temperatureK) {
    std::vector<ZPoint> points;
    // Two points per pressure, one for each equation of state, make 100.
    points.reserve(2 * kCurvePressureCount);
    for (int k = 0; k < kCurvePressureCount; ++k) {
        const double pBar = 0.5 + k * 1.0;
        // The equations of state are given pascals, while the stored point keeps bar for the
        // chart's axis: 0.5 bar goes in as 50000 Pa.
        const double pPa = pBar * util::kPaPerBar;
        points.push_back({pBar, physics::PengRobinsonEOS::compute(mixture, temperatureK, pPa).Z, kPengRobinsonSeries});
        points.push_back({pBar, physics::AGA8EOS::compute(mixture, temperatureK, pPa).Z, kAga8Series});
    }
    return points;
}

// Remembers a single curve, the last one computed. The returned reference points into the cache,
// so a later call with another mixture or temperature changes what it shows.
const std::vector<ZPoint>& ZCurveCache::curve(std::span<const model::GasFraction> mixture, double temperatureK) {
    std::vector<std::pair<std::string, double>> key;
    key.reserve(mixture.size());
    // The key holds component ids and shares in order, compared exactly. Swapping two entries or
    // changing a share in its last digit computes the curve again, while a new entry id alone does
    // not.
    for (const auto& e : mixture) key.emplace_back(e.componentID, e.molPercent);
    // The flag forces the first computation, even for an empty mixture, which would equal the
    // initial empty key. A NaN temperature differs from itself and is computed on each call.
    if (!m_valid || key != m_mixture || temperatureK != m_temperatureK) {
        m_points = zFactorCurve(mixture, temperatureK);
        m_mixture = std::move(key);
        m_temperatureK = temperatureK;
        m_valid = true;
        ++m_computations;
    }
    return m_points;
}

std::string eosModelCaption(model::EOSModel model) {
    // Anything but AGA8 is captioned as Peng-Robinson.
    return model == model::EOSModel::Aga8 ? kAga8Series : kPengRobinsonSeries;
}

std::string gasPropertiesTitle(model::EOSModel model) {
    return lt(L10n::gasProperties) + " — " + std::string(model::localizedName(model)) + " EOS";
}

// Writes one state as seven rows whose positions matter: the card shows them by index, and the
// withheld case below replaces values by index.
std::vector<EOSCardRow> eosCardRows(bool discharge, const physics::EOSResult& eos, double temperatureK,
                                    double pressureBar, model::EOSModel model, std::string_view withheld) {
    const std::string tLabel = lt(discharge ? L10n::dischargeT : L10n::suctionTemperature);
    // Each state's figure under its own id: the discharge card's Z is the discharge Z.
    analysis::AnalysisResult state;
    (discharge ? state.eosDis : state.eosSuc) = eos;
    // Looks the figure up in a result that is default apart from this state. The state's slot and
    // the quantity id both follow the discharge flag; if they disagreed, the figure would be read
    // from the empty slot.
    const auto catalogued = [&](std::string label, analysis::QuantityId suction, analysis::QuantityId atDischarge) {
        const analysis::ShownQuantity q =
            analysis::shownQuantity(discharge ? atDischarge : suction, state, model::CompressorParams{});
        return EOSCardRow{std::move(label), analysis::shownText(q), {q.tag}};
    };
    // Rows 1 and 4, pressure and molar mass, keep their values when the state is withheld, so
    // adding or moving a row means adjusting the index list below. A temperature of 298.15 K is
    // written with 25.0 °C beside it.
    std::vector<EOSCardRow> rows{
        {tLabel + " (" + ui::unitText(QStringLiteral("K")).toStdString() + "/°C)",
         util::sprintf("%.2f", temperatureK) + unit("K") +
             util::sprintf(" / %.1f °C", temperatureK - util::kKelvinAtZeroCelsius)},
        {lt(L10n::pressureBarA), util::sprintf("%.4f", pressureBar) + unit("bar a")},
        catalogued(lt(L10n::zFactor) + " (" + eosModelCaption(model) + ")", analysis::QuantityId::SuctionZ,
                   analysis::QuantityId::DischargeZ),
        {lt(L10n::density), util::sprintf("%.4f", eos.rho) + unit("kg/m³")},
        {"MW", util::sprintf("%.4f", eos.MW) + unit("g/mol")},
        catalogued(lt(L10n::kReal), analysis::QuantityId::HeatCapacityRatio, analysis::QuantityId::DischargeHeatCapacityRatio),
        {"Cp0", util::sprintf("%.3f", eos.Cp0) + unit("J/(mol·K)")},
    };
    // A state worked at a temperature the stage does not reach (no gas passes) shows only its pressure and
    // its molar mass; every other figure says why.
    if (!withheld.empty())
        for (std::size_t i : {0u, 2u, 3u, 5u, 6u})
            rows[i].value = analysis::shownText(analysis::ShownQuantity{.notComputed = analysis::NotComputed::Absent,
                                                                        .reason = std::string(withheld)});
    return rows;
}

// Prepares the input for both cards without formatting anything. The stage's suction temperature
// is in °C and is converted to kelvin here, while the result's discharge temperature is passed on
// as it is.
std::pair<EOSCardInput, EOSCardInput> eosCards(const analysis::AnalysisResult& result,
                                               const model::CompressorParams& stage) {
    EOSCardInput suction{lt(L10n::suction), false, result.eosSuc, stage.tSucC + util::kKelvinAtZeroCelsius, stage.pSucGauge,
                         stage.eosModel};
    EOSCardInput discharge{lt(L10n::discharge), true, result.eosDis, result.tDis, stage.pDisGauge, stage.eosModel};
    const analysis::ShownQuantity tDis =
        analysis::shownQuantity(analysis::QuantityId::DischargeTemperatureBeforeCorrection, result, stage);
    // Only the discharge card can be withheld here, and it carries the reason given for the
    // discharge temperature. Otherwise the reason stays empty and all figures are shown.
    if (analysis::withheldForNoGas(tDis)) discharge.withheld = tDis.reason;
    return {std::move(suction), std::move(discharge)};
}

// One invalid state, suction or discharge, is enough.
bool showsZeroCompositionWarning(const analysis::AnalysisResult& result) {
    return !result.eosSuc.isValid || !result.eosDis.isValid;
}

// Gives one row per mixture entry, in the same order. A component the database lacks still gets
// its row, with the raw id as formula, an empty name and zeros for its constants.
std::vector<ComponentRow> componentRows(std::span<const model::GasFraction> mixture) {
    std::vector<ComponentRow> rows;
    rows.reserve(mixture.size());
    for (const auto& entry : mixture) {
        const auto* c = physics::GasDatabase::componentByID(entry.componentID);
        ComponentRow row;
        row.formula = c ? c->displayFormula() : entry.componentID;
        row.name = c ? c->name : std::string();
        row.molPercent = util::sprintf("%.3f", entry.molPercent);
        row.tc = util::sprintf("%.2f", c ? c->Tc : 0.0);
        // The database value is divided down to bar, so 4600000 Pa reads 46.00.
        row.pc = util::sprintf("%.2f", c ? c->Pc / util::kPaPerBar : 0.0);
        row.omega = util::sprintf("%.4f", c ? c->omega : 0.0);
        row.mw = util::sprintf("%.3f", c ? c->MW : 0.0);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace hlm::app::editors
