#include "page/Mine/LxMineAudioManagerWidget.h"

#include "common/Translations.h"

LxMineAudioManagerWidget::LxMineAudioManagerWidget(QWidget* parent)
    : PlaceholderPage(changeLangeString("音频缓存"), parent)
{
    setObjectName("LxMineAudioManagerWidget");
    addComingSoon();
}
