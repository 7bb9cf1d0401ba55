#pragma once
// Watches the open project's file and reports an outside change 0.3 s after
// it happened. Content the store itself wrote or loaded last is known, so the
// store's own saves (and repeated events for one change) report nothing. A
// file replaced by an atomic save is watched again under its path; a file
// deleted is reported as such, and the path stays the watched path.
#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace hlm::app {

class FileWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kReloadDelayMs = 300;

    explicit FileWatch(QObject* parent = nullptr);

    //! Ends any earlier watch and watches `path`. The watch is not armed while
    //! no file exists there; `path` stays the watched path all the same.
    void watch(const QString& path);
    void stop();
    QString path() const { return m_path; }
    //! Whether changes at the path are currently being delivered.
    bool isArmed() const;

    //! The content now at the path is the store's own (just written or loaded):
    //! events that leave this content in place report nothing. Re-arms the watch,
    //! since an atomic save replaced the file object the watch was bound to.
    void setKnownContent(const QByteArray& content);

signals:
    //! The file at path() holds content other than the known one, or can no longer be read.
    void changedOnDisk();
    //! Nothing is left at path().
    void removedFromDisk();

private:
    void onFileChanged(const QString& path);
    void checkAfterDelay(const QString& path);
    void arm();

    QFileSystemWatcher m_watcher;
    QString m_path;
    QByteArray m_knownContent;
    bool m_hasKnownContent = false;
};

}  // namespace hlm::app
