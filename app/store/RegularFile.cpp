#include "app/store/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hlm::app {

namespace {

// Worded as QFile words it: the common failures in the program's own English whatever the desktop's
// message language, so a reason reads the same as one QFile gives.
QString systemReason(int error) { return qt_error_string(error); }

//! What a file that is not a regular file is, for the refusal.
QString notRegularReason(mode_t mode) {
    const auto kind = [mode]() -> const char* {
        if (S_ISDIR(mode)) return "a folder";
        if (S_ISFIFO(mode)) return "a named pipe";
        if (S_ISSOCK(mode)) return "a socket";
        if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
        return "a special file";
    }();
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

RegularFileRead failure(RegularFileRead::Status status, QString error) {
    return RegularFileRead{.status = status, .bytes = {}, .error = std::move(error)};
}

}  // namespace

RegularFileRead readRegularFile(const QString& path, qint64 maxBytes) {
    using Status = RegularFileRead::Status;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return failure(Status::Unreadable, systemReason(errno));
    if (!S_ISREG(info.st_mode)) return failure(Status::NotRegular, notRegularReason(info.st_mode));
    // Not blocking, in case a pipe took the file's place since it was looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure(Status::Unreadable, systemReason(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(Status::Unreadable, file.errorString());
    }
    if (::fstat(fd, &info) != 0) return failure(Status::Unreadable, systemReason(errno));
    if (!S_ISREG(info.st_mode)) return failure(Status::NotRegular, notRegularReason(info.st_mode));
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) return failure(Status::Unreadable, file.errorString());
    return RegularFileRead{.status = Status::Ok, .bytes = std::move(bytes), .error = {}};
}

}  // namespace hlm::app
