/*
 * Works out the steady flow of one compressor stage from its geometry, gas states and valve lifts.
 * compute and computeAtDischargeLift both end in computeWithFlowAreaFactor, which fills a
 * FlowResult in numbered steps that build on each other: areas, loss coefficients, pressure drops
 * with volumetric efficiencies, then losses, velocities, powers, leakage and criteria. Ring and
 * poppet types take their pressure drops straight from the piston displacement, while the other
 * types repeat drop and efficiency against each other. Head end and crank end are handled side by
 * side, and an end counts only when it has both suction and discharge valves.
 */
#include "core/physics/ValveFlowEngine.h"
#include "core/physics/WithholdableScales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>

#include "core/model/ValveFlowCoefficients.h"
#include "core/physics/FlowDesignCriteria.h"
#include "core/physics/LossFlowArea.h"
#include "core/physics/RealGasIsentrope.h"
#include "core/physics/SeatGapLeak.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::physics {

using model::CompressorParams;
using model::ValveSubtype;
using model::ValveType;

namespace {

constexpr double kPi = std::numbers::pi;
//! Cap of every reported gas velocity [m/min].
constexpr double kVelocityCapMPerMin = 99999.0;
//! Smallest group or port flow area taken for a division [m²].
constexpr double kMinAreaM2 = 1e-9;

bool isRingType(ValveType t) { return t == ValveType::FlatRing || t == ValveType::RingSegment; }
bool isPoppetType(ValveType t) { return t == ValveType::Poppet || t == ValveType::MushroomDisc; }

// A value that is not finite gives 0, so an infinite one does not pass as a full share of 1.
double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
// Turns m/s into m/min, with the cap reached at 1666.65 m/s. fmin returns its other argument for a
// NaN, so a NaN velocity shows as the cap.
double velocityCap(double vMs) { return std::fmin(60.0 * vMs, kVelocityCapMPerMin); }
double toMm(double m) { return 1000.0 * m; }

//! Shortest decimal text that reads back to the same number, with ".0" added
//! to whole numbers so the value still reads as a real.
std::string shortestReal(double v) {
    std::string s = util::format("{}", v);
    // The n in the search set keeps "inf" and "nan" from getting a ".0"; 3 becomes "3.0", while
    // 2.5 stays as it is.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

// The pair has two uses. ringZetaCoefficients fills one pair per side, with a the slope and c the
// constant of the correlation; poppetZeta returns a single pair, with the suction coefficient in a
// and the discharge coefficient in c.
struct LossCoefficientPair {
    double a, c;
};

//! Ring-family loss-coefficient correlation ζ = a/√(ρ·v·h) + c for suction and discharge.
void ringZetaCoefficients(const CompressorParams& p, LossCoefficientPair& suc, LossCoefficientPair& dis) {
    const bool multiRing = p.valveSubtype == ValveSubtype::MultiRadiusedRing ||
                           p.valveSubtype == ValveSubtype::RadiusedSegment;
    if (multiRing) {
        // The ring counts are tested from the highest down, so the order of the branches matters:
        // 16 rings take the second row. The channel width is looked at only below 10 rings.
        if (p.nRings >= 20) {
            suc = {1.5683, 2.7776};
            dis = {0.0797, 4.4263};
        } else if (p.nRings >= 14) {
            suc = {1.6, 2.1517};
            dis = {1.6, 2.4088};
        } else if (p.nRings >= 10) {
            suc = {1.6, 1.3663};
            dis = {1.6, 1.6578};
        } else if (p.seatChannelWidthM > 0.0 && p.seatChannelWidthM < 0.006) {
            suc = {5.0855, 0.723};
            dis = {1.139, 5.109};
        } else {
            // A channel width that is not given (0) also lands here, with the channels of 6 mm and
            // wider.
            suc = {5.0855, 3.9921};
            dis = {1.139, 5.1503};
        }
    } else if (p.valveSubtype == ValveSubtype::RadiusedRing) {
        suc = {4.791, 1.5};
        dis = {5.937, 2.0};
    } else {
        // Every subtype without a row of its own takes these values, which equal the
        // narrow-channel row above.
        suc = {5.0855, 0.723};
        dis = {1.139, 5.109};
    }
}

// Multiplies the ring-family correlation only. Plate and poppet types get their coefficients in
// other branches of step 7 and never reach this factor.
double subtypeZetaFactor(ValveSubtype s) {
    switch (s) {
        case ValveSubtype::DualRing:
        case ValveSubtype::DamperPlate: return 0.933;
        case ValveSubtype::AngleSeat: return 0.867;
        case ValveSubtype::ProfiledTaperedSeat: return 0.6;
        default: return 1.0;
    }
}

//! Poppet loss coefficients by subtype (suction, discharge), before the Z factor.
LossCoefficientPair poppetZeta(ValveSubtype s) {
    switch (s) {
        case ValveSubtype::Spherical: return {3.8, 4.2};
        case ValveSubtype::GuidedStem: return {5.2, 5.8};
        case ValveSubtype::DoubleBeat: return {5.8, 6.5};
        case ValveSubtype::DiscStandard:
        case ValveSubtype::NozzleDisc:
        case ValveSubtype::SnapDisc: return {4.2, 4.8};
        default: return {4.5, 5.0};
    }
}

// An angle given above 0.5° wins over the subtype's default and is cut at 90°. At 90° the sine is
// 1 and the cosine practically 0, so the curtain in step 3 becomes the flat-seat cylinder π·D·h.
double poppetSeatAngleRad(const CompressorParams& p) {
    double deg = 90.0;
    if (p.poppetSeatAngleDeg > 0.5) {
        deg = std::min(p.poppetSeatAngleDeg, 90.0);
    } else {
        switch (p.valveSubtype) {
            case ValveSubtype::Conical:
            case ValveSubtype::Spherical:
            case ValveSubtype::GuidedStem:
            case ValveSubtype::DoubleBeat: deg = 45.0; break;
            default: break;
        }
    }
    return deg * kPi / 180.0;
}

}  // namespace

// True for the types whose velocity follows from the gas really drawn in. Its opposite is
// singlePass in computeWithFlowAreaFactor, so a change here moves a type between the direct
// calculation and the iteration.
bool referenceVelocityFromDrawnFlow(ValveType type) { return !isRingType(type) && !isPoppetType(type); }

void writeFlowDiagnosticToStdout(std::string_view line) {
    static std::mutex stdoutMutex;
    // Text, line end and flush happen under one lock, so lines written here by several threads do
    // not mix. fwrite takes the length because a string_view need not end in a zero byte.
    const std::lock_guard lock(stdoutMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

double ValveFlowEngine::dischargeSeatDiameter(const CompressorParams& p) {
    if (p.dischargeValveOD > 0.001) return p.dischargeValveOD;
    if (p.valveOD > 0.001) return p.valveOD;
    // Without any diameter the seat is taken as 35 % of the bore, but at least 50 mm: a 300 mm
    // bore gives 105 mm, a 100 mm bore gives 50 mm.
    return std::max(0.05, 0.35 * p.boreDiameter);
}

// One seat diameter is given for both sides, but it is tested against each side's own valve
// diameter. One side can therefore keep it while the other falls back, and a single rejection sets
// the warning for both.
ValveFlowEngine::SeatDiameters ValveFlowEngine::seatDiameters(const CompressorParams& p) {
    const double fallbackD = std::max(0.05, 0.35 * p.boreDiameter);
    const double refSuc = p.valveOD > 0.001 ? p.valveOD : fallbackD;
    const double refDis = dischargeSeatDiameter(p);
    SeatDiameters seats;
    const auto seatFor = [&](double ref) {
        const double so = p.seatOuterDiameter;
        // Against a 100 mm valve, a seat of 80 mm is taken, while 20 mm and 120 mm are refused.
        // The slack of 0.01 % lets a seat equal to the valve diameter pass in spite of rounding.
        if (0.3 * ref < so && so <= 1.0001 * ref) return so;
        // A seat of 1 mm or less counts as not given, so the fallback is then silent.
        if (so > 0.001) seats.seatImplausible = true;
        return ref;
    };
    seats.sucM = seatFor(refSuc);
    seats.disM = seatFor(refDis);
    return seats;
}

// Tries four sources from the most to the least detailed and returns at the first that is
// plausible: ring lists, inner seat diameter, channel and wall widths, then an estimate. Each
// return also names its source and gives the innermost diameter, so the callers can tell measured
// geometry from assumed.
ValveFlowEngine::MeanDiameterSum ValveFlowEngine::meanDiameterSum(const CompressorParams& p, double D) {
    const std::int64_t count = std::max<std::int64_t>(p.nRings, 1);
    const double countR = static_cast<double>(count);
    const double b = p.seatChannelWidthM;
    const double t = p.ringWallThicknessM;

    const auto& od = p.ringOuterDiametersM;
    const auto& id = p.ringInnerDiametersM;
    const auto above1mm = [](double v) { return v > 0.001; };
    // The lists count only as a whole: a wrong length or one entry of 1 mm or less rejects them
    // both. As count is at least 1, empty lists never pass, and min_element below always has an
    // element to point to.
    if (std::cmp_equal(od.size(), count) && std::cmp_equal(id.size(), count) &&
        std::all_of(od.begin(), od.end(), above1mm) && std::all_of(id.begin(), id.end(), above1mm)) {
        double sum = 0.0;
        for (std::size_t k = 0; k < od.size(); ++k) sum += (od[k] + id[k]) / 2.0;
        return {sum, util::sprintf("%.0f mm  (Case 0: per-ring OD/ID)", toMm(sum)), RingSumSource::PerRingLists,
                *std::min_element(id.begin(), id.end())};
    }

    const double dIn = p.seatInnerDiameterM;
    if (0.1 * D < dIn && dIn < D) {
        // Evenly spaced rings average to the middle of the seat, so the count times that middle
        // replaces the sum: 3 rings between 200 mm and 100 mm give 3 × 150 = 450 mm.
        const double sum = countR * (D + dIn) / 2.0;
        return {sum, util::sprintf("%.0f mm  (Case 1: D_inner = %.0f mm)", toMm(sum), toMm(dIn)),
                RingSumSource::SeatInnerDiameter, dIn};
    }

    if (b > 0.0001 && t > 0.0001) {
        // Each ring moves inwards by 2·(b + t). With D = 200 mm, b = t = 10 mm and 3 rings this
        // gives 200 + 20 − 120 = 100 mm; too many rings push it to zero or below, and the check
        // sends the case on to the estimate.
        const double dInnermost = D + 2.0 * b - 2.0 * countR * (b + t);
        if (0.001 < dInnermost && dInnermost < D) {
            double sum = 0.0;
            if (count == 1) {
                // For a single ring dInnermost is D − 2t, so the mean diameter is D − t.
                sum = (D + dInnermost) / 2.0;
            } else {
                // With the same numbers the rings lie at 190, 150 and 110 mm, in sum 450 mm.
                for (std::int64_t k = 0; k < count; ++k)
                    sum += D - b - 2.0 * static_cast<double>(k) * (b + t);
                if (!(sum > 0.001)) sum = 0.001;
            }
            return {sum, util::sprintf("%.0f mm  (Case 2: b = %.0f mm, t = %.0f mm)", toMm(sum), toMm(b), toMm(t)),
                    RingSumSource::ChannelAndWall, dInnermost};
        }
    }

    // The last resort needs nothing but D and the ring count: 200 mm and 3 rings give 3 × (200 +
    // 78) / 2 = 417 mm.
    const double innermost = 0.39 * D;
    const double sum = countR * (D + innermost) / 2.0;
    return {sum, util::sprintf("%.0f mm  (Case 3: 39%% estimate)", toMm(sum)), RingSumSource::Estimate, innermost};
}

double ValveFlowEngine::sealingPerimeterM(const CompressorParams& p, double seatDiameterM) {
    // π times the summed mean diameters is the length of all mean circles together. The floor of 1
    // mm keeps the perimeter above zero.
    return kPi * std::max(meanDiameterSum(p, seatDiameterM).sumM, 0.001);
}

bool ValveFlowEngine::flowAreaOnMeanDiameters(ValveType type) {
    return lossFlowArea(type) == LossFlowArea::MeanDiameterCurtain;
}

double ValveFlowEngine::liftRatioZetaFactor(const CompressorParams& p, double hs, double hd) {
    const double b = p.seatChannelWidthM;
    // Without a channel width above 1 mm there is no ratio to form, and the coefficient stays
    // uncorrected.
    if (!(b > 0.001)) return 1.0;
    const double r = ((hs + hd) / 2.0) / b;
    if (!(r > 0.3)) return 1.0;  // NaN included
    if (r >= 1.5) return 1.4;
    if (r <= 0.5) return 1.0 + (r - 0.3) / 0.2 * 0.1;
    if (r <= 1.0) return 1.1 + (r - 0.5) / 0.5 * 0.15;
    return 1.25 + (r - 1.0) / 0.5 * 0.15;
}

double ValveFlowEngine::gasViscosity(const CompressorParams& p, double Ts, double MWs) {
    // A viscosity that is given wins, with no correction for temperature or molar mass.
    if (p.gasViscosityMuPas > 1e-8) return p.gasViscosityMuPas;
    // Sutherland's law for air (μ_ref form with C = 110.4 K), scaled by √(MW/MW_air).
    const double T = std::max(Ts, 100.0);
    // Air at 300 K gives about 1.85e-5 Pa·s. The floors of 100 K and 2 g/mol keep both roots
    // defined for missing or wrong input.
    return 1.458e-6 * std::pow(T, 1.5) / (T + 110.4) * std::sqrt(std::max(MWs, 2.0) / 28.97);
}

double ValveFlowEngine::drawnInShare(double clearance, double reexpansionRatio, double exponent) {
    // Clearance 0.1, ratio 4 and exponent 1.25 give 1.1 − 0.1 × 3.03 ≈ 0.797. The result turns
    // negative when the re-expanding gas fills more than the whole stroke, so the caller has to
    // clamp it.
    return 1.0 + clearance - clearance * std::pow(reexpansionRatio, 1.0 / exponent);
}

double ValveFlowEngine::seatGapM(const CompressorParams& p) {
    // The comparison is in millimetres but the result in metres: a gap that is not given becomes
    // 1e-5 m, which is 0.01 mm.
    return p.valveSeatGapMm > 1e-5 ? p.valveSeatGapMm / 1000.0 : 1e-5;
}

SeatGapFlow ValveFlowEngine::closedSeatLeak(const CompressorParams& p, double sealingPerimeterM,
                                            double dischargeDensityKgM3, double viscosityPas) {
    // A discharge pressure below the suction pressure counts as no difference, so the leak is
    // never driven backwards.
    const double dpPa = std::max(p.pDisGauge - p.pSucGauge, 0.0) * util::kPaPerBar;
    const SeatGap gap{.perimeterM = sealingPerimeterM, .heightM = seatGapM(p)};
    return seatGapLeak(gap, dpPa, dischargeDensityKgM3, viscosityPas);
}

FlowResult ValveFlowEngine::compute(const CompressorParams& params, const EOSResult& eosSuc,
                                    const EOSResult& eosDis, double liftSucM, double liftDisM,
                                    double pulsationFactor, const FlowDiagnosticSink& sink) {
    return computeImpl(params, eosSuc, eosDis, liftSucM, liftDisM, pulsationFactor, sink);
}

FlowResult ValveFlowEngine::computeAtDischargeLift(const CompressorParams& params, const EOSResult& eosSuc,
                                                   const EOSResult& eosDis, double liftSucM,
                                                   double pulsationFactor, const FlowDiagnosticSink& sink) {
    // Takes the discharge lift from the parameters, where compute lets the caller choose it.
    return computeImpl(params, eosSuc, eosDis, liftSucM, params.dischargeLiftM(), pulsationFactor, sink);
}

FlowResult ValveFlowEngine::computeImpl(const CompressorParams& params, const EOSResult& eosSuc,
                                        const EOSResult& eosDis, double liftSucM, double liftDisM,
                                        double pulsationFactor, const FlowDiagnosticSink& sink) {
    // A factor of 1 leaves the flow areas as the geometry gives them.
    return computeWithFlowAreaFactor(params, eosSuc, eosDis, liftSucM, liftDisM, pulsationFactor, 1.0, sink);
}

// The factor scales only the loss areas As and Ad. Port areas, the poppet bore area and the
// curtains used for the leak perimeter stay as drawn. The pulsation factor pf acts only on the
// drops of types that are not single-pass, though it is recorded for all.
FlowResult ValveFlowEngine::computeWithFlowAreaFactor(const CompressorParams& p, const EOSResult& eosSuc,
                                                      const EOSResult& eosDis, double hs, double hd, double pf,
                                                      double flowAreaFactor, const FlowDiagnosticSink& sink) {
    FlowResult r;

    const ValveType type = p.valveType;
    const bool ringType = isRingType(type);
    const bool poppetType = isPoppetType(type);
    const bool plateType = type == ValveType::Plate;
    const bool singlePass = !referenceVelocityFromDrawnFlow(type);
    const bool cantileverType = type == ValveType::Reed || type == ValveType::Feather;

    const double ps = p.pSucGauge;
    const double pd = p.pDisGauge;
    // p_d/p_s; a stage without suction pressure counts as ratio 1 rather than dividing by 0.
    const double pressureRatio = ps > 0.0 ? pd / ps : 1.0;
    const double Ts = util::celsiusToKelvin(p.tSucC);
    const double n = p.rpm / 60.0;
    // N is a divisor and so at least 1, while cylinderCount may be 0. A stage without cylinders
    // thus displaces nothing instead of dividing by zero.
    const double N = static_cast<double>(std::max<std::int64_t>(p.nCylinders, 1));
    const double cylinderCount = static_cast<double>(std::max<std::int64_t>(p.nCylinders, 0));

    const double rhoS = eosSuc.rho, rhoD = eosDis.rho;
    const double Zs = eosSuc.Z, Zd = eosDis.Z;
    const double MWs = eosSuc.MW, MWd = eosDis.MW;
    // The exponent of the isentropic re-expansion and compression: the real
    // gas's volume exponent, not Cp/Cv (which overstates it in a dense gas).
    const double kappaS = RealGasIsentrope::flowVolumeExponent(eosSuc, eosDis);
    // The floor keeps (κ − 1)/κ above zero. This exponent serves the classical efficiencies, the
    // discharge temperature and the criteria; drawn flow and power use kappaS.
    const double kappaP = std::max(p.kReal, 1.01);

    const double Acyl = kPi / 4.0 * p.boreDiameter * p.boreDiameter;
    // The rod takes its cross-section from the crank-end side of the piston, so that end displaces
    // less than the head end.
    const double Ace = Acyl - kPi / 4.0 * p.ceRodDiameter * p.ceRodDiameter;
    const double Vhe = Acyl * p.stroke;
    const double Vce = Ace * p.stroke;

    const double nhs = static_cast<double>(p.heSuctionValves);
    const double nhd = static_cast<double>(p.heDischargeValves);
    const double ncs = static_cast<double>(p.ceSuctionValves);
    const double ncd = static_cast<double>(p.ceDischargeValves);
    // An end needs both kinds of valves to move gas. The flags guard the later steps, where an end
    // without valves would otherwise divide by a floored area.
    const bool heOk = p.heSuctionValves > 0 && p.heDischargeValves > 0;
    const bool ceOk = p.ceSuctionValves > 0 && p.ceDischargeValves > 0;
    const double nPop = poppetType ? static_cast<double>(std::max<std::int64_t>(p.nPoppetsPerValve, 1)) : 1.0;

    // 1. Diameters. The discharge port falls back to the discharge OD, and that to
    //    the valve OD when it is not given (a zero port would cap every velocity).
    const double portSuc = p.valveID > 0.001 ? p.valveID : p.valveOD;
    const double portDis = p.valveID > 0.001 ? p.valveID : (p.dischargeValveOD > 0.0 ? p.dischargeValveOD : p.valveOD);
    const double AportS = kPi / 4.0 * portSuc * portSuc * nPop;
    const double AportD = kPi / 4.0 * portDis * portDis * nPop;
    const SeatDiameters seats = seatDiameters(p);
    const double seatSuc = seats.sucM;
    const double seatDis = seats.disM;
    const bool seatWarning = seats.seatImplausible;

    // 2. Sums of mean ring diameters.
    const MeanDiameterSum sumSuc = meanDiameterSum(p, seatSuc);
    const MeanDiameterSum sumDis = meanDiameterSum(p, seatDis);

    // 3. Flow area of one valve at its lift.
    const double cvFull = model::fullLiftCv(p.valveSubtype, type);
    const double cvAtOne = model::normalizedCvCurve(p.valveSubtype, type, 1.0);
    const double seatAngle = poppetSeatAngleRad(p);
    double poppetContactSum = std::max(p.valveID, kPoppetMinSeatDiameterM);
    // The second seat counts only when it is more than 2 % wider than the first; 40 mm and 60 mm
    // then add up to a contact diameter of 100 mm.
    const bool doubleBeatSum = p.valveSubtype == ValveSubtype::DoubleBeat && p.valveOD > 1.02 * poppetContactSum;
    if (doubleBeatSum) poppetContactSum += p.valveOD;
    const double poppetSeatM = poppetSeatBoreM(p);
    const LossFlowArea areaModel = lossFlowArea(type);
    // The seat bores that feed a poppet's or disc's curtain: past the lift where the curtain
    // passes them, the bore limits the flow and the loss stops falling with the lift.
    const double poppetBoreAreaM2 = nPop * kPi / 4.0 * poppetSeatM * poppetSeatM;
    const auto curtainArea = [&](double h, double seat, double sumDmean) {
        if (areaModel == LossFlowArea::PlateCv) {
            // The full-lift coefficient is scaled by the curve at this lift over the curve at full
            // lift, so full lift gives back cvFull. Lifts past the reference gain nothing, and the
            // floor of 1 % keeps a closed plate from having no area at all.
            const double x = std::clamp(h / model::kCvReferenceLiftM, 0.0, 1.0);
            const double cv = std::max(cvFull * model::normalizedCvCurve(p.valveSubtype, type, x) /
                                           std::max(cvAtOne, 0.01),
                                       0.01 * cvFull);
            return kPi / 4.0 * seat * seat * cv;
        }
        if (areaModel == LossFlowArea::PoppetSeat) {
            const double s = std::sin(seatAngle), c = std::cos(seatAngle);
            // The gap is measured square to the cone: h·s is its width, and the mean diameter
            // shrinks by h·s·c. A 40 mm seat at 45° with 5 mm lift gives π × 3.54 × 37.5 ≈ 417 mm²
            // per poppet.
            return nPop * kPi * h * s * std::max(std::max(poppetContactSum, 0.001) - h * s * c, 0.0005);
        }
        // Lift times the mean circles' length: 2 mm over a sum of 450 mm gives about 2830 mm².
        return kPi * h * std::max(sumDmean, 0.001);
    };
    const auto flowArea = [&](double curtain) {
        // For a flat seat with a bore equal to its contact diameter, the bore takes over at a lift
        // of a quarter of it, 10 mm for 40 mm.
        return areaModel == LossFlowArea::PoppetSeat ? std::min(curtain, poppetBoreAreaM2) : curtain;
    };
    const double curtainSuc = curtainArea(hs, seatSuc, sumSuc.sumM);
    const double curtainDis = curtainArea(hd, seatDis, sumDis.sumM);
    const double As = flowAreaFactor * flowArea(curtainSuc);
    const double Ad = flowAreaFactor * flowArea(curtainDis);
    // These are areas of one valve, before the valve count and the floor are applied.
    r.lossFlowAreaSucM2 = As;
    r.lossFlowAreaDisM2 = Ad;
    // Areas of all valves of one end. The floor keeps the divisions finite for an end without
    // valves, and fmax also replaces a NaN area by it.
    const double Ahs = std::fmax(As * nhs, kMinAreaM2);
    const double Ahd = std::fmax(Ad * nhd, kMinAreaM2);
    const double Acs = std::fmax(As * ncs, kMinAreaM2);
    const double Acd = std::fmax(Ad * ncd, kMinAreaM2);
    const double Phs = std::fmax(AportS * nhs, kMinAreaM2);
    const double Phd = std::fmax(AportD * nhd, kMinAreaM2);
    const double Pcs = std::fmax(AportS * ncs, kMinAreaM2);
    const double Pcd = std::fmax(AportD * ncd, kMinAreaM2);

    // 4. Information texts.
    if (poppetType) {
        const std::string text =
            doubleBeatSum ? util::sprintf("%.0f mm  (Poppet doubleBeat: ID=%.0f + OD=%.0f mm)", toMm(poppetContactSum),
                                          toMm(std::max(p.valveID, 0.01)), toMm(p.valveOD))
                          : util::sprintf("%.0f mm  (Poppet: D_seat = valveID = %.0f mm)", toMm(poppetContactSum),
                                          toMm(poppetContactSum));
        r.sumDmeanSucInfo = text;
        r.sumDmeanDisInfo = text;
    } else {
        r.sumDmeanSucInfo = sumSuc.info;
        r.sumDmeanDisInfo = sumDis.info;
    }
    if (seatWarning) {
        const std::string warning =
            util::sprintf("  ⚠ seat Ø %.0f mm implausible → using valve OD", toMm(p.seatOuterDiameter));
        // For types that are not single-pass this text is cleared again at the end of the method.
        r.sumDmeanSucInfo = "⚠ " + r.sumDmeanSucInfo + warning;
        r.sumDmeanDisInfo = "⚠ " + r.sumDmeanDisInfo + warning;
    }

    // 5. Velocities and ρ·v·h of the loss-coefficient correlation.
    double vS = 1.0, vD = 1.0;
    // One reference velocity serves both ends: the head end's when it is complete, otherwise the
    // crank end's. With neither complete it stays at 1, so the correlation still gets a usable
    // number.
    if (heOk) {
        vS = n * Vhe / Ahs;
        vD = n * Vhe / Ahd;
    } else if (ceOk) {
        vS = n * Vce / Acs;
        vD = n * Vce / Acd;
    }
    const double rvhSucRaw = hs * rhoS * vS;
    const double rvhDisRaw = hd * rhoD * vD;
    // The correlation divides by the root of this value, so zero, negative and non-finite values
    // become 1e-6. The raw values are kept for the diagnostic line.
    const auto guardRvh = [](double v) { return std::isfinite(v) ? std::max(v, 1e-6) : 1e-6; };
    const double rvhSuc = guardRvh(rvhSucRaw);
    const double rvhDis = guardRvh(rvhDisRaw);

    // 6. Diagnostic line of high-pressure crank-end-only stages.
    if (!plateType && ps > 80.0 && p.heSuctionValves + p.heDischargeValves == 0) {
        const std::string line = util::sprintf(
            "DEBUG FlowS5: rhoS=%.2f rhoD=%.2f vSucFp=%.4f vDisFp=%.4f rvhSuc=%.4f rvhDis=%.4f lift=", rhoS, rhoD, vS,
            vD, rvhSucRaw, rvhDisRaw) + shortestReal(hs * 1000.0) + util::sprintf("mm A_curtPerSuc=%.6f", As);
        // A sink takes the line in place of stdout, not in addition to it.
        if (sink) sink(line);
        else writeFlowDiagnosticToStdout(line);
    }

    // 7. Loss coefficients, one pair for both cylinder ends.
    double zetaS = 0.0, zetaD = 0.0;
    if (plateType) {
        // Fixed values without Z, lift or subtype correction: for a plate the lift acts through
        // the Cv in its flow area.
        zetaS = 3.5;
        zetaD = 2.98;
    } else {
        const double Zm = (Zs + Zd) / 2.0;
        // A mean Z of 0.8 raises the coefficients by 1.25^0.2 ≈ 1.046; a mean of zero or less
        // leaves them unchanged.
        const double zFactor = Zm > 0.0 ? std::pow(1.0 / Zm, 0.2) : 1.0;
        if (poppetType) {
            const LossCoefficientPair z = poppetZeta(p.valveSubtype);
            zetaS = z.a * zFactor;
            zetaD = z.c * zFactor;
        } else {
            LossCoefficientPair suc{}, dis{};
            ringZetaCoefficients(p, suc, dis);
            const double kh = ringType ? liftRatioZetaFactor(p, hs, hd) : 1.0;
            const double factor = subtypeZetaFactor(p.valveSubtype) * kh * zFactor;
            // With a = 5.0855, c = 0.723 and ρ·v·h = 4 this is 2.543 + 0.723 ≈ 3.266 before the
            // factor. The lower the flow or the lift, the more the first term weighs.
            zetaS = (suc.a / std::sqrt(rvhSuc) + suc.c) * factor;
            zetaD = (dis.a / std::sqrt(rvhDis) + dis.c) * factor;
        }
    }
    r.zetaSucHE = zetaS;
    r.zetaDisHE = zetaD;

    // 8. Pressure drops and volumetric efficiencies.
    // The real-gas exponent already carries the change of Z along the isentrope:
    // no further Zs/Zd factor.
    // The clearance gas re-expands to the cylinder's own suction pressure, below 0.5 bar too (vacuum
    // service); a suction drop at or above the line pressure would leave the cylinder at or below vacuum:
    // that end draws no gas. Nor does an end draw more than its P-V cycle, re-expanding at its own drops
    // along the cylinder's path exponent (as the indicator diagram draws it, floored alike), draws in: in
    // a dense gas that exponent lies below κ_s, and κ_s would still count a few per cent of gas the cycle
    // never draws in. One reading, the lesser of the two, so that as the clearance grows the end's
    // capacity, power and losses fall to none with its cycle's, without a step where the cycle stops
    // drawing; every surface that reads the end's state gives the cycle's answer.
    const double cycleExponent = std::max(p.effectivePolytropicN(), 1.001);
    const auto volumetricEfficiency = [&](double clearance, double dps, double dpd) {
        // The efficiency drops to 0 here before a zero or negative suction pressure can reach the
        // power function.
        const double cylinderSuction = ps - dps;
        if (!(cylinderSuction > 0.0)) return 0.0;
        const double reexpansionRatio = (pd + dpd) / cylinderSuction;
        // With clearance 0.1 and ratio 4, exponents of 1.3 and 1.2 give 0.81 and 0.78, and the
        // lower one counts. clamp01 turns a negative share into 0.
        return clamp01(std::min(drawnInShare(clearance, reexpansionRatio, kappaS),
                                drawnInShare(clearance, reexpansionRatio, cycleExponent)));
    };
    const double F = singlePass ? 1.0 : pf;
    const WithholdableScales& seam = withholdableScales();
    const auto dropSuc = [&](double v, bool headEnd) {
        // ζ·ρ/2·v² is in pascals and the division makes it bar: ζ 3.5, 10 kg/m³ and 20 m/s give
        // 7000 Pa, or 0.07 bar, before the factors.
        return zetaS * (rhoS / 2.0) * v * v * F / util::kPaPerBar * seam.atEnd(seam.lossModelDrop, headEnd);
    };
    const auto dropDis = [&](double v, bool headEnd) {
        return zetaD * (rhoD / 2.0) * v * v * F / util::kPaPerBar * seam.atEnd(seam.lossModelDrop, headEnd);
    };

    const double Vdh = Vhe * cylinderCount;
    const double Vdc = Vce * cylinderCount;
    double veHe = 0.0, veCe = 0.0;
    if (singlePass) {
        if (heOk) {
            // The velocity is that of the full displacement, so the drops do not depend on the
            // efficiency and one pass settles both.
            r.dPSucHE = dropSuc(n * Vhe / Ahs, true);
            r.dPDisHE = dropDis(n * Vhe / Ahd, true);
            veHe = volumetricEfficiency(p.heClearance, r.dPSucHE, r.dPDisHE);
        }
        if (ceOk) {
            r.dPSucCE = dropSuc(n * Vce / Acs, false);
            r.dPDisCE = dropDis(n * Vce / Acd, false);
            veCe = volumetricEfficiency(p.ceClearance, r.dPSucCE, r.dPDisCE);
        }
    } else {
        // The iteration starts from the efficiency without drops, hence from the largest flow.
        if (heOk) veHe = volumetricEfficiency(p.heClearance, 0.0, 0.0);
        if (ceOk) veCe = volumetricEfficiency(p.ceClearance, 0.0, 0.0);
        // A larger drop lowers the efficiency, a lower efficiency the flow, and a smaller flow the
        // next drop. Three passes are made with no test for convergence. The efficiency comes last
        // in each pass, so the final one belongs to the drops that are reported.
        for (int iteration = 0; iteration < 3; ++iteration) {
            const double qHe = n * Vdh * veHe;
            const double qCe = n * Vdc * veCe;
            r.dPSucHE = dropSuc((qHe / N) / Ahs, true);
            r.dPDisHE = dropDis((qHe / N) / Ahd, true);
            // An incomplete end needs no guard here: its efficiency stays 0, so its flow and its
            // drop are 0 as well.
            r.dPSucCE = dropSuc((qCe / N) / Acs, false);
            r.dPDisCE = dropDis((qCe / N) / Acd, false);
            if (heOk) veHe = volumetricEfficiency(p.heClearance, r.dPSucHE, r.dPDisHE);
            if (ceOk) veCe = volumetricEfficiency(p.ceClearance, r.dPSucCE, r.dPDisCE);
        }
    }
    // The flow scale comes in after the drops are settled, so it changes flow, losses, power and
    // capacity but not the pressure drops.
    const double Qhe = n * Vdh * veHe * seam.atEnd(seam.drawnFlow, true);
    const double Qce = n * Vdc * veCe * seam.atEnd(seam.drawnFlow, false);
    r.Vdh = Vdh;
    r.Vdc = Vdc;
    // Holds the head end's flow at suction density, before the conversion of step 9.
    r.Qdis = Qhe;
    // The same formula without valve drops; its distance to veHE shows what the drops cost.
    r.idealVeHE = heOk ? volumetricEfficiency(p.heClearance, 0.0, 0.0) : 0.0;
    r.idealVeCE = ceOk ? volumetricEfficiency(p.ceClearance, 0.0, 0.0) : 0.0;
    // Derived back from the flow, so that the flow scale is included. The floor covers a stage at
    // standstill or without displacement.
    r.veHE = Qhe / std::fmax(Vdh * n, 1e-9);
    r.veCE = Qce / std::fmax(Vdc * n, 1e-9);
    // The textbook form without valve drops and with the ideal exponent: ratio 4 and 1.25 give
    // 3.03 − 1 = 2.03, so a clearance of 0.1 leaves an efficiency of 0.797.
    const double classicalRatio = std::pow(std::max(pd / std::max(ps, 0.01), 1.0), 1.0 / kappaP) - 1.0;
    r.veHEClassical = heOk ? clamp01(1.0 - p.heClearance * classicalRatio) : 0.0;
    r.veCEClassical = ceOk ? clamp01(1.0 - p.ceClearance * classicalRatio) : 0.0;

    // 9. Discharge volume flows.
    const double densityRatio = rhoS / std::max(rhoD, 1e-9);
    // The mass flow is the same on both sides, so the volume shrinks with rising density: 10
    // against 25 kg/m³ leaves 0.4 of it.
    const double QheD = Qhe * densityRatio;
    const double QceD = Qce * densityRatio;

    // 10. Valve losses; 4/3 averages the sinusoidal crank motion.
    const auto valveLossKW = [&](double q, double dpBar) { return 4.0 / 3.0 * (q / N) * (dpBar * util::kPaPerBar) / 1000.0 * N; };
    // Each side pairs its own volume flow with its own drop. 0.1 m³/s at 0.3 bar gives 4/3 × 0.1 ×
    // 30000 / 1000 = 4 kW.
    r.vlSucHE = valveLossKW(Qhe, r.dPSucHE);
    r.vlDisHE = valveLossKW(QheD, r.dPDisHE);
    r.vlSucCE = valveLossKW(Qce, r.dPSucCE);
    r.vlDisCE = valveLossKW(QceD, r.dPDisCE);

    // 11. Gas velocities [m/s].
    double vhs = 0.0, vhd = 0.0, vcs = 0.0, vcd = 0.0;
    if (singlePass) {
        // Single-pass types show the velocity of the full displacement through the lift area, the
        // same basis as their pressure drops.
        vhs = n * Vhe / Ahs;
        vhd = n * Vhe / Ahd;
        vcs = n * Vce / Acs;
        vcd = n * Vce / Acd;
    } else if (plateType) {
        // Plates use the drawn flow per cylinder, taken at suction density for the discharge side
        // too.
        vhs = (Qhe / N) / Ahs;
        vhd = (Qhe / N) / Ahd;
        vcs = (Qce / N) / Acs;
        vcd = (Qce / N) / Acd;
    } else {
        // The remaining types refer to the port area instead of the lift area, and here the
        // discharge side uses its own volume flow.
        vhs = Qhe / Phs;
        vhd = QheD / Phd;
        vcs = Qce / Pcs;
        vcd = QceD / Pcd;
    }
    // Applied before the Mach and Reynolds numbers, which therefore follow these scales; the
    // reference velocities of step 12 do not.
    vhs *= seam.atEnd(seam.gasVelocity, true);
    vhd *= seam.atEnd(seam.gasVelocity, true);
    vcs *= seam.atEnd(seam.gasVelocity, false);
    vcd *= seam.atEnd(seam.gasVelocity, false);
    // An end without valves passes no gas through any: its velocity is none, not the cap of a
    // flow over a zero area.
    r.gasVelSucHE = heOk ? velocityCap(vhs) : 0.0;
    r.gasVelDisHE = heOk ? velocityCap(vhd) : 0.0;
    r.gasVelSucCE = ceOk ? velocityCap(vcs) : 0.0;
    r.gasVelDisCE = ceOk ? velocityCap(vcd) : 0.0;

    // 12. API 618 reference velocities. The crank end of single-pass valves is
    //     referred to the head-end displacement as the reference method does.
    double apiSuc = 0.0, apiDis = 0.0;
    if (heOk) {
        // Single-pass types divide by twice the area, which gives half the unscaled velocity of
        // step 11. The larger value of the two ends is kept.
        apiSuc = std::max(apiSuc, singlePass ? n * Vhe / (2.0 * Ahs) : std::max((Qhe / N) / Ahs, 0.0));
        apiDis = std::max(apiDis, singlePass ? n * Vhe / (2.0 * Ahd) : std::max((Qhe / N) / Ahd, 0.0));
    }
    if (ceOk) {
        apiSuc = std::max(apiSuc, singlePass ? n * Vhe / (2.0 * Acs) : (Qce / N) / Acs);
        apiDis = std::max(apiDis, singlePass ? n * Vhe / (2.0 * Acd) : (Qce / N) / Acd);
    }
    r.api618VelSuc = velocityCap(apiSuc);
    r.api618VelDis = velocityCap(apiDis);

    // 13. Adiabatic gas powers.
    const double powerExponent = (kappaS - 1.0) / kappaS;
    const auto adiabaticPowerKW = [&](double Vd, double ve) {
        // κ/(κ − 1) · p · V · (ratio^((κ − 1)/κ) − 1): with κ 1.25, 2 bar, ratio 4 and 0.1 m³/s
        // drawn in, this is 5 × 20 × 0.32 ≈ 32 kW.
        const double w = n * kappaS / (kappaS - 1.0) * ps * util::kPaPerBar * Vd * ve *
                         (std::pow(pressureRatio, powerExponent) - 1.0) / 1000.0;
        // An exponent of exactly 1 makes the product a NaN, which is reported as 0, as is a
        // negative power.
        return std::isfinite(w) ? std::max(w, 0.0) : 0.0;
    };
    // Uses the efficiency with valve drops but the ratio of the line pressures, so the valve
    // losses of step 10 are not part of this power.
    r.powerHE = adiabaticPowerKW(Vdh, r.veHE);
    r.powerCE = adiabaticPowerKW(Vdc, r.veCE);

    // 14. Capacities at 1.013 bar and 0 °C.
    const double rhoNormal = std::fmax(Zs * rhoS * (1.013 / std::max(ps, 0.01)) * (Ts / util::kKelvinAtZeroCelsius), 0.01);
    // The suction density is carried to normal conditions with Z = 1 there. At 10.13 bar, 0 °C and
    // Zs = 0.9, rhoNormal is 0.09 of rhoS, so 0.09 m³/s becomes 60 m³/min.
    r.capHE = 60.0 * Qhe * rhoS / rhoNormal;
    r.capCE = 60.0 * Qce * rhoS / rhoNormal;

    // 15. Actual over displaced flow of one cylinder end.
    r.pseudoQSucHE = Qhe / std::fmax(n * Vhe, 1e-12);
    // The density ratio stands above and below the line, so this equals the suction share unless
    // the floor acts.
    r.pseudoQDisHE = QheD / std::fmax(n * Vhe * densityRatio, 1e-12);
    r.pseudoQSucCE = Qce / std::fmax(n * Vce, 1e-12);
    r.pseudoQDisCE = QceD / std::fmax(n * Vce * densityRatio, 1e-12);

    // 16. Flow coefficient at the suction lift.
    r.CvAtLift = model::cvAtRelativeLift(p.valveSubtype, type, hs / model::kCvReferenceLiftM);

    // 17. Static gas rod loads and the record's bookkeeping.
    r.rodTension = Acyl * pd * util::kPaPerBar - Ace * ps * util::kPaPerBar;
    r.rodCompression = Ace * pd * util::kPaPerBar - Acyl * ps * util::kPaPerBar;
    r.pulsationFactor = pf;

    // 18. Viscosity.
    const double mu = gasViscosity(p, Ts, MWs);
    r.gasMuPas = mu;

    // 19. Real-gas speeds of sound from the slope of the cubic equation of state.
    const double Td = Ts * std::pow(std::max(pressureRatio, 1.0), (kappaP - 1.0) / kappaP);
    // The real-gas Cp/Cv, not the compression exponent (which may be the ideal ratio).
    const double cS = cantileverType ? 0.0 : realGasSpeedOfSound(eosSuc, Ts, ps * util::kPaPerBar);
    // The 0 for reeds and feathers makes their Mach numbers 0 in the next step. For the other
    // types the gas is taken at the isentropic discharge temperature Td: 300 K at ratio 4 and
    // exponent 1.25 gives about 396 K.
    const double cD = cantileverType ? 0.0
                                     : realGasSpeedOfSound(eosDis, Td, pd * util::kPaPerBar,
                                                           std::max(soundHeatCapacityRatio(eosDis), 1.01),
                                                           std::max(std::max(MWd, MWs), 1.0)) *
                                           seam.dischargeSoundSpeed;
    r.cSoundSucMs = cS;
    r.cSoundDisMs = cD;

    // 20. Mach numbers; 21. Reynolds numbers (length scale: lift).
    const auto mach = [](double v, double c) { return c > 1.0 ? v / c : 0.0; };
    const auto reynolds = [&](double h, double rho, double v) {
        // 2 mm, 10 kg/m³, 30 m/s and 2e-5 Pa·s give 30000. A lift of 0.01 mm or less, or no
        // viscosity, gives 0 rather than a division by a tiny number.
        return (h > 1e-5 && mu > 1e-9) ? h * rho * v / mu : 0.0;
    };
    // These numbers use the velocities in m/s before the reporting cap, so a capped velocity does
    // not limit them.
    if (heOk) {
        r.machSucHE = mach(vhs, cS);
        r.machDisHE = mach(vhd, cD);
        r.reSucHE = reynolds(hs, rhoS, vhs);
        r.reDisHE = reynolds(hd, rhoD, vhd);
    }
    if (ceOk) {
        r.machSucCE = mach(vcs, cS);
        r.machDisCE = mach(vcd, cD);
        r.reSucCE = reynolds(hs, rhoS, vcs);
        r.reDisCE = reynolds(hd, rhoD, vcd);
    }

    // 22. Leakage through the residual seat gap of the closed valves, driven by the stage's
    //     pressure difference at the discharge density, round the sealing perimeter of the valves
    //     (a poppet's seat cone: its curtain over its lift).
    r.leakSeatGapMm = 1000.0 * seatGapM(p);
    const auto perimeterPerValve = [&](double curtain, double h, double seat) {
        // Takes the curtain before the bore limit and the area factor, since neither changes the
        // length of the seat. A lift near zero gives no perimeter, as the quotient would lose its
        // meaning.
        if (poppetType) return h > 1e-5 ? curtain / h : 0.0;
        return sealingPerimeterM(p, seat);
    };
    const double perimeterSuc = perimeterPerValve(curtainSuc, hs, seatSuc);
    const double perimeterDis = perimeterPerValve(curtainDis, hd, seatDis);
    const auto leakLs = [&](double valves, double perimeter) {
        // The perimeters of all valves of the group act as one long gap, and the factor 1000 turns
        // m³/s into litres per second.
        return 1000.0 * closedSeatLeak(p, valves * perimeter, rhoD, mu).flowM3s;
    };
    if (heOk) {
        r.leakQSucHELs = leakLs(nhs, perimeterSuc);
        r.leakQDisHELs = leakLs(nhd, perimeterDis);
    }
    if (ceOk) {
        r.leakQSucCELs = leakLs(ncs, perimeterSuc);
        r.leakQDisCELs = leakLs(ncd, perimeterDis);
    }
    const double displacedHeLs = 1000.0 * (n * Vhe) / N;
    const double displacedCeLs = 1000.0 * (n * Vce) / N;
    // Both leaks count as a percentage of the displaced flow: 0.2 and 0.3 l/s against 50 l/s give
    // 1 %. Below 0.001 l/s displaced it is 0.
    r.leakDEtaVHE = displacedHeLs > 0.001 ? 100.0 * (r.leakQSucHELs + r.leakQDisHELs) / displacedHeLs : 0.0;
    r.leakDEtaVCE = displacedCeLs > 0.001 ? 100.0 * (r.leakQSucCELs + r.leakQDisCELs) / displacedCeLs : 0.0;

    // 23. Design criteria.
    const detail::FlowCriteriaInput criteria{
        .liftSucM = hs,
        .liftDisM = hd,
        .seatDiameterSucM = seatSuc,
        .seatDiameterDisM = seatDis,
        .portDiameterSucM = portSuc,
        .portAreaSucM2 = AportS,
        .portAreaDisM2 = AportD,
        .flowAreaSucM2 = As,
        .flowAreaDisM2 = Ad,
        .poppetSeatAreaM2 = poppetType ? poppetBoreAreaM2 : 0.0,
        .meanDiameterSumSucM = sumSuc.sumM,
        .meanDiameterSumDisM = sumDis.sumM,
        .zetaSuc = zetaS,
        .flowHeM3s = Qhe,
        .flowCeM3s = Qce,
        .headEndComplete = heOk,
        .crankEndComplete = ceOk,
        .suctionTemperatureK = Ts,
        .revPerS = n,
        .cylinders = N,
        .kappaParams = kappaP,
        .pressureRatio = pressureRatio,
    };
    // The result goes in as filled so far, so a figure the criteria read from it has to be set
    // above this call.
    detail::applyDesignCriteria(p, eosSuc, criteria, r);

    // Only the single-pass types place their rings this way; the others keep no text.
    if (!singlePass) {
        // The seat warning added in step 4 disappears with these texts.
        r.sumDmeanSucInfo.clear();
        r.sumDmeanDisInfo.clear();
    }
    return r;
}

}  // namespace hlm::physics
