#include "app/store/ProjectDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string_view>

#include "app/ui/Text.h"
#include "core/model/ProjectFile.h"

namespace hlm::app {

DocumentReadResult ProjectDocument::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DocumentReadResult result;
        result.status = DocumentReadResult::Status::Unreadable;
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        DocumentReadResult result;
        result.status = DocumentReadResult::Status::Unreadable;
        result.error = file.errorString();
        return result;
    }
    return decode(bytes);
}

DocumentReadResult ProjectDocument::decode(const QByteArray& bytes) {
    using Status = DocumentReadResult::Status;
    DocumentReadResult result;
    result.bytes = bytes;
    const model::DecodeResult decoded =
        model::ProjectFile::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    switch (decoded.status) {
        case model::DecodeResult::Status::Ok:
            result.status = Status::Ok;
            result.project = decoded.project;
            for (const std::string& member : decoded.fallbacks) result.fallbacks << ui::toQString(member);
            break;
        case model::DecodeResult::Status::NotJson:
            result.status = Status::NotJson;
            result.error = ui::toQString(decoded.error);
            break;
        case model::DecodeResult::Status::NotAProject:
            result.status = Status::NotAProject;
            result.error = ui::toQString(decoded.error);
            break;
    }
    return result;
}

DocumentWriteResult ProjectDocument::write(const model::HLMProject& project, const QString& path,
                                           const QString& backupPath) {
    using Status = DocumentWriteResult::Status;
    DocumentWriteResult result;
    const model::EncodeResult encoded = model::ProjectFile::encode(project);
    if (!encoded.ok()) {
        result.status = Status::EncodingFailed;
        result.error = ui::toQString(encoded.error);
        return result;
    }
    const QByteArray bytes = QByteArray::fromStdString(encoded.text);

    if (!backupPath.isEmpty() && QFileInfo::exists(path)) {
        // QFile::copy never overwrites; an older copy gives way to the newer original.
        if (QFileInfo::exists(backupPath)) QFile::remove(backupPath);
        if (!QFile::copy(path, backupPath)) {
            result.status = Status::WriteFailed;
            result.error = QStringLiteral("could not keep a copy of the original file as %1").arg(backupPath);
            return result;
        }
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.status = Status::WriteFailed;
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    result.status = Status::Ok;
    result.bytes = bytes;
    return result;
}

}  // namespace hlm::app
