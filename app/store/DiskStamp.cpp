#include "app/store/DiskStamp.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "app/store/RegularFile.h"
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
    // A file the store could not have written (too large, unreadable, a pipe)
    // keeps no hash, so it never matches a stamp the store took.
    const RegularFileRead file = readRegularFile(path, model::ProjectFile::kMaxFileBytes + 1);
    if (file.ok() && file.bytes.size() <= model::ProjectFile::kMaxFileBytes) stamp.contentHash = hashOf(file.bytes);
    return stamp;
}

}  // namespace hlm::app
