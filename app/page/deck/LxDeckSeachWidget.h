#pragma once

#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"
#include "service/decks/DecksModel.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class CardBatchController;
class CardListLoader;
class CardGridView;
class CollectionFollower;
class LxPopOverSortWidget;
class OverlayRoute;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class LxDeckSearchFunnelBtnWidget;

// The card search: the cards of the whole collection (no deck) or of one deck and its sub-decks,
// by type, in one order and direction, or the cards matching a keyword ("#" first: a tag) or the
// funnel's choices. A tap on a card opens the pager over the list; "筛选练习" studies the list;
// in selection mode the batch bar changes the selected cards. F5 reads the list again.
// The list is read a page at a time as the grid scrolls, and counted in full. Funnel searches and
// keyword searches over more notes than a frame allows run on a worker, and so do the pages after
// the first and the ids "全选" takes; only the answer to the latest search is shown. After a batch action
// the same search is read again in place: the text, the chips and the scroll position stay. So it
// is after a change of the collection's cards or decks, made here, in a page above or elsewhere.
class LxDeckSeachWidget : public QWidget
{
    Q_OBJECT
public:
    using CardList = std::shared_ptr<CardRows>;

    explicit LxDeckSeachWidget(std::optional<DecksModel> deckModel = std::nullopt, QWidget* parent = nullptr);

    // The list of the chosen type, order and direction (also after every change of them).
    void searchCardsList();
    // The cards of the type whose note matches the keyword ("#tag": the note's tags).
    void searchWithKeyWord(const QString& keyword);
    // The cards that meet the funnel's choices.
    void searchWithFunnel(const FunnelChoice& choice);
    // Reads the shown search again and shows it in place (after a change to its cards).
    void reloadInPlace();

    void setTypeIndex(int index);
    void setSortIndex(int index);
    void toggleSortOrder();
    void setSelectionMode(bool on);
    // "筛选练习": studies the listed cards, or says there are none.
    void practise();
    // A tap on the card at the index: opens the pager, or in selection mode toggles the card.
    void tapCard(int index);
    // The long-press menu of the card at the index.
    void openCardMenu(int index);

    int typeIndex() const { return m_typeIndex; }
    int sortIndex() const { return m_sortIndex; }
    bool descending() const { return m_descending; }
    bool selectionMode() const;
    const CardList& cards() const { return m_cards; }
    QString countText() const;
    // A keyword or funnel search is being read.
    bool isSearching() const;
    // What the shown list is.
    const CardListSpec& spec() const { return m_spec; }
    CardBatchController* batch() const { return m_batch; }
    CardGridView* grid() const { return m_grid; }
    const std::optional<DecksModel>& deckModel() const { return m_deckModel; }

    static constexpr int kTypeCount = 7;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildTypeChips();
    QWidget* buildCountRow();
    CardListScope scope() const;
    void load(const CardListSpec& spec, bool inPlace);
    void showStart(const CardListSpec& spec, const ResultOf<CardListStart>& result, bool inPlace);
    void redraw();
    void redrawChips();
    void clearKeywordField();

    std::optional<DecksModel> m_deckModel;
    int m_typeIndex = 0;
    int m_sortIndex = 0;
    bool m_descending = false;
    CardList m_cards;
    // The shown list could not be read: the count says so instead of a zero.
    bool m_readFailed = false;
    CardListSpec m_spec;
    // What the shown list is (m_spec may be a search still being read).
    CardListSpec m_shownSpec;
    CardBatchController* m_batch = nullptr;
    CardListLoader* m_loader = nullptr;
    CollectionFollower* m_changes = nullptr;
    // Whether the collection is small enough to be searched on this thread; told at the first search.
    std::optional<bool> m_fewNotes;

    QLineEdit* m_keyword = nullptr;
    QPushButton* m_done = nullptr;
    QToolButton* m_edit = nullptr;
    LxDeckSearchFunnelBtnWidget* m_funnel = nullptr;
    QList<QPushButton*> m_chips;
    QLabel* m_count = nullptr;
    LxPopOverSortWidget* m_sort = nullptr;
    QPushButton* m_direction = nullptr;
    CardGridView* m_grid = nullptr;
    QPushButton* m_practise = nullptr;
    QWidget* m_selectionBar = nullptr;
};
