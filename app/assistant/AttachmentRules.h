#pragma once
// How a chosen or dropped file becomes an attachment or input text: its kind
// by extension, the limits of a native PDF, the text cut and the request texts.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace hlm::app::assistant {

enum class AttachmentKind { Pdf, Image, Text };

//! By the lower-cased extension: "pdf"; "png", "jpg", "jpeg"; anything else is text.
AttachmentKind attachmentKind(const QString& fileName);
//! "jpeg" for a .jpg or .jpeg file, else "png"; the media type is "image/" and this word.
QString imageExtensionWord(const QString& fileName);

//! A PDF of at most 30 MB and 100 pages goes as a document; a larger one as text.
bool pdfGoesNatively(std::int64_t bytes, std::int64_t pages);

//! Text longer than 12000 characters (as perceived, not bytes) cut to its first
//! 12000 with "\n[… truncated]" after it.
QString cutText(const QString& text);

//! @name Input texts after a load
//! @{
QString nativePdfRequest();
QString imageRequest();
//! The request with the PDF's page texts when it is too large to go natively.
QString pdfTextRequest(const QString& fileName, const QStringList& pageTexts);
QString textFileRequest(const QString& text);
QString pdfErrorLine(const QString& fileName);
QString imageErrorLine(const QString& fileName);
QString tooLargeLine(const QString& fileName);
//! @}

}  // namespace hlm::app::assistant
