#include "page/home/Sarvi_HomeWidget.h"

#include "component/FileChooser.h"
#include "App.h"
#include "LxVersionShowWidget.h"
#include "LxWebViewWidget.h"
#include "common/AppPreferences.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TextMeaning.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "common/net/OfflineMark.h"
#include "common/net/Request.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/CollectionFollower.h"
#include "component/ImportDialog.h"
#include "component/OverlayRoute.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/data/LxStudyTrendWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/home/LxCreatDeckWidget.h"
#include "page/home/LxDeckColorsPopWidget.h"
#include "page/home/LxHomeDeckCellWidget.h"
#include "page/import/LxAICreatCardsWidget.h"
#include "page/import/LxExcelImportWidget.h"
#include "page/import/LxImageImportWidget.h"
#include "page/import/LxImportSelectTypeWidget.h"
#include "page/import/LxPDFImportWidget.h"
#include "page/import/LxTextImportWidget.h"
#include "page/import/LxWordViewWidget.h"
#include "page/sync/LxSyncBtnWidget.h"
#include "page/sync/LxSynchProcessWidget.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/home/DeckSetStore.h"
#include "service/home/DeckSetSync.h"
#include "service/home/HomeMessage.h"
#include "service/home/HomeStats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPainter>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A deck row: a plain click opens the deck; a right click or the Menu key offers "编辑" and
// "删除" in a context menu, and a leftward drag (touch) slides in the same two actions.
class HomeDeckRow : public QFrame {
public:
    HomeDeckRow(const DecksModel& model, int position, std::function<void()> open, std::function<void()> edit,
        std::function<void()> remove)
        : m_open(std::move(open))
        , m_edit(edit)
        , m_remove(remove)
    {
        setObjectName(QStringLiteral("deckRow%1").arg(position));
        setProperty("deckName", model.deckMap.value("name"));
        setAttribute(Qt::WA_StyledBackground);
        setFocusPolicy(Qt::StrongFocus);
        setProperty("paintsOwnFocus", true);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 12px; }").arg(objectName()));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_cell = new LxHomeDeckCellWidget(model);
        row->addWidget(m_cell, 1);
        // Over the right half of the row, as if the row had slid aside.
        m_actions = new QWidget(this);
        m_actions->setObjectName("rowActions");
        auto* actions = new QHBoxLayout(m_actions);
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(0);
        auto action = [&](const char* name, const char* text, const char* icon, const char* color,
                          std::function<void()> run, const char* corner) {
            auto* button = new QToolButton;
            button->setObjectName(QString::fromLatin1(name));
            button->setText(changeLangeString(text));
            button->setIcon(AppIcons::icon(icon, Qt::white));
            button->setIconSize(QSize(20, 20));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none; font-size: 13px;"
                                                 " %2 } QToolButton:hover { background: %1; color: #F0F0F0; }")
                                      .arg(color, corner));
            connect(button, &QToolButton::clicked, this, [this, run] {
                setActionsShown(false);
                run();
            });
            actions->addWidget(button);
        };
        action("editDeck", "编辑", "edit", "#21B7CA", std::move(edit), "");
        action("deleteDeck", "删除", "trash", "#E5484D", std::move(remove),
            "border-top-right-radius: 12px; border-bottom-right-radius: 12px;");
        m_actions->hide();
    }

    LxHomeDeckCellWidget* cell() const { return m_cell; }
    bool actionsShown() const { return m_actions->isVisible(); }
    void setActionsShown(bool shown)
    {
        // Together the two actions take half of the row.
        m_actions->setGeometry(width() - width() / 2, 0, width() / 2, height());
        m_actions->setVisible(shown);
        m_actions->raise();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressAt = event->position().toPoint();
        // A right click is for the context menu only.
        m_dragged = event->button() == Qt::RightButton;
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        setActionsShown(false);
        const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->pos()
                                                                      : QPoint(width() / 2, height() / 2);
        auto* menu = new QMenu(this);
        menu->setObjectName("deckRowMenu");
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* edit = menu->addAction(AppIcons::icon("edit"), changeLangeString("编辑"));
        edit->setObjectName("deckRowMenuEdit");
        QAction* remove = menu->addAction(AppIcons::icon("trash", QColor("#E5484D")), changeLangeString("删除"));
        remove->setObjectName("deckRowMenuDelete");
        // Run once the menu is gone. The row may be rebuilt meanwhile (a reload of the list): the
        // actions belong to the list, which they check for themselves.
        connect(edit, &QAction::triggered, this, [run = m_edit] { QTimer::singleShot(0, run); });
        connect(remove, &QAction::triggered, this, [run = m_remove] { QTimer::singleShot(0, run); });
        menu->popup(mapToGlobal(at));
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int dx = event->position().toPoint().x() - m_pressAt.x();
        if (dx < -24 && !actionsShown()) {
            setActionsShown(true);
            m_dragged = true;
        } else if (dx > 24 && actionsShown()) {
            setActionsShown(false);
            m_dragged = true;
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_dragged || event->button() != Qt::LeftButton)
            return;
        if (actionsShown()) {
            setActionsShown(false);
            return;
        }
        if (rect().contains(event->position().toPoint()) && m_open)
            m_open();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            if (m_open)
                m_open();
            return;
        }
        if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(width() / 2, height() / 2),
                mapToGlobal(QPoint(width() / 2, height() / 2)));
            contextMenuEvent(&menu);
            return;
        }
        if (event->key() == Qt::Key_Left && !actionsShown()) {
            setActionsShown(true);
            return;
        }
        if ((event->key() == Qt::Key_Right || event->key() == Qt::Key_Escape) && actionsShown()) {
            setActionsShown(false);
            return;
        }
        QFrame::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        // The keyboard's row: Enter opens it, so it must be seen.
        if (hasFocus() && AppLook::keyboardFocusShown()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor("#2196F3"), 2));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QFrame::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QFrame::focusOutEvent(event);
        update();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        if (actionsShown())
            m_actions->setGeometry(width() - width() / 2, 0, width() / 2, height());
    }

private:
    std::function<void()> m_open;
    std::function<void()> m_edit;
    std::function<void()> m_remove;
    LxHomeDeckCellWidget* m_cell = nullptr;
    QWidget* m_actions = nullptr;
    QPoint m_pressAt;
    bool m_dragged = false;
};

QToolButton* topButton(const char* name, const char* icon, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(AppIcons::icon(icon));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(38, 38);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QToolButton { border: none; background: transparent; border-radius: 19px; }"
                          "QToolButton:hover { background: #E6EBF3; } QToolButton:pressed { background: #DCE3EE; }");
    return button;
}

QWidget* figure(QLabel*& value, const char* color, const QString& caption)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    value = new QLabel("0");
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700; color: %1;").arg(color));
    column->addWidget(value);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("font-size: 13px; color: #666666;");
    column->addWidget(label);
    return box;
}

} // namespace

Sarvi_HomeWidget::Sarvi_HomeWidget(QWidget* parent)
    : QWidget(parent)
    , m_deckSetSync(new DeckSetSync(this))
{
    setObjectName("Sarvi_HomeWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#Sarvi_HomeWidget { background: #F3F6FB; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 0);
    column->setSpacing(8);

    // The top bar.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    auto* trend = topButton("trendButton", "trophy", changeLangeString("学习排行榜"));
    connect(trend, &QToolButton::clicked, this, &Sarvi_HomeWidget::openLeaderboard);
    bar->addWidget(trend);
    QPointer<Sarvi_HomeWidget> self(this);
    m_syncButton = new LxSyncBtnWidget(m_pendingSyncText, m_syncProcessStep,
        [self] {
            if (self)
                self->startSync();
        },
        [self] {
            if (!self)
                return;
            self->m_syncProcessStep = 0;
            self->m_syncButton->setState(self->m_pendingSyncText, 0);
        });
    bar->addWidget(m_syncButton);
    // The one sign of a server out of reach: what the program fetches by itself toasts nothing.
    auto* offline = new QLabel(changeLangeString("离线"));
    offline->setObjectName("offlineMark");
    offline->setToolTip(changeLangeString("无法连接服务器"));
    offline->setFixedHeight(20);
    offline->setStyleSheet("QLabel { font-size: 12px; color: #6B7280; background: #E4E8EF; border-radius: 10px;"
                           " padding: 0 8px; }");
    offline->setVisible(OfflineMark::instance()->isOffline());
    connect(OfflineMark::instance(), &OfflineMark::changed, offline, &QWidget::setVisible);
    bar->addWidget(offline, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    auto* search = topButton("searchButton", "search", changeLangeString("搜索"));
    connect(search, &QToolButton::clicked, this, &Sarvi_HomeWidget::openSearch);
    bar->addWidget(search);
    auto* create = topButton("createDeckButton", "plus", changeLangeString("创建记忆库"));
    connect(create, &QToolButton::clicked, this, [this] { creatDecks(std::nullopt); });
    bar->addWidget(create);
    auto* import = topButton("importButton", "file-import", changeLangeString("导入"));
    connect(import, &QToolButton::clicked, this, &Sarvi_HomeWidget::openImportChooser);
    bar->addWidget(import);
    column->addLayout(bar);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName("homeScroll");
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* content = new QWidget;
    content->setObjectName("homeContent");
    content->setStyleSheet("#homeContent { background: #F3F6FB; }");
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 4, 16);
    list->setSpacing(10);

    // The message bar.
    m_messageBar = new QFrame;
    m_messageBar->setObjectName("messageBar");
    m_messageBar->setCursor(Qt::PointingHandCursor);
    m_messageBar->setStyleSheet("#messageBar { background: #FFF7D6; border-radius: 10px; }");
    auto* message = new QHBoxLayout(m_messageBar);
    message->setContentsMargins(12, 6, 6, 6);
    auto* speaker = new QLabel;
    speaker->setPixmap(AppIcons::icon("speakerphone", QColor("#C98A00")).pixmap(18, 18));
    message->addWidget(speaker);
    m_messageText = new QLabel;
    m_messageText->setObjectName("messageText");
    m_messageText->setWordWrap(true);
    m_messageText->setStyleSheet("font-size: 13px; color: #6B4F00;");
    message->addWidget(m_messageText, 1);
    auto* openMessage = new QPushButton;
    openMessage->setObjectName("messageOpen");
    openMessage->setFlat(true);
    openMessage->setStyleSheet("QPushButton { border: none; background: transparent; }");
    auto* close = new QToolButton;
    close->setObjectName("messageClose");
    close->setIcon(AppIcons::icon("x", QColor("#8A6D1F")));
    close->setIconSize(QSize(16, 16));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet("QToolButton { border: none; background: transparent; border-radius: 12px; padding: 4px; }"
                         "QToolButton:hover { background: #F5E6A8; }");
    connect(close, &QToolButton::clicked, this, &Sarvi_HomeWidget::closeMessage);
    message->addWidget(close, 0, Qt::AlignTop);
    m_messageBar->installEventFilter(this);
    list->addWidget(m_messageBar);

    m_noticeLabel = new QLabel;
    m_noticeLabel->setObjectName("decksNotice");
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_noticeLabel->setStyleSheet("background: #FFF4E5; color: #8A4B00; border-radius: 8px; padding: 10px; font-size: 14px;");
    m_noticeLabel->hide();
    list->addWidget(m_noticeLabel);

    // The header card.
    auto* header = new QFrame;
    header->setObjectName("homeHeader");
    header->setStyleSheet("#homeHeader { background: white; border-radius: 14px; }");
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 14);
    m_headerTitle = new QLabel;
    m_headerTitle->setObjectName("headerTitle");
    m_headerTitle->setStyleSheet("font-size: 16px; font-weight: 600; color: #333333;");
    headerColumn->addWidget(m_headerTitle);
    auto* figures = new QHBoxLayout;
    figures->addWidget(figure(m_newTotal, "#76E00E", changeLangeString("新卡")), 1);
    figures->addWidget(figure(m_reviewTotal, "#FFCD4D", changeLangeString("复习卡")), 1);
    figures->addWidget(figure(m_dayTotal, "#333333", changeLangeString("已学天数")), 1);
    m_newTotal->setObjectName("newTotal");
    m_reviewTotal->setObjectName("reviewTotal");
    m_dayTotal->setObjectName("dayTotal");
    headerColumn->addLayout(figures);
    list->addWidget(header);

    // The list title with the colour filter.
    auto* titleRow = new QHBoxLayout;
    m_listTitle = new QLabel;
    m_listTitle->setObjectName("listTitle");
    m_listTitle->setStyleSheet("font-size: 18px; font-weight: 700; color: #333333;");
    titleRow->addWidget(m_listTitle, 1);
    m_colorFilter = new LxDeckColorsPopWidget;
    titleRow->addWidget(m_colorFilter);
    list->addLayout(titleRow);

    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    list->addLayout(m_rows);
    m_empty = new QLabel;
    m_empty->setObjectName("emptyList");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet("font-size: 14px; color: #8A8F99; padding: 24px;");
    m_empty->hide();
    list->addWidget(m_empty);
    list->addStretch(1);
    m_scroll->setWidget(content);
    AppLook::centreReadable(m_scroll);
    column->addWidget(m_scroll, 1);

    // checkNet: the bus, then the cover store's start-up exchange.
    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) {
        if (event.isMap())
            return;
        if (event.is(Events::showImport) || event.is(Events::notShowImport))
            showDecks();
    });
    // Every committed change shows in the list: decks, counters, cards, the review log.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) { loadDecks(); });
    connect(m_colorFilter, &LxDeckColorsPopWidget::filterChosen, this, &Sarvi_HomeWidget::loadDecks);
    // The desktop's pull to refresh.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, &Sarvi_HomeWidget::loadData);
    m_deckSetSync->reconcile([self](bool) {
        if (self)
            self->showDecks();
    });
    loadData();
    getUserInfo();
}

Sarvi_HomeWidget::~Sarvi_HomeWidget() = default;

void Sarvi_HomeWidget::loadData()
{
    Preferences& sp = appprefs::store();
    if (!sp.containsKey("userId"))
        sp.setInt("userId", TimeUtil::nowMilliseconds());
    loadDecks();
}

void Sarvi_HomeWidget::loadDecks()
{
    m_todayNewTotal = 0;
    m_todayReviewTotal = 0;
    if (!app().hasDb()) {
        showDecks();
        return;
    }
    try {
        loadStats();
        DecksService::DeckList loaded = DecksService(app().db(), [](const QString& text) { app().notice(text); }).loadDeckListWithNotice();
        m_notice = loaded.notice;
        // What the load itself wrote (a day's counters, repaired records) is in what it read.
        if (m_changes)
            m_changes->settled();
        const DeckSetStore::Listed listed = DeckSetStore::filterDecks(
            loaded.decks, DeckSetStore::decode(DeckSetStore::localText()), globals::selectedDeckColorIndex);
        m_deckList = listed.decks;
        m_todayNewTotal = listed.todayNewTotal;
        m_todayReviewTotal = listed.todayReviewTotal;
    } catch (const DbError& error) {
        app().e(QStringLiteral("deck list: %1").arg(error.message()));
        app().toast(changeLangeString("数据出错"));
    }
    // A list reloaded for a sync's own pull starts no second sync.
    if (showSyncState() && globals::autoSyncEnabled && m_syncProcessStep == 0)
        autoSyncCard();
    showDecks();
}

bool Sarvi_HomeWidget::showSyncState()
{
    const bool waiting = appprefs::store().getBool("syncStates").value_or(false);
    m_pendingSyncText = HomeMessage::pendingSyncText(waiting, globals::uiLanguageCode);
    m_syncButton->setState(m_pendingSyncText, m_syncProcessStep);
    return waiting;
}

void Sarvi_HomeWidget::loadStats()
{
    if (m_statsRunning) {
        m_statsAgain = true;
        return;
    }
    m_statsRunning = true;
    HomeStats::readInBackground(app().db().path(), this, [this](const HomeStats::Figures& figures) {
        m_statsRunning = false;
        m_statsReady = true;
        m_learnedCardTotal = figures.learnedCards;
        m_studyDates = figures.studyDates;
        m_studyDayTotal = int(figures.studyDates.size());
        showHeader();
        showMessage();
        if (m_bannerWanted) {
            m_bannerWanted = false;
            getBanner();
        }
        if (m_statsAgain) {
            m_statsAgain = false;
            loadStats();
        }
    });
}

void Sarvi_HomeWidget::autoSyncCard()
{
    // A guest has nothing to sync with; only a sync the user asks for says to sign in.
    if (globals::sessionUserId.isEmpty() || globals::sessionToken.isEmpty()) {
        app().i(QStringLiteral("auto sync skipped: not signed in"));
        return;
    }
    // On the next turn: the first load runs before the home is on screen, and the sync dialog
    // opens above it.
    QTimer::singleShot(0, this, [] {
        if (globals::syncButtonCallback)
            globals::syncButtonCallback();
    });
}

OverlayRoute* Sarvi_HomeWidget::openLeaderboard()
{
    OverlayRoute::Options options;
    options.placement = OverlayRoute::Placement::Left;
    options.barrierDismissible = true;
    options.escapeCloses = true;
    options.width = std::min(360, std::max(280, window()->width() * 3 / 4));
    options.transitionMs = 220;
    return new OverlayRoute(this, new LxStudyTrendWidget, options);
}

QPixmap Sarvi_HomeWidget::listTitlePicture(bool empty, qreal pixelRatio)
{
    // The words on a marker stroke: green over a list, grey with a plus over an empty one.
    const QString words = QStringLiteral("记忆库列表");
    QFont font = QGuiApplication::font();
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(words);
    const QSize size(textWidth + 30, 30);
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(empty ? "#E4E8EF" : "#B6FF5D"));
    painter.drawRoundedRect(QRectF(2, 16, textWidth + 6, 10), 5, 5);
    painter.setFont(font);
    painter.setPen(QColor("#333333"));
    painter.drawText(QRect(4, 0, textWidth + 4, 28), Qt::AlignLeft | Qt::AlignVCenter, words);
    // A small mark after the words: a sparkle over a list, a plus over an empty one.
    const QPointF centre(textWidth + 18, 9);
    painter.setPen(QPen(QColor(empty ? "#8A8F99" : "#333333"), 2, Qt::SolidLine, Qt::RoundCap));
    if (empty) {
        painter.drawLine(centre - QPointF(5, 0), centre + QPointF(5, 0));
        painter.drawLine(centre - QPointF(0, 5), centre + QPointF(0, 5));
    } else {
        painter.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));
        painter.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
        painter.drawLine(centre - QPointF(3.5, 3.5), centre + QPointF(3.5, 3.5));
        painter.drawLine(centre - QPointF(3.5, -3.5), centre + QPointF(3.5, -3.5));
    }
    return picture;
}

void Sarvi_HomeWidget::showHeader()
{
    m_headerTitle->setText(TimeUtil::format("MM/dd") + QLatin1Char(' ') + changeLangeString("今日待学"));
    m_newTotal->setText(QString::number(m_todayNewTotal));
    m_reviewTotal->setText(QString::number(m_todayReviewTotal));
    m_dayTotal->setText(QString::number(m_studyDayTotal));
    if (globals::uiLanguageCode == QLatin1String("zh")) {
        m_listTitle->setPixmap(listTitlePicture(m_deckList.isEmpty(), devicePixelRatioF()));
        m_listTitle->setAccessibleName(QStringLiteral("记忆库列表"));
    } else {
        m_listTitle->setText(QStringLiteral("Decks List"));
    }
    m_colorFilter->showIndicator();
    m_noticeLabel->setText(m_notice);
    m_noticeLabel->setVisible(!m_notice.isEmpty());
}

void Sarvi_HomeWidget::showDecks()
{
    showHeader();
    showMessage();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<Sarvi_HomeWidget> self(this);
    for (int i = 0; i < m_deckList.size(); ++i) {
        const DecksModel& model = m_deckList[i];
        const QVariantMap deck = model.deckMap;
        auto* row = new HomeDeckRow(
            model, i + 1,
            [self, i] {
                if (self)
                    self->openDeck(i);
            },
            [self, model] {
                if (self)
                    self->creatDecks(model);
            },
            [self, deck] {
                if (self)
                    self->deleteDecks(deck);
            });
        m_rows->addWidget(row);
    }
    m_empty->setText(globals::selectedDeckColorIndex == 0 ? changeLangeString("还没有记忆库，点右上角的 + 创建一个")
                                                          : changeLangeString("没有带这个颜色标签的记忆库"));
    m_empty->setVisible(m_deckList.isEmpty());
}

QString Sarvi_HomeWidget::summarySentence() const
{
    return HomeMessage::summarySentence(globals::uiLanguageCode, globals::todayIndex, m_learnedCardTotal);
}

QString Sarvi_HomeWidget::messageText() const { return HomeMessage::barText(m_topMessageTitle, summarySentence()); }

bool Sarvi_HomeWidget::messageShown() const { return !m_topMessageClosed; }

void Sarvi_HomeWidget::showMessage()
{
    m_messageBar->setVisible(!m_topMessageClosed);
    m_messageText->setText(messageText());
}

void Sarvi_HomeWidget::closeMessage()
{
    appprefs::store().setString("ads_BannerDay", TimeUtil::format("yyyy-MM-dd"));
    m_topMessageClosed = true;
    showMessage();
}

bool Sarvi_HomeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_messageBar && event->type() == QEvent::MouseButtonRelease) {
        openMessage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Sarvi_HomeWidget::openMessage()
{
    if (m_topMessageLink && !m_topMessageLink->isEmpty()) {
        const QUrl url(*m_topMessageLink);
        switch (HomeMessage::linkTarget(url, QUrl(ServiceConfig::serverBaseUrl()))) {
        case HomeMessage::LinkTarget::InApp:
            app().routerPush(this, new LxWebViewWidget(*m_topMessageLink));
            break;
        case HomeMessage::LinkTarget::Browser:
            QDesktopServices::openUrl(url);
            break;
        case HomeMessage::LinkTarget::None:
            break;
        }
    }
    app().routerPush(this, new LxEasyStudyDataWidget);
}

void Sarvi_HomeWidget::openDeck(int index)
{
    if (index < 0 || index >= m_deckList.size() || m_openPage)
        return;
    m_openPage = new LxDeckDetailWidget(m_deckList[index].deckMap.value("id").toLongLong());
    app().routerPush(this, m_openPage);
}

void Sarvi_HomeWidget::openSearch() { app().routerPush(this, new LxDeckSeachWidget(std::nullopt)); }

void Sarvi_HomeWidget::creatDecks(const std::optional<DecksModel>& model)
{
    if (m_openPage)
        return;
    QPointer<Sarvi_HomeWidget> self(this);
    // Covers and colour labels are kept beside the collection, not in it: no change announces them.
    m_openPage = new LxCreatDeckWidget(model, [self] {
        if (self)
            self->loadDecks();
    });
    app().routerPush(this, m_openPage);
}

void Sarvi_HomeWidget::deleteDecks(const QVariantMap& deck)
{
    // The collection's own top-level decks count, not the rows a colour filter leaves.
    int topDecks = 0;
    try {
        topDecks = int(DecksService(app().db(), [](const QString& text) { app().notice(text); }).getAllTopDecks().size());
    } catch (const DbError& error) {
        app().e(QStringLiteral("deck list: %1").arg(error.message()));
    }
    if (topDecks <= 1) {
        app().toast(changeLangeString("请至少保留一个记忆库"));
        return;
    }
    const QString name = deck.value("name").toString();
    QPointer<Sarvi_HomeWidget> self(this);
    App::ConfirmOptions options;
    options.cancelText = changeLangeString("取消");
    options.confirmText = changeLangeString("删除");
    app().confirm(
        this,
        [self, name] {
            if (!self)
                return;
            DecksService::Progress progress;
            progress.dismiss = [] {};
            const Result result = DecksService(app().db()).deletedecks(name, progress);
            if (!result.ok())
                app().toast(result.shownMessage());
        },
        changeLangeString("删除后所有的子记忆库和卡片均会被删除", textmeaning::kDeck), changeLangeString("删除") + QStringLiteral(" ") + name + QStringLiteral(" ?"),
        options);
}

void Sarvi_HomeWidget::openImportChooser()
{
    QPointer<Sarvi_HomeWidget> self(this);
    App::ModalOptions options;
    options.height = 560;
    options.dissmissAble = false;
    options.drawAble = true;
    app().modalPage(this, new LxImportSelectTypeWidget([self](int index) {
        if (!self)
            return;
        // What an importer writes reaches the list as the collection's change.
        QWidget* page = nullptr;
        switch (index) {
        case 0: page = new LxTextImportWidget({}); break;
        case 1: self->importApkg(); return;
        case 2: page = new LxPDFImportWidget({}); break;
        case 3: page = new LxWordViewWidget({}); break;
        case 4: page = new LxExcelImportWidget({}); break;
        case 5: page = new LxImageImportWidget({}); break;
        case 6: page = new LxAICreatCardsWidget({}); break;
        default: return;
        }
        app().routerPush(self, page);
    }), options);
}

void Sarvi_HomeWidget::importApkg()
{
    const QString path = FileChooser::openFile(this, changeLangeString("导入"), filekinds::Kind::Package);
    if (path.isEmpty())
        return;
    QPointer<Sarvi_HomeWidget> self(this);
    auto route = std::make_shared<QPointer<OverlayRoute>>();
    auto* dialog = new ImportDialog(
        [route](bool) {
            if (*route)
                (*route)->close();
        },
        path);
    // The list behind the summary already shows the imported deck.
    connect(dialog, &ImportDialog::importFinished, this, [self, dialog](bool succeeded) {
        if (!self || !succeeded)
            return;
        if (const auto deck = dialog->importedDeckId())
            self->revealDeck(*deck);
    });
    *route = app().dialog(this, dialog);
}

void Sarvi_HomeWidget::revealDeck(qint64 deckId, int attempt)
{
    // The deck is looked up in the list: a change announced a moment ago is shown first.
    m_changes->catchUp();
    QPointer<Sarvi_HomeWidget> self(this);
    QTimer::singleShot(0, this, [self, deckId, attempt] {
        if (!self)
            return;
        for (int i = 0; i < self->m_deckList.size() && i < self->m_rows->count(); ++i) {
            if (self->m_deckList[i].deckMap.value("id").toLongLong() != deckId)
                continue;
            QWidget* row = self->m_rows->itemAt(i)->widget();
            if (!row)
                return;
            // Rows just rebuilt are shown and laid out on a later turn of the event loop; until
            // then the row has no place to scroll to.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const bool placed = row->isVisible() && (i == 0 || row->y() > 0);
            if (!placed) {
                if (attempt < 20)
                    self->revealDeck(deckId, attempt + 1);
                return;
            }
            self->m_scroll->ensureWidgetVisible(row, 0, 24);
            return;
        }
    });
}

void Sarvi_HomeWidget::startSync()
{
    m_syncProcessStep = 1;
    m_syncButton->setState(m_pendingSyncText, m_syncProcessStep);
    QPointer<Sarvi_HomeWidget> self(this);
    app().dialog(
        this,
        new LxSynchProcessWidget(
            [self] {
                if (!self)
                    return;
                self->m_syncProcessStep = 2;
                self->m_syncButton->setState(self->m_pendingSyncText, 2);
                // The pulled rows reach the list as the collection's change; what is left to
                // send is a preference.
                self->showSyncState();
                self->getCoverSet();
            },
            [self] {
                if (!self)
                    return;
                self->m_syncProcessStep = 0;
                self->m_syncButton->setState(self->m_pendingSyncText, 0);
            }),
        true);
}

void Sarvi_HomeWidget::getCoverSet()
{
    QPointer<Sarvi_HomeWidget> self(this);
    m_deckSetSync->download([self](bool) {
        if (self)
            self->showDecks();
    });
}

void Sarvi_HomeWidget::getUserInfo()
{
    if (globals::sessionToken.isEmpty() || globals::sessionUserId.isEmpty())
        return;
    QPointer<Sarvi_HomeWidget> self(this);
    getRequestResponse(this, QStringLiteral("api/user/userCenter"), { { "user_id", globals::sessionUserId } },
        [self](const QVariantMap& reply) {
            const QVariantMap data = reply.value("data").toMap();
            UserInfoSingleton& user = UserInfoSingleton::getInstance();
            user.userName = data.value("username").toString();
            user.avatar = data.value("avatar").toString();
            bool ok = false;
            const int creator = data.value("is_resource_creator").toInt(&ok);
            user.isResourceCreator = ok ? std::optional<int>(creator) : std::nullopt;
            const int audit = data.value("audit_status").toInt(&ok);
            user.auditStatus = ok ? std::optional<int>(audit) : std::nullopt;
            user.wechatQrCode = data.value("wechat_qr_code").toString();
            if (!self)
                return;
            self->showDecks();
            self->getBanner();
        },
        [] {}, RequestOrigin::Background);
}

void Sarvi_HomeWidget::getBanner()
{
    if (!m_statsReady) {
        m_bannerWanted = true;
        return;
    }
    const QDate today = QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date();
    const int streak = HomeStats::streak(m_studyDates, today);
    globals::studyStreakDays = streak;
    QPointer<Sarvi_HomeWidget> self(this);
    getRequestResponse(this, QStringLiteral("api/home/homePage?study_days=%1").arg(streak),
        { { "user_id", globals::sessionUserId } },
        [self](const QVariantMap& reply) {
            if (!self)
                return;
            const HomeMessage::HomePage page = HomeMessage::readHomePage(reply.value("data").toMap(),
                appprefs::store().getString("ads_BannerDay"), TimeUtil::format("yyyy-MM-dd"), globals::uiLanguageCode);
            if (page.title) {
                self->m_topMessageTitle = page.title;
                self->m_topMessageLink = page.link;
            }
            if (page.versionStatus != 0) {
                const bool dismissible = page.versionStatus == 1;
                const QString text = page.versionMessage;
                QTimer::singleShot(2000, self, [self, text, dismissible] {
                    if (self)
                        app().dialog(self, new LxVersionShowWidget(text), dismissible);
                });
            }
            self->showMessage();
        },
        [] {}, RequestOrigin::Background);
}

QString Sarvi_HomeWidget::notice() const { return m_notice; }
