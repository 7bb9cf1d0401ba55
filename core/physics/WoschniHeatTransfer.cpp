/*
 * Estimates the heat passing between gas and cylinder walls in one revolution and corrects a
 * discharge temperature for it. The correction loop calls compute once a pass, which in turn takes
 * its film coefficient from coefficient, and each pass's result sets the gas temperature of the
 * next. Nothing is kept between calls.
 */
#include "core/physics/WoschniHeatTransfer.h"
#include "core/util/Units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hlm::physics {

namespace {
}  // namespace

double WoschniHeatTransfer::coefficient(double boreM, double meanPressureBar,
                                        double gasTemperatureK, double meanPistonSpeedMs) noexcept {
    // Written as negated comparisons so that a NaN input returns 0 as well.
    if (!(boreM > 0.0) || !(meanPressureBar > 0.0) || !(gasTemperatureK > 0.0)
        || !(meanPistonSpeedMs > 0.0)) {
        return 0.0;
    }
    // The constant 3.26 belongs to pressure in kPa.
    const double pKPa = meanPressureBar * util::kKPaPerBar;
    const double h = 3.26 * std::pow(boreM, -0.2) * std::pow(pKPa, 0.8)
                     * std::pow(gasTemperatureK, -0.55) * std::pow(2.28 * meanPistonSpeedMs, 0.8);
    return std::isfinite(h) ? h : 0.0;
}

HeatTransferResult WoschniHeatTransfer::compute(const model::CompressorParams& params,
                                                const EOSResult& suctionState,
                                                std::optional<double> gasTemperatureK,
                                                double wallTemperatureC) {
    const double D = params.boreDiameter;
    const double stroke = params.stroke;
    const double rpm = params.rpm;
    const double Tsuc = params.tSucC + util::kKelvinAtZeroCelsius;
    const double Tg = gasTemperatureK.value_or(Tsuc);
    const double Tw = wallTemperatureC + util::kKelvinAtZeroCelsius;

    HeatTransferResult r;
    // No atmospheric offset is added: both fields are taken as absolute pressures despite their
    // names.
    const double meanPressureBar = (params.pSucGauge + params.pDisGauge) / 2.0;
    // The piston covers two strokes a revolution: 0.1 m at 600 rpm gives 2 m/s.
    const double meanPistonSpeed = 2.0 * stroke * rpm / 60.0;
    r.hCoeff = coefficient(D, meanPressureBar, Tg, meanPistonSpeed);

    // Without a turning machine there is no revolution to count heat over.
    if (!(rpm > 0.0)) return r;

    const double pistonArea = std::numbers::pi / 4.0 * D * D;
    // The bore surface over the full stroke plus two end faces, with no deduction for a rod.
    const double wallArea = std::numbers::pi * D * stroke + 2.0 * pistonArea;
    // Dividing watts by revolutions per second leaves joules per revolution, positive when the gas
    // is hotter than the wall.
    r.qWallHE = (Tg - Tw) * wallArea * r.hCoeff / (rpm / 60.0);

    const double cpJPerKgK = suctionState.CpReal / suctionState.MW * 1000.0;
    // Heat capacity [J/K] of the gas filling the swept volume at suction density.
    const double heatCapacity = stroke * pistonArea * suctionState.rho * cpJPerKgK;
    // A NaN capacity (zero molar mass) takes the floor as well.
    r.deltaT_HE = r.qWallHE / (heatCapacity > 1e-9 ? heatCapacity : 1e-9);

    r.qWallCE = 0.95 * r.qWallHE;
    r.deltaT_CE = 0.95 * r.deltaT_HE;
    if (Tsuc > 0.0) {
        r.veCorrection_HE = params.heClearance * r.deltaT_HE / Tsuc * 0.3;
        r.veCorrection_CE = params.ceClearance * r.deltaT_HE / Tsuc * 0.3;
    }
    return r;
}

CorrectedDischargeTemperature WoschniHeatTransfer::correctDischargeTemperature(const model::CompressorParams& params,
                                                                               const EOSResult& suctionState,
                                                                               double tDisK) {
    CorrectedDischargeTemperature out{.tDisK = tDisK, .passes = 0};
    // A polytropic exponent given by the user already holds the heat exchange.
    if (!params.includeHeatTransfer || !(params.polytropicN <= 1.0)) return out;
    const double tSucK = params.tSucC + util::kKelvinAtZeroCelsius;
    // A count of 0 or less still runs one pass, and 50 runs 20.
    const std::int64_t passes = std::clamp<std::int64_t>(params.couplingIterations, 1, kMaxCorrectionPasses);
    double current = tDisK;
    for (std::int64_t pass = 1; pass <= passes; ++pass) {
        const HeatTransferResult heat = compute(params, suctionState, (tSucK + current) / 2.0, params.wallTempC);
        // The drop is taken from the original tDisK, not from current, so passes do not add up:
        // with 400 K and a 5 K drop the first gives 395 K, and the second subtracts its own drop
        // from 400 K again.
        const double next = std::max(tDisK - heat.deltaT_HE, tSucK + 1.0);
        out = {.tDisK = next, .passes = pass, .lastPass = heat};
        if (std::abs(next - current) < kCorrectionToleranceK) break;
        current = next;
    }
    return out;
}

}  // namespace hlm::physics
