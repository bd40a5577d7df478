/*
 * Shows the bundled formula page in a web view under a bar with a back arrow and a done button,
 * and hands the formula's HTML to the caller's callback. The constructor registers page content
 * with the card scheme handler and defers loading to the event loop. loadWebViewContent fills that
 * content from the editor bundle and points the page at it. Once loadFinished reports success,
 * finish may run the page's onSavedH5(); if the result parses, it closes the route before calling
 * the callback. m_closed is shared by the back arrow, the destructor and finish, so a late script
 * result does nothing once the widget is leaving.
 */
#include "page/edit/LxCreatMathCardWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CardSchemeHandler.h"
#include "component/CardWebProfile.h"
#include "component/EditorWebPage.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "service/files/WebBaseService.h"

#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

LxCreatMathCardWidget::LxCreatMathCardWidget(std::function<void(const QString& html)> onFormulaDone, QWidget* parent)
    : QWidget(parent)
    , m_onFormulaDone(std::move(onFormulaDone))
    , m_content(CardWebProfile::schemeHandler()->registerPage())
{
    setObjectName("LxCreatMathCardWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxCreatMathCardWidget { background: " LOOK_SURFACE "; }"
                  "QPushButton#mathBack { border: none; background: " LOOK_SURFACE "; }"
                  "QPushButton#mathBack:hover { background: " LOOK_ROW_TINT "; }"
                  "QPushButton#mathDone { font-size: 16px; color: " LOOK_TEXT "; border: 1px solid "
                  LOOK_TEXT "; border-radius: 12px;"
                  " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
                  LOOK_GREEN "); }"
                  "QPushButton#mathDone:pressed { background: " LOOK_GREEN "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(44);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    auto* back = new QPushButton(AppIcons::icon("chevron-left"), QString(), bar);
    back->setObjectName("mathBack");
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(40, 40);
    back->setToolTip(changeLangeString("返回"));
    connect(back, &QPushButton::clicked, this, [this] {
        // Marking closed first makes any onSavedH5 result still in flight return without calling
        // back.
        m_closed = true;
        App::routerPop(this);
    });
    row->addWidget(back);
    row->addStretch(1);
    m_done = new QPushButton(QStringLiteral("完成"), bar);
    m_done->setObjectName("mathDone");
    m_done->setFixedSize(56, 24);
    m_done->setCursor(Qt::PointingHandCursor);
    connect(m_done, &QPushButton::clicked, this, &LxCreatMathCardWidget::finish);
    row->addWidget(m_done);
    column->addWidget(bar);

    m_webView = new QWebEngineView(this);
    m_webView->setObjectName("mathWebView");
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    m_page = new EditorWebPage(m_content, m_webView);
    m_webView->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // finish refuses to run until this is true, so a failed load leaves the done button
        // without effect.
        m_loaded = ok;
        if (!ok)
            return;
        // The keyboard goes to the formula field at once.
        m_webView->setFocus();
        emit pageLoaded();
    });
    column->addWidget(m_webView, 1);
    // Deferred to the event loop, so the bundle is read after construction has finished rather
    // than inside it.
    QTimer::singleShot(0, this, &LxCreatMathCardWidget::loadWebViewContent);
}

LxCreatMathCardWidget::~LxCreatMathCardWidget()
{
    m_closed = true;
    // The page was created with the view as its parent, so deleting the view takes the page with
    // it; m_page is therefore only nulled.
    delete m_webView;
    m_webView = nullptr;
    m_page = nullptr;
}

void LxCreatMathCardWidget::loadWebViewContent()
{
    const auto folder = WebBaseService::initEditor(app().sp());
    // Without the bundle or its math.html the content stays empty and no load starts, so m_loaded
    // stays false and finish does nothing.
    if (!folder) {
        applog::e(QStringLiteral("error:the editor bundle is not installed"));
        return;
    }
    QFile page(*folder + QStringLiteral("/math.html"));
    if (!page.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("the formula page is missing"));
        return;
    }
    m_content->folder = *folder;
    m_content->html = page.readAll();
    m_page->load(m_page->pageUrl(1));
}

std::optional<QString> LxCreatMathCardWidget::formulaFromResult(const QVariant& result)
{
    // A script that returns null, when onSavedH5 is not defined, arrives as a non-string variant
    // and yields nothing. For example, {"message":{"data":[{"value":"<b>x</b>"}]}} gives
    // "<b>x</b>"; a missing key, an empty array, a non-string value or an empty string gives
    // nullopt.
    if (result.typeId() != QMetaType::QString)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(result.toString().toUtf8());
    const QJsonArray data = document.object().value("message").toObject().value("data").toArray();
    if (data.isEmpty() || !data.first().toObject().value("value").isString())
        return std::nullopt;
    const QString html = data.first().toObject().value("value").toString();
    if (html.isEmpty())
        return std::nullopt;
    return html;
}

void LxCreatMathCardWidget::finish()
{
    if (m_closed || !m_loaded || !m_page)
        return;
    // The script result comes back asynchronously; the guarded pointer and m_closed let the
    // callback bail out if the widget was deleted or closed meanwhile.
    QPointer<LxCreatMathCardWidget> self(this);
    m_page->runJavaScript(QStringLiteral("typeof onSavedH5 === 'function' ? onSavedH5() : null"),
        [self](const QVariant& result) {
            if (!self || self->m_closed)
                return;
            const auto html = formulaFromResult(result);
            if (!html)
                return;
            // Set before popping so the result of a second click is ignored; the callback is
            // copied to a local so the call below does not read the widget after routerPop.
            self->m_closed = true;
            auto callback = self->m_onFormulaDone;
            App::routerPop(self);
            if (callback)
                callback(*html);
        });
}
