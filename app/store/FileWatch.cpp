#include "app/store/FileWatch.h"

#include <QFileInfo>
#include <QTimer>

#include "app/store/RegularFile.h"
#include "core/model/ProjectFile.h"

namespace hlm::app {

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::onFileChanged);
}

void FileWatch::watch(const QString& path) {
    stop();
    m_path = path;
    arm();
}

void FileWatch::stop() {
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    m_path.clear();
    m_knownContent.clear();
    m_hasKnownContent = false;
}

bool FileWatch::isArmed() const { return !m_path.isEmpty() && m_watcher.files().contains(m_path); }

void FileWatch::setKnownContent(const QByteArray& content) {
    m_knownContent = content;
    m_hasKnownContent = true;
    // Bind the watch to the file object now at the path.
    if (!m_path.isEmpty()) {
        m_watcher.removePath(m_path);
        arm();
    }
}

void FileWatch::arm() {
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile()) return;
    if (!m_watcher.files().contains(m_path)) m_watcher.addPath(m_path);
}

void FileWatch::onFileChanged(const QString& path) {
    if (path != m_path) return;
    // Each event is checked on its own, after the writer had time to finish.
    QTimer::singleShot(kReloadDelayMs, this, [this, path] { checkAfterDelay(path); });
}

void FileWatch::checkAfterDelay(const QString& path) {
    if (path != m_path) return;  // stopped or moved on meanwhile
    arm();                       // a replaced or recreated file ends the old watch
    if (!QFileInfo::exists(m_path)) {
        emit removedFromDisk();
        return;
    }
    // Known content is never longer than a project file may be. A pipe put in the
    // file's place is never waited on: it is reported as a change, which the open refuses.
    const RegularFileRead file = readRegularFile(m_path, model::ProjectFile::kMaxFileBytes + 1);
    if (file.ok() && m_hasKnownContent && file.bytes == m_knownContent) return;
    emit changedOnDisk();
}

}  // namespace hlm::app
