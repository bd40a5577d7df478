#pragma once

#include "service/cards/CardRows.h"
#include "service/decks/DeckDirectoryTree.h"
#include "service/decks/DecksModel.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class CardGridView;
class CardListLoader;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class LxPopOverSortWidget;
class CardBatchController;
class LxDeckDetailDckTitleWidget;

// The directory tab of the deck page: the sub-deck tree (目录结构) or one of seven card lists of
// the whole subtree, each with a count, an order and a direction; a tap on a card opens the
// pager, a right click or long press its menu, and a selection mode applies batch actions.
// Lists of any length: a card list is counted and its first page read on a worker, then shown in
// one `CardGridView` that reads the rest a page at a time as it scrolls; the tree holds only the
// number of cards of each deck, and an expanded section's cards are a grid of their own, at
// most a screen high, read the same way.
class LxDeckDetailMenuWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDeckDetailMenuWidget(const DecksModel& deckModel, QWidget* parent = nullptr);

    static constexpr int kCategoryCount = 8;
    // The deck page's hook: the tab takes the page's current model and reloads.
    std::function<void(const DecksModel&)> refreshCallBack;
    // Makes the page a tap on a sub-deck opens; the deck page sets it (the tab lives inside it).
    std::function<QWidget*(qint64 deckId)> deckPageFactory;

    void loadData();
    void setMenuTypeIndex(int index);
    void setSortIndex(int index);
    void toggleSortOrder();
    void toggleExpanded(const QString& deckName);
    void setSelectionMode(bool on);
    void toggleSelected(qint64 cardId);
    void selectAllCards();
    void deleteCards();
    void deleteOneCard(const QVariantMap& card);
    // The selection and the batch actions of the card lists.
    CardBatchController* batch() const { return m_batch; }
    void practise();

    int menuTypeIndex() const { return m_menuTypeIndex; }
    bool descending() const { return m_descending; }
    bool selectionMode() const;
    const QList<qint64>& selectedIds() const;
    const DeckDirectoryTree& tree() const { return m_tree; }
    // The card list of a card category (empty in the tree).
    const std::shared_ptr<CardRows>& cards() const { return m_cards; }
    // The grid of the card categories.
    CardGridView* grid() const { return m_grid; }
    // The grid of the tree's card section `section` while it is shown (null otherwise).
    CardGridView* sectionGrid(int section) const;
    QString countText() const;
    // A list or the tree is being read.
    bool isLoading() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Reads the shown category again; in place: the list shown stays until the new one is read
    // (a refresh after a change), else it is emptied first (another category or order).
    void reload(bool inPlace);
    void rebuild();
    void redrawBars();
    void showChips();
    void showList(const CardListSpec& spec, const ResultOf<CardListStart>& result, bool inPlace);
    void showTree(DeckDirectoryTree loaded, const QString& failure);
    // A list read a page at a time, the pages after the first on a worker.
    std::shared_ptr<CardRows> pagedRows(const CardListSpec& spec, CardListStart start);
    CardGridView* sectionGridFor(int section);
    LxDeckDetailDckTitleWidget* deckRowFor(const DeckDirectoryTree::Visible& shown);
    void dropSectionGrids();
    void fitSectionGrids();
    void openCard(const std::shared_ptr<CardRows>& list, int index);
    void cardMenu(const std::shared_ptr<CardRows>& list, CardGridView* grid, int index);
    void tapCard(const std::shared_ptr<CardRows>& list, int index);
    void readIds(const std::function<void(const ResultOf<QList<qint64>>&)>& done);

    DecksModel m_deckModel;
    DeckDirectoryTree m_tree;
    std::shared_ptr<CardRows> m_cards;
    CardListSpec m_listSpec;
    CardListLoader* m_loader = nullptr;
    // Counts the loads; an answer of an older load is dropped.
    quint64 m_loadCount = 0;
    bool m_treeLoading = false;
    // The grids of the tree's card sections made since the tree was read, by the deck the cards
    // lie in: a section collapsed and expanded again shows the same grid, with the rows it read.
    QHash<qint64, CardGridView*> m_gridsByDeck;
    // The grids shown now, by section.
    QHash<int, CardGridView*> m_sectionGrids;
    // The sub-deck rows made since the tree was read, by deck: an expand or collapse only adds
    // or takes away the rows and grids below the row tapped, however many decks the tree has.
    QHash<qint64, LxDeckDetailDckTitleWidget*> m_rowsByDeck;
    // The shown directory or list could not be read: the count says so instead of a zero.
    bool m_readFailed = false;
    int m_menuTypeIndex = 0;
    int m_sortIndex = 0;
    int m_menuSortType = 0;
    bool m_descending = false;
    CardBatchController* m_batch = nullptr;

    QList<QPushButton*> m_chips;
    QLabel* m_count = nullptr;
    LxPopOverSortWidget* m_sort = nullptr;
    QPushButton* m_direction = nullptr;
    QScrollArea* m_scroll = nullptr;
    CardGridView* m_grid = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_sections = nullptr;
    QPushButton* m_practise = nullptr;
    QWidget* m_selectionBar = nullptr;
};
