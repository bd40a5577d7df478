#pragma once

#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <memory>

class CardGridView;
class CardListLoader;
class CollectionFollower;
class DecksModel;
class QLabel;
class QLineEdit;
class QPushButton;

// The filtered practice list ("筛选"): the cards of a deck and its sub-decks, or of the whole
// collection, in four classes of one filter type (0 by answer, 1 by flag, 2 by state). The
// user picks a class, narrows it by a keyword in the note fields, opens a card in the review
// pager or practises the shown cards without scheduling. The screen only reads the collection.
// Each class is counted in full and read a page at a time as the grid scrolls. A change of the
// collection counts and reads the classes again; the chosen class, the keyword and the scroll
// position stay.
class LxDeckAnswerTypeWidget : public QWidget {
    Q_OBJECT
public:
    using CardList = std::shared_ptr<CardRows>;

    // No deck: the whole collection.
    LxDeckAnswerTypeWidget(const DecksModel* deckModel, int type, QWidget* parent = nullptr);
    LxDeckAnswerTypeWidget(const DecksModel& deckModel, int type, QWidget* parent = nullptr);

    // Reads the four classes and shows the chosen one.
    void loadData();
    // Reads the classes and the shown list again in place.
    void reloadShown();
    // Shows the class list of `typeIndex`.
    void searchCardsList();
    // Shows the chosen class narrowed to the cards whose note fields contain the keyword.
    void searchWithKeyWord(const QString& keyword);
    void selectType(int index);
    void practise();
    void openCard(int index);

    int type() const { return m_type; }
    int typeIndex() const { return m_typeIndex; }
    const CardList& selectTypeCards() const { return m_selectTypeCards; }
    QString chipText(int index) const;
    QLineEdit* searchField() const { return m_search; }
    QPushButton* chip(int index) const { return m_chips[index]; }
    QPushButton* practiceButton() const { return m_practice; }
    CardGridView* grid() const { return m_grid; }

private:
    void typeList();
    // Counts and reads the first page of every class; false when a read failed.
    bool readClasses();
    // The chosen class narrowed by the keyword; none when the read failed.
    CardList keywordList(const QString& keyword);
    // The list from its start, its later pages read on a worker as the grid asks for them.
    CardList pagedList(const CardListSpec& spec, const CardListStart& start);
    void showList(CardList list, bool keepScroll = false);

    CardListScope m_scope;
    int m_type;
    int m_typeIndex = 0;
    // The keyword the shown list is narrowed by; empty for the whole class.
    QString m_keyword;
    std::array<CardList, 4> m_classLists;
    std::array<qint64, 4> m_counts {};
    // Whether each class was ever read: one that never was shows no count and no cards.
    std::array<bool, 4> m_classRead {};
    CardList m_selectTypeCards;
    QLineEdit* m_search = nullptr;
    std::array<QPushButton*, 4> m_chips {};
    CardGridView* m_grid = nullptr;
    QPushButton* m_practice = nullptr;
    CollectionFollower* m_changes = nullptr;
    // Reads the pages after the first of the shown list on a worker.
    CardListLoader* m_loader = nullptr;
};
