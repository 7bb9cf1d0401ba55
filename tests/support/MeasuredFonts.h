#pragma once
// What a layout test measured its texts in, for its failure messages: a run on
// another machine then says which fonts and metrics it had ("725 vs 725" alone
// does not).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>

#include <string>

namespace hlm::test {

//! The application font and the monospaced one as the machine resolved them, and the advance of a
//! reference text in each: "Sans Serif → DejaVu Sans Book 12 px, "Leistungsaufnahme pro Stufe" 177 px; …".
inline std::string measuredFonts() {
    const QString reference = QStringLiteral("Leistungsaufnahme pro Stufe");
    const auto describe = [&](const QFont& font) {
        const QFontInfo resolved(font);
        return QStringLiteral("\"%1\" → %2 %3 %4 px, \"%5\" %6 px")
            .arg(font.family(), resolved.family(), resolved.styleName())
            .arg(resolved.pixelSize())
            .arg(reference)
            .arg(QFontMetrics(font).horizontalAdvance(reference));
    };
    return (QStringLiteral("fonts measured: ") + describe(QApplication::font()) + QStringLiteral("; ") +
            describe(QFontDatabase::systemFont(QFontDatabase::FixedFont)))
        .toStdString();
}

//! Adds measuredFonts() to every failure reported while it lives (a fixture member or a test's local).
class MeasuredFontsTrace {
public:
    MeasuredFontsTrace() : m_trace(__FILE__, __LINE__, measuredFonts()) {}

private:
    ::testing::ScopedTrace m_trace;
};

}  // namespace hlm::test
