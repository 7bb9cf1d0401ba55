/*
 * Keeps the recent files and the last opened file in two settings keys, with no state in memory:
 * each read or write makes its own QSettings. The list functions return new lists and write
 * nothing, so a change lasts only once the caller hands the result to store. What is read back
 * passes through resolves, which hides entries whose file is gone without removing them from the
 * settings.
 */
#include "app/store/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace hlm::app {

bool RecentFiles::samePath(const QString& a, const QString& b) {
    // A precomposed accented letter and the same letter with a combining accent are different
    // strings but count as one path here.
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QStringList RecentFiles::without(const QStringList& list, const QString& path) {
    QStringList kept;
    for (const QString& entry : list) {
        if (!samePath(entry, path)) kept << entry;
    }
    return kept;
}

QStringList RecentFiles::withFront(const QStringList& list, const QString& path) {
    QStringList result = without(list, path);
    result.prepend(path);
    // Cuts from the back, so the oldest entry goes: a new path on a full list makes 21 and drops
    // one, while a path already listed was taken out first and drops none.
    if (result.size() > kMaxEntries) result.resize(kMaxEntries);
    return result;
}

bool RecentFiles::resolves(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isAbsolute() && info.isFile();
}

std::optional<QStringList> RecentFiles::readStored() {
    const QVariant value = QSettings().value(kRecentKey);
    if (!value.isValid()) return std::nullopt;
    QStringList stored;
    switch (value.typeId()) {
        case QMetaType::QString: stored << value.toString(); break;  // a one-entry list reads back as a text
        case QMetaType::QStringList: stored = value.toStringList(); break;
        case QMetaType::QVariantList:
            for (const QVariant& element : value.toList()) {
                // One element that is not a text rejects the whole list, unlike a missing file,
                // which only loses its own entry.
                if (element.typeId() != QMetaType::QString) return std::nullopt;
                stored << element.toString();
            }
            break;
        default: return std::nullopt;
    }
    QStringList resolved;
    for (const QString& path : stored) {
        if (resolves(path)) resolved << path;
    }
    return resolved;
}

void RecentFiles::store(const QStringList& list) { QSettings().setValue(kRecentKey, list); }

std::optional<QString> RecentFiles::readLastOpened() {
    const QVariant value = QSettings().value(kLastOpenedKey);
    // An absent key gives an invalid value, whose type is not a text either, so this covers both
    // cases.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString path = value.toString();
    if (!resolves(path)) return std::nullopt;
    return path;
}

void RecentFiles::storeLastOpened(const QString& path) { QSettings().setValue(kLastOpenedKey, path); }

void RecentFiles::forgetLastOpened() { QSettings().remove(kLastOpenedKey); }

}  // namespace hlm::app
