#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>

struct CardPageContent;
class QWebEngineUrlRequestInterceptor;

// The web page of one card view. Card HTML comes from shared and imported decks, so the page
// keeps to its own origin: it never navigates away, opens no windows, and every request that
// is not for its own origin (remote addresses, files, other card views) is refused.
class CardWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    CardWebPage(std::shared_ptr<CardPageContent> content, QObject* parent = nullptr);
    ~CardWebPage() override;

    // The page's own address; serial makes every load a new one.
    QUrl pageUrl(quint64 serial) const;
    bool isOwnUrl(const QUrl& url) const;

signals:
    // A navigation or request the page tried and was refused.
    void refused(const QUrl& url);

protected:
    // qwebchannel.js and the channels' set-up (page-channels.js called by the page's own list of
    // channels, a resource), run before any script of the page. Injected rather than linked so
    // that the page's content policy need not allow Qt's resource scheme.
    static QWebEngineScript channelScript(const QString& name, const QString& pageChannels);

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber, const QString& sourceId) override;

private:
    std::shared_ptr<CardPageContent> m_content;
    QWebEngineUrlRequestInterceptor* m_interceptor = nullptr;
};
