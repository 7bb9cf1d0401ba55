#pragma once
// The program's symbol icons (one .qrc, short aliases ":/icons/<name>"), drawn
// as black outlines and tinted here, so one SVG serves every colour.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace hlm::app::ui {

//! A symbol in `color` at `sizePx` logical pixels for a screen of the given
//! device pixel ratio; an unknown name gives a null pixmap. Each pixmap is
//! rendered once and then taken from a cache.
QPixmap symbolPixmap(const QString& name, const QColor& color, int sizePx, double devicePixelRatio = 1.0);

//! The symbol as an icon in `color` (16 to 64 px, sharp at ratios 1 and 2).
QIcon symbolIcon(const QString& name, const QColor& color);

//! The application's own (coloured) icon.
QIcon applicationIcon();

}  // namespace hlm::app::ui
