#pragma once

#include <QIcon>

// The study page's icons (from the program's icon set, see component/AppIcons.h).
namespace StudyIcons {
QIcon back();
QIcon more();
QIcon randomCover();
QIcon memoryAid();
QIcon note(bool filled);
QIcon star(bool filled);
QIcon edit();
}
