// GoogleTest main for the widget tests: a QApplication on the offscreen
// platform, with settings and data folders in a fresh temporary home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

#include "support/DesktopLocale.h"
#include "support/TestHome.h"

int main(int argc, char** argv) {
    if (!hlm::test::useFreshHome()) return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    hlm::test::nameTestApplication();
    // A layout test run again in another interface font (a face fontconfig gives no alias of its own,
    // such as a condensed one), at the size the desktop gave.
    if (const char* family = std::getenv("HLM_TEST_INTERFACE_FONT"); family && *family) {
        QFont font = QApplication::font();
        font.setFamily(QString::fromUtf8(family));
        QApplication::setFont(font);
    }
    // The application object took the desktop's locale for the C library and for
    // Qt's default QLocale alike; the decimal-comma runs check both.
    if (!hlm::test::decimalCommaRunHasItsLocale()) return 2;
    if (hlm::test::decimalCommaRun() && QLocale().decimalPoint() != QStringLiteral(",")) {
        std::fputs("The decimal-comma run's default QLocale writes no decimal comma.\n", stderr);
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
