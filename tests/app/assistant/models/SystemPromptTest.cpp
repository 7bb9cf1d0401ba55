// The system prompt for three projects: no result; a ring result in a German
// interface; a poppet result with every optional line. Expected texts are
// written out by hand from the prompt's wording and the fixtures' numbers.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <string>

#include "app/assistant/SystemPrompt.h"
#include "app/optimizer/MultiStageModel.h"
#include "core/analysis/MultiStageChain.h"
#include "core/analysis/ModalAnalysis.h"
#include "core/analysis/StageVerdicts.h"
#include "core/util/Format.h"

namespace hlm::test {
namespace {

using app::assistant::buildSystemPrompt;
using app::assistant::latestAnalysisSummary;
using app::assistant::PromptSource;

// Reads the file as raw bytes, without text translation, so line endings count in the comparison.
// A file that cannot be opened does not fail here: its place is taken by the words "missing golden
// file", which then show up in the caller's failed comparison.
std::string golden(const char* name) {
    QFile file(QStringLiteral(HLM_SOURCE_DIR "/tests/app/assistant/models/golden/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) return "missing golden file";
    return file.readAll().toStdString();
}

// Adjacent literals join without a separator, so the space at the end of each line belongs to the
// expected text.
const std::string kRole =
    "You are an expert mechanical engineer specialising in reciprocating compressor valve dynamics. You assist users "
    "of Harlomet Pro, a desktop (Linux) engineering app. Be concise and technical. Use SI units (mm, bar, °C, kW). "
    "When suggesting parameter values, present them as a clear numbered list so the user can enter them directly.";

// The base project the tests copy and edit. Lengths are in metres, clearances are fractions, lifts
// are in inches and the spring rate is in N/m, while the prompt prints mm, per cent and N/mm.
// Several values are uneven on purpose, so that rounding in place of cutting, or a missed
// conversion, changes the text. A changed number here has to be followed in stageLines() and in
// the hand-written expectations.
model::HLMProject oneStageProject() {
    model::HLMProject p;
    model::CompressorParams& s = p.params;
    s.compressorID = "K-101";
    s.customer = "ACME";
    s.manufacturer = "Burckhardt";
    s.model = "2K140";
    s.rpm = 979.9;            // cut, not rounded: 979
    s.driverKW = 250.6;       // 250
    s.boreDiameter = 0.2349;  // × 1000 = 234.9 → 234
    s.stroke = 0.14;
    s.heRodDiameter = 0.05;
    s.pSucGauge = 0.0;  // the ratio divides by 0.001
    s.pDisGauge = 5.0;
    s.tSucC = 35.0;
    // Printed as a percentage: 0.12 becomes "12.0%" and 0.15 becomes "15.0%", different for the
    // two ends so that a swap shows.
    s.heClearance = 0.12;
    s.ceClearance = 0.15;
    s.valveOD = 0.1;
    s.valveID = 0.06;
    s.nRings = 3;
    s.liftInch = 0.1;      // 2.54 mm
    s.liftDisInch = 0.12;  // 3.048 mm
    s.dischargeValveOD = 0.11;  // the prompt names the suction valve's
    // Every end its own count, so that a count printed under another end's name shows.
    s.heSuctionValves = 2;
    s.ceSuctionValves = 1;
    s.heDischargeValves = 3;
    s.ceDischargeValves = 4;
    // N/m: 45000 / 1000 gives the 45.0 N/mm in the prompt.
    s.springK = 45000.0;
    s.springPreload = 20.0;
    s.ringMass = 0.035;
    // The prompt lists the components in this order, so the expected line reads CH4 first and C2H6
    // second.
    p.gasMixture.resize(2);
    p.gasMixture[0].componentID = "CH4";
    p.gasMixture[0].molPercent = 95.0;
    p.gasMixture[1].componentID = "C2H6";
    p.gasMixture[1].molPercent = 5.0;
    return p;
}

// The expected parameter block for a stage built by oneStageProject(). The material is the one
// part that varies; it appears here in lower case, while the analysis summary writes "PEEK" or
// "Steel". The text starts with a line break and ends without one, so it follows a stage heading
// directly and the next section brings its own break.
std::string stageLines(const std::string& material = "peek") {
    return "\nBore 234 mm · Stroke 140 mm · Rod 50 mm · 1 cyl DA"
    // The ratio over the catalogue's smallest suction, 0.01 bar: 5.00 / 0.01 = 500.
    "\nP: 0.00 → 5.00 bar a  (PR 500.00)  |  T suc 35.0 °C"
    "\nHE clear 12.0%  |  CE clear 15.0%"
    "\nValve: Flat Ring / Single Ring  |  OD 100 mm  |  Seat Ø 60 mm  |  Rings 3"
    "\nLift suc 2.54 mm  |  Lift dis 3.05 mm"
    "\nSuc valves HE 2/CE 1  |  Dis valves HE 3/CE 4"
           "\nSpring K 45.0 N/mm  |  Preload 20.0 N  |  Ring mass 0.035 kg (" + material + ")";
}

// Compares the whole prompt, not fragments, so a changed word, a swapped section or a lost blank
// line fails the test.
TEST(SystemPrompt, OneStageWithoutResult) {
    const model::HLMProject project = oneStageProject();
    // An empty optional stands for a project that has not been analysed.
    const std::optional<analysis::AnalysisResult> none;
    // The pieces are joined with nothing between them. Any break between the stage lines and the
    // guidelines therefore has to come from the golden file itself.
    const std::string expected = kRole +
                                 "\n\n## Current Project"
                                 "\nID: K-101  |  Customer: ACME  |  Manufacturer: Burckhardt 2K140"
                                 "\nRPM: 979  |  Driver: 250 kW  |  EOS: pengRobinson  |  Stages: 1"
                                 "\nCurrently selected: Stage 1"
                                 "\nService: Horizontal frame · Continuous · lubricated · corrosion None · liquids no · "
                                 "solids no"
                                 "\n\n## Gas Mixture"
                                 "\nCH4 95.00%  |  C2H6 5.00%"
                                 "\n\n## Stage Parameters"
                                 "\n### Stage 1  ← selected" +
                                 stageLines() + golden("guidelines.txt");
    // The second field is the selected stage counted from 0, so 0 is printed as "Stage 1". With
    // English as the language the prompt ends with the guidelines; no "Respond in" line follows.
    EXPECT_EQ(buildSystemPrompt({project, 0, none, l10n::AppLanguage::En}), expected);
    // Without a result the summary is an empty string, not a heading with nothing under it, which
    // is why the prompt above has no analysis section.
    EXPECT_EQ(latestAnalysisSummary({project, 0, none, l10n::AppLanguage::En}), "");
}

// A result whose printed figures can be worked out by hand. Several of them are sums or products
// of the fields, so a term left out of a sum changes the text. Tests that need another case copy
// it and overwrite single fields.
analysis::AnalysisResult ringResult() {
    analysis::AnalysisResult r;
    r.tDisCorrected = 373.15;  // 100.0 °C
    // The valve loss line adds the ends: 1.25 + 0.5 + 0.25 = 2.00 kW. The crank-end discharge loss
    // is not set here and adds nothing.
    r.flowResult.vlSucHE = 1.25;
    r.flowResult.vlDisHE = 0.5;
    r.flowResult.vlSucCE = 0.25;
    // These are rounded, unlike the project's speed and bore: 1500.4 prints 1500 and 2000.6 prints
    // 2001.
    r.flowResult.api618VelSuc = 1500.4;
    r.flowResult.api618VelDis = 2000.6;
    r.flowResult.veHE = 0.85;
    // The capacity line is the sum of both ends: 10.0 + 2.5 = 12.50 Nm³/min.
    r.flowResult.capHE = 10.0;
    r.flowResult.capCE = 2.5;
    r.flowResult.frenkelMSuc = 0.5;
    r.flowResult.frenkelMDis = 0.25;
    // The prompt shows the corrected limit, 0.8 × 1.25 = 1.0000, not this raw figure.
    r.flowResult.frenkelMLimit = 0.8;
    r.flowResult.frenkelKcorr = 1.25;
    r.flowResult.liftDurMaxMm = 2.5;
    // The flag, not a comparison in the test, is what puts " — EXCEEDED" after the 2.50 mm.
    r.flowResult.liftDurPass = false;
    // The discharge run gets no velocity of its own in this fixture, so the suction valve is the
    // worst one and the motion line reads "(HE Suc)".
    r.odeResult.maxVelocity = 3.2;
    r.odeResult.maxImpactVelocity = 1.5;
    r.odeResult.maxSeatImpactVelocity = 1.5;
    r.odeResult.bounceCount = 2;
    r.odeResult.peakLiftMm = r.dischargeOdeResult.peakLiftMm = 2.5;  // both valves open
    // A fraction printed as a whole percentage, 0.123 as 12%. The margin below is a percentage
    // already and keeps one decimal: 27.46 prints 27.5%.
    r.fourDOFResult.flutterRiskIndex = 0.123;
    r.fourDOFResult.resonanceMarginPercent = 27.46;
    r.eulerResult.pulsationFactor = 1.0234;
    // Five scores of 20 and one of 1.6 make up the total out of 120. The life prints without its
    // fraction and with a space between the thousands: "12 345 h". Designated initialisers have to
    // keep the order in which the fields are declared.
    r.healthScore = {.velScore = 20, .lossScore = 20, .bounceScore = 20, .flutterScore = 20, .impactScore = 20,
                     .sealingScore = 1.6, .estimatedLifeHours = 12345.4};  // 101.6: prints 102, grade Good
    return r;
}

// Covers the wordings the first test leaves out: not lubricated, intermittent duty, liquids
// present, corrosion notes, an empty mixture, a second stage and the closing language line.
TEST(SystemPrompt, TwoStagesWithRingResultInGerman) {
    model::HLMProject project = oneStageProject();
    // The edits to the stage parameters come before the push_back below, which copies them. Both
    // stages therefore print steel; an edit made after the copy would reach stage 1 alone.
    project.params.ringMaterial = model::RingMaterial::Steel;
    project.params.eosModel = model::EOSModel::Aga8;
    // The notes are printed in brackets behind the corrosion class even though the class itself
    // stays None: "corrosion None (H2S traces)".
    project.params.corrosiveNotes = "H2S traces";
    project.params.liquidsPresent = true;
    project.params.lubricated = false;
    project.params.operatingMode = model::OperatingMode::Intermittent;
    // An empty mixture keeps its heading, followed by an empty line, which is why the expected
    // text has "## Gas Mixture\n" and then the next section.
    project.gasMixture.clear();
    // Stage 1 lives in project.params and the later ones in additionalStages, so element 0 is
    // stage 2. The copy still carries stage 1's number until the next line corrects it.
    project.additionalStages.push_back(project.params);
    project.additionalStages[0].stage = 2;
    const std::optional<analysis::AnalysisResult> result = ringResult();

    // Both indexes count from 0: the second field is the selected stage and the last one the stage
    // the result belongs to. Here both are 1, so "Stage 2" appears as the selection and in the
    // analysis heading.
    const std::string prompt = buildSystemPrompt({project, 1, result, l10n::AppLanguage::De, 1});
    const std::string summary =
        "\n## Latest Analysis — Stage 2"
        "\nDis T (HT corr): 100.0 °C  (material limit 400 °C for Steel)"
        "\nValve loss: 2.00 kW  (loss model area A = π·h·ΣD_mean)"
        "\nAPI 618 gas vel (suc/dis): 1500/2001 m/min  (limits 2078/2743)"
        "\nVol eff HE: 85.00%  |  Capacity: 12.50 Nm³/min  (both flow model, gas at line p_suc)"
        "\nODE max element vel: 3.200 m/s (HE Suc)  |  Impact (seat or guard): 1.50 m/s  |  Bounces: 2/rev "
        "(debounced events; each the worst valve of the stage)"
        "\nFlutter 4-DOF: 12%  |  Resonance margin: 27.5%  |  Pulsation: 1.0234"
        "\nEst. life: 12 345 h  |  Health: 102/120 (Good)"
        "\nFrenkel M suc/dis: 0.5000/0.2500  (corrected limit 1.0000)  |  Lift durability max: 2.50 mm (Fig. VII.71) — "
        "EXCEEDED";
    // The selection mark moves to stage 2 and stage 1 has none. The summary follows the last stage
    // block after a single line break, and the language line comes last, behind the guidelines.
    const std::string expected =
        kRole +
        "\n\n## Current Project"
        "\nID: K-101  |  Customer: ACME  |  Manufacturer: Burckhardt 2K140"
        "\nRPM: 979  |  Driver: 250 kW  |  EOS: aga8  |  Stages: 2"
        "\nCurrently selected: Stage 2"
        "\nService: Horizontal frame · Intermittent · NON-LUBE · corrosion None (H2S traces) · liquids YES · solids no"
        "\n\n## Gas Mixture\n"
        "\n\n## Stage Parameters"
        "\n### Stage 1" +
        stageLines("steel") + "\n### Stage 2  ← selected" + stageLines("steel") + summary + golden("guidelines.txt") + "\n\nRespond in German (the app UI language).";
    EXPECT_EQ(prompt, expected);
}

// The card reads ">25 000 h" for a life the impact model caps: the prompt keeps it a bound, and a life below the
// cap stays a figure.
TEST(SystemPrompt, ACappedLifeStaysABound) {
    const model::HLMProject project = oneStageProject();
    // The first element names std::pair so that the type can be deduced; the second, a bare braced
    // list, takes its type from the first. 25000 is the capped value itself and already gets the
    // ">" sign, while 24999, one hour less, is printed plain.
    for (const auto& [hours, written] : {std::pair{25000.0, ">25 000 h"}, {24999.0, "24 999 h"}}) {
        std::optional<analysis::AnalysisResult> result = ringResult();
        result->healthScore.estimatedLifeHours = hours;
        const std::string prompt = buildSystemPrompt({project, 0, result, l10n::AppLanguage::En, 0});
        // The search text runs from the start of the line to the separator. A ">" before the lower
        // figure, or anything between the figure and the bar, would therefore not match.
        EXPECT_NE(prompt.find("\nEst. life: " + std::string(written) + "  |"), std::string::npos) << written;
    }
}

// Builds a poppet stage with all the poppet results filled in and compares the whole summary. This
// also proves what is absent: neither a Frenkel line nor the 4-DOF flutter figure with its
// resonance margin.
TEST(SystemPrompt, PoppetResultWithEveryOptionalLine) {
    model::HLMProject project = oneStageProject();
    // The valve type selects the loss area formula and the flutter figure in the text. The ring
    // material stays PEEK, so the material limit is still 240 °C.
    project.params.valveType = model::ValveType::Poppet;
    // A free height of 60 mm on a mean coil diameter of 8 mm is 7.5 times as long as wide.
    // Together with the soft rate of 2000 N/m this makes a spring for which buckling has to be
    // judged.
    project.params.springFreeHeightMm = 60.0;
    project.params.springMeanCoilDiameterMm = 8.0;
    project.params.springK = 2000.0;
    project.params.springPreload = 5.0;
    analysis::AnalysisResult r = ringResult();  // frenkelMSuc > 0, yet a poppet shows no Frenkel line
    // The line prints the worse of the two valves: the larger of 0.2 and 0.35, hence 35%.
    r.odeResult.flutterRisk = 0.2;
    r.dischargeOdeResult.flutterRisk = 0.35;
    // One check fails and one passes, so the text must mark them separately: 80.4 against 60 gets
    // "EXCEEDED", 100 against 120 gets no mark. The static pressure prints as a whole number, 80.
    r.poppetSeatContact = analysis::PoppetSeatContactResult{.staticPressureMPa = 80.4, .impactPressureMPa = 100.0,
                                                             .allowStaticMPa = 60.0, .allowImpactMPa = 120.0,
                                                             .staticPass = false, .impactPass = true,
                                                             .wearIndexMPaMs = 150.0};
    r.poppetFIV = analysis::PoppetFIVResult{.applicable = true, .fVortexHz = 120.4, .fLateralHz = 118.6, .band = "High"};
    // The impact is printed with two decimals, 4.57, and the limit with one, 4.0.
    r.poppetMaldistribution =
        analysis::PoppetMaldistributionResult{.applicable = true, .worstImpactMs = 4.567, .limitMs = 4.0, .pass = false};
    r.poppetGuideWear = analysis::PoppetGuideWearResult{.applicable = true, .pvMPaMs = 0.1234, .band = "Low"};
    // Copies r, so the fields have to be filled in above this line.
    const std::optional<analysis::AnalysisResult> result = r;

    // The last argument is the fixture's suction lift in metres: 0.1 in × 0.0254 = 0.00254. The
    // expected line is formatted from the same calculation the app has at hand, so this test
    // checks the inputs passed on and the wording, not the buckling formula.
    const auto b = analysis::SpringBuckling::analyze(60.0, 8.0, 2000.0, 5.0, 0.1 * 0.0254);
    // The expected text below contains a buckling line in any case, so a fixture spring that
    // cannot buckle has to stop the test here with a clear message.
    ASSERT_TRUE(b.applicable && !b.absolutelyStable) << "the fixture spring must be slender";
    // Without the C library's printf, whose decimal separator is the desktop's.
    const std::string buckling =
        util::sprintf("\nSpring buckling (EN 13906-1): s %.1f mm vs y_cr %.1f mm (margin %.0f%%)%s", b.workingDeflMm,
                      b.criticalDeflMm, b.marginPct, b.pass ? "" : " — BUCKLES");

    // The analysed stage is not given here, and the heading then names stage 1.
    const std::string summary = latestAnalysisSummary({project, 0, result, l10n::AppLanguage::En});
    const std::string expected =
        "\n## Latest Analysis — Stage 1"
        "\nDis T (HT corr): 100.0 °C  (material limit 240 °C for PEEK)"
        "\nValve loss: 2.00 kW  (loss model area A = min(n·π·h·sinθ·(ΣD − h·sinθ·cosθ), n·π/4·d²))"
        "\nAPI 618 gas vel (suc/dis): 1500/2001 m/min  (limits 2078/2743)"
        "\nVol eff HE: 85.00%  |  Capacity: 12.50 Nm³/min  (both flow model, gas at line p_suc)"
        "\nODE max element vel: 3.200 m/s (HE Suc)  |  Impact (seat or guard): 1.50 m/s  |  Bounces: 2/rev "
        "(debounced events; each the worst valve of the stage)"
        "\nFlutter (ODE metric): 35%  |  Pulsation: 1.0234"
        "\nEst. life: 12 345 h  |  Health: 102/120 (Good)"
        "\nPoppet seat contact (Hertz, per poppet): static 80 MPa (allow 60) — EXCEEDED, impact 100 MPa (allow 120), "
        "wear p·v 150.00 (High)"
        "\nPoppet FIV lock-in: High (f_v 120.4 Hz vs f_lat 118.6 Hz)"
        "\nCage maldistribution: worst-poppet impact 4.57 m/s (limit 4.0) — EXCEEDED"
        "\nGuide wear p·v: 0.123 MPa·m/s (Low)" +
        buckling;
    EXPECT_EQ(summary, expected);
}

TEST(SystemPrompt, SummaryDescribesTheAnalysedStageWhicheverIsSelected) {
    // Stage 1 a PEEK ring valve; stage 2, the analysed one, a steel poppet whose
    // slender spring buckles; stage 3 selected.
    model::HLMProject project = oneStageProject();
    // A copy of stage 1 with the type, material and spring changed, so the differences in the
    // summary can come from nothing else.
    model::CompressorParams second = project.params;
    second.stage = 2;
    second.valveType = model::ValveType::Poppet;
    second.ringMaterial = model::RingMaterial::Steel;
    second.springFreeHeightMm = 60.0;
    second.springMeanCoilDiameterMm = 8.0;
    second.springK = 2000.0;
    second.springPreload = 5.0;
    // Element 0 is stage 2 and element 1 is stage 3. The third stage is a plain copy of stage 1
    // and needs its own number, set on the next line.
    project.additionalStages = {second, project.params};
    project.additionalStages[1].stage = 3;
    const std::optional<analysis::AnalysisResult> result = ringResult();

    // Selected index 2 is stage 3, a ring valve; analysed index 1 is stage 2, the poppet. Reading
    // the type or material from the selected stage would give the PEEK limit and the 4-DOF line
    // instead.
    const std::string summary = latestAnalysisSummary({project, 2, result, l10n::AppLanguage::En, 1});
    EXPECT_TRUE(summary.starts_with("\n## Latest Analysis — Stage 2\n")) << summary;
    EXPECT_NE(summary.find("(material limit 400 °C for Steel)"), std::string::npos);
    EXPECT_NE(summary.find("\nFlutter (ODE metric): "), std::string::npos);
    EXPECT_EQ(summary.find("Frenkel"), std::string::npos);  // a poppet shows no Frenkel line
    EXPECT_NE(summary.find("\nSpring buckling (EN 13906-1): "), std::string::npos);

    // The same project, selection and result, with the analysed index alone changed from 1 to 0:
    // the material limit and the flutter line go back to those of the PEEK ring valve.
    const std::string first = latestAnalysisSummary({project, 2, result, l10n::AppLanguage::En, 0});
    EXPECT_TRUE(first.starts_with("\n## Latest Analysis — Stage 1\n"));
    EXPECT_NE(first.find("(material limit 240 °C for PEEK)"), std::string::npos);
    EXPECT_NE(first.find("\nFlutter 4-DOF: "), std::string::npos);
}

TEST(SystemPrompt, AResultOfEarlierInputsSaysSoAndNamesWhatChanged) {
    // Run at bore 175 mm, PEEK; then the bore edited to 150 mm and the ring made of steel.
    model::HLMProject project = oneStageProject();
    project.params.boreDiameter = 0.175;
    // Taken before the two edits below, as a run would have seen the stage. The summary gets a
    // pointer to it, so it has to outlive the calls that use it.
    const app::StageInputs analysed = app::stageInputs(project, 0);
    project.params.boreDiameter = 0.15;
    project.params.ringMaterial = model::RingMaterial::Steel;
    const std::optional<analysis::AnalysisResult> result = ringResult();

    // No selection or language is given; the fields named are enough for the comparison of old and
    // new inputs.
    const std::string stale = latestAnalysisSummary(
        {.project = project, .result = result, .analysedInputs = &analysed});
    // The numbers stand in the stored unit, metres, not in the millimetres of the stage block. The
    // entries are joined by "; ", and the material is written by name.
    EXPECT_NE(stale.find("NOT CURRENT: this result was computed from inputs changed since (computed → now: "
                         "boreDiameter 0.175 → 0.15; ringMaterial PEEK → Steel)"),
              std::string::npos)
        << stale;
    // The figures are those of the inputs computed from: the PEEK limit, not the steel one.
    EXPECT_NE(stale.find("(material limit 240 °C for PEEK)"), std::string::npos);
    // The prompt carries the summary unchanged, marker included, so the model sees the same
    // warning as in a tool's answer.
    EXPECT_NE(buildSystemPrompt({.project = project, .result = result, .analysedInputs = &analysed}).find(stale),
              std::string::npos);

    // Taken after the edits, so it equals the project and no marker may appear, although the
    // result is the same object.
    const app::StageInputs now = app::stageInputs(project, 0);
    const std::string current = latestAnalysisSummary({.project = project, .result = result, .analysedInputs = &now});
    EXPECT_EQ(current.find("NOT CURRENT"), std::string::npos) << current;

    // The inputs still match here. The failed later run is enough by itself to mark the result,
    // with its own reason.
    const std::string afterRefusal =
        latestAnalysisSummary({.project = project, .result = result, .analysedInputs = &now, .laterRunFailed = true});
    EXPECT_NE(afterRefusal.find("NOT CURRENT: a later analysis run was refused or failed"), std::string::npos);
}

// The train line is marked as the analysis block and the Multi-Stage screen are once the stages
// changed since the chain ran; before, it read as current.
TEST(SystemPrompt, TheTrainOfAnEarlierChainSaysSo) {
    const model::HLMProject project = oneStageProject();
    const std::optional<analysis::AnalysisResult> none;
    analysis::MultiStageResult chain;
    // Two default stages are enough, since the test looks at the heading, the count and the
    // marker, not at stage figures.
    chain.stages.resize(2);
    const std::string marker = "\n## Latest Multi-Stage Run\nNOT CURRENT: the stages or the gas mixture changed since "
                               "this chain run";
    // Project and chain are the same in both calls, so the marker depends on the flag the caller
    // passes, not on a comparison made from the chain.
    const std::string stale = buildSystemPrompt({.project = project, .result = none, .chain = &chain,
                                                 .chainInputsChanged = true});
    EXPECT_NE(stale.find(marker), std::string::npos) << stale;
    const std::string current = buildSystemPrompt({.project = project, .result = none, .chain = &chain});
    // With the flag left out, the stage count follows the heading directly, with no line between
    // them.
    EXPECT_NE(current.find("\n## Latest Multi-Stage Run\nStages: 2"), std::string::npos) << current;
    EXPECT_EQ(current.find("NOT CURRENT"), std::string::npos);
}

// The model reads the train as the Multi-Stage tiles do: no total while a stage has no figures
// (it read "Train capacity: 12.35" beside tiles of "—"), and each such stage named with why.
TEST(SystemPrompt, TheTrainsCapacityFollowsTheTilesAndNamesTheStagesNotComputed) {
    const model::HLMProject project = oneStageProject();
    const std::optional<analysis::AnalysisResult> none;
    // Gives each stage a discharge pressure above its suction: 5 to 15 bar for stage 1, 10 to 30
    // for stage 2 and 15 to 45 for stage 3. A stage made here has figures and no reason for
    // missing ones.
    const auto computedStage = [](std::int64_t number) {
        analysis::StageResult s;
        s.stageNumber = number;
        s.params.pSucGauge = 5.0 * static_cast<double>(number);
        s.params.pDisGauge = 15.0 * static_cast<double>(number);
        s.tDisCorrected = 400.0;
        s.flowResult.capHE = 12.345;
        s.flowResult.powerHE = 100.0;
        return s;
    };
    analysis::MultiStageResult chain;
    chain.stages = {computedStage(1), computedStage(2), computedStage(3)};
    // Set to one stage's capacity, not to the sum 3 × 12.345 = 37.035. Printed with two decimals
    // it reads 12.35.
    chain.totalCapacity = 12.345;
    // Captures the chain by reference, so a later call sees the reason added below. It cuts the
    // prompt from the train heading to the next blank line, or to the end if there is none.
    // Without a heading it returns an empty string, which the checks for present text then report.
    const auto trainBlock = [&] {
        const std::string prompt = buildSystemPrompt({.project = project, .result = none, .chain = &chain});
        const std::size_t start = prompt.find("## Latest Multi-Stage Run");
        return start == std::string::npos ? std::string() : prompt.substr(start, prompt.find("\n\n", start) - start);
    };
    EXPECT_NE(trainBlock().find("Stages: 3  |  Train capacity: 12.35 Nm³/min"), std::string::npos) << trainBlock();
    EXPECT_EQ(trainBlock().find("not computed"), std::string::npos) << trainBlock();

    // The stored total stays at 12.345. The prompt must hide it because one stage now has a
    // reason, not because the number is gone.
    chain.stages[2].notComputedReasons = {"discharge pressure must be above the suction pressure"};
    const std::string block = trainBlock();
    // Ties the expected dash to the screen: the first tile shows the same sign for this very
    // chain.
    EXPECT_EQ(app::multistage::totalsTiles(chain)[0].value, "—");
    // Searches for the shortened "12.3", so the capacity is caught however many decimals it is
    // printed with.
    EXPECT_EQ(block.find("12.3"), std::string::npos) << block;
    EXPECT_NE(block.find("Train capacity: —"), std::string::npos) << block;
    EXPECT_NE(block.find("\nStage 3 not computed: discharge pressure must be above the suction pressure"),
              std::string::npos)
        << block;
}

//! The prompt's list of inputs changed since the run of stage `analysed`, as it prints it; empty
//! when it says the result is current.
std::string changeList(const model::HLMProject& before, const model::HLMProject& after, int analysed = 0) {
    // The run's inputs come from the project before the edit, while the summary is asked about the
    // project after it. The difference between the two is the list.
    const app::StageInputs used = app::stageInputs(before, analysed);
    const std::optional<analysis::AnalysisResult> result = ringResult();
    const std::string summary = latestAnalysisSummary(
        {.project = after, .result = result, .analysedStageIndex = analysed, .analysedInputs = &used});
    const std::string opening = "(computed → now: ";
    // Positions and lengths are counted in bytes by both find and size, so the arrow, which takes
    // several bytes, does not shift the cut.
    const std::size_t start = summary.find(opening);
    // No opening means no change was reported; the table of cases below expects an empty string
    // for that.
    if (start == std::string::npos) return {};
    const std::size_t end = summary.find(").", start);
    // Cuts off the opening words and the closing bracket, leaving for example "boreDiameter 0.2349
    // → 0.2".
    return summary.substr(start + opening.size(), end - start - opening.size());
}

// Each row edits a copy of a project and names the list expected. The rows for two stages show
// which values stage 2 takes from stage 1: the speed in any case, and the stroke when its own is
// 0.
TEST(SystemPrompt, TheChangeListNamesEveryKindOfEditedInput) {
    const model::HLMProject base = oneStageProject();
    model::HLMProject twoStages = base;
    twoStages.additionalStages = {base.params};
    twoStages.additionalStages[0].stage = 2;
    twoStages.additionalStages[0].rpm = 700.0;   // its own speed, overruled by stage 1's
    twoStages.additionalStages[0].stroke = 0.0;  // "as stage 1"
    const struct {
        const char* name;
        model::HLMProject before;
        std::function<void(model::HLMProject&)> edit;
        // Counted from 0: 1 means the run was of stage 2, so edits are judged by what that stage's
        // calculation uses.
        int analysed;
        // An empty text means the result still counts as current.
        std::string list;
    } cases[] = {
        {"nothing", base, [](model::HLMProject&) {}, 0, ""},
        {"a real", base, [](model::HLMProject& p) { p.params.boreDiameter = 0.2; }, 0, "boreDiameter 0.2349 → 0.2"},
        {"one end's valve count, the others kept", base, [](model::HLMProject& p) { p.params.ceDischargeValves = 3; },
         0, "ceDischargeValves 4 → 3"},
        {"the discharge lift alone", base, [](model::HLMProject& p) { p.params.liftDisInch = 0.1; }, 0,
         "liftDisInch 0.12 → 0.1"},
        {"the valve type", base, [](model::HLMProject& p) { p.params.valveType = model::ValveType::Poppet; }, 0,
         "valveType Flat Ring → Poppet"},
        {"one share of the gas mixture", base, [](model::HLMProject& p) { p.gasMixture[1].molPercent = 6.0; }, 0,
         "gasMixture"},
        {"a component of the gas mixture", base, [](model::HLMProject& p) { p.gasMixture[1].componentID = "N2"; }, 0,
         "gasMixture"},
        {"the mixture after a number", base,
         [](model::HLMProject& p) {
             // The mixture is edited first, yet the expected list names tSucC first: the order
             // belongs to the list, not to the edits.
             p.gasMixture.pop_back();
             p.params.tSucC = 40.0;
         },
         0, "tSucC 35 → 40; gasMixture"},
        {"a long text, named only", base,
         [](model::HLMProject& p) { p.params.customer = "A customer whose name is longer than forty characters"; }, 0,
         "customer"},
        {"the machine's speed on stage 1, for stage 2's run", twoStages,
         [](model::HLMProject& p) { p.params.rpm = 1000.0; }, 1, "rpm 979.9 → 1000"},
        {"stage 1's stroke, which stage 2 takes", twoStages, [](model::HLMProject& p) { p.params.stroke = 0.16; }, 1,
         "stroke 0.14 → 0.16"},
        {"stage 2's own speed, which stage 1's overrules", twoStages,
         [](model::HLMProject& p) { p.additionalStages[0].rpm = 800.0; }, 1, ""},
        {"stage 1's bore, not stage 2's", twoStages, [](model::HLMProject& p) { p.params.boreDiameter = 0.2; }, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since the comparison afterwards needs the unedited project as well.
        model::HLMProject after = c.before;
        c.edit(after);
        EXPECT_EQ(changeList(c.before, after, c.analysed), c.list);
    }
}

// Makes the discharge valve the worse one in velocity, seat impact, guard impact and bounces, so a
// line that read the suction run alone would show wrong figures throughout.
TEST(SystemPrompt, ValveMotionLineGivesTheJudgedValuesWhenTheDischargeValveIsWorst) {
    const model::HLMProject project = oneStageProject();
    analysis::AnalysisResult r = ringResult();  // suction run: 3.2 m/s, seat 1.5 m/s, 2 bounces
    r.odeResult.maxGuardImpactVelocity = 0.8;
    r.dischargeOdeResult.maxVelocity = 4.22;
    r.dischargeOdeResult.maxImpactVelocity = 3.1;
    r.dischargeOdeResult.maxSeatImpactVelocity = 3.1;
    // The guard impact is larger than the seat impact of 3.1, so the line has to print 4.60, the
    // greater of the two. The general impact figure above equals the seat value and would give
    // 3.10.
    r.dischargeOdeResult.maxGuardImpactVelocity = 4.6;
    r.dischargeOdeResult.bounceCount = 3;
    r.impactLimitMs = 3.5;
    // Holds a copy; the later change to r does not reach it, and the second summary is asked for
    // with r itself.
    const std::optional<analysis::AnalysisResult> result = r;

    // The figures the verdicts judge, worked by hand from the fixture: every one from the discharge run.
    const analysis::ElementVelocityVerdict velocity = analysis::elementVelocityVerdict(r, project.params);
    const analysis::ImpactVerdict impact = analysis::impactVerdict(r, project.params);
    const analysis::BounceVerdict bounces = analysis::bounceVerdict(r, project.params.valveSubtype);
    // Exact comparison fits here, because a worst value is picked from the fixture, not
    // calculated: the larger of 3.2 and 4.22, of 1.5 and 3.1, and of 0.8 and 4.6.
    EXPECT_DOUBLE_EQ(velocity.worstMs, 4.22);
    EXPECT_DOUBLE_EQ(impact.seatMs, 3.1);
    EXPECT_DOUBLE_EQ(impact.guardMs, 4.6);
    EXPECT_EQ(bounces.count, 3);

    const std::string summary = latestAnalysisSummary({project, 0, result, l10n::AppLanguage::En});
    // The search ends with the line break, so nothing may follow the bracket on this line.
    EXPECT_NE(summary.find("\nODE max element vel: 4.220 m/s (HE Dis)  |  Impact (seat or guard): 4.60 m/s  |  "
                           "Bounces: 3/rev (debounced events; each the worst valve of the stage)\n"),
              std::string::npos)
        << summary;
    // A valve that stays on its seat has no motion figure here either, as on every screen.
    r.dischargeOdeResult.peakLiftMm = 0.0;
    // The suction valve still opens by 2.5 mm. One shut valve is enough to withhold the figures,
    // since a worst value of the stage needs both.
    const std::string shut = latestAnalysisSummary({project, 0, r, l10n::AppLanguage::En});
    EXPECT_NE(shut.find("\nODE max element vel: not computed — valve does not open  |  Impact (seat or guard): not "
                        "computed — valve does not open  |  Bounces: not computed — valve does not open"),
              std::string::npos)
        << shut;
    // Nor a life, which the score sets to 0 h for it and the health card shows as "—".
    EXPECT_NE(shut.find("\nEst. life: not computed — valve does not open  |  Health: "), std::string::npos) << shut;
}

// Index 4 in a project of one stage: the prompt neither stops nor falls back to stage 1. It prints
// the index plus one, "Stage 5", and marks no block.
TEST(SystemPrompt, SelectionBeyondTheStagesMarksNoBlock) {
    const model::HLMProject project = oneStageProject();
    const std::optional<analysis::AnalysisResult> none;
    const std::string prompt = buildSystemPrompt({project, 4, none, l10n::AppLanguage::Ru});
    EXPECT_EQ(prompt.find("← selected"), std::string::npos);
    EXPECT_NE(prompt.find("\nCurrently selected: Stage 5\n"), std::string::npos);
    EXPECT_TRUE(prompt.ends_with("\n\nRespond in Russian (the app UI language)."));
}

TEST(SystemPrompt, NonFiniteIntegersDoNotStopThePrompt) {
    model::HLMProject project = oneStageProject();
    // Two ways for a number not to fit an integer: infinity, and a finite 1e300 that becomes 1e303
    // in mm. Converting such a value to an integer is undefined in C++, so the prompt has to test
    // the range first and print "—" instead.
    project.params.rpm = std::numeric_limits<double>::infinity();
    project.params.boreDiameter = 1e300;
    const std::optional<analysis::AnalysisResult> none;
    const std::string prompt = buildSystemPrompt({project, 0, none, l10n::AppLanguage::En});
    EXPECT_NE(prompt.find("\nRPM: —  |"), std::string::npos);
    EXPECT_NE(prompt.find("\nBore — mm"), std::string::npos);
}

}  // namespace
}  // namespace hlm::test
