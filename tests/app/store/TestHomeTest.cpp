// The temporary home a test program runs in lies in the folder for temporary
// files and is there while the tests run; that the program's end removes it is
// checked from outside (support/TestHomeRemoved.cmake).
#include <gtest/gtest.h>

#include <QDir>

TEST(TestHome, LiesInTheFolderForTemporaryFiles) {
    const QString home = QDir::homePath();
    EXPECT_TRUE(home.startsWith(QDir::tempPath() + QStringLiteral("/hlm-test-home-"))) << home.toStdString();
    EXPECT_TRUE(QDir(home).exists());
}
