#pragma once
// The copies of a project file kept before a save replaces a file that was read
// with losses ("x.hmp.bak"). A copy holds what the program could not read, so a
// later save never replaces it: a document that is this program's own output
// (written by a save, in this run or an earlier one) lost nothing in its reading
// that its save did not, so it needs no copy; the program's own .bak stays, and a
// copy of another file takes the next free name ("x.hmp.2.bak"); a .bak the user
// keeps there is replaced only when the user says so. The files this program
// wrote, documents and copies, are remembered in the settings by their content.
#include <QByteArray>
#include <QString>

namespace hlm::app {

//! Where the copy of a document goes before a save replaces it.
struct BackupPlan {
    enum class Kind {
        Write,        //!< write the copy to `path`, where nothing is or this program's own copy was
        NotDue,       //!< the document is this program's own output, or `path` holds it already
        Ask,          //!< `path` holds a file this program did not write; `freePath` is free
        NoFreeName,   //!< every name a copy may take is taken
    };

    Kind kind = Kind::Write;
    QString path;
    //! The next free numbered name, for a copy kept beside a file that is asked about.
    QString freePath;
};

struct BackupCopies {
    static constexpr const char* kWrittenKey = "hmp.filesWritten";
    //! Files remembered at most (one entry per path), the newest first.
    static constexpr qsizetype kMaxRemembered = 200;
    //! Numbered copies of one document at most ("x.hmp.99.bak").
    static constexpr int kMaxNumber = 99;

    //! "x.hmp.bak" for number 1, else "x.hmp.<number>.bak".
    static QString copyPath(const QString& documentPath, int number = 1);
    //! Where the copy of `original`, the bytes of the document at `documentPath`, goes.
    static BackupPlan plan(const QString& documentPath, const QByteArray& original);
    //! Whether this program wrote `content` to `path` (a document or a copy), in this run or an earlier one.
    static bool writtenHere(const QString& path, const QByteArray& content);
    static void rememberWritten(const QString& path, const QByteArray& content);
};

}  // namespace hlm::app
