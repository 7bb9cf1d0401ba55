/*
 * Builds the analysed stages and optimizer runs that tests read quantities from, out of the demo
 * project on disk and the fixture stages. A variant starts as a copy of a demo or fixture
 * parameter set, has a few entries changed and then goes through analysed(), so its result matches
 * the params stored with it. stageSet() and optimizerRuns() compute their lists on first use and
 * hand out the same const list afterwards. Stage names act as keys: stageNamed() looks stages up
 * by them and keepsShippedEnds() decides by them, so renaming a stage can change what a test
 * covers.
 */
#include "StageSet.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/editors/ValvePickerModel.h"
#include "app/store/OptimizerRequests.h"
#include "app/store/StageParams.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/ProjectFile.h"
#include "core/optimizer/DesignOptimizer.h"
#include "support/Fixtures.h"

namespace hlm::app {

analysis::ShownQuantity shown(const Stage& s, analysis::QuantityId id, analysis::QuantityPlace place) {
    return analysis::shownQuantity({.id = id, .place = place}, s.result, s.params, s.mixture);
}

model::HLMProject loadDemo() {
    std::ifstream file(HLM_SOURCE_DIR "/app/resources/Demo_A_CO2_5stage_MultiRingRD.hmp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that can't be opened gives empty bytes, and a decode without a project gives a
    // default-constructed one instead of an error. Callers therefore check that the demo stages
    // they want exist.
    return model::ProjectFile::decode(bytes).project.value_or(model::HLMProject{});
}

model::HLMProject demoWhoseFourthStageDrawsNoGas() {
    model::HLMProject demo = loadDemo();
    // The first stage lives in params and additionalStages starts at the second, so index 2 is the
    // fourth stage.
    model::CompressorParams& fourth = demo.additionalStages.at(2);
    // The type is set directly and the rest of the ring geometry stays, which is what leaves this
    // poppet without gas flow.
    fourth.valveType = model::ValveType::Poppet;
    fourth.valveSubtype = model::ValveSubtype::Spherical;
    fourth.nPoppetsPerValve = 1;
    return demo;
}

// Works on its own copy, so the caller's stage keeps its shipped ends. The counts 3/2 at the head
// end and 2/1 at the crank end differ both across the ends and between suction and discharge. Lift
// and clearance are not touched, so those pairs must already differ in the stage passed in.
model::CompressorParams withEndsApart(model::CompressorParams demoStage) {
    demoStage.heSuctionValves = 3;
    demoStage.heDischargeValves = 2;
    demoStage.ceSuctionValves = 2;
    demoStage.ceDischargeValves = 1;
    // Against the demo's 0.15 valve diameter this is 0.01 apart, more than the 5 % (0.0075) that
    // endsAlike() asks for.
    demoStage.dischargeValveOD = 0.14;
    return demoStage;
}

bool keepsShippedEnds(const Stage& stage) {
    const std::string& name = stage.name;
    // "demo stage " has 11 characters, so a length of 12 admits a single-digit stage number and
    // leaves out longer names such as "demo stage 1 with its ends apart". A tenth demo stage would
    // not match.
    return (name.size() == 12 && name.starts_with("demo stage ")) || name == "demo stage 2 sharing its rod with stage 1" ||
           name == kShutStage || name == kChokedStage || name == kLowRatioStage ||
           name == kOwnDropChokedStage || name == kLossAboveGasPowerStage;
}

model::CompressorParams hardHittingStrip() {
    // A light reed at a high lift, speed and pressure ratio: its discharge strip lands at about 29 m/s.
    model::CompressorParams reed = test::reedStage();
    reed.liftInch = 0.15;
    reed.liftDisInch = 0.2;
    reed.rpm = 2200.0;
    reed.ringMass = 0.0008;
    // The factor applies to gauge pressures, so the absolute ratio is lower: 5 bar gauge in would
    // mean 60 bar gauge out, about 61/6 = 10.2 with 1 bar ambient.
    reed.pDisGauge = 12.0 * reed.pSucGauge;
    return reed;
}

Stage analysed(std::string name, const model::CompressorParams& params, const std::vector<model::GasFraction>& gas) {
    return analysis::analysedStage(std::move(name), params, gas);
}

const std::vector<Stage>& stageSet() {
    // The lambda runs once, and references to the stages stay valid because the vector is const
    // afterwards. Nothing inside it may call stageSet() or stageNamed(), as that would re-enter
    // the initialisation of this static.
    static const std::vector<Stage> stages = [] {
        std::vector<Stage> set;
        const model::HLMProject demo = loadDemo();
        for (std::size_t i = 0; i < demo.stageCount(); ++i)
            set.push_back(analysed("demo stage " + std::to_string(i + 1), *demo.stage(i), demo.gasMixture));
        // The demo's first two stages on one rod: the joint pass gives the crank-end stage the tandem's load.
        if (set.size() >= 2) {
            Stage tandem = set[1];
            tandem.name = "demo stage 2 sharing its rod with stage 1";
            // Only the joint rod load is replaced; the other results remain those of stage 2
            // analysed alone. It needs the suction states of both stages, so both must have been
            // analysed before this step.
            tandem.result.jointRodLoad = analysis::RodLoadAnalysis::jointRodLoad(set[0].params, set[1].params,
                                                                                 set[0].result.eosSuc, set[1].result.eosSuc);
            set.push_back(std::move(tandem));
        }
        // Without a first stage this whole block is skipped and the set is merely shorter; a test
        // asking for one of these variants then fails in stageNamed().
        if (const model::CompressorParams* shipped = demo.stage(0)) {
            // Its valves held shut as shipped: the stage the motion checks were built on.
            model::CompressorParams shut = *shipped;
            shut.springPreload = 40.0;  // keeps every valve on its seat
            set.push_back(analysed(kShutStage, shut, demo.gasMixture));
            // Base for the variants below that must tell their ends apart. Those copied from
            // *shipped instead keep the demo's ends and have to be listed in keepsShippedEnds().
            const model::CompressorParams first = withEndsApart(*shipped);
            set.push_back(analysed("demo stage 1 with its ends apart", first, demo.gasMixture));
            model::CompressorParams seatOd = first;
            seatOd.seatOuterDiameter = 0.9 * seatOd.valveOD;
            set.push_back(analysed("demo stage 1 with a seat outer diameter", seatOd, demo.gasMixture));
            // With the entries that open the table's condensate, datasheet and polytropic-path rows.
            model::CompressorParams entered = first;
            entered.gasDewPointSucC = 20.0;
            entered.declaredDisTempC = 120.0;
            entered.polytropicN = 1.25;
            set.push_back(analysed("demo stage 1 with a dew point, a datasheet temperature and a polytropic path", entered,
                                   demo.gasMixture));
            // 1.20 bar in, 1.38 bar out where the demo delivers at 2.98 bar.
            model::CompressorParams lowRatio = *shipped;
            lowRatio.pDisGauge = 1.15 * lowRatio.pSucGauge;
            set.push_back(analysed(kLowRatioStage, lowRatio, demo.gasMixture));
            // One suction valve of 90 mm at one cylinder end: its drop would draw that end's cylinder below
            // vacuum, so it draws no gas while the other end delivers; each way round.
            model::CompressorParams crankStarved = first;
            crankStarved.ceSuctionValves = 1;
            // With one suction valve left, the single discharge valve from withEndsApart() would
            // make the two sides alike; 3 differs from that 1 and from the head end's 2.
            crankStarved.ceDischargeValves = 3;
            // 0.15 * 0.6 gives the 90 mm. The discharge valves stay at 0.14, since
            // dischargeValveOD is a separate entry.
            crankStarved.valveOD *= 0.6;
            set.push_back(analysed(kCrankEndStarvedStage, crankStarved, demo.gasMixture));
            model::CompressorParams headStarved = first;
            headStarved.heSuctionValves = 1;
            headStarved.ceSuctionValves = 3;
            headStarved.valveOD *= 0.6;
            set.push_back(analysed(kHeadEndStarvedStage, headStarved, demo.gasMixture));
            // The demo's stage turned into another family as the editor's type menu does, every other entry
            // kept. A poppet or disc on the demo's ring geometry passes no gas, so those stay the fixtures'.
            using model::ValveType;
            for (const ValveType type :
                 {ValveType::Plate, ValveType::RingSegment, ValveType::Channel, ValveType::Reed, ValveType::Feather}) {
                // A fresh copy for each type keeps entries changed by one chooseValveType() call
                // from carrying over into the next variant.
                model::CompressorParams variant = first;
                editors::chooseValveType(variant, type);
                set.push_back(
                    analysed("demo stage 1 as " + std::string(model::localizedName(type)), variant, demo.gasMixture));
            }
        }
        if (const model::CompressorParams* fourth = demo.stage(3)) {
            // The disc variants start from shipped stages, not from withEndsApart(), so their
            // names appear in keepsShippedEnds().
            model::CompressorParams disc = *fourth;
            editors::chooseValveType(disc, model::ValveType::MushroomDisc);
            set.push_back(analysed(kChokedStage, disc, demo.gasMixture));
        }
        // The demo's third and fifth stages as mushroom discs: the third chokes on the valve's own drop alone,
        // the fifth's loss model loses more than the gas power.
        for (const auto& [index, name] : {std::pair{2, kOwnDropChokedStage}, std::pair{4, kLossAboveGasPowerStage}})
            if (const model::CompressorParams* stage = demo.stage(static_cast<std::size_t>(index))) {
                model::CompressorParams disc = *stage;
                editors::chooseValveType(disc, model::ValveType::MushroomDisc);
                set.push_back(analysed(name, disc, demo.gasMixture));
            }
        // The stages from here on use natural gas and the fixtures, so they are present even when
        // the demo could not be read.
        const std::vector<model::GasFraction> gas = test::naturalGasMixture();
        for (const test::NamedStage& s : test::allFamilyStages())
            set.push_back(analysed(s.name, s.params, gas));
        set.push_back(analysed(kHardHittingStrip, hardHittingStrip(), gas));
        model::CompressorParams withoutModulus = test::featherStage();
        withoutModulus.reedYoungGPa = 0.0;
        set.push_back(analysed(kStripWithoutModulus, withoutModulus, gas));
        // A guided-stem poppet whose spring's free height and coil are entered: its jet lock-in and
        // guide wear checks apply.
        model::CompressorParams springPoppet = test::poppetStage();
        springPoppet.valveSubtype = model::ValveSubtype::GuidedStem;
        springPoppet.springFreeHeightMm = 30.0;
        springPoppet.springMeanCoilDiameterMm = 14.0;
        set.push_back(analysed("guided-stem poppet with its spring's free height and coil", springPoppet, gas));
        model::CompressorParams segment = test::ringStage();
        segment.valveType = model::ValveType::RingSegment;
        // The subtype has to follow the type, because the one copied from the ring fixture belongs
        // to another family.
        segment.valveSubtype = model::defaultSubtype(model::ValveType::RingSegment);
        set.push_back(analysed("ring segment", segment, gas));
        // A guided poppet with its spring's geometry and mass: the stage the guide and seat-jet checks apply to.
        model::CompressorParams guided = test::poppetStage();
        guided.valveSubtype = model::ValveSubtype::GuidedStem;
        guided.springFreeHeightMm = 30.0;
        guided.springMeanCoilDiameterMm = 12.0;
        // Keeps the fixture's mass when it is positive; the negated comparison also replaces a
        // NaN.
        if (!(guided.ringMass > 0.0)) guided.ringMass = 0.01;
        set.push_back(analysed("guided poppet", guided, gas));
        model::CompressorParams crankEnd = test::ringStage();
        // Zero counts on both sides make this end valveless, and endsAlike() then skips the
        // suction against discharge comparison there.
        crankEnd.heSuctionValves = 0;
        crankEnd.heDischargeValves = 0;
        set.push_back(analysed("crank end only", crankEnd, gas));
        return set;
    }();
    return stages;
}

model::HLMProject demoWithFirstStageShut() {
    model::HLMProject demo = loadDemo();
    // Touches the first stage alone; the later ones keep their shipped preload. The value differs
    // from the 40.0 of kShutStage in stageSet().
    demo.params.springPreload = 60.0;
    return demo;
}

analysis::MultiStageOutcome demoChainWithFirstStageShut() {
    // The chain is run anew on each call, and the callback discards the text it is given.
    return analysis::MultiStageChain::runProject(demoWithFirstStageShut(), std::nullopt, [](std::string_view) {});
}

const Stage& stageNamed(std::string_view name) {
    const auto found = std::ranges::find(stageSet(), name, &Stage::name);
    if (found != stageSet().end()) return *found;
    // Records a non-fatal failure, so the test goes on with the first stage of the set. That stage
    // exists because the fixtures are added unconditionally.
    ADD_FAILURE() << "no stage named " << name;
    return stageSet().front();
}

std::vector<model::RunHistoryEntry> recordedRuns() {
    std::vector<model::RunHistoryEntry> history;
    for (const Stage& s : stageSet()) {
        model::RunHistoryEntry entry;
        // The history size before the push is the entry's position, so indices alternate 0, 1, 0
        // and dates lie an hour apart in set order. The third entry gets stage index 0 and 1.7e9 +
        // 7200 s.
        entry.stageIndex = static_cast<std::int64_t>(history.size() % 2);
        analysis::recordRunFigures(entry, s.result, s.params);
        entry.date = util::Date::fromUnix(1.7e9 + 3600.0 * static_cast<double>(history.size()));
        history.push_back(entry);
    }
    return history;
}

const std::vector<OptimizerRun>& optimizerRuns() {
    static const std::vector<OptimizerRun> runs = [] {
        const model::HLMProject demo = loadDemo();
        const auto demoStage = [&](int index) {
            model::HLMProject project = demo;
            // The chosen stage takes the first stage's place and the others are dropped, leaving a
            // one-stage project that still has the demo's gas mixture. The index counts from zero:
            // 2 is "demo stage 3".
            project.params = paramsForStage(demo, index);
            project.additionalStages.clear();
            return project;
        };
        const auto fixture = [](const model::CompressorParams& params) {
            model::HLMProject project;
            project.params = params;
            project.gasMixture = test::naturalGasMixture();
            return project;
        };
        std::vector<OptimizerRun> out;
        model::HLMProject fourValves = demoStage(2);
        fourValves.params.heSuctionValves = fourValves.params.heDischargeValves = 4;
        fourValves.params.ceSuctionValves = fourValves.params.ceDischargeValves = 4;
        // The binding copies each pair, since elements of an initializer list are const; that is
        // what lets the project be moved into the result. The pairs must share one type for the
        // list to compile.
        for (auto [name, project] : {std::pair{"demo stage 3", demoStage(2)}, std::pair{"demo stage 4", demoStage(3)},
                                     std::pair{"plate", fixture(test::plateStage())},
                                     std::pair{"mushroom disc", fixture(test::mushroomDiscStage())},
                                     std::pair{kFourValveStage, fourValves}}) {
            const optimizer::OptimizerRunResult run = optimizer::DesignOptimizer::optimizeAcrossValveTypes(
                OptimizerRequests::build(optimizer::OptimizerSettings{}, project, false, std::nullopt));
            // The move has to come after the request was built from project.
            out.push_back({name, std::move(project), run.candidates});
        }
        return out;
    }();
    return runs;
}

// Any tag makes this false whatever the text says. With no tags a single digit is enough, even one
// inside a name such as "CO2".
bool showsUntaggedNumber(const QString& text, const analysis::ShownTags& tags) {
    return tags.empty() && std::ranges::any_of(text, [](QChar c) { return c.isDigit(); });
}

// Drops bracketed indices so that paths to different elements compare equal: "stages[2].rpm" and
// "stages[0].rpm" both become "stages.rpm". An unclosed bracket drops the rest of the path.
std::string fieldOf(const std::string& path) {
    std::string out;
    bool inIndex = false;
    for (const char c : path) {
        if (c == '[') inIndex = true;
        else if (c == ']') inIndex = false;
        else if (!inIndex) out += c;
    }
    return out;
}

}  // namespace hlm::app
