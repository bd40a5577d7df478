#pragma once

#include <QIcon>

// The study page's own icons, drawn so the program needs no image files for them.
namespace StudyIcons {
QIcon back();
QIcon more();
QIcon randomCover();
QIcon memoryAid();
QIcon note(bool filled);
QIcon star(bool filled);
QIcon edit();
}
