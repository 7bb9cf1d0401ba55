// Files the user attaches: PDFs natively or as their text, images with their
// media type, text cut at 12000 characters, and files that are refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "app/assistant/AssistantConstants.h"
#include "app/assistant/widgets/AttachmentLoader.h"

namespace hlm::test {
namespace {

using app::assistant::LoadedAttachment;
using app::assistant::loadAttachmentFile;
using Outcome = LoadedAttachment::Outcome;

// Writes small files into a temporary directory, hands their paths to loadAttachmentFile and
// checks the outcome, bytes and text that come back. Two helpers create a file and return its
// path, finished and closed, so a call can be nested straight inside the loader call. Each test
// has its own QTemporaryDir, which deletes its files when the test ends, so loading must happen
// while it is in scope. The text doubles as the message for the chat: an instruction on success, a
// bracketed note on an error.
QString writePdf(const QTemporaryDir& dir, const QString& name, int pages) {
    const QString path = dir.filePath(name);
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int i = 1; i <= pages; ++i) {
        // QPdfWriter starts on a first page of its own, so 100 pages need 99 calls. A call for i =
        // 1 would leave a blank page in front and push the 100-page file over the limit.
        if (i > 1) writer.newPage();
        painter.drawText(200, 400, QStringLiteral("Bore 250 mm page %1").arg(i));
    }
    return path;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // QFile buffers what it writes; its destructor closes and flushes it, so the bytes are on disk
    // before the caller uses the path.
    return file.fileName();
}

TEST(AttachmentLoader, PdfGoesNativelyUpToOneHundredPagesElseAsText) {
    QTemporaryDir dir;
    const LoadedAttachment native = loadAttachmentFile(writePdf(dir, "datasheet.pdf", 100));
    EXPECT_EQ(native.outcome, Outcome::NativePdf);
    EXPECT_EQ(native.pages, 100);
    EXPECT_EQ(native.fileName, "datasheet.pdf");
    EXPECT_TRUE(native.bytes.startsWith("%PDF"));
    EXPECT_EQ(native.text,
              "Extract all compressor parameters from this datasheet PDF (all stages, gas analysis, valve data).");

    // One page past the limit switches to extracted text, and bytes stays empty so that the PDF is
    // not carried twice.
    const LoadedAttachment text = loadAttachmentFile(writePdf(dir, "long.pdf", 101));
    EXPECT_EQ(text.outcome, Outcome::PdfAsText);
    EXPECT_TRUE(text.bytes.isEmpty());
    EXPECT_TRUE(text.text.startsWith("Extract all compressor parameters from this datasheet:\n\n--- long.pdf (too large "
                                     "for native upload — text only) ---\nBore 250 mm page 1"));
    EXPECT_TRUE(text.text.contains("page 101"));
}

TEST(AttachmentLoader, ImagesKeepTheirBytesAndMediaTypeWord) {
    QTemporaryDir dir;
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The upper-case suffix must be recognised too, and "JPG" has to become "jpeg", the word used
    // in the media type image/jpeg.
    for (const auto& [name, format, word] : {std::tuple{"PHOTO.JPG", "JPG", "jpeg"}, std::tuple{"photo.png", "PNG", "png"}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        ASSERT_TRUE(image.save(path, format));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const LoadedAttachment loaded = loadAttachmentFile(path);
        EXPECT_EQ(loaded.outcome, Outcome::Image);
        // JPEG is lossy, so decoding and saving again would change the bytes; equality shows that
        // the file is passed on untouched.
        EXPECT_EQ(loaded.bytes, file.readAll());
        EXPECT_EQ(loaded.imageExtWord, word);
        EXPECT_EQ(loaded.text, "Extract all compressor parameters visible in this datasheet image.");
    }
}

TEST(AttachmentLoader, TextIsReadAsUtf8AndOtherBytesAreIgnored) {
    QTemporaryDir dir;
    const LoadedAttachment notes = loadAttachmentFile(writeFile(dir, "notes", "Bore: 250 mm\nµ = 0.3"));
    EXPECT_EQ(notes.outcome, Outcome::Text);
    EXPECT_EQ(notes.text, QStringLiteral("Extract compressor parameters from this text:\n\nBore: 250 mm\nµ = 0.3"));
    // The length 4 is needed because the third byte is zero and would end a C string after two.
    // 0xff never occurs in UTF-8, so the content cannot pass as text.
    EXPECT_EQ(loadAttachmentFile(writeFile(dir, "data.bin", QByteArray("\xff\xfe\x00\x81", 4))).outcome, Outcome::Ignored);
}

TEST(AttachmentLoader, RefusesWhatIsNoRegularFileOrTooLarge) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pdf"));
    const LoadedAttachment folder = loadAttachmentFile(dir.filePath("folder.pdf"));
    EXPECT_EQ(folder.outcome, Outcome::Error);
    EXPECT_EQ(folder.text, "\n[Could not read PDF: folder.pdf]");

    QFile big(dir.filePath("big.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit, with no image data written. The size message, not "Could not read
    // image", shows that the size is judged before the content.
    ASSERT_TRUE(big.resize(app::assistant::kMaxAttachmentBytes + 1));
    big.close();
    const LoadedAttachment tooLarge = loadAttachmentFile(big.fileName());
    EXPECT_EQ(tooLarge.outcome, Outcome::Error);
    EXPECT_EQ(tooLarge.text, "\n[File too large to attach (over 20 MB): big.png]");

    const LoadedAttachment broken = loadAttachmentFile(writeFile(dir, "broken.pdf", "not a pdf"));
    EXPECT_EQ(broken.text, "\n[Could not read PDF: broken.pdf]");
    const LoadedAttachment badImage = loadAttachmentFile(writeFile(dir, "bad.jpeg", "not an image"));
    EXPECT_EQ(badImage.text, "\n[Could not read image: bad.jpeg]");
    // A path that does not exist gives Ignored, unlike the folder above, which exists and gives
    // Error.
    EXPECT_EQ(loadAttachmentFile(dir.filePath("missing.txt")).outcome, Outcome::Ignored);
}

}  // namespace
}  // namespace hlm::test
