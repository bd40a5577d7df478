#include "page/deck/LxDeckDetailWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/CollectionFollower.h"
#include "component/DeckCover.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/DeckCardBatch.h"
#include "page/deck/LxDeckCardInfoWidget.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailNoteWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/LxDeckDetailSettingWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/study/LxStudyWidget.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kCoverSize = 88;
// Below the last tile: the floating add button (56 high, 32 above the bottom) and a gap.
constexpr int kAddButtonRoom = 56 + 32 + 16;
// The page's side margins, and the room the study tab leaves right of its panels for the scroll bar.
constexpr int kPageMargin = 16;
constexpr int kScrollBarRoom = 12;
// The grid shows this many cells at most; the pager opened from a cell still has the whole list.
constexpr int kMostCells = 200;

QPushButton* iconButton(const QString& name, const char* icon)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QPushButton { border: none; background: #F3F6FB; border-radius: 18px; }"
                          "QPushButton:hover { background: #E6EBF3; } QPushButton:pressed { background: #DCE3EE; }"
                          "QPushButton:disabled { background: #F3F6FB; }");
    return button;
}

const char* kPanelStyle = "background: #FFFFFF; border-radius: 12px;";

} // namespace

LxDeckDetailWidget::LxDeckDetailWidget(qint64 deckId, QWidget* parent)
    : QWidget(parent)
    , m_deckId(deckId)
{
    setObjectName("LxDeckDetailWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxDeckDetailWidget { background: #F3F6FB; }");
    if (app().hasDb()) {
        if (const auto deck = DecksService(app().db()).reDeckMap(deckId))
            m_openedName = deck->value("name").toString();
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
    headColumn->addWidget(buildTopBar());
    headColumn->addWidget(buildTabBar());
    column->addWidget(head);
    m_stack = new QStackedWidget;
    m_stack->setObjectName("deckTabs");
    m_stack->addWidget(buildStudyTab());
    for (const char* name : { "directoryTab", "notesTab", "favouritesTab" }) {
        auto* soon = new QLabel(changeLangeString("此功能即将推出"));
        soon->setObjectName(name);
        soon->setAlignment(Qt::AlignCenter);
        soon->setStyleSheet("font-size: 15px; color: #8A8F99;");
        m_stack->addWidget(soon);
    }
    column->addWidget(m_stack, 1);
    column->addWidget(buildBatchBar());

    m_add = new QPushButton(this);
    m_add->setObjectName("addCard");
    m_add->setIcon(AppIcons::icon("plus"));
    m_add->setIconSize(QSize(28, 28));
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setToolTip(changeLangeString("添加卡片"));
    m_add->setStyleSheet("QPushButton { background: #9DFF4A; border: 1px solid #333333; border-radius: 28px; }"
                         "QPushButton:hover { background: #B4FF75; } QPushButton:pressed { background: #8BEA3A; }"
                         "QPushButton:disabled { background: #E5E5E5; border-color: #C5C5C5; }");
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
        m_tabButtons[i]->setStyleSheet(current
                ? "QPushButton { border: none; border-bottom: 3px solid #9DFF4A; background: transparent;"
                  " font-size: 18px; font-weight: 700; color: #333333; padding: 4px 2px; }"
                : "QPushButton { border: none; border-bottom: 3px solid transparent; background: transparent;"
                  " font-size: 15px; color: #666666; padding: 4px 2px; }"
                  "QPushButton:hover { color: #333333; }");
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

QWidget* LxDeckDetailWidget::buildStudyTab()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName("studyTab");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* content = new QWidget;
    content->setObjectName("studyTabContent");
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet("#studyTabContent { background: #F3F6FB; }");
    auto* column = new QVBoxLayout(content);
    // The right margin keeps the scroll bar clear of the panels; the bottom one leaves the last
    // tiles clear of the floating add button.
    column->setContentsMargins(0, 8, kScrollBarRoom, kAddButtonRoom);
    column->setSpacing(14);

    m_missing = new QLabel(changeLangeString("找不到该记忆库"));
    m_missing->setObjectName("deckMissing");
    m_missing->setAlignment(Qt::AlignCenter);
    m_missing->setStyleSheet("font-size: 15px; color: #8A8F99; padding: 40px;");
    m_missing->hide();
    column->addWidget(m_missing);

    // The summary card.
    m_summary = new QWidget;
    m_summary->setObjectName("deckSummary");
    m_summary->setAttribute(Qt::WA_StyledBackground);
    m_summary->setStyleSheet(QStringLiteral("#deckSummary { %1 }").arg(kPanelStyle));
    auto* summary = new QVBoxLayout(m_summary);
    summary->setContentsMargins(16, 16, 16, 16);
    summary->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    m_cover = new QLabel;
    m_cover->setObjectName("deckCover");
    m_cover->setFixedSize(kCoverSize, kCoverSize);
    head->addWidget(m_cover, 0, Qt::AlignTop);
    auto* info = new QVBoxLayout;
    info->setSpacing(6);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_dot = new QLabel;
    m_dot->setObjectName("labelDot");
    m_dot->setFixedSize(12, 12);
    nameRow->addWidget(m_dot);
    m_name = new QPushButton;
    m_name->setObjectName("deckName");
    m_name->setCursor(Qt::PointingHandCursor);
    m_name->setStyleSheet("QPushButton { border: none; background: transparent; font-size: 18px; font-weight: 700;"
                          " color: #333333; text-align: left; padding: 0; }"
                          "QPushButton:hover { color: #000000; }");
    connect(m_name, &QPushButton::clicked, this, &LxDeckDetailWidget::reNameDecks);
    nameRow->addWidget(m_name, 1);
    m_mode = new QPushButton;
    m_mode->setObjectName("studyMode");
    m_mode->setCursor(Qt::PointingHandCursor);
    m_mode->setStyleSheet("QPushButton { border: 1px solid #333333; border-radius: 11px; background: #FFFFFF;"
                          " font-size: 12px; padding: 2px 10px; color: #333333; }"
                          "QPushButton:hover { background: #F3F6FB; } QPushButton:pressed { background: #E6EBF3; }");
    connect(m_mode, &QPushButton::clicked, this, &LxDeckDetailWidget::toggleMode);
    nameRow->addWidget(m_mode);
    info->addLayout(nameRow);
    m_totals = new QLabel;
    m_totals->setObjectName("deckTotals");
    m_totals->setStyleSheet("font-size: 13px; color: #666666;");
    info->addWidget(m_totals);
    m_bar = new QProgressBar;
    m_bar->setObjectName("deckProgress");
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_bar->setRange(0, 1000);
    m_bar->setStyleSheet("QProgressBar { background: #EEEEEE; border: none; border-radius: 3px; }"
                         "QProgressBar::chunk { background: #9DFF4A; border-radius: 3px; }");
    info->addWidget(m_bar);
    m_progress = new QLabel;
    m_progress->setObjectName("deckProgressText");
    m_progress->setStyleSheet("font-size: 12px; color: #8A8F99;");
    info->addWidget(m_progress);
    info->addStretch(1);
    head->addLayout(info, 1);
    summary->addLayout(head);

    auto* today = new QHBoxLayout;
    const char* labels[] = { "今日新卡", "今日待复习", "今日已学分钟" };
    const char* names[] = { "todayNew", "todayReview", "todayMinutes" };
    for (int i = 0; i < 3; ++i) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        auto* number = new QLabel(QStringLiteral("0"));
        number->setObjectName(names[i]);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet("font-size: 22px; font-weight: 700; color: #333333;");
        auto* label = new QLabel(changeLangeString(labels[i]));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("font-size: 12px; color: #8A8F99;");
        box->addWidget(number);
        box->addWidget(label);
        today->addLayout(box, 1);
        m_todayNumbers.append(number);
    }
    summary->addLayout(today);
    m_start = new QPushButton;
    m_start->setObjectName("startStudy");
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setMinimumHeight(46);
    m_start->setStyleSheet("QPushButton { background: #9DFF4A; color: #333333; border: 1px solid #333333;"
                           " border-radius: 23px; font-size: 17px; font-weight: 600; }"
                           "QPushButton:hover { background: #B4FF75; } QPushButton:pressed { background: #8BEA3A; }");
    connect(m_start, &QPushButton::clicked, this, &LxDeckDetailWidget::startStudy);
    summary->addWidget(m_start);
    column->addWidget(m_summary);

    // The practice entries.
    auto* entries = new QHBoxLayout;
    entries->setSpacing(10);
    const char* entryTitles[] = { "回答情况", "颜色标记", "掌握情况", "随机练习" };
    const char* entryIcons[] = { "check", "flag", "chart-pie", "repeat" };
    for (int i = 0; i < 4; ++i) {
        auto* entry = new QPushButton(changeLangeString(entryTitles[i]));
        entry->setObjectName(QStringLiteral("entry%1").arg(i));
        entry->setIcon(AppIcons::icon(entryIcons[i]));
        entry->setIconSize(QSize(20, 20));
        entry->setCursor(Qt::PointingHandCursor);
        entry->setMinimumHeight(44);
        entry->setStyleSheet("QPushButton { background: #FFFFFF; border: none; border-radius: 12px; font-size: 14px;"
                             " color: #333333; padding: 0 8px; }"
                             "QPushButton:hover { background: #FAFBFD; } QPushButton:pressed { background: #E6EBF3; }");
        if (i < 3)
            connect(entry, &QPushButton::clicked, this, [this, i] { openAnswerTypes(i); });
        else
            connect(entry, &QPushButton::clicked, this, &LxDeckDetailWidget::randomPractice);
        entries->addWidget(entry, 1);
    }
    column->addLayout(entries);

    auto* title = new QLabel(changeLangeString("今日卡片"));
    title->setObjectName("cardsTitle");
    title->setStyleSheet("font-size: 17px; font-weight: 700; color: #333333; padding-top: 4px;");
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
    m_empty->setStyleSheet("font-size: 14px; color: #8A8F99; padding: 32px;");
    column->addWidget(m_empty);
    m_gridBox = new QWidget;
    m_grid = new QGridLayout(m_gridBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
    column->addWidget(m_gridBox);
    column->addStretch(1);
    scroll->setWidget(content);
    AppLook::centreReadable(scroll);
    return scroll;
}

void LxDeckDetailWidget::refreshDeck()
{
    if (!app().hasDb())
        return;
    try {
        DbService& db = app().db();
        const auto col = ColSnapshot::current(db);
        if (!col)
            throw DbError(QStringLiteral("the collection row is missing"));
        CollectionChanges::keep(col->row);
        DecksService service(db);
        if (auto deck = service.reDeckMap(m_deckId)) {
            QVariantMap record = *deck;
            DecksModel model = service.todayDeckInfoMap(record);
            model.deckMap = record;
            m_model = std::move(model);
        }
        // A deck that is gone keeps what the page showed; before the first load there is nothing.
        if (m_model)
            m_recent = DeckPageData::recent(db, DeckPageData::idsOf(m_model->subIdsStr), TimeUtil::nowMilliseconds());
    } catch (const DbError& error) {
        app().e(QStringLiteral("deck page: %1").arg(error.message()));
        app().toast(changeLangeString("数据出错"));
    }
    // What the page has just read includes what the read itself wrote (a day's counters).
    if (m_changes)
        m_changes->settled();
    if (m_model)
        m_batch->setCurrentDeck(m_model->deckMap);
    rebuildCardList();
    showFigures();
    if (m_directory && m_model && m_directory->refreshCallBack)
        m_directory->refreshCallBack(*m_model);
}

void LxDeckDetailWidget::rebuildCardList()
{
    if (!m_model) {
        m_cardList.clear();
        return;
    }
    switch (m_cardTypeIndex) {
    case HardCards:
        m_cardList = m_recent.hardCards;
        break;
    case StudyRecord:
        m_cardList = m_recent.studyRecord;
        break;
    default:
        m_cardList = m_model->todayNwCardList + m_model->todayLearningList + m_model->todayRevCardList;
    }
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
    for (QPushButton* button : m_barActions)
        button->setEnabled(loaded);
    if (m_add)
        m_add->setEnabled(loaded);
    m_missing->setVisible(!loaded);
    m_summary->setVisible(loaded);
    for (int i = 0; i < 3; ++i) {
        const bool current = i == m_cardTypeIndex;
        m_chips[i]->setStyleSheet(current
                ? "QPushButton { background: #333333; color: #FFFFFF; border: none; border-radius: 15px;"
                  " font-size: 13px; padding: 6px 14px; }"
                : "QPushButton { background: #FFFFFF; color: #333333; border: none; border-radius: 15px;"
                  " font-size: 13px; padding: 6px 14px; }"
                  "QPushButton:hover { background: #E6EBF3; }");
    }
    if (!loaded) {
        rebuildGrid();
        return;
    }
    const DecksModel& model = *m_model;

    const DeckSetEntry entry = globals::deckSetJson ? DeckSetStore::entryOf(globals::deckSetJson, m_deckId) : DeckSetEntry();
    // Uploaded pictures show as a grey box here; the home list loads them.
    m_cover->setPixmap(DeckCover::picture(entry.cover, kCoverSize));
    m_dot->setVisible(DeckSetStore::isLabel(entry.colorIndex));
    if (DeckSetStore::isLabel(entry.colorIndex))
        m_dot->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 3px;")
                                 .arg(DeckSetStore::fillColor(entry.colorIndex), DeckSetStore::borderColor(entry.colorIndex)));

    m_name->setText(leftDeckName(model.deckMap.value("name").toString()));
    m_mode->setText(changeLangeString(globals::practiceModeEnabled ? "学练模式" : "普通模式"));
    m_totals->setText(QStringLiteral("%1 %2    %3 %4    %5 %6")
                          .arg(changeLangeString("学习中"))
                          .arg(model.totalLearning)
                          .arg(changeLangeString("已掌握"))
                          .arg(model.totalGrasp)
                          .arg(changeLangeString("未学习"))
                          .arg(model.totalNwCount));
    m_bar->setValue(model.totalCount > 0 ? int(1000 * model.totalLearned / model.totalCount) : 0);
    m_progress->setText(QStringLiteral("%1 %2/%3 ").arg(changeLangeString("学习进度")).arg(model.totalLearned).arg(model.totalCount));
    m_todayNumbers[0]->setText(QString::number(model.todayNwCount));
    m_todayNumbers[1]->setText(QString::number(model.todayRevCout));
    m_todayNumbers[2]->setText(QString::number(m_recent.studyMinutes));
    m_start->setText(model.nothingDue() ? changeLangeString("增加学习量") : changeLangeString("开始学习"));
    rebuildGrid();
}

int LxDeckDetailWidget::contentWidth() const
{
    // The page's column, from the page's own width: the tabs inside it may not have been laid
    // out yet when the page hears of a resize.
    return std::clamp(width() - 2 * kPageMargin, 0, AppLook::kReadableWidth);
}

int LxDeckDetailWidget::columnCount() const { return std::max(2, (contentWidth() - 32) / 148); }

void LxDeckDetailWidget::rebuildGrid()
{
    for (QWidget* cell : std::as_const(m_cells))
        delete cell;
    m_cells.clear();
    m_empty->setVisible(m_cardList.isEmpty());
    m_gridBox->setVisible(!m_cardList.isEmpty());
    const int columns = columnCount();
    m_shownColumns = columns;
    const int width = std::max(0, contentWidth() - 12);
    const double cellWidth = std::max(120.0, (width - (columns - 1) * 16.0) / columns);
    m_cellWidth = cellWidth;
    // Every column keeps its width, so a short list stays a grid at the left, not spread out.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnMinimumWidth(c, 0);
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnMinimumWidth(c, int(cellWidth));
    const int shown = std::min<int>(m_cardList.size(), kMostCells);
    for (int i = 0; i < shown; ++i) {
        const bool selected = m_batch->selection().contains(m_cardList[i].value("id").toLongLong());
        auto* cell = new LxDeckCardWidget(m_cardList[i], m_batch->selection().selectionMode(), selected, cellWidth);
        cell->setObjectName(QStringLiteral("cardCell%1").arg(i));
        cell->setProperty("cardIndex", i);
        cell->setCursor(Qt::PointingHandCursor);
        cell->installEventFilter(this);
        m_grid->addWidget(cell, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
        m_cells.append(cell);
    }
    showSelection();
}

void LxDeckDetailWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
    if (m_stack && columnCount() != m_shownColumns)
        rebuildGrid();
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
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* cell = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && cell && cell->rect().contains(mouse->position().toPoint())) {
            const int index = cell->property("cardIndex").toInt();
            if (m_batch->selection().selectionMode()) {
                m_batch->toggle(m_cardList.value(index).value("id").toLongLong());
                return true;
            }
            DeckCardBatch::openReview(this, m_cardList, index, {});
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        if (auto* cell = qobject_cast<LxDeckCardWidget*>(watched))
            cardMenu(cell->card(), cell);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LxDeckDetailWidget::cardMenu(const QVariantMap& card, QWidget* cell)
{
    // An edit made in the editor reaches the page as the collection's change.
    m_batch->cardMenu(card, cell->mapTo(window(), QPoint(cell->width() / 2, cell->height() / 3)),
        CardBatchController::EditEntry {});
}

LxDeckCardWidget* LxDeckDetailWidget::cellAt(int index) const
{
    return index >= 0 && index < m_cells.size() ? qobject_cast<LxDeckCardWidget*>(m_cells[index]) : nullptr;
}

QWidget* LxDeckDetailWidget::buildBatchBar()
{
    m_batch = new CardBatchController(this, [this] { refreshDeck(); });
    m_batch->setRows([this] { return m_cardList; });
    connect(m_batch, &CardBatchController::selectionChanged, this, &LxDeckDetailWidget::showSelection);
    // The bar keeps clear of the window's lower edge.
    m_batchBar = new QWidget;
    m_batchBar->setObjectName("batchBarArea");
    auto* area = new QVBoxLayout(m_batchBar);
    area->setContentsMargins(0, 0, 0, 12);
    area->addWidget(m_batch->batchBar());
    m_batchBar->hide();
    return m_batchBar;
}

void LxDeckDetailWidget::showSelection()
{
    const CardSelection& selection = m_batch->selection();
    const bool on = selection.selectionMode();
    m_batchBar->setVisible(on && m_tabIndex == StudyTab);
    if (m_add)
        m_add->setVisible(!m_batchBar->isVisibleTo(this));
    m_batch->updateBar();
    for (int i = 0; i < m_cells.size(); ++i) {
        if (auto* cell = qobject_cast<LxDeckCardWidget*>(m_cells[i]))
            cell->setCard(m_cardList[i], on, selection.contains(m_cardList[i].value("id").toLongLong()), m_cellWidth);
    }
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
    parentLine->setStyleSheet("font-size: 14px; color: #666666;");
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
        const Result result = DecksService(app().db()).createDecks(fieldRef->text(), parentName);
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
        const Result result = DecksService(app().db()).renamedecks(fullName, fieldRef->text());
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
    if (globals::practiceModeEnabled) {
        globals::practiceModeEnabled = false;
        showFigures();
        return;
    }
    QPointer<LxDeckDetailWidget> self(this);
    app().confirm(
        this,
        [self] {
            globals::practiceModeEnabled = true;
            if (self)
                self->showFigures();
        },
        changeLangeString("切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练"),
        changeLangeString("切换为学练模式"));
}

void LxDeckDetailWidget::startStudy()
{
    if (m_studyPage || !m_model)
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
        text->setStyleSheet("font-size: 14px; color: #333333;");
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
    int today = globals::todayIndex;
    try {
        if (const auto col = ColSnapshot::current(db))
            today = DecksService::computeTodayIndex(col->row.value("crt").toLongLong(), TimeUtil::nowMilliseconds());
    } catch (const DbError&) {
    }
    const Result result
        = DeckPageData::extendTodayLimits(db, m_deckId, newCount, reviewCount, today, TimeUtil::nowSecond());
    if (!result.ok()) {
        app().toast(result.shownMessage());
        return false;
    }
    globals::todayIndex = today;
    refreshDeck();
    return true;
}

void LxDeckDetailWidget::randomPractice()
{
    if (!m_model || !app().hasDb())
        return;
    QList<QVariantMap> cards;
    try {
        cards = DeckPageData::randomPractice(app().db(), DeckPageData::idsOf(m_model->subIdsStr));
    } catch (const DbError& error) {
        app().e(QStringLiteral("deck page: %1").arg(error.message()));
        app().toast(changeLangeString("数据出错"));
        return;
    }
    app().routerPush(this, new LxSelectedStudyWidget(cards));
}

void LxDeckDetailWidget::openAnswerTypes(int type)
{
    if (m_model)
        app().routerPush(this, new LxDeckAnswerTypeWidget(*m_model, type));
}
