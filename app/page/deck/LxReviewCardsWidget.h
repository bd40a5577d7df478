#pragma once

#include "component/PlaceholderPage.h"

#include <QList>
#include <QVariantMap>
#include <functional>

// The pager over a list of cards, opened at one of them; a plain page until the pager comes.
// closedCallback runs once when the page is closed.
class LxReviewCardsWidget : public PlaceholderPage {
    Q_OBJECT
public:
    LxReviewCardsWidget(QList<QVariantMap> cardList, int index, std::function<void()> closedCallback = {},
        QWidget* parent = nullptr);
    ~LxReviewCardsWidget() override;

    const QList<QVariantMap>& cardList() const { return m_cards; }
    int index() const { return m_index; }

private:
    QList<QVariantMap> m_cards;
    int m_index;
    std::function<void()> m_closed;
};
