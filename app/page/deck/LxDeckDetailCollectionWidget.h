#pragma once

#include "service/cards/CardRows.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class CardGridView;
class CardListLoader;
class QLabel;

// The favourites tab of the deck page: the cards of the deck and its sub-decks whose note is
// marked as a favourite, in card order; a tap opens the pager over them. The deck page reads the
// list again after a change of the collection's cards while the tab is shown. The list is
// counted in full and read a page at a time as the grid scrolls; over a large collection the
// count and the first page are read on a worker, and the shown list stays until they arrive.
class LxDeckDetailCollectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDeckDetailCollectionWidget(const QVariantMap& deckMap, QWidget* parent = nullptr);
    void loadData();
    const CardRows& collectList() const { return *m_cards; }
    QString countText() const;
    CardGridView* grid() const { return m_grid; }
    // The list is being read on a worker.
    bool isLoading() const;
    void openCard(int index);

private:
    void showRead(const ResultOf<std::shared_ptr<CardRows>>& read);

    QVariantMap m_deckMap;
    std::shared_ptr<CardRows> m_cards = std::make_shared<CardRows>();
    // The favourites could not be read: the count says so, never a zero.
    bool m_readFailed = false;
    // Whether the collection is small enough to read the list on this thread; told at the first read.
    std::optional<bool> m_fewNotes;
    quint64 m_generation = 0;
    int m_pending = 0;
    QLabel* m_count;
    QLabel* m_empty = nullptr;
    CardGridView* m_grid = nullptr;
    CardListLoader* m_loader = nullptr;
};
