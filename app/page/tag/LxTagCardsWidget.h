#pragma once

#include "service/cards/CardRows.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class CardGridView;
class CollectionFollower;
class QLabel;
class QToolButton;

// The cards that share a tag, in a bottom sheet: a grid of card cells under the header
// "同标签卡片" with the tag, its card count and a close button. A tap opens the review pager over the whole list at that card; the pager works on
// the sheet's own list, so its deletions and changes show here when it closes. A change of the
// collection reads the tag's cards again.
class LxTagCardsWidget : public QWidget
{
    Q_OBJECT
public:
    using CardList = std::shared_ptr<CardRows>;

    explicit LxTagCardsWidget(const QList<QVariantMap>& cardsList, const QString& tag = {}, QWidget* parent = nullptr);

    void openCard(int index);
    // Reads the cards of the tag again, keeping the scroll position.
    void reloadCards();
    const CardList& cardsList() const { return m_cardsList; }
    CardGridView* grid() const { return m_grid; }
    QLabel* subtitle() const { return m_subtitle; }
    QToolButton* closeButton() const { return m_close; }

private:
    void showCount();

    QString m_tag;
    CardList m_cardsList;
    CardGridView* m_grid = nullptr;
    QLabel* m_subtitle = nullptr;
    QToolButton* m_close = nullptr;
    CollectionFollower* m_changes = nullptr;
};
