#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace hlm::app::ui {

//! A rounded label in a faint wash of its colour: the status pills and badges.
void paintPill(QPainter& painter, const QRect& rect, const QColor& color, const QString& text);

}  // namespace hlm::app::ui
