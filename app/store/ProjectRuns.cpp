/*
 * Starts analysis, chain and optimizer runs for the store and writes what comes back into it. A
 * run takes a ticket from the book, copies its inputs, and hands the services' future to `deliver`
 * together with a callback. The callback first asks whether the ticket is stale, then deals with
 * failure and refusal, and only then publishes, so a replaced project is not touched. Whichever
 * way a run goes, its ticket must be ended once, or the store would stay in the running state. A
 * finished chain goes on to a quiet analysis of the selected stage, and the all-stages optimizer
 * moves from stage to stage under a single ticket.
 */
#include "app/store/ProjectRuns.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/store/ProjectStore.h"
#include "app/store/ResultNotes.h"
#include "app/store/StatusTexts.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/analysis/RodLoadAnalysis.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/RunHistoryEntry.h"

namespace hlm::app {

namespace {

// Whether a field of `stage` (or the mixture) holds one of the inputs `reasons` refuse: the
// editors then have something to mark.
bool namesAField(const std::vector<std::string>& reasons, const model::CompressorParams& stage,
                 std::span<const model::GasFraction> mixture) {
    // The match is on the reason text itself: a reason in the result that no field of this stage
    // or mixture is rejected for leaves the answer false, and the caller then words the status
    // line without promising a mark.
    const auto rejected = analysis::AnalysisEngine::rejectedInputFields(stage, mixture);
    return std::any_of(rejected.begin(), rejected.end(), [&](const auto& r) {
        return std::find(reasons.begin(), reasons.end(), r.reason) != reasons.end();
    });
}

// The run-history entry of a published result. The history is saved with the
// project, which cannot hold a value that is not finite: such a value is kept
// as 0 and the note says which.
model::RunHistoryEntry historyEntry(const analysis::AnalysisResult& r, const model::CompressorParams& stage,
                                    int stageIndex, util::Date date, const QString& note) {
    const physics::FlowResult& f = r.flowResult;
    model::RunHistoryEntry e;
    e.date = date;
    e.stageIndex = stageIndex;
    // Each figure with why the catalogue withholds it, so that the history shows what the screens showed.
    analysis::recordRunFigures(e, r, stage);
    // One term that is not finite makes the whole sum not finite, so the entry then records 0 for
    // the loss, not the sum of the remaining terms.
    e.valveLoss = f.vlSucHE + f.vlDisHE + f.vlSucCE + f.vlDisCE;
    QStringList zeroed;
    auto keepFinite = [&zeroed](double& value, const char* name) {
        if (!std::isfinite(value)) {
            value = 0.0;
            zeroed << QString::fromLatin1(name);
        }
    };
    // These checks come after the figures are filled in above; a value written to the entry later
    // would reach the saved history unchecked.
    keepFinite(e.bounceRisk, "bounceRisk");
    keepFinite(e.flutterRisk, "flutterRisk");
    keepFinite(e.healthScore, "healthScore");
    keepFinite(e.valveLoss, "valveLoss");
    QString text = note;
    // With the note "after overhaul" and a bounce risk that is NaN, the entry reads "after
    // overhaul; not finite, recorded as 0: bounceRisk". With an empty note the separator is left
    // out.
    if (!zeroed.isEmpty()) {
        if (!text.isEmpty()) text += QStringLiteral("; ");
        text += QStringLiteral("not finite, recorded as 0: ") + zeroed.join(QStringLiteral(", "));
    }
    e.note = text.toStdString();
    return e;
}

}  // namespace

ProjectRuns::ProjectRuns(ProjectStore& store, std::unique_ptr<RunServices> services)
    : m_store(store), m_book(std::move(services)) {}

// ---- Run bookkeeping: a run is active from start to its end or stop ----

ProjectRuns::Ticket ProjectRuns::begin(RunBook::Kind kind) {
    const Ticket ticket = m_book.begin(kind);
    m_store.setRunning(true);
    return ticket;
}

void ProjectRuns::end(const Ticket& ticket) {
    // The running flag follows the book instead of simply being cleared, because another run, such
    // as an optimizer beside an analysis, may still be active when this one ends.
    if (m_book.end(ticket)) m_store.m_optimizer.setProgress(std::nullopt);
    m_store.setRunning(m_book.hasActiveRuns());
}

// ---- Analysis runs ----

void ProjectRuns::runAnalysisAndRecord(int stageIndex, util::Date date, const QString& note) {
    analyseStage(stageIndex, date, note, Report::OnStatusLine);
}

void ProjectRuns::analyseStage(int stageIndex, util::Date date, const QString& note, Report report) {
    // An index outside the project returns before a ticket is taken, so there is nothing to end.
    // The count is also kept for the callback, which checks the linked stage against it.
    const std::size_t stageCount = m_store.currentProject().stageCount();
    if (stageIndex < 0 || static_cast<std::size_t>(stageIndex) >= stageCount) return;
    model::HLMProject copy = m_store.currentProject();
    // The stage to analyse travels in the copy's `params`, whichever index it has in the project;
    // the open project itself is left alone.
    copy.params = m_store.paramsForStage(stageIndex);
    // Taken before the copy is moved to the services. The store keeps these inputs with the result
    // and compares them with the project later, which is how it notices an edit made during or
    // after the run.
    StageInputs inputs{.stage = copy.params, .gasMixture = copy.gasMixture};

    const Ticket ticket = begin(RunBook::Kind::Analysis);
    // A quiet run skips both steps: clearing the feedback would drop the chain's marker, which a
    // refusal further down still needs.
    if (report == Report::OnStatusLine) {
        m_store.clearFeedbackForRun();
        m_store.setStatusMessage([stageIndex] { return status::computingStage(stageIndex); });
    }
    m_book.deliver(m_book.services().analyze(std::move(copy)),
                   [this, ticket, stageIndex, inputs = std::move(inputs), date, note, stageCount,
                    report](Delivered<analysis::AnalysisResult> d) {
                       // Staleness comes before the error check, so that even a failure of a run
                       // on a replaced project is not reported. The ticket is still ended to keep
                       // the running flag right.
                       if (m_book.isStale(ticket)) return end(ticket);
                       if (!d.value) return failAnalysis(ticket, [why = d.error] { return status::error(why); });
                       finishAnalysis(ticket, stageIndex, inputs, date, note, stageCount, std::move(*d.value), report);
                   });
}

// Returns true when the run is refused; the ticket has then been ended and the caller must return
// without publishing. `runStageIndex` is the stage the user asked for, while `stageIndex` and
// `inputs` belong to the stage whose result is incomplete. In a joint pass these differ: a run of
// stage index 0 linked to 1 can be refused with 0 and 1.
bool ProjectRuns::rejectIncomplete(const Ticket& ticket, int runStageIndex, int stageIndex,
                                   const analysis::AnalysisResult& result, const StageInputs& inputs, Report report) {
    if (result.isComplete()) return false;
    const std::vector<std::string>& reasons = result.missingInputs;
    const bool fieldNamed = namesAField(reasons, inputs.stage, inputs.gasMixture);
    // Set in both cases, so that marks left from an earlier refusal go away when this one names no
    // field.
    m_store.setMarksRefusedInputs(fieldNamed);
    // The figures held are another stage's: the page of the stage run shows none of them.
    if (m_store.analysisResult() && m_store.analysisStageIndex() != runStageIndex)
        m_store.setAnalysisResult(std::nullopt);
    // The text is a function because the store evaluates it again when the status line is
    // retranslated. It therefore owns copies of the reasons and does not refer to the result,
    // which is gone by then.
    ProjectStore::StatusText why = [stageIndex, reasons, fieldNamed] {
        QStringList missing;
        for (const std::string& reason : reasons) missing << ui::reasonText(reason);
        return fieldNamed ? status::inputsMarked(stageIndex, missing) : status::missingInputs(stageIndex, missing);
    };
    if (report == Report::OnStatusLine) {
        failAnalysis(ticket, std::move(why));
        return true;
    }
    // The chain before it ran: its line stays and names this run's refusal as this run's.
    if (std::optional<MultiDoneMarker> chain = m_store.feedback().lastMultiDone) {
        // `chain` is a copy of the store's marker, so the refusal shows up only once the changed
        // markers are written back with `setFeedback`.
        chain->selectedStageRefused = RefusedStageRun{.stageIndex = stageIndex, .reasons = reasons};
        FeedbackMarkers markers = m_store.feedback();
        markers.lastMultiDone = chain;
        m_store.setFeedback(markers);
        // An ordinary message, not an error status: `setErrorStatus` would clear the feedback and
        // with it the chain marker just updated.
        m_store.setStatusMessage([stages = chain->stages, power = chain->power, stageIndex, reasons] {
            return status::multiStageDoneSelectedRefused(stages, power, stageIndex, reasons);
        });
    }
    // Keeps the reason with the result still held, and does nothing when the store holds none.
    m_store.markAnalysisResultStale(std::move(why));
    end(ticket);
    return true;
}

void ProjectRuns::failAnalysis(const Ticket& ticket, ProjectStore::StatusText text) {
    // The text is copied here and moved on the next line, so the two calls cannot change places.
    m_store.markAnalysisResultStale(text);
    m_store.setErrorStatus(std::move(text));
    end(ticket);
}

void ProjectRuns::finishAnalysis(const Ticket& ticket, int stageIndex, const StageInputs& inputs, util::Date date,
                                 const QString& note, std::size_t stageCountAtStart, analysis::AnalysisResult first,
                                 Report report) {
    // From here on the first result is complete. It is published at once when there is no linked
    // stage, or held back until the linked stage has been analysed as well.
    if (rejectIncomplete(ticket, stageIndex, stageIndex, first, inputs, report)) return;
    // A quiet run gets an empty function, which `publishAnalysis` takes as the sign to leave the
    // status line and markers alone.
    const auto doneText = [stageIndex, report](bool jointRodLoad) -> ProjectStore::StatusText {
        if (report == Report::Quietly) return {};
        return [stageIndex, jointRodLoad] { return status::doneStage(stageIndex, jointRodLoad); };
    };
    const model::CompressorParams& stage = inputs.stage;
    const std::int64_t linked = stage.linkedStageIndex;
    // A negative index means no link. The upper bound is the stage count when the run began: with
    // 2 stages a link to index 1 starts the joint pass, a link to 2 does not.
    if (linked < 0 || static_cast<std::size_t>(linked) >= stageCountAtStart) {
        publishAnalysis(ticket, stageIndex, date, note, std::move(first), doneText(false), inputs);
        return;
    }
    // Joint pass: the linked stage is analysed too and both share the rod.
    model::HLMProject second = m_store.currentProject();
    second.params = m_store.paramsForStage(static_cast<int>(linked));
    // Copied before `second` is moved away; the rod load needs the linked stage again when its
    // result is back.
    const model::CompressorParams linkedStage = second.params;
    // The joint pass runs under the ticket of the first one, so the store stays in the running
    // state between the two and a project replaced in between makes both results stale.
    m_book.deliver(m_book.services().analyze(std::move(second)),
                   [this, ticket, stageIndex, linked, stage, linkedStage, date, note, inputs, done = doneText(true),
                    report, first = std::move(first)](Delivered<analysis::AnalysisResult> d) mutable {
                       if (m_book.isStale(ticket)) return end(ticket);
                       if (!d.value) return failAnalysis(ticket, [why = d.error] { return status::error(why); });
                       // The refusal names the linked stage and looks for its fields, but still
                       // counts as a refusal of the stage that was run.
                       if (rejectIncomplete(ticket, stageIndex, static_cast<int>(linked), *d.value,
                                            {linkedStage, inputs.gasMixture}, report))
                           return;
                       // The joint rod load is all that is added to the first result. The linked
                       // stage's own figures are neither shown nor recorded in the history.
                       first.jointRodLoad = analysis::RodLoadAnalysis::jointRodLoad(linkedStage, stage,
                                                                                    d.value->eosSuc, first.eosSuc);
                       publishAnalysis(ticket, stageIndex, date, note, std::move(first), std::move(done),
                                       std::move(inputs));
                   });
}

void ProjectRuns::publishAnalysis(const Ticket& ticket, int stageIndex, util::Date date, const QString& note,
                                  analysis::AnalysisResult result, ProjectStore::StatusText doneText,
                                  StageInputs inputs) {
    // Starts from the project as it is now, not from the copy the run was given, so edits made
    // while the run was under way survive and just the history entry is added.
    model::HLMProject project = m_store.currentProject();
    project.recordRun(historyEntry(result, inputs.stage, stageIndex, date, note));
    // Copied because `inputs` is moved into the store on the next line and the crank-end warning
    // below still needs the stage. The history entry above likewise has to be built before
    // `result` is moved.
    model::CompressorParams stage = inputs.stage;
    m_store.setAnalysisResultValue(std::move(result), stageIndex, std::move(inputs));
    m_store.setMarksRefusedInputs(false);
    m_store.setProject(std::move(project));
    m_store.setUnsavedChanges(true);
    // The estimate reads the project's run history for this stage index, so both the project with
    // the new entry and the index must be in place before the refresh.
    m_store.m_remainingLifeStageIndex = stageIndex;
    m_store.refreshRULEstimate();
    if (doneText) {
        FeedbackMarkers markers = m_store.feedback();
        markers.lastDoneStageIndex = stageIndex;
        m_store.setFeedback(markers);
        // Set after `setProject`, which can itself blank the status line. The warnings are wrapped
        // around the done text each time it is evaluated, from the mixture sum and stage captured
        // here.
        m_store.setStatusMessage([done = std::move(doneText),
                                  sum = model::molPercentSum(m_store.currentProject().gasMixture),
                                  stage = std::move(stage)] {
            return status::withCrankEndWarning(status::withMixtureWarning(done(), sum), stage);
        });
    }
    end(ticket);
}

// Analyses the project's own `params` as stage index 0, dated now and without a note. It does not
// go through `finishAnalysis`, so a linked stage is not analysed and no joint rod load is added.
void ProjectRuns::runAnalysis() {
    const Ticket ticket = begin(RunBook::Kind::Analysis);
    m_store.clearFeedbackForRun();
    m_store.setStatusMessage(&status::computingV6);
    const model::HLMProject& project = m_store.currentProject();
    StageInputs inputs{.stage = project.params, .gasMixture = project.gasMixture};
    m_book.deliver(m_book.services().analyze(project),
                   [this, ticket, inputs = std::move(inputs)](Delivered<analysis::AnalysisResult> d) {
                       if (m_book.isStale(ticket)) return end(ticket);
                       if (!d.value) return failAnalysis(ticket, [why = d.error] { return status::error(why); });
                       if (rejectIncomplete(ticket, 0, 0, *d.value, inputs, Report::OnStatusLine)) return;
                       publishAnalysis(ticket, 0, util::Date::now(), QString(), std::move(*d.value),
                                       &status::doneV6, inputs);
                   });
}

// ---- The chain over all stages ----

void ProjectRuns::runMultiStage(std::optional<double> intercoolerEfficiency) {
    const model::HLMProject& project = m_store.currentProject();
    // An efficiency passed by the caller wins over the one in the project and is not written back
    // to it.
    const double efficiency = intercoolerEfficiency.value_or(project.params.intercoolerEfficiency);
    std::vector<model::CompressorParams> stages = m_store.allStageParams();
    const Ticket ticket = begin(RunBook::Kind::MultiStage);
    m_store.clearFeedbackForRun();
    m_store.setStatusMessage([count = static_cast<int>(stages.size())] { return status::multiStageStarted(count); });
    // The pair copies the stages before they are moved into the services call. It later serves as
    // the record of the train this chain ran on.
    auto inputs = std::make_pair(stages, project.gasMixture);
    m_book.deliver(
        m_book.services().runMultiStage(std::move(stages), project.gasMixture, efficiency,
                                        ProjectStore::kInterstagePressureDropBar),
        [this, ticket, inputs = std::move(inputs)](Delivered<analysis::MultiStageOutcome> d) {
            if (m_book.isStale(ticket)) return end(ticket);
            if (!d.value) {
                // The train goes along with the error so that the store can withdraw the line as
                // soon as the stages or the mixture are no longer these.
                m_store.setChainErrorStatus([why = d.error] { return status::multiStageError(why); }, inputs);
                return end(ticket);
            }
            // Failure comes in two forms: a delivery without a value, handled above with its own
            // error text, and a chain that returned an error as its outcome, whose description is
            // shown here.
            if (const auto* failure = std::get_if<analysis::MultiStageError>(&*d.value)) {
                m_store.setChainErrorStatus(
                    [why = ui::toQString(failure->description)] { return status::multiStageError(why); }, inputs);
                return end(ticket);
            }
            auto result = std::get<analysis::MultiStageResult>(std::move(*d.value));
            // A stage that receives no gas is no refusal: the chain ran and each stage says why it has
            // no figures.
            if (const analysis::StageResult* refused = result.firstStageRefused()) {
                // Nothing of the chain is reported done; no stage is analysed on top of it. The
                // editors mark the fields of the refused stage as a single-stage run's refusal does:
                // the stage as they read it must hold a reason, or the line would promise a mark
                // (a suction the chain handed over is no field of the stage).
                const int index = static_cast<int>(refused->stageNumber) - 1;
                // The stage number counts from 1 and the index from 0, so refused stage 3 is
                // looked up at index 2, in the project as it stands now.
                const bool fieldNamed =
                    namesAField(refused->notComputedReasons, m_store.paramsForStage(index), inputs.second);
                m_store.setMarksRefusedInputs(fieldNamed);
                // The number and reasons are copied out here because `refused` points into
                // `result`, which is moved into the store below.
                ProjectStore::StatusText why = [stage = refused->stageNumber, reasons = refused->notComputedReasons,
                                                fieldNamed] {
                    return fieldNamed ? status::stageInputsMarked(stage, reasons)
                                      : status::multiStageError(notComputedText(stage, reasons));
                };
                // The inputs go in before the result, whose change signal may lead a listener to
                // compare the two. The refused chain is still held as a result, but without stage
                // analyses.
                m_store.m_multiStageInputs = inputs;
                m_store.setMultiStageResult(std::move(result));
                m_store.setChainErrorStatus(std::move(why), inputs);
                return end(ticket);
            }
            // Every computed stage's full analysis on the inputs the chain gave it, published with the chain.
            std::vector<model::HLMProject> stageProjects = chainStageProjects(result, inputs.first, inputs.second);
            // Just the selected projects go to the workers; the full list is kept for the
            // callback, which passes it on with the outcomes.
            std::vector<model::HLMProject> toAnalyse = computedStageProjects(result, stageProjects);
            // A second delivery under the chain's ticket: nothing of the chain is published until
            // the stage analyses are back too, and the staleness check has to be repeated then.
            m_book.deliver(m_book.services().analyzeEach(std::move(toAnalyse)),
                           [this, ticket, inputs, result = std::move(result),
                            stageProjects](Delivered<std::vector<AnalysisOutcome>> analysed) mutable {
                               if (m_book.isStale(ticket)) return end(ticket);
                               std::vector<ChainStageAnalysis> stageAnalyses =
                                   chainStageAnalyses(result, stageProjects, std::move(analysed));
                               publishMultiStage(ticket, std::move(inputs), std::move(result),
                                                 std::move(stageAnalyses));
                           });
        });
}

void ProjectRuns::publishMultiStage(const Ticket& ticket, MultiStageInputs inputs, analysis::MultiStageResult result,
                                    std::vector<ChainStageAnalysis> stageAnalyses) {
    // The count and power are read before `result` is moved into the store; the marker and the
    // status text both use these copies.
    const auto stageCount = static_cast<std::int64_t>(result.stages.size());
    const analysis::ShownQuantity power = analysis::shownChainQuantity(analysis::QuantityId::TrainShaftPower, result);
    m_store.m_multiStageInputs = std::move(inputs);
    m_store.setMultiStageResult(std::move(result), std::move(stageAnalyses));
    m_store.setMarksRefusedInputs(false);
    // The marker must be in place before the quiet analysis below starts, since a refusal of that
    // run is added to it.
    FeedbackMarkers markers = m_store.feedback();
    markers.lastMultiDone = MultiDoneMarker{.stages = stageCount, .power = power};
    m_store.setFeedback(markers);
    m_store.setStatusMessage([stageCount, power] { return status::multiStageDone(stageCount, power); });
    // The chain's ticket is closed first; the analysis that follows takes one of its own and can
    // fail without undoing the published chain.
    end(ticket);
    // The chain's report stays on the status line until the user acts.
    analyseStage(m_store.selectedStageIndex(), util::Date::now(), QString(), Report::Quietly);
}

// ---- Optimizer runs ----

std::future<optimizer::OptimizerRunResult> ProjectRuns::startOptimize(const Ticket& ticket,
                                                                      optimizer::OptimizerRequest request,
                                                                      std::optional<int> stageIndex, int stageCount) {
    OptimizerState& state = m_store.m_optimizer;
    return m_book.optimize(ticket, std::move(request),
                           [&state, stageIndex, stageCount](std::int64_t done, std::int64_t total) {
                               // A run for the selected stage reports no stage index and a stage
                               // count of 1, the defaults in the header; the all-stages run passes
                               // its position, so progress can tell the two apart.
                               state.setProgress(OptimizerProgress{
                                   .done = done, .total = total, .stageIndex = stageIndex, .stageCount = stageCount});
                           });
}

void ProjectRuns::runOptimizer() {
    const Ticket ticket = begin(RunBook::Kind::Optimizer);
    m_store.clearFeedbackForRun();
    // Fixed at the start: the user may select another stage while the optimizer works, and the
    // results must still be filed under the stage they were computed for.
    const int stageIndex = m_store.selectedStageIndex();
    const QString label = status::stageLabel(stageIndex);
    m_store.setStatusMessage([stageIndex] { return status::optimizingStage(stageIndex); });
    model::HLMProject copy = m_store.currentProject();
    copy.params = m_store.paramsForStage(stageIndex);
    StageInputs inputs{.stage = copy.params, .gasMixture = copy.gasMixture};
    optimizer::OptimizerRequest request =
        OptimizerRequests::build(m_store.optimizerSetup(), std::move(copy), false, std::nullopt);
    // Taken from the finished request before it is moved, so that what is stored beside the
    // candidates is what the run really swept, even if the setup is edited meanwhile.
    const optimizer::OptimizerSettings swept = request.settings;
    m_book.deliver(startOptimize(ticket, std::move(request)),
                   [this, ticket, stageIndex, label, swept,
                    inputs = std::move(inputs)](Delivered<optimizer::OptimizerRunResult> d) {
                       const bool stopped = m_book.wasStopped(ticket);
                       if (m_book.isStale(ticket)) return end(ticket);
                       if (stopped) {
                           // Said again when the engine returns, unless a newer run owns the status line.
                           if (m_book.isLatest(ticket)) m_store.setStatusMessage(&status::optimizerStopped);
                           return end(ticket);
                       }
                       // Either the delivery failed and carries the error, or the engine returned
                       // a result with an error text in it. Both end the run without touching the
                       // stored candidates.
                       if (!d.value || !d.value->error.empty()) {
                           m_store.setErrorStatus(
                               [why = d.value ? ui::toQString(d.value->error) : d.error] { return status::error(why); });
                           return end(ticket);
                       }
                       const std::vector<model::OptimizationCandidate>& candidates = d.value->candidates;
                       // Shown (and applied) only while their stage is selected; otherwise selecting it shows them.
                       OptimizerState& state = m_store.m_optimizer;
                       // Inputs and settings are stored ahead of the candidates, so that anything
                       // reacting to the new list finds the data of the same run beside it.
                       state.setStageInputs(stageIndex, inputs);
                       state.setStageSettings(stageIndex, swept);
                       state.setStageUnsweptEntered(stageIndex, d.value->unsweptEntered);
                       state.setStageLeverRuns(stageIndex, d.value->leverRuns);
                       if (m_store.selectedStageIndex() == stageIndex) state.setShown(candidates);
                       state.setStage(stageIndex, candidates);
                       FeedbackMarkers markers = m_store.feedback();
                       markers.lastOptimizerDoneStage =
                           OptimizerDoneMarker{.idx = stageIndex, .count = static_cast<int>(candidates.size())};
                       m_store.setFeedback(markers);
                       m_store.setStatusMessage([label, count = static_cast<std::int64_t>(candidates.size())] {
                           return status::optimizerDone(label, count);
                       });
                       end(ticket);
                   });
}

void ProjectRuns::runAllStagesOptimizer() {
    // Any active run blocks this one, an analysis as much as an optimizer, and the call then has
    // no effect.
    if (m_store.isRunning()) return;
    const Ticket ticket = begin(RunBook::Kind::Optimizer);
    m_book.finishStageOnStop(ticket);
    m_store.clearFeedbackForRun();
    // Lists of earlier runs go first: after a stop or a failure, the stages not reached have no
    // candidates, not old ones.
    m_store.m_optimizer.setByStage({});
    const int stageCount = static_cast<int>(m_store.currentProject().stageCount());
    std::map<int, PreloadBand> bands;
    // Bands are worked out up front for the stages that yield one. A stage without an entry in the
    // map is later optimized with no band.
    if (OptimizerRequests::usesFrenkelBands(m_store.optimizerSetup())) {
        for (int i = 0; i < stageCount; ++i) {
            if (const auto band = OptimizerRequests::frenkelPreloadBand(m_store.paramsForStage(i),
                                                                        m_store.currentProject().gasMixture)) {
                bands[i] = *band;
            }
        }
    }
    optimizeNextStage(ticket, 0, stageCount, bands);
}

// One step of a sequence, not a loop: the delivery of a stage calls this again with the next
// index. With 3 stages, indexes 0, 1 and 2 are worked through and the call with 3 reports
// completion. The ticket stays open throughout, so each way out of the sequence has to end it.
void ProjectRuns::optimizeNextStage(const Ticket& ticket, int stageIndex, int stageCount,
                                    const std::map<int, PreloadBand>& bands) {
    if (m_book.isStale(ticket)) return end(ticket);
    if (m_book.wasStopped(ticket)) {
        if (m_book.isLatest(ticket)) m_store.setStatusMessage(&status::optimizerStopped);
        return end(ticket);
    }
    OptimizerState& state = m_store.m_optimizer;
    if (stageIndex >= stageCount) {
        state.showStage(m_store.selectedStageIndex());
        FeedbackMarkers markers = m_store.feedback();
        // This is the number of stages gone through, including those skipped for having no valves:
        // 3 stages with one of them skipped still give 3.
        markers.lastOptimizedCount = stageCount;
        m_store.setFeedback(markers);
        m_store.setStatusMessage([stageCount] { return status::allStagesOptimized(stageCount); });
        return end(ticket);
    }

    const model::CompressorParams stage = m_store.paramsForStage(stageIndex);
    m_store.setStatusMessage([stageIndex, stageCount] { return status::optimizingAll(stageIndex, stageCount); });
    // A stage without valves gets an empty list and no engine run, and the sequence goes straight
    // on to the next index.
    if (!OptimizerRequests::hasValves(stage)) {
        state.setStage(stageIndex, {});
        return optimizeNextStage(ticket, stageIndex + 1, stageCount, bands);
    }
    std::optional<PreloadBand> band;
    if (const auto it = bands.find(stageIndex); it != bands.end()) {
        band = it->second;
        // Replaces the line set a moment ago with one that also gives the limits of the band.
        m_store.setStatusMessage([stageIndex, stageCount, low = band->lowN, high = band->highN] {
            return status::optimizingAllFrenkel(stageIndex, stageCount, low, high);
        });
    }
    model::HLMProject copy = m_store.currentProject();
    copy.params = stage;
    StageInputs inputs{.stage = stage, .gasMixture = copy.gasMixture};
    optimizer::OptimizerRequest request =
        OptimizerRequests::build(m_store.optimizerSetup(), std::move(copy), true, band);
    const optimizer::OptimizerSettings swept = request.settings;
    m_book.deliver(startOptimize(ticket, std::move(request), stageIndex, stageCount),
                   [this, ticket, stageIndex, stageCount, bands, swept,
                    inputs = std::move(inputs)](Delivered<optimizer::OptimizerRunResult> d) {
                       if (m_book.isStale(ticket)) return end(ticket);
                       // A failure ends the whole sequence, not just this stage. Stages finished
                       // earlier keep their candidates, which were stored as each one came back.
                       if (!d.value || !d.value->error.empty()) {
                           m_store.setErrorStatus(
                               [why = d.value ? ui::toQString(d.value->error) : d.error] { return status::error(why); });
                           return end(ticket);
                       }
                       // The stage under way when the stop came has run to its end and keeps its
                       // candidates; an engine that broke off returns none and the stage gets no
                       // entry. A newer optimizer run owns the lists.
                       if (!d.value->stopped && m_book.isLatestOptimizer(ticket)) {
                           // Unlike a single-stage run, a stop does not discard a stage that ran
                           // to its end, so this filing comes before the stop check below.
                           OptimizerState& state = m_store.m_optimizer;
                           state.setStageInputs(stageIndex, inputs);
                           state.setStageSettings(stageIndex, swept);
                           state.setStageUnsweptEntered(stageIndex, d.value->unsweptEntered);
                           state.setStageLeverRuns(stageIndex, d.value->leverRuns);
                           state.setStage(stageIndex, d.value->candidates);
                           if (m_store.selectedStageIndex() == stageIndex) state.setShown(d.value->candidates);
                       }
                       // The stop may be known from the book or from the engine's result, and
                       // either one ends the sequence. If it comes while index 1 of 4 is running,
                       // indexes 2 and 3 are not started.
                       if (m_book.wasStopped(ticket) || d.value->stopped) {
                           if (m_book.isLatest(ticket))
                               m_store.setStatusMessage([stageIndex] { return status::optimizerStoppedAfter(stageIndex); });
                           return end(ticket);
                       }
                       optimizeNextStage(ticket, stageIndex + 1, stageCount, bands);
                   });
}

void ProjectRuns::stopOptimizer() {
    const bool stoppedAny = m_book.stopOptimizers();
    m_store.m_optimizer.setProgress(std::nullopt);
    // Can stay true after a stop, for example while an analysis is still active.
    m_store.setRunning(m_book.hasActiveRuns());
    // When nothing was stopped but some other run is active, the status line belongs to that run
    // and is left as it is. With no run active at all, the message is shown even if there was
    // nothing to stop.
    if (stoppedAny || !m_book.hasActiveRuns()) m_store.setStatusMessage(&status::optimizerStopped);
}

}  // namespace hlm::app
