/*
 * Decides whether a document needs a copy before it is overwritten, and under which name. plan
 * reads the disk and the settings but writes nothing; rememberWritten records a path with the
 * digest of its content, and writtenHere looks that pair up later. A file is therefore recognised
 * as the program's own only if rememberWritten was called with the bytes it still holds.
 */
#include "app/store/BackupCopies.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <optional>

#include "app/store/RecentFiles.h"
#include "app/store/RegularFile.h"
#include "core/model/ProjectFile.h"

namespace hlm::app {

namespace {

QString digestOf(const QByteArray& content) {
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

//! A remembered file: its content's digest, a blank, its path.
QString entryOf(const QString& path, const QByteArray& content) {
    return digestOf(content) + u' ' + QFileInfo(path).absoluteFilePath();
}

QStringList remembered() { return QSettings().value(BackupCopies::kWrittenKey).toStringList(); }

//! The bytes at `path`; none when nothing is there. Anything but a readable
//! regular file reads as bytes no document has, so it is never taken for a copy.
std::optional<QByteArray> contentAt(const QString& path) {
    // exists() follows links and is false for a dangling one; without the second test that name
    // would count as free.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return std::nullopt;
    const RegularFileRead file = readRegularFile(path, model::ProjectFile::kMaxFileBytes + 1);
    return file.ok() ? file.bytes : QByteArray();
}

}  // namespace

QString BackupCopies::copyPath(const QString& documentPath, int number) {
    return number <= 1 ? documentPath + QStringLiteral(".bak")
                       : documentPath + u'.' + QString::number(number) + QStringLiteral(".bak");
}

bool BackupCopies::writtenHere(const QString& path, const QByteArray& content) {
    const QString entry = entryOf(path, content);
    const QStringList entries = remembered();
    // Digest and path are matched as one string, so a remembered file that was edited since no
    // longer counts as written here.
    return std::any_of(entries.begin(), entries.end(), [&](const QString& e) { return RecentFiles::samePath(e, entry); });
}

void BackupCopies::rememberWritten(const QString& path, const QByteArray& content) {
    const QString entry = entryOf(path, content);
    // The hex digest contains no blank, so the first blank ends it even when the path has blanks
    // of its own.
    const QString pathPart = entry.mid(entry.indexOf(u' ') + 1);
    QStringList entries{entry};
    // An older entry for the same file no longer describes it.
    for (const QString& e : remembered())
        if (!RecentFiles::samePath(e.mid(e.indexOf(u' ') + 1), pathPart)) entries << e;
    // The new entry stands first, so the cut drops the oldest: 200 other paths make 201 entries,
    // and the last one goes.
    if (entries.size() > kMaxRemembered) entries.resize(kMaxRemembered);
    QSettings().setValue(kWrittenKey, entries);
}

BackupPlan BackupCopies::plan(const QString& documentPath, const QByteArray& original) {
    if (writtenHere(documentPath, original)) return {.kind = BackupPlan::Kind::NotDue, .path = {}, .freePath = {}};
    QString freePath;
    // The scan goes on past the first free name, because a higher number may already hold these
    // bytes: with ".bak" free and ".2.bak" identical, no copy is due.
    for (int number = 1; number <= kMaxNumber; ++number) {
        const QString path = copyPath(documentPath, number);
        const std::optional<QByteArray> there = contentAt(path);
        if (!there) {
            if (freePath.isEmpty()) freePath = path;
            continue;
        }
        if (*there == original) return {.kind = BackupPlan::Kind::NotDue, .path = path, .freePath = {}};
    }
    const QString first = copyPath(documentPath);
    if (freePath.isEmpty()) return {.kind = BackupPlan::Kind::NoFreeName, .path = first, .freePath = {}};
    if (freePath == first) return {.kind = BackupPlan::Kind::Write, .path = first, .freePath = {}};
    const std::optional<QByteArray> firstContent = contentAt(first);
    // The first name is taken here. If it holds the program's own copy, the new one goes to the
    // free name unasked; otherwise both names are returned for the user's choice.
    if (firstContent && writtenHere(first, *firstContent))
        return {.kind = BackupPlan::Kind::Write, .path = freePath, .freePath = {}};
    return {.kind = BackupPlan::Kind::Ask, .path = first, .freePath = freePath};
}

}  // namespace hlm::app
