/*
 * Runs the home page: a top bar with the sync button, a message bar, a notice, a totals card, the
 * list title with a colour filter, and a scrolled list of HomeDeckRow rows. loadDecks reads the
 * deck list and today's totals synchronously from the database, while loadStats reads learned
 * cards and study dates in the background. Both paths end in showHeader and showMessage, and
 * showDecks rebuilds every row from m_deckList. A CollectionFollower reloads the list on each
 * committed change; the event bus, the deck-set store exchanges and the profile load only redraw.
 * The banner request waits until the study figures have arrived.
 */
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
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/CollectionFollower.h"
#include "component/ImportDialog.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/data/LxStudyTrendWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/home/LxCreatDeckWidget.h"
#include "page/home/LxDeckColorsPopWidget.h"
#include "page/home/HomeDeckRow.h"
#include "page/home/HomeListTitle.h"
#include "page/home/HomeMessageBar.h"
#include "page/home/HomeTopBar.h"
#include "page/home/HomeTotalsCard.h"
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
#include "service/account/UserProfile.h"
#include "service/home/HomeDeckList.h"
#include "service/home/DeckSetSync.h"
#include "service/home/HomeMessage.h"
#include "service/home/HomeRequests.h"
#include "service/home/HomeStats.h"
#include "service/sync/SyncPreferences.h"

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

// Colours only this file uses.
#define HOME_NOTICE_FILL "#FFF4E5"
#define HOME_NOTICE_TEXT "#8A4B00"

Sarvi_HomeWidget::Sarvi_HomeWidget(QWidget* parent)
    : QWidget(parent)
    , m_deckSetSync(new DeckSetSync(this))
{
    setObjectName("Sarvi_HomeWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#Sarvi_HomeWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 0);
    column->setSpacing(8);

    // Each callback handed out below checks this guarded pointer, so a callback that runs after
    // the page is destroyed does nothing.
    QPointer<Sarvi_HomeWidget> self(this);
    // The button is built from the current pending text and step; its first callback starts a
    // sync, its second drops the step back to 0 and redraws the button.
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
    auto* bar = new HomeTopBar(m_syncButton);
    connect(bar, &HomeTopBar::leaderboardTapped, this, &Sarvi_HomeWidget::openLeaderboard);
    connect(bar, &HomeTopBar::searchTapped, this, &Sarvi_HomeWidget::openSearch);
    connect(bar, &HomeTopBar::createDeckTapped, this, [this] { creatDecks(std::nullopt); });
    connect(bar, &HomeTopBar::importTapped, this, &Sarvi_HomeWidget::openImportChooser);
    column->addWidget(bar);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName("homeScroll");
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* content = new QWidget;
    content->setObjectName("homeContent");
    content->setStyleSheet("#homeContent { background: " LOOK_PAGE "; }");
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 4, 16);
    list->setSpacing(10);

    m_messageBar = new HomeMessageBar;
    connect(m_messageBar, &HomeMessageBar::tapped, this, &Sarvi_HomeWidget::openMessage);
    connect(m_messageBar, &HomeMessageBar::closeTapped, this, &Sarvi_HomeWidget::closeMessage);
    list->addWidget(m_messageBar);

    m_noticeLabel = new QLabel;
    m_noticeLabel->setObjectName("decksNotice");
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_noticeLabel->setStyleSheet("background: " HOME_NOTICE_FILL "; color: " HOME_NOTICE_TEXT
                                 "; border-radius: 8px; padding: 10px; font-size: 14px;");
    m_noticeLabel->hide();
    list->addWidget(m_noticeLabel);

    m_totals = new HomeTotalsCard;
    list->addWidget(m_totals);

    // The list title with the colour filter.
    auto* titleRow = new QHBoxLayout;
    m_listTitle = new QLabel;
    m_listTitle->setObjectName("listTitle");
    m_listTitle->setStyleSheet("font-size: 18px; font-weight: 700; color: " LOOK_TEXT ";");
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
    m_empty->setStyleSheet("font-size: 14px; color: " LOOK_TEXT_HINT "; padding: 24px;");
    m_empty->hide();
    list->addWidget(m_empty);
    list->addStretch(1);
    m_scroll->setWidget(content);
    AppLook::centreReadable(m_scroll);
    column->addWidget(m_scroll, 1);

    // checkNet: the bus, then the cover store's start-up exchange.
    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) {
        // Map events are ignored; only the two import visibility events redraw the page, and they
        // do so without reading the database again.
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
    // The outcome is ignored: rows are redrawn either way, because covers and colour labels live
    // in the cover store, not in the collection.
    m_deckSetSync->reconcile([self](bool) {
        if (self)
            self->showDecks();
    });
    // The list is loaded first; the signed-in user's profile, and after it the banner, follow
    // asynchronously.
    loadData();
    getUserInfo();
}

Sarvi_HomeWidget::~Sarvi_HomeWidget() = default;

void Sarvi_HomeWidget::loadData()
{
    Preferences& sp = appprefs::store();
    // A "userId" preference is created once, from the current millisecond time, when absent; later
    // loads leave it untouched.
    if (!sp.containsKey("userId"))
        sp.setInt("userId", TimeUtil::nowMilliseconds());
    loadDecks();
}

void Sarvi_HomeWidget::loadDecks()
{
    // Without a database the totals are zeroed and the page redrawn; the flags and any list read
    // earlier keep their values.
    if (!app().hasDb()) {
        m_todayNewTotal = 0;
        m_todayReviewTotal = 0;
        showDecks();
        return;
    }
    loadStats();
    // The colour index chosen in the screen state filters the listed decks; notices raised while
    // loading go to app().notice.
    const ResultOf<HomeDeckList::Listed> listed = HomeDeckList::load(
        app().db(), app().screenState().selectedDeckColorIndex, [](const QString& text) { app().notice(text); });
    // What the load itself wrote (a day's counters, repaired records) is in what it read.
    if (m_changes)
        m_changes->settled();
    // m_lastListFailed reflects only this load, while m_decksFailed is set only when no list has
    // ever been read. So "数据出错" and the unknown totals appear only before the first good read.
    m_lastListFailed = !listed.ok();
    if (listed.ok()) {
        m_decksRead = true;
        m_decksFailed = false;
        m_notice = listed.data.notice;
        m_deckList = listed.data.decks;
        m_todayNewTotal = listed.data.todayNewTotal;
        m_todayReviewTotal = listed.data.todayReviewTotal;
    } else {
        // A list read before stays in sight with its totals; with none, nothing is shown as an
        // empty collection.
        m_decksFailed = !m_decksRead;
        app().toast(listed.shownMessage());
    }
    // A list reloaded for a sync's own pull starts no second sync.
    if (showSyncState() && SyncPreferences(app().sp()).autoSync() && m_syncProcessStep == 0)
        autoSyncCard();
    showDecks();
}

void Sarvi_HomeWidget::readAgainIfFailed()
{
    // Called on every later showing, this reloads when either the last list read or the last stats
    // read failed.
    if (m_lastListFailed || m_statsFailed)
        loadDecks();
}

void Sarvi_HomeWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first showing follows the read made when the page was built.
    if (m_shownBefore)
        readAgainIfFailed();
    m_shownBefore = true;
}

bool Sarvi_HomeWidget::showSyncState()
{
    // A missing "syncStates" preference counts as nothing waiting. The button text is refreshed as
    // a side effect, and the return value says whether changes wait to be sent.
    const bool waiting = appprefs::store().getBool("syncStates").value_or(false);
    m_pendingSyncText = HomeMessage::pendingSyncText(waiting, globals::uiLanguageCode);
    m_syncButton->setState(m_pendingSyncText, m_syncProcessStep);
    return waiting;
}

void Sarvi_HomeWidget::loadStats()
{
    // At most one background read runs at a time. A request during a read only sets m_statsAgain,
    // so any number of requests collapse into one extra read once the running one ends.
    if (m_statsRunning) {
        m_statsAgain = true;
        return;
    }
    m_statsRunning = true;
    HomeStats::readInBackground(app().db().path(), this, [this](const std::optional<HomeStats::Figures>& figures) {
        m_statsRunning = false;
        m_statsReady = true;
        // Figures that could not be read (in the log) are shown as unknown, never as zeros.
        m_statsFailed = !figures;
        m_learnedCardTotal = figures ? figures->learnedCards : 0;
        m_studyDates = figures ? figures->studyDates : QList<QDate>();
        // The study-day total is the number of dates returned; after a failed read the list is
        // emptied, and statsKnown presumably hides the total.
        m_studyDayTotal = int(m_studyDates.size());
        showHeader();
        showMessage();
        // getBanner called before the figures existed leaves this flag set, so the banner is
        // fetched now that the study dates are known.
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
    if (!LoginSession::current().isSignedIn()) {
        app().i(QStringLiteral("auto sync skipped: not signed in"));
        return;
    }
    // On the next turn: the first load runs before the home is on screen, and the sync dialog
    // opens above it.
    QTimer::singleShot(0, this, [] {
        // If no callback is registered when the timer fires, the automatic sync is silently
        // skipped.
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
    // Three quarters of the window width, clamped to 280..360: a 400 pixel window gives 300, a
    // 1000 pixel one gives 360, and a 300 pixel one gives 280.
    options.width = std::min(360, std::max(280, window()->width() * 3 / 4));
    options.transitionMs = 220;
    return new OverlayRoute(this, new LxStudyTrendWidget, options);
}

QPixmap Sarvi_HomeWidget::listTitlePicture(bool empty, qreal pixelRatio)
{
    return HomeListTitle::picture(empty, pixelRatio);
}

void Sarvi_HomeWidget::showHeader()
{
    // Totals are shown as unknown only while no list has ever been read; a failed reload after a
    // good one keeps showing the old totals.
    const auto dueTotal = [this](qint64 total) { return m_decksFailed ? std::nullopt : std::optional<qint64>(total); };
    m_totals->showTotals(TimeUtil::format("MM/dd") + QLatin1Char(' ') + changeLangeString("今日待学"),
        dueTotal(m_todayNewTotal), dueTotal(m_todayReviewTotal),
        statsKnown() ? std::optional<int>(m_studyDayTotal) : std::nullopt);
    // The Chinese UI shows a picture as the title and names it for accessibility; every other
    // language gets plain text.
    if (globals::uiLanguageCode == QLatin1String("zh")) {
        // The picture's empty variant is used only when the list is truly empty, not when the read
        // failed.
        m_listTitle->setPixmap(listTitlePicture(m_deckList.isEmpty() && !m_decksFailed, devicePixelRatioF()));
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
    // All old rows are deleted and every deck gets a fresh row, numbered from 1, on each call.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<Sarvi_HomeWidget> self(this);
    for (int i = 0; i < m_deckList.size(); ++i) {
        const DecksModel& model = m_deckList[i];
        const QVariantMap deck = model.deckMap;
        // The open callback passes only the index; openDeck looks it up in m_deckList at tap time
        // and ignores an index out of range. The edit and delete callbacks carry copies of the
        // model and the deck map.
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
    // The empty text tells three cases apart: no list ever read, no colour filter (index 0) with
    // no decks, or a filter that matches no deck.
    m_empty->setText(m_decksFailed                      ? changeLangeString("数据出错")
            : app().screenState().selectedDeckColorIndex == 0 ? changeLangeString("还没有记忆库，点右上角的 + 创建一个")
                                                              : changeLangeString("没有带这个颜色标签的记忆库"));
    m_empty->setVisible(m_deckList.isEmpty());
}

QString Sarvi_HomeWidget::summarySentence() const
{
    // Without a database the study-day index is 0; the learned total is passed only when the stats
    // are known.
    const int today = app().hasDb() ? app().db().studyDay().index : 0;
    return HomeMessage::summarySentence(
        globals::uiLanguageCode, today, statsKnown() ? std::optional<qint64>(m_learnedCardTotal) : std::nullopt);
}

QString Sarvi_HomeWidget::messageText() const { return HomeMessage::barText(m_topMessageTitle, summarySentence()); }

bool Sarvi_HomeWidget::messageShown() const { return !m_topMessageClosed; }

void Sarvi_HomeWidget::showMessage()
{
    m_messageBar->setVisible(!m_topMessageClosed);
    m_messageBar->setText(messageText());
}

void Sarvi_HomeWidget::closeMessage()
{
    // Today's date is stored as "ads_BannerDay" and sent as bannerClosedDay by getBanner. The bar
    // itself stays hidden for the rest of this page's life.
    appprefs::store().setString("ads_BannerDay", TimeUtil::format("yyyy-MM-dd"));
    m_topMessageClosed = true;
    showMessage();
}

void Sarvi_HomeWidget::openMessage()
{
    // HomeMessage::linkTarget sorts the link against the server base URL into in-app, browser or
    // ignored. Whatever it decides, the study data page is pushed afterwards.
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
    // While m_openPage is set, further taps on rows open nothing; creatDecks follows the same
    // guard.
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
    const ResultOf<int> topDecks
        = HomeDeckList::topDeckCount(app().db(), [](const QString& text) { app().notice(text); });
    // With one top-level deck or fewer, deletion is refused with a toast and no dialog is shown.
    if (topDecks.data <= 1) {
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
            // The deck is deleted by name, with a no-op dismiss hook. No reload follows here,
            // because the committed deletion reaches the list through the collection follower.
            const ResultOf<bool> result = DecksService(app().db()).deletedecks(name, progress);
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
        // Chooser positions map to importers. Position 1 opens a package file dialog instead of
        // pushing a page, and an unknown position does nothing.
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
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    QPointer<Sarvi_HomeWidget> self(this);
    // The route is shared so that the close callback, which is created before app().dialog returns
    // the route, can close it once the route is filled in; a route already closed is skipped.
    auto route = std::make_shared<QPointer<OverlayRoute>>();
    auto* dialog = new ImportDialog(
        PackageImportJob::Setup::forProgram(app(), globals::userFilePath),
        [route](bool) {
            if (*route)
                (*route)->close();
        },
        path);
    // The list behind the summary already shows the imported deck.
    connect(dialog, &ImportDialog::importFinished, this, [self, dialog](bool succeeded) {
        if (!self || !succeeded)
            return;
        // Only a successful import that reports a deck id scrolls the list to that deck.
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
    // The search runs on the next event-loop turn, after the rows rebuilt by the change have been
    // created.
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
            // A row counts as placed once it is visible and either first or below y = 0. Otherwise
            // the search is retried on later turns until attempt reaches 20, then given up
            // silently.
            const bool placed = row->isVisible() && (i == 0 || row->y() > 0);
            if (!placed) {
                if (attempt < 20)
                    self->revealDeck(deckId, attempt + 1);
                return;
            }
            // The scroll keeps 24 pixels of vertical margin around the row.
            self->m_scroll->ensureWidgetVisible(row, 0, 24);
            return;
        }
    });
}

void Sarvi_HomeWidget::startSync()
{
    // Step 1 is shown while the sync dialog is open. The dialog's first callback sets step 2,
    // rereads the pending state and downloads the cover store; its second callback resets the step
    // to 0.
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
                // Cover and colour settings are pulled separately after the collection, and the
                // rows are redrawn when they arrive.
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
    // A guest gets neither a profile load nor a banner request.
    if (!LoginSession::current().isSignedIn())
        return;
    QPointer<Sarvi_HomeWidget> self(this);
    UserProfile::load(this, [self] {
        if (!self)
            return;
        self->showDecks();
        self->getBanner();
    });
}

void Sarvi_HomeWidget::getBanner()
{
    // The streak needs the study dates, so before the first stats result this only flags the
    // request, and loadStats's callback calls back in.
    if (!m_statsReady) {
        m_bannerWanted = true;
        return;
    }
    const QDate today = QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date();
    // The streak is computed from the study dates and the local date of the current time, and it
    // is stored in the screen state for other pages to use.
    const int streak = HomeStats::streak(m_studyDates, today);
    app().screenState().studyStreakDays = streak;
    HomeRequests::HomePageAsk ask;
    ask.studyDays = streak;
    ask.userId = LoginSession::current().userIdText();
    ask.bannerClosedDay = appprefs::store().getString("ads_BannerDay");
    ask.today = TimeUtil::format("yyyy-MM-dd");
    ask.languageCode = globals::uiLanguageCode;
    QPointer<Sarvi_HomeWidget> self(this);
    HomeRequests::fetchHomePage(this, ask, [self](const HomeMessage::HomePage& page) {
        if (!self)
            return;
        // Title and link are replaced only when the page carries a title; otherwise the previous
        // message stays.
        if (page.title) {
            self->m_topMessageTitle = page.title;
            self->m_topMessageLink = page.link;
        }
        // A version status of 1 shows a dismissible dialog; any other nonzero status shows one
        // that cannot be dismissed. Either way it appears 2 seconds later and only while the page
        // still exists.
        if (page.versionStatus != 0) {
            const bool dismissible = page.versionStatus == 1;
            const QString text = page.versionMessage;
            QTimer::singleShot(2000, self, [self, text, dismissible] {
                if (self)
                    app().dialog(self, new LxVersionShowWidget(text), dismissible);
            });
        }
        self->showMessage();
    });
}

QString Sarvi_HomeWidget::notice() const { return m_notice; }
