#pragma once
// The sidebar's list of saved projects: the recent files first, most recent
// first, then the other ".hmp" files of the projects folder. Building it reads
// and decodes every file, so it runs on a worker thread; SavedProjectsLoader
// hands the finished list back to the GUI thread.
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/ProjectFile.h"
#include "core/util/Uuid.h"

namespace hlm::app::shell {

//! One project file as the sidebar lists it.
struct SavedProjectEntry {
    QString path{};  //!< absolute path of the file
    util::Uuid id{};
    QString name{};
    QString compressorID{};  //!< of the first stage
    QString customer{};      //!< of the first stage
    bool operator==(const SavedProjectEntry&) const = default;
};

//! Files larger than this are not read for the list: the limit of opening a project.
inline constexpr std::int64_t kMaxListedProjectBytes = model::ProjectFile::kMaxFileBytes;

//! The entry of one project file, or none when it is missing, larger than
//! kMaxListedProjectBytes, unreadable or not a project document.
std::optional<SavedProjectEntry> readSavedProject(const QString& path);

//! The list: every recent file that reads as a project (whatever its
//! extension), then each file of `folderPath` whose extension is "hmp" in any
//! case, is not hidden, reads as a project and is not already listed (same
//! file). Folder files follow in name order. A file with the same bytes as one
//! listed before it (a copy) is left out: one project, one row. Safe to call on any thread.
std::vector<SavedProjectEntry> buildSavedProjects(const QStringList& recentPaths, const QString& folderPath);

//! The row title: the compressor ID, or the project's name when that is empty.
QString savedProjectTitle(const SavedProjectEntry& entry);

//! The titles of the rows of `entries`, in order: savedProjectTitle, followed by
//! " — " and the file's name where another entry has the same title (copies
//! of one project), so that no two rows read alike.
QStringList savedProjectRowTitles(const std::vector<SavedProjectEntry>& entries);

//! Whether the file still holds the project it held when it was listed (same id).
bool stillHoldsProject(const SavedProjectEntry& entry);

//! @name The deletion dialog's fixed texts
//! @{
//! "Delete " + the row title + "?"; "Delete this project?" without an entry.
QString deletionTitle(const std::optional<SavedProjectEntry>& entry);
QString deletionMessage();
//! @}

//! Builds the list off the GUI thread. A newer reload supersedes one still
//! running: only the latest request's list is delivered.
class SavedProjectsLoader : public QObject {
    Q_OBJECT
public:
    explicit SavedProjectsLoader(QObject* parent = nullptr);

    void reload(const QStringList& recentPaths, const QString& folderPath);
    const std::vector<SavedProjectEntry>& entries() const { return m_entries; }
    bool isLoading() const { return m_watcher.isRunning(); }

signals:
    void entriesChanged();

private:
    std::vector<SavedProjectEntry> m_entries;
    QFutureWatcher<std::vector<SavedProjectEntry>> m_watcher;
};

}  // namespace hlm::app::shell
