// Every catalogue figure presumes at least what the figures it reads presume. What a figure reads is
// found here apart from what it declares: each real of a stage's result is nudged in turn, and every
// figure whose shown value, verdict or limit moves reads it. A field the engine works out of a shown
// figure (the catalogue's resultFieldSources) carries that figure's presumption, so that a figure
// reading it without declaring the figure it is worked from shows where its source is withheld.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "StageSet.h"
#include "app/analysis/dynamics/PulsationModel.h"
#include "app/optimizer/MultiStageModel.h"
#include "app/ui/QuantityText.h"
#include "support/Fixtures.h"
#include "support/LanguageScope.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/GasPassage.h"
#include "core/analysis/ResultFiniteness.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/CondensateDropoutAnalysis.h"
#include "core/analysis/criteria/DischargeTempMarginAnalysis.h"
#include "core/analysis/criteria/FlutterFreqRatioAnalysis.h"
#include "core/analysis/criteria/PortVelocCoeffAnalysis.h"
#include "core/analysis/criteria/PulsationSeverityAnalysis.h"
#include "core/analysis/criteria/SeatWearAnalysis.h"
#include "core/analysis/criteria/StickSlipAnalysis.h"
#include "core/analysis/criteria/ThermalStressAnalysis.h"
#include "core/analysis/criteria/VEDecompositionAnalysis.h"
#include "core/analysis/criteria/ValveGasLoadingAnalysis.h"
#include "core/analysis/criteria/ValveImpactAnalysis.h"
#include "core/analysis/criteria/ValveNoiseAnalysis.h"
#include "core/model/ElementMaterial.h"
#include "core/util/Units.h"

namespace hlm::app {
namespace {

using analysis::PresumedPassage;
using analysis::QuantityId;
using analysis::QuantityPlace;
using analysis::ShownQuantity;

//! Every real of the result by field, as pointers into it.
std::map<std::string, std::vector<double*>> realsByField(analysis::AnalysisResult& result) {
    std::map<std::string, std::vector<double*>> fields;
    analysis::forEachReal(result, std::string(), [&](const std::string& path, double& x) {
        fields[fieldOf(path)].push_back(&x);
    });
    return fields;
}

std::vector<ShownQuantity> everyFigure(const Stage& stage, const analysis::AnalysisResult& result) {
    std::vector<ShownQuantity> out;
    for (int i = 0; i < static_cast<int>(QuantityId::Count); ++i)
        for (const QuantityPlace place : analysis::quantityPlaces(static_cast<QuantityId>(i)))
            out.push_back(analysis::shownQuantity({static_cast<QuantityId>(i), place}, result, stage.params, stage.mixture));
    return out;
}

//! Which figures read which result field, over stages whose figures all stand.
std::map<std::string, std::set<QuantityId>> readersByField() {
    std::map<std::string, std::set<QuantityId>> readers;
    for (const char* name : {"demo stage 1", "demo stage 3", "demo stage 5"}) {
        const Stage& stage = stageNamed(name);
        analysis::AnalysisResult result = stage.result;
        const std::vector<ShownQuantity> before = everyFigure(stage, result);
        for (auto& [field, reals] : realsByField(result)) {
            std::vector<double> kept;
            for (double* x : reals) {
                kept.push_back(*x);
                *x = *x * 1.001 + 1e-3;
            }
            const std::vector<ShownQuantity> after = everyFigure(stage, result);
            for (std::size_t i = 0; i < before.size(); ++i)
                if (!(before[i] == after[i])) readers[field].insert(before[i].tag.id);
            for (std::size_t i = 0; i < reals.size(); ++i) *reals[i] = kept[i];
        }
    }
    return readers;
}

const std::map<std::string, std::set<QuantityId>>& readers() {
    static const std::map<std::string, std::set<QuantityId>> found = readersByField();
    return found;
}

//! Whether `id` is `source` or is worked from it, directly or through other figures.
bool reaches(QuantityId id, QuantityId source) {
    if (id == source) return true;
    return std::ranges::any_of(analysis::workedFrom(id), [&](QuantityId from) { return reaches(from, source); });
}

bool stands(QuantityId id) {
    return std::ranges::any_of(analysis::standingFigures(), [&](const auto& s) { return s.id == id; });
}

std::string keyOf(QuantityId id) { return std::string(analysis::quantityInfo(id).key); }

//! Fields read beside a figure that presumes more by figures that presume less, as they are no figure
//! of the gas through the valves: properties of the gas, limits and references, each with why.
const std::map<std::string, const char*> kSharedInputs{
    {"eosSuc.Z", "the suction gas's compressibility"},
    {"thermodynamics.isentropicExponent", "the gas's isentropic exponent"},
    {"portVelocCoeff.critPressureRatio", "the gas's critical pressure ratio"},
    {"flowResult.frenkelKcorr", "the Frenkel table's correction for the gas"},
    {"flowResult.frenkelMLimit", "the Frenkel table's limit"},
    {"flowResult.idealVeHE", "the clearance's ideal volumetric efficiency"},
    {"flowResult.idealVeCE", "the clearance's ideal volumetric efficiency"},
    {"stickSlip.vCriticalMps", "the Stribeck velocity of the material"},
    {"pulsationSeverity.api618LimitPct", "the API 618 limit of the line pressure"},
};

std::vector<QuantityId> sourcesOfField(const std::string& field) {
    std::vector<QuantityId> sources;
    for (const analysis::ResultFieldSource& s : analysis::resultFieldSources())
        if (s.field == field) sources.push_back(s.figure);
    return sources;
}

TEST(CatalogueSources, EveryFigureIsWorkedFromWhatItReads) {
    ASSERT_FALSE(readers().empty());
    for (const auto& [field, ids] : readers()) {
        // A field the engine works out of a shown figure: its readers are worked from that figure.
        for (const QuantityId source : sourcesOfField(field))
            for (const QuantityId id : ids) {
                if (stands(id)) continue;
                EXPECT_TRUE(reaches(id, source))
                    << keyOf(id) << " reads " << field << ", worked out of " << keyOf(source) << ", but does not name it";
                EXPECT_GE(analysis::presumedPassage(id), analysis::presumedPassage(source))
                    << keyOf(id) << " presumes less than " << keyOf(source) << ", whose " << field << " it reads";
            }
        // A field read by figures that presume something: no reader presumes less than the least of them.
        if (kSharedInputs.contains(field)) continue;
        PresumedPassage least = PresumedPassage::LossModelHolds;
        bool presumed = false;
        for (const QuantityId id : ids)
            if (const PresumedPassage stated = analysis::statedPassage(id); stated > PresumedPassage::None) {
                least = std::min(least, stated);
                presumed = true;
            }
        if (!presumed) continue;
        for (const QuantityId id : ids)
            EXPECT_TRUE(stands(id) || analysis::presumedPassage(id) >= least)
                << keyOf(id) << " reads " << field << " beside figures that presume more";
    }
}

TEST(CatalogueSources, AFigureIsWorkedFromWhatItsRowNamesAndNothingElse) {
    // The rows name one, two or three sources; a slot left over must not name a figure of its own.
    const auto sources = [](QuantityId id) {
        const std::span<const QuantityId> s = analysis::workedFrom(id);
        return std::vector<QuantityId>(s.begin(), s.end());
    };
    EXPECT_EQ(sources(QuantityId::StressWaveImpactStress), std::vector{QuantityId::ImpactVelocity});
    EXPECT_EQ(sources(QuantityId::DischargeTemperature),
              (std::vector{QuantityId::DischargeTemperatureBeforeCorrection, QuantityId::HeatTransferCorrection}));
    EXPECT_TRUE(sources(QuantityId::GasVelocityApi618).empty());
    // A figure of the impact presumes only that its valve opens, not that the stage passes gas.
    EXPECT_EQ(analysis::presumedPassage(QuantityId::HertzImpactForce), PresumedPassage::ValveOpens);
}

TEST(CatalogueSources, EveryStandingFigureSaysWhy) {
    for (const analysis::StandingFigure& s : analysis::standingFigures()) EXPECT_FALSE(s.why.empty()) << keyOf(s.id);
}

//! The reals of a criterion's record that differ between two of its results, as "record.field".
template <class Record>
std::set<std::string> changedFields(std::string_view record, const Record& a, const Record& b) {
    std::map<std::string, double> before;
    analysis::forEachReal(a, std::string(record), [&](const std::string& path, double x) { before[path] = x; });
    std::set<std::string> changed;
    analysis::forEachReal(b, std::string(record), [&](const std::string& path, double x) {
        if (before[path] != x) changed.insert(fieldOf(path));
    });
    return changed;
}

TEST(CatalogueSources, TheFieldTableHoldsWhatTheEngineWorksOutOfAFigure) {
    // Each criterion run twice, its input from a shown figure changed: every real that moves is a
    // field the table maps to a figure worked from that one.
    const Stage& stage = stageNamed("demo stage 3");
    const model::CompressorParams& p = stage.params;
    const analysis::AnalysisResult& r = stage.result;
    struct Case {
        QuantityId from;
        std::set<std::string> moved;
    };
    std::vector<Case> cases;
    {
        analysis::ValveGasLoadingResult stiffer = r.gasLoading;
        stiffer.fNatGasHz *= 1.3;
        cases.push_back({QuantityId::GasLoadedNaturalFrequency,
                         changedFields("flutterFreqRatio", analysis::FlutterFreqRatioAnalysis::analyze(p, r.gasLoading),
                                       analysis::FlutterFreqRatioAnalysis::analyze(p, stiffer))});
    }
    cases.push_back({QuantityId::SlideVelocity,
                     changedFields("stickSlip", analysis::StickSlipAnalysis::analyze(p, 50.0, r.wearRate.vSlideMps),
                                   analysis::StickSlipAnalysis::analyze(p, 50.0, 1.3 * r.wearRate.vSlideMps))});
    const auto ve = [&](double heatingK, double leakPct) {
        return analysis::VEDecompositionAnalysis::analyze(p, r.flowResult.veHEClassical, heatingK, leakPct);
    };
    cases.push_back({QuantityId::HeatTransferCorrection, changedFields("veDecomposition", ve(10.0, 2.0), ve(13.0, 2.0))});
    cases.push_back({QuantityId::BlowByEfficiencyLoss, changedFields("veDecomposition", ve(10.0, 2.0), ve(10.0, 3.0))});
    {
        // A wider pipe: the piston's gas spreads over more of it.
        model::CompressorParams wider = p;
        wider.pipeDiameterM *= 1.3;
        cases.push_back({QuantityId::PipeGasVelocity,
                         changedFields("pulsationSeverity", analysis::PulsationSeverityAnalysis::analyze(p, 20.0, 300.0),
                                       analysis::PulsationSeverityAnalysis::analyze(wider, 20.0, 300.0))});
    }
    {
        // The gas spring of the clearance, stiffer at a larger compression exponent.
        const double n = r.gasLoading.kIsen;
        cases.push_back({QuantityId::GasSpringStiffness,
                         changedFields("gasLoading", analysis::ValveGasLoadingAnalysis::analyze(p, n),
                                       analysis::ValveGasLoadingAnalysis::analyze(p, 1.1 * n))});
    }
    {
        // Each end's impact: the contact, the life and the sound it makes.
        const double vSuc = r.impactAnalysis.impactVelSucMs;
        const double vDis = r.impactAnalysis.impactVelDisMs;
        const analysis::ValveImpactResult impact = analysis::ValveImpactAnalysis::analyze(p, vSuc, vDis);
        const analysis::ValveImpactResult harder = analysis::ValveImpactAnalysis::analyze(p, 1.3 * vSuc, 1.3 * vDis);
        cases.push_back({QuantityId::EndImpactVelocity, changedFields("impactAnalysis", impact, harder)});
        cases.push_back({QuantityId::EndImpactVelocity,
                         changedFields("seatWear", analysis::SeatWearAnalysis::analyze(p, impact),
                                       analysis::SeatWearAnalysis::analyze(p, harder))});
        cases.push_back({QuantityId::EndImpactVelocity,
                         changedFields("valveNoise", analysis::ValveNoiseAnalysis::analyze(p, vSuc, vDis),
                                       analysis::ValveNoiseAnalysis::analyze(p, 1.3 * vSuc, 1.3 * vDis))});
        const auto material = [&](double scale, double tDisK) {
            return analysis::AnalysisEngine::materialValues(p, scale * vSuc, scale * vDis, tDisK,
                                                            util::celsiusToKelvin(p.tSucC), p.pSucGauge, p.pDisGauge,
                                                            model::isRingPlateFamily(p.valveType));
        };
        cases.push_back({QuantityId::EndImpactVelocity,
                         changedFields("materialValues", material(1.0, r.tDis), material(1.3, r.tDis))});
        cases.push_back({QuantityId::DischargeTemperatureBeforeCorrection,
                         changedFields("materialValues", material(1.0, r.tDis), material(1.0, r.tDis + 20.0))});
    }
    {
        // The discharge temperature, before and after the walls' heat, and the ring's heating.
        const model::RingMaterial element = model::elementMaterial(p);
        const auto margin = [&](double tDisK, double tDisCorrectedK) {
            return analysis::DischargeTempMarginAnalysis::analyze(element, tDisK, tDisCorrectedK);
        };
        cases.push_back({QuantityId::DischargeTemperatureBeforeCorrection,
                         changedFields("dischargeTempMargin", margin(r.tDis, r.tDisCorrected),
                                       margin(r.tDis + 20.0, r.tDisCorrected))});
        cases.push_back({QuantityId::DischargeTemperature,
                         changedFields("dischargeTempMargin", margin(r.tDis, r.tDisCorrected),
                                       margin(r.tDis, r.tDisCorrected + 20.0))});
        // The condensate's margin, on a gas with a dew point entered.
        model::CompressorParams dew = p;
        dew.gasDewPointSucC = 20.0;
        cases.push_back({QuantityId::DischargeTemperature,
                         changedFields("condensateDropout", analysis::CondensateDropoutAnalysis::analyze(dew, r.tDisCorrected),
                                       analysis::CondensateDropoutAnalysis::analyze(dew, r.tDisCorrected + 20.0))});
        const double bendMPa = r.ringBendingStress.sigmaBendMPa;
        cases.push_back({QuantityId::HeatTransferCorrection,
                         changedFields("thermalStress",
                                       analysis::ThermalStressAnalysis::analyze(p, r.heatTransfer.deltaT_HE, bendMPa),
                                       analysis::ThermalStressAnalysis::analyze(p, 1.3 * r.heatTransfer.deltaT_HE, bendMPa))});
    }
    {
        // The choke verdict at the loss model's drop across each valve.
        const physics::FlowResult& f = r.flowResult;
        const auto port = [&](double scale) {
            using Drops = analysis::PortVelocCoeffAnalysis::ValveDrops;
            return analysis::PortVelocCoeffAnalysis::analyze(
                p, r.eosSuc, r.eosDis, f.gasVelSucHE, f.gasVelDisHE, Drops{.lossModelBar = scale * f.dPSucHE},
                Drops{.lossModelBar = scale * f.dPDisHE}, f.machSucHE, f.machDisHE, f.cSoundSucMs, f.cSoundDisMs);
        };
        cases.push_back({QuantityId::ValvePressureDrop, changedFields("portVelocCoeff", port(1.0), port(1.3))});
    }
    // Inputs a criterion echoes beside what it works from them.
    const std::set<std::string> echoedInputs{
        // The pipe's own area is geometry: it moves with the pipe, not with the gas.
        "pulsationSeverity.aPipeM2",
        // The compression exponent the gas spring is worked with, the gas's, not the spring's.
        "gasLoading.kIsen",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(keyOf(c.from));
        EXPECT_FALSE(c.moved.empty());
        for (const std::string& field : c.moved) {
            if (echoedInputs.contains(field)) continue;
            const std::vector<QuantityId> sources = sourcesOfField(field);
            EXPECT_TRUE(std::ranges::any_of(sources, [&](QuantityId s) { return reaches(s, c.from); }))
                << field << " moves with " << keyOf(c.from) << " but no row of the table maps it to a figure worked from it";
        }
    }
}

TEST(CatalogueSources, EveryFieldOfTheTableIsARealOfTheResult) {
    analysis::AnalysisResult result = stageNamed("demo stage 3").result;
    const std::map<std::string, std::vector<double*>> fields = realsByField(result);
    for (const analysis::ResultFieldSource& s : analysis::resultFieldSources())
        EXPECT_TRUE(fields.contains(std::string(s.field))) << s.field;
}

//! The figures of the pulsation table, the flutter table, the ring's bending at the valve's drop and its
//! sliding, the closed-seat leakage and the three factors of η_v, and the discharge temperature: each is
//! worked from a figure of the gas through the valves or of their motion.
const QuantityId kWorkedFromTheGas[] = {
    QuantityId::StrouhalNumber, QuantityId::PulsationPressure, QuantityId::Api618Pulsation,
    QuantityId::Api618PulsationMargin, QuantityId::PulsationFactor, QuantityId::DischargePulsationFactor,
    QuantityId::GasSpringStiffness, QuantityId::GasLoadedNaturalFrequency, QuantityId::FlutterFrequencyRatio,
    QuantityId::FlutterFrequencyRatio2x, QuantityId::FlutterFrequencyRatio3x, QuantityId::ResonanceBandMargin,
    QuantityId::SlideVelocity, QuantityId::ClosedSeatLeakLoss, QuantityId::SuperheatFactor,
    QuantityId::LeakageFactor, QuantityId::DischargeTemperature, QuantityId::DischargeTemperatureBeforeCorrection,
    QuantityId::HeatTransferCorrection,
};

TEST(CatalogueSources, WhatIsWorkedFromAShutValveReadsWhyOnItsSurfaces) {
    // Demo stage 1 at a 60 N preload showed "v_mean: not computed — valve does not open" above Strouhal
    // 0.5536 (= 10 · 0.25 / 4.52, the withheld 4.52 m/s), "✓ Compliant", k_gas 314 N/m, T_dis 104.6 °C;
    // a feather at a 3000 N preload the same.
    model::CompressorParams feather = test::featherStage();
    feather.springPreload = 3000.0;
    const Stage stages[] = {analysed("demo stage 1 at 60 N", *demoWithFirstStageShut().stage(0), loadDemo().gasMixture),
                            analysed("feather at 3000 N", feather, test::naturalGasMixture())};
    const test::LanguageScope english(l10n::AppLanguage::En);
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::ValveDoesNotOpen);
        for (const QuantityId id : kWorkedFromTheGas) {
            const ShownQuantity q = analysis::shownQuantity(id, s.result, s.params, s.mixture);
            if (q.notComputed == analysis::NotComputed::DoesNotApply) continue;
            EXPECT_FALSE(q.value) << keyOf(id);
            EXPECT_EQ(q.reason, analysis::gasPassageReason(analysis::GasPassage::ValveDoesNotOpen)) << keyOf(id);
        }
        // The discharge resonances ring at the discharge's sound speed, withheld with it, and so is the nearest
        // margin over them: the shut ring read "f_Helmholtz dis 211.1 Hz" (273.3 × 211.1 / 190.7 = 302.5 m/s gave
        // the sound speed back) and "Nearest acoustic margin 68.5 % ✓". The suction's stand.
        const std::string shut(analysis::gasPassageReason(analysis::GasPassage::ValveDoesNotOpen));
        int resonances = 0;
        for (const analysis::QuantityTag tag : {analysis::QuantityTag{QuantityId::SoundSpeed, QuantityPlace::Discharge},
                                                {QuantityId::PortHelmholtzFrequency, QuantityPlace::Discharge},
                                                {QuantityId::QuarterWaveFrequency, QuantityPlace::Discharge},
                                                {QuantityId::AcousticHarmonicMargin, QuantityPlace::Stage}}) {
            const ShownQuantity q = analysis::shownQuantity(tag, s.result, s.params, s.mixture);
            if (q.notComputed == analysis::NotComputed::DoesNotApply || q.notComputed == analysis::NotComputed::Absent)
                continue;
            EXPECT_EQ(q.reason, shut) << analysis::quantityKey(tag);
            ++resonances;
        }
        // The ring's gas gives a sound speed at both ends; a feather's flow gives none.
        if (s.params.valveType == model::ValveType::FlatRing) {
            EXPECT_EQ(resonances, 4);
        }
        for (const QuantityId id : {QuantityId::SoundSpeed, QuantityId::PortHelmholtzFrequency}) {
            const ShownQuantity suction = analysis::shownQuantity({id, QuantityPlace::Suction}, s.result, s.params, s.mixture);
            EXPECT_TRUE(suction.value || suction.notComputed == analysis::NotComputed::Absent) << keyOf(id);
        }
        // The pulsation tab's verdict is the ratio's reason, not "✓ Compliant".
        const results::PulsationModel tab = results::pulsationTab(s.result, s.params);
        if (tab.severity) {
            EXPECT_EQ(tab.severity->verdict,
                      ui::quantityText(analysis::shownQuantity(QuantityId::Api618Pulsation, s.result, s.params)));
        }
    }
}

TEST(CatalogueSources, AChokedStageKeepsWhatIsNotWorkedFromTheFlowModel) {
    // The pipe's pulsation and the discharge temperature are figures of gas that passes, choked or not.
    for (const char* name : {kChokedStage, kOwnDropChokedStage}) {
        SCOPED_TRACE(name);
        const Stage& s = stageNamed(name);
        ASSERT_EQ(analysis::decideGasPassage(s.result, s.params).stage, analysis::GasPassage::FlowChoked);
        for (const QuantityId id : {QuantityId::PipeGasVelocity, QuantityId::StrouhalNumber, QuantityId::Api618Pulsation,
                                    QuantityId::PulsationFactor, QuantityId::DischargeTemperature})
            EXPECT_TRUE(analysis::shownQuantity(id, s.result, s.params, s.mixture).value) << keyOf(id);
        // The ring bent by the loss model's drop bends no more than that drop is computed.
        for (const QuantityPlace end : {QuantityPlace::Suction, QuantityPlace::Discharge}) {
            const ShownQuantity q = analysis::shownQuantity({QuantityId::StructuralBendingStress, end}, s.result, s.params);
            if (q.notComputed != analysis::NotComputed::DoesNotApply) {
                EXPECT_EQ(q.reason, analysis::gasPassageReason(analysis::GasPassage::FlowChoked));
            }
        }
    }
}

TEST(CatalogueSources, TheTrainAfterAShutStageTakesInNoTemperatureFromIt) {
    // The Multi-Stage screen showed the shut stage's T₂ and "Stage 1 → 45.4 °C" after it.
    const analysis::MultiStageOutcome outcome = demoChainWithFirstStageShut();
    const auto* chain = std::get_if<analysis::MultiStageResult>(&outcome);
    ASSERT_NE(chain, nullptr);
    ASSERT_GE(chain->stages.size(), 2u);
    const std::string reason = analysis::trainStageReason(1, analysis::GasPassage::ValveDoesNotOpen);
    EXPECT_FALSE(analysis::chainStageQuantity({QuantityId::DischargeTemperature}, chain->stages.front()).value);
    const ShownQuantity next = analysis::chainInterstageTemperature(*chain, 1);
    EXPECT_FALSE(next.value);
    EXPECT_EQ(next.reason, reason);
    const test::LanguageScope english(l10n::AppLanguage::En);
    const std::vector<multistage::InterstageRow> rows = multistage::interstageRows(*chain);
    if (!rows.empty()) {
        EXPECT_EQ(rows.front().temperature, ui::compactQuantityText(next));
    }
}

}  // namespace
}  // namespace hlm::app
