#include "page/Mine/LxMineMediaManagerWidget.h"

#include "common/Translations.h"

LxMineMediaManagerWidget::LxMineMediaManagerWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("媒体管理"), parent)
{
    setObjectName("LxMineMediaManagerWidget");
    addComingSoon();
}
