#pragma once
// Reading a file named by the user, the settings or a file manager. Only a
// regular file is read: a named pipe would block the reader until another
// program writes to it, and a device or socket may never end. Anything else is
// refused before it is opened, and checked again on the opened descriptor, so a
// file swapped for a pipe in between is refused too and never waited on.
#include <QByteArray>
#include <QString>

namespace hlm::app {

struct RegularFileRead {
    enum class Status {
        Ok,
        NotRegular,  //!< a folder, named pipe, socket or device; never opened for reading
        Unreadable,  //!< missing, not permitted or failed while reading
    };

    Status status = Status::Unreadable;
    //! The first bytes of the file, at most the bound asked for.
    QByteArray bytes;
    //! Why nothing was read ("it is a named pipe, not a regular file"); empty when Ok.
    QString error;

    bool ok() const { return status == Status::Ok; }
};

//! Reads at most `maxBytes` bytes of the regular file at `path` (a symbolic link
//! counts as the file it points to). Never blocks on what is at the path.
RegularFileRead readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace hlm::app
