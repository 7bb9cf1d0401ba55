/*
 * Builds each status line by joining entries of the string table, looked up at the moment of the
 * call, with numbers, names and some fixed English fragments. The functions hold no state, so a
 * text already returned does not follow a later change of language or data. The small helpers at
 * the top shape numbers, paths and lists of reasons, and the public functions build on them and on
 * each other: error, stageLabel, multiStageError and openFailed supply the openings that longer
 * texts extend. The "with" functions near the end take a finished text and append a warning only
 * where their condition holds, so a caller can wrap one in another.
 */
#include "app/store/StatusTexts.h"

#include <QDir>

#include <algorithm>
#include <cmath>

#include "app/store/ResultNotes.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"

namespace hlm::app::status {

namespace {

using l10n::L10n;
using ui::localizedText;

// Plain digits with no group separators, whatever the locale. The long long parameter lets callers
// add 1 to an int index without overflow.
QString number(long long n) { return QString::number(n); }

// A file path in a wrapping status line: its blanks made no-break spaces and a word joiner after each
// separator, so that the path is one word the line never breaks; a path wider than the line is
// shortened in its middle where it is shown.
QString pathKeptWhole(const QString& path) {
    constexpr QChar noBreakSpace(0x00a0);
    constexpr QChar wordJoiner(0x2060);
    // For display only: the inserted characters make the result a different string from the path,
    // so it must not be used to open or compare files.
    QString shown;
    for (const QChar c : path) {
        shown += c == u' ' ? noBreakSpace : c;
        // Both separators are handled on every platform. The joiner has no width, so the path
        // looks unchanged.
        if (c == u'/' || c == u'\\') shown += wordJoiner;
    }
    return shown;
}

// Whole newtons, halves away from zero; a band end that is not finite shows as "?".
QString wholeNewtons(double value) {
    // Tested before rounding, because NaN and the infinities have no integer value.
    if (!std::isfinite(value)) return QStringLiteral("?");
    // The %lld and the long long of roundToInt belong together; a change of one needs the other.
    return QString::fromStdString(util::sprintf("%lld", util::roundToInt<long long>(value, 0)));
}

// "<first reason> (1/<count>) — the inputs to fix are marked …", one line however many there are.
QString firstOfMarked(const QStringList& reasons) {
    // An empty list has no first element to read, so only the closing sentence is left.
    if (reasons.isEmpty()) return localizedText(L10n::refusedInputsMarked);
    // The 1 is fixed because only the first reason is ever shown: six reasons read "(1/6)", a
    // single one "(1/1)".
    return reasons.first() + QStringLiteral(" (1/") + number(reasons.size()) + QStringLiteral(") — ") +
           localizedText(L10n::refusedInputsMarked);
}

}  // namespace

QString ready() { return QStringLiteral("Ready — Harlomet Pro v6"); }

QString computingStage(int stageIndex) {
    // Index 0 shows as 1. The 1LL widens the sum, so even the largest int index does not overflow.
    return localizedText(L10n::computing) + ' ' + localizedText(L10n::stageN) + ' ' + number(stageIndex + 1LL) +
           QStringLiteral("…");
}

QString doneStage(int stageIndex, bool jointRodLoad) {
    QString t = localizedText(L10n::done) + QStringLiteral(" ✓  ") + localizedText(L10n::stageN) + ' ' +
                number(stageIndex + 1LL);
    if (jointRodLoad) t += QStringLiteral(" (joint rod load)");
    return t;
}

QString error(const QString& description) { return localizedText(L10n::statusError) + ' ' + description; }

QString computingV6() { return localizedText(L10n::statusComputingV6); }

QString doneV6() { return localizedText(L10n::done) + QStringLiteral(" ✓  v6"); }

QString missingInputs(int stageIndex, const QStringList& inputs) {
    // Every missing input is listed here, separated by semicolons, while inputsMarked names only
    // the first of its reasons.
    return error(stageLabel(stageIndex) + QStringLiteral(" — missing inputs — ") + inputs.join(QStringLiteral("; ")));
}

QString inputsMarked(int stageIndex, const QStringList& reasons) {
    return error(stageLabel(stageIndex) + QStringLiteral(" — ") + firstOfMarked(reasons));
}

// The stage number is shown as given, with no 1 added, unlike the functions that take a
// stageIndex.
QString stageInputsMarked(std::int64_t stageNumber, const std::vector<std::string>& reasons) {
    QStringList localized;
    // All reasons are translated although one is shown, since firstOfMarked takes its count from
    // the length of the list.
    for (const std::string& reason : reasons) localized << ui::reasonText(reason);
    return multiStageError(localizedText(L10n::stageN) + ' ' + number(stageNumber) + QStringLiteral(" — ") +
                           firstOfMarked(localized));
}

QString multiStageStarted(int stageCount) {
    return localizedText(L10n::statusComputingMulti) + QStringLiteral(" (") +
           ui::countText(l10n::kStagesWord, stageCount) + QStringLiteral(")…");
}

QString multiStageDone(std::int64_t stageCount, const analysis::ShownQuantity& trainShaftPower) {
    return localizedText(L10n::statusMultiDone) + ' ' + ui::countText(l10n::kStagesWord, stageCount) +
           QStringLiteral(", ") + ui::quantityTextWithUnit(trainShaftPower);
}

QString multiStageDoneSelectedRefused(std::int64_t stageCount, const analysis::ShownQuantity& trainShaftPower,
                                      int stageIndex, const std::vector<std::string>& reasons) {
    // Starts from multiStageDone, so the chain's part reads the same with or without the refusal.
    // The index becomes a number counted from 1 before it is handed on.
    return multiStageDone(stageCount, trainShaftPower) + QStringLiteral(" · ") +
           localizedText(L10n::singleStageRunRefused) + QStringLiteral(": ") + notComputedText(stageIndex + 1LL, reasons);
}

QString multiStageError(const QString& description) {
    return localizedText(L10n::statusMultiError) + ' ' + description;
}

// computingStage, doneStage and stageInputsMarked join the same words themselves, so a change to
// the form of the label has to be made there too.
QString stageLabel(int stageIndex) { return localizedText(L10n::stageN) + ' ' + number(stageIndex + 1LL); }

QString optimizingStage(int stageIndex) {
    return localizedText(L10n::statusOptimizing) + ' ' + stageLabel(stageIndex) + QStringLiteral("…");
}

// The parameter stageLabel hides the function of that name here: the caller passes the finished
// label, not an index.
QString optimizerDone(const QString& stageLabel, std::int64_t candidateCount) {
    return localizedText(L10n::statusOptimizerDone) + QStringLiteral(" (") + stageLabel + QStringLiteral(") — ") +
           ui::countText(l10n::kStatusCandidatesWord, candidateCount);
}

QString optimizerStopped() { return QStringLiteral("Optimizer stopped."); }

QString optimizingAll(int stageIndex, int stageCount) {
    // Only the index is raised by 1; the count is shown as it is, so index 1 of 5 stages reads as
    // 2 / 5.
    return localizedText(L10n::statusOptimizingAll) + ' ' + stageLabel(stageIndex) + QStringLiteral(" / ") +
           number(stageCount) + QStringLiteral("…");
}

QString optimizingAllFrenkel(int stageIndex, int stageCount, double preloadLowN, double preloadHighN) {
    // The two ends are rounded independently: 1200.5 and infinity read "1201–?" before the unit.
    return localizedText(L10n::statusOptimizingAll) + ' ' + stageLabel(stageIndex) + '/' + number(stageCount) +
           QStringLiteral(" — Frenkel preload ") + wholeNewtons(preloadLowN) + QStringLiteral("–") +
           wholeNewtons(preloadHighN) + ui::spacedUnit("N") + QStringLiteral("…");
}

QString optimizerStoppedAfter(int stageIndex) {
    return QStringLiteral("Optimizer stopped after ") + stageLabel(stageIndex) + '.';
}

QString allStagesOptimized(int stageCount) {
    return ui::countText(l10n::kStagesOptimizedWord, stageCount);
}

QString applied(int stageIndex) { return localizedText(L10n::statusApplied) + ' ' + stageLabel(stageIndex); }

QString notAppliedNoneFeasible() { return localizedText(L10n::notAppliedNoneFeasible); }

QString notAppliedInputsChanged() { return localizedText(L10n::inputsChangedRunAgain); }

QString undone(int stageIndex) { return localizedText(L10n::statusUndone) + ' ' + stageLabel(stageIndex); }

QString newProject() { return localizedText(L10n::statusNew); }

QString projectSaved() { return localizedText(L10n::statusProjectSaved); }

// Compares the two projects group by group and names the groups that differ, in a fixed order. A
// project member not compared here can differ without being named, so a new saved member needs its
// own test.
QString unsavedChanges(const model::HLMProject& saved, const model::HLMProject& current) {
    QStringList parts;
    if (current.name != saved.name) parts << localizedText(L10n::unsavedName);
    if (current.params != saved.params || current.additionalStages != saved.additionalStages)
        parts << localizedText(L10n::unsavedStageInputs);
    // Mixture elements held apart as foreign count as part of the gas mixture, so a change in them
    // alone is named too.
    if (current.gasMixture != saved.gasMixture || current.foreignGasMixtureElements != saved.foreignGasMixtureElements)
        parts << localizedText(L10n::unsavedGasMixture);
    if (current.runHistory != saved.runHistory) {
        // Runs are matched by id alone, so an entry whose other content changed still counts as
        // recorded before.
        const auto recordedBefore = [&](const model::RunHistoryEntry& run) {
            return std::ranges::any_of(saved.runHistory, [&](const auto& old) { return old.id == run.id; });
        };
        // Counts runs whose id the saved history lacks: saved ids 1, 2 and current ids 2, 3, 4
        // give 2, and the loss of 1 goes unmentioned. A count of 0 means the histories differ only
        // in runs removed or altered, which gets the general wording without a number.
        const auto recorded = std::ranges::count_if(current.runHistory, [&](const auto& run) { return !recordedBefore(run); });
        // The count in parentheses after the words, which read the same for one run as for many.
        parts << (recorded > 0 ? localizedText(L10n::unsavedRunsRecorded) + QStringLiteral(" (") +
                                     ui::integerText(recorded) + u')'
                               : localizedText(L10n::unsavedRunHistory));
    }
    if (current.executiveSummary != saved.executiveSummary) parts << localizedText(L10n::unsavedExecutiveSummary);
    // Without this return, equal projects would give the opening words followed by a bare full
    // stop.
    if (parts.isEmpty()) return {};
    return localizedText(L10n::notSavedYet) + u' ' + parts.join(QStringLiteral(", ")) + QStringLiteral(".");
}

QString saveFailedEncoding(const QString& reason) {
    return localizedText(L10n::statusSaveFailedEncoding) + QStringLiteral(": ") + reason;
}

QString saveFailed(const QString& description) { return localizedText(L10n::statusSaveFailed) + ' ' + description; }

// Both paths are shown with the platform's own separators, backslashes on Windows. The flag only
// chooses the closing words about the blocker.
QString folderNotMade(const QString& folder, const QString& blocker, bool blockerIsFile) {
    return localizedText(L10n::statusFolderNotMade) + ' ' + QDir::toNativeSeparators(folder) + QStringLiteral(" — ") +
           QDir::toNativeSeparators(blocker) + ' ' +
           localizedText(blockerIsFile ? L10n::statusIsNoFolder : L10n::statusTakesNoNewFolder);
}

QString projectNotSaved() { return localizedText(L10n::projectNotSaved); }

QString notSavedBackupKept(const QString& backupName) {
    return projectNotSaved() + QStringLiteral(" — ") + backupName + QStringLiteral(" kept as it is");
}

QString notSavedChangedOnDisk(const QString& fileName) {
    return localizedText(L10n::statusNotSavedChangedOnDisk) + ' ' + fileName;
}

QString saved(const QString& fileName) { return localizedText(L10n::statusSaved) + ' ' + fileName; }

QString pdfExported(const QString& path) {
    return localizedText(L10n::statusPdfExported) + ' ' + pathKeptWhole(path);
}

QString openFailed(const QString& what) { return localizedText(L10n::statusOpenFailed) + ' ' + what; }

// Extends the one-argument overload, so a failure to open starts alike with or without a reason;
// notAProject does the same with a reason from the string table.
QString openFailed(const QString& fileName, const QString& reason) {
    return openFailed(fileName) + QStringLiteral(" — ") + reason;
}

QString notAProject(const QString& fileName) {
    return openFailed(fileName) + QStringLiteral(" — ") + localizedText(L10n::statusNotAProject);
}

QString opened(const QString& what) { return localizedText(L10n::statusOpened) + ' ' + what; }

QString shownProjectName(const QString& name) {
    // The default name is read from a freshly built project, so it is defined only in the model.
    // The match is exact, and a project the user gave that very name is shown translated as well.
    return name == ui::toQString(model::HLMProject{}.name) ? localizedText(L10n::newProject) : name;
}

QString autoReloaded(const QString& fileName) { return localizedText(L10n::statusAutoReloaded) + ' ' + fileName; }

QString restored(const QString& fileName) { return localizedText(L10n::restored) + ' ' + fileName; }

QString deleted(const QString& baseName) { return QStringLiteral("Deleted ") + baseName; }

QString deletedOnDisk(const QString& fileName) {
    return localizedText(L10n::statusDeletedOnDisk) + ' ' + fileName;
}

QString unreadableOnDisk(const QString& fileName, const QString& reason) {
    return localizedText(L10n::statusUnreadableOnDisk) + ' ' + fileName + QStringLiteral(" — ") + reason;
}

QString notDeleted(const QString& fileName, const QString& listedTitle) {
    return localizedText(L10n::statusNotDeleted) + ' ' + fileName + ' ' + localizedText(L10n::statusNoLongerHolds) +
           ' ' + listedTitle;
}

QString withFallbackWarning(const QString& text, const OpenFindings& findings) {
    // any() tests the same six lists as the lines below, so parts holds at least one entry from
    // here on. A list added to OpenFindings must go into both places.
    if (!findings.any()) return text;
    constexpr qsizetype kNamesShown = 3;
    auto counted = [](const QStringList& names, L10n what) {
        // The number in front is the full count, while the names stop at three: five names a to e
        // read as 5, the words, then "(a, b, c, …)". With three or fewer, mid returns them all and
        // no ellipsis follows.
        QStringList shown = names.mid(0, kNamesShown);
        if (names.size() > kNamesShown) shown << QStringLiteral("…");
        return ui::integerText(names.size()) + ' ' + localizedText(what) + QStringLiteral(" (") +
               shown.join(QStringLiteral(", ")) + QStringLiteral(")");
    };
    QStringList parts;
    if (!findings.fallbacks.isEmpty()) parts << counted(findings.fallbacks, L10n::statusFieldsDefaulted);
    if (!findings.cut.isEmpty()) parts << counted(findings.cut, L10n::statusTextsCut);
    if (!findings.repeated.isEmpty()) parts << counted(findings.repeated, L10n::statusMembersRepeated);
    if (!findings.keptUnread.isEmpty()) parts << counted(findings.keptUnread, L10n::statusElementsKeptUnread);
    if (!findings.missing.isEmpty()) parts << counted(findings.missing, L10n::statusMembersMissing);
    if (!findings.unified.isEmpty()) parts << counted(findings.unified, L10n::statusSharedFieldsUnified);
    // The note about the .bak file closes the warning whichever kinds of finding there are.
    return text + QStringLiteral(" — ") + parts.join(QStringLiteral("; ")) + QStringLiteral("; ") +
           localizedText(L10n::statusFirstSaveKeepsBak);
}

QString withMixtureWarning(const QString& text, double molPercentSum) {
    // What still counts as a sum of 100 is decided by the model, not here.
    if (model::sumsToHundred(molPercentSum)) return text;
    // The sum is given with two decimals, so 98.5 reads "98.50 mol%".
    return text + QStringLiteral(" — ") + localizedText(L10n::statusMixtureNotHundred) + ' ' +
           ui::formatFixed(2, molPercentSum) + QStringLiteral(" mol%");
}

QString crankEndValvesOneSided(int stageIndex) {
    return stageLabel(stageIndex) + QStringLiteral(" — ") + localizedText(L10n::crankEndValvesOneSided);
}

// Adds the same sentence as crankEndValvesOneSided but no stage label, as it continues a text the
// caller has already composed.
QString withCrankEndWarning(const QString& text, const model::CompressorParams& stage) {
    if (!stage.crankEndValvesOneSided()) return text;
    return text + QStringLiteral(" — ") + localizedText(L10n::crankEndValvesOneSided);
}

QString pdfNeedsAnalysis() {
    return localizedText(L10n::noAnalysisYet) + QStringLiteral(" — ") + localizedText(L10n::pressRunOrClick);
}

QString pdfExportUnavailable() { return localizedText(L10n::statusPdfUnavailable); }

}  // namespace hlm::app::status
