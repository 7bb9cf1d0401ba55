#include "app/shell/SavedProjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>

#include <memory>

#include "app/store/ProjectDocument.h"

namespace hlm::app::shell {

namespace {

// One identity per file on disk, so "/a/./b.hmp" and "/a/b.hmp" count once.
QString fileIdentity(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

std::optional<SavedProjectEntry> readSavedProject(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Read one byte past the limit rather than trusting the size reported earlier.
    const QByteArray bytes = file.read(kMaxListedProjectBytes + 1);
    if (bytes.size() > kMaxListedProjectBytes) return std::nullopt;
    const DocumentReadResult doc = ProjectDocument::decode(bytes);
    if (!doc.ok() || !doc.project) return std::nullopt;
    return SavedProjectEntry{.path = QFileInfo(path).absoluteFilePath(),
                             .id = doc.project->id,
                             .name = QString::fromStdString(doc.project->name),
                             .compressorID = QString::fromStdString(doc.project->params.compressorID),
                             .customer = QString::fromStdString(doc.project->params.customer)};
}

std::vector<SavedProjectEntry> buildSavedProjects(const QStringList& recentPaths, const QString& folderPath) {
    std::vector<SavedProjectEntry> list;
    QStringList listed;
    for (const QString& path : recentPaths) {
        if (auto entry = readSavedProject(path)) {
            listed << fileIdentity(path);
            list.push_back(std::move(*entry));
        }
    }
    if (folderPath.isEmpty()) return list;
    const QDir folder(folderPath);
    // Without QDir::Hidden, names beginning with a full stop are left out.
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        if (info.suffix().toLower() != QLatin1String("hmp")) continue;
        const QString identity = fileIdentity(info.absoluteFilePath());
        if (listed.contains(identity)) continue;
        if (auto entry = readSavedProject(info.absoluteFilePath())) {
            listed << identity;
            list.push_back(std::move(*entry));
        }
    }
    return list;
}

QString savedProjectTitle(const SavedProjectEntry& entry) {
    return entry.compressorID.isEmpty() ? entry.name : entry.compressorID;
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
