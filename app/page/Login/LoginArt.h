#pragma once

#include <QIcon>

class QPainter;
class QRect;

// The sign-in page's pictures, drawn so the program ships no image files for them.
namespace LoginArt {
// The page background: a light green wash fading to white.
void paintBackground(QPainter& painter, const QRect& rect);
QIcon weChat();
QIcon agreement(bool selected);
}
