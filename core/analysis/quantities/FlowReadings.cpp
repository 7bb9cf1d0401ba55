/*
 * Reads the flow, loss, capacity and velocity quantities of one analysis out of its Inputs, which
 * hold the result, the compressor parameters and the gas mixture. Each reader picks the field for
 * the asked place, scales it for display and, where a criterion exists, attaches risk and limit.
 * Readers do not change the Inputs, and several build on another reader so that a margin or
 * difference follows the same rules as its source. Many treat a figure that is not positive as
 * absent, since a stored zero would otherwise pass as a real result.
 */
#include "core/analysis/quantities/Readings.h"

namespace hlm::analysis::readings {

// Suction and discharge are each held against their own velocity limit, so the two sides can
// differ in verdict.
Reading gasVelocityApi618(const Inputs& in, QuantityPlace place) {
    const bool suction = isSuction(place);
    const GasVelocityVerdict v = gasVelocityVerdict(in.r.flowResult);
    return judgedAtMost(suction ? v.suctionMPerMin : v.dischargeMPerMin,
                        gasVelocityLimitMPerMin(suction ? model::ValveEnd::Suction : model::ValveEnd::Discharge));
}

Reading simulatedGasVelocity(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = atPosition(place, f.gasVelSucHE, f.gasVelSucCE, f.gasVelDisHE, f.gasVelDisCE)};
}

Reading valvePressureDrop(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = atPosition(place, f.dPSucHE, f.dPSucCE, f.dPDisHE, f.dPDisCE)};
}

Reading valveLossPower(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = atPosition(place, f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE)};
}

Reading valveLossTotal(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.totalValveLoss()}; }

Reading capacity(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.totalCapacity()}; }

// The verdict is the one stored by the pressure-drop analysis; the limit is added for display and
// not compared again here.
Reading valvePressureDropRatio(const Inputs& in, QuantityPlace place) {
    const ValvePressureDropResult& d = in.r.valvePressureDrop;
    if (!d.hasData()) return {.applies = false};
    const bool suction = isSuction(place);
    return {.value = suction ? d.dpRatioSucPct : d.dpRatioDisPct,
            .risk = passOrFail(suction ? d.api618PassSuc : d.api618PassDis),
            .limit = ValvePressureDropAnalysis::kApi618LimitPct};
}

// The verdict object supplies only the limit. Each side's Mach number is then judged on its own,
// so one side can pass while the other fails.
Reading frenkelMach(const Inputs& in, QuantityPlace place) {
    const FrenkelMachVerdict v = frenkelMachVerdict(in.r.flowResult, in.p.valveType);
    const double m = isSuction(place) ? in.r.flowResult.frenkelMSuc : in.r.flowResult.frenkelMDis;
    return frenkelMachReading(in.p.valveType, m, v.limit);
}

// The band's full width is halved to a plus-or-minus figure: a stored 20 or -20 reads 10. The
// value is kept but marked outside validity when either end of the band leaves the model's range.
Reading cvUncertainty(const Inputs& in, QuantityPlace) {
    const bool inRange = in.r.cvBand.lowInModelRange && in.r.cvBand.highInModelRange;
    Reading r = cvUncertaintyReading(0.5 * std::abs(in.r.cvBand.uncertaintyPercent));
    r.outsideValidity = inRange ? std::string_view{} : kCvBandOutsideLossModelReason;
    return r;
}

Reading cvUncertaintyReading(double halfWidthPercent) {
    // Information only: the band spans the same share of a 1/Cv² loss for every design.
    return {.value = halfWidthPercent};
}

Reading spoutingVelocity(const Inputs& in, QuantityPlace place) {
    const PortVelocCoeffResult& pc = in.r.portVelocCoeff;
    return {.value = isSuction(place) ? pc.vSpoutingSucMps : pc.vSpoutingDisMps};
}

Reading expansionFactorY(const Inputs& in, QuantityPlace) { return {.value = in.r.portVelocCoeff.expansionFactorY}; }

// Every place that is not a crank-end one reads the head end.
Reading volumetricEfficiency(const Inputs& in, QuantityPlace place) {
    return {.value = 100.0 * (isCrankEnd(place) ? in.r.flowResult.veCE : in.r.flowResult.veHE)};
}

Reading elementVelocity(const Inputs& in, QuantityPlace) {
    const ElementVelocityVerdict v = elementVelocityVerdict(in.r, in.p);
    return {.value = v.worstMs, .risk = passOrFail(v.pass), .limit = v.limitMs};
}

Reading shaftPower(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.totalPower()}; }

// The sum is built from the shown quantities and not from the raw fields, so whatever withholds
// the shaft power or the valve loss withholds the stage power too. A shaft power of 50 and a loss
// of 3 give 53.
Reading stagePower(const Inputs& in, QuantityPlace) {
    const ShownQuantity shaft = shownQuantity(QuantityId::ShaftPower, in.r, in.p, in.mixture);
    const ShownQuantity loss = shownQuantity(QuantityId::ValveLossTotal, in.r, in.p, in.mixture);
    if (!shaft.value || !loss.value) return {};
    return {.value = *shaft.value + *loss.value};
}

Reading curtainVelocity(const Inputs& in, QuantityPlace place) {
    const PortVelocCoeffResult& p = in.r.portVelocCoeff;
    // A positive velocity coefficient on either side is enough to show the curtain velocities of
    // both; with neither there is no value.
    if (!(p.alphaVSuc > 0.0) && !(p.alphaVDis > 0.0)) return {};
    return {.value = isSuction(place) ? p.vCurtainSucMps : p.vCurtainDisMps};
}

Reading cvAtLift(const Inputs& in, QuantityPlace) { return {.value = in.r.flowResult.CvAtLift}; }

// The discharge lift is divided by the reference lift, both in metres, because the Cv curve is
// entered with a relative lift.
Reading dischargeCvAtLift(const Inputs& in, QuantityPlace) {
    return {.value = model::cvAtRelativeLift(in.p.valveSubtype, in.p.valveType,
                                             in.p.dischargeLiftM() / model::kCvReferenceLiftM)};
}

// Weighs one position's loss, squared, against the total loss and the power of its own cylinder
// end, with a correction for that end's volumetric efficiency.
Reading pseudoQ(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const bool crankEnd = isCrankEnd(place);
    const double loss = atPosition(place, f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE);
    const double ve = crankEnd ? f.veCE : f.veHE;
    // The floors keep the division defined for an end without loss or power; a position with zero
    // loss then still reads 0.
    const double endLoss = std::max(crankEnd ? f.vlSucCE + f.vlDisCE : f.vlSucHE + f.vlDisHE, 1e-12);
    const double endPower = std::max(crankEnd ? f.powerCE : f.powerHE, 1e-12);
    // At a volumetric efficiency of 0.85 the correction is 1: a loss of 1 with endLoss 2 and
    // endPower 50 gives 156.2 / 100 = 1.562. At 0.75 the correction is 1.209 and the result about
    // 1.89.
    return {.value = loss * loss * (1.0 - (ve - 0.85) * 2.09) * 156.2 / (endLoss * endPower)};
}

Reading plastininF(const Inputs& in, QuantityPlace) {
    if (model::family(in.p.valveType) == model::ValveFamily::Cantilever) return {.applies = false};
    const double f = in.r.flowResult.plastininF;
    // Without this test a missing factor of 0 would pass as lying below its limit.
    if (!(f > 0.0)) return {};
    return judgedAtMost(f, physics::flowVelocityLimit(in.p.pSucGauge).limit);
}

Reading frenkelPhi(const Inputs& in, QuantityPlace place) {
    return frenkelPhiReading(isSuction(place) ? in.r.flowResult.frenkelPhiSuc : in.r.flowResult.frenkelPhiDis);
}

Reading valveLossShareOfStage(const Inputs& in, QuantityPlace) {
    const ValveLossShare loss =
        valveLossShare(in.r.flowResult, in.p, in.r.thermodynamics.isentropicExponent, in.r.eosSuc.Z);
    // The allowed share is still returned, so the limit can be shown without a value.
    if (!(loss.referenceKW > 0.0)) return {.limit = 100.0 * loss.allowed};  // no gas power, no share
    return {.value = 100.0 * loss.share, .risk = passOrFail(loss.pass), .limit = 100.0 * loss.allowed};
}

// Uses the same floored ratio as the display: a suction pressure of 0 counts as 0.01, so with a
// discharge pressure of 5 this reads 500 and does not divide by zero.
Reading pressureRatio(const Inputs& in, QuantityPlace) {
    return {.value = displayPressureRatio(in.p.pSucGauge, in.p.pDisGauge)};
}

Reading curtainMach(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double mach = atPosition(place, f.machSucHE, f.machSucCE, f.machDisHE, f.machDisCE);
    if (!(mach > 0.0)) return {};
    return banded(mach, machRisk(mach), PortVelocCoeffAnalysis::kChokedMach);
}

Reading velocityCoefficient(const Inputs& in, QuantityPlace place) {
    const PortVelocCoeffResult& p = in.r.portVelocCoeff;
    const double alpha = isSuction(place) ? p.alphaVSuc : p.alphaVDis;
    if (!(alpha > 0.0)) return {};
    return banded(alpha, velocityCoefficientRisk(alpha), PortVelocCoeffAnalysis::kMaxVelocityCoefficient);
}

// The drop itself from the same analysis as valvePressureDropRatio, shown without a verdict
// because the ratio carries it.
Reading valvePressureDropApi618(const Inputs& in, QuantityPlace place) {
    const ValvePressureDropResult& d = in.r.valvePressureDrop;
    if (!d.hasData()) return {.applies = false};
    return {.value = isSuction(place) ? d.dpValveSucBar : d.dpValveDisBar};
}

Reading heatCapacityRatio(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.eosSuc.kReal);
}

// Both sides share one durability limit but keep separate verdicts, so each lift must be paired
// with its own flag.
Reading valveLift(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const bool suction = isSuction(place);
    return valveLiftReading(suction ? f.liftSucMm : f.liftDisMm, f.liftDurMaxMm, suction ? f.liftDurPass : f.liftDurPassDis);
}

// Adds the two cylinder ends for one side of the gas path; cylinderEndValveLoss adds the two sides
// for one end.
Reading valveEndLoss(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = isSuction(place) ? f.vlSucHE + f.vlSucCE : f.vlDisHE + f.vlDisCE};
}

Reading dischargeHeatCapacityRatio(const Inputs& in, QuantityPlace) {
    return positiveValue(in.r.eosDis.kReal);
}

Reading cylinderEndCapacity(const Inputs& in, QuantityPlace place) {
    return {.value = isCrankEnd(place) ? in.r.flowResult.capCE : in.r.flowResult.capHE};
}

Reading closedSeatLeakLoss(const Inputs& in, QuantityPlace) {
    if (!model::isRingPlateFamily(in.p.valveType)) return {.applies = false};
    const ClosedPeriodLeakResult& leak = in.r.closedPeriodLeak;
    if (!leak.hasData()) return {};
    const double loss = leak.deltaEtaVPct;
    constexpr double limit = ClosedPeriodLeakAnalysis::kPenaltyLimitPct;
    // A leak loss above the limit only cautions and never fails; one exactly at the limit passes.
    return {.value = loss, .risk = loss > limit ? Risk::Caution : Risk::Pass, .limit = limit};
}

Reading plastininAlpha(const Inputs& in, QuantityPlace) {
    if (!hasSeatChannel(in.p)) return {.applies = false};
    return positiveValue(in.r.flowResult.plastininAlpha);
}

Reading liftDurabilityLimit(const Inputs& in, QuantityPlace) { return positiveValue(in.r.flowResult.liftDurMaxMm); }

// Depends on the suction pressure alone, so it has a value even where plastininF gives none.
Reading plastininFLimitOfBand(const Inputs& in, QuantityPlace) { return {.value = physics::flowVelocityLimit(in.p.pSucGauge).limit}; }

// Built on plastininF, so a valve type or missing figure excluded there is excluded here. A factor
// of 24 against a limit of 30 leaves 6; the margin is judged against 0 and keeps the factor's
// risk, and a negative margin belongs to a failed factor.
Reading plastininFMargin(const Inputs& in, QuantityPlace place) {
    const Reading f = plastininF(in, place);
    if (!f.applies || !f.value || !f.limit) return {.applies = f.applies};
    return {.value = *f.limit - *f.value, .risk = f.risk, .limit = 0.0};
}

// The limit as stored in the flow result; frenkelMachLimit gives the one the verdict applies.
Reading frenkelMachTableLimit(const Inputs& in, QuantityPlace) { return positiveValue(in.r.flowResult.frenkelMLimit); }

Reading frenkelKCorrection(const Inputs& in, QuantityPlace) { return positiveValue(in.r.flowResult.frenkelKcorr); }

// Solves kcorr = sqrt(1.4 / k) for k: a correction of 1 gives 1.4, and 1.1 gives 1.4 / 1.21, about
// 1.157. The test above zero also guards the division.
Reading frenkelCorrectionExponent(const Inputs& in, QuantityPlace) {
    const double kcorr = in.r.flowResult.frenkelKcorr;
    if (!(kcorr > 0.0)) return {};
    return {.value = 1.4 / (kcorr * kcorr)};
}

Reading frenkelMachLimit(const Inputs& in, QuantityPlace) {
    return positiveValue(frenkelMachVerdict(in.r.flowResult, in.p.valveType).limit);
}

Reading frenkelMachMargin(const Inputs& in, QuantityPlace place) {
    const double m = isSuction(place) ? in.r.flowResult.frenkelMSuc : in.r.flowResult.frenkelMDis;
    if (!(m > 0.0)) return {};
    const double limit = frenkelMachVerdict(in.r.flowResult, in.p.valveType).limit;
    const Reading mach = frenkelMachReading(in.p.valveType, m, limit);
    if (!mach.value) return {};
    // A valve type whose Mach number is shown without a verdict gets its margin without a risk,
    // and so without the zero limit.
    return {.value = limit - m, .risk = mach.risk, .limit = mach.risk ? std::optional<double>(0.0) : std::nullopt};
}

Reading plastininLossCoefficient(const Inputs& in, QuantityPlace place) {
    if (!hasSeatChannel(in.p)) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    // Outside the range of S0 the coefficients are withheld, although the quantity still applies
    // to the valve.
    if (!f.plastininS0InRange) return {};
    return {.value = isSuction(place) ? f.plastininISuc : f.plastininIDis};
}

Reading plastininValveLoss(const Inputs& in, QuantityPlace) {
    if (!hasSeatChannel(in.p)) return {.applies = false};
    return positiveValue(in.r.flowResult.plastininDeltaN);
}

// The size of the gap between the textbook loss and the simulated total, without its direction:
// 4.0 against 5.5 reads 1.5. Where the textbook loss does not apply or has no value, neither does
// the difference.
Reading plastininLossDifference(const Inputs& in, QuantityPlace place) {
    const Reading textbook = plastininValveLoss(in, place);
    if (!textbook.value) return {.applies = textbook.applies};
    return {.value = std::abs(*textbook.value - in.r.flowResult.totalValveLoss())};
}

// All four positions are divided by the same total power and not by their own end's, so their
// shares can be added. A loss of 0.5 at a total of 50 reads 1.
Reading positionValveLossShare(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double power = f.totalPower();
    if (!(power > 0.0)) return {};
    return {.value = 100.0 * atPosition(place, f.vlSucHE, f.vlSucCE, f.vlDisHE, f.vlDisCE) / power};
}

Reading peakValvePressureDrop(const Inputs& in, QuantityPlace place) {
    const Reading average = valvePressureDrop(in, place);
    // The average is dereferenced untested because valvePressureDrop sets a value on its only
    // path; a change that lets it return an empty reading needs a check here.
    return {.value = *average.value * PortVelocCoeffAnalysis::kPeakToMeanValveDrop};
}

Reading cylinderEndValveLoss(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = isCrankEnd(place) ? f.vlSucCE + f.vlDisCE : f.vlSucHE + f.vlDisHE};
}

// The loss in percentage points, not relative to the ideal: an ideal efficiency of 0.90 and an
// actual one of 0.87 read 3.
Reading valveDropEfficiencyPenalty(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    return {.value = 100.0 * (isCrankEnd(place) ? f.idealVeCE - f.veCE : f.idealVeHE - f.veHE)};
}

Reading soundSpeed(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double c = isSuction(place) ? f.cSoundSucMs : f.cSoundDisMs;
    // A speed of 1 or less is treated as not computed, a stricter test than the usual one against
    // zero.
    if (!(c > 1.0)) return {};
    return {.value = c};
}

Reading gapReynoldsNumber(const Inputs& in, QuantityPlace place) {
    const physics::FlowResult& f = in.r.flowResult;
    const double re = atPosition(place, f.reSucHE, f.reSucCE, f.reDisHE, f.reDisCE);
    if (!(re > 0.0)) return {};
    return banded(re, gapReynoldsRisk(re), physics::kLaminarGapReynolds);
}

// The verdict follows the stored choking flag, not a comparison of the two ratios shown. Both the
// ratio and its critical limit are for the valve as a whole, so the place is ignored.
Reading valvePressureRatio(const Inputs& in, QuantityPlace) {
    const PortVelocCoeffResult& pc = in.r.portVelocCoeff;
    if (!(pc.alphaVSuc > 0.0 || pc.alphaVDis > 0.0)) return {};
    return {.value = pc.actualPRatio, .risk = passOrFail(!pc.choked), .limit = pc.critPressureRatio};
}

Reading criticalPressureRatio(const Inputs& in, QuantityPlace) {
    const PortVelocCoeffResult& pc = in.r.portVelocCoeff;
    if (!(pc.alphaVSuc > 0.0 || pc.alphaVDis > 0.0)) return {};
    return positiveValue(pc.critPressureRatio);
}

Reading plastininPhi(const Inputs& in, QuantityPlace place) {
    if (model::family(in.p.valveType) == model::ValveFamily::Cantilever) return {.applies = false};
    const physics::FlowResult& f = in.r.flowResult;
    // The factor is applied before the test for a positive value and does not affect it; a stored
    // 0.0025 reads 25.
    return positiveValue(1e4 * (isSuction(place) ? f.plastininPhiSuc : f.plastininPhiDis));
}

// Applies only to valve types whose flow area is reckoned on mean diameters. The sum is worked out
// anew from the parameters with the seat diameter of the asked side, then turned from metres to
// millimetres: 0.35 reads 350.
Reading ringMeanDiameterSum(const Inputs& in, QuantityPlace place) {
    using physics::ValveFlowEngine;
    if (!ValveFlowEngine::flowAreaOnMeanDiameters(in.p.valveType)) return {.applies = false};
    const ValveFlowEngine::SeatDiameters seats = ValveFlowEngine::seatDiameters(in.p);
    const double seat = isSuction(place) ? seats.sucM : seats.disM;
    return {.value = 1000.0 * ValveFlowEngine::meanDiameterSum(in.p, seat).sumM};
}

}  // namespace hlm::analysis::readings
