#pragma once
// The questions and notices of the main window (deleting a saved project, the
// update check's outcome, About), behind a small interface: QtDialogs shows
// them, tests answer them from a script.
#include <QString>

namespace hlm::app::shell {

struct UpdateCheckResult;

class ShellDialogs {
public:
    virtual ~ShellDialogs() = default;
    //! Asks to confirm a permanent deletion; true for "Delete".
    virtual bool confirmDeletion(const QString& title, const QString& message) = 0;
    //! Shows what an update check found.
    virtual void showUpdateResult(const UpdateCheckResult& result) = 0;
    //! The About box.
    virtual void showAbout() = 0;
};

}  // namespace hlm::app::shell
