#include "page/deck/LxDeckAnswerTypeWidget.h"

#include "common/Translations.h"

LxDeckAnswerTypeWidget::LxDeckAnswerTypeWidget(const DecksModel& deckModel, int type, QWidget* parent)
    : PlaceholderPage(deckModel.deckMap.value("name").toString().split("::").last(), parent)
    , m_type(type)
{
    setObjectName("LxDeckAnswerTypeWidget");
    addComingSoon();
}
