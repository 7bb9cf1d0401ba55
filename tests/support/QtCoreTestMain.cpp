// GoogleTest main for the store and model tests: a QCoreApplication only (these
// tests link no Qt Gui or Widgets), with settings and data folders in a fresh
// temporary home.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

#include "support/DesktopLocale.h"
#include "support/TestHome.h"

int main(int argc, char** argv) {
    if (!hlm::test::useFreshHome()) return 2;
    QCoreApplication app(argc, argv);
    hlm::test::nameTestApplication();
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
