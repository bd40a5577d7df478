#include "page/study/StudyIcons.h"

#include "component/AppIcons.h"

// The study page's icons, from the program's icon set.
namespace StudyIcons {

QIcon back() { return AppIcons::icon("chevron-left"); }

QIcon more() { return AppIcons::icon("dots"); }

QIcon randomCover() { return AppIcons::icon("eye-off"); }

QIcon memoryAid() { return AppIcons::icon("bulb"); }

QIcon note(bool filled) { return AppIcons::icon("notes", filled ? QColor("#4FA800") : QColor("#333333")); }

QIcon star(bool filled)
{
    return filled ? AppIcons::icon("star", QColor("#FFC400"), AppIcons::Style::Filled) : AppIcons::icon("star");
}

QIcon edit() { return AppIcons::icon("edit"); }

}
