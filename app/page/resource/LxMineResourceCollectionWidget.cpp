#include "page/resource/LxMineResourceCollectionWidget.h"

#include "common/Translations.h"

LxMineResourceCollectionWidget::LxMineResourceCollectionWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("我的收藏"), parent)
{
    setObjectName("LxMineResourceCollectionWidget");
    addComingSoon();
}
