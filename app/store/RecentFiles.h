#pragma once
// The remembered project files, kept in the user settings as absolute paths:
// the last opened or saved document and the recent files, most recent first.
#include <QString>
#include <QStringList>

#include <optional>

namespace hlm::app {

struct RecentFiles {
    static constexpr const char* kRecentKey = "hmp.recentFileURLs";
    static constexpr const char* kLastOpenedKey = "hmp.lastOpenedFileURL";
    static constexpr qsizetype kMaxEntries = 20;

    //! `list` with `path` in front, every other entry for the same path removed
    //! (paths compared after Unicode canonical composition), cut to kMaxEntries.
    static QStringList withFront(const QStringList& list, const QString& path);
    //! `list` without any entry for `path`, order kept.
    static QStringList without(const QStringList& list, const QString& path);
    //! Whether two paths name the same file as text (case-sensitive, equal under
    //! Unicode canonical equivalence).
    static bool samePath(const QString& a, const QString& b);

    //! The stored list as it reads back: none when the key is absent or holds
    //! anything but texts, else the entries that still lead to a file, in stored
    //! order. Nothing is written back.
    static std::optional<QStringList> readStored();
    static void store(const QStringList& list);

    //! The stored last-opened file when it still leads to a file.
    static std::optional<QString> readLastOpened();
    static void storeLastOpened(const QString& path);
    static void forgetLastOpened();

    //! A stored reference leads back to a file: an absolute path of an existing file.
    static bool resolves(const QString& path);
};

}  // namespace hlm::app
