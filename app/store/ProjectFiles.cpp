#include "app/store/ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "app/store/BackupCopies.h"
#include "app/store/ProjectDocument.h"
#include "app/store/ProjectStore.h"
#include "app/store/RecentFiles.h"
#include "app/store/RegularFile.h"
#include "app/store/ReportFileName.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Text.h"
#include "core/model/ProjectFile.h"
#include "core/util/Date.h"

namespace hlm::app {

namespace {

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

//! `folder` made with the folders it lies in; when that fails, why, naming the nearest
//! part of its path that exists (a file in the way, or a folder that takes no new one).
std::optional<ProjectStore::StatusText> madeFolder(const QString& folder) {
    if (QDir().mkpath(folder)) return std::nullopt;
    QFileInfo blocker(folder);
    while (!blocker.exists() && blocker.absolutePath() != blocker.absoluteFilePath())
        blocker = QFileInfo(blocker.absolutePath());
    return [folder, path = blocker.absoluteFilePath(), isFile = !blocker.isDir()] {
        return status::folderNotMade(folder, path, isFile);
    };
}

}  // namespace

ProjectFiles::ProjectFiles(ProjectStore& store) : m_store(store), m_savedProject(store.currentProject()) {
    QObject::connect(&m_watch, &FileWatch::changedOnDisk, &m_store, &ProjectStore::reloadWatchedFile);
    QObject::connect(&m_watch, &FileWatch::removedFromDisk, &m_store, [this] { onWatchedFileRemoved(); });
}

StoreDialogs* ProjectFiles::dialogs() const { return m_store.m_dialogs; }

// ---- Replacing the project ----

void ProjectFiles::replaceProject(model::HLMProject project) {
    // Runs in flight belong to the old project: their results will be dropped,
    // so optimizer runs may as well stop computing.
    m_store.m_runs.dropRunsInFlight();
    m_backupPendingPath.clear();
    m_store.setProject(std::move(project));
    m_savedProject = m_store.currentProject();
    m_store.setMarksRefusedInputs(false);
    m_store.m_optimizer.forgetSnapshots();
    m_store.setUnsavedChanges(false);
    emit m_store.projectReplaced();
}

void ProjectFiles::newProject() {
    if (!resolveUnsavedChanges(ui::localizedText(l10n::L10n::startNewProjectAction))) return;
    startNewProject();
}

void ProjectFiles::startNewProject() {
    replaceProject(model::HLMProject{});
    m_store.setAnalysisResultValue(std::nullopt);
    m_store.m_optimizer.clearCandidates();
    m_store.setMultiStageResult(std::nullopt);
    m_store.setRulEstimate(std::nullopt);
    m_store.setSelectedStageIndex(0);
    stopWatchingFile();
    RecentFiles::forgetLastOpened();
    m_store.setRestoredFileName(std::nullopt);
    m_store.setFeedback({});
    m_store.setStatusMessage(&status::newProject);
}

bool ProjectFiles::resolveUnsavedChanges(const QString& action, const QString& vanishingPath) {
    if (!m_store.hasUnsavedChanges() || dialogs() == nullptr) return true;
    switch (dialogs()->confirmDiscard(action, status::unsavedChanges(m_savedProject, m_store.currentProject()))) {
        case StoreDialogs::UnsavedChoice::Discard: return true;
        case StoreDialogs::UnsavedChoice::Cancel: return false;
        case StoreDialogs::UnsavedChoice::Save: break;
    }
    const QString current = watchedFilePath();
    bool saved = false;
    if (!current.isEmpty() && !vanishingPath.isEmpty() && RecentFiles::samePath(current, vanishingPath)) {
        // The current document is the one about to go: keep the changes under another name.
        const QString chosen = dialogs()->saveFileName(saveAsRequest());
        if (chosen.isEmpty()) return false;
        saved = saveProjectAs(chosen);
    } else {
        saved = saveProject();
    }
    return saved;  // a failure has been shown
}

bool ProjectFiles::confirmQuit() { return resolveUnsavedChanges(ui::localizedText(l10n::L10n::quitAppAction)); }

// ---- Folders ----

QString ProjectFiles::projectsFolderPath() {
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Projects"));
    QDir().mkpath(folder);  // a failure shows later, when a save into it fails
    return folder;
}

QString ProjectFiles::projectFilePathForId(const util::Uuid& id) {
    return QDir(projectsFolderPath()).filePath(QString::fromStdString(id.toString()) + QStringLiteral(".hmp"));
}

QString ProjectFiles::demoFolderPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) return {};
    return QDir(documents).filePath(QString::fromLatin1(ProjectStore::kDemoFolderName));
}

// ---- Saving ----

ProjectFiles::BackupDecision ProjectFiles::backupBefore(const QString& path) {
    if (m_backupPendingPath.isEmpty() || !RecentFiles::samePath(path, m_backupPendingPath)) return {};
    const RegularFileRead original = readRegularFile(path, model::ProjectFile::kMaxFileBytes + 1);
    if (!original.ok()) return {};  // nothing left there to keep (a file gone is written anew)
    const BackupPlan plan = BackupCopies::plan(path, original.bytes);
    const auto copyTo = [&](const QString& copyPath) {
        return BackupDecision{.proceed = true, .copy = DocumentBackup{.path = copyPath, .bytes = original.bytes}};
    };
    switch (plan.kind) {
        case BackupPlan::Kind::NotDue: return {};
        case BackupPlan::Kind::Write: return copyTo(plan.path);
        case BackupPlan::Kind::NoFreeName: break;
        case BackupPlan::Kind::Ask: {
            // Never silently: without a dialog the user's file stays and the copy goes beside it.
            const auto choice = dialogs() != nullptr
                                    ? dialogs()->confirmReplaceBackup(fileNameOf(plan.path), fileNameOf(plan.freePath))
                                    : StoreDialogs::BackupChoice::KeepBoth;
            switch (choice) {
                case StoreDialogs::BackupChoice::Replace: return copyTo(plan.path);
                case StoreDialogs::BackupChoice::KeepBoth: return copyTo(plan.freePath);
                case StoreDialogs::BackupChoice::Cancel: break;
            }
            m_store.setErrorStatus([name = fileNameOf(plan.path)] { return status::notSavedBackupKept(name); });
            return {.proceed = false, .copy = std::nullopt};
        }
    }
    m_store.setErrorStatus(
        [name = fileNameOf(path)] { return status::saveFailed(name + QStringLiteral(" — no free name for a copy")); });
    return {.proceed = false, .copy = std::nullopt};
}

std::optional<QByteArray> ProjectFiles::writeProject(const QString& path) {
    const BackupDecision backup = backupBefore(path);
    if (!backup.proceed) return std::nullopt;
    const DocumentWriteResult written = ProjectDocument::write(m_store.currentProject(), path, backup.copy);
    if (!written.ok()) {
        // A refused write names the file: a save may go to a document, the projects
        // folder or a chosen file. A value that cannot be encoded fails anywhere.
        m_store.setErrorStatus(written.status == DocumentWriteResult::Status::EncodingFailed
                                   ? status::saveFailedEncoding(written.error)
                                   : status::saveFailed(QDir::toNativeSeparators(path) + QStringLiteral(" — ") +
                                                        written.error));
        // Another folder may take what this one refuses.
        if (dialogs() != nullptr && written.status == DocumentWriteResult::Status::WriteFailed) {
            // The write asked for still failed: the caller stops whatever the other file gets.
            if (dialogs()->offerSaveAs(status::projectNotSaved(), m_store.statusMessage())) saveUnderChosenName();
        } else if (dialogs() != nullptr) {
            dialogs()->showError(status::projectNotSaved(), m_store.statusMessage());
        }
        return std::nullopt;
    }
    if (backup.copy) BackupCopies::rememberWritten(backup.copy->path, backup.copy->bytes);
    BackupCopies::rememberWritten(path, written.bytes);
    // Kept, or kept already: later saves replace only this program's own output.
    if (RecentFiles::samePath(path, m_backupPendingPath)) m_backupPendingPath.clear();
    if (RecentFiles::samePath(path, watchedFilePath())) {
        m_watch.setKnownContent(written.bytes);
        m_documentStamp = DiskStamp::of(path, written.bytes);
    }
    m_store.setUnsavedChanges(false);
    m_savedProject = m_store.currentProject();
    emit m_store.projectFilesChanged();
    return written.bytes;
}

ProjectFiles::DiskCheck ProjectFiles::checkDocumentOnDisk(const QString& path) {
    // A file deleted meanwhile is simply written again.
    const std::optional<DiskStamp> onDisk = DiskStamp::current(path);
    if (!onDisk || !m_documentStamp || *onDisk == *m_documentStamp) return DiskCheck::Write;
    const QString fileName = fileNameOf(path);
    const auto choice =
        dialogs() != nullptr ? dialogs()->confirmOverwriteChanged(fileName) : StoreDialogs::ChangedFileChoice::Cancel;
    switch (choice) {
        case StoreDialogs::ChangedFileChoice::Overwrite: return DiskCheck::Write;
        case StoreDialogs::ChangedFileChoice::SaveAs: return DiskCheck::SaveAs;
        case StoreDialogs::ChangedFileChoice::Reload: openDocument(path, OpenKind::Revert); return DiskCheck::Stop;
        case StoreDialogs::ChangedFileChoice::Cancel: break;
    }
    m_store.setErrorStatus([fileName] { return status::notSavedChangedOnDisk(fileName); });
    return DiskCheck::Stop;
}

void ProjectFiles::stampModified() {
    model::HLMProject project = m_store.currentProject();
    project.modifiedAt = util::Date::now();
    m_store.setProject(std::move(project));
}

bool ProjectFiles::saveProject() {
    const QString current = watchedFilePath();
    if (!current.isEmpty()) {
        switch (checkDocumentOnDisk(current)) {
            case DiskCheck::Write: break;
            case DiskCheck::SaveAs: return saveUnderChosenName();
            case DiskCheck::Stop: return false;
        }
    }
    stampModified();
    const QString target = current.isEmpty() ? projectFilePathForId(m_store.currentProject().id) : current;
    // A file deleted with its folder is written again where it was, as the notice promises;
    // a folder that cannot be made is named with why, not as a file not found.
    if (const auto why = madeFolder(QFileInfo(target).absolutePath())) {
        m_store.setErrorStatus([target, why = *why] {
            return status::saveFailed(QDir::toNativeSeparators(target) + QStringLiteral(" — ") + why());
        });
        // Another folder may take the file; the save asked for still failed.
        if (dialogs() != nullptr && dialogs()->offerSaveAs(status::projectNotSaved(), m_store.statusMessage()))
            saveUnderChosenName();
        return false;
    }
    return writeProject(target).has_value();
}

bool ProjectFiles::saveUnderChosenName() {
    if (dialogs() == nullptr) return false;
    const QString chosen = dialogs()->saveFileName(saveAsRequest());
    return !chosen.isEmpty() && saveProjectAs(chosen);
}

SaveFileRequest ProjectFiles::saveAsRequest() const {
    const std::string& projectName = m_store.currentProject().name;
    // The name comes from the file: it names a file in the folder the dialog shows, never a path.
    QString name = fileNameSafe(ui::toQString(projectName));
    if (name.isEmpty()) name = QStringLiteral("VedediveViv_Project");
    if (name.endsWith(QStringLiteral(".hmp"))) name.chop(4);
    name = boundedFileName(name, QStringLiteral(".hmp"));
    return SaveFileRequest{.title = QStringLiteral("Save Harlomet Pro Project"),
                           .nameLabel = QStringLiteral("Save As:"),
                           .suggestedName = name,
                           .filter = QStringLiteral("Harlomet Pro Project (*.hmp)"),
                           .acceptLabel = {},
                           .startFolder = {}};
}

bool ProjectFiles::saveProjectAs(const QString& chosenPath) {
    QString target = QFileInfo(chosenPath).absoluteFilePath();
    if (QFileInfo(target).suffix().toLower() != QLatin1String(ProjectStore::kProjectExtension))
        target += QStringLiteral(".hmp");
    if (RecentFiles::samePath(target, watchedFilePath())) {
        switch (checkDocumentOnDisk(target)) {
            case DiskCheck::Write: break;
            case DiskCheck::SaveAs: return saveUnderChosenName();
            case DiskCheck::Stop: return false;
        }
    }
    stampModified();
    const auto bytes = writeProject(target);
    if (!bytes) return false;
    m_store.setStatusMessage([name = fileNameOf(target)] { return status::saved(name); });
    rememberLastOpened(target);
    startWatchingFile(target);
    m_watch.setKnownContent(*bytes);
    m_documentStamp = DiskStamp::of(target, *bytes);
    return true;
}

// ---- Opening ----

void ProjectFiles::restoreLastOpened() {
    // The setting stays when the file fails, to be tried again next time.
    if (const auto last = RecentFiles::readLastOpened()) openDocument(*last, OpenKind::Restore);
}

void ProjectFiles::openProject(const QString& path) {
    openDocument(QFileInfo(path).absoluteFilePath(), OpenKind::OpenFile);
}

void ProjectFiles::openFromCommandLine(const QString& path) {
    openDocument(QFileInfo(path).absoluteFilePath(), OpenKind::CommandLine);
}

void ProjectFiles::presentOpenPanel() {
    if (dialogs() == nullptr) return;
    const QString chosen =
        dialogs()->openFileName(OpenFileRequest{.title = QStringLiteral("Open Harlomet Pro Project"), .filter = {}});
    if (chosen.isEmpty()) return;
    openDocument(QFileInfo(chosen).absoluteFilePath(), OpenKind::OpenPanel);
}

bool ProjectFiles::switchToProject(const QString& path) {
    // Only changes are written: a project left as it was opened, or a new one never
    // touched, leaves no file the user did not ask for. A failed or cancelled save
    // keeps the open project: its failure is on show.
    if (m_store.hasUnsavedChanges() && !saveProject()) return false;
    return openDocument(QFileInfo(path).absoluteFilePath(), OpenKind::OpenFile);
}

void ProjectFiles::loadProject(const util::Uuid& id) { openDocument(projectFilePathForId(id), OpenKind::Load); }

void ProjectFiles::reloadWatchedFile() {
    const QString path = watchedFilePath();
    if (!path.isEmpty()) openDocument(path, OpenKind::Reload);
}

bool ProjectFiles::openDocument(const QString& path, OpenKind kind) {
    DocumentReadResult doc = ProjectDocument::read(path);
    const QString fileName = fileNameOf(path);
    if (!doc.ok()) {
        // The name of a restored project would hide the failure on the status line.
        if (kind == OpenKind::OpenFile || kind == OpenKind::CommandLine || kind == OpenKind::OpenPanel)
            m_store.setRestoredFileName(std::nullopt);
        switch (kind) {
            case OpenKind::CommandLine:
                m_store.setErrorStatus([fileName, why = doc.error] { return status::openFailed(fileName, why); });
                break;
            case OpenKind::OpenFile:
                m_store.setErrorStatus(doc.status == DocumentReadResult::Status::NotAProject
                                           ? status::notAProject(fileName)
                                           : status::openFailed(fileName, doc.error));
                break;
            case OpenKind::OpenPanel:
                m_store.setErrorStatus([why = doc.error] { return status::openFailed(why); });
                break;
            case OpenKind::Reload:
            case OpenKind::Revert:
                // The project in memory is now the only readable copy.
                m_store.setErrorStatus([fileName, why = doc.error] { return status::unreadableOnDisk(fileName, why); });
                m_store.setUnsavedChanges(true);
                break;
            case OpenKind::Restore:
            case OpenKind::Load: break;  // silent
        }
        return false;
    }

    switch (kind) {
        case OpenKind::Restore:
        case OpenKind::Revert: break;
        case OpenKind::Reload:
            // Keeping one's own edits is "save" or "cancel" here; only "discard" takes the file.
            if (m_store.hasUnsavedChanges() && dialogs() != nullptr) {
                const auto choice =
                    dialogs()->confirmDiscard(ui::localizedText(l10n::L10n::reloadFileAction) + u' ' + fileName + QStringLiteral(", ") +
                                                    ui::localizedText(l10n::L10n::changedOnDisk),
                                              status::unsavedChanges(m_savedProject, m_store.currentProject()));
                if (choice == StoreDialogs::UnsavedChoice::Save) {
                    saveProject();  // checks the file on disk like any save; a failure is shown
                    return false;
                }
                if (choice == StoreDialogs::UnsavedChoice::Cancel) {
                    m_watch.setKnownContent(doc.bytes);
                    return false;
                }
            }
            break;
        case OpenKind::OpenFile:
        case OpenKind::CommandLine:
        case OpenKind::OpenPanel:
        case OpenKind::Load:
            if (!resolveUnsavedChanges(ui::localizedText(l10n::L10n::openFileAction) + u' ' + fileName)) return false;
            break;
    }

    // A further stage's own speed (or other shared field) was in effect nowhere on
    // screen; the store gives all stages stage 1's, and the open says which changed.
    status::OpenFindings findings{.fallbacks = doc.fallbacks,
                                  .cut = doc.cutTexts,
                                  .repeated = doc.repeatedMembers,
                                  .keptUnread = doc.keptUnread,
                                  .missing = doc.missingMembers,
                                  .unified = {}};
    for (const std::string& name : unifySharedFields(*doc.project)) findings.unified << ui::toQString(name);
    replaceProject(std::move(*doc.project));
    ProjectStore::StatusText text;
    switch (kind) {
        case OpenKind::OpenFile: {
            m_store.setAnalysisResultValue(std::nullopt);
            m_store.m_optimizer.clearCandidates();
            m_store.setMultiStageResult(std::nullopt);
            m_store.setSelectedStageIndex(0);
            startWatchingFile(path);
            rememberLastOpened(path);
            m_store.refreshRULEstimate();
            // The name of the project open before does not describe this one.
            m_store.setRestoredFileName(std::nullopt);
            // A project without a compressor ID (a new one) is named by its name, else by its file:
            // a project in the projects folder has its id for a file name, which names nothing.
            const model::HLMProject& opened = m_store.currentProject();
            const QString compressorID = ui::toQString(opened.params.compressorID);
            const QString name = ui::toQString(opened.name);
            text = [compressorID, name, fileName] {
                if (!compressorID.trimmed().isEmpty()) return status::opened(compressorID);
                return status::opened(name.trimmed().isEmpty() ? fileName : status::shownProjectName(name));
            };
            break;
        }
        case OpenKind::CommandLine:
        case OpenKind::OpenPanel:
            m_store.setAnalysisResultValue(std::nullopt);
            m_store.m_optimizer.clearCandidates();
            // The last multi-stage result belongs to the project that was open.
            m_store.setMultiStageResult(std::nullopt);
            m_store.setSelectedStageIndex(0);
            m_store.refreshRULEstimate();
            text = [fileName] { return status::opened(fileName); };
            m_store.setRestoredFileName(fileName);
            rememberLastOpened(path);
            startWatchingFile(path);
            break;
        case OpenKind::Reload:
        case OpenKind::Revert:
            m_store.setAnalysisResultValue(std::nullopt);
            m_store.m_optimizer.clearCandidates();
            m_store.refreshRULEstimate();
            text = [fileName] { return status::autoReloaded(fileName); };
            break;
        case OpenKind::Restore:
            m_store.refreshRULEstimate();
            m_store.setRestoredFileName(fileName);
            text = [fileName] { return status::restored(fileName); };
            startWatchingFile(path);
            break;
        case OpenKind::Load:
            m_store.refreshRULEstimate();
            break;
    }
    if (kind != OpenKind::Load) {
        m_watch.setKnownContent(doc.bytes);
        m_documentStamp = DiskStamp::of(path, doc.bytes);
    }
    if (findings.any()) {
        // The file holds members this program could not read, lacks some, had
        // values replaced: warn, in the warning colour, and keep
        // the original beside it when it is first overwritten. The opened file's
        // name alone would cover the warning on the status line.
        m_backupPendingPath = path;
        if (!text) text = [fileName] { return status::opened(fileName); };
        m_store.setWarningStatus([text, findings] { return status::withFallbackWarning(text(), findings); });
    } else if (text) {
        m_store.setStatusMessage(std::move(text));
    }
    emit m_store.projectFilesChanged();
    return true;
}

// ---- Deleting ----

void ProjectFiles::deleteProject(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DocumentReadResult doc = ProjectDocument::read(absolute);
    const QString current = watchedFilePath();
    const bool isCurrentDocument = !current.isEmpty() && RecentFiles::samePath(current, absolute);
    const bool isOpen = isCurrentDocument || (doc.ok() && doc.project->id == m_store.currentProject().id);
    if (isOpen && !resolveUnsavedChanges(ui::localizedText(l10n::L10n::deleteOpenProjectAction), absolute)) return;

    QFile::remove(absolute);  // a file already gone is forgotten all the same
    m_store.setRecentFiles(RecentFiles::without(m_store.recentFiles(), absolute));
    persistRecentFiles();
    if (isCurrentDocument) stopWatchingFile();
    if (isOpen) startNewProject();
    m_store.setStatusMessage([name = QFileInfo(absolute).completeBaseName()] { return status::deleted(name); });
    emit m_store.projectFilesChanged();
}

bool ProjectFiles::confirmAndDeleteProject(const QString& path) {
    if (dialogs() == nullptr || !dialogs()->confirmDelete(fileNameOf(path))) return false;
    deleteProject(path);
    return true;
}

// ---- Watching and remembered files ----

void ProjectFiles::startWatchingFile(const QString& path) {
    m_watch.watch(path);
    m_documentStamp.reset();
}

void ProjectFiles::stopWatchingFile() {
    m_watch.stop();
    m_documentStamp.reset();
}

void ProjectFiles::onWatchedFileRemoved() {
    // Memory holds the only copy now: say so, and make Save and Quit count with it.
    m_store.setErrorStatus([name = fileNameOf(watchedFilePath())] { return status::deletedOnDisk(name); });
    m_store.setUnsavedChanges(true);
}

void ProjectFiles::rememberLastOpened(const QString& path) {
    RecentFiles::storeLastOpened(path);
    addRecentFile(path);
}

void ProjectFiles::addRecentFile(const QString& path) {
    m_store.setRecentFiles(RecentFiles::withFront(m_store.recentFiles(), path));
    persistRecentFiles();
}

void ProjectFiles::persistRecentFiles() { RecentFiles::store(m_store.recentFiles()); }

void ProjectFiles::seedDemoProjectIfNeeded() {
    if (!m_store.recentFiles().isEmpty()) return;
    QSettings settings;
    if (settings.value(ProjectStore::kSeededDemoKey).toBool()) return;
    // Set first: a seeding that fails below is not tried again.
    settings.setValue(ProjectStore::kSeededDemoKey, true);
    const QString resource = QString::fromLatin1(ProjectStore::kDemoResourcePath);
    if (!QFileInfo::exists(resource)) return;
    const QString folder = demoFolderPath();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    const QString destination = QDir(folder).filePath(QFileInfo(resource).fileName());
    if (!QFileInfo::exists(destination)) {
        if (!QFile::copy(resource, destination)) return;
        // Copies of resources are read-only; the user's copy is theirs to save.
        QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
    }
    addRecentFile(destination);
}

}  // namespace hlm::app
