/*
 * The card editor screen, in create or edit mode. The constructor builds the top bar, the web view
 * with one channel endpoint per page channel, and the tools; the page loads on the next event-loop
 * turn. The page reports back through channel messages: loading triggers sendEditorInfo, which
 * hands over the note type's fields and the note's values, and the page's save shortcut leads to a
 * save. A save asks the page for its values with onSavedH5, checks them, and writes them with
 * NoteSaveService. The m_closed, m_saving and m_checkingChanges flags keep late script callbacks
 * and repeated requests from acting twice.
 */
#include "page/edit/LxCreatCardsWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CardChannelEndpoint.h"
#include "component/CardSchemeHandler.h"
#include "component/CardWebProfile.h"
#include "component/EditorWebPage.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/ReadableColumn.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "service/cards/CardActions.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteSaveService.h"
#include "service/files/WebBaseService.h"
#include "service/editor/EditorMedia.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineView>

// Colours only this file uses.
#define CREAT_CARDS_DISCARD_PRESSED_FILL "#FFF1F1"

namespace {

QString jsonArgument(const QVariantMap& value)
{
    // The map is passed as one compact JSON object, ready to be a script argument.
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(value)).toJson(QJsonDocument::Compact));
}

// The deck records and note types of the collection row, in their stored order.
struct ColRecords
{
    // Both default to empty objects, which is what callers see when nothing could be read.
    OJson decks = OJson::object();
    OJson models = OJson::object();
};

// None when the collection row cannot be read: that is said on the screen, and no deck or note
// type is taken for the missing ones.
std::optional<ColRecords> readColRecords()
{
    ColRecords records;
    AppCore& core = app();
    if (!core.hasDb())
        return records;
    const auto read = ColSnapshot::read(core.db());
    if (!read.ok()) {
        core.toast(read.shownMessage());
        return std::nullopt;
    }
    const auto& snapshot = read.data;
    if (!snapshot)
        return records;
    if (snapshot->decks)
        records.decks = *snapshot->decks;
    // Note types are stored as one JSON string in the row's "models" column. Text that cannot be
    // parsed leaves them empty.
    if (auto models = OrderedJson::parseObject(snapshot->row.value("models").toString()))
        records.models = *models;
    return records;
}

QVariantMap firstObject(const OJson& object)
{
    // Returns the first entry, in stored order, whose value is an object. If no entry is an
    // object, it returns an empty map.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().is_object())
            return OrderedJson::toVariant(it.value()).toMap();
    return {};
}

const QString kEditorTipsKey = QStringLiteral("hasShowEditorTips");

// What stands in for a note type the collection no longer has: one field per stored entry of
// the note, so every entry is shown as it is.
QVariantMap missingModel(qint64 mid, const QString& flds)
{
    QVariantList fields;
    // Stored entries are separated by 0x1F. "a\x1Fb\x1Fc" gives three fields; an empty string
    // still splits into one part, so it gives one field.
    const qsizetype count = flds.split(QChar(0x1F)).size();
    for (qsizetype i = 0; i < count; ++i)
        fields.append(QVariantMap { { "name", changeLangeString("字段%1").arg(i + 1) } });
    return { { "id", mid }, { "name", changeLangeString("模板不存在（%1）").arg(mid) }, { "flds", fields } };
}

const char* kTopBarStyle = "QLabel#editorDeckName { font-size: 16px; font-weight: 600; color: " LOOK_TEXT "; }"
                           "QLabel#editorModelName { font-size: 12px; color: " LOOK_TEXT "; }"
                           "QPushButton#editorBack, QPushButton#editorMore { border: none; background: transparent; }"
                           "QPushButton#editorSave { font-size: 13px; color: " LOOK_TEXT
                           "; border: 1px solid " LOOK_TEXT ";"
                           " border-radius: 12px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                           " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }"
                           "QPushButton#editorSave:pressed { background: " LOOK_GREEN "; }"
                           "QPushButton#editorSave:disabled { color: " LOOK_TEXT_DISABLED "; border-color: "
                           LOOK_INK_UNSELECTED ";"
                           " background: " LOOK_TRACK "; }";

}

LxCreatCardsWidget::LxCreatCardsWidget(
    std::optional<QVariantMap> deck, std::optional<QVariantMap> card, std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_deck(std::move(deck))
    , m_card(std::move(card))
    , m_callback(std::move(callback))
    , m_content(CardWebProfile::schemeHandler()->registerPage())
{
    setObjectName("LxCreatCardsWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kTopBarStyle) + "LxCreatCardsWidget { background: "
                                                      LOOK_PICKER_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* topBar = new QWidget(this);
    topBar->setFixedHeight(56);
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(8, 4, 16, 4);
    auto* back = new QPushButton(AppIcons::icon("chevron-left"), QString(), topBar);
    back->setObjectName("editorBack");
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(40, 40);
    back->setToolTip(changeLangeString("返回"));
    connect(back, &QPushButton::clicked, this, &LxCreatCardsWidget::requestBack);
    // The platform back action goes through the same unsaved-changes check as the back button.
    Navigator::setBackAction(this, [this] { requestBack(); });
    top->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_deckName = new QLabel(topBar);
    m_deckName->setObjectName("editorDeckName");
    m_modelName = new QLabel(topBar);
    m_modelName->setObjectName("editorModelName");
    titles->addWidget(m_deckName);
    titles->addWidget(m_modelName);
    top->addLayout(titles, 1);
    auto* more = new QPushButton(AppIcons::icon("dots"), QString(), topBar);
    more->setObjectName("editorMore");
    more->setIconSize(QSize(24, 24));
    more->setFixedSize(40, 40);
    connect(more, &QPushButton::clicked, this, &LxCreatCardsWidget::openMoreMenu);
    top->addWidget(more);
    m_saveButton = new QPushButton(changeLangeString("保存"), topBar);
    m_saveButton->setObjectName("editorSave");
    m_saveButton->setFixedSize(56, 24);
    m_saveButton->setCursor(Qt::PointingHandCursor);
    connect(m_saveButton, &QPushButton::clicked, this, &LxCreatCardsWidget::saveBtnDidClicked);
    top->addWidget(m_saveButton);
    column->addWidget(topBar);

    m_webView = new QWebEngineView(this);
    m_webView->setObjectName("editorWebView");
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    // The page is a child of the view, so deleting the view also deletes the page.
    m_page = new EditorWebPage(m_content, m_webView);
    m_webView->setPage(m_page);
    column->addWidget(m_webView, 1);
    // This must come after the page exists, because setUpChannels attaches the channel to m_page.
    setUpChannels();

    m_toolArea = new QWidget(this);
    auto* tools = new QVBoxLayout(m_toolArea);
    tools->setContentsMargins(16, 6, 16, 10);
    auto* hint = new QLabel(changeLangeString("control + W 挖空 ，control + T 插入图片，control + S 保存"), m_toolArea);
    hint->setObjectName("editorShortcutHint");
    hint->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_DISABLED ";");
    tools->addWidget(hint);
    // The tools are built before the tips, because buildEditorTips puts its row at index 0, above
    // the tag row.
    buildTools(m_toolArea);
    buildEditorTips();
    column->addWidget(m_toolArea);

    // Deferred to the next event-loop turn, so the collection is read and the page loaded after
    // construction finishes.
    QTimer::singleShot(0, this, &LxCreatCardsWidget::loadWebViewContent);
}

LxCreatCardsWidget::~LxCreatCardsWidget()
{
    // m_closed is set first, so any callback still running on the way out returns early.
    m_closed = true;
    // The page goes first, while this screen is whole: its pending script callbacks are dropped.
    delete m_webView;
    m_webView = nullptr;
    m_page = nullptr;
}

void LxCreatCardsWidget::close()
{
    // Close runs its steps once. A second call, for example after a save that also closes, does
    // nothing.
    if (m_closed)
        return;
    m_closed = true;
    // The opener hears about every close, also when nothing was saved.
    if (m_callback)
        m_callback();
    // The opener's callback runs before the screen leaves the router.
    App::routerPop(this);
}

void LxCreatCardsWidget::requestBack()
{
    // Ignored while a page check or a leave question is already pending, and after closing.
    if (m_closed || m_checkingChanges || m_leaveQuestion)
        return;
    // With no page there is nothing to lose, so the screen closes at once.
    if (!m_page) {
        close();
        return;
    }
    // A type change has already carried over typed or edited content, so the page is not asked and
    // the user is asked straight away.
    if (m_carriedChanges) {
        askBeforeLeaving();
        return;
    }
    m_checkingChanges = true;
    QPointer<LxCreatCardsWidget> self(this);
    m_page->runJavaScript(
        QStringLiteral("typeof hasUnsavedChangesH5 === 'function' && hasUnsavedChangesH5() === true"),
        [self](const QVariant& changed) {
            if (!self || self->m_closed)
                return;
            self->m_checkingChanges = false;
            if (changed.toBool())
                self->askBeforeLeaving();
            else
                self->close();
        });
}

void LxCreatCardsWidget::askBeforeLeaving()
{
    auto* card = new QFrame;
    card->setObjectName("leaveQuestion");
    card->setStyleSheet("#leaveQuestion { background: white; border-radius: 12px; }");
    card->setFixedWidth(360);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(16);
    auto* title = new QLabel(changeLangeString("是否保存修改？"));
    title->setObjectName("leaveQuestionTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 18px; font-weight: 600;");
    column->addWidget(title);
    auto* text = new QLabel(changeLangeString("不保存，本次输入的内容将丢失"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet("color: " LOOK_TEXT_SECONDARY "; font-size: 14px;");
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    const QString style = QStringLiteral("QPushButton { border: 1px solid " LOOK_TEXT
                                         "; border-radius: 20px; color: %2;"
                                         " font-size: 15px; font-weight: 600; background: %1; padding: 0 12px; }"
                                         "QPushButton:hover { background: %3; }");
    // Each button goes into the row with stretch 1, so all three are the same width.
    auto button = [&](const char* name, const char* label, const char* background, const char* ink, const char* hover) {
        auto* b = new QPushButton(changeLangeString(label));
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(style.arg(QLatin1String(background), QLatin1String(ink), QLatin1String(hover)));
        buttons->addWidget(b, 1);
        return b;
    };
    QPushButton* cancel = button("leaveCancel", "取消", LOOK_SURFACE, LOOK_TEXT, LOOK_PAGE);
    QPushButton* discard = button("leaveDiscard", "不保存", LOOK_SURFACE, LOOK_DANGER, CREAT_CARDS_DISCARD_PRESSED_FILL);
    QPushButton* save = button("leaveSave", "保存", LOOK_GREEN, LOOK_TEXT, LOOK_GREEN_HOVER);
    column->addLayout(buttons);

    OverlayRoute::Options options;
    options.transitionMs = 150;
    // Escape works like pressing Cancel.
    options.escapeAction = [cancel] { cancel->click(); };
    auto* route = new OverlayRoute(this, card, options);
    // requestBack returns early while m_leaveQuestion is set.
    m_leaveQuestion = card;
    save->setFocus();
    QPointer<LxCreatCardsWidget> self(this);
    // The route is the context of each connection, so the handlers end with the route.
    connect(cancel, &QPushButton::clicked, route, [route] { route->close(); });
    connect(discard, &QPushButton::clicked, route, [route, self] {
        route->close();
        if (self)
            self->close();
    });
    connect(save, &QPushButton::clicked, route, [route, self] {
        route->close();
        if (!self)
            return;
        // Leaves once the save went through; a refused save keeps the editor open with its message.
        auto* once = new QObject(self);
        connect(self, &LxCreatCardsWidget::saveFinished, once, [self, once](bool saved) {
            once->deleteLater();
            if (saved && self)
                self->close();
        });
        // The save starts only after the listener is connected, so its saveFinished is always
        // heard.
        self->saveBtnDidClicked();
    });
}

void LxCreatCardsWidget::buildEditorTips()
{
    AppCore& core = app();
    // Before the app is initialised, the preference cannot be read, so the tips are shown.
    m_editorTipsShown = core.isInitialized() && core.sp().getBool(kEditorTipsKey).value_or(false);
    if (m_editorTipsShown)
        return;
    m_editorTips = new QWidget(m_toolArea);
    m_editorTips->setObjectName("editorWebTips");
    auto* row = new QHBoxLayout(m_editorTips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* text = new QLabel(changeLangeString("网页端编辑请访问") + QLatin1Char(' ') + ServiceConfig::webEditorUrl(),
        m_editorTips);
    text->setObjectName("editorWebTipsText");
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet("font-size: 12px; color: " LOOK_WARNING ";");
    row->addWidget(text);
    auto* close = new QToolButton(m_editorTips);
    close->setObjectName("editorWebTipsClose");
    close->setIcon(AppIcons::icon("x", QColor(LOOK_WARNING)));
    close->setIconSize(QSize(14, 14));
    close->setFixedSize(18, 18);
    close->setStyleSheet("QToolButton { border: none; background: transparent; }"
                         "QToolButton:hover { background: " LOOK_WARNING_HOVER "; }");
    close->setToolTip(changeLangeString("关闭"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &LxCreatCardsWidget::closeEditorTips);
    row->addWidget(close);
    row->addStretch(1);
    // Index 0 puts the tip at the top of the tool area, above the tag row.
    qobject_cast<QVBoxLayout*>(m_toolArea->layout())->insertWidget(0, m_editorTips);
}

void LxCreatCardsWidget::closeEditorTips()
{
    AppCore& core = app();
    // Dismissing the tip is stored only when preferences are available. Otherwise it stays hidden
    // only for this screen.
    if (core.isInitialized())
        core.sp().setBool(kEditorTipsKey, true);
    m_editorTipsShown = true;
    if (m_editorTips) {
        m_editorTips->hide();
        m_editorTips->deleteLater();
        m_editorTips = nullptr;
    }
}

void LxCreatCardsWidget::setUpChannels()
{
    m_channel = new QWebChannel(this);
    // One endpoint per channel name. Each endpoint's messages reach onChannelMessage tagged with
    // that name.
    for (const QString& name : EditorWebPage::channelNames()) {
        auto* endpoint = CardChannelEndpoint::create(name, m_channel);
        connect(endpoint, &CardChannelEndpoint::messageReceived, this,
            [this, name](const QString& message) { onChannelMessage(name, message); });
        m_channel->registerObject(name, endpoint);
    }
    m_page->setWebChannel(m_channel);
}

void LxCreatCardsWidget::loadWebViewContent()
{
    const std::optional<ColRecords> read = readColRecords();
    // When the collection cannot be read, empty records are used and m_typesUnread is set.
    // refreshTitle and the save path read that flag.
    m_typesUnread = !read;
    const ColRecords records = read.value_or(ColRecords());
    m_currentModel = firstObject(records.models);
    // A deck handed to the constructor wins; otherwise the first stored deck is used.
    m_currentDeck = m_deck ? *m_deck : firstObject(records.decks);

    // Without the note types the edited note's type is unknown: it is shown under none, and the
    // save refuses, rather than calling its type missing.
    if (m_card && app().hasDb() && read) {
        if (readEditedNote() && m_noteMap) {
            const std::string mid = m_noteMap->value("mid").toString().toStdString();
            // Note types are keyed by the note's mid as a string. Only an object entry counts as a
            // type that exists.
            if (records.models.contains(mid) && records.models[mid].is_object()) {
                m_currentModel = OrderedJson::toVariant(records.models[mid]).toMap();
            } else {
                // Not under another type: that would drop the entries it lacks on the next save.
                m_missingModelId = m_noteMap->value("mid").toLongLong();
                m_currentModel = missingModel(m_missingModelId, m_noteMap->value("flds").toString());
            }
        }
    }
    refreshTitle();

    // Returns the editor's folder, or nothing when it cannot be set up. In that case the page is
    // never loaded and media inserts stay disabled.
    const auto folder = WebBaseService::initEditor(app().sp());
    if (!folder) {
        applog::e(QStringLiteral("error:the editor bundle is not installed"));
        return;
    }
    m_userFolder = *folder;
    m_editorWbPath = *folder + QStringLiteral("/index.html");
    QFile page(m_editorWbPath);
    if (!page.open(QIODevice::ReadOnly)) {
        applog::i(QStringLiteral("editorWbPath文件不存在null"));
        return;
    }
    // The folder and HTML are set before load, so the scheme handler can serve the page when it is
    // requested.
    m_content->folder = *folder;
    m_content->html = page.readAll();
    m_page->load(m_page->pageUrl(1));
}

bool LxCreatCardsWidget::readEditedNote()
{
    // A failed read sets m_noteUnread, and saving is then refused. A read that finds no note still
    // returns true, with m_noteMap left empty.
    const ResultOf<std::optional<QVariantMap>> read
        = CardActions(app().db()).readNote(m_card->value("nid").toLongLong());
    m_noteUnread = !read.ok();
    if (m_noteUnread) {
        app().toast(read.shownMessage());
        return false;
    }
    m_noteMap = read.data;
    return true;
}

void LxCreatCardsWidget::runJs(const QString& script)
{
    if (m_page)
        m_page->runJavaScript(script);
}

void LxCreatCardsWidget::setEditorInfo()
{
    sendEditorInfo(std::nullopt);
}

void LxCreatCardsWidget::sendEditorInfo(const std::optional<QString>& typed)
{
    if (!m_page)
        return;
    runJs(QStringLiteral("document.body.style.userSelect = 'text';"));
    // The page needs no session: it uploads nothing, so the token stays out of its scripts.
    const auto userId = app().sp().getInt("userId");
    // The token is sent empty, and the user id is empty when the preference is unset.
    runJs(QStringLiteral("userParamApp(%1)")
              .arg(jsonArgument({ { "token", QString() },
                  { "user_id", userId ? QString::number(*userId) : QString() }, { "device", "3" } })));

    // Typed values from a type change win. Otherwise an edited note's stored fields and tags are
    // read again from the database.
    std::optional<QString> flds = typed;
    if (!typed && m_card && app().hasDb()) {
        if (readEditedNote() && m_noteMap) {
            const QString tags = m_noteMap->value("tags").toString();
            if (!tags.isEmpty())
                m_tagList = NoteSaveService::splitTags(tags);
            rebuildTagRow();
            flds = m_noteMap->value("flds").toString();
        }
    }
    // A new card takes the first note type; an edited note only ever its own.
    if (m_currentModel.isEmpty() && !m_card && !m_typesUnread) {
        if (const std::optional<ColRecords> records = readColRecords())
            m_currentModel = firstObject(records->models);
    }
    refreshTitle();
    m_lastPageParameters = NoteSaveService::pageParameters(m_currentModel, flds);
    QPointer<LxCreatCardsWidget> self(this);
    // The trailing "true" gives the script a plain result, and editorInfoSent is emitted when the
    // script has run.
    m_page->runJavaScript(QStringLiteral("passParametersApp(%1); true;").arg(jsonArgument(m_lastPageParameters)),
        [self](const QVariant&) {
            if (self && !self->m_closed)
                emit self->editorInfoSent();
        });
}

void LxCreatCardsWidget::onChannelMessage(const QString& channel, const QString& message)
{
    if (m_closed)
        return;
    // Command-status messages are not logged. Other messages are logged cut to 200 characters.
    if (channel != QLatin1String("ckeditor5CommandStatus"))
        applog::i(QStringLiteral("editor %1: %2").arg(channel, message.left(200)));
    if (channel == QLatin1String("handleKeyDownEvent")) {
        saveBtnDidClicked();
    } else if (channel == QLatin1String("handleImageUploadNotification")) {
        insertImage();
    } else if (channel == QLatin1String("handlePastedFiles")) {
        const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
        const QString text = object.value("base64").toString();
        // Only the text after the last comma is decoded: "data:image/png;base64,AAAA" decodes
        // "AAAA", and text with no comma is decoded whole. Any bad character aborts decoding, and
        // the empty result leads to a toast.
        const auto decoded = QByteArray::fromBase64Encoding(
            text.section(u',', -1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QByteArray bytes = decoded ? *decoded : QByteArray();
        if (bytes.isEmpty()) {
            app().toast(changeLangeString("保存图片失败: ") + QStringLiteral("base64"));
            return;
        }
        insertImageBytes(bytes);
    } else if (channel == QLatin1String("handleImageCoverNotification")) {
        // Only "1", "1.0" or "1.00" turn cover mode on. Cover mode hides the whole tool area; any
        // other message shows it again.
        m_imageCoverMode = message == QLatin1String("1") || message == QLatin1String("1.0")
            || message == QLatin1String("1.00");
        m_toolArea->setVisible(!m_imageCoverMode);
    } else if (channel == QLatin1String("loadNotification")) {
        // Each page load, reloads included, gets the editor info again.
        setEditorInfo();
    } else if (channel == QLatin1String("ckeditor5CommandStatus")) {
        const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
        if (document.isObject()) {
            // Only a JSON object replaces the state; other messages leave the last state in place.
            m_stateMap = document.object().toVariantMap();
            refreshToolMarks();
        }
    }
}

void LxCreatCardsWidget::saveBtnDidClicked()
{
    // The button and the page's shortcut may both ask; one save at a time.
    if (m_saving || m_closed || !m_page)
        return;
    m_saving = true;
    // The button stays disabled until onPageResult calls finish.
    m_saveButton->setEnabled(false);
    QPointer<LxCreatCardsWidget> self(this);
    m_page->runJavaScript(QStringLiteral("onSavedH5()"), [self](const QVariant& result) {
        if (self && !self->m_closed)
            self->onPageResult(result);
    });
}

void LxCreatCardsWidget::onPageResult(const QVariant& result)
{
    // Every path below ends in finish, which releases the save lock, re-enables the button and
    // reports the outcome.
    auto finish = [this](bool saved) {
        m_saving = false;
        m_saveButton->setEnabled(true);
        emit saveFinished(saved);
    };
    if (m_missingModelId != 0) {
        app().toast(changeLangeString("此笔记的模板（%1）已不存在，请先更换模板再保存").arg(m_missingModelId));
        finish(false);
        return;
    }
    if (m_noteUnread) {
        // The page holds no fields of the note: saving would write blanks over them.
        app().toast(changeLangeString("保存失败"));
        finish(false);
        return;
    }
    // The page's values are read against the current type's field count.
    const int fieldCount = int(m_currentModel.value("flds").toList().size());
    const auto values = NoteSaveService::readPageResult(result, fieldCount);
    if (!values.ok()) {
        app().toast(values.shownMessage());
        finish(false);
        return;
    }
    // A save needs an open database, a deck and a note type.
    if (!app().hasDb() || m_currentDeck.isEmpty() || m_currentModel.isEmpty()) {
        app().toast(changeLangeString("保存失败"));
        finish(false);
        return;
    }
    NoteSaveService::Request request;
    request.model = m_currentModel;
    request.deckId = m_currentDeck.value("id").toLongLong();
    request.tags = m_tagList;
    request.values = values.data;
    // Edit mode writes into the existing card and note. Create mode leaves both ids unset here.
    if (m_card) {
        request.cardId = m_card->value("id").toLongLong();
        request.noteId = m_card->value("nid").toLongLong();
    }
    const auto saved = NoteSaveService::save(app().db(), app().sp(), request);
    if (!saved.ok()) {
        app().toast(saved.shownMessage());
        finish(false);
        return;
    }
    app().toast(changeLangeString("保存成功～"));
    if (m_card) {
        // finish comes before close. A leave question's listener may close the screen first, and
        // then close() here does nothing.
        finish(true);
        close();
        return;
    }
    // Create mode: the page starts again with empty fields of the same note type and deck.
    m_carriedChanges = false;
    m_tagList.clear();
    rebuildTagRow();
    if (m_callback)
        m_callback();
    setEditorInfo();
    finish(true);
}

QString LxCreatCardsWidget::showDeckName() const
{
    const QString name = m_currentDeck.value("name").toString();
    // "Languages::French::Verbs" is shown as "Verbs"; a name without "::" is shown whole.
    return name.section(QStringLiteral("::"), -1);
}

void LxCreatCardsWidget::refreshTitle()
{
    m_deckName->setText(showDeckName());
    // Types that could not be read are said where the type's name stands, until one is chosen.
    m_modelName->setText(m_currentModel.isEmpty() && m_typesUnread ? changeLangeString("数据出错")
                                                                   : m_currentModel.value("name").toString());
}

void LxCreatCardsWidget::setCurrentDeck(const QVariantMap& deck)
{
    m_currentDeck = deck;
    refreshTitle();
}

void LxCreatCardsWidget::setCurrentModel(const QVariantMap& model)
{
    // Taken before the model changes: the number of fields last handed to the page under the old
    // type.
    const int handedFields = int(m_lastPageParameters.value("data").toList().size());
    m_currentModel = model;
    // Choosing a type clears the block that a note type the collection lacks had put on saving.
    m_missingModelId = 0;
    refreshTitle();
    // When no fields were handed over there is nothing typed to carry, so the page just gets fresh
    // info.
    if (!m_page || handedFields == 0) {
        setEditorInfo();
        return;
    }
    // What is typed stays: the page's fields go to the new type's fields by position, and the
    // tags in the tag row stay as they are.
    QPointer<LxCreatCardsWidget> self(this);
    m_page->runJavaScript(QStringLiteral("onSavedH5()"), [self, handedFields](const QVariant& result) {
        if (!self || self->m_closed)
            return;
        // The page is read with the old field count. Its values are then joined with 0x1F and
        // passed as typed entries: "front" and "back" go to the new type's first and second
        // fields.
        const auto values = NoteSaveService::readPageResult(result, handedFields);
        if (!values.ok()) {
            applog::e(QStringLiteral("editor: the typed fields could not be read for the new note type"));
            self->setEditorInfo();
            return;
        }
        bool typedAny = false;
        for (const QString& value : values.data)
            typedAny = typedAny || !value.isEmpty();
        // An edited note changes its type on save; a new note only matters once something is typed.
        self->m_carriedChanges = self->m_carriedChanges || self->m_card.has_value() || typedAny;
        self->sendEditorInfo(values.data.join(QChar(0x1F)));
    });
}

void LxCreatCardsWidget::openMoreMenu()
{
    auto* more = findChild<QPushButton*>("editorMore");
    // The menu opens under the more button, moved 80 px to the left.
    const QPoint at = more->mapTo(this, QPoint(0, more->height()));
    QPointer<LxCreatCardsWidget> self(this);
    app().popupMenu(this,
        { { changeLangeString("更换模板"), QStringLiteral("model") },
            { changeLangeString("更换保存位置"), QStringLiteral("deck") } },
        at.x() - 80, at.y(), [self](const QVariant& value) {
            if (!self || self->m_closed)
                return;
            if (value.toString() == QLatin1String("model"))
                self->openModelPicker();
            else if (value.toString() == QLatin1String("deck"))
                self->openDeckPicker();
        });
}

void LxCreatCardsWidget::openDeckPicker()
{
    runJs(QStringLiteral("setCkeditorFirstPosition(); document.activeElement.blur();"));
    QVariantList decks;
    const std::optional<ColRecords> read = readColRecords();
    // A failed read has already shown a toast, and no picker opens.
    if (!read)
        return;
    const OJson& records = read->decks;
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it.value().is_object())
            decks.append(OrderedJson::toVariant(it.value()));
    QPointer<LxCreatCardsWidget> self(this);
    app().routerPush(this,
        new LxSelectDecksWidget(decks, m_currentDeck.value("id").toLongLong(), std::nullopt,
            [self](const QVariantMap& deck) {
                if (self && !self->m_closed)
                    self->setCurrentDeck(deck);
            }));
}

void LxCreatCardsWidget::openModelPicker()
{
    runJs(QStringLiteral("setCkeditorFirstPosition(); document.activeElement.blur();"));
    QPointer<LxCreatCardsWidget> self(this);
    app().routerPush(this,
        new LxSelectModelWidget(m_currentModel.value("id").toLongLong(), [self](const QVariantMap& model) {
            if (self && !self->m_closed)
                self->setCurrentModel(model);
        }));
}

void LxCreatCardsWidget::insertImage()
{
    // The cursor is marked before the file chooser takes focus.
    runJs(QStringLiteral("setCkeditorFirstPosition(); document.activeElement.blur();"));
    const QString path = pickFile();
    if (path.isEmpty())
        return;
    insertPickedFile(path);
}

void LxCreatCardsWidget::insertImageBytes(const QByteArray& bytes, const QString&)
{
    // Images cannot be written before the user folder is set.
    if (m_userFolder.isEmpty())
        return;
    // The current time in milliseconds is passed with the bytes to writeImage, and a failed write
    // ends in a toast.
    const auto written = EditorMedia::writeImage(bytes, m_userFolder, TimeUtil::nowMilliseconds());
    if (!written.ok()) {
        app().toast(written.shownMessage());
        return;
    }
    runPageCall(EditorMedia::pageCall(EditorMedia::Kind::Image, written.data));
}
