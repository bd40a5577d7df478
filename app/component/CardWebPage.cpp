/*
 * Builds the web page of one card view and keeps it on its own origin: the card scheme plus the
 * host taken from the shared page content. Sub-requests are checked by the interceptor and
 * navigations by acceptNavigationRequest. Each refusal is logged, then emitted as refused after
 * the engine's call has returned. Page addresses carry a serial, so every side shown is a new
 * load.
 */
#include "component/CardWebPage.h"

#include "common/Log.h"
#include "common/LogValues.h"
#include "component/CardSchemeHandler.h"
#include "component/CardWebProfile.h"

#include <QColor>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QtDebug>

namespace {

// Blocks every request that is not for the page's own origin, but lets data: and blob: addresses
// through, since their content is held within the page.
class OwnOriginInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    OwnOriginInterceptor(CardWebPage* page)
        : QWebEngineUrlRequestInterceptor(page)
        , m_page(page)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (m_page->isOwnUrl(url) || url.scheme() == u"data" || url.scheme() == u"blob")
            return;
        info.block(true);
        applog::w("card page: refused request", url.toString(QUrl::RemoveQuery));
        // Reported after the engine's call has returned.
        QTimer::singleShot(0, m_page, [page = QPointer<CardWebPage>(m_page), url] {
            if (page)
                emit page->refused(url);
        });
    }

private:
    CardWebPage* m_page;
};

// A resource that cannot be opened gives an empty string, so that part of the script is left out
// without any error.
QString readResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}

QWebEngineScript CardWebPage::channelScript(const QString& name, const QString& pageChannels)
{
    QWebEngineScript script;
    script.setName(name);
    // Runs at document creation in the main world, so the channel objects exist in the page's own
    // script context before its scripts run; frames do not get them.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    // Joined by newlines so that the end of one file cannot run into the start of the next.
    script.setSourceCode(readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + u'\n'
        + readResource(QStringLiteral(":/assets/page-channels.js")) + u'\n' + readResource(pageChannels));
    return script;
}

CardWebPage::CardWebPage(std::shared_ptr<CardPageContent> content, QObject* parent)
    : QWebEnginePage(CardWebProfile::profile(), parent)
    , m_content(std::move(content))
    , m_interceptor(new OwnOriginInterceptor(this))
{
    setUrlRequestInterceptor(m_interceptor);
    setBackgroundColor(QColor(Qt::white));

    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // Media may start playing without a click from the user.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    scripts().insert(channelScript(QStringLiteral("card-channels"), QStringLiteral(":/assets/viewer-channels.js")));
}

CardWebPage::~CardWebPage()
{
    // Cleared first because the interceptor is a child of the page and is deleted only after this
    // body runs, so the page never points at a deleted interceptor.
    setUrlRequestInterceptor(nullptr);
}

QUrl CardWebPage::pageUrl(quint64 serial) const
{
    QUrl url;
    url.setScheme(CardWebProfile::scheme());
    url.setHost(m_content->host);
    url.setPath(CardSchemeHandler::pagePath());
    // The serial becomes the query: serial 7 gives ?n=7 on this view's host, so each side shown
    // gets an address of its own.
    url.setQuery(QStringLiteral("n=%1").arg(serial));
    return url;
}

bool CardWebPage::isOwnUrl(const QUrl& url) const
{
    // Path and query are ignored, so any file on this view's host counts as its own, while the
    // host of another card view does not.
    return url.scheme() == CardWebProfile::scheme() && url.host() == m_content->host;
}

bool CardWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The page itself (loads, reloads and jumps within it) and, in frames, the view's own files.
    const bool ownPage = isOwnUrl(url) && url.path() == CardSchemeHandler::pagePath();
    if (isMainFrame ? ownPage : isOwnUrl(url))
        return true;
    applog::w("card page: refused navigation to", url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    // The page is the timer's context, so the report is dropped if the page is destroyed before
    // the timer fires.
    QTimer::singleShot(0, this, [this, url] { emit refused(url); });
    return false;
}

QWebEnginePage* CardWebPage::createWindow(WebWindowType)
{
    // Returning null refuses every popup and every link that asks for a new window.
    return nullptr;
}

void CardWebPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber, const QString& sourceId)
{
    static const char* const levels[] = { "info", "warning", "error" };
    // A level outside the three known ones is logged as info; the line number and source are not
    // logged.
    const int index = int(level) >= 0 && int(level) < 3 ? int(level) : 0;
    applog::i("== JS == " + QString::fromLatin1(levels[index]) + ": " + message);
}
