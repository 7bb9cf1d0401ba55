#pragma once
// Reads a chosen or dropped file off the GUI thread and turns it into what the
// panel takes: a native PDF, a PDF's text, an image, a text, or an error line.
// Regular files only, at most 20 MB.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace hlm::app::assistant {

struct LoadedAttachment {
    enum class Outcome { NativePdf, PdfAsText, Image, Text, Ignored, Error };
    Outcome outcome = Outcome::Ignored;
    QString fileName{};
    QByteArray bytes{};    //!< the PDF's or the image's bytes as read
    int pages = 0;         //!< of a PDF
    QImage thumbnail{};    //!< the decoded image
    QString imageExtWord{};  //!< "png" or "jpeg"
    //! The input text (request) for a load, the line to append for an error.
    QString text{};
};

//! Reads and decodes one file; blocking, for a worker thread.
LoadedAttachment loadAttachmentFile(const QString& path);

//! Reads on a pool thread and calls `done` on `context`'s thread, unless `context` is gone.
void loadAttachmentAsync(const QString& path, QObject* context, std::function<void(LoadedAttachment)> done);

}  // namespace hlm::app::assistant
