#include "app/shell/SavedProjects.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>

#include <memory>

#include "app/store/ProjectDocument.h"
#include "app/store/RegularFile.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Text.h"

namespace hlm::app::shell {

namespace {

// One identity per file on disk, so "/a/./b.hmp" and "/a/b.hmp" count once.
QString fileIdentity(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

//! A listed project file with a digest of its bytes.
struct ReadProject {
    SavedProjectEntry entry;
    QByteArray digest;
};

std::optional<ReadProject> readProjectFile(const QString& path) {
    // Read one byte past the limit rather than trusting the size reported earlier.
    const RegularFileRead file = readRegularFile(path, kMaxListedProjectBytes + 1);
    if (!file.ok() || file.bytes.size() > kMaxListedProjectBytes) return std::nullopt;
    const QByteArray& bytes = file.bytes;
    const DocumentReadResult doc = ProjectDocument::decode(bytes);
    if (!doc.ok() || !doc.project) return std::nullopt;
    return ReadProject{.entry = {.path = QFileInfo(path).absoluteFilePath(),
                                 .id = doc.project->id,
                                 // A name shows as it reads, as in the window title.
                                 .name = ui::visibleText(QString::fromStdString(doc.project->name)),
                                 .compressorID = ui::visibleText(QString::fromStdString(doc.project->params.compressorID)),
                                 .customer = ui::visibleText(QString::fromStdString(doc.project->params.customer))},
                       .digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

}  // namespace

std::optional<SavedProjectEntry> readSavedProject(const QString& path) {
    auto read = readProjectFile(path);
    if (!read) return std::nullopt;
    return std::move(read->entry);
}

std::vector<SavedProjectEntry> buildSavedProjects(const QStringList& recentPaths, const QString& folderPath) {
    std::vector<SavedProjectEntry> list;
    QStringList listedFiles;
    QList<QByteArray> listedContents;
    // A copy of a listed file (the seeded demo beside the same demo handed over on the command
    // line) is the same project in the same state: one row. A file whose bytes differ is a
    // project of its own, even under the same id (a "Save As" edited since), and keeps its row.
    const auto add = [&](const QString& path, const QString& identity) {
        auto read = readProjectFile(path);
        if (!read) return;
        listedFiles << identity;
        if (listedContents.contains(read->digest)) return;
        listedContents << read->digest;
        list.push_back(std::move(read->entry));
    };
    for (const QString& path : recentPaths) add(path, fileIdentity(path));
    if (folderPath.isEmpty()) return list;
    const QDir folder(folderPath);
    // Without QDir::Hidden, names beginning with a full stop are left out.
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        if (info.suffix().toLower() != QLatin1String("hmp")) continue;
        const QString identity = fileIdentity(info.absoluteFilePath());
        if (!listedFiles.contains(identity)) add(info.absoluteFilePath(), identity);
    }
    return list;
}

QString savedProjectTitle(const SavedProjectEntry& entry) {
    return entry.compressorID.isEmpty() ? status::shownProjectName(entry.name) : entry.compressorID;
}

QStringList savedProjectRowTitles(const std::vector<SavedProjectEntry>& entries) {
    QStringList titles;
    for (const SavedProjectEntry& entry : entries) titles << savedProjectTitle(entry);
    QStringList shown = titles;
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (titles.count(titles[i]) > 1)
            shown[i] = titles[i] + QStringLiteral(" — ") + QFileInfo(entries[static_cast<std::size_t>(i)].path).fileName();
    return shown;
}

bool stillHoldsProject(const SavedProjectEntry& entry) {
    const auto now = readSavedProject(entry.path);
    return now && now->id == entry.id;
}

QString deletionTitle(const std::optional<SavedProjectEntry>& entry) {
    return QStringLiteral("Delete ") + (entry ? savedProjectTitle(*entry) : QStringLiteral("this project")) +
           QLatin1Char('?');
}

QString deletionMessage() {
    return QStringLiteral("This permanently deletes the project file from disk. This can't be undone.");
}

SavedProjectsLoader::SavedProjectsLoader(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        const QFuture<std::vector<SavedProjectEntry>> future = m_watcher.future();
        if (future.isCanceled() || future.resultCount() == 0) return;
        m_entries = future.result();
        emit entriesChanged();
    });
}

void SavedProjectsLoader::reload(const QStringList& recentPaths, const QString& folderPath) {
    auto promise = std::make_shared<QPromise<std::vector<SavedProjectEntry>>>();
    m_watcher.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, recentPaths, folderPath] {
        promise->addResult(buildSavedProjects(recentPaths, folderPath));
        promise->finish();
    });
}

}  // namespace hlm::app::shell
