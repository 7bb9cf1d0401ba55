#include "core/physics/WoschniHeatTransfer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hlm::physics {
namespace {

// A 300 mm bore, 200 mm stroke cylinder at 600 rpm between 2 and 6 bar abs,
// suction at 26.85 °C (300 K), clearances 12 % and 15 %.
model::CompressorParams cylinder() {
    model::CompressorParams p;
    p.boreDiameter = 0.3;
    p.stroke = 0.2;
    p.rpm = 600.0;
    p.pSucGauge = 2.0;
    p.pDisGauge = 6.0;
    p.tSucC = 26.85;
    p.heClearance = 0.12;
    p.ceClearance = 0.15;
    return p;
}

EOSResult suctionGas() {
    return EOSResult{.Z = 1.0, .rho = 2.3, .MW = 28.014, .CpReal = 29.2, .isValid = true, .note = ""};
}

TEST(WoschniHeatTransfer, CoefficientMatchesWoschnisPublishedForm) {
    // Woschni (1967): h = 3.26·D^−0.2·p^0.8·T^−0.55·(2.28·c_m)^0.8 with p in kPa.
    // Worked by hand: D 0.3 m, p̄ = 4 bar = 400 kPa, T 300 K, c_m = 2·0.2·600/60 = 4 m/s:
    // 3.26 · 1.27195 · 120.68 · 0.043391 · 5.8599 = 127.356 W/(m² K).
    const HeatTransferResult r =
        WoschniHeatTransfer::compute(cylinder(), suctionGas(), std::nullopt, 60.0);
    EXPECT_NEAR(r.hCoeff, 127.356, 0.01);
    EXPECT_NEAR(WoschniHeatTransfer::coefficient(0.3, 4.0, 300.0, 4.0), 127.356, 0.01);
}

TEST(WoschniHeatTransfer, HeatAndTemperatureChangeFollowTheCoefficient) {
    // Worked by hand: wall area π·0.3·0.2 + 2·π/4·0.3² = 0.329867 m²;
    // q = (300 − 333.15)·0.329867·127.356/(600/60) = −139.265 J per revolution;
    // swept gas C = 0.2·π/4·0.09·2.3·(29.2/28.014·1000) = 33.8921 J/K, ΔT = −4.10909 K;
    // corrections 0.3·clearance·ΔT/300 K.
    const HeatTransferResult r =
        WoschniHeatTransfer::compute(cylinder(), suctionGas(), std::nullopt, 60.0);
    EXPECT_NEAR(r.qWallHE, -139.265, 0.01);
    EXPECT_NEAR(r.deltaT_HE, -4.10909, 1e-4);
    EXPECT_DOUBLE_EQ(r.qWallCE, 0.95 * r.qWallHE);
    EXPECT_DOUBLE_EQ(r.deltaT_CE, 0.95 * r.deltaT_HE);
    EXPECT_NEAR(r.veCorrection_HE, 0.3 * 0.12 * -4.10909 / 300.0, 1e-8);
    EXPECT_NEAR(r.veCorrection_CE, 0.3 * 0.15 * -4.10909 / 300.0, 1e-8);
}

TEST(WoschniHeatTransfer, SignOfHeatFollowsGasMinusWallTemperature) {
    const struct {
        const char* name;
        double gasK;
        int sign;
    } cases[] = {
        {"gas at wall temperature", 333.15, 0},
        {"gas hotter than wall", 420.0, 1},
        {"gas colder than wall", 300.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeatTransferResult r =
            WoschniHeatTransfer::compute(cylinder(), suctionGas(), c.gasK, 60.0);
        EXPECT_GT(r.hCoeff, 0.0);
        if (c.sign == 0) {
            EXPECT_NEAR(r.qWallHE, 0.0, 1e-9);
            EXPECT_NEAR(r.deltaT_HE, 0.0, 1e-9);
            EXPECT_NEAR(r.deltaT_CE, 0.0, 1e-9);
            EXPECT_NEAR(r.veCorrection_HE, 0.0, 1e-12);
            EXPECT_NEAR(r.veCorrection_CE, 0.0, 1e-12);
        } else {
            EXPECT_EQ(r.qWallHE > 0.0 ? 1 : -1, c.sign);
            EXPECT_EQ(r.deltaT_HE > 0.0 ? 1 : -1, c.sign);
        }
        EXPECT_DOUBLE_EQ(r.qWallCE, 0.95 * r.qWallHE);
    }
}

TEST(WoschniHeatTransfer, GivenGasTemperatureEntersCoefficientButNotCorrectionBase) {
    // h scales with T^−0.55; the corrections still divide by the suction temperature.
    const HeatTransferResult r =
        WoschniHeatTransfer::compute(cylinder(), suctionGas(), 400.0, 60.0);
    EXPECT_NEAR(r.hCoeff, 127.356 * std::pow(400.0 / 300.0, -0.55), 0.01);
    EXPECT_NEAR(r.veCorrection_HE, 0.3 * 0.12 * r.deltaT_HE / 300.0, 1e-12);
}

TEST(WoschniHeatTransfer, DegenerateInputsStayFinite) {
    // Zero density: the swept-gas heat capacity takes its 1e-9 floor.
    EOSResult empty = suctionGas();
    empty.rho = 0.0;
    const HeatTransferResult noGas =
        WoschniHeatTransfer::compute(cylinder(), empty, std::nullopt, 60.0);
    EXPECT_NEAR(noGas.deltaT_HE, noGas.qWallHE / 1e-9, 1e-6 * std::abs(noGas.qWallHE / 1e-9));

    // A machine that does not turn exchanges nothing per revolution.
    model::CompressorParams stopped = cylinder();
    stopped.rpm = 0.0;
    EXPECT_EQ(WoschniHeatTransfer::compute(stopped, suctionGas(), std::nullopt, 60.0),
              HeatTransferResult{});

    // No bore: no coefficient and no heat, instead of an infinite power of zero.
    model::CompressorParams noBore = cylinder();
    noBore.boreDiameter = 0.0;
    const HeatTransferResult r = WoschniHeatTransfer::compute(noBore, suctionGas(), std::nullopt, 60.0);
    EXPECT_EQ(r.hCoeff, 0.0);
    EXPECT_EQ(r.qWallHE, 0.0);
}

}  // namespace
}  // namespace hlm::physics
