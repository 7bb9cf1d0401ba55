#include "app/assistant/widgets/AttachmentLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>
#include <QThreadPool>

#include <poppler-qt6.h>

#include <memory>
#include <utility>

#include "app/assistant/AssistantConstants.h"
#include "app/assistant/AttachmentRules.h"
#include "app/store/RegularFile.h"

namespace hlm::app::assistant {

namespace {

using Outcome = LoadedAttachment::Outcome;

LoadedAttachment failed(const QString& line) { return {.outcome = Outcome::Error, .text = line}; }

LoadedAttachment loadPdf(const QString& name, QByteArray bytes) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked()) return failed(pdfErrorLine(name));
    const int pages = document->numPages();
    if (pdfGoesNatively(bytes.size(), pages)) {
        return {.outcome = Outcome::NativePdf, .fileName = name, .bytes = std::move(bytes), .pages = pages,
                .text = nativePdfRequest()};
    }
    QStringList texts;
    for (int i = 0; i < pages; ++i) {
        if (const std::unique_ptr<Poppler::Page> page = document->page(i)) texts << page->text(QRectF());
    }
    return {.outcome = Outcome::PdfAsText, .fileName = name, .pages = pages, .text = pdfTextRequest(name, texts)};
}

LoadedAttachment loadImage(const QString& name, QByteArray bytes) {
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) return failed(imageErrorLine(name));
    return {.outcome = Outcome::Image, .fileName = name, .bytes = std::move(bytes),
            .thumbnail = image.scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            .imageExtWord = imageExtensionWord(name), .text = imageRequest()};
}

LoadedAttachment loadText(const QString& name, const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return {.outcome = Outcome::Ignored, .fileName = name};
    return {.outcome = Outcome::Text, .fileName = name, .text = textFileRequest(text)};
}

}  // namespace

LoadedAttachment loadAttachmentFile(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const AttachmentKind kind = attachmentKind(name);
    auto unreadable = [&] {
        if (kind == AttachmentKind::Pdf) return failed(pdfErrorLine(name));
        if (kind == AttachmentKind::Image) return failed(imageErrorLine(name));
        return LoadedAttachment{.outcome = Outcome::Ignored, .fileName = name};
    };
    // Devices, pipes and folders are not attachments; a symbolic link counts as what it points to.
    if (!info.exists() || !info.isFile()) return unreadable();
    if (info.size() > kMaxAttachmentBytes) return failed(tooLargeLine(name));
    RegularFileRead file = readRegularFile(path, kMaxAttachmentBytes + 1);
    if (!file.ok()) return unreadable();
    QByteArray bytes = std::move(file.bytes);
    if (bytes.size() > kMaxAttachmentBytes) return failed(tooLargeLine(name));
    switch (kind) {
    case AttachmentKind::Pdf: return loadPdf(name, std::move(bytes));
    case AttachmentKind::Image: return loadImage(name, std::move(bytes));
    case AttachmentKind::Text: return loadText(name, bytes);
    }
    return unreadable();
}

void loadAttachmentAsync(const QString& path, QObject* context, std::function<void(LoadedAttachment)> done) {
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([path, guard, done = std::move(done)] {
        auto loaded = std::make_shared<LoadedAttachment>(loadAttachmentFile(path));
        // The guard is read only on the GUI thread: the application object outlives every panel.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [guard, done, loaded] { if (guard) done(std::move(*loaded)); },
            Qt::QueuedConnection);
    });
}

}  // namespace hlm::app::assistant
