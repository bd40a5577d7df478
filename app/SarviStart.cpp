#include "SarviStart.h"

#include "App.h"
#include "LxLuanchWidget.h"
#include "LxTabBarWidget.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/PluginAppleHandler.h"
#include "common/Preferences.h"
#include "common/StartPreferences.h"
#include "common/WxSdk.h"
#include "engine/MethodChannel.h"
#include "page/Login/LxLoginWidget.h"
#include "page/StartupErrorWidget.h"
#include "service/files/FileService.h"
#include "service/import/ImportRequests.h"

#include <QStackedLayout>
#include <QTimer>

SarviStart::SarviStart(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName("SarviStart");
    initState();
}

void SarviStart::initState()
{
    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) { onEvent(event); });
    // Package files handed to the program wait for the tab shell, whichever page shows now.
    ImportRequests::instance().listenToEventBus();
    build();
    // Started, not awaited: the launch screen shows while the start-up steps run.
    QTimer::singleShot(0, this, &SarviStart::onCreate);
}

void SarviStart::onCreate()
{
    App& a = app();
    a.init();
    globals::userFilePath = FileService::getUserFilePath();
    const StartPreferences stored = loadStartPreferences(a.sp());

    m_needLogin = !stored.hasSession;
    if (stored.hasSession) {
        if (!globals::wechatRegistered)
            QTimer::singleShot(0, [] { WxSdk::initWxSdk(); });
        QTimer::singleShot(0, [] { getDevicePackageInfo(); });
    }
    m_launchShownFlag = stored.launchShown;
    m_created = true;
    build();

    if (globals::channel)
        globals::channel->setMethodCallHandler(handlePluginAppleCall);
}

void SarviStart::onEvent(const EventFn& event)
{
    const QString name = event.name();
    // Map messages carry URLs that may hold codes: log their name only.
    app().i("event: " + (event.isMap() ? "{name: " + name + "}" : name));
    if (!event.isMap() && event.is(Events::luancherBack)) {
        Preferences& sp = app().sp();
        sp.setBool("hasShowLuanch", true);
        const bool hasSession = reloadSession(sp);
        // The timer fires 3 s after start even when the launch screen is long gone: by then the
        // root may be one the user chose (the shell without signing in), which a late timer
        // must not undo. It may still move on when a session has appeared meanwhile.
        if (m_root == Root::Launch || hasSession)
            m_needLogin = !hasSession;
        m_launchShownFlag = true;
        build();
    } else if (!event.isMap() && event.is(Events::loginBack)) {
        m_needLogin = false;
        build();
    } else if (!event.isMap() && event.is(Events::loginOut)) {
        clearSession(app().sp());
        m_needLogin = true;
        build();
    }
}

void SarviStart::build()
{
    Root wanted;
    if (!m_launchShownFlag)
        wanted = Root::Launch;
    else if (m_created && !app().hasDb())
        wanted = Root::StartupError;
    else if (m_needLogin)
        wanted = Root::Login;
    else
        wanted = Root::TabBar;
    if (m_rootWidget && wanted == m_root)
        return;

    QWidget* next = nullptr;
    switch (wanted) {
    case Root::Launch:
        next = new LxLuanchWidget;
        break;
    case Root::StartupError: {
        auto* error = new StartupErrorWidget(app().dbOpenError(), app().dbOpenErrorCode());
        connect(error, &StartupErrorWidget::restored, this, &SarviStart::build, Qt::QueuedConnection);
        next = error;
        break;
    }
    case Root::Login:
        next = new LxLoginWidget(true);
        break;
    case Root::TabBar:
        next = new LxTabBarWidget;
        break;
    }
    static const char* const shownNames[] = { "launch screen", "sign-in page", "tab shell", "start-up error" };
    app().i(QStringLiteral("start: %1 shown").arg(QLatin1String(shownNames[int(wanted)])));
    if (m_rootWidget) {
        m_stack->removeWidget(m_rootWidget);
        m_rootWidget->deleteLater();
    }
    m_root = wanted;
    m_rootWidget = next;
    m_stack->addWidget(next);
    m_stack->setCurrentWidget(next);
}
