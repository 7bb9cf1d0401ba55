// Harlomet Pro: the program entry. The only arguments read are project files
// handed over by a file manager; everything else comes from the settings.
#include <QApplication>
#include <QStringList>

#include <clocale>

#include "app/ProgramScreens.h"
#include "app/report/PdfReportExporter.h"
#include "app/shell/Application.h"
#include "app/ui/Icons.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    // The application object set the C library to the desktop's locale, whose
    // decimal separator may be a comma; the C library's numbers (and those of
    // the libraries built on it, the JSON reader among them) stay in "C". The
    // editors read typed numbers with either separator and write a point.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName(QStringLiteral("Harlomet"));
    QCoreApplication::setApplicationName(QStringLiteral("Harlomet Pro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HLM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("harlomet-pro"));
    QApplication::setWindowIcon(hlm::app::ui::applicationIcon());

    // Outlives the application's store, which holds it.
    hlm::app::report::PdfReportExporter reportExporter;
    hlm::app::shell::Application app(hlm::app::programScreens());
    app.store().setReportExporter(&reportExporter);
    app.start(QCoreApplication::arguments().mid(1));
    return QApplication::exec();
}
