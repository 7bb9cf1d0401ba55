// GoogleTest main for the widget tests: a QApplication on the offscreen
// platform, with settings and data folders in a fresh temporary home.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "support/TestHome.h"

int main(int argc, char** argv) {
    if (!hlm::test::useFreshHome()) return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    hlm::test::nameTestApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
