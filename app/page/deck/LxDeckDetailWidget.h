#pragma once

#include "service/cards/CardRows.h"
#include "service/decks/DeckPageData.h"
#include "service/decks/DecksModel.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class LxDeckDetailMenuWidget;
class LxDeckDetailNoteWidget;
class LxDeckDetailCollectionWidget;
class LxDeckCardWidget;
class CardGridView;
class CardBatchController;
class CardListLoader;
class CollectionFollower;
class DeckSummaryCard;

// The page of one deck and its sub-decks: a top bar (search, new sub-deck, options) and four
// tabs, 学习 (today's figures, the study button, practice entries and a card grid), 目录,
// 笔记 and 收藏. The page follows every change of the collection (made on it, on a page opened
// from it, or elsewhere) with refreshDeck, which rereads the deck record and rebuilds today's
// model, and rereads the remarks or favourites when their tab is shown.
class LxDeckDetailWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDeckDetailWidget(qint64 deckId, QWidget* parent = nullptr);

    enum Tab { StudyTab = 0, DirectoryTab = 1, NotesTab = 2, FavouritesTab = 3 };
    enum CardType { TodayCards = 0, HardCards = 1, StudyRecord = 2 };

    qint64 deckId() const { return m_deckId; }
    // Today's model; empty before the first load and while the deck record cannot be found.
    const DecksModel& deckModel() const { return m_model ? *m_model : m_emptyModel; }
    bool hasDeckModel() const { return m_model.has_value(); }
    const DeckPageData::Recent& recent() const { return m_recent; }
    // The rows the study tab's grid shows (a new list object after each rebuild).
    const CardRows& cardList() const { return *m_cardList; }
    CardGridView* cardGrid() const { return m_cardGrid; }
    int cardTypeIndex() const { return m_cardTypeIndex; }
    // Whether the deck's counts, today's lists, or the start of the study record or the hard cards,
    // are still being read on a worker.
    bool isLoading() const { return m_pending > 0; }
    // Over many notes the deck's counts are read on a worker; meanwhile the figures say "--".
    bool isReadingCounts() const { return m_readingCounts; }
    int tabIndex() const { return m_tabIndex; }
    // The directory tab once it has been opened.
    LxDeckDetailMenuWidget* directoryTab() const { return m_directory; }
    LxDeckDetailNoteWidget* notesTab() const { return m_notes; }
    LxDeckDetailCollectionWidget* favouritesTab() const { return m_favourites; }

    // Rereads the deck record, today's model and the figures of the last 24 hours: at once over
    // few notes, else on a worker, the page taking them when they arrive.
    void refreshDeck();
    void setTabIndex(int index);
    void setCardTypeIndex(int index);
    // Opens the study of today's cards; with none left, the dialog that raises today's limits;
    // a deck without cards says so.
    void startStudy();
    // Lowers today's counters by the two amounts (whole numbers, else nothing happens) and
    // refreshes.
    bool extendTodayLimits(const QString& moreNew, const QString& moreReview);
    // At most 100 of the deck's cards, in random order, in the practice of chosen cards.
    void randomPractice();
    void openOptions();
    void openSearch();
    void creatSubDecks();
    void reNameDecks();
    // The card editor for a new note in this deck.
    void creatCards();
    // The last "::" part of a deck name.
    static QString leftDeckName(const QString& name);
    // Runs on the worker before each read of the counts there (tests hold the read with it).
    static void setCountsReadHookForTesting(std::function<void()> hook);

    // Selection on the study tab's grid: while it is on, a tap on a cell picks or drops the
    // card and the batch bar stands at the bottom of the page. The controller runs the batch
    // actions and the card menu's 标记颜色 and 删除卡片; each stored one ends in refreshDeck, so
    // the directory tab follows.
    CardBatchController* batch() const { return m_batch; }
    QWidget* batchBar();
    // A tap on the card at the index: opens the pager at it, or in selection mode picks or
    // drops the card.
    void tapCard(int index);
    // The cell that shows row `index` of the card list while it is in view (null otherwise).
    LxDeckCardWidget* cellAt(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildTabBar();
    // The study tab's grid with its panels above it, made in the page's stack.
    void buildStudyTab();
    void showFigures();
    // The deck's counts read on a worker, and what a read (here or there) brought.
    void readCounts(qint64 nowMs);
    void takeCounts(quint64 generation, qint64 nowMs, const ResultOf<DeckPageData::Page>& read);
    void showPage(qint64 nowMs, const ResultOf<DeckPageData::Page>& read);
    void rebuildCardList();
    // The study record or the hard cards as read: shown, or the failure said.
    void takeList(const ResultOf<std::shared_ptr<CardRows>>& read);
    // Over many notes today's lists are read on a worker after the model's counts.
    void readTodayLists();
    void takeTodayLists(quint64 generation, const ResultOf<DecksModel>& read);
    void rebuildGrid();
    void showTabTitles();
    void openAnswerTypes(int type);
    void toggleMode();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The floating add button follows a drag; a press and release without one is a tap.
    bool dragAddButton(QEvent* event);
    void placeAddButton();
    void makeBatchController();
    void showSelection();

    qint64 m_deckId;
    QString m_openedName;
    std::optional<DecksModel> m_model;
    DecksModel m_emptyModel;
    DeckPageData::Recent m_recent;
    std::shared_ptr<CardRows> m_cardList = std::make_shared<CardRows>();
    // The list the grid shows, and which of the three it is.
    std::shared_ptr<CardRows> m_shownList;
    int m_shownKind = -1;
    int m_cardTypeIndex = TodayCards;
    int m_tabIndex = StudyTab;

    QList<QPushButton*> m_barActions;
    QList<QPushButton*> m_tabButtons;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_missing = nullptr;
    DeckSummaryCard* m_summary = nullptr;
    QPushButton* m_add = nullptr;
    // Where the user dragged the add button to; null while it stands at its start.
    QPoint m_addPos;
    QPoint m_addPressGlobal;
    QPoint m_addPressPos;
    bool m_addDragging = false;
    QList<QPushButton*> m_chips;
    CardGridView* m_cardGrid = nullptr;
    QLabel* m_empty = nullptr;
    // The page's last read failed: the labels say so instead of "no deck" or "no cards".
    bool m_readFailed = false;
    // The last read of the study record or the hard cards failed.
    bool m_listFailed = false;
    // Reads the study record and the hard cards: their start on a worker over many notes, their
    // later pages always as they are scrolled to.
    CardListLoader* m_loader = nullptr;
    std::optional<bool> m_fewNotes;
    // Answers of list reads asked before the latest are dropped.
    quint64 m_listGeneration = 0;
    quint64 m_todayGeneration = 0;
    quint64 m_countsGeneration = 0;
    // The counts are being read on a worker; their last read there failed. Either way the
    // figures are unknown.
    bool m_readingCounts = false;
    bool m_countsFailed = false;
    // The last read of today's lists failed.
    bool m_todayFailed = false;
    int m_pending = 0;
    // The start of the last 24 hours of the last refresh.
    qint64 m_recentSince = 0;
    QPointer<QWidget> m_studyPage;
    CardBatchController* m_batch = nullptr;
    QWidget* m_batchBar = nullptr;
    QVBoxLayout* m_column = nullptr;
    CollectionFollower* m_changes = nullptr;
    LxDeckDetailMenuWidget* m_directory = nullptr;
    LxDeckDetailNoteWidget* m_notes = nullptr;
    LxDeckDetailCollectionWidget* m_favourites = nullptr;
};
