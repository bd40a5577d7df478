#pragma once

#include <QPixmap>

// The home list's title in Chinese: the words on a marker stroke, green over a list, grey with a
// plus over an empty one.
namespace HomeListTitle {

QPixmap picture(bool empty, qreal pixelRatio);

} // namespace HomeListTitle
