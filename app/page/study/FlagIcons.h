#pragma once

#include <QIcon>
#include <QString>

// Presentation of the five card flags: 0 none, 1 red, 2 orange, 3 green, 4 blue.
namespace FlagIcons {
QIcon icon(int flag);
QString label(int flag); // the translated label
}
