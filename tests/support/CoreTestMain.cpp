// GoogleTest main for the core tests, under the desktop's locale.
#include <gtest/gtest.h>

#include "support/DesktopLocale.h"

int main(int argc, char** argv) {
    if (!hlm::test::takeDesktopLocale()) return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
