#include "app/store/DiskStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "core/model/ProjectFile.h"

namespace hlm::app {

namespace {

QByteArray hashOf(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

}  // namespace

DiskStamp DiskStamp::of(const QString& path, const QByteArray& content) {
    const QFileInfo info(path);
    return DiskStamp{.sizeBytes = info.size(), .modified = info.lastModified(), .contentHash = hashOf(content)};
}

std::optional<DiskStamp> DiskStamp::current(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    DiskStamp stamp{.sizeBytes = info.size(), .modified = info.lastModified(), .contentHash = {}};
    QFile file(path);
    // A file the store could not have written (too large, unreadable) keeps no
    // hash, so it never matches a stamp the store took.
    if (info.size() <= model::ProjectFile::kMaxFileBytes && file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        if (file.error() == QFileDevice::NoError) stamp.contentHash = hashOf(content);
    }
    return stamp;
}

}  // namespace hlm::app
