/*
 * Shows the picture cover editor, a web page served from an installed bundle, and turns the covers
 * the user draws there into a new note. The constructor builds the web view and registers one
 * channel endpoint per name from `ImageCoverWebPage::channelNames()`, then queues
 * `loadWebViewContent` on the event loop. Page messages all arrive in `onChannelMessage`: the
 * page's load notice leads to `setEditorInfo`, which sends texts first and the picture second, and
 * a cover value leads to `insertCard` or to `close`. `m_closed` is shared by every step, so that
 * nothing reaches the page or the route once the screen is closing or destroyed.
 */
#include "page/edit/LxImageCoverEditorWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/CardChannelEndpoint.h"
#include "component/CardSchemeHandler.h"
#include "component/CardWebProfile.h"
#include "component/ImageCoverWebPage.h"
#include "component/LookColours.h"
#include "service/files/FileService.h"
#include "service/edit/ImageCoverBundle.h"
#include "service/edit/ImageCoverNote.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineView>

namespace {

// Turns a map into compact JSON text, which is pasted into a script call as its literal argument.
// For example, {"imageUrl": "a.png"} becomes {"imageUrl":"a.png"}.
QString jsonArgument(const QVariantMap& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(value)).toJson(QJsonDocument::Compact));
}

} // namespace

// `m_content` is the content record the scheme handler serves for this page; it stays empty until
// `loadWebViewContent` fills in its folder and html.
LxImageCoverEditorWidget::LxImageCoverEditorWidget(const QVariantMap& deck, const QString& fileName, QWidget* parent)
    : QWidget(parent)
    , m_deckId(deck.value("id").toLongLong())
    , m_fileName(fileName)
    , m_content(CardWebProfile::schemeHandler()->registerPage())
{
    setObjectName("LxImageCoverEditorWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxImageCoverEditorWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_webView = new QWebEngineView(this);
    m_webView->setObjectName("imageCoverWebView");
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    // The page is a child of the view, so deleting the view in the destructor also deletes the
    // page.
    m_page = new ImageCoverWebPage(m_content, m_webView);
    m_webView->setPage(m_page);
    column->addWidget(m_webView, 1);

    m_channel = new QWebChannel(this);
    // Each channel name gets its own endpoint, and the lambda captures the name, so
    // `onChannelMessage` knows which channel a message came from.
    for (const QString& name : ImageCoverWebPage::channelNames()) {
        auto* endpoint = CardChannelEndpoint::create(name, m_channel);
        connect(endpoint, &CardChannelEndpoint::messageReceived, this,
            [this, name](const QString& message) { onChannelMessage(name, message); });
        m_channel->registerObject(name, endpoint);
    }
    m_page->setWebChannel(m_channel);
    // Queued so that the bundle install and the page load run after the constructor has returned.
    QTimer::singleShot(0, this, &LxImageCoverEditorWidget::loadWebViewContent);
}

LxImageCoverEditorWidget::~LxImageCoverEditorWidget()
{
    // Set first, so that any channel message or script callback arriving during teardown returns
    // early.
    m_closed = true;
    // The page goes first, while this screen is whole: its pending script callbacks are dropped.
    delete m_webView;
    m_webView = nullptr;
    // The page was owned by the view just deleted; clearing the pointer keeps `setEditorInfo` and
    // the callbacks from using it.
    m_page = nullptr;
}

void LxImageCoverEditorWidget::loadWebViewContent()
{
    // The bundle's own failures (folder, archive, version) are logged where they happen.
    const auto folder = ImageCoverBundle::install(app().sp());
    // If the install fails, the page stays blank and `m_bundleFolder` stays empty, which later
    // makes `insertCard` refuse to store.
    if (!folder)
        return;
    m_bundleFolder = *folder;
    QFile page(QDir(m_bundleFolder).filePath(QStringLiteral("index.html")));
    if (!page.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("cover editor: its page is missing"));
        return;
    }
    m_content->folder = m_bundleFolder;
    m_content->html = page.readAll();
    // The content must be set before this load, because the scheme handler serves `m_content` when
    // the page URL is requested.
    m_page->load(m_page->pageUrl(1));
}

void LxImageCoverEditorWidget::setEditorInfo()
{
    // Runs only when the page reports on the "loadNotification" channel that it has loaded.
    if (!m_page || m_closed)
        return;
    const QVariantMap texts { { "cancel", changeLangeString("取消") }, { "remove", changeLangeString("删除") },
        { "save", changeLangeString("完成") },
        { "hint", changeLangeString("在图片上拖动画出遮挡，选中后可移动、缩放或删除") },
        { "empty", changeLangeString("请先画出至少一个遮挡") } };
    // Guards the callback: if the widget is destroyed before the script returns, the picture is
    // not sent.
    QPointer<LxImageCoverEditorWidget> self(this);
    m_page->runJavaScript(
        QStringLiteral("passParametersApp(%1); true;").arg(jsonArgument({ { "texts", texts } })),
        [self](const QVariant&) {
            // The picture follows once the page has its texts; it is addressed beside the page.
            if (self && !self->m_closed && self->m_page)
                self->m_page->runJavaScript(QStringLiteral("insertCustomImage(%1); true;")
                                                .arg(jsonArgument({ { "imageUrl", self->m_fileName } })));
        });
}

void LxImageCoverEditorWidget::onChannelMessage(const QString& channel, const QString& message)
{
    if (m_closed)
        return;
    // Messages on any other channel name are ignored.
    if (channel == QLatin1String("loadNotification")) {
        setEditorInfo();
    } else if (channel == QLatin1String("handleImageCoverNotification")) {
        if (message == QLatin1String("ready"))
            emit pictureShown();
        else
            applog::e(QStringLiteral("cover editor: the picture %1 cannot be shown").arg(m_fileName));
        // Repaints in either case, whether the picture was shown or refused.
        update();
    } else if (channel == QLatin1String("imageCoverValue")) {
        const auto parsed = ImageCoverNote::readPageMessage(message);
        if (!parsed) {
            applog::e(QStringLiteral("cover editor: unreadable message from the page"));
            return;
        }
        // Status 1 carries the covers to store; any other status is treated as a cancel and closes
        // with nothing stored.
        if (parsed->status == 1)
            insertCard(parsed->value);
        else
            close();
    }
}

void LxImageCoverEditorWidget::insertCard(const QString& value)
{
    if (m_closed)
        return;
    // An empty bundle folder means the bundle never installed; the same toast as a store failure
    // is shown, and the page stays open.
    if (!app().hasDb() || m_bundleFolder.isEmpty()) {
        app().toast(QStringLiteral("制卡失败"));
        return;
    }
    const auto saved = ImageCoverNote::insertCard(
        app().db(), m_deckId, m_bundleFolder, FileService::getUserFilePath(), m_fileName, value);
    // On failure the page stays open, so the covers remain in the page and the user can try again.
    if (!saved.ok()) {
        app().toast(saved.message.isEmpty() ? QStringLiteral("制卡失败") : saved.message);
        return;
    }
    app().toast(changeLangeString("制作成功"));
    // `stored` is emitted before the route is popped, so listeners get the ids while the widget
    // still exists.
    emit stored(saved.data.noteId, saved.data.cardId);
    close();
}

void LxImageCoverEditorWidget::close()
{
    // Guards against a second pop, for example a cancel message that arrives after a store has
    // already closed the page.
    if (m_closed)
        return;
    m_closed = true;
    App::routerPop(this);
}
