#pragma once
// What the open document's file looked like when the store last read or wrote
// it. Before writing over the file the store compares it with the file now on
// disk: a difference means another program changed it since.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace hlm::app {

struct DiskStamp {
    qint64 sizeBytes = 0;
    QDateTime modified;
    //! SHA-256 of the content; empty when the file could not be read.
    QByteArray contentHash;

    bool operator==(const DiskStamp&) const = default;

    //! The stamp of `content`, just read from or written to `path`.
    static DiskStamp of(const QString& path, const QByteArray& content);
    //! The stamp of the file now at `path` (read whole); none when nothing is there.
    static std::optional<DiskStamp> current(const QString& path);
};

}  // namespace hlm::app
