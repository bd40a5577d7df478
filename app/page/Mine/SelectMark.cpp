#include "page/Mine/SelectMark.h"

#include "component/AppIcons.h"

SelectMark::SelectMark(bool selected, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName("selectMark");
    setFixedSize(44, 44);
    setIconSize(QSize(22, 22));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("QPushButton { border: none; background: transparent; border-radius: 8px; }"
                  "QPushButton:hover { background: #F0F3F8; } QPushButton:pressed { background: #E6EBF3; }");
    setSelected(selected);
}

void SelectMark::setSelected(bool selected)
{
    m_selected = selected;
    setIcon(selected ? AppIcons::icon("square-check", QColor("#333333"), AppIcons::Style::Filled)
                     : AppIcons::icon("square", QColor("#C5C5C5")));
}
