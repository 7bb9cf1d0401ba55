#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/ResultFiniteness.h"
#include "support/Fixtures.h"
#include "support/QuietAnalysis.h"

using namespace hlm;
using namespace hlm::analysis;

namespace {

using test::analyzeQuietly;

std::vector<std::string> realFieldNames() {
    std::vector<std::string> names;
    const model::CompressorParams record;
    model::forEachField(record, [&](std::string_view name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) names.emplace_back(name);
    });
    return names;
}

void setReal(model::CompressorParams& p, const std::string& field, double v) {
    model::forEachField(p, [&](std::string_view name, auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
            if (name == field) value = v;
    });
}

bool mentions(const std::vector<std::string>& texts, std::string_view part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

}  // namespace

// Values a user can type into a real field of the stage grid: the grid bounds
// few fields, so these reach the analysis as typed (0 and 1 also stand for the
// bounds of the clearance rows). One test per valve family, so that the
// families run side by side.
class ExtremeInputsOfFamily : public ::testing::TestWithParam<test::NamedStage> {};

namespace hlm::test {
// A family is named by its name, not by the bytes of its stage record.
void PrintTo(const NamedStage& stage, std::ostream* out) { *out << stage.name; }
}  // namespace hlm::test

TEST_P(ExtremeInputsOfFamily, EveryRealOfTheResultIsFiniteForEveryFieldAndValue) {
#ifdef NDEBUG
    constexpr double kExtremeValues[] = {0.0, 1e-300, -1e-300, 1e-9, -1e-9, 1e9, -1e9, 1.0};
    constexpr std::int64_t kSteps = model::kDefaultStepsPerRev;
#else
    // The sanitizer build runs about thirty times slower: one value of each kind
    // and the coarsest grid keep it within seconds per family.
    constexpr double kExtremeValues[] = {0.0, 1e-300, -1e-9, 1e9};
    constexpr std::int64_t kSteps = model::kMinStepsPerRev;
#endif
    const auto& [family, fixture] = GetParam();
    const auto fields = realFieldNames();
    ASSERT_GE(fields.size(), 60u);
    for (const auto& field : fields) {
        for (double v : kExtremeValues) {
            auto stage = fixture;
            stage.odeStepsPerRev = kSteps;
            setReal(stage, field, v);
            const auto r = analyzeQuietly(stage);
            int bad = 0;
            forEachReal(r, "", [&](const std::string& path, double x) {
                if (!std::isfinite(x) && bad++ == 0)
                    ADD_FAILURE() << family << " " << field << " = " << v << ": " << path << " is " << x;
            });
            // Whatever was cleared is named once, so a screen can say what is missing.
            auto names = r.nonFiniteFields;
            std::sort(names.begin(), names.end());
            EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end())
                << family << " " << field << " = " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, ExtremeInputsOfFamily, ::testing::ValuesIn(test::allFamilyStages()),
                         [](const ::testing::TestParamInfo<test::NamedStage>& info) { return info.param.name; });

TEST(ExtremeInputs, DivisorsAndExponentsOutOfRangeAreNamedInputs) {
    struct Case {
        const char* name;
        std::function<void(model::CompressorParams&)> change;
        const char* named;  // part of the text in missingInputs, or nullptr for a complete run
        bool outOfRange;    // the text comes from outOfRangeInputs
    };
    const Case cases[] = {
        {"as given", [](auto&) {}, nullptr, false},
        {"rpm 1e-300", [](auto& p) { p.rpm = 1e-300; }, "speed (rpm) must lie from 1 to 20000", true},
        {"rpm 1e9", [](auto& p) { p.rpm = 1e9; }, "speed (rpm) must lie from 1 to 20000", true},
        {"rpm 0 is missing, not out of range", [](auto& p) { p.rpm = 0.0; }, "speed (rpm) must be above 0", false},
        {"locked kReal -1e-9",
         [](auto& p) {
             p.kReal = -1e-9;
             p.kRealLocked = true;
         },
         "compression exponent (kReal) must lie above 1 and below 3", true},
        {"locked kReal 3",
         [](auto& p) {
             p.kReal = 3.0;
             p.kRealLocked = true;
         },
         "compression exponent", true},
        {"kReal -1e-9 not locked: the gas gives the exponent", [](auto& p) { p.kReal = -1e-9; }, nullptr, false},
        {"locked kReal -1 under a polytropic exponent of 1.3",
         [](auto& p) {
             p.kReal = -1.0;
             p.kRealLocked = true;
             p.polytropicN = 1.3;
         },
         nullptr, false},
        {"ring mass 1e-6", [](auto& p) { p.ringMass = 1e-6; }, "moving element mass must lie from 0.01 to 100000 g", true},
        {"ring mass 0 takes the family's default", [](auto& p) { p.ringMass = 0.0; }, nullptr, false},
        {"bore 1e-9", [](auto& p) { p.boreDiameter = 1e-9; }, "bore diameter must lie from 1 to 5000 mm", true},
        {"stroke 1e-300", [](auto& p) { p.stroke = 1e-300; }, "stroke must lie from 1 to 3000 mm", true},
        {"suction pressure 1e-300", [](auto& p) { p.pSucGauge = 1e-300; },
         "suction pressure must lie from 0.01 to 10000 bar", true},
        {"suction temperature 1e9", [](auto& p) { p.tSucC = 1e9; }, "suction temperature", true},
        {"suction temperature below absolute zero", [](auto& p) { p.tSucC = -300.0; }, "suction temperature must lie above -273.15 up to 1000 °C", true},
        {"discharge pressure 1e5", [](auto& p) { p.pDisGauge = 1e5; },
         "discharge pressure must lie above 0 up to 10000 bar", true},
        // Every other field of the bounds table is named by its key, its range in the stored unit.
        {"damping ratio 50", [](auto& p) { p.dampingRatio = 50.0; }, "dampingRatio must lie from 0 to 10", true},
        {"negative spring rate is no default", [](auto& p) { p.springK = -1.0; },
         "springK must lie from 0 to 1000000000", true},
        {"rings -1", [](auto& p) { p.nRings = -1; }, "nRings must lie from 1 to 200", true},
        {"rings 0 is one ring", [](auto& p) { p.nRings = 0; }, nullptr, false},
        {"Young's modulus 0 takes steel's", [](auto& p) { p.reedYoungGPa = 0.0; }, nullptr, false},
        {"NaN clearance", [](auto& p) { p.heClearance = std::nan(""); }, "heClearance must lie from 0 to 5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = test::ringStage();
        c.change(stage);
        const auto r = analyzeQuietly(stage);
        if (c.named) {
            EXPECT_TRUE(mentions(r.missingInputs, c.named));
            EXPECT_FALSE(r.isComplete());
        } else {
            EXPECT_TRUE(r.isComplete()) << r.missingInputs.front();
        }
        const auto completed = AnalysisEngine::completeInputs(stage, stage.effectivePolytropicN());
        EXPECT_EQ(!AnalysisEngine::outOfRangeInputs(stage, completed).empty(), c.outOfRange);
    }
}

// A refused input names its field, so the editor can mark the very cell; the
// reasons are those of rejectedInputs, in the same order.
TEST(ExtremeInputs, EachRefusedInputNamesItsField) {
    struct Case {
        const char* name;
        model::CompressorParams stage;
        std::vector<model::GasFraction> mixture;
        std::vector<std::string> fields;  // the first fields named, in order
    };
    const auto changed = [](std::function<void(model::CompressorParams&)> change) {
        model::CompressorParams p = test::ringStage();
        change(p);
        return p;
    };
    const Case cases[] = {
        {"an empty new project", {}, {}, {"rpm", "boreDiameter", "stroke", "pSucGauge", "pDisGauge", "gasMixture"}},
        {"discharge below suction", changed([](auto& p) { p.pDisGauge = p.pSucGauge / 2.0; }),
         test::naturalGasMixture(), {"pDisGauge"}},
        {"only an unknown gas", test::ringStage(), {{.componentID = "XYZ", .molPercent = 100.0}}, {"gasMixture"}},
        {"damping ratio 50", changed([](auto& p) { p.dampingRatio = 50.0; }), test::naturalGasMixture(),
         {"dampingRatio"}},
        // A rod as wide as the bore leaves its end no piston face (a poppet stage of bore 0.06 m and rod
        // 0.06 m read "valve does not open — drive 0.0000 bar").
        {"a crank-end rod as wide as the bore", changed([](auto& p) { p.ceRodDiameter = p.boreDiameter; }),
         test::naturalGasMixture(), {"ceRodDiameter"}},
        {"a head-end rod wider than the bore", changed([](auto& p) { p.heRodDiameter = 1.01 * p.boreDiameter; }),
         test::naturalGasMixture(), {"heRodDiameter"}},
        {"a rod just narrower than the bore", changed([](auto& p) { p.ceRodDiameter = 0.99 * p.boreDiameter; }),
         test::naturalGasMixture(), {}},
        {"as given", test::ringStage(), test::naturalGasMixture(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto named = AnalysisEngine::rejectedInputFields(c.stage, c.mixture);
        const auto reasons = AnalysisEngine::rejectedInputs(c.stage, c.mixture);
        ASSERT_EQ(named.size(), reasons.size());
        for (std::size_t i = 0; i < named.size(); ++i) EXPECT_EQ(named[i].reason, reasons[i]);
        ASSERT_GE(named.size(), c.fields.size());
        if (c.fields.empty()) {
            EXPECT_TRUE(named.empty());
        }
        for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(named[i].field, c.fields[i]);
    }
}

// Elements too stiff or too damped for the valve-motion step: whatever comes
// out non-finite is cleared and named, never published.
TEST(ExtremeInputs, StiffOrOverdampedElementsLeaveNoNonFiniteValue) {
    auto damped = test::ringStage();
    damped.dampingRatio = 10.0;  // the most the input check admits
    auto stiffFeather = test::featherStage();
    stiffFeather.springK = 1e7;
    auto stiffPlate = test::plateStage();
    stiffPlate.springK = 1e9;
    const test::NamedStage cases[] = {
        {"damping ratio 10", damped}, {"feather spring rate 1e7", stiffFeather}, {"plate spring rate 1e9", stiffPlate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = analyzeQuietly(c.params);
        EXPECT_TRUE(r.missingInputs.empty());
        EXPECT_FALSE(holdsNonFinite(r));
        for (const auto& name : r.nonFiniteFields) EXPECT_FALSE(name.empty());
    }
}

// A result with non-finite values in nested records, optional records and lists.
TEST(NonFiniteCheck, ZeroesRealsClearsListsAndNamesEachByPath) {
    const double nan = std::nan("");
    const double inf = INFINITY;
    AnalysisResult r;
    r.tDis = 400.0;
    r.odeResult.lift = {0.0, nan, 0.001};
    r.odeResult.theta = {0.0, 1.0, 2.0};
    r.odeResult.maxImpactVelocity = inf;
    r.ceDisOdeResult = physics::ODEResult{};
    r.ceDisOdeResult->bounceRisk = -inf;
    r.multiRingResult.rings.resize(2);
    r.multiRingResult.rings[1].liftTrace = {0.0, inf};
    r.indicatorDiagrams.pvPointsCE = {{.vol = 1.0, .pres = 2.0}, {.vol = nan, .pres = 3.0}};
    r.indicatorDiagrams.pvPointsHE = {{.vol = 1.0, .pres = 2.0}};
    r.poppetFIV = PoppetFIVResult{.applicable = true, .ratio = nan};
    r.fourDOFResult.criticalMode = physics::RingMode{};
    r.fourDOFResult.criticalMode->frequency = inf;
    r.seatWear.wearRateDisMmPerKh = inf;
    r.rodLoad.reversalAngle = nan;
    r.thermodynamics.zAvg = nan;
    r.flowResult.residuals = {1.0, nan};
    r.flowResult.capHE = inf;
    r.nonFiniteFields = {"earlier"};

    reportNonFinite(r);

    const std::vector<std::string> expected = {
        "earlier",
        "flowResult.capHE",
        "flowResult.residuals",
        "odeResult.lift",
        "odeResult.maxImpactVelocity",
        "ceDisOdeResult.bounceRisk",
        "multiRingResult.rings",
        "fourDOFResult.criticalMode.frequency",
        "rodLoad.reversalAngle",
        "poppetFIV.ratio",
        "thermodynamics.zAvg",
        "indicatorDiagrams.pvPointsCE",
        "seatWear.wearRateDisMmPerKh",
    };
    EXPECT_EQ(r.nonFiniteFields, expected);
    EXPECT_FALSE(holdsNonFinite(r));
    EXPECT_TRUE(r.odeResult.lift.empty());
    EXPECT_EQ(r.odeResult.theta.size(), 3u);  // a finite list stays
    EXPECT_TRUE(r.multiRingResult.rings.empty());
    EXPECT_TRUE(r.indicatorDiagrams.pvPointsCE.empty());
    EXPECT_EQ(r.indicatorDiagrams.pvPointsHE.size(), 1u);
    EXPECT_EQ(r.odeResult.maxImpactVelocity, 0.0);
    EXPECT_EQ(r.poppetFIV->ratio, 0.0);
    EXPECT_TRUE(r.poppetFIV->applicable);
    EXPECT_EQ(r.rodLoad.reversalAngle, 0.0);
    EXPECT_EQ(r.tDis, 400.0);
}
