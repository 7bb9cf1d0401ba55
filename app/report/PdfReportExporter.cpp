/*
 * Runs one PDF export at a time as a chain of event-loop turns around the shared m_run.
 * exportReport refuses the request or sets up the run, and paintNextSheet then queues itself again
 * until the sheets are used up and the file is committed. Once m_run is set, success and failure
 * both leave through finish, which gives up the run, restores the cursor and reports the outcome.
 */
#include "app/report/PdfReportExporter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <vector>

#include "app/report/ReportLayout.h"
#include "app/report/ReportPages.h"
#include "app/store/ResultNotes.h"

namespace hlm::app::report {

namespace {

// One device unit is one point.
constexpr int kPdfResolutionDpi = 72;

}  // namespace

// Members are destroyed in reverse order, so the painter goes before the writer it draws on, and
// the writer before the file it writes to. Keep these three in this order.
struct PdfReportExporter::Run {
    std::vector<ReportSheet> sheets;
    std::size_t next = 0;
    QString path;
    ReportExportFinished finished;
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
};

PdfReportExporter::PdfReportExporter(QObject* parent)
    : QObject(parent),
      m_openFile([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }) {}

PdfReportExporter::~PdfReportExporter() {
    // An export cut short by closing leaves the destination as it was.
    if (m_run) {
        if (m_run->painter.isActive()) m_run->painter.end();
        m_run->file.cancelWriting();
        QGuiApplication::restoreOverrideCursor();
    }
}

void PdfReportExporter::exportReport(const ReportExportRequest& request, ReportExportFinished finished) {
    if (m_run) {
        if (finished) finished({.error = QStringLiteral("another report is being written")});
        return;
    }
    if (const std::optional<QString> refusal = reportRefusal(request)) {
        if (finished) finished({.error = *refusal});
        return;
    }
    auto run = std::make_unique<Run>();
    run->path = request.destinationPath;
    run->finished = std::move(finished);
    run->sheets = paginateReport(buildReportPages(request));
    run->file.setFileName(request.destinationPath);
    // Set before the file is opened, because finish takes the run from m_run and dereferences it
    // without a check.
    m_run = std::move(run);
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));

    if (!m_run->file.open(QIODevice::WriteOnly)) {
        finish(m_run->file.errorString());
        return;
    }
    m_run->writer = std::make_unique<QPdfWriter>(&m_run->file);
    QPdfWriter& writer = *m_run->writer;
    writer.setResolution(kPdfResolutionDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPageWidthPt, kPageHeightPt), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(QStringLiteral("Compressor Valve Assessment Report"));
    writer.setCreator(QStringLiteral("Harlomet Pro"));
    if (!m_run->painter.begin(&writer)) {
        finish(QStringLiteral("the PDF page could not be started"));
        return;
    }
    m_run->painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QTimer::singleShot(0, this, &PdfReportExporter::paintNextSheet);
}

void PdfReportExporter::paintNextSheet() {
    if (!m_run) return;
    Run& run = *m_run;
    if (run.next < run.sheets.size()) {
        // The writer already has its first page once the painter has begun, so a further page is
        // asked for from the second sheet on: three sheets take two calls.
        if (run.next > 0 && !run.writer->newPage()) {
            finish(QStringLiteral("a further PDF page could not be started"));
            return;
        }
        const int count = static_cast<int>(run.sheets.size());
        paintReportSheet(run.painter, run.sheets[run.next], static_cast<int>(run.next) + 1, count);
        ++run.next;
        QTimer::singleShot(0, this, &PdfReportExporter::paintNextSheet);
        return;
    }
    // Ending the painter makes the writer complete the PDF, which must reach the file before
    // commit puts it in the destination's place.
    run.painter.end();
    if (!run.file.commit()) {
        finish(run.file.errorString());
        return;
    }
    finish({});
}

// An empty error means success. The run is moved out first, so isBusy is already false when the
// callback runs and it may start another export.
void PdfReportExporter::finish(const QString& error) {
    std::unique_ptr<Run> run = std::move(m_run);
    if (!error.isEmpty()) {
        if (run->painter.isActive()) run->painter.end();
        run->file.cancelWriting();
    }
    // The run owns both the path and the callback, so they are taken out before it is destroyed.
    const QString path = run->path;
    const ReportExportFinished finished = std::move(run->finished);
    run.reset();
    QGuiApplication::restoreOverrideCursor();
    if (error.isEmpty() && m_openFile) m_openFile(path);
    if (finished) finished({.error = error});
}

}  // namespace hlm::app::report
