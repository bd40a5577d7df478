/*
 * Shows one web address in an embedded web view under a bar with a back button. A web channel
 * object named "getToken" is registered with the page. A script injected at document creation
 * loads the channel library and puts that object on window.getToken, so page scripts can call
 * postMessage on it; each call only writes a log line.
 */
#include "LxWebViewWidget.h"

#include "App.h"
#include "component/LookColours.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// The page side of "getToken": window.getToken.postMessage(text).
class TokenChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    // Called from page JavaScript over the web channel; no value goes back to the page.
    void postMessage(const QString& message)
    {
        Q_UNUSED(message); // the page's text may be anything: only note that it came
        app().i(QStringLiteral("GetAPPToken123"));
    }
};

QString channelScriptSource()
{
    // The channel library comes from Qt's resources. When the file cannot be opened, the library
    // part is empty and only the bootstrap text below is returned.
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    const QString library = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // The bootstrap follows the library in the same script, so QWebChannel is already defined when
    // it runs.
    return library
        + QStringLiteral("\nnew QWebChannel(qt.webChannelTransport, function (channel) {"
                         " window.getToken = channel.objects.getToken; });\n");
}
}

QUrl LxWebViewWidget::urlFor(const QString& address)
{
    // Only an address that is already a web address loads as it stands; any other text (a bare
    // host, or another scheme such as file: or javascript:) is read as an https address.
    const bool web = address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    return QUrl(web ? address : QStringLiteral("https://") + address);
}

LxWebViewWidget::LxWebViewWidget(const QString& address, QWidget* parent)
    : QWidget(parent)
    , m_view(new QWebEngineView)
{
    setObjectName("LxWebViewWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxWebViewWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    auto* back = new QPushButton(QStringLiteral("‹"));
    back->setObjectName("webBack");
    back->setFlat(true);
    back->setFixedSize(40, 36);
    back->setStyleSheet("font-size: 28px; color: " LOOK_TEXT "; border: none;");
    // The back button pops this page off the router.
    connect(back, &QPushButton::clicked, this, [this] { App::routerPop(this); });
    bar->addWidget(back);
    bar->addStretch(1);
    column->addLayout(bar);

    QWebEnginePage* page = m_view->page();
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // The channel is owned by the page, and the token object is owned by the channel, so both are
    // deleted with the page.
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("getToken"), new TokenChannel(channel));
    page->setWebChannel(channel);
    QWebEngineScript script;
    script.setName(QStringLiteral("getToken-channel"));
    // Injecting at document creation defines window.getToken before the page's own scripts run.
    // The main world makes it visible to those scripts.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(channelScriptSource());
    // The script is inserted before the address is set, so the first load already gets it.
    page->scripts().insert(script);
    m_view->setUrl(urlFor(address));
    column->addWidget(m_view, 1);
}

#include "LxWebViewWidget.moc"
