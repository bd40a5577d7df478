#include "page/Mine/LxAuthenWriterWidget.h"

#include "common/Translations.h"

LxAuthenWriterWidget::LxAuthenWriterWidget(std::function<void()>, QWidget* parent)
    : PlaceholderPage(changeLangeString("成为认证卡片作者"), parent)
{
    setObjectName("LxAuthenWriterWidget");
    addComingSoon();
}
