#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace hlm::test {

//! Grabs `widget` into the build folder (grabs/<name>.png) for a look by eye;
//! true when the picture has the widget's size and is not one flat colour.
inline bool grabShowsSomething(QWidget& widget, const QString& name) {
    const QImage image = widget.grab().toImage();
    const QString folder = QStringLiteral(HLM_TEST_OUTPUT_DIR "/grabs");
    if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) return false;
    if (image.size() != widget.size() * widget.devicePixelRatio()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first) return true;
        }
    }
    return false;
}

}  // namespace hlm::test
