/*
 * Gives the readings for gas state, temperatures, pressures, pulsation, noise, cylinder work and
 * the health record. Many pass on one stored or entered figure; others convert kelvin to Celsius,
 * take a difference or add a risk and a limit. cycleValveLossShare differs in that it is built
 * from other shown quantities and is empty as soon as one it needs is absent. Two predicates on
 * the valve family stand among the readings and decide where other quantities apply.
 */
#include "core/analysis/quantities/Readings.h"

namespace hlm::analysis::readings {

// Passed on without a presence test, so a stored 0 is shown as 0, with no risk and no limit.
Reading pulsationFactor(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pulsationFactor}; }

Reading api618Pulsation(const Inputs& in, QuantityPlace) {
    const PulsationSeverityResult& s = in.r.pulsationSeverity;
    // Missing data makes the quantity not applicable here, while soundPressureLevel, for example,
    // answers the same case with an empty reading.
    if (!s.hasData()) return {.applies = false};
    return {.value = s.pulsationRatioPct, .risk = passOrFail(s.pass()), .limit = s.api618LimitPct};
}

Reading suctionZ(const Inputs& in, QuantityPlace) { return {.value = in.r.eosSuc.Z}; }

Reading healthTotal(const Inputs& in, QuantityPlace) {
    Reading total = healthTotalReading(in.r.healthScore.total());
    // The total is built first and the reason is set beside it, so the number and the explanation
    // travel in one reading.
    total.outsideValidity = whyNoHealthScore(in.r.healthScore, true);
    return total;
}

Reading dischargeTemperature(const Inputs& in, QuantityPlace) {
    // Without a gas the limit is that of natural gas, as the checks have it; the limit itself fails.
    const double tC = util::kelvinToCelsius(in.r.tDisCorrected);
    const double limit = dischargeTempLimitC(in.mixture);
    return {.value = tC, .risk = passOrFail(tC < limit), .limit = limit};
}

// Reads tDis where dischargeTemperature reads tDisCorrected, and gives no verdict, so only the
// corrected temperature is judged.
Reading dischargeTemperatureBeforeCorrection(const Inputs& in, QuantityPlace) {
    return {.value = util::kelvinToCelsius(in.r.tDis)};
}

Reading cycleValveLossShare(const Inputs& in, QuantityPlace) {
    // Takes its inputs through shownQuantity and not from the raw result, so a quantity that is
    // not shown is absent here too and the share agrees with the figures beside it.
    const auto shownValue = [&](QuantityTag tag) { return shownQuantity(tag, in.r, in.p, in.mixture).value; };
    const std::optional<double> indicated = shownValue({.id = QuantityId::IndicatedPower});
    const std::optional<double> loss = shownValue({.id = QuantityId::ValveLossTotal});
    // The total loss is the divisor at the end, so it must be present and above 0.
    if (!indicated || !loss || !(*loss > 0.0)) return {};
    double cycleWorkKJ = 0.0;
    for (const QuantityPlace end : {QuantityPlace::HeadEnd, QuantityPlace::CrankEnd}) {
        const std::optional<double> work = shownValue({.id = QuantityId::IsentropicWork, .place = end});
        const std::optional<double> endPower = shownValue({.id = QuantityId::CylinderEndPower, .place = end});
        // An end that delivers power but states no work would make the sum too small and the share
        // too large, so no share is given. An end with neither simply adds 0.
        if (endPower && *endPower > 0.0 && !work) return {};
        cycleWorkKJ += work.value_or(0.0);
    }
    // Revolutions per second times the cylinders, counting at least one: 900 rpm with 2 cylinders
    // gives 30, and a cylinder count of 0 is treated as 1.
    const double cyclesPerSecond = in.p.rpm / 60.0 * static_cast<double>(std::max<std::int64_t>(in.p.nCylinders, 1));
    // Kilojoules times cycles per second are kilowatts, matching the powers. With 100 kW
    // indicated, 3 kJ at 30 cycles per second and a loss of 8 kW, the share is (100 - 90) / 8 =
    // 1.25. It is not clamped, so it may exceed 1 or fall below 0.
    return {.value = (*indicated - cycleWorkKJ * cyclesPerSecond) / *loss};
}

// None where the head end does no work to measure against (it has no cycle: no valves, no
// clearance), for which the diagram leaves its efficiencies 0.
Reading indicatedEfficiency(const Inputs& in, QuantityPlace) {
    if (in.r.indicatorDiagrams.indicatedEfficiency == 0.0) return {};
    return cycleEfficiency(in.r.indicatorDiagrams.indicatedEfficiency, kIndicatedEfficiencyPassFrom,
                           kIndicatedEfficiencyCautionFrom);
}

Reading crankEndIndicatedEfficiency(const Inputs& in, QuantityPlace) {
    const IndicatorDiagramValues& pv = in.r.indicatorDiagrams;
    // The floor of 0.001 kJ keeps the division below from running on zero or on a trace of work.
    if (!(pv.wIndicatedKJCE > 0.001)) return {};
    // This end's efficiency is formed here, 4 kJ over 5 kJ giving 0.8, whereas indicatedEfficiency
    // reads a stored one; both use the same thresholds.
    return cycleEfficiency(pv.wIsentropicKJCE / pv.wIndicatedKJCE, kIndicatedEfficiencyPassFrom,
                           kIndicatedEfficiencyCautionFrom);
}

Reading isothermalEfficiency(const Inputs& in, QuantityPlace) {
    if (in.r.indicatorDiagrams.isothermalEfficiency == 0.0) return {};
    // The two numbers stand where indicatedEfficiency gives its pass and caution thresholds, so
    // 0.75 falls in the caution band.
    return cycleEfficiency(in.r.indicatorDiagrams.isothermalEfficiency, 0.80, 0.70);
}

// True for every family but the cantilever. The structural stress, thickness and allowable
// readings use it as their gate, so widening it brings those readings up for more valves.
bool bendsBetweenLands(const CompressorParams& p) { return model::family(p.valveType) != model::ValveFamily::Cantilever; }

Reading soundPressureLevel(const Inputs& in, QuantityPlace) {
    const ValveNoiseResult& n = in.r.valveNoise;
    if (!n.hasData()) return {};
    return soundLevelReading(n.lp1mCombineddB);
}

// Takes a bare level, so a level that does not come from a run's result is judged by the same
// bands.
Reading soundLevelReading(double levelDb) {
    return banded(levelDb, soundLevelRisk(levelDb), ValveNoiseAnalysis::kHighRiskLevelDb);
}

Reading elementTemperatureMargin(const Inputs& in, QuantityPlace) {
    const DischargeTempMarginResult& m = in.r.dischargeTempMargin;
    if (!m.hasData()) return {};
    // The margin is in kelvin and its limit is 0, the point where nothing is left.
    return banded(m.marginK, elementTemperatureMarginRisk(m.marginK), 0.0);
}

Reading estimatedLife(const Inputs& in, QuantityPlace) {
    // The health record's life: none where the record was not worked out, for the reason its scores give.
    Reading life = estimatedLifeReading(in.r.healthScore.estimatedLifeHours);
    life.outsideValidity = whyNoHealthScore(in.r.healthScore, false);
    return life;
}

Reading helmholtzFrequency(const Inputs& in, QuantityPlace) {
    const HelmholtzResonResult& h = in.r.helmholtzReson;
    if (!h.firstDoublePositive()) return {};
    return {.value = h.fHelmholtzHz, .risk = static_cast<Risk>(h.riskLevel)};
}

Reading isentropicExponent(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.thermodynamics.isentropicExponent);
}

Reading dischargePulsationFactor(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pulsationFactorDis}; }

Reading eulerWaveSpeed(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.eulerResult.speedOfSound);
}

Reading dischargeZ(const Inputs& in, QuantityPlace) { return {.value = in.r.eosDis.Z}; }

Reading heatTransferCorrection(const Inputs& in, QuantityPlace) { return {.value = in.r.heatTransfer.deltaT_HE}; }

Reading suctionPressure(const Inputs& in, QuantityPlace) { return {.value = in.p.pSucGauge}; }

Reading suctionTemperature(const Inputs& in, QuantityPlace) { return {.value = in.p.tSucC}; }

// The same test as bendsBetweenLands but a question of its own, so changing one does not change
// the other.
bool hasSeatChannel(const CompressorParams& p) { return model::family(p.valveType) != model::ValveFamily::Cantilever; }

Reading soundPowerLevelCombined(const Inputs& in, QuantityPlace) {
    const ValveNoiseResult& n = in.r.valveNoise;
    if (!n.hasData()) return {};
    return {.value = n.lwCombineddB};
}

Reading isentropicDischargeTemperature(const Inputs& in, QuantityPlace) {
    const double tK = in.r.thermodynamics.tDisIsentropicK;
    // Temperatures of 100 K or less are taken as not worked out; an unset 0 would otherwise be
    // shown as -273.15 °C.
    if (!(tK > 100.0)) return {};
    return {.value = util::kelvinToCelsius(tK)};
}

Reading correctedElementTemperatureMargin(const Inputs& in, QuantityPlace) {
    const DischargeTempMarginResult& m = in.r.dischargeTempMargin;
    if (!m.hasData()) return {};
    // Judged by the same bands and limit as elementTemperatureMargin, so the two differ only in
    // the margin they start from.
    return banded(m.marginCorrectedK, elementTemperatureMarginRisk(m.marginCorrectedK), 0.0);
}

Reading meanEffectivePressure(const Inputs& in, QuantityPlace place) {
    const IndicatorDiagramValues& pv = in.r.indicatorDiagrams;
    // Any place that is not the crank end reads the head end's figure.
    return positiveValue(isCrankEnd(place) ? pv.meanEffPressKPaCE : pv.meanEffPressKPaHE);
}

Reading api618PulsationMargin(const Inputs& in, QuantityPlace place) {
    Reading margin = pulsationFigure<&PulsationSeverityResult::api618Margin>(in, place);
    // The verdict is that of the whole pulsation result, the one api618Pulsation shows, so ratio
    // and margin cannot disagree.
    if (margin.value) margin.risk = passOrFail(in.r.pulsationSeverity.pass());
    return margin;
}

Reading stagePressureDifference(const Inputs& in, QuantityPlace) {
    // Both pressures are gauge, so the atmosphere cancels out: 25 and 8 give 17. A discharge below
    // suction gives 0, not a negative difference.
    return {.value = std::max(in.p.pDisGauge - in.p.pSucGauge, 0.0)};
}

Reading superheatMargin(const Inputs& in, QuantityPlace) {
    const CondensateDropoutResult& c = in.r.condensateDropout;
    if (!c.hasData()) return {};
    const double k = c.superheatMarginK;
    // The safe threshold itself passes and the caution threshold itself is still a caution; only
    // below the latter does it fail, which is why that one is shown as the limit.
    const Risk risk = k >= CondensateDropoutResult::kSafeSuperheatK      ? Risk::Pass
                      : k < CondensateDropoutResult::kCautionSuperheatK ? Risk::Fail
                                                                          : Risk::Caution;
    return {.value = k, .risk = risk, .limit = CondensateDropoutResult::kCautionSuperheatK};
}

Reading declaredDischargeTemperatureDeviation(const Inputs& in, QuantityPlace) {
    // A declared temperature of 0.1 °C or less counts as not entered.
    if (!(in.p.declaredDisTempC > 0.1)) return {};
    // Signed, and measured against the temperature before correction: 120 declared against 112
    // computed gives 8, and 104 gives -8.
    const double delta = in.p.declaredDisTempC - util::kelvinToCelsius(in.r.tDis);
    return {.value = delta, .risk = static_cast<Risk>(declaredDischargeTempRisk(delta))};
}

Reading heatTransferCoefficient(const Inputs& in, QuantityPlace) { return positiveValue(in.r.heatTransfer.hCoeff); }

Reading pulsationPressureAmplitude(const Inputs& in, QuantityPlace) { return {.value = in.r.eulerResult.pressureAmplitude}; }

}  // namespace hlm::analysis::readings
