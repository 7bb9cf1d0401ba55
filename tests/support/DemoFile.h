#pragma once
// The shipped demo project's file, where the store finds it.
#include <QDir>
#include <QString>

#include "app/store/ProjectStore.h"

namespace hlm::test {

inline QString demoPath() {
    return QDir(app::ProjectStore::demoFolderPath()).filePath(QString(app::ProjectStore::kDemoProjectName) + ".hmp");
}

}  // namespace hlm::test
