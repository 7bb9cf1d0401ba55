#pragma once
// Reading and writing one project document on disk. Writes are atomic (a
// temporary file moved into place), so a failed save never leaves half a file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/model/HLMProject.h"

namespace hlm::app {

struct DocumentReadResult {
    enum class Status {
        Ok,
        Unreadable,   //!< the file could not be read, or is no regular file (a pipe, a folder)
        NotJson,      //!< not a JSON text
        NotAProject,  //!< JSON, but not a project document
        TooLarge,     //!< longer than model::ProjectFile::kMaxFileBytes, or more stages than model::kMaxFileStageCount
        TooDeep,      //!< nested deeper than model::ProjectFile::kMaxNestingDepth; not decoded
    };

    Status status = Status::Unreadable;
    std::optional<model::HLMProject> project;  //!< set only when status is Ok
    //! Members that could not be read and took their fallbacks.
    QStringList fallbacks;
    //! Texts longer than their bound, cut there (model::DecodeResult::cutTexts).
    QStringList cutTexts;
    //! Members given more than once, read at their last value (model::DecodeResult::repeatedMembers).
    QStringList repeatedMembers;
    //! List elements not read, kept as written (model::DecodeResult::keptUnread).
    QStringList keptUnread;
    //! Members a project file always holds that were missing (model::DecodeResult::missingMembers).
    QStringList missingMembers;
    //! The bytes read (also when decoding failed).
    QByteArray bytes;
    //! Why the file could not be used; empty when status is Ok.
    QString error;

    bool ok() const { return status == Status::Ok; }
};

struct DocumentWriteResult {
    enum class Status {
        Ok,
        EncodingFailed,  //!< a value could not be written (NaN, infinity); nothing was written
        WriteFailed,     //!< the file system refused; the previous file is untouched
    };

    Status status = Status::WriteFailed;
    QByteArray bytes;  //!< the document text written (empty unless Ok)
    QString error;     //!< empty when Ok

    bool ok() const { return status == Status::Ok; }
};

//! A copy of the file a save replaces, written before it: where, and the bytes read from the file.
struct DocumentBackup {
    QString path;
    QByteArray bytes;
};

struct ProjectDocument {
    //! Reads and decodes the regular file at `path` (readRegularFile: never
    //! waits on a pipe); reads no more than one byte past model::ProjectFile::kMaxFileBytes.
    static DocumentReadResult read(const QString& path);
    //! Decodes document bytes already read.
    static DocumentReadResult decode(const QByteArray& bytes);

    //! Encodes `project` and replaces the file at `path` atomically. A `backup`
    //! is written first, atomically too (replacing whatever is at its path:
    //! the caller chose it); a failed copy fails the save, so the original is never lost.
    static DocumentWriteResult write(const model::HLMProject& project, const QString& path,
                                     const std::optional<DocumentBackup>& backup = std::nullopt);
};

}  // namespace hlm::app
