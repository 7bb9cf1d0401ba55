/*
 * Turns the stored results of an analysis run, and in places the entered parameters, into Reading
 * values for the valve's elements, springs, seats and modes. The functions share one order: a
 * quantity the valve or run has no use for returns applies = false, a missing figure returns an
 * empty Reading, and what is left returns its value, often with a risk and a limit. That order
 * matters, since the later steps dereference optionals and divide by figures the earlier ones have
 * tested. QuantityPlace picks the suction or discharge figure, or a harmonic, and is left unnamed
 * where the quantity has one figure for the whole stage.
 */
#include "core/analysis/quantities/Readings.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis::readings {

// The verdict decides only whether a margin exists; the judgement is left to
// resonanceMarginReading, so a margin that comes from elsewhere is held to the same minimum.
Reading resonanceMargin(const Inputs& in, QuantityPlace) {
    const ResonanceVerdict v = resonanceVerdict(in.r, in.p.valveType);
    if (!v.applies) return {.applies = false};
    return resonanceMarginReading(v.marginPercent);
}

// The minimum itself passes, because the comparison is >=.
Reading resonanceMarginReading(double marginPercent) {
    return {.value = marginPercent,
            .risk = passOrFail(marginPercent >= kResonanceMarginMinPercent),
            .limit = kResonanceMarginMinPercent};
}

// The ring model's rigid mode beside the margin it never makes: its distance to the nearest harmonic, a
// caution within the band that flags the mode a flutter risk; none for a valve the ring model is not run for.
Reading ringRigidModeHarmonicDistance(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const auto& modes = in.r.fourDOFResult.modes;
    // Searches by the mode's id and not by its position, so the order of the modes vector does not
    // matter.
    const auto rigid = std::ranges::find(modes, 1, &physics::RingMode::id);
    // The end iterator must be ruled out before the frequency is read. Writing the test as !(x >
    // 0.0) turns away NaN as well as zero and negatives, which x <= 0.0 would not; the same form
    // is used throughout.
    if (rigid == modes.end() || !(rigid->frequency > 0.0)) return {};
    // Distance and band are both fractions scaled to percent, so 0.03 is shown as 3. The risk
    // follows the mode's own isFlutterRisk flag, not a comparison of these two numbers.
    return {.value = 100.0 * physics::FourDOFRingModel::harmonicDistance(*rigid),
            .risk = rigid->isFlutterRisk ? Risk::Caution : Risk::Pass,
            .limit = 100.0 * physics::FourDOFRingModel::kFlutterBand};
}

// Points into the caller's result, so it is not null and is valid only as long as r lives.
const RodLoadResult* stageRodLoad(const AnalysisResult& r) { return &r.rodLoad; }

// Null when the run holds no joint rod load, so callers must test it. Otherwise it points inside
// the optional and dies with r or with a reset of that optional.
const RodLoadResult* jointRodLoad(const AnalysisResult& r) { return r.jointRodLoad ? &*r.jointRodLoad : nullptr; }

// Gives a bare figure: no risk or limit is set, so nothing here judges the force. seatPressureDrop
// works the same way from the same result.
Reading seatGasForce(const Inputs& in, QuantityPlace place) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    return {.value = isSuction(place) ? f.fGasSucN : f.fGasDisN};
}

Reading seatPressureDrop(const Inputs& in, QuantityPlace place) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    return {.value = isSuction(place) ? f.dpSucBar : f.dpDisBar};
}

Reading structuralBendingStress(const Inputs& in, QuantityPlace place) {
    if (!bendsBetweenLands(in.p)) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    const bool suction = isSuction(place);
    const double sigma = suction ? f.structBendingStressSucMPa : f.structBendingStressDisMPa;
    // The verdict is the flow result's own pass flag for the end, not a fresh comparison of sigma
    // with the limit. Both ends share one allowable stress.
    return {.value = sigma, .risk = passOrFail(suction ? f.structPassSuc : f.structPassDis), .limit = f.structAllowMPa};
}

Reading structuralMinThickness(const Inputs& in, QuantityPlace place) {
    if (!bendsBetweenLands(in.p)) return {.applies = false};
    const double tMin = isSuction(place) ? in.r.flowResult.structTminSucMm : in.r.flowResult.structTminDisMm;
    // An end whose drop needs no thickness at all has nothing to judge.
    if (!(tMin > 0.0)) return {.value = tMin};
    // The factor 1000 brings ringThickness to the millimetres of tMin: 0.004 becomes 4, against
    // which a needed 3.2 is judged.
    return judgedAtMost(tMin, 1000.0 * in.p.ringThickness);
}

Reading springGoodmanFactor(const Inputs& in, QuantityPlace place) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringFatigueResult& s = in.r.springFatigue;
    const bool suction = isSuction(place);
    const double n = suction ? s.goodmanSFSuc : s.goodmanSFDis;
    // A positive spring index marks that the fatigue analysis has figures at all; the end's own
    // factor is tested beside it, so a factor left at 0 gives an empty reading instead of a
    // failing one.
    if (!(s.springIndex > 0.0) || !(n > 0.0)) return {};
    return banded(n, springGoodmanRisk(n), SpringFatigueAnalysis::kGoodmanFailBelowSF);
}

Reading springLife(const Inputs& in, QuantityPlace place) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringFatigueResult& s = in.r.springFatigue;
    // Only the index is tested here, unlike in springGoodmanFactor, so a life of 0 hours with a
    // valid index is still reported and banded.
    if (!(s.springIndex > 0.0)) return {};
    const double hours = isSuction(place) ? s.springLifeSucHours : s.springLifeDisHours;
    return banded(hours, serviceLifeRisk(hours), kServiceLifeFailBelowHours);
}

Reading plateFrequencyRatio(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingPlateFreqResult& f = in.r.ringPlateFreq;
    if (!f.firstDoublePositive()) return {};
    // The cast takes the helper's level straight to a Risk, so the levels and the enumerators of
    // Risk must keep the same numbering. The other casts of this kind rest on the same agreement.
    return {.value = f.ratio,
            .risk = static_cast<Risk>(plateFrequencyRatioRisk(f.ratio)),
            .limit = RingPlateFreqAnalysis::kHighRiskRatio};
}

Reading seatErosionRate(const Inputs& in, QuantityPlace place) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const SeatWearResult& w = in.r.seatWear;
    const std::optional<double> rate = positiveAt(place, w.wearRateSucMmPerKh, w.wearRateDisMmPerKh);
    // Must come before the dereferences below: an end without a rate holds an empty optional.
    if (!rate) return {};
    return banded(*rate, seatErosionRisk(*rate), SeatWearAnalysis::kErosionFailAboveMmPerKh);
}

Reading seatMaintenanceInterval(const Inputs& in, QuantityPlace place) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const SeatWearResult& w = in.r.seatWear;
    const std::optional<double> hours = positiveAt(place, w.maintIntervalSucHours, w.maintIntervalDisHours);
    if (!hours) return {};
    // Uses the same life bands and failing threshold as springLife, so the two lives are judged
    // alike.
    return banded(*hours, serviceLifeRisk(*hours), kServiceLifeFailBelowHours);
}

Reading bendingStressRatio(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingStressResult& b = in.r.ringBendingStress;
    if (!b.hasData()) return {};
    // Risk and limit are both on the scale of the ratio; bendingStress gives the same verdict on
    // the scale of MPa.
    return banded(b.stressRatio, bendingStressRatioRisk(b.stressRatio), RingBendingStressAnalysis::kOverstressRatio);
}

Reading bendingFatigueLife(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingFatigueResult& f = in.r.ringBendingFatigue;
    // A ring that fails statically has no fatigue life to state, so the reading stays empty
    // instead of showing a number of hours.
    if (f.failsStatically || !(f.lifetimeHours > 0.0)) return {};
    // The limit shown is the service life target, whereas springLife and seatMaintenanceInterval
    // show the threshold below which they fail.
    return banded(f.lifetimeHours, bendingFatigueLifeRisk(f.lifetimeHours), kServiceLifeTargetHours);
}

Reading coilClashFactor(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringCoilClashResult& c = in.r.springCoilClash;
    // A solid height above 0 is the sign that the clash check has figures; without it an unset
    // factor of 0 would be banded as if it were a result.
    if (!(c.hSolidMm > 0.0)) return {};
    return banded(c.sfClash, coilClashRisk(c.sfClash), SpringCoilClashAnalysis::kClashSF);
}

// Has no gate on the valve type: whether there is a reading depends only on the result having
// data.
Reading thermalStressFactor(const Inputs& in, QuantityPlace) {
    const ThermalStressResult& t = in.r.thermalStress;
    if (!t.hasData()) return {};
    return banded(t.sfCombined, thermalStressRisk(t.sfCombined), ThermalStressAnalysis::kHighRiskSF);
}

Reading bendingStress(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingStressResult& b = in.r.ringBendingStress;
    if (!b.hasData()) return {};
    // The stress is judged through its ratio, so it cannot disagree with bendingStressRatio. The
    // limit is the ratio's threshold multiplied back into MPa by the allowable stress, which puts
    // it on the scale of the value.
    return banded(b.sigmaBendMPa, bendingStressRatioRisk(b.stressRatio),
                  RingBendingStressAnalysis::kOverstressRatio * b.sigmaAllowMPa);
}

Reading bendingFatigueSafetyFactor(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const RingBendingFatigueResult& f = in.r.ringBendingFatigue;
    // Shares the static-failure gate of bendingFatigueLife but then asks for data, not for a
    // positive lifetime, so the two readings can be present independently.
    if (f.failsStatically || !f.hasData()) return {};
    return {.value = f.fatigueSF,
            .risk = static_cast<Risk>(bendingFatigueSafetyRisk(f.fatigueSF)),
            .limit = RingBendingFatigueAnalysis::kFatigueSafetyFactorMin};
}

Reading acousticHarmonicMargin(const Inputs& in, QuantityPlace) {
    const double margin = in.r.acousticResult.nearestMarginPct;
    // A margin of 100 or more is taken as no harmonic to report: 99.9 gives a reading, 100 and NaN
    // do not.
    if (!(margin < 100.0)) return {};
    // kNearFraction is a fraction while the margin is in percent, hence the factor 100 on the
    // limit.
    return banded(margin, acousticMarginRisk(margin), 100.0 * AcousticAnalysis::kNearFraction);
}

Reading springIndex(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const double c = in.r.springFatigue.springIndex;
    if (!(c > 0.0)) return {};
    // Carries a risk but no limit, so the threshold behind the risk cannot be read from the
    // reading.
    return {.value = c, .risk = static_cast<Risk>(springIndexRisk(c))};
}

Reading plateNaturalFrequency(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    return positiveValue(in.r.ringPlateFreq.fNaturalHz);
}

Reading frenkelSpringForceLight(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    // The optional goes straight into value, so an end for which positiveAt gives nothing yields a
    // reading without a value and needs no branch.
    return {.value = positiveAt(place, f.frenkelSpringFSucLo, f.frenkelSpringFDisLo)};
}

Reading frenkelSpringForceHeavy(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    // The heavy-duty force of an end is shown beside its light-duty one only.
    if (!positiveAt(place, f.frenkelSpringFSucLo, f.frenkelSpringFDisLo)) return {};
    // Only the light-duty force is tested above; the heavy-duty one is passed on whatever it
    // holds, zero included.
    return {.value = isSuction(place) ? f.frenkelSpringFSucHi : f.frenkelSpringFDisHi};
}

Reading structuralAllowableStress(const Inputs& in, QuantityPlace) {
    if (!bendsBetweenLands(in.p)) return {.applies = false};
    // Looked up from the element's material in the parameters, while structuralBendingStress shows
    // the structAllowMPa stored with the flow result. A change to either source does not carry
    // over to the other.
    return positiveValue(model::allowableStressMPa(model::elementMaterial(in.p)));
}

Reading bendingSlenderness(const Inputs& in, QuantityPlace place) {
    // The member pointer names the field to read; the helper returns the reading, with or without
    // a value, and this function only adds the judgement.
    Reading r = bendingFigure<&RingBendingStressResult::spanToThickness>(in, place);
    // Hands the helper's reading back unchanged, so whatever it says about why there is no value
    // is kept. It also protects the dereference of value below; the other readings built on such
    // helpers do the same.
    if (!r.value) return r;
    // Two-way verdict: level 0 passes and any other level fails, so a caution is not shown for
    // slenderness.
    r.risk = passOrFail(bendingSlendernessRisk(*r.value) == 0);
    r.limit = RingBendingStressAnalysis::kBendingCriticalSlenderness;
    return r;
}

Reading bendingCyclesToFailure(const Inputs& in, QuantityPlace place) {
    Reading r = bendingFatigueFigure<&RingBendingFatigueResult::nFCycles>(in, place);
    if (!r.value) return r;
    // As for slenderness, level 0 alone passes; the cycles are shown against the endurance count.
    r.risk = passOrFail(bendingEnduranceRisk(*r.value) == 0);
    r.limit = RingBendingFatigueAnalysis::kEnduranceCycles;
    return r;
}

Reading combinedStress(const Inputs& in, QuantityPlace) {
    const ThermalStressResult& t = in.r.thermalStress;
    if (!t.hasData()) return {};
    // Only level 2 fails here, so a level of 1 passes, although thermalStressFactor bands the same
    // factor. The verdict comes from sfCombined, not from comparing the two stresses shown.
    return {.value = t.sigmaCombinedMPa, .risk = passOrFail(thermalStressRisk(t.sfCombined) != 2), .limit = t.sigmaFlexMPa};
}

Reading springWireStrength(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return positiveValue(s.sutMPa);
}

Reading springShearAmplitude(const Inputs& in, QuantityPlace place) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return {.value = isSuction(place) ? s.shearAmpSucMPa : s.shearAmpDisMPa};
}

Reading springSeatArea(const Inputs& in, QuantityPlace) {
    const SpringForceResult& f = in.r.springForceMargin;
    if (!f.hasData()) return {};
    // From square metres to square centimetres: 0.0025 becomes 25.
    return {.value = f.aSeatM2 * 1e4};
}

Reading springForceAtFullLift(const Inputs& in, QuantityPlace place) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};
    const SpringForceResult& f = in.r.springForceMargin;
    // Asks for a preload above 0 and not for hasData, so a run with data but no preload leaves the
    // force at full lift empty.
    if (!(f.fPreN > 0.0)) return {};
    return {.value = isSuction(place) ? f.fAtOpenSucN : f.fAtOpenDisN};
}

Reading crackPressureDrop(const Inputs& in, QuantityPlace place) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};
    // Any place that is not suction is read as the discharge end; seatDrive and openingFactor map
    // it the same way.
    return positiveValue(endCrackDropBar(in.r, isSuction(place) ? model::ValveEnd::Suction : model::ValveEnd::Discharge));
}

Reading seatDrive(const Inputs& in, QuantityPlace place) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};
    // Stated by the runs that balance it against a preload: those that give a crack pressure.
    const model::ValveEnd end = isSuction(place) ? model::ValveEnd::Suction : model::ValveEnd::Discharge;
    if (!(endCrackDropBar(in.r, end) > 0.0)) return {};
    // The drive itself is not tested, so a drive of 0 against a real crack pressure is still
    // shown.
    return {.value = endSeatDriveBar(in.r, end)};
}

Reading openingFactor(const Inputs& in, QuantityPlace place) {
    if (!model::elementTakesPreload(in.p)) return {.applies = false};
    // The drive the valve-motion runs open the valve by (SeatDrive) over the drive at which they lift its
    // preload: the line's flow drop (the loss model's, ΔP_avg) on a ring channel, the cylinder's excursion
    // past its line on an annulus, a poppet or a strip, whose runs open it however small the line's flow
    // drop. Below 1 the runs' drive does not lift the preload.
    const model::ValveEnd end = isSuction(place) ? model::ValveEnd::Suction : model::ValveEnd::Discharge;
    const double crack = endCrackDropBar(in.r, end);
    // The crack drop is the divisor below, so a zero, negative or NaN one has to leave here.
    if (!in.r.springForceMargin.hasData() || !(crack > 0.0)) return {};
    // A drive of 0.3 bar over a crack drop of 0.2 bar gives 1.5, enough to lift the preload; 0.1
    // over 0.2 gives 0.5, which is not.
    const double ratio = endSeatDriveBar(in.r, end) / crack;
    return {.value = ratio,
            .risk = static_cast<Risk>(SpringForceAnalysis::openingRisk(ratio)),
            .limit = SpringForceAnalysis::kHoldOpenRatio};
}

Reading coilClashMargin(const Inputs& in, QuantityPlace place) {
    Reading r = coilFigure<&SpringCoilClashResult::clashMarginMm>(in, place);
    if (!r.value) return r;
    // The comparison is strict, so a margin of exactly 0 fails, in line with the limit of 0 shown.
    r.risk = passOrFail(*r.value > 0.0);
    r.limit = 0.0;
    return r;
}

Reading pvProduct(const Inputs& in, QuantityPlace place) {
    const Reading figure = slidingWearFigure<&RingWearRateResult::pvProductMPaMs>(in, place);
    if (!figure.value) return figure;
    // The analysis's own verdict on it.
    Reading r = pvProductReading(*figure.value, in.p);
    // Replaces the risk that pvProductReading has just worked out with the flag stored by the run;
    // its value and limit stay. The override has to follow the call, or the recomputed risk would
    // win.
    r.risk = passOrFail(!in.r.wearRate.pvExceeded);
    return r;
}

// Needs only a figure and the parameters, not a finished run, so it works the verdict out itself.
// Check and limit use the same element material, which keeps them consistent.
Reading pvProductReading(double pvMPaMs, const CompressorParams& p) {
    const model::RingMaterial material = model::elementMaterial(p);
    return {.value = pvMPaMs,
            .risk = passOrFail(!RingWearRateAnalysis::pvExceeded(pvMPaMs, material)),
            .limit = model::practicalPvLimitMPaMs(material)};
}

Reading slidingWearLife(const Inputs& in, QuantityPlace place) {
    const Reading figure = slidingWearFigure<&RingWearRateResult::replacementHours>(in, place);
    if (!figure.value) return figure;
    // The analysis's own verdict on it.
    Reading r = slidingWearLifeReading(*figure.value);
    // The stored level is an integer, so it is clamped before the cast: 3 becomes 2 and -1 becomes
    // 0, and the result stays within the three levels. frictionRatio does the same.
    r.risk = static_cast<Risk>(std::clamp<std::int64_t>(in.r.wearRate.riskLevel, 0, 2));
    return r;
}

// Judges bare hours without a run; slidingWearLife keeps its value and limit but puts the stored
// risk level in place of this one.
Reading slidingWearLifeReading(double hours) {
    return banded(hours, RingWearRateAnalysis::lifeRisk(hours), RingWearRateAnalysis::kHighRiskReplacementHours);
}

Reading frictionRatio(const Inputs& in, QuantityPlace place) {
    Reading r = stickSlipFigure<&StickSlipResult::muRatio>(in, place);
    if (!r.value) return r;
    r.risk = static_cast<Risk>(std::clamp<std::int64_t>(in.r.stickSlip.riskLevel, 0, 2));
    r.limit = StickSlipAnalysis::kHighRiskMuRatio;
    return r;
}

Reading strengthRetention(const Inputs& in, QuantityPlace place) {
    // The first member pointer picks the check within the analysis result, the second the field
    // within that check.
    Reading r = checkFigure<&AnalysisResult::dischargeTempMargin, &DischargeTempMarginResult::strengthRetentionPct>(in, place);
    if (!r.value) return r;
    // The worst band is tested first. Both comparisons are strict, so a retention exactly on the
    // failing threshold is a caution, and one exactly on the caution threshold passes.
    r.risk = *r.value < DischargeTempMarginResult::kRetentionFailBelowPct      ? Risk::Fail
             : *r.value < DischargeTempMarginResult::kRetentionCautionBelowPct ? Risk::Caution
                                                                               : Risk::Pass;
    r.limit = DischargeTempMarginResult::kRetentionFailBelowPct;
    return r;
}

// Depends on the material in the parameters alone, so it is there whatever the run produced, and
// it carries no verdict.
Reading elementServiceTemperature(const Inputs& in, QuantityPlace) { return {.value = maxServiceTempC(model::elementMaterial(in.p))}; }

// The flow engine works a surge of the entered spring data for every type; a strip has no coil to surge.
Reading springSurgeFrequency(const Inputs& in, QuantityPlace) {
    // Has to come before the stored frequency is looked at, since that can be positive for a strip
    // too. The reason text travels with the reading.
    if (!hasCoilSpring(in.p)) return {.applies = false, .notApplicable = kStripHasNoCoilSpringReason};
    return positiveValue(in.r.flowResult.springSurgeHz);
}

Reading springSurgeMargin(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false, .notApplicable = kStripHasNoCoilSpringReason};
    const physics::FlowResult& f = in.r.flowResult;
    // The surge frequency decides whether the margin means anything; the margin itself may be 0 or
    // negative and is still judged.
    if (!(f.springSurgeHz > 0.0)) return {};
    return {.value = f.springSurgeMarginPct, .risk = static_cast<Risk>(springSurgeMarginRisk(f.springSurgeMarginPct))};
}

Reading springGoodmanUtilisation(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const double u = in.r.flowResult.springGoodmanRatio;
    if (!(u > 0.0)) return {};
    // Here a larger figure is worse: it is a utilisation from the flow result with 1.0 as its
    // limit, while springGoodmanFactor is a safety factor from the fatigue result that fails below
    // its limit.
    return banded(u, springGoodmanRatioRisk(u), 1.0);
}

Reading frenkelStripFrequency(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    return positiveValue(in.r.ringPlateFreq.fFrenkelHz);
}

Reading creepPreloadLoss(const Inputs& in, QuantityPlace place) {
    Reading loss = creepFigure<&physics::FlowResult::ringPreloadLossPct>(in, place);
    // Judged only when there is a value, because dereferencing an empty optional is undefined.
    if (loss.value) loss.risk = static_cast<Risk>(creepPreloadLossRisk(*loss.value));
    return loss;
}

Reading combinedStressUtilisation(const Inputs& in, QuantityPlace place) {
    Reading u = checkFigure<&AnalysisResult::thermalStress, &ThermalStressResult::utilisationPct>(in, place);
    // The risk is taken from sfCombined, not from the percentage shown, so it keeps to the levels
    // thermalStressFactor is judged by.
    if (u.value) u.risk = static_cast<Risk>(thermalStressRisk(in.r.thermalStress.sfCombined));
    return u;
}

Reading waterDewPoint(const Inputs& in, QuantityPlace) {
    const MaterialValues& m = in.r.materialValues;
    // Exactly 0.0 stands for no dew point. A test for > 0.0 would not do, as a dew point in
    // Celsius can well be negative.
    if (m.dewPointDisC == 0.0) return {};
    return {.value = m.dewPointDisC};
}

Reading liquidSlugMargin(const Inputs& in, QuantityPlace) {
    const MaterialValues& m = in.r.materialValues;
    if (m.dewPointDisC == 0.0) return {};
    const double k = m.dewPointMarginK;
    constexpr double kCautionWithinK = 10.0;
    // The sign runs against the usual sense of a margin: above 0 is the failing side. So 2 fails,
    // 0 and -4 are cautions, and -10 already passes because the second comparison is strict.
    return {.value = k, .risk = k > 0.0 ? Risk::Fail : k > -kCautionWithinK ? Risk::Caution : Risk::Pass, .limit = 0.0};
}

Reading crankRodRatio(const Inputs& in, QuantityPlace) { return positiveValue(in.p.crankRodRatio()); }

Reading wahlFactor(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringFatigueResult& s = in.r.springFatigue;
    if (!(s.springIndex > 0.0)) return {};
    return {.value = s.wahlFactor};
}

// Worked out from the parameters at each call, not read from the run. The lift is converted from
// inches to metres, 0.1 becoming 0.00254, while the free height and coil diameter go in as
// millimetres.
SpringBucklingResult springBuckling(const CompressorParams& p) {
    return SpringBuckling::analyze(p.springFreeHeightMm, p.springMeanCoilDiameterMm, p.springK, p.springPreload,
                                   p.liftInch * util::kMetresPerInch);
}

Reading springSlenderness(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringBucklingResult b = springBuckling(in.p);
    if (!b.applicable) return {};
    return {.value = b.slenderness};
}

Reading springBucklingMargin(const Inputs& in, QuantityPlace) {
    if (!hasCoilSpring(in.p)) return {.applies = false};
    const SpringBucklingResult b = springBuckling(in.p);
    // A spring that cannot buckle at any deflection has no margin to measure, so this stays empty
    // while springSlenderness still gives its figure.
    if (!b.applicable || b.absolutelyStable) return {};
    return {.value = b.marginPct, .risk = static_cast<Risk>(springBucklingRisk(b)), .limit = kSpringBucklingMarginMinPercent};
}

Reading modalSpringFrequency(const Inputs& in, QuantityPlace) {
    const ModalResult& m = in.r.modalResult;
    // Without this check a stored spring frequency would be shown for a run that did not examine
    // the spring mode.
    if (!m.springModeChecked) return {};
    return positiveValue(m.fSpring);
}

Reading poppetStaticContactPressure(const Inputs& in, QuantityPlace) {
    // The optional being filled is the whole test of applicability, and it must precede the
    // dereference on the next line.
    if (!in.r.poppetSeatContact) return {.applies = false};
    const PoppetSeatContactResult& c = *in.r.poppetSeatContact;
    return {.value = c.staticPressureMPa, .risk = passOrFail(c.staticPass), .limit = c.allowStaticMPa};
}

// Compares the exact text, case included, and whatever is neither "Low" nor "Moderate" fails, an
// empty band too. Renaming a band where it is produced would therefore turn its readings into
// failures without an error.
Risk poppetBandRisk(std::string_view band) {
    if (band == "Low") return Risk::Pass;
    if (band == "Moderate") return Risk::Caution;
    return Risk::Fail;
}

Reading poppetWearIndex(const Inputs& in, QuantityPlace) {
    if (!in.r.poppetSeatContact) return {.applies = false};
    const PoppetSeatContactResult& c = *in.r.poppetSeatContact;
    return {.value = c.wearIndexMPaMs, .risk = poppetBandRisk(c.wearLevel()), .limit = PoppetSeatContactResult::kWearIndexHigh};
}

// A caution near 1, never the resonance margin: an element without ring bending has its spring–mass
// mode only where its spring rate and mass are entered.
Reading modalFrequencyRatio(const Inputs& in, QuantityPlace) {
    const ModalResult& m = in.r.modalResult;
    if (!model::isRingPlateFamily(in.p.valveType) && !m.springModeChecked) return {.applies = false};
    // An element may qualify by its family alone and still have no spring frequency; its ratio
    // would then say nothing.
    if (!(m.fSpring > 0.0)) return {};
    // Measures the distance on both sides of 1, so 0.9 and 1.1 are equally near. A distance equal
    // to the fraction passes.
    const bool near = std::abs(m.freqRatio - 1.0) < ModalAnalysis::kNearFraction;
    return {.value = m.freqRatio, .risk = near ? Risk::Caution : Risk::Pass};
}

Reading runningFrequency(const Inputs& in, QuantityPlace) { return positiveValue(in.r.modalResult.fExc); }

Reading harmonicFrequency(const Inputs& in, QuantityPlace place) {
    // The harmonic is a whole multiple of the running frequency: number 3 at 16.5 Hz gives 49.5
    // Hz.
    return positiveValue(harmonicNumber(place) * in.r.modalResult.fExc);
}

// Searches by harmonic number, not by index, and gives null when the run did not check that
// harmonic. The pointer leads into the result, so it must not outlive it.
const HarmonicCheck* harmonicCheck(const Inputs& in, QuantityPlace place) {
    for (const HarmonicCheck& h : in.r.modalResult.harmonics)
        if (h.n == harmonicNumber(place)) return &h;
    return nullptr;
}

Reading harmonicSpringDistance(const Inputs& in, QuantityPlace place) {
    const HarmonicCheck* h = harmonicCheck(in, place);
    // The pointer is tested first, so the rest is safe to evaluate. The distance counts only where
    // a spring mode was checked and has a frequency.
    if (!h || !in.r.modalResult.springModeChecked || !(in.r.modalResult.fSpring > 0.0)) return {};
    return {.value = h->springDistancePct};
}

Reading harmonicBendDistance(const Inputs& in, QuantityPlace place) {
    if (model::isPoppetFamily(in.p.valveType)) return {.applies = false};
    const HarmonicCheck* h = harmonicCheck(in, place);
    // One positive bending frequency is enough, as the distance stored is a single figure for the
    // harmonic.
    if (!h || !(in.r.modalResult.fBend1 > 0.0 || in.r.modalResult.fBend2 > 0.0)) return {};
    return {.value = h->bendDistancePct};
}

Reading poppetGuideWearIndex(const Inputs& in, QuantityPlace) {
    // Not applicable either when the record is absent or when it is present but marked so; the
    // order keeps the second test from dereferencing an empty optional.
    if (!in.r.poppetGuideWear || !in.r.poppetGuideWear->applicable) return {.applies = false};
    const PoppetGuideWearResult& g = *in.r.poppetGuideWear;
    return {.value = g.pvMPaMs, .risk = poppetBandRisk(g.band), .limit = PoppetGuideWear::kPvHigh};
}

}  // namespace hlm::analysis::readings
