/*
 * Implements a 44×44 flat button that shows a filled, ticked square or an empty square, according
 * to its selection state.
 */
#include "page/Mine/SelectMark.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"

// Colours only this file uses.
#define SELECT_MARK_HOVER_FILL "#F0F3F8"

SelectMark::SelectMark(bool selected, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName("selectMark");
    setFixedSize(44, 44);
    setIconSize(QSize(22, 22));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("QPushButton { border: none; background: transparent; border-radius: 8px; }"
                  "QPushButton:hover { background: " SELECT_MARK_HOVER_FILL
                  "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }");
    // Goes through `setSelected` so that the icon and the stored flag start out consistent.
    setSelected(selected);
}

// Only the flag and the icon change; this emits no signal, so callers must call it themselves
// after a click.
void SelectMark::setSelected(bool selected)
{
    m_selected = selected;
    setIcon(selected ? AppIcons::icon("square-check", QColor(LOOK_TEXT), AppIcons::Style::Filled)
                     : AppIcons::icon("square", QColor(LOOK_INK_UNSELECTED)));
}
