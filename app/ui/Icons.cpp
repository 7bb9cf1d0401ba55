#include "app/ui/Icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>

#include "core/util/Checked.h"

// The icons live in a static library: its resource initialiser would be dropped
// by the linker unless something calls it, so the first icon request does.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace hlm::app::ui {

namespace {

void ensureResources() {
    static const bool done = [] {
        initIconResources();
        return true;
    }();
    (void)done;
}

}  // namespace

QPixmap symbolPixmap(const QString& name, const QColor& color, int sizePx, double devicePixelRatio) {
    ensureResources();
    const QString path = QStringLiteral(":/icons/") + name;
    if (sizePx <= 0 || !QFile::exists(path)) return {};
    const double dpr = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    const int px = util::roundToInt<int>(sizePx * dpr, sizePx);
    const QString key = QStringLiteral("hlm-symbol:%1:%2:%3").arg(name, color.name(QColor::HexArgb)).arg(px);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;

    QPixmap pm = QIcon(path).pixmap(QSize(px, px), 1.0);
    if (pm.isNull()) return {};
    pm.setDevicePixelRatio(1.0);
    {
        // Keep the outline's coverage, replace its colour.
        QPainter p(&pm);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pm.rect(), color);
    }
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon symbolIcon(const QString& name, const QColor& color) {
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 48, 64}) {
        for (const double dpr : {1.0, 2.0}) {
            const QPixmap pm = symbolPixmap(name, color, size, dpr);
            if (!pm.isNull()) icon.addPixmap(pm);
        }
    }
    return icon;
}

QIcon applicationIcon() {
    ensureResources();
    return QIcon(QStringLiteral(":/icons/app"));
}

}  // namespace hlm::app::ui
