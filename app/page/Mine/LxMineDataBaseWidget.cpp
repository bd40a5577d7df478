#include "page/Mine/LxMineDataBaseWidget.h"

#include "common/Translations.h"

LxMineDataBaseWidget::LxMineDataBaseWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("数据备份"), parent)
{
    setObjectName("LxMineDataBaseWidget");
    addComingSoon();
}
