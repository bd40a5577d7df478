#include "page/deck/LxDeckDetailWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/CollectionFollower.h"
#include "component/DeckCover.h"
#include "component/LookColours.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/DeckPracticeEntries.h"
#include "page/deck/DeckSummaryCard.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardInfoWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailNoteWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/LxDeckDetailSettingWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/study/LxStudyWidget.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/ReviewLogCards.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/home/DeckSetPreferences.h"
#include "service/home/DeckSetStore.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Below the last tile: the floating add button (56 high, 32 above the bottom) and a gap.
constexpr int kAddButtonRoom = 56 + 32 + 16;
// Up to this many notes today's lists and the start of the study record and of the hard cards are
// read on this thread, within a frame; over more, on a worker while the page goes on.
constexpr qint64 kNotesReadHere = 20000;
// The page's side margins, and the room the study tab leaves right of its panels for the scroll bar.
constexpr int kPageMargin = 16;
constexpr int kScrollBarRoom = 12;

QPushButton* iconButton(const QString& name, const char* icon)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { border: none; background: " LOOK_PAGE "; border-radius: 18px; }"
                          "QPushButton:hover { background: " LOOK_PAGE_HOVER
                          "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }"
                          "QPushButton:disabled { background: " LOOK_PAGE "; }");
    return button;
}

// Setting a style sheet polishes the widget again even when the text is the same; the figures
// and the tab titles are shown again with every read.
void restyle(QWidget* widget, const char* sheet)
{
    const QString wanted = QString::fromUtf8(sheet);
    if (widget->styleSheet() != wanted)
        widget->setStyleSheet(wanted);
}

std::function<void()>& countsReadHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

LxDeckDetailWidget::LxDeckDetailWidget(qint64 deckId, QWidget* parent)
    : QWidget(parent)
    , m_deckId(deckId)
{
    setObjectName("LxDeckDetailWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxDeckDetailWidget { background: " LOOK_PAGE "; }");
    m_loader = new CardListLoader(this);
    if (app().hasDb()) {
        const ResultOf<std::optional<QVariantMap>> deck = DecksService(app().db()).readDeckMap(deckId);
        if (deck.ok() && deck.data)
            m_openedName = deck.data->value("name").toString();
    }

    // The whole page keeps to the readable column on a wide window: the top bar, the tabs, each
    // tab's content and, at the column's right edge, the add button.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kPageMargin, 12, kPageMargin, 0);
    auto* body = new QWidget;
    body->setObjectName("deckPageColumn");
    body->setMaximumWidth(AppLook::kReadableWidth);
    outer->addStretch(1);
    outer->addWidget(body, 1000);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The right margin lines the bar up with the study tab's panels, which leave room for the
    // scroll bar.
    auto* head = new QWidget;
    head->setObjectName("deckPageHead");
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, kScrollBarRoom, 0);
    headColumn->setSpacing(8);
    // Each part goes into its place before its content is made: a widget moved into the page
    // after it was polished is polished again, with everything in it.
    column->addWidget(head);
    headColumn->addWidget(buildTopBar());
    headColumn->addWidget(buildTabBar());
    m_stack = new QStackedWidget;
    m_stack->setObjectName("deckTabs");
    column->addWidget(m_stack, 1);
    buildStudyTab();
    for (const char* name : { "directoryTab", "notesTab", "favouritesTab" }) {
        auto* soon = new QLabel(changeLangeString("此功能即将推出"));
        soon->setObjectName(name);
        soon->setAlignment(Qt::AlignCenter);
        soon->setStyleSheet("font-size: 15px; color: " LOOK_TEXT_HINT ";");
        m_stack->addWidget(soon);
    }
    m_column = column;
    makeBatchController();

    m_add = new QPushButton(this);
    m_add->setObjectName("addCard");
    m_add->setIcon(AppIcons::icon("plus"));
    m_add->setIconSize(QSize(28, 28));
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setToolTip(changeLangeString("添加卡片"));
    m_add->setStyleSheet("QPushButton { background: " LOOK_GREEN "; border: 1px solid " LOOK_TEXT
                         "; border-radius: 28px; }"
                         "QPushButton:hover { background: " LOOK_GREEN_HOVER
                         "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }"
                         "QPushButton:disabled { background: " LOOK_DIVIDER "; border-color: "
                         LOOK_INK_UNSELECTED "; }");
    connect(m_add, &QPushButton::clicked, this, &LxDeckDetailWidget::creatCards);
    m_add->installEventFilter(this);
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) {
        refreshDeck();
        if (m_tabIndex == NotesTab || m_tabIndex == FavouritesTab)
            setTabIndex(m_tabIndex);
    });
    refreshDeck();
}

void LxDeckDetailWidget::creatCards()
{
    if (!m_model)
        return;
    app().routerPush(this, new LxCreatCardsWidget(m_model->deckMap, std::nullopt, {}));
}

QString LxDeckDetailWidget::leftDeckName(const QString& name) { return name.split(QStringLiteral("::")).last(); }

QWidget* LxDeckDetailWidget::buildTopBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(CardListChrome::backButton(this));
    row->addWidget(CardListChrome::pageTitle(leftDeckName(m_openedName)), 1);
    auto* search = iconButton("deckSearch", "search");
    search->setToolTip(changeLangeString("搜索"));
    connect(search, &QPushButton::clicked, this, &LxDeckDetailWidget::openSearch);
    auto* sub = iconButton("deckAddSub", "folder-plus");
    sub->setToolTip(changeLangeString("创建子记忆库"));
    connect(sub, &QPushButton::clicked, this, &LxDeckDetailWidget::creatSubDecks);
    auto* more = iconButton("deckOptions", "dots");
    more->setToolTip(changeLangeString("记忆库设置"));
    connect(more, &QPushButton::clicked, this, &LxDeckDetailWidget::openOptions);
    for (QPushButton* button : { search, sub, more }) {
        button->setEnabled(false);
        m_barActions.append(button);
        row->addWidget(button);
    }
    return bar;
}

QWidget* LxDeckDetailWidget::buildTabBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(20);
    const char* titles[] = { "学习", "目录", "笔记", "收藏" };
    for (int i = 0; i < 4; ++i) {
        auto* tab = new QPushButton(changeLangeString(titles[i]));
        tab->setObjectName(QStringLiteral("tab%1").arg(i));
        tab->setCursor(Qt::PointingHandCursor);
        connect(tab, &QPushButton::clicked, this, [this, i] { setTabIndex(i); });
        m_tabButtons.append(tab);
        row->addWidget(tab);
    }
    row->addStretch(1);
    showTabTitles();
    return bar;
}

void LxDeckDetailWidget::showTabTitles()
{
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        const bool current = i == m_tabIndex;
        restyle(m_tabButtons[i],
            current ? "QPushButton { border: none; border-bottom: 3px solid " LOOK_GREEN
                      "; background: transparent;"
                      " font-size: 18px; font-weight: 700; color: " LOOK_TEXT "; padding: 4px 2px; }"
                    : "QPushButton { border: none; border-bottom: 3px solid transparent; background: transparent;"
                      " font-size: 15px; color: " LOOK_TEXT_SECONDARY "; padding: 4px 2px; }"
                      "QPushButton:hover { color: " LOOK_TEXT "; }");
    }
}

void LxDeckDetailWidget::setTabIndex(int index)
{
    if (index < 0 || index >= m_stack->count())
        return;
    auto replace = [this](int at, QWidget* page) {
        QWidget* old = m_stack->widget(at);
        m_stack->insertWidget(at, page);
        m_stack->removeWidget(old);
        old->deleteLater();
    };
    if (index == DirectoryTab && !m_directory && m_model) {
        // Made once and kept, so its category, orders and selection outlive tab switches.
        m_directory = new LxDeckDetailMenuWidget(*m_model);
        m_directory->deckPageFactory = [](qint64 deckId) { return new LxDeckDetailWidget(deckId); };
        // Its selection bar takes the foot of the page as the study tab's does.
        connect(m_directory->batch(), &CardBatchController::selectionChanged, this,
            &LxDeckDetailWidget::showSelection);
        replace(DirectoryTab, m_directory);
    }
    // The remarks and the favourites are read again each time their tab comes into view.
    if (index == NotesTab && m_model) {
        if (!m_notes) {
            m_notes = new LxDeckDetailNoteWidget(*m_model);
            replace(NotesTab, m_notes);
        } else {
            m_notes->setDeckModel(*m_model);
            m_notes->loadData();
        }
    }
    if (index == FavouritesTab && m_model) {
        if (!m_favourites) {
            m_favourites = new LxDeckDetailCollectionWidget(m_model->deckMap);
            replace(FavouritesTab, m_favourites);
        } else {
            m_favourites->loadData();
        }
    }
    m_tabIndex = index;
    m_stack->setCurrentIndex(index);
    showTabTitles();
    showSelection();
}

void LxDeckDetailWidget::buildStudyTab()
{
    // The panels ride above the card grid and scroll away with it; the grid makes cells only for
    // the rows in view, so a list of any length opens at once.
    m_cardGrid = new CardGridView;
    m_cardGrid->setObjectName("studyTab");
    m_cardGrid->setBottomRoom(kAddButtonRoom);
    m_stack->addWidget(m_cardGrid);
    auto* content = new QWidget(m_cardGrid->viewport());
    content->setObjectName("studyTabContent");
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet("#studyTabContent { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(content);
    // The right margin keeps the scroll bar clear of the panels.
    column->setContentsMargins(0, 8, kScrollBarRoom, 0);
    column->setSpacing(14);

    m_missing = new QLabel(changeLangeString("找不到该记忆库"));
    m_missing->setObjectName("deckMissing");
    m_missing->setAlignment(Qt::AlignCenter);
    m_missing->setStyleSheet("font-size: 15px; color: " LOOK_TEXT_HINT "; padding: 40px;");
    m_missing->hide();
    column->addWidget(m_missing);

    m_summary = new DeckSummaryCard;
    connect(m_summary, &DeckSummaryCard::nameTapped, this, &LxDeckDetailWidget::reNameDecks);
    connect(m_summary, &DeckSummaryCard::modeTapped, this, &LxDeckDetailWidget::toggleMode);
    connect(m_summary, &DeckSummaryCard::startTapped, this, &LxDeckDetailWidget::startStudy);
    column->addWidget(m_summary);

    auto* entries = new DeckPracticeEntries;
    connect(entries, &DeckPracticeEntries::filterTapped, this, &LxDeckDetailWidget::openAnswerTypes);
    connect(entries, &DeckPracticeEntries::randomTapped, this, &LxDeckDetailWidget::randomPractice);
    column->addWidget(entries);

    auto* title = new QLabel(changeLangeString("今日卡片"));
    title->setObjectName("cardsTitle");
    title->setStyleSheet("font-size: 17px; font-weight: 700; color: " LOOK_TEXT "; padding-top: 4px;");
    column->addWidget(title);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    const char* chipTitles[] = { "今日待学", "近期难点", "学习记录" };
    for (int i = 0; i < 3; ++i) {
        auto* chip = CardListChrome::chip(changeLangeString(chipTitles[i]), QStringLiteral("chip%1").arg(i), this,
            [this, i] { setCardTypeIndex(i); });
        m_chips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_empty = new QLabel(changeLangeString("当前分类暂没有卡片"));
    m_empty->setObjectName("emptyCards");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet("font-size: 14px; color: " LOOK_TEXT_HINT "; padding: 32px;");
    column->addWidget(m_empty);
    m_cardGrid->setHeader(content);
    m_cardGrid->setSelection(false, [this](qint64 id) { return m_batch->selection().contains(id); });
    connect(m_cardGrid, &CardGridView::cardTapped, this, &LxDeckDetailWidget::tapCard);
    connect(m_cardGrid, &CardGridView::cardMenuRequested, this, [this](int index) {
        if (index < 0 || index >= m_cardList->size())
            return;
        QPoint at = mapTo(window(), rect().center());
        if (LxDeckCardWidget* cell = m_cardGrid->cellAt(index))
            at = cell->mapTo(window(), QPoint(cell->width() / 2, cell->height() / 3));
        // An edit made in the editor reaches the page as the collection's change.
        m_batch->cardMenu(m_cardList->at(index), at, CardBatchController::EditEntry {});
    });
}

void LxDeckDetailWidget::refreshDeck()
{
    if (!app().hasDb())
        return;
    // The two lists of the last 24 hours are read a page at a time by the grid, not here. Over
    // many notes the counts themselves take longer than a frame: they are read on a worker, and
    // today's lists after them.
    if (!m_fewNotes)
        m_fewNotes = CardListQuery(app().db()).notesAtMost(kNotesReadHere);
    const qint64 now = TimeUtil::nowMilliseconds();
    if (!*m_fewNotes) {
        readCounts(now);
        return;
    }
    const ResultOf<DeckPageData::Page> page
        = DeckPageData::readPage(app().db(), m_deckId, m_model, now, DeckPageData::Lists::Skip);
    // What the page has just read includes what the read itself wrote (a day's counters).
    if (m_changes)
        m_changes->settled();
    showPage(now, page);
}

void LxDeckDetailWidget::setCountsReadHookForTesting(std::function<void()> hook)
{
    countsReadHook() = std::move(hook);
}

void LxDeckDetailWidget::readCounts(qint64 nowMs)
{
    const quint64 generation = ++m_countsGeneration;
    m_readingCounts = true;
    m_readFailed = false;
    // The worker reads every change heard so far (and, reading only, makes none); a change heard
    // from now on refreshes again, and this read's answer is then dropped.
    if (m_changes)
        m_changes->settled();
    DbService& db = app().db();
    const qint64 deckId = m_deckId;
    const int day = db.studyDay().index;
    const std::function<void()> hook = countsReadHook();
    ++m_pending;
    QPointer<LxDeckDetailWidget> self(this);
    m_loader->read(db.path(), &db,
        [self, generation, deckId, day, nowMs, hook](DbService* reader) -> std::function<void()> {
            if (hook)
                hook();
            const ResultOf<DeckPageData::Page> read = reader
                ? DeckPageData::readPageOn(*reader, deckId, day, nowMs, DeckPageData::Lists::SkipAll)
                : ResultOf<DeckPageData::Page>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
            return [self, generation, nowMs, read] {
                if (self)
                    self->takeCounts(generation, nowMs, read);
            };
        });
    // The figures say "--" until the counts are there; the cards shown stay until then.
    showFigures();
}

void LxDeckDetailWidget::takeCounts(
    quint64 generation, qint64 nowMs, const ResultOf<DeckPageData::Page>& read)
{
    --m_pending;
    // A later refresh reads them again.
    if (generation != m_countsGeneration)
        return;
    m_readingCounts = false;
    m_countsFailed = !read.ok();
    showPage(nowMs, read);
}

void LxDeckDetailWidget::showPage(qint64 nowMs, const ResultOf<DeckPageData::Page>& read)
{
    m_recentSince = nowMs - DeckPageData::kDayMs;
    m_readFailed = !read.ok();
    if (read.ok()) {
        // A deck that is gone keeps the model the page showed.
        if (read.data.model) {
            m_model = read.data.model;
            m_recent = read.data.recent;
        }
        if (m_model && !m_model->listsLoaded)
            readTodayLists();
    } else {
        app().toast(read.shownMessage());
    }
    if (m_model)
        m_batch->setCurrentDeck(m_model->deckMap);
    // A tab chosen while the first model was still read is made now.
    if (m_model
        && ((m_tabIndex == DirectoryTab && !m_directory) || (m_tabIndex == NotesTab && !m_notes)
            || (m_tabIndex == FavouritesTab && !m_favourites)))
        setTabIndex(m_tabIndex);
    rebuildCardList();
    showFigures();
    if (m_directory && m_model && m_directory->refreshCallBack)
        m_directory->refreshCallBack(*m_model);
}

void LxDeckDetailWidget::rebuildCardList()
{
    // A list read before this one is no longer wanted.
    const quint64 generation = ++m_listGeneration;
    m_listFailed = false;
    // A new list object each time: a pager still holding the old one keeps its own rows.
    m_shownList = nullptr;
    if (!m_model) {
        m_cardList = std::make_shared<CardRows>();
        return;
    }
    if (m_cardTypeIndex != HardCards && m_cardTypeIndex != StudyRecord && !m_model->listsLoaded) {
        // Today's lists are still read on a worker (or their read failed): the cards shown stay
        // until they come.
        m_listFailed = m_todayFailed;
        if (m_shownKind == TodayCards && !m_todayFailed)
            m_shownList = m_cardList;
        else
            m_cardList = std::make_shared<CardRows>();
        return;
    }
    if (m_cardTypeIndex != HardCards && m_cardTypeIndex != StudyRecord) {
        m_cardList = std::make_shared<CardRows>(
            m_model->todayNwCardList + m_model->todayLearningList + m_model->todayRevCardList);
        return;
    }
    if (!app().hasDb()) {
        m_cardList = std::make_shared<CardRows>();
        return;
    }
    ReviewLogCards list(
        m_cardTypeIndex == HardCards ? ReviewLogCards::HardCards : ReviewLogCards::StudyRecord,
        DeckPageData::idsOf(m_model->subIdsStr), m_recentSince);
    DbService& db = app().db();
    if (!m_fewNotes)
        m_fewNotes = CardListQuery(db).notesAtMost(kNotesReadHere);
    if (*m_fewNotes) {
        const ResultOf<CardListStart> start = list.start(db, CardRows::kPageSize);
        if (!start.ok())
            takeList(ResultOf<std::shared_ptr<CardRows>>::error(start.message, start.kind));
        else
            takeList(
                ResultOf<std::shared_ptr<CardRows>>::success(list.rows(db, start.data, m_loader, db.path())));
        return;
    }
    // Another chip's cards are not shown meanwhile; the same chip keeps its cards until the new
    // list arrives.
    if (m_shownKind != m_cardTypeIndex)
        m_cardList = std::make_shared<CardRows>();
    else
        m_shownList = m_cardList;
    ++m_pending;
    QPointer<LxDeckDetailWidget> self(this);
    list.load(m_loader, db.path(), &db, [self, generation](const ResultOf<std::shared_ptr<CardRows>>& read) {
        if (!self)
            return;
        --self->m_pending;
        if (generation != self->m_listGeneration) {
            if (self->m_pending == 0)
                self->rebuildGrid();
            return;
        }
        self->takeList(read);
        self->rebuildGrid();
    });
}

void LxDeckDetailWidget::readTodayLists()
{
    const quint64 generation = ++m_todayGeneration;
    m_todayFailed = false;
    DbService& db = app().db();
    const QVariantMap deckMap = m_model->deckMap;
    const int day = db.studyDay().index;
    ++m_pending;
    QPointer<LxDeckDetailWidget> self(this);
    m_loader->read(
        db.path(), &db, [self, generation, deckMap, day](DbService* reader) -> std::function<void()> {
            const ResultOf<DecksModel> read = reader
                ? DeckPageData::readTodayLists(*reader, deckMap, day)
                : ResultOf<DecksModel>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
            return [self, generation, read] {
                if (self)
                    self->takeTodayLists(generation, read);
            };
        });
}

void LxDeckDetailWidget::takeTodayLists(quint64 generation, const ResultOf<DecksModel>& read)
{
    --m_pending;
    // A later refresh reads them again.
    if (generation == m_todayGeneration && m_model) {
        if (read.ok()) {
            m_model->todayNwCardList = read.data.todayNwCardList;
            m_model->todayLearningList = read.data.todayLearningList;
            m_model->todayRevCardList = read.data.todayRevCardList;
            m_model->todayRevCout = read.data.todayRevCout;
            m_model->listsLoaded = true;
        } else {
            m_todayFailed = true;
            app().toast(read.shownMessage());
        }
        if (m_cardTypeIndex == TodayCards) {
            m_shownList = nullptr;
            rebuildCardList();
        }
    }
    showFigures();
}

void LxDeckDetailWidget::takeList(const ResultOf<std::shared_ptr<CardRows>>& read)
{
    m_listFailed = !read.ok();
    m_shownList = nullptr;
    if (read.ok()) {
        m_cardList = read.data;
        return;
    }
    // Never an empty list that looks like no cards: the grid is emptied and the line says the
    // read failed.
    app().toast(read.shownMessage());
    m_cardList = std::make_shared<CardRows>();
}

void LxDeckDetailWidget::setCardTypeIndex(int index)
{
    if (index < 0 || index > StudyRecord)
        return;
    m_cardTypeIndex = index;
    rebuildCardList();
    showFigures();
}

void LxDeckDetailWidget::showFigures()
{
    const bool loaded = m_model.has_value();
    // Counts still read on a worker, or whose read there failed, are unknown: the summary stands
    // with "--" in place of each figure.
    const bool unknown = m_readingCounts || m_countsFailed;
    for (QPushButton* button : m_barActions)
        button->setEnabled(loaded);
    if (m_add)
        m_add->setEnabled(loaded);
    m_missing->setText(changeLangeString(m_readFailed ? "数据出错" : "找不到该记忆库"));
    m_missing->setVisible(!loaded && !m_readingCounts);
    m_summary->setVisible(loaded || unknown);
    for (int i = 0; i < 3; ++i) {
        const bool current = i == m_cardTypeIndex;
        restyle(m_chips[i],
            current ? "QPushButton { background: " LOOK_TEXT "; color: " LOOK_SURFACE
                      "; border: none; border-radius: 15px;"
                      " font-size: 13px; padding: 6px 14px; }"
                    : "QPushButton { background: " LOOK_SURFACE "; color: " LOOK_TEXT
                      "; border: none; border-radius: 15px;"
                      " font-size: 13px; padding: 6px 14px; }"
                      "QPushButton:hover { background: " LOOK_PAGE_HOVER "; }");
    }
    const DeckSetEntry entry = DeckSetPreferences(app().sp()).entryOf(m_deckId);
    if (unknown) {
        const QString name = loaded ? m_model->deckMap.value("name").toString() : m_openedName;
        m_summary->showUnknownFigures(entry, leftDeckName(name), globals::practiceModeEnabled);
        rebuildGrid();
        return;
    }
    if (!loaded) {
        rebuildGrid();
        return;
    }
    const DecksModel& model = *m_model;
    m_summary->showDeck(model, entry, leftDeckName(model.deckMap.value("name").toString()), m_recent.studyMinutes,
        globals::practiceModeEnabled);
    rebuildGrid();
}

void LxDeckDetailWidget::rebuildGrid()
{
    const bool failed = m_readFailed || m_listFailed;
    m_empty->setText(changeLangeString(failed ? "数据出错" : "当前分类暂没有卡片"));
    // While the list is read nothing is said yet.
    m_empty->setVisible(failed || (m_cardList->isEmpty() && !isLoading()));
    // The same list keeps its scroll position; another one starts from the top.
    if (m_shownList != m_cardList) {
        const bool sameKind = m_shownKind == m_cardTypeIndex && m_shownList;
        m_shownList = m_cardList;
        m_shownKind = m_cardTypeIndex;
        if (sameKind)
            m_cardGrid->replaceCards(m_cardList);
        else
            m_cardGrid->setCards(m_cardList);
    }
    showSelection();
}

void LxDeckDetailWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void LxDeckDetailWidget::placeAddButton()
{
    if (!m_add)
        return;
    // At the right edge of the study tab's panels, which keep to the readable column.
    const int inner = width() - 2 * kPageMargin;
    const int columnRight
        = kPageMargin + (inner + std::min(inner, AppLook::kReadableWidth)) / 2 - kScrollBarRoom;
    const QPoint start(columnRight - m_add->width(), height() - m_add->height() - 32);
    const QPoint wanted = m_addPos.isNull() ? start : m_addPos;
    // Kept whole inside the page when the window shrinks.
    m_add->move(std::clamp(wanted.x(), 0, std::max(0, width() - m_add->width())),
        std::clamp(wanted.y(), 0, std::max(0, height() - m_add->height())));
    m_add->raise();
}

bool LxDeckDetailWidget::dragAddButton(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_addPressGlobal = mouse->globalPosition().toPoint();
            m_addPressPos = m_add->pos();
            m_addDragging = false;
        }
        return false;
    case QEvent::MouseMove: {
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint delta = mouse->globalPosition().toPoint() - m_addPressGlobal;
        if (!m_addDragging && delta.manhattanLength() < QApplication::startDragDistance())
            return false;
        m_addDragging = true;
        m_addPos = m_addPressPos + delta;
        placeAddButton();
        m_addPos = m_add->pos();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton || !m_addDragging)
            return false;
        // The end of a drag is no tap.
        m_addDragging = false;
        m_add->setDown(false);
        return true;
    default:
        return false;
    }
}

bool LxDeckDetailWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_add)
        return dragAddButton(event) || QWidget::eventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

void LxDeckDetailWidget::tapCard(int index)
{
    if (index < 0 || index >= m_cardList->size())
        return;
    if (m_batch->selection().selectionMode()) {
        m_batch->toggle(m_cardList->at(index).value("id").toLongLong());
        return;
    }
    // The pager works on the shown list; what it changes is read again by refreshDeck.
    app().routerPush(this, new LxReviewCardsWidget(m_cardList, index));
}

LxDeckCardWidget* LxDeckDetailWidget::cellAt(int index) const
{
    return m_cardGrid->cellAt(index);
}

void LxDeckDetailWidget::makeBatchController()
{
    m_batch = new CardBatchController(this, [this] { refreshDeck(); });
    // A list of the last 24 hours read a page at a time has its ids read on a worker; a failed
    // read is said, never taken for an empty list.
    m_batch->setIdsReader([this](const CardBatchController::IdsDone& done) { m_cardList->readIds(done); });
    connect(m_batch, &CardBatchController::selectionChanged, this, &LxDeckDetailWidget::showSelection);
}

QWidget* LxDeckDetailWidget::batchBar()
{
    // Made when first asked for (the first selection), not with the page: it is hidden until then.
    if (m_batchBar)
        return m_batchBar;
    // The bar keeps clear of the window's lower edge.
    m_batchBar = new QWidget;
    m_batchBar->setObjectName("batchBarArea");
    auto* area = new QVBoxLayout(m_batchBar);
    area->setContentsMargins(0, 0, 0, 12);
    area->addWidget(m_batch->batchBar());
    m_batchBar->hide();
    m_column->addWidget(m_batchBar);
    return m_batchBar;
}

void LxDeckDetailWidget::showSelection()
{
    const CardSelection& selection = m_batch->selection();
    const bool on = selection.selectionMode();
    if (on || m_batchBar)
        batchBar()->setVisible(on && m_tabIndex == StudyTab);
    // The add button would cover the right end of a selection bar (its actions and its menu).
    const bool barShown = (m_batchBar && m_batchBar->isVisibleTo(this))
        || (m_tabIndex == DirectoryTab && m_directory && m_directory->selectionMode());
    if (m_add)
        m_add->setVisible(!barShown);
    m_batch->updateBar();
    m_cardGrid->setSelection(on, [this](qint64 id) { return m_batch->selection().contains(id); });
}

void LxDeckDetailWidget::openOptions()
{
    if (!m_model)
        return;
    app().routerPush(this, new LxDeckDetailSettingWidget(m_deckId));
}

void LxDeckDetailWidget::openSearch()
{
    if (!m_model)
        return;
    app().routerPush(this, new LxDeckSeachWidget(*m_model));
}

void LxDeckDetailWidget::creatSubDecks()
{
    if (!m_model)
        return;
    const QString parentName = m_model->deckMap.value("name").toString();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* parentLine = new QLabel(changeLangeString("上级记忆库") + QStringLiteral("：") + parentName);
    parentLine->setWordWrap(true);
    parentLine->setStyleSheet("font-size: 14px; color: " LOOK_TEXT_SECONDARY ";");
    column->addWidget(parentLine);
    auto* field = new QLineEdit;
    field->setObjectName("subDeckName");
    field->setPlaceholderText(changeLangeString("请输入名称"));
    column->addWidget(field);
    QPointer<QLineEdit> fieldRef(field);
    QPointer<LxDeckDetailWidget> self(this);
    app().confirm(this, [self, fieldRef, parentName] {
        if (!self || !fieldRef)
            return;
        const ResultOf<QVariantMap> result
            = DecksService(app().db()).createDecks(fieldRef->text(), parentName);
        if (!result.ok()) {
            if (!result.shownMessage().isEmpty())
                app().toast(result.shownMessage());
            return;
        }
        self->refreshDeck();
    }, box, changeLangeString("创建子记忆库"));
    field->setFocus();
}

void LxDeckDetailWidget::reNameDecks()
{
    if (!m_model)
        return;
    const QString fullName = m_model->deckMap.value("name").toString();
    auto* field = new QLineEdit(leftDeckName(fullName));
    field->setObjectName("renameField");
    field->setPlaceholderText(changeLangeString("请输入名称"));
    QPointer<QLineEdit> fieldRef(field);
    QPointer<LxDeckDetailWidget> self(this);
    app().confirm(this, [self, fieldRef, fullName] {
        if (!self || !fieldRef)
            return;
        const ResultOf<bool> result = DecksService(app().db()).renamedecks(fullName, fieldRef->text());
        if (!result.ok()) {
            if (!result.shownMessage().isEmpty())
                app().toast(result.shownMessage());
            return;
        }
        self->refreshDeck();
    }, field, changeLangeString("重命名记忆库"));
    field->setFocus();
}

void LxDeckDetailWidget::toggleMode()
{
    // The study screen reads the global; the preference keeps the user's last choice on disk.
    if (globals::practiceModeEnabled) {
        globals::practiceModeEnabled = false;
        app().sp().setBool(QStringLiteral("practiceState"), false);
        showFigures();
        return;
    }
    QPointer<LxDeckDetailWidget> self(this);
    app().confirm(
        this,
        [self] {
            globals::practiceModeEnabled = true;
            app().sp().setBool(QStringLiteral("practiceState"), true);
            if (self)
                self->showFigures();
        },
        changeLangeString("切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练"),
        changeLangeString("切换为学练模式"));
}

void LxDeckDetailWidget::startStudy()
{
    // Not on counts that are unknown, or older than the collection.
    if (m_studyPage || !m_model || m_readingCounts || m_countsFailed)
        return;
    if (m_model->totalCount == 0) {
        app().toast(changeLangeString("没有可增加的卡片"));
        return;
    }
    if (!m_model->nothingDue()) {
        m_studyPage = new LxStudyWidget(*m_model, {});
        app().routerPush(this, m_studyPage);
        return;
    }
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    auto addField = [&](int row, const QString& label, const QString& value, const char* name) {
        auto* text = new QLabel(label);
        text->setStyleSheet("font-size: 14px; color: " LOOK_TEXT ";");
        auto* field = new QLineEdit(value);
        field->setObjectName(name);
        field->setPlaceholderText(changeLangeString("请输入名称"));
        field->setMaximumWidth(90);
        grid->addWidget(text, row, 0);
        grid->addWidget(field, row, 1);
        return QPointer<QLineEdit>(field);
    };
    const auto moreNew
        = addField(0, changeLangeString("增加临时新卡学习量"), QStringLiteral("20"), "extendNew");
    const auto moreReview
        = addField(1, changeLangeString("增加临时复习卡学习量"), QStringLiteral("10"), "extendReview");
    QPointer<LxDeckDetailWidget> self(this);
    app().confirm(this, [self, moreNew, moreReview] {
        if (self && moreNew && moreReview)
            self->extendTodayLimits(moreNew->text(), moreReview->text());
    }, box, changeLangeString("增加临时学习量"));
}

bool LxDeckDetailWidget::extendTodayLimits(const QString& moreNew, const QString& moreReview)
{
    if (!m_model || !app().hasDb())
        return false;
    bool newOk = false, reviewOk = false;
    const qint64 newCount = moreNew.trimmed().toLongLong(&newOk);
    const qint64 reviewCount = moreReview.trimmed().toLongLong(&reviewOk);
    if (!newOk || !reviewOk)
        return false;
    DbService& db = app().db();
    const int today = DeckPageData::todayIndex(db, db.studyDay().index, TimeUtil::nowMilliseconds());
    const ResultOf<bool> result
        = DeckPageData::extendTodayLimits(db, m_deckId, newCount, reviewCount, today, TimeUtil::nowSecond());
    if (!result.ok()) {
        app().toast(result.shownMessage());
        return false;
    }
    db.studyDay().index = today;
    refreshDeck();
    return true;
}

void LxDeckDetailWidget::randomPractice()
{
    if (!m_model || !app().hasDb())
        return;
    const ResultOf<QList<QVariantMap>> cards
        = DeckPageData::readRandomPractice(app().db(), DeckPageData::idsOf(m_model->subIdsStr));
    if (!cards.ok()) {
        app().toast(cards.shownMessage());
        return;
    }
    app().routerPush(this, new LxSelectedStudyWidget(cards.data));
}

void LxDeckDetailWidget::openAnswerTypes(int type)
{
    if (m_model)
        app().routerPush(this, new LxDeckAnswerTypeWidget(*m_model, type));
}
