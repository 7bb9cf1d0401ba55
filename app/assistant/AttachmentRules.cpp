/*
 * Sorts a file by its name and builds the texts that go with it into the chat. The file's content
 * is not looked at for the kind, only its extension. Text taken from a file passes through
 * cutText, while the instruction in front of it stays outside the limit.
 */
#include "app/assistant/AttachmentRules.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

#include "app/assistant/AssistantConstants.h"

namespace hlm::app::assistant {

AttachmentKind attachmentKind(const QString& fileName) {
    // suffix() is what follows the last dot: "a.b.PDF" gives "pdf", and a name without a dot gives
    // an empty word and so Text.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("pdf")) return AttachmentKind::Pdf;
    if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        return AttachmentKind::Image;
    }
    return AttachmentKind::Text;
}

QString imageExtensionWord(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    return ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") ? QStringLiteral("jpeg") : QStringLiteral("png");
}

bool pdfGoesNatively(std::int64_t bytes, std::int64_t pages) {
    // Both limits are inclusive and both must hold: 100 pages can pass, 101 cannot, however small
    // the file.
    return bytes <= kNativePdfMaxBytes && pages <= kNativePdfMaxPages;
}

QString cutText(const QString& text) {
    // Counting graphemes keeps a letter and its combining accent, or a surrogate pair, together at
    // the cut.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++characters == kTextCutCharacters) {
            const qsizetype end = finder.position();
            // A text of exactly 12000 characters ends at this boundary and is returned without the
            // note.
            if (end >= text.size()) return text;
            return text.left(end) + QStringLiteral("\n[… truncated]");
        }
    }
    return text;
}

QString nativePdfRequest() {
    return QStringLiteral("Extract all compressor parameters from this datasheet PDF (all stages, gas analysis, valve data).");
}

QString imageRequest() { return QStringLiteral("Extract all compressor parameters visible in this datasheet image."); }

QString pdfTextRequest(const QString& fileName, const QStringList& pageTexts) {
    // This heading counts towards the 12000 characters, so a long file name leaves less room for
    // the pages.
    QString text = QStringLiteral("--- ") + fileName + QStringLiteral(" (too large for native upload — text only) ---\n");
    for (const QString& page : pageTexts) {
        if (!page.isEmpty()) text += page + QLatin1Char('\n');
    }
    return QStringLiteral("Extract all compressor parameters from this datasheet:\n\n") + cutText(text);
}

QString textFileRequest(const QString& text) {
    return QStringLiteral("Extract compressor parameters from this text:\n\n") + cutText(text);
}

QString pdfErrorLine(const QString& fileName) { return QStringLiteral("\n[Could not read PDF: ") + fileName + ']'; }

QString imageErrorLine(const QString& fileName) { return QStringLiteral("\n[Could not read image: ") + fileName + ']'; }

QString tooLargeLine(const QString& fileName) {
    return QStringLiteral("\n[File too large to attach (over 20 MB): ") + fileName + ']';
}

}  // namespace hlm::app::assistant
