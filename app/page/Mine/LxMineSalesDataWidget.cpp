#include "page/Mine/LxMineSalesDataWidget.h"

#include "common/Translations.h"

LxMineSalesDataWidget::LxMineSalesDataWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("销售数据"), parent)
{
    setObjectName("LxMineSalesDataWidget");
    addComingSoon();
}
