/*
 * Turns the bytes of a project file into a project and back, reporting failures as a status with a
 * text. read() limits the size and passes the bytes to decode(), which translates the core
 * decoder's result into the application's own type. write() encodes first, then saves the backup
 * if one is given, then the project, both through writeWhole. Each step starts only after the one
 * before it succeeded, so a failed encoding or backup leaves the project file untouched.
 */
#include "app/store/ProjectDocument.h"

#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "app/store/RegularFile.h"
#include "app/ui/Text.h"
#include "core/model/ProjectFile.h"

namespace hlm::app {

namespace {

// Replaces the file at `path` by `bytes` atomically; the system's reason when
// that failed. Unbuffered, so that a full disk fails a write here rather than
// a flush inside QSaveFile::commit, which would still move the short
// temporary file into place. The data reaches the disk before it replaces
// the old file, so a disk that fills only then fails the save too.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and moves it into place on commit, so each early return
    // below leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    // A write may take only part of the data, so the loop resumes at the offset reached. Empty
    // content skips the loop and still produces an empty file.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as a failure too, since a write that makes no progress would keep the loop
        // running forever.
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    // With no Qt buffer in between, the kernel already has every byte here, so the sync covers the
    // whole content.
    if (::fsync(file.handle()) != 0) {
        // errno is turned into text before cancelWriting, whose own system calls could overwrite
        // it.
        const QString reason = QString::fromStdString(std::generic_category().message(errno));
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace

DocumentReadResult ProjectDocument::read(const QString& path) {
    // One byte past the limit tells a file that is too large, whatever size it reported.
    const RegularFileRead file = readRegularFile(path, model::ProjectFile::kMaxFileBytes + 1);
    if (!file.ok()) {
        DocumentReadResult result;
        result.status = DocumentReadResult::Status::Unreadable;
        result.error = file.error;
        return result;
    }
    return decode(file.bytes);
}

DocumentReadResult ProjectDocument::decode(const QByteArray& bytes) {
    using Status = DocumentReadResult::Status;
    DocumentReadResult result;
    // Set before the outcome is known, so content that fails to decode is still handed back; only
    // an unreadable file yields no bytes.
    result.bytes = bytes;
    const model::DecodeResult decoded =
        model::ProjectFile::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // There is no default label, so compilers that check enum switches can point out a status
    // added later.
    switch (decoded.status) {
        case model::DecodeResult::Status::Ok:
            result.status = Status::Ok;
            result.project = decoded.project;
            // A successful decode can still carry remarks. These lists are filled in this case
            // only and stay empty for the failures, which set an error text instead.
            for (const std::string& member : decoded.fallbacks) result.fallbacks << ui::toQString(member);
            for (const std::string& member : decoded.cutTexts) result.cutTexts << ui::toQString(member);
            for (const std::string& member : decoded.repeatedMembers) result.repeatedMembers << ui::toQString(member);
            for (const std::string& element : decoded.keptUnread) result.keptUnread << ui::toQString(element);
            for (const std::string& member : decoded.missingMembers) result.missingMembers << ui::toQString(member);
            break;
        case model::DecodeResult::Status::NotJson:
            result.status = Status::NotJson;
            result.error = ui::toQString(decoded.error);
            break;
        case model::DecodeResult::Status::NotAProject:
            result.status = Status::NotAProject;
            result.error = ui::toQString(decoded.error);
            break;
        case model::DecodeResult::Status::TooLarge:
            result.status = Status::TooLarge;
            result.error = ui::toQString(decoded.error);
            break;
        case model::DecodeResult::Status::TooDeep:
            result.status = Status::TooDeep;
            result.error = ui::toQString(decoded.error);
            break;
    }
    return result;
}

DocumentWriteResult ProjectDocument::write(const model::HLMProject& project, const QString& path,
                                           const std::optional<DocumentBackup>& backup) {
    using Status = DocumentWriteResult::Status;
    DocumentWriteResult result;
    const model::EncodeResult encoded = model::ProjectFile::encode(project);
    if (!encoded.ok()) {
        result.status = Status::EncodingFailed;
        result.error = ui::toQString(encoded.error);
        return result;
    }
    const QByteArray bytes = QByteArray::fromStdString(encoded.text);

    if (backup) {
        // The backup comes first, so the original bytes are on disk under their other path before
        // the project file is replaced.
        if (const std::optional<QString> error = writeWhole(backup->path, backup->bytes)) {
            result.status = Status::WriteFailed;
            result.error = QStringLiteral("could not keep a copy of the original file as %1: %2").arg(backup->path, *error);
            return result;
        }
    }

    // When this fails after a successful backup, the backup file stays where it was written.
    if (const std::optional<QString> error = writeWhole(path, bytes)) {
        result.status = Status::WriteFailed;
        result.error = *error;
        return result;
    }
    result.status = Status::Ok;
    // Exactly the bytes now on disk, the form that FileWatch::setKnownContent takes to recognise
    // the store's own save.
    result.bytes = bytes;
    return result;
}

}  // namespace hlm::app
