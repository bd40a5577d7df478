/*
 * Maps each study-page control to a named icon from the shared icon set. The note and star icons
 * take a filled flag: set, they use their own marked colour, and the star also switches to the
 * filled style.
 */
#include "page/study/StudyIcons.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"

// Colours only this file uses.
#define STUDY_ICONS_NOTE_MARKED "#4FA800"
#define STUDY_ICONS_STAR_LIT "#FFC400"

// The study page's icons, from the program's icon set.
namespace StudyIcons {

QIcon back() { return AppIcons::icon("chevron-left"); }

QIcon more() { return AppIcons::icon("dots"); }

QIcon randomCover() { return AppIcons::icon("eye-off"); }

QIcon memoryAid() { return AppIcons::icon("bulb"); }

QIcon note(bool filled) { return AppIcons::icon("notes", filled ? QColor(STUDY_ICONS_NOTE_MARKED) : QColor(LOOK_TEXT)); }

QIcon star(bool filled)
{
    // Unfilled, the star uses the icon set's default colour and style.
    return filled ? AppIcons::icon("star", QColor(STUDY_ICONS_STAR_LIT), AppIcons::Style::Filled) : AppIcons::icon("star");
}

QIcon edit() { return AppIcons::icon("edit"); }

}
