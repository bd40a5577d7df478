#include "LxTabBarWidget.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "component/ImportDialog.h"
#include "component/OverlayRoute.h"
#include "page/Mine/LxMineWidget.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/resource/LxResourceWidget.h"
#include "service/BackupService.h"
#include "service/DbService.h"
#include "service/import/ImportRequests.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

LxTabBarWidget::LxTabBarWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxTabBarWidget");
    setStyleSheet("#LxTabBarWidget { background: #F3F6FB; }");
    setAttribute(Qt::WA_StyledBackground);
    initState();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pageHolder = new QVBoxLayout;
    m_pageHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_pageHolder, 1);

    auto* bar = new QWidget;
    bar->setObjectName("tabBar");
    bar->setFixedHeight(60);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet("#tabBar { background: white; border-top-left-radius: 12px; border-top-right-radius: 12px; }");
    auto* row = new QHBoxLayout(bar);
    m_tabs = new QButtonGroup(this);
    const QStringList titles { "首页", "资源", "统计", "我的" };
    for (int i = 0; i < titles.size(); ++i) {
        if (i == 2) {
            auto* create = new QPushButton("+");
            create->setObjectName("tabCreate");
            create->setFixedSize(48, 48);
            create->setStyleSheet("QPushButton { background: #9DFF4A; border: 1px solid #333333; border-radius: 24px;"
                                  " font-size: 28px; color: #333333; }");
            connect(create, &QPushButton::clicked, this, &LxTabBarWidget::openEditor);
            row->addWidget(create, 1, Qt::AlignCenter);
        }
        auto* button = new QPushButton(changeLangeString(titles[i]));
        button->setObjectName(QStringLiteral("tab%1").arg(i));
        button->setCheckable(true);
        button->setStyleSheet("QPushButton { color: #C5C5C5; font-size: 14px; border: none; background: transparent; }"
                              "QPushButton:checked { color: #333333; font-weight: 600; }");
        m_tabs->addButton(button, i);
        row->addWidget(button, 1);
    }
    connect(m_tabs, &QButtonGroup::idClicked, this, &LxTabBarWidget::selectTab);
    column->addWidget(bar);

    // Kept for dialogs that code outside a screen opens.
    if (!globals::shellContext)
        globals::shellContext = this;
    showPage(0);

    // Files handed to the program before the shell was shown are imported now, later ones as
    // they come.
    connect(&ImportRequests::instance(), &ImportRequests::added, this, &LxTabBarWidget::importPendingPackages);
    QTimer::singleShot(0, this, &LxTabBarWidget::importPendingPackages);
}

LxTabBarWidget::~LxTabBarWidget() = default;

void LxTabBarWidget::initState()
{
    globals::todayDateKey = TimeUtil::format("yyyy-MM-dd", TimeUtil::nowSecond());
    if (app().sp().getBool("changeBackToFront") == true)
        globals::backShowsFront = true;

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
            globals::micSoftVoice = voices;
        },
        [](const QString& error) { app().e(error); });
}

void LxTabBarWidget::backUpData()
{
    if (app().hasDb())
        BackupService::backUpData(app().db());
}

void LxTabBarWidget::selectTab(int index)
{
    // The shown tab keeps its page: only moving to another tab makes a fresh one.
    if (index < 0 || index > 3 || (index == m_currentIndex && m_page))
        return;
    showPage(index);
}

void LxTabBarWidget::showPage(int index)
{
    m_currentIndex = index;
    if (QAbstractButton* button = m_tabs->button(index))
        button->setChecked(true);
    if (m_page) {
        m_pageHolder->removeWidget(m_page);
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
    const std::optional<QString> path = ImportRequests::instance().take();
    if (!path)
        return;
    selectTab(0);
    QPointer<LxTabBarWidget> self(this);
    auto* dialog = new ImportDialog(
        [self](bool) {
            if (!self)
                return;
            if (auto* route = qobject_cast<OverlayRoute*>(self->m_importRoute.data()))
                route->close();
            self->m_importRoute = nullptr;
            EventBusUtils::getInstance()->fire(EventFn(QStringLiteral("refreshDecks")));
            QTimer::singleShot(0, self, &LxTabBarWidget::importPendingPackages);
        },
        *path);
    m_importRoute = app().dialog(this, dialog);
}

void LxTabBarWidget::openEditor()
{
    auto* editor = new LxCreatCardsWidget(std::nullopt, std::nullopt,
        [] { EventBusUtils::getInstance()->fire(EventFn(QStringLiteral("refreshDecks"))); });
    app().routerPush(this, editor);
}
