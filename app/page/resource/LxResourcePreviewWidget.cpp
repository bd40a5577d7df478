/*
 * Shows the preview address in an embedded web view whose page forwards script console lines to
 * the app log. Scripts may run, but local content may not reach file URLs. Only a non-empty http
 * or https address is loaded; anything else leaves the white page blank.
 */
#include "page/resource/LxResourcePreviewWidget.h"

#include "common/Log.h"
#include "component/LookColours.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// Logs the preview page's console lines.
class PreviewPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int, const QString&) override
    {
        // The level is logged as its enum's integer; the line number and source id are dropped.
        applog::i(QStringLiteral("== JS == %1: %2").arg(int(level)).arg(message));
    }
};
}

LxResourcePreviewWidget::LxResourcePreviewWidget(const QString& previewUrl, QWidget* parent)
    : QWidget(parent)
    , m_webViewController(new QWebEngineView)
{
    setObjectName("LxResourcePreviewWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxResourcePreviewWidget { background: " LOOK_PANEL_TINT "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    // The page is parented to the view, so it is deleted with the view.
    auto* page = new PreviewPage(m_webViewController);
    page->setBackgroundColor(Qt::white);
    // The preview is a web page of its own: it may run its scripts, but never read local files.
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_webViewController->setPage(page);
    column->addWidget(m_webViewController, 1);
    const QUrl url(previewUrl);
    if (!previewUrl.isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https"))
        m_webViewController->load(url);
}
