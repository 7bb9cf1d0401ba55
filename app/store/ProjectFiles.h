#pragma once
// The open project as a document on disk: opening (from a file, the command
// line, the open dialog, the projects folder, a restore at start-up), saving
// (over the current document after checking it on disk, or under a chosen
// name), outside changes and deletion of the watched file, deleting project
// files, the recent files, the projects folder and the demo project seeded on
// a first launch. It changes the project, results and texts only through the
// store, which announces every change.
#include <QByteArray>
#include <QString>

#include <optional>

#include "app/store/DiskStamp.h"
#include "app/store/FileWatch.h"
#include "app/store/ProjectDocument.h"
#include "app/store/StoreDialogs.h"
#include "core/model/HLMProject.h"
#include "core/util/Uuid.h"

namespace hlm::app {

class ProjectStore;

class ProjectFiles {
public:
    explicit ProjectFiles(ProjectStore& store);

    //! @name Opening
    //! @{
    //! Opens the last opened document, silently; a document that is gone or
    //! unreadable leaves a fresh start.
    void restoreLastOpened();
    void openProject(const QString& path);
    bool switchToProject(const QString& path);
    void openFromCommandLine(const QString& path);
    void presentOpenPanel();
    void loadProject(const util::Uuid& id);
    void reloadWatchedFile();
    //! @}

    //! @name Saving, starting anew, deleting
    //! @{
    bool saveProject();
    void presentSaveAsPanel() { saveUnderChosenName(); }
    void newProject();
    void deleteProject(const QString& path);
    bool confirmAndDeleteProject(const QString& path);
    bool confirmQuit();
    //! @}

    //! @name Watching and remembered files
    //! @{
    QString watchedFilePath() const { return m_watch.path(); }
    void startWatchingFile(const QString& path);
    void stopWatchingFile();
    void rememberLastOpened(const QString& path);
    void addRecentFile(const QString& path);
    void persistRecentFiles();
    void seedDemoProjectIfNeeded();
    static QString projectsFolderPath();
    static QString demoFolderPath();
    //! @}

private:
    //! How an open replaces the project (the differences of the callers).
    //! Revert: a reload the user asked for instead of a save; it asks nothing.
    enum class OpenKind { OpenFile, CommandLine, OpenPanel, Reload, Revert, Restore, Load };
    //! How a save over the current document goes on after checking the file on disk.
    enum class DiskCheck { Write, SaveAs, Stop };

    StoreDialogs* dialogs() const;
    //! Every run in flight is dropped, the undo snapshots go.
    void replaceProject(model::HLMProject project);
    void startNewProject();
    bool resolveUnsavedChanges(const QString& action, const QString& vanishingPath = {});
    bool saveProjectAs(const QString& chosenPath);
    //! Asks for another file and saves there; false when cancelled or failed.
    bool saveUnderChosenName();
    //! Compares the file at `path`, the current document, with what was loaded or
    //! last saved there, and asks when another program changed it.
    DiskCheck checkDocumentOnDisk(const QString& path);
    void onWatchedFileRemoved();
    SaveFileRequest saveAsRequest() const;
    //! Whether a save over `path` goes on, and the copy of the file it keeps first:
    //! due once after an open with findings, and never over a copy that holds more.
    struct BackupDecision {
        bool proceed = true;
        std::optional<DocumentBackup> copy;
    };
    BackupDecision backupBefore(const QString& path);
    //! Writes the project to `path`: the bytes written, or none after setting the
    //! error status and showing the error.
    std::optional<QByteArray> writeProject(const QString& path);
    //! The project with the time of this save.
    void stampModified();
    bool openDocument(const QString& path, OpenKind kind);
    static QString projectFilePathForId(const util::Uuid& id);

    ProjectStore& m_store;
    FileWatch m_watch;
    //! The current document's file as loaded or last saved; none without one.
    std::optional<DiskStamp> m_documentStamp;
    //! A file opened with unreadable members: the first save over it keeps a copy.
    QString m_backupPendingPath;
    //! The project as last opened or saved, to say what a question about unsaved changes is about.
    model::HLMProject m_savedProject;
};

}  // namespace hlm::app
