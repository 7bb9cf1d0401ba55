#pragma once
// The status-bar texts of the store, composed when the event happens from the
// string table in the current interface language and a few fixed fragments
// that stay English. A composed text keeps its language.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/ShownQuantities.h"
#include "core/model/CompressorParams.h"

namespace hlm::model {
struct HLMProject;
}

namespace hlm::app::status {

//! "Ready — Harlomet Pro v6", the text of a fresh store.
QString ready();

//! @name Analysis runs (stage indices count from 0; texts show index + 1)
//! @{
QString computingStage(int stageIndex);
QString doneStage(int stageIndex, bool jointRodLoad);
QString error(const QString& description);
QString computingV6();
QString doneV6();
//! An analysis of a stage refused for missing essential inputs, naming the stage and them.
QString missingInputs(int stageIndex, const QStringList& inputs);
//! A run of a stage refused for inputs the editors now mark: the stage, the first reason, how many there
//! are and where they are marked, on one line ("Error: Stage 1 — speed (rpm) must be above 0 (1/6) — …").
QString inputsMarked(int stageIndex, const QStringList& reasons);
//! @}

//! @name Multi-stage run
//! @{
QString multiStageStarted(int stageCount);
//! "Multi-stage done — 5 stages, 215 kW", the power as shown (its reason where the train has none).
QString multiStageDone(std::int64_t stageCount, const analysis::ShownQuantity& trainShaftPower);
//! The done text of a chain followed by the refused run of the selected stage as the user stored it:
//! "Multi-stage done — 5 stages, 215 kW · Run of the selected stage refused: Stage 5 — not computed: …".
QString multiStageDoneSelectedRefused(std::int64_t stageCount, const analysis::ShownQuantity& trainShaftPower,
                                      int stageIndex, const std::vector<std::string>& reasons);
QString multiStageError(const QString& description);
//! A chain refused for inputs of a stage the editors now mark, on one line:
//! "Multi-stage error: Stage 2 — stroke must be above 0 (1/3) — …".
QString stageInputsMarked(std::int64_t stageNumber, const std::vector<std::string>& reasons);
//! @}

//! @name Optimizer runs
//! @{
QString stageLabel(int stageIndex);
QString optimizingStage(int stageIndex);
QString optimizerDone(const QString& stageLabel, std::int64_t candidateCount);
QString optimizerStopped();
QString optimizingAll(int stageIndex, int stageCount);
QString optimizingAllFrenkel(int stageIndex, int stageCount, double preloadLowN, double preloadHighN);
QString optimizerStoppedAfter(int stageIndex);
QString allStagesOptimized(int stageCount);
QString applied(int stageIndex);
//! Apply refused: no shown optimizer design passes every check.
QString notAppliedNoneFeasible();
//! Apply refused: the stage's inputs changed since the optimizer run.
QString notAppliedInputsChanged();
QString undone(int stageIndex);
//! @}

//! @name Project files
//! @{
QString newProject();
QString projectSaved();
//! What the open project holds that it did not when last opened or saved, for the
//! question before it is replaced ("Not saved yet: 1 analysis run recorded in its
//! history."); a run records itself, so the user learns why a project they did not
//! edit asks to be saved. Empty when nothing differs (its file went from disk).
QString unsavedChanges(const model::HLMProject& saved, const model::HLMProject& current);
//! "Save failed — encoding error: " and the encoder's reason, which names the field.
QString saveFailedEncoding(const QString& reason);
QString saveFailed(const QString& description);
//! Why the folder `folder` could not be made: `blocker`, the nearest part of its path that
//! exists, is a file, or takes no new folder.
QString folderNotMade(const QString& folder, const QString& blocker, bool blockerIsFile);
//! Title of the error dialog of a failed save.
QString projectNotSaved();
//! A save cancelled so that the user's own copy `backupName`, where the save would keep one, stays as it is.
QString notSavedBackupKept(const QString& backupName);
//! A save cancelled because another program changed the file.
QString notSavedChangedOnDisk(const QString& fileName);
QString saved(const QString& fileName);
//! "PDF exported: <folder>/<file>": where the report went, not only its name. The
//! path is one word that no line breaks (its blanks are no-break spaces, a word
//! joiner follows each separator).
QString pdfExported(const QString& path);
QString openFailed(const QString& what);
//! "Failed to open: x.hmp — " and why.
QString openFailed(const QString& fileName, const QString& reason);
QString notAProject(const QString& fileName);
QString opened(const QString& what);
//! A project's name as the screens show it: the name every new project is given
//! reads in the interface language ("Neues Projekt"); any other name as it is.
QString shownProjectName(const QString& name);
QString autoReloaded(const QString& fileName);
QString restored(const QString& fileName);
QString deleted(const QString& baseName);
//! The open document's file was deleted by another program.
QString deletedOnDisk(const QString& fileName);
//! The open document's file was replaced by something that does not read as a project.
QString unreadableOnDisk(const QString& fileName, const QString& reason);
//! A deletion refused because the file no longer holds the project the list showed.
QString notDeleted(const QString& fileName, const QString& listedTitle);
//! What an open found amiss in a file, for its warning.
struct OpenFindings {
    QStringList fallbacks;       //!< members unreadable, fallbacks taken
    QStringList cut;             //!< texts longer than their bound, cut there
    QStringList repeated;        //!< members given more than once, their last value kept
    QStringList keptUnread;      //!< list elements not read, kept as written
    QStringList missing;         //!< members missing (blank stages, absent top-level keys)
    QStringList unified;         //!< further stages' own values of the shared fields ("stage 3 rpm")

    bool any() const {
        return !fallbacks.isEmpty() || !cut.isEmpty() || !repeated.isEmpty() || !keptUnread.isEmpty() || !missing.isEmpty() ||
               !unified.isEmpty();
    }
};

//! Appended to an open, reload or restore text when the file had findings:
//! counts, the first three names of each, and the .bak note.
QString withFallbackWarning(const QString& text, const OpenFindings& findings);
//! @}

//! Appended to a run's text when the gas mixture's percentages do not sum to 100.
QString withMixtureWarning(const QString& text, double molPercentSum);
//! "Stage 2 — the crank end has valves on one side only …": an entry that leaves a stage's crank end with
//! suction valves and no discharge valve or the reverse (CompressorParams::crankEndValvesOneSided).
QString crankEndValvesOneSided(int stageIndex);
//! Appended to a run's text when the stage run has such a crank end.
QString withCrankEndWarning(const QString& text, const model::CompressorParams& stage);

//! An export asked for with no analysis result: "No analysis yet — Press Ctrl+R or click Run Analysis".
QString pdfNeedsAnalysis();
//! The export asked for has no PDF writer in this build.
QString pdfExportUnavailable();

}  // namespace hlm::app::status
