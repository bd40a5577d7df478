#include "page/deck/LxReviewCardsWidget.h"

#include "common/Translations.h"

LxReviewCardsWidget::LxReviewCardsWidget(
    QList<QVariantMap> cardList, int index, std::function<void()> closedCallback, QWidget* parent)
    : PlaceholderPage(changeLangeString("卡片"), parent)
    , m_cards(std::move(cardList))
    , m_index(index)
    , m_closed(std::move(closedCallback))
{
    setObjectName("LxReviewCardsWidget");
    addComingSoon();
}

LxReviewCardsWidget::~LxReviewCardsWidget()
{
    if (m_closed)
        m_closed();
}
