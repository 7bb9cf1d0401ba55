#pragma once
// Writing and reading project documents and raw bytes in the application tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/model/HLMProject.h"
#include "core/model/ProjectFile.h"

namespace hlm::test {

inline void writeBytes(const QString& filePath, const QByteArray& bytes) {
    QFile f(filePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

//! Writes `project` as a document at `filePath`.
inline void writeDocument(const model::HLMProject& project, const QString& filePath) {
    const auto encoded = model::ProjectFile::encode(project);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    writeBytes(filePath, QByteArray::fromStdString(encoded.text));
}

inline QByteArray readBytes(const QString& filePath) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace hlm::test
