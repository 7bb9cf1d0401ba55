#pragma once
// The questions the store asks the user: file pickers and confirmations. The
// screens supply Qt dialogs; tests supply scripted answers. The store never
// shows a widget itself.
#include <QString>

namespace hlm::app {

//! What a save dialog shows.
struct SaveFileRequest {
    QString title;          //!< window title; empty: the platform's default
    QString nameLabel;      //!< label of the file-name field; empty: default
    QString suggestedName;  //!< file name proposed in the name field
    QString filter;         //!< name filter, e.g. "Harlomet Pro Project (*.hmp)"
    QString acceptLabel;    //!< title of the confirming button; empty: default
    QString startFolder;    //!< folder the dialog opens in; empty: the user's documents
};

//! What an open dialog shows.
struct OpenFileRequest {
    QString title;
    QString filter;  //!< empty: any file
};

class StoreDialogs {
public:
    enum class UnsavedChoice { Save, Discard, Cancel };
    //! What to do when the file about to be saved over was changed by another program.
    enum class ChangedFileChoice { Overwrite, Reload, SaveAs, Cancel };
    //! What to do with a .bak this program did not write, where a save would keep a copy.
    enum class BackupChoice { Replace, KeepBoth, Cancel };

    virtual ~StoreDialogs() = default;

    //! Asks for a file to write; an empty text when the user cancels.
    virtual QString saveFileName(const SaveFileRequest& request) = 0;
    //! Asks for one existing file; an empty text when the user cancels.
    virtual QString openFileName(const OpenFileRequest& request) = 0;
    //! The open project has unsaved changes that `action` (e.g. "Open another
    //! project") would lose: save them, discard them, or cancel the action.
    //! `changes` says what they are (status::unsavedChanges); empty when nothing
    //! in the project differs from its file (the file went from disk).
    virtual UnsavedChoice confirmDiscard(const QString& action, const QString& changes) = 0;
    //! The file `fileName` that a save would replace no longer holds what the
    //! project was loaded from or last saved as: overwrite it, reload it
    //! (dropping the changes in memory), save under another name, or cancel.
    virtual ChangedFileChoice confirmOverwriteChanged(const QString& fileName) = 0;
    //! A save keeps a copy of the file it replaces (the file was read with
    //! losses), and `backupName` is there, not written by this program: replace
    //! it with the copy, keep it and write the copy as `freeName`, or cancel the save.
    virtual BackupChoice confirmReplaceBackup(const QString& backupName, const QString& freeName) = 0;
    //! Whether the named project file may be deleted.
    virtual bool confirmDelete(const QString& fileName) = 0;
    //! A failure the user must see even when the status bar is not shown.
    virtual void showError(const QString& title, const QString& message) = 0;
    //! A save that failed: shows why and asks whether to save under another name.
    virtual bool offerSaveAs(const QString& title, const QString& message) = 0;
};

}  // namespace hlm::app
