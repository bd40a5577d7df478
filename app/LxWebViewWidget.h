#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

// The in-app web page: one address with a back button. Pages may post to the JavaScript
// channel "getToken"; the messages are only logged and nothing is sent back to the page.
class LxWebViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxWebViewWidget(const QString& address, QWidget* parent = nullptr);

    // The address as loaded: unchanged when it is an http or https address, else with
    // "https://" in front.
    static QUrl urlFor(const QString& address);
    QWebEngineView* webView() const { return m_view; }

private:
    QWebEngineView* m_view;
};
