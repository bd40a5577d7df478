#pragma once

#include "service/cards/CardRows.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CardGridView;
class CardListLoader;
class CollectionFollower;
class QLineEdit;
class QPushButton;

// The card search sheet of the editor's card links: every card at first, the cards of the notes
// containing the submitted keyword after a search, in card order. The list is counted in full
// and read a page at a time as the grid scrolls, and only the rows in view have cells, so large
// collections open at once; over a large collection the count and the first page are read on a
// worker. A tapped card goes to `onCardPicked` and the sheet closes; "取消" closes it without a
// card. A change of the collection reads the shown search again, keeping the scroll position.
class LxTotalSearchCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxTotalSearchCardWidget(std::function<void(const QVariantMap& card)> onCardPicked, QWidget* parent = nullptr);

    void searchCardsList();
    void searchWithKeyWord(const QString& keyword);
    void pickCard(int index);
    // Reads the current search again, keeping the scroll position.
    void reloadShown();

    const CardRows& cards() const { return *m_cards; }
    // A search is being read on a worker.
    bool isSearching() const { return m_pending > 0; }
    QLineEdit* searchField() const { return m_field; }
    QPushButton* cancelButton() const { return m_cancel; }
    CardGridView* grid() const { return m_grid; }

private:
    void restart(const QString& keyword, bool inPlace);
    void showRead(const QString& keyword, const ResultOf<std::shared_ptr<CardRows>>& read, bool inPlace);
    void closeSheet();

    std::function<void(const QVariantMap&)> m_onCardPicked;
    QString m_keyword;
    std::shared_ptr<CardRows> m_cards = std::make_shared<CardRows>();
    bool m_picked = false;
    // Whether the collection is small enough to be searched on this thread; told at the first search.
    std::optional<bool> m_fewNotes;
    quint64 m_generation = 0;
    int m_pending = 0;
    QLineEdit* m_field = nullptr;
    QPushButton* m_cancel = nullptr;
    CardGridView* m_grid = nullptr;
    CardListLoader* m_loader = nullptr;
    CollectionFollower* m_changes = nullptr;
};
