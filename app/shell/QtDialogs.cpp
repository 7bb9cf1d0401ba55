/*
 * Puts the shell's questions and messages on screen as modal Qt dialogs and turns the user's
 * answer into a plain value. Each call builds its dialog on the stack over m_parent, blocks in
 * exec() and hands back a path, a choice or a yes/no; no file is written, reloaded or deleted
 * here, so acting on the answer is the caller's part. Cancelling has its own result: an empty
 * string, Cancel or false. The message boxes show their text as plain text, since names and
 * messages passed in could otherwise be taken for markup.
 */
#include "app/shell/QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "app/shell/UpdateController.h"
#include "app/ui/Icons.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::shell {

namespace {

// Picks the first folder that can be used: the chosen one if it still exists, else Documents, else
// the home folder where the platform reports no Documents location. A remembered folder that has
// since been removed or unmounted therefore falls through to Documents.
QString startFolder(const QString& chosen = {}) {
    if (!chosen.isEmpty() && QDir(chosen).exists()) return chosen;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

// Returns the picked path, or an empty string when the user cancels. The dialog is set up by hand
// because the static QFileDialog helpers give no way to change the labels.
QString QtDialogs::saveFileName(const SaveFileRequest& request) {
    QFileDialog dialog(m_parent, request.title, startFolder(request.startFolder), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which a first save needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // An empty label leaves Qt's own wording in place.
    if (!request.nameLabel.isEmpty()) dialog.setLabelText(QFileDialog::FileName, request.nameLabel);
    if (!request.acceptLabel.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    dialog.selectFile(request.suggestedName);
    // The list is tested as well as the result, because constFirst() must not be called on an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Works like saveFileName, but ExistingFile accepts just one file that is already there, and with
// no folder passed the dialog starts in Documents or home.
QString QtDialogs::openFileName(const OpenFileRequest& request) {
    QFileDialog dialog(m_parent, request.title, startFolder(), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Asks what to do with unsaved changes before `action` goes ahead. An empty `changes` falls back
// to the general sentence about unsaved changes.
StoreDialogs::UnsavedChoice QtDialogs::confirmDiscard(const QString& action, const QString& changes) {
    QMessageBox box(QMessageBox::Warning, ui::localizedText(l10n::L10n::unsavedChangesTitle),
                    changes.isEmpty() ? ui::localizedText(l10n::L10n::openProjectHasUnsavedChanges) : changes,
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    // The action leads the question, so an action "Open" gives "Open: " followed by the localized
    // text.
    box.setInformativeText(action + QStringLiteral(": ") + ui::localizedText(l10n::L10n::saveChangesFirst));
    QPushButton* save = box.addButton(QMessageBox::Save);
    QPushButton* discard = box.addButton(QMessageBox::Discard);
    box.addButton(QMessageBox::Cancel);
    // Enter saves, the answer that loses nothing.
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return UnsavedChoice::Save;
    if (box.clickedButton() == discard) return UnsavedChoice::Discard;
    // Whatever is neither Save nor Discard counts as Cancel, including Escape or closing the box,
    // so changes are dropped on an explicit click alone.
    return UnsavedChoice::Cancel;
}

StoreDialogs::ChangedFileChoice QtDialogs::confirmOverwriteChanged(const QString& fileName) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("File Changed on Disk"),
                    fileName + QStringLiteral(" was changed by another program since it was opened or saved here."),
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Overwrite it with the project shown here, reload it and drop the changes "
                                          "made here, or save the project under another name?"));
    // The roles let each platform order the buttons its own way; the answer is read by comparing
    // button pointers, so it depends on neither position nor label.
    QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* reload = box.addButton(QStringLiteral("Reload"), QMessageBox::ResetRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As…"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter leads to another file name, which leaves both the changed file and the project shown
    // here intact.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite) return ChangedFileChoice::Overwrite;
    if (box.clickedButton() == reload) return ChangedFileChoice::Reload;
    if (box.clickedButton() == saveAs) return ChangedFileChoice::SaveAs;
    return ChangedFileChoice::Cancel;
}

// Asks about a backup name that is already taken: `backupName` is the file in the way, `freeName`
// the name the copy gets under KeepBoth.
StoreDialogs::BackupChoice QtDialogs::confirmReplaceBackup(const QString& backupName, const QString& freeName) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Copy of the Original"),
                    backupName + QStringLiteral(" is already there, and Harlomet Pro did not write it."),
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    // Both names go into one arg() call, which fills the placeholders in a single pass. With
    // chained calls, a backup named "a%2.bak" would have its own "%2" replaced by the second name.
    box.setInformativeText(QStringLiteral("This save keeps a copy of the file it replaces. Replace %1 with that copy, "
                                          "or keep it and write the copy as %2?")
                               .arg(backupName, freeName));
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    QPushButton* keepBoth = box.addButton(QStringLiteral("Keep Both"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keepBoth);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace) return BackupChoice::Replace;
    if (box.clickedButton() == keepBoth) return BackupChoice::KeepBoth;
    return BackupChoice::Cancel;
}

// Puts the file name into the question itself, as in "Delete pump.x?", and leaves the buttons and
// the answer to confirmDeletion.
bool QtDialogs::confirmDelete(const QString& fileName) {
    return confirmDeletion(QStringLiteral("Delete ") + fileName + QLatin1Char('?'),
                           QStringLiteral("This permanently deletes the project file from disk. This can't be undone."));
}

void QtDialogs::showError(const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Reports a failure but offers a way on: true means the user wants to choose another name, false
// that the box was cancelled or closed.
bool QtDialogs::offerSaveAs(const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(ui::localizedText(l10n::L10n::saveUnderAnotherName));
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As…"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == saveAs;
}

bool QtDialogs::confirmDeletion(const QString& title, const QString& message) {
    // The title is passed twice, as window title and as main text, because macOS shows no window
    // title on a message box and the question would be lost there.
    QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(message);
    QPushButton* remove = box.addButton(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Here Enter and Escape both cancel, unlike the save questions, where Enter goes ahead: a
    // deletion takes a deliberate choice of Delete.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == remove;
}

void QtDialogs::showUpdateResult(const UpdateCheckResult& result) {
    QMessageBox box(QMessageBox::Information, updateResultTitle(result), updateResultText(result), QMessageBox::Ok,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    // Lets the user mark and copy the text of the result; this replaces the style's default
    // interaction flags.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void QtDialogs::showAbout() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Harlomet Pro"),
                    QStringLiteral("Harlomet Pro ") + runningVersion(), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    // Fills the place left free by NoIcon. The 64 by 64 is an upper bound in device-independent
    // pixels, as QIcon may return a smaller pixmap but does not scale one up.
    box.setIconPixmap(ui::applicationIcon().pixmap(64, 64));
    box.setInformativeText(QStringLiteral(
        "Design review of the suction and discharge valves of reciprocating gas compressors."));
    box.exec();
}

}  // namespace hlm::app::shell
