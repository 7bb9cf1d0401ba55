// GoogleTest main for the store and model tests: a QCoreApplication only (these
// tests link no Qt Gui or Widgets), with settings and data folders in a fresh
// temporary home.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/TestHome.h"

int main(int argc, char** argv) {
    if (!hlm::test::useFreshHome()) return 2;
    QCoreApplication app(argc, argv);
    hlm::test::nameTestApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
