#pragma once

#include "component/LookColours.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The program's one icon set (Tabler, in assets/icons/tabler) and its own pictures
// (assets/images). Icons are drawn in the colour asked for, sharp at twice their size.
namespace AppIcons {
enum class Style { Outline, Filled };

QIcon icon(const QString& name, const QColor& color = QColor(LOOK_TEXT), Style style = Style::Outline);
// A pixmap of a picture from assets/images at the given size in device-independent pixels.
QPixmap picture(const QString& name, const QSize& size, qreal devicePixelRatio = 2.0);
}
