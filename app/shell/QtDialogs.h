#pragma once
// The real dialogs behind the store's and the main window's questions: Qt file
// dialogs and message boxes, every user-supplied text shown as plain text.
#include <QPointer>
#include <QWidget>

#include "app/shell/ShellDialogs.h"
#include "app/store/StoreDialogs.h"

namespace hlm::app::shell {

class QtDialogs final : public StoreDialogs, public ShellDialogs {
public:
    //! The window the dialogs are modal to; none until the main window exists.
    void setParentWindow(QWidget* window) { m_parent = window; }

    QString saveFileName(const SaveFileRequest& request) override;
    QString openFileName(const OpenFileRequest& request) override;
    UnsavedChoice confirmDiscard(const QString& action, const QString& changes) override;
    ChangedFileChoice confirmOverwriteChanged(const QString& fileName) override;
    BackupChoice confirmReplaceBackup(const QString& backupName, const QString& freeName) override;
    bool confirmDelete(const QString& fileName) override;
    void showError(const QString& title, const QString& message) override;
    bool offerSaveAs(const QString& title, const QString& message) override;

    bool confirmDeletion(const QString& title, const QString& message) override;
    void showUpdateResult(const UpdateCheckResult& result) override;
    void showAbout() override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace hlm::app::shell
