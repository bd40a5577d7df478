/*
 * Shows the WeChat QR page in a fixed-size card holding a web view. The view runs on a private
 * profile kept in memory, and its page subclass refuses new windows and any main-frame navigation
 * to an address that fails isAllowedAddress. loadQrPage checks the address and loads it after a
 * delay. The destructor deletes the view first so that its page goes before the profile it was
 * built on.
 */
#include "page/Login/WxQrDialog.h"

#include "App.h"

#include "service/collection/AppCore.h"
#include "common/ServiceConfig.h"
#include "common/net/NetLog.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Stays on web addresses: the QR page may move on, but never to a local file or another scheme.
class QrPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // Subframes always pass; only main-frame moves are checked.
        if (!isMainFrame || WxQrDialog::isAllowedAddress(url))
            return true;
        app().i(QStringLiteral("QR page: refused %1").arg(netlog::urlForLog(url)));
        return false;
    }
    // Returning null means a request for a new window opens nothing.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

}

bool WxQrDialog::isAllowedAddress(const QUrl& url)
{
    return url.isValid() && ServiceConfig::isAcceptableAddress(url);
}

WxQrDialog::WxQrDialog(QWidget* parent)
    : QFrame(parent)
    , m_view(new QWebEngineView)
{
    setObjectName("wxQrDialog");
    setStyleSheet("#wxQrDialog { background: white; border-radius: 12px; }");
    setFixedSize(300, 450);
    // Its own profile kept in memory only: no cookies or storage shared with other pages.
    auto* profile = new QWebEngineProfile(this);
    // The page is parented to the view, so deleting the view deletes the page.
    auto* page = new QrPage(profile, m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    m_view->setPage(page);
    m_view->setFixedSize(300, 300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(m_view, 0, Qt::AlignCenter);
    column->addStretch(1);
}

// The page must go before its profile.
WxQrDialog::~WxQrDialog()
{
    // The profile became a child of this frame before the layout made the view one, so the
    // automatic deletion of children would delete the profile first.
    delete m_view;
}

bool WxQrDialog::loadQrPage(const QUrl& url, int delayMs)
{
    if (!isAllowedAddress(url)) {
        app().i(QStringLiteral("QR page refused: not an https address"));
        return false;
    }
    // The timer is tied to the view, so a dialog destroyed before the delay never loads. The url
    // is copied into the lambda.
    QTimer::singleShot(delayMs, m_view, [view = m_view, url] { view->setUrl(url); });
    return true;
}
