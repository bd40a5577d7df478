/*
 * Builds the statistics page: a header with deck and period choosers, six tabs, and a stack whose
 * pages are made on first view. loadScope reads the review log for the chosen deck and its
 * sub-decks in the background, keyed by deck and guarded by a generation counter. showScope then
 * hands the shared result and the current period to the four tabs that draw it; the mastery and
 * memory-curve tabs read their own data. Both choices live in the app's screen state, so the
 * choosers, the header and the pages all read them from there. A CollectionFollower reloads the
 * shown figures when cards or decks change.
 */
#include "page/data/LxDataRelogWidget.h"

#include "App.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/ReadableColumn.h"
#include "page/data/LxDataGraspWidget.h"
#include "page/data/LxDataPopoverDeckWidget.h"
#include "page/data/LxDataPopoverTimerWidget.h"
#include "page/data/LxDataReviewBarsWidget.h"
#include "page/data/LxDataStudyInfoWidget.h"
#include "page/data/LxDataStudyLineWidget.h"
#include "page/data/StatsLook.h"
#include "service/collection/AppCore.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/stats/ReviewScopeReader.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define DATA_RELOG_FILL "#F6F7F9"

LxDataRelogWidget::LxDataRelogWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxDataRelogWidget");
    // The log is read on a worker while the page is built: its figures arrive after the build
    // (on this thread's next turn), and the page's first frame comes no later for it.
    loadScope();
    setStyleSheet("LxDataRelogWidget { background: " DATA_RELOG_FILL "; }");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: the deck chooser on the left, the period chooser on the right.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    m_deckButton = new QToolButton;
    m_deckButton->setObjectName("deckChooser");
    m_deckButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_deckButton->setLayoutDirection(Qt::RightToLeft);
    m_deckButton->setIcon(AppIcons::icon("chevron-down", QColor(LOOK_TEXT)));
    m_deckButton->setAutoRaise(true);
    m_deckButton->setStyleSheet("QToolButton { font-size: 20px; font-weight: 600; color: " LOOK_TEXT
                                "; border: none; }");
    m_periodButton = new QToolButton;
    m_periodButton->setObjectName("periodChooser");
    m_periodButton->setIcon(AppIcons::icon("filter", QColor(LOOK_TEXT)));
    m_periodButton->setIconSize(QSize(22, 22));
    m_periodButton->setAutoRaise(true);
    m_periodButton->setToolTip(changeLangeString("以天为周期"));
    auto* headerBox = new QWidget;
    headerBox->setFixedHeight(44);
    headerBox->setLayout(header);
    header->addWidget(m_deckButton);
    header->addStretch(1);
    header->addWidget(m_periodButton);
    column->addWidget(headerBox);
    connect(m_deckButton, &QToolButton::clicked, this, [this] {
        // After a failed top-deck read, a click retries it. A second failure shows the error
        // instead of opening the chooser.
        if (m_topDecksFailed) {
            getTopDecks();
            if (m_topDecksFailed) {
                app().toast(changeLangeString("数据出错"));
                return;
            }
        }
        auto* popover = new LxDataPopoverDeckWidget(m_topDecks, [this](const QVariantMap& deck) { chooseDeck(deck); }, this);
        // Each click makes a new popover, and WA_DeleteOnClose frees it once it closes.
        popover->setAttribute(Qt::WA_DeleteOnClose);
        popover->popup(m_deckButton->mapToGlobal(QPoint(0, m_deckButton->height())));
    });
    connect(m_periodButton, &QToolButton::clicked, this, [this] {
        auto* popover = new LxDataPopoverTimerWidget([this](int period) { choosePeriod(period); }, this);
        popover->setAttribute(Qt::WA_DeleteOnClose);
        // The point under the button's right edge, less the menu's width, right-aligns the menu
        // with the button.
        const QPoint below = m_periodButton->mapToGlobal(QPoint(m_periodButton->width(), m_periodButton->height()));
        popover->popup(below - QPoint(popover->sizeHint().width(), 0));
    });

    // The six sub-tabs and their pages.
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(8, 0, 8, 0);
    tabRow->setSpacing(0);
    const char* labels[] = { "学习情况", "学习行为", "掌握情况", "学习数量", "学习时间", "记忆曲线" };
    for (int i = 0; i < 6; ++i) {
        auto* tab = new QPushButton(changeLangeString(labels[i]));
        tab->setObjectName(QStringLiteral("statsTab%1").arg(i));
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setMinimumHeight(40);
        // i is captured by value, so each tab selects its own page.
        connect(tab, &QPushButton::clicked, this, [this, i] { setCurrentTab(i); });
        tabRow->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    column->addLayout(tabRow);

    // A page is made when its tab is first shown: the charts of the others (and the whole-collection
    // reads of the mastery and memory-curve tabs) would only hold up the one the user sees.
    m_pages = new QStackedWidget;
    // Plain placeholders fill the six slots, so the stack's indices match the tabs before any real
    // page exists.
    for (int i = 0; i < 6; ++i)
        m_pages->addWidget(new QWidget);
    column->addWidget(m_pages, 1);
    // Only the current tab's page is made here.
    page(m_currentTab);

    topTabWidgets();
    getTopDecks();
    updateHeader();
    // Only change sets that touch cards or decks trigger a reload.
    new CollectionFollower(this, [this](const ChangeSet& changes) { reloadShown(changes); },
        [](const ChangeSet& changes) { return changes.cards || changes.decks; });
}

void LxDataRelogWidget::reloadShown(const ChangeSet& changes)
{
    if (changes.decks)
        getTopDecks();
    // The deck choice stays; its log is read again.
    m_loadedDeck.clear();
    // The cleared key defeats loadScope's same-deck check, so the current deck's log is read again
    // even though it was already loaded.
    loadScope();
    // The mastery and memory-curve tabs read their own data, and only once they have been made.
    if (m_grasp)
        m_grasp->loadData();
    if (m_line)
        m_line->loadData();
}

void LxDataRelogWidget::setCurrentTab(int index)
{
    // Indices outside the six tabs are ignored.
    if (index < 0 || index >= m_tabs.size())
        return;
    m_currentTab = index;
    page(index);
    m_pages->setCurrentIndex(index);
    // All tab buttons are restyled, so only the new one is large, bold and underlined.
    topTabWidgets();
}

QWidget* LxDataRelogWidget::page(int index)
{
    QWidget* made = nullptr;
    switch (index) {
    case 0:
        if (!m_info)
            made = m_info = new LxDataStudyInfoWidget;
        break;
    case 1:
        if (!m_action)
            made = m_action = new LxDataStudyActionWidget;
        break;
    case 2:
        if (!m_grasp)
            made = m_grasp = new LxDataGraspWidget;
        break;
    case 3:
        if (!m_count)
            made = m_count = new LxDataStudyCountWidget;
        break;
    case 4:
        if (!m_time)
            made = m_time = new LxDataStudyTimeWidget;
        break;
    case 5:
        if (!m_line)
            made = m_line = new LxDataStudyLineWidget;
        break;
    default:
        return nullptr;
    }
    if (made) {
        QWidget* placeholder = m_pages->widget(index);
        const bool shown = m_pages->currentIndex() == index;
        // insertWidget puts the page at index and pushes the placeholder to index+1 before it is
        // removed. Removing a shown placeholder moves the stack's current index, so the index is
        // set back when this slot was the one shown.
        m_pages->insertWidget(index, made);
        m_pages->removeWidget(placeholder);
        placeholder->deleteLater();
        if (shown)
            m_pages->setCurrentIndex(index);
        // A log already read (or that could not be) is shown on the new page at once.
        if (m_scope || m_scopeFailed)
            showScopeOn(index);
    }
    // Returns the slot's widget whether it was made now or earlier; returns nullptr only for an
    // index outside 0 to 5.
    return m_pages->widget(index);
}

LxDataStudyInfoWidget* LxDataRelogWidget::infoPage()
{
    // Each accessor makes its page first if needed, so it never returns null.
    page(0);
    return m_info;
}
LxDataStudyActionWidget* LxDataRelogWidget::actionPage()
{
    page(1);
    return m_action;
}
LxDataGraspWidget* LxDataRelogWidget::graspPage()
{
    page(2);
    return m_grasp;
}
LxDataStudyCountWidget* LxDataRelogWidget::countPage()
{
    page(3);
    return m_count;
}
LxDataStudyTimeWidget* LxDataRelogWidget::timePage()
{
    page(4);
    return m_time;
}
LxDataStudyLineWidget* LxDataRelogWidget::linePage()
{
    page(5);
    return m_line;
}

void LxDataRelogWidget::topTabWidgets()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool current = i == m_currentTab;
        m_tabs[i]->setStyleSheet(current
                ? "QPushButton { font-size: 18px; font-weight: 600; color: " LOOK_TEXT "; border: none;"
                  " border-bottom: 6px solid " LOOK_GREEN_DARK "; padding: 4px 0; }"
                : "QPushButton { font-size: 16px; font-weight: 400; color: " LOOK_TEXT "; border: none;"
                  " border-bottom: 6px solid transparent; padding: 4px 0; }");
    }
}

void LxDataRelogWidget::getTopDecks()
{
    if (!app().hasDb())
        return;
    const auto decks = DecksService(app().db(), [](const QString& text) { app().notice(text); }).readAllTopDecks();
    // A failed read keeps the previous list and only sets the flag that the deck button checks.
    m_topDecksFailed = !decks.ok();
    if (decks.ok())
        m_topDecks = decks.data;
}

void LxDataRelogWidget::updateHeader()
{
    const QString name = app().screenState().selectShowDataDeckMap.isEmpty()
        ? changeLangeString("所有记忆库")
        : app().screenState().selectShowDataDeckMap.value("name").toString();
    // Long names are cut to 260 pixels with an ellipsis; the tooltip keeps the whole name.
    m_deckButton->setText(fontMetrics().elidedText(name, Qt::ElideRight, 260));
    m_deckButton->setToolTip(name);
}

void LxDataRelogWidget::chooseDeck(const QVariantMap& deck)
{
    app().screenState().selectShowDataDeckMap = deck;
    updateHeader();
    loadScope();
}

void LxDataRelogWidget::choosePeriod(int period)
{
    // A period out of range is clamped to day (0) or year (3).
    app().screenState().selectShowDataPeriod = std::clamp(period, 0, 3);
    // While a read is under way, the new period is only stored; the finished read calls showScope,
    // which takes the period from the screen state.
    if (!m_loading)
        showScope();
}

void LxDataRelogWidget::loadScope()
{
    const QVariantMap deck = app().screenState().selectShowDataDeckMap;
    // The key is "all" or the deck id; it is compared with m_loadedDeck to skip a read of the deck
    // already loaded or loading. After a failed read there is no scope and nothing loading, so the
    // same deck is read again.
    const QString key = deck.isEmpty() ? QStringLiteral("all") : deck.value("id").toString();
    if (key == m_loadedDeck && (m_scope || m_loading))
        return;
    m_loadedDeck = key;
    if (!app().hasDb())
        return;
    std::optional<QList<qint64>> deckIds;
    // The counter is raised before the sub-deck read can fail, so even that early return makes any
    // read still in flight stale.
    const quint64 generation = ++m_generation;
    if (!deck.isEmpty()) {
        const ResultOf<QList<qint64>> ids = DecksService(app().db()).readChildrenId(deck.value("id").toLongLong());
        if (!ids.ok()) {
            // Without its sub-decks the deck's figures would be a part taken for the whole.
            m_loading = false;
            m_scope = nullptr;
            m_scopeFailed = true;
            app().toast(ids.shownMessage());
            showScope();
            return;
        }
        deckIds = ids.data;
    }
    m_loading = true;
    ReviewScopeReader::inBackground<ReviewScope>(
        app().db().path(), this,
        [deckIds](sqlite3* handle) { return ReviewScopeReader::read(handle, deckIds); },
        [this, generation](std::optional<ReviewScope> scope) {
            if (generation != m_generation)
                return; // a later choice is being read
            m_loading = false;
            // One read result is shared, read-only, by every page it is handed to.
            m_scope = scope ? std::make_shared<const ReviewScope>(std::move(*scope)) : nullptr;
            // A log that could not be read is said, and no page shows its figures as zeros.
            m_scopeFailed = !scope;
            if (m_scopeFailed)
                app().toast(changeLangeString("数据出错"));
            showScope();
        });
}

void LxDataRelogWidget::showScope()
{
    // Slots 2 and 5 are skipped: those tabs load their own figures.
    for (int index : { 0, 1, 3, 4 })
        showScopeOn(index);
    emit scopeShown();
}

void LxDataRelogWidget::showScopeOn(int index)
{
    // The period is read when the figures are shown, so a period chosen during a read is used when
    // the read lands.
    const int period = app().screenState().selectShowDataPeriod;
    QWidget* const scopePages[] = { m_info, m_action, nullptr, m_count, m_time, nullptr };
    // Only the four log pages get the read-failure state, and only once they are made. On a failed
    // read they are not given a scope.
    if (QWidget* shown = index >= 0 && index < 6 ? scopePages[index] : nullptr) {
        statslook::showReadFailure(shown, m_scopeFailed);
        if (m_scopeFailed)
            return;
    }
    // A page not made yet is skipped; it receives the scope when page() makes it.
    switch (index) {
    case 0:
        if (m_info)
            m_info->showScope(m_scope);
        break;
    case 1:
        if (m_action)
            m_action->showScope(m_scope, period);
        break;
    case 3:
        if (m_count)
            m_count->showScope(m_scope, period);
        break;
    case 4:
        if (m_time)
            m_time->showScope(m_scope, period);
        break;
    default:
        break;
    }
}
