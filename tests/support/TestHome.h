#pragma once
// Settings and data folders of an application test in a fresh temporary home,
// so no test reads or writes the user's own.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace hlm::test {

//! Points HOME and the XDG folders at a new temporary directory, removed with
//! all it holds when the test program ends; false when it cannot be made.
inline bool useFreshHome() {
    // Made at the start of main, before any other static of the program that is
    // made on first use, so it is removed after those: nothing they write on the
    // way out lands in a folder made again.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/hlm-test-home-XXXXXX"));
    if (!home.isValid()) return false;
    const std::string h = home.path().toStdString();
    setenv("HOME", h.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").c_str(), 1);
    return true;
}

//! The names under which QSettings and QStandardPaths file the test's data.
inline void nameTestApplication() {
    QCoreApplication::setOrganizationName("HarlometTest");
    QCoreApplication::setApplicationName("HarlometProTest");
}

}  // namespace hlm::test
