// GoogleTest main for the application tests: a QApplication on the offscreen
// platform, with settings and data folders in a fresh temporary home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    char home[] = "/tmp/hlm-test-home-XXXXXX";
    if (mkdtemp(home) == nullptr) return 2;
    const std::string h = home;
    setenv("HOME", h.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("HarlometTest");
    QCoreApplication::setApplicationName("HarlometProTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
