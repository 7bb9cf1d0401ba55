#pragma once
// The PDF report writer registered with the store. It builds and paginates
// every page first (so each sheet's label counts the real sheets), then paints
// one A4 sheet per turn of the event loop onto a vector QPdfWriter (595 × 842
// pt at 72 dpi, so one unit is one point) that writes through a QSaveFile: the
// window stays responsive, and a file that could not be written completely
// never replaces an existing one and is never opened.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "app/store/ReportExporter.h"

namespace hlm::app::report {

class PdfReportExporter final : public QObject, public ReportExporter {
    Q_OBJECT
public:
    //! Opens a written file; the default hands it to the desktop's viewer.
    using FileOpener = std::function<void(const QString& path)>;

    explicit PdfReportExporter(QObject* parent = nullptr);
    ~PdfReportExporter() override;

    void setFileOpener(FileOpener opener) { m_openFile = std::move(opener); }

    //! Starts writing; `finished` is called once, after the last sheet or on
    //! the first failure. A second export while one runs is refused.
    void exportReport(const ReportExportRequest& request, ReportExportFinished finished) override;

    bool isBusy() const { return m_run != nullptr; }

private:
    struct Run;
    void paintNextSheet();
    void finish(const QString& error);

    FileOpener m_openFile;
    std::unique_ptr<Run> m_run;
};

}  // namespace hlm::app::report
