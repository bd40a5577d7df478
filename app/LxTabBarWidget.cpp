/*
 * Builds the main shell: a notice bar on top, the current tab's page in the middle and a bar of
 * four tabs with a create button between the second and third. Only one page exists at a time.
 * Switching tabs deletes the page and makes a fresh one, while tapping the shown tab keeps it.
 * Construction first runs the start-up work in initState, then imports files queued in
 * ImportRequests one at a time through a dialog over the shell. After a successful import it shows
 * the home tab and reveals the imported deck. The notice bar follows the application's last
 * notice.
 */
#include "LxTabBarWidget.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "component/AppIcons.h"
#include "component/ImportDialog.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/Mine/LxMineWidget.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/resource/LxResourceWidget.h"
#include "service/collection/BackupService.h"
#include "service/collection/DbService.h"
#include "service/collection/PlannerStats.h"
#include "service/import/ImportRequests.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

// Colours only this file uses.
#define TAB_BAR_NOTICE_BAR_FILL "#FFF4D6"
#define TAB_BAR_NOTICE_BAR_BORDER "#F0C36D"

LxTabBarWidget::LxTabBarWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxTabBarWidget");
    setStyleSheet("#LxTabBarWidget { background: " LOOK_PAGE "; }");
    setAttribute(Qt::WA_StyledBackground);
    // Runs before any widget exists: it only sets state, connects signals and schedules work.
    initState();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_noticeBar = new QWidget;
    m_noticeBar->setObjectName("noticeBar");
    m_noticeBar->setAttribute(Qt::WA_StyledBackground);
    m_noticeBar->setStyleSheet("#noticeBar { background: " TAB_BAR_NOTICE_BAR_FILL
                               "; border-bottom: 1px solid " TAB_BAR_NOTICE_BAR_BORDER "; }");
    auto* noticeRow = new QHBoxLayout(m_noticeBar);
    noticeRow->setContentsMargins(16, 10, 8, 10);
    m_noticeText = new QLabel;
    m_noticeText->setObjectName("noticeText");
    m_noticeText->setWordWrap(true);
    m_noticeText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_noticeText->setStyleSheet("font-size: 14px; color: " LOOK_TEXT ";");
    noticeRow->addWidget(m_noticeText, 1);
    auto* closeNotice = new QPushButton(changeLangeString("关闭"));
    closeNotice->setObjectName("noticeClose");
    closeNotice->setCursor(Qt::PointingHandCursor);
    closeNotice->setStyleSheet("QPushButton { border: 1px solid " LOOK_TEXT
                               "; border-radius: 12px; background: white;"
                               " padding: 4px 12px; font-size: 13px; color: " LOOK_TEXT "; }");
    // The bar is not hidden directly. Clearing the notice is expected to come back as the
    // collection-notice event, which hides the bar.
    connect(closeNotice, &QPushButton::clicked, this, [] { app().clearNotice(); });
    noticeRow->addWidget(closeNotice, 0, Qt::AlignTop);
    column->addWidget(m_noticeBar);
    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) {
        // Map events are ignored; only the plain collection-notice event refreshes the bar.
        if (!event.isMap() && event.is(Events::collectionNotice))
            showNotice();
    });
    // A notice set before this shell existed is shown at once.
    showNotice();

    m_pageHolder = new QVBoxLayout;
    m_pageHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_pageHolder, 1);

    auto* bar = new QWidget;
    bar->setObjectName("tabBar");
    bar->setFixedHeight(60);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("#tabBar { background: white; border-top-left-radius: 12px; border-top-right-radius: 12px; }");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(0);
    m_tabs = new QButtonGroup(this);
    struct Tab
    {
        const char* title;
        const char* icon;
    };
    const Tab tabs[] = { { "首页", "home" }, { "资源", "apps" }, { "统计", "chart-pie" }, { "我的", "user" } };
    for (int i = 0; i < 4; ++i) {
        // Inserted before the third tab, so the create button sits in the middle. Tab ids stay 0
        // to 3 and skip it.
        if (i == 2) {
            auto* create = new QPushButton;
            create->setObjectName("tabCreate");
            create->setFixedSize(48, 48);
            create->setIcon(AppIcons::icon("plus"));
            create->setIconSize(QSize(28, 28));
            create->setCursor(Qt::PointingHandCursor);
            create->setStyleSheet("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                                  LOOK_GREEN_LIGHT ","
                                  " stop:1 " LOOK_GREEN "); border: 1px solid " LOOK_TEXT
                                  "; border-radius: 24px; }"
                                  "QPushButton:hover { background: " LOOK_GREEN "; }");
            connect(create, &QPushButton::clicked, this, &LxTabBarWidget::openEditor);
            row->addWidget(create, 1, Qt::AlignCenter);
        }
        auto* button = new QToolButton;
        button->setText(changeLangeString(tabs[i].title));
        button->setObjectName(QStringLiteral("tab%1").arg(i));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(28, 28));
        QIcon icon;
        // Pixmaps at 28 and 56 give a sharp icon on screens with a ratio up to 2. Off is the
        // outlined icon in the unselected ink, On the filled icon in the text colour.
        for (const QSize& size : { QSize(28, 28), QSize(56, 56) }) {
            icon.addPixmap(AppIcons::icon(tabs[i].icon, QColor(LOOK_INK_UNSELECTED)).pixmap(size), QIcon::Normal, QIcon::Off);
            icon.addPixmap(AppIcons::icon(tabs[i].icon, QColor(LOOK_TEXT), AppIcons::Style::Filled).pixmap(size),
                QIcon::Normal, QIcon::On);
        }
        button->setIcon(icon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setStyleSheet("QToolButton { color: " LOOK_INK_UNSELECTED
                              "; font-size: 14px; border: none; background: transparent;"
                              " padding: 0; }"
                              "QToolButton:checked { color: " LOOK_TEXT "; }");
        m_tabs->addButton(button, i);
        row->addWidget(button, 1);
    }
    connect(m_tabs, &QButtonGroup::idClicked, this, &LxTabBarWidget::selectTab);
    column->addWidget(bar);

    // The home tab is shown first, which also checks its button.
    showPage(0);

    // Files handed to the program before the shell was shown are imported now, later ones as
    // they come.
    connect(&ImportRequests::instance(), &ImportRequests::added, this, &LxTabBarWidget::importPendingPackages);
    connect(&ImportRequests::instance(), &ImportRequests::refused, this,
        [] { app().toast(changeLangeString("只能导入 .apkg 或 .colpkg 文件")); });
    // The zero timer picks up requests that arrived before the connection above; later ones come
    // through added.
    QTimer::singleShot(0, this, &LxTabBarWidget::importPendingPackages);
}

LxTabBarWidget::~LxTabBarWidget() = default;

void LxTabBarWidget::initState()
{
    // Only when a collection is open: the study day gets today's date key in yyyy-MM-dd form.
    if (app().hasDb())
        app().db().studyDay().dateKey = TimeUtil::format("yyyy-MM-dd", TimeUtil::nowSecond());
    // The preference can only turn the flag on; this code never turns it off.
    if (app().sp().getBool("changeBackToFront") == true)
        globals::backShowsFront = true;

    // Suspended and Hidden both count as background; Inactive is only passed to app().i and leaves
    // the flag as it is.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationSuspended:
        case Qt::ApplicationHidden:
            globals::appInBackground = true;
            app().i("App 进入后台");
            break;
        case Qt::ApplicationActive:
            globals::appInBackground = false;
            app().i("App 进入前台");
            break;
        case Qt::ApplicationInactive:
            app().i("App 处于非活动状态");
            break;
        }
    });
    QTimer::singleShot(0, this, &LxTabBarWidget::backUpData);
    // The query planner's statistics of a collection that grew (an import, a sync, a long use)
    // are taken again on a worker; the program's connection then plans with them.
    QTimer::singleShot(0, this, [this] {
        // Checked both before the work starts and when it ends, since the collection may be closed
        // in between.
        if (app().hasDb())
            PlannerStats::refreshInBackground(app().db().path(), this, [] {
                if (app().hasDb())
                    PlannerStats::reload(app().db().handle());
            });
    });

    // The global flag keeps the client from being set up twice in a run, even if the shell is
    // built again. The voice list below is fetched on every construction.
    if (!globals::ttsEngineInited) {
        globals::ttsEngineInited = true;
        app().i("initialising the cloud speech client");
        AzureSpeechClient::init(ServiceConfig::azureRegion(), ServiceConfig::azureKey());
    }
    getVoiceList();
}

void LxTabBarWidget::getVoiceList()
{
    AzureSpeechClient::getAvailableVoices(
        this,
        [](const QVariantList& voices) {
            app().i(QStringLiteral("cloud voices: %1").arg(voices.size()));
            // The list is stored as received, replacing the previous one.
            globals::micSoftVoice = voices;
        },
        [](const QString& error) { app().e(error); });
}

void LxTabBarWidget::backUpData()
{
    // On a worker with its own connection: the window does not wait for the copy. A copy that
    // keeps failing is logged once, by the service, and said once a run: the user learns that
    // there is no fresh copy (a full disk, a folder that cannot be written) and why.
    if (!app().hasDb())
        return;
    BackupService::startBackup(app().db(), this, [](const ResultOf<QString>& made) {
        // Static, so it holds across shells for the whole run. A failure with an empty message is
        // never reported.
        static bool failureSaid = false;
        if (made.ok() || made.message.isEmpty() || failureSaid)
            return;
        failureSaid = true;
        const QString text = changeLangeString("启动时的数据备份未能写入：%1").arg(made.message);
        // A notice already shown (a replaced collection, say) is not pushed aside.
        if (app().lastNotice().isEmpty())
            app().notice(text);
        else
            app().toast(text);
    });
}

void LxTabBarWidget::showNotice()
{
    const QString notice = app().lastNotice();
    m_noticeText->setText(notice);
    // An empty notice hides the whole bar.
    m_noticeBar->setVisible(!notice.isEmpty());
}

void LxTabBarWidget::selectTab(int index)
{
    // The shown tab keeps its page: only moving to another tab makes a fresh one. The home tapped
    // again tries a read that failed once more.
    if (index < 0 || index > 3)
        return;
    // Tapping the shown tab never rebuilds it; only the home page gets a second try at its read.
    if (index == m_currentIndex && m_page) {
        if (auto* home = qobject_cast<Sarvi_HomeWidget*>(m_page))
            home->readAgainIfFailed();
        return;
    }
    showPage(index);
}

void LxTabBarWidget::showPage(int index)
{
    m_currentIndex = index;
    // Checked here as well as by the click, because imports call selectTab(0) from code.
    if (QAbstractButton* button = m_tabs->button(index))
        button->setChecked(true);
    if (m_page) {
        m_pageHolder->removeWidget(m_page);
        // Deleted later rather than at once: the removal may happen inside one of the page's own
        // signals.
        m_page->deleteLater();
    }
    switch (index) {
    case 0:
        m_page = new Sarvi_HomeWidget;
        break;
    case 1:
        m_page = new LxResourceWidget;
        break;
    case 2:
        m_page = new LxDataRelogWidget;
        break;
    // Index 3, the only value left after selectTab's range check.
    default:
        m_page = new LxMineWidget;
        break;
    }
    m_pageHolder->addWidget(m_page);
}

void LxTabBarWidget::importPendingPackages()
{
    if (m_importRoute)
        return; // one import at a time; the next follows when it ends
    // take() gives the next queued path, or nothing when the queue is empty.
    const std::optional<QString> path = ImportRequests::instance().take();
    if (!path)
        return;
    // Home is shown so the deck can be revealed after the import. If home is already shown, this
    // is the retry of a failed read.
    selectTab(0);
    QPointer<LxTabBarWidget> self(this);
    auto* dialog = new ImportDialog(
        PackageImportJob::Setup::forProgram(app(), globals::userFilePath),
        [self](bool) {
            // The shell may be gone by the time the dialog reports. Without this check the route
            // and the queue would be touched through a dangling pointer.
            if (!self)
                return;
            if (auto* route = qobject_cast<OverlayRoute*>(self->m_importRoute.data()))
                route->close();
            self->m_importRoute = nullptr;
            // The next queued file is taken on a later turn, after this route has been cleared.
            QTimer::singleShot(0, self, &LxTabBarWidget::importPendingPackages);
        },
        *path);
    // The deck list behind the summary follows the import's change and scrolls to the deck.
    connect(dialog, &ImportDialog::importFinished, this, [self, dialog](bool succeeded) {
        if (!self || !succeeded)
            return;
        // Only when the current page is the home page and the dialog reports the deck it imported.
        if (auto* home = qobject_cast<Sarvi_HomeWidget*>(self->m_page); home && dialog->importedDeckId())
            home->revealDeck(*dialog->importedDeckId());
    });
    // Non-dismissible, so the dialog's own callback is what closes the route and frees the slot
    // for the next import.
    m_importRoute = app().dialog(this, dialog);
}

void LxTabBarWidget::openEditor()
{
    // What the editor saves reaches the home list as the collection's change.
    auto* editor = new LxCreatCardsWidget(std::nullopt, std::nullopt, {});
    app().routerPush(this, editor);
}
