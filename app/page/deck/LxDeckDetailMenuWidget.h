#pragma once

#include "service/decks/DecksModel.h"
#include "service/decks/DeckDirectoryTree.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class LxPopOverSortWidget;
class CardBatchController;

// The directory tab of the deck page: the sub-deck tree (目录结构) or one of seven card lists of
// the whole subtree, each with a count, an order and a direction; a tap on a card opens the
// pager, a right click or long press its menu, and a selection mode applies batch actions.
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
    const QList<QVariantMap>& cards() const { return m_cards; }
    QString countText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void showChips();
    QWidget* grid(const QList<QVariantMap>& cards, int section);
    void openCard(int section, int index);
    void cardMenu(const QVariantMap& card, QWidget* cell);
    int columnCount() const;

    DecksModel m_deckModel;
    DeckDirectoryTree m_tree;
    QList<QVariantMap> m_cards;
    // The shown directory or list could not be read: the count says so instead of a zero.
    bool m_readFailed = false;
    int m_menuTypeIndex = 0;
    int m_sortIndex = 0;
    int m_menuSortType = 0;
    bool m_descending = false;
    CardBatchController* m_batch = nullptr;
    int m_shownColumns = 0;

    QList<QPushButton*> m_chips;
    QLabel* m_count = nullptr;
    LxPopOverSortWidget* m_sort = nullptr;
    QPushButton* m_direction = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_sections = nullptr;
    QPushButton* m_practise = nullptr;
    QWidget* m_selectionBar = nullptr;
};
