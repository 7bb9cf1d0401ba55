/*
 * Pins five ring criteria (bending stress, bending fatigue, thermal stress, wear rate and
 * stick-slip) to hand-worked results and to the edges of their guards and risk bands. Nearly every
 * test starts from one shared PEEK parameter set, overrides the fields it cares about and reads
 * the record returned by a static analyze call. The criteria are exercised separately: the fatigue
 * tests fill the stress record themselves, and the thermal, wear and stick-slip tests pass
 * stresses, forces and speeds as plain numbers. A change in the bending formula therefore shows up
 * in the bending tests alone. Values that pass straight through or stay at zero are compared
 * exactly, derived ones mostly within a tolerance.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/analysis/criteria/RingBendingFatigueAnalysis.h"
#include "core/analysis/criteria/RingBendingStressAnalysis.h"
#include "core/analysis/criteria/RingWearRateAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"
#include "core/analysis/criteria/ThermalStressAnalysis.h"

using namespace hlm;
using namespace hlm::analysis;
using model::RingMaterial;

namespace {

// PEEK ring 3 mm thick over a 4 mm seat channel, 10 → 40 bar.
model::CompressorParams channelRing() {
    // Fields not set here keep the struct's defaults, so tests that need a lift, bore or service
    // hours must set them on their copy.
    model::CompressorParams p;
    p.ringMaterial = RingMaterial::Peek;
    p.ringThickness = 0.003;
    p.seatChannelWidthM = 0.004;
    // Gauge pressures in bar: the 30 bar difference becomes the 3e6 Pa expected below.
    p.pSucGauge = 10.0;
    p.pDisGauge = 40.0;
    p.rpm = 600.0;
    return p;
}

}  // namespace

TEST(RingBendingStressAnalysis, ChannelStripMatchesHandCalculation) {
    const RingBendingStressResult r = RingBendingStressAnalysis::analyze(channelRing());
    // Worked by hand: σ = 0.75·3e6 Pa·(4 mm)²/(3 mm)² = 4.0 MPa against 160/3 MPa.
    EXPECT_EQ(r.deltaPPa, 3e6);
    EXPECT_NEAR(r.sigmaBendMPa, 4.0, 1e-12);
    // The ratio is stress over allowable, here 0.075, so a value above one would mean the
    // allowable is exceeded.
    EXPECT_NEAR(r.stressRatio, 4.0 / (160.0 / 3.0), 1e-12);
    EXPECT_NEAR(r.spanToThickness, 4.0 / 3.0, 1e-12);
    // The label is compared character for character, double spaces and decimals included, so
    // rewording it in the analysis means changing it here too.
    EXPECT_EQ(r.modelLabel, "Ring seat channel  b = 4.0 mm  (SS strip, Roark §11)");
    EXPECT_TRUE(r.hasData());
}

TEST(RingBendingStressAnalysis, SpanSelectionAndGuards) {
    struct Case {
        const char* name;
        double channelM;
        double seatOuterM;
        double valveOdM;
        double thicknessM;
        double pSucBar;
        double pDisBar;
        RingBendingStressResult expected;  // numbers checked: deltaPPa, spanM, thicknessM, roarkBeta, label
    };
    // Rows walk down the order in which a span is chosen: channel width, then half the seat
    // diameter, then half the valve OD. The first row also has a valve OD of 0.12 m, which would
    // give 0.06 m, so its 0.05 m proves that the seat diameter wins. The last three show how far a
    // rejected input gets: thickness is stored first, then ΔP, then the span, and each guard
    // leaves the later fields at zero.
    const std::array<Case, 5> cases{{
        {"channel of 0.5 mm selects the plate radius", 0.0005, 0.1, 0.12, 0.003, 10.0, 40.0,
         {.deltaPPa = 3e6, .spanM = 0.05, .thicknessM = 0.003,
          .modelLabel = "Plate outer radius  a = 50.0 mm  (clamped disc, Roark Table 11.2)"}},
        {"no seat diameter: half the valve OD", 0.0, 0.0, 0.12, 0.003, 10.0, 40.0,
         {.deltaPPa = 3e6, .spanM = 0.06, .thicknessM = 0.003,
          .modelLabel = "Plate outer radius  a = 60.0 mm  (valveOD/2 fallback)"}},
        {"no span at all keeps ΔP and t", 0.0, 0.0, 0.0, 0.003, 10.0, 40.0, {.deltaPPa = 3e6, .thicknessM = 0.003}},
        // 0.001 bar × 1e5 is exactly 100 Pa.
        {"ΔP of exactly 100 Pa is too small", 0.004, 0.0, 0.0, 0.003, 0.0, 0.001, {.thicknessM = 0.003}},
        {"0.2 mm thick: only β", 0.004, 0.0, 0.0, 0.0002, 10.0, 40.0, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p = channelRing();
        p.seatChannelWidthM = c.channelM;
        p.seatOuterDiameter = c.seatOuterM;
        p.valveOD = c.valveOdM;
        p.ringThickness = c.thicknessM;
        p.pSucGauge = c.pSucBar;
        p.pDisGauge = c.pDisBar;
        const RingBendingStressResult r = RingBendingStressAnalysis::analyze(p);
        EXPECT_EQ(r.deltaPPa, c.expected.deltaPPa);
        EXPECT_EQ(r.spanM, c.expected.spanM);
        EXPECT_EQ(r.thicknessM, c.expected.thicknessM);
        // Expected in every row, including the rejected ones, because β is the record's default
        // and not a result.
        EXPECT_EQ(r.roarkBeta, 0.75);
        EXPECT_EQ(r.modelLabel, c.expected.modelLabel);
        // Rows without a span must match the whole record, which proves no stress was left behind.
        // Rows with a span carry computed stresses that the table doesn't list, so they are
        // checked field by field only.
        if (c.expected.spanM == 0.0) {
            EXPECT_EQ(r, c.expected);
        }
    }
}

TEST(RingBendingFatigueAnalysis, GoodmanBasquinLifeMatchesHandCalculation) {
    RingBendingStressResult bending;
    bending.sigmaBendMPa = 40.0;
    // This allowable is the numerator of the safety factor: 53.33 over the equivalent amplitude of
    // 25 MPa.
    bending.sigmaAllowMPa = 160.0 / 3.0;
    const RingBendingFatigueResult r = RingBendingFatigueAnalysis::analyze(channelRing(), bending);
    // Worked by hand: σa = σm = 20; r = 20/100; σa,eq = 25 MPa; SF = 53.33/25 = 2.1333;
    // Nf = 2.1333^10·1e7 = 1.95248e10; 36000 cycles/h → 542356 h.
    EXPECT_EQ(r.sigmaAMPa, 20.0);
    // The ultimate strength enters through the mean stress: 20/(1 − 20/100) gives the 25 MPa
    // checked next.
    EXPECT_EQ(r.sigmaUTSMPa, 100.0);
    EXPECT_DOUBLE_EQ(r.sigmaAEqMPa, 25.0);
    EXPECT_NEAR(r.fatigueSF, 2.133333, 1e-6);
    EXPECT_NEAR(r.nFCycles / 1e10, 1.952483, 1e-6);
    // One load cycle per revolution: 600 rpm × 60.
    EXPECT_EQ(r.cyclesPerHour, 36000.0);
    EXPECT_NEAR(r.lifetimeHours, 542356.3, 0.1);
    EXPECT_EQ(r.basquinB, 10.0);

    // A stress of 0.001 MPa or less: zero record even though the stress record has data.
    bending.sigmaBendMPa = 0.001;
    // Makes sure the zero record below comes from the fatigue criterion's own stress threshold and
    // not from an empty input.
    ASSERT_TRUE(bending.hasData());
    EXPECT_EQ(RingBendingFatigueAnalysis::analyze(channelRing(), bending), RingBendingFatigueResult{});
}

TEST(RingBendingFatigueAnalysis, PeakAtOrAboveUltimateFailsStaticallyWithNoLife) {
    // Nylon (ultimate 70 MPa) under 334 MPa: the clamped Goodman divisor once gave
    // an equivalent amplitude of 16,700 MPa and a life of nought hours.
    model::CompressorParams nylon = channelRing();
    nylon.ringMaterial = RingMaterial::Nylon;
    RingBendingStressResult bending;
    bending.sigmaAllowMPa = 25.7;
    // The second value equals the ultimate strength, so the limit is inclusive. It also shows that
    // the peak is tested, not the mean: at 70 MPa the mean is 35, and the Goodman divisor would
    // still be a usable 0.5.
    for (const double sigma : {334.0, 70.0}) {
        bending.sigmaBendMPa = sigma;
        const RingBendingFatigueResult r = RingBendingFatigueAnalysis::analyze(nylon, bending);
        EXPECT_TRUE(r.failsStatically) << sigma;
        // The record still counts as having data, so callers must look at failsStatically before
        // reading the zero life and zero safety factor.
        EXPECT_TRUE(r.hasData()) << sigma;
        EXPECT_EQ(r.sigmaAEqMPa, 0.0) << sigma;
        EXPECT_EQ(r.nFCycles, 0.0) << sigma;
        EXPECT_EQ(r.lifetimeHours, 0.0) << sigma;
        EXPECT_EQ(r.fatigueSF, 0.0) << sigma;
        EXPECT_EQ(r.sigmaMeanMPa, sigma / 2.0) << sigma;
    }
    // Just below the ultimate strength the Goodman life still applies:
    // σa = σm = 34.5; r = 34.5/70; σa,eq = 68.03 MPa.
    bending.sigmaBendMPa = 69.0;
    const RingBendingFatigueResult below = RingBendingFatigueAnalysis::analyze(nylon, bending);
    EXPECT_FALSE(below.failsStatically);
    EXPECT_NEAR(below.sigmaAEqMPa, 34.5 / (1.0 - 34.5 / 70.0), 1e-9);
    EXPECT_GT(below.lifetimeHours, 0.0);
}

TEST(ThermalStressAnalysis, PeekStressesMatchHandCalculation) {
    // Arguments are the temperature rise in kelvin and the bending stress in MPa.
    const ThermalStressResult r = ThermalStressAnalysis::analyze(channelRing(), 50.0, 4.0);
    // Worked by hand: σ_th = 50·4.7e-5·4.1e9/(1 − 0.38)/1e6 = 15.5403 MPa; combined 19.5403 MPa
    // against 160 MPa: SF 8.1882, 12.213 % used, 79.53 % of it thermal.
    EXPECT_NEAR(r.sigmaThermalMPa, 15.54032, 1e-5);
    EXPECT_NEAR(r.sigmaCombinedMPa, 19.54032, 1e-5);
    EXPECT_NEAR(r.sfCombined, 8.188196, 1e-6);
    // Utilisation is the inverse of the safety factor: 100/8.1882.
    EXPECT_NEAR(r.utilisationPct, 12.21270, 1e-5);
    EXPECT_NEAR(r.thermalFracPct, 79.52951, 1e-5);
    EXPECT_EQ(r.riskLevel, 0);
}

TEST(ThermalStressAnalysis, RiskBandsNegativeBendingAndNoTemperatureRise) {
    // Nylon: 0.4 MPa per kelvin against a flexural strength of 90 MPa.
    struct Case {
        const char* name;
        double deltaTK;
        std::int64_t risk;
    };
    // Worked for the first row: 150 K × 0.4 = 60 MPa, and 90/60 = 1.5, which still belongs to the
    // acceptable band. The rows at 224.9 and 225.1 K straddle a factor of one.
    const std::array<Case, 6> cases{{
        {"SF 1.5 is acceptable", 150.0, 0},
        {"SF 1.499 is a caution", 150.1, 1},
        {"SF 1.125 is a caution", 200.0, 1},
        {"SF 1.0004 is a caution", 224.9, 1},
        {"SF 0.9996 is high risk", 225.1, 2},
        {"SF 0.9 is high risk", 250.0, 2},
    }};
    model::CompressorParams p = channelRing();
    p.ringMaterial = RingMaterial::Nylon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bending of −30 MPa must count as zero. If it were added, the 200 K row would give 80
        // − 30 = 50 MPa, a factor of 1.8 and risk 0 instead of 1.
        EXPECT_EQ(ThermalStressAnalysis::analyze(p, c.deltaTK, -30.0).riskLevel, c.risk);
    }
    const ThermalStressResult negative = ThermalStressAnalysis::analyze(p, 100.0, -30.0);
    EXPECT_EQ(negative.sigmaBendMPa, 0.0);
    EXPECT_NEAR(negative.sigmaCombinedMPa, 40.0, 1e-9);
    // No temperature rise, no stress: the element's constants stand, for the card that says why.
    const ThermalStressResult unheated = ThermalStressAnalysis::analyze(p, 0.0, 10.0);
    // Bending of 10 MPa is passed in, yet without a temperature rise even the combined stress
    // stays at zero.
    EXPECT_FALSE(unheated.hasData());
    EXPECT_EQ(unheated.sigmaThermalMPa, 0.0);
    EXPECT_EQ(unheated.sigmaCombinedMPa, 0.0);
    // Compared with a heated run instead of a literal, so the check survives a change to the
    // material's modulus.
    EXPECT_EQ(unheated.eModulusPa, ThermalStressAnalysis::analyze(p, 100.0, 10.0).eModulusPa);
    EXPECT_GT(unheated.sigmaFlexMPa, 0.0);
}

TEST(RingWearRateAnalysis, ArchardWearMatchesHandCalculation) {
    model::CompressorParams p = channelRing();
    p.liftInch = 0.1;
    p.boreDiameter = 0.25;
    p.serviceHours = 8000.0;
    const RingWearRateResult r = RingWearRateAnalysis::analyze(p, 40.0);
    // Worked by hand: 2x = 5.08 mm per revolution, v = 0.0508 m/s; V = 2e-14·40·(0.00508·36000·8000)
    // = 1170.43 mm³; band A = π·0.25·0.002 m² → depth 0.74512 mm; limit 0.75 mm → 8052.4 h.
    EXPECT_NEAR(r.vSlideMps, 0.0508, 1e-12);
    EXPECT_NEAR(r.volWearAnnualMm3, 1170.432, 1e-3);
    // One revolution's share: 2e-14·40·0.00508 m³, turned into mm³.
    EXPECT_NEAR(r.volWearPerRevMm3, 4.064e-6, 1e-12);
    EXPECT_NEAR(r.depthWearMmPerYear, 0.7451202, 1e-7);
    EXPECT_NEAR(r.contactPressureMPa, 0.02546479, 1e-8);
    // Running hours until the depth limit: 8000 × 0.75/0.74512. This falls short of 8760 h, hence
    // risk 2 below.
    EXPECT_NEAR(r.replacementHours, 8052.393, 1e-3);
    EXPECT_EQ(r.wearLimitMm, 0.75);
    EXPECT_FALSE(r.pvExceeded);
    EXPECT_EQ(r.riskLevel, 2);
}

TEST(RingWearRateAnalysis, RiskBandsPvLimitAndServiceHours) {
    model::CompressorParams p = channelRing();
    p.liftInch = 0.1;
    p.boreDiameter = 0.25;
    p.serviceHours = 8000.0;
    // The replacement time scales with 1/F from 8052.393 h at 40 N: rows a hour either side
    // of the limits 8760 h and 17520 h.
    struct Case {
        double hours;
        std::int64_t risk;
    };
    const std::array<Case, 6> cases{{{8759.0, 2}, {8761.0, 1}, {12884.0, 1}, {17519.0, 1}, {17521.0, 0}, {32210.0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // Picks the force that yields the wanted time, for example 36.77 N for 8759 h.
        const RingWearRateResult r = RingWearRateAnalysis::analyze(p, 40.0 * 8052.393 / c.hours);
        // Confirms that the row really landed on its side of the limit; the tolerance is far
        // smaller than the one-hour margin.
        EXPECT_NEAR(r.replacementHours, c.hours, 0.01);
        EXPECT_EQ(r.riskLevel, c.risk);
    }
    p.ringMaterial = RingMaterial::Nylon;  // PV limit 0.02: 0.0508·1000/A/1e6 = 0.0323
    EXPECT_TRUE(RingWearRateAnalysis::analyze(p, 1000.0).pvExceeded);

    // No service hours count as one hour per year: the yearly volume is one hour's.
    p.serviceHours = 0.0;
    // The material is still nylon from the PV check, so the expected volume uses 1e-13 where the
    // PEEK test used 2e-14: about 0.7315 mm³.
    const RingWearRateResult oneHour = RingWearRateAnalysis::analyze(p, 40.0);
    EXPECT_NEAR(oneHour.volWearAnnualMm3, 1e-13 * 40.0 * 0.00508 * 36000.0 * 1e9, 1e-9);

    EXPECT_EQ(RingWearRateAnalysis::analyze(p, 0.0), RingWearRateResult{});
    // Without lift there is no sliding distance, so a real contact force still gives the zero
    // record.
    p.liftInch = 0.0;
    EXPECT_EQ(RingWearRateAnalysis::analyze(p, 40.0), RingWearRateResult{});
}

TEST(StickSlipAnalysis, FrictionRatioOfEachMaterialAtSlowAndFastSliding) {
    struct Case {
        const char* name;
        RingMaterial material;
        double ratio;
        std::int64_t slowRisk;
    };
    // Ratios are static over kinetic friction; the endless decimals are written as quotients so
    // that the 1e-12 tolerance holds.
    const std::array<Case, 4> cases{{
        {"PEEK 1.6", RingMaterial::Peek, 1.6, 2},
        {"nylon 1.67", RingMaterial::Nylon, 0.5 / 0.3, 2},
        {"PEEK-CF 1.39 never above caution", RingMaterial::PeekCF, 0.25 / 0.18, 1},
        {"steel 1.2 never at risk", RingMaterial::Steel, 1.2, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CompressorParams p;
        p.ringMaterial = c.material;
        const StickSlipResult slow = StickSlipAnalysis::analyze(p, 40.0, 0.001);
        EXPECT_NEAR(slow.muRatio, c.ratio, 1e-12);
        EXPECT_TRUE(slow.belowStribeck);
        EXPECT_EQ(slow.riskLevel, c.slowRisk);
        // The flag is raised at the top risk level only; a caution leaves it false.
        EXPECT_EQ(slow.stickSlipRisk, c.slowRisk == 2);
        // The 40 N contact force cancels out, leaving the same ratio as the coefficients.
        EXPECT_NEAR(slow.fFrictionStaticN / slow.fFrictionKineticN, c.ratio, 1e-12);
        const StickSlipResult fast = StickSlipAnalysis::analyze(p, 40.0, 0.005);
        // A speed of exactly 0.005 already counts as not below the limit, and then even the
        // highest ratio carries no risk.
        EXPECT_FALSE(fast.belowStribeck);
        EXPECT_EQ(fast.riskLevel, 0);
        const StickSlipResult justBelow = StickSlipAnalysis::analyze(p, 40.0, 0.00499);
        EXPECT_TRUE(justBelow.belowStribeck);
        // Just under the limit the risk equals that at 0.001: speed switches the risk on or off,
        // and the material sets its level.
        EXPECT_EQ(justBelow.riskLevel, c.slowRisk);
    }
}
