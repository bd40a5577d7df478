// The card editor's tools under the page: the tag row, the style and colour panels and the
// toolbar, and what its buttons insert.
#include "page/edit/LxCreatCardsWidget.h"

#include "component/FileChooser.h"
#include "App.h"
#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/EditorWebPage.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/edit/EditorOcrScan.h"
#include "page/edit/LxCreatMathCardWidget.h"
#include "page/edit/LxCreatTTSWidget.h"
#include "page/edit/LxCreatToolsColorWidget.h"
#include "page/edit/LxCreatToolsStylesWidget.h"
#include "page/edit/LxSelectImageResourceWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "page/study/LxStudyRecordWidget.h"
#include "page/tag/LxTagCardsWidget.h"
#include "page/tag/LxTagListWidget.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteTags.h"
#include "service/editor/CardLinkSearch.h"
#include "service/editor/EditorMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

// Colours only this file uses.
#define CREAT_CARDS_TOOLS_PRESSED_FILL "#E0E7FF"
#define CREAT_CARDS_TOOLS_OPEN_HOVER_FILL "#E4EAFF"
#define CREAT_CARDS_TOOLS_TAG_CHIP_TEXT_HOVER_TEXT "#C97A00"
#define CREAT_CARDS_TOOLS_TAG_CHIP_DELETE_HOVER_FILL "#FFE7C2"

namespace {

// This stays empty until setFilePickerForTesting fills it. While it is empty, pickFile uses the
// platform file chooser.
std::function<QString(QWidget*)>& filePicker()
{
    static std::function<QString(QWidget*)> picker;
    return picker;
}

// A toolbar icon drawn from a glyph, for tools the icon set has no picture of.
QIcon glyphIcon(const QString& glyph)
{
    // The glyph is drawn at 48 px and shown at the toolbar's 24 px icon size.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(LOOK_TEXT));
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// jsonCall("onStyleSet", {style: cover, value: cover}) gives
// onStyleSet({"style":"cover","value":"cover"}), with the argument as compact JSON.
QString jsonCall(const char* function, const QJsonObject& argument)
{
    return QString::fromLatin1(function) + QLatin1Char('(')
        + QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)) + QLatin1Char(')');
}

// Panel and modal heights are derived from this top-level window height.
int screenHeight(QWidget* widget)
{
    return widget->window() ? widget->window()->height() : 700;
}

// %1 is the resting background and %2 the hover background. The pressed fill is the same for every
// tool.
const char* kToolStyle = "QToolButton { border: none; border-radius: 6px; background: %1; color: " LOOK_TEXT ";"
                         " font-size: 10pt; }"
                         "QToolButton:hover { background: %2; } QToolButton:pressed { background: "
                         CREAT_CARDS_TOOLS_PRESSED_FILL "; }";

}

void LxCreatCardsWidget::setFilePickerForTesting(std::function<QString(QWidget*)> picker)
{
    // The picker is function-local static, so it is shared by every editor screen until it is
    // replaced.
    filePicker() = std::move(picker);
}

QString LxCreatCardsWidget::pickFile()
{
    if (filePicker())
        return filePicker()(this);
    return FileChooser::openFile(this, changeLangeString("插入文件"), filekinds::Kind::Any);
}

// Expects the area to already have a QVBoxLayout, which the constructor gives it with the shortcut
// hint inside. The final order is: tag row at index 0, panel area at index 1 (both above the
// hint), the hint, then the toolbar scroll area appended last.
void LxCreatCardsWidget::buildTools(QWidget* area)
{
    auto* column = qobject_cast<QVBoxLayout*>(area->layout());
    column->setSpacing(6);

    m_tagRow = new QWidget(area);
    m_tagRow->setObjectName("editorTagRow");
    auto* tags = new QHBoxLayout(m_tagRow);
    tags->setContentsMargins(0, 0, 0, 0);
    tags->setSpacing(8);
    column->insertWidget(0, m_tagRow);

    m_panelArea = new QWidget(area);
    auto* panels = new QVBoxLayout(m_panelArea);
    panels->setContentsMargins(0, 0, 0, 0);
    // The panel area stays hidden until a style or colour panel is toggled open.
    m_panelArea->hide();
    column->insertWidget(1, m_panelArea);

    auto* scroll = new QScrollArea(area);
    scroll->setObjectName("editorToolbarScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // The toolbar row scrolls sideways only, with its vertical bar turned off.
    scroll->setFixedHeight(70);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_toolbar = new QWidget;
    m_toolbar->setObjectName("editorToolbar");
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    m_toolbar->setStyleSheet("#editorToolbar { background: " LOOK_SURFACE "; }");
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    struct Tool
    {
        const char* label;
        QIcon icon;
        std::function<void()> action;
    };
    // This script takes focus out of the page's editable element before a toolbar command runs in
    // the page.
    const QString blur = QStringLiteral("document.activeElement.blur();");
    // Text recognition keeps its service token for the life of the screen.
    QPointer<LxCreatCardsWidget> self(this);
    // The scanner is a child of this screen, so its OCR client lives exactly as long as the
    // screen. The guard stops scripts from reaching a screen that is being destroyed.
    auto* ocr = new EditorOcrScan(this, [self](const QString& script) {
        if (self)
            self->runJs(script);
    });
    ocr->setObjectName("editorOcrScan");
    // List order is toolbar order. Each label is both the translated button text and,
    // untranslated, the suffix of the button's object name.
    const QList<Tool> tools {
        { "样式", AppIcons::icon("typography"), [this] { toggleStylePanel(); } },
        { "颜色", glyphIcon(QStringLiteral("A")), [this] { toggleColorPanel(); } },
        { "挖空", glyphIcon(QStringLiteral("[…]")), [this, blur] {
             runJs(blur);
             setStyle({ { "style", "cover" }, { "value", "cover" } });
         } },
        { "图片", AppIcons::icon("photo"), [this] { insertImage(); } },
        { "图库", AppIcons::icon("photo-plus"), [this] { openImageLibrary(); } },
        { "表格", AppIcons::icon("table"), [this, blur] {
             runJs(blur);
             setStyle({ { "style", "insertTable" }, { "value", "insertTable" } });
         } },
        { "录音", AppIcons::icon("microphone"), [this] { openRecorder(); } },
        { "TTS", AppIcons::icon("volume"), [this] { openSpeechClips(); } },
        { "双链", glyphIcon(QStringLiteral("@")), [this] { openCardSearch(); } },
        { "链接", AppIcons::icon("share"), [this] { openLinkDialog(); } },
        { "OCR扫描", AppIcons::icon("file-text"), [this, ocr] { ocr->start(); } },
        { "文件插入", AppIcons::icon("file-import"), [this] { insertImage(); } },
    };
    for (const Tool& tool : tools) {
        auto* button = new QToolButton(m_toolbar);
        // The untranslated label is the key. toolButton and refreshToolMarks find buttons by it
        // whatever the display language is.
        button->setObjectName(QStringLiteral("tool_") + QString::fromUtf8(tool.label));
        button->setText(changeLangeString(tool.label));
        button->setIcon(tool.icon);
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(58, 54);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, tool.action);
        row->addWidget(button);
    }
    row->addStretch(1);
    scroll->setWidget(m_toolbar);
    column->addWidget(scroll);
    // Both run once here so the tag chips and the initial tool shading exist before the page sends
    // any state.
    rebuildTagRow();
    refreshToolMarks();
}

QToolButton* LxCreatCardsWidget::toolButton(const QString& label) const
{
    // Returns null before buildTools has run or when no tool has that label.
    return m_toolbar ? m_toolbar->findChild<QToolButton*>(QStringLiteral("tool_") + label) : nullptr;
}

void LxCreatCardsWidget::refreshToolMarks()
{
    if (!m_toolbar)
        return;
    // Only these three tools can show as open. Style and colour follow whether their panel exists,
    // and cover follows the "cover" flag from the page's last command status.
    const QList<QPair<QString, bool>> marks { { QStringLiteral("样式"), m_stylePanel != nullptr },
        { QStringLiteral("颜色"), m_colorPanel != nullptr },
        { QStringLiteral("挖空"), m_stateMap.value("cover").toBool() } };
    // Every tool button is restyled on every call, so a button that was open returns to the
    // surface colours.
    for (QToolButton* button : m_toolbar->findChildren<QToolButton*>()) {
        bool open = false;
        for (const auto& mark : marks)
            if (button->objectName() == QStringLiteral("tool_") + mark.first)
                open = mark.second;
        button->setProperty("open", open);
        button->setStyleSheet(QString::fromLatin1(kToolStyle).arg(QLatin1String(open ? LOOK_OPEN_TOOL : LOOK_SURFACE), QLatin1String(open ? CREAT_CARDS_TOOLS_OPEN_HOVER_FILL : LOOK_ROW_TINT)));
    }
    // The open style panel is kept in step with the page's current command state.
    if (m_stylePanel)
        m_stylePanel->setStyleMap(m_stateMap);
}

// Whether to open is decided before both panels are deleted. Opening one panel always closes the
// other, and a second press closes the same panel.
void LxCreatCardsWidget::toggleStylePanel()
{
    runJs(QStringLiteral("document.activeElement.blur();"));
    const bool open = m_stylePanel == nullptr;
    delete m_colorPanel;
    m_colorPanel = nullptr;
    delete m_stylePanel;
    m_stylePanel = nullptr;
    if (open) {
        QPointer<LxCreatCardsWidget> self(this);
        // The panel gets a copy of the current state. Its commands reach the page only while this
        // screen still exists.
        m_stylePanel = new LxCreatToolsStylesWidget(m_stateMap, [self](const QVariantMap& command) {
            if (!self)
                return;
            self->runJs(QStringLiteral("document.activeElement.blur();"));
            const QString style = command.value("style").toString();
            // The formula entry opens our formula editor; the page has no formula command of its own.
            if (style == QLatin1String("math") || style == QLatin1String("MathType"))
                self->openFormulaEditor();
            else
                self->setStyle(command);
        });
        m_panelArea->layout()->addWidget(m_stylePanel);
    }
    // The panel area shows only while a panel is in it.
    m_panelArea->setVisible(open);
    refreshToolMarks();
}

void LxCreatCardsWidget::toggleColorPanel()
{
    runJs(QStringLiteral("document.activeElement.blur();"));
    // Same order as toggleStylePanel: decide first, then remove both panels, then build the colour
    // panel if it is opening.
    const bool open = m_colorPanel == nullptr;
    delete m_stylePanel;
    m_stylePanel = nullptr;
    delete m_colorPanel;
    m_colorPanel = nullptr;
    if (open) {
        QPointer<LxCreatCardsWidget> self(this);
        m_colorPanel = new LxCreatToolsColorWidget([self](const QVariantMap& command) {
            if (!self)
                return;
            self->runJs(QStringLiteral("document.activeElement.blur();"));
            self->setStyle(command);
        });
        m_panelArea->layout()->addWidget(m_colorPanel);
    }
    m_panelArea->setVisible(open);
    refreshToolMarks();
}

// An empty call does nothing, as does a call while no page exists. The result is logged under the
// function name alone: "onStyleSet({...})" is logged as "onStyleSet". pageCallDone is emitted only
// while the screen is still open.
void LxCreatCardsWidget::runPageCall(const QString& call)
{
    if (!m_page || call.isEmpty())
        return;
    QPointer<LxCreatCardsWidget> self(this);
    m_page->runJavaScript(call, [self, call](const QVariant& result) {
        if (!self || self->m_closed)
            return;
        applog::i(QStringLiteral("editor call %1: %2").arg(call.section(u'(', 0, 0), result.toString()));
        emit self->pageCallDone(call, result);
    });
}

void LxCreatCardsWidget::setStyle(const QVariantMap& command)
{
    // The command map becomes the onStyleSet argument unchanged.
    runPageCall(jsonCall("onStyleSet", QJsonObject::fromVariantMap(command)));
}

// Nothing can be placed until loadWebViewContent has set the user folder. placePickedFile puts the
// file there, and classify picks which page call inserts it.
void LxCreatCardsWidget::insertPickedFile(const QString& path)
{
    if (m_userFolder.isEmpty())
        return;
    const auto placed = EditorMedia::placePickedFile(path, m_userFolder);
    if (!placed.ok()) {
        app().toast(placed.shownMessage());
        return;
    }
    runPageCall(EditorMedia::pageCall(EditorMedia::classify(placed.data), placed.data));
}

void LxCreatCardsWidget::insertClip(const QString& path) { insertSound(path, false); }

void LxCreatCardsWidget::insertRecording(const QString& path) { insertSound(path, true); }

void LxCreatCardsWidget::insertSound(const QString& path, bool recording)
{
    if (m_userFolder.isEmpty() || path.isEmpty())
        return;
    // The recorder hands a name in the user folder or a path; the clip maker a path.
    const QString source = QFileInfo(path).isAbsolute() ? path : QDir(m_userFolder).filePath(path);
    // The current time in milliseconds is passed along with the file to whichever EditorMedia call
    // places it.
    const qint64 now = TimeUtil::nowMilliseconds();
    // The recorder's own file is the media folder's too: it is taken over, not left beside its copy.
    const auto placed = recording ? EditorMedia::takeRecording(source, m_userFolder, now)
                                  : EditorMedia::placeClip(source, m_userFolder, now);
    if (!placed.ok()) {
        applog::e(QStringLiteral("clip not inserted: %1").arg(placed.message));
        app().toast(placed.shownMessage());
        return;
    }
    // Either source is inserted as audio.
    runPageCall(EditorMedia::pageCall(EditorMedia::Kind::Audio, placed.data));
}

void LxCreatCardsWidget::insertCardLink(const QVariantMap& card)
{
    // With no database open, a card link is not built and nothing is inserted.
    if (!app().hasDb())
        return;
    // linkCall builds the whole page call from the chosen card; a failed build is shown as a
    // toast.
    const ResultOf<QString> call = CardLinkSearch::linkCall(app().db(), card);
    if (!call.ok()) {
        app().toast(call.shownMessage());
        return;
    }
    runPageCall(call.data);
}

bool LxCreatCardsWidget::insertLink(const QString& name, const QString& address)
{
    const QString url = address.trimmed();
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !parsed.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !parsed.path().isEmpty();
    const bool usable = parsed.isValid() && (web || mail) && !url.contains(QRegularExpression(QStringLiteral("\\s")));
    if (!usable) {
        app().toast(changeLangeString("请输入以 http://、https:// 或 mailto: 开头的链接"));
        return false;
    }
    // The name is passed as typed, even when it is empty.
    runPageCall(jsonCall("insertCustomLink", { { "linkText", name }, { "linkUrl", url } }));
    return true;
}

void LxCreatCardsWidget::insertFormulaHtml(const QString& html)
{
    // The formula editor's HTML goes to the page's insertHtmlView call.
    runPageCall(jsonCall("insertHtmlView", { { "text", html } }));
}

void LxCreatCardsWidget::openFormulaEditor()
{
    QPointer<LxCreatCardsWidget> self(this);
    // The formula page is pushed on the router. Its HTML is inserted only if this screen is still
    // open when it returns.
    app().routerPush(this, new LxCreatMathCardWidget([self](const QString& html) {
        if (self && !self->m_closed)
            self->insertFormulaHtml(html);
    }));
}

// The row is rebuilt from m_tagList every time. The loop takes out every layout item, chips and
// the trailing stretch alike, and deletes any widget it holds.
void LxCreatCardsWidget::rebuildTagRow()
{
    if (!m_tagRow)
        return;
    QLayout* row = m_tagRow->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString chipStyle = QStringLiteral("QToolButton { border: 1px solid " LOOK_WARNING
                                             "; border-radius: 11px; background: " LOOK_SURFACE ";"
                                             " color: " LOOK_WARNING "; font-size: 12pt; padding: 1px 8px; }"
                                             "QToolButton:hover { background: " LOOK_WARNING_HOVER "; }");
    // One outlined chip holds the tag's name and its ✕, both centred on the chip's line.
    const QString tagChipStyle = QStringLiteral(
        "QWidget#tagChip { border: 1px solid " LOOK_WARNING "; border-radius: 11px; background: "
        LOOK_SURFACE "; }"
        "QToolButton#tagChipText { border: none; background: transparent; color: " LOOK_WARNING
        "; font-size: 12pt;"
        " padding: 1px 2px 1px 8px; }"
        "QToolButton#tagChipText:hover { color: " CREAT_CARDS_TOOLS_TAG_CHIP_TEXT_HOVER_TEXT "; }"
        "QToolButton#tagChipDelete { border: none; border-radius: 8px; background: transparent; }"
        "QToolButton#tagChipDelete:hover { background: " CREAT_CARDS_TOOLS_TAG_CHIP_DELETE_HOVER_FILL "; }");
    // One chip per tag, in list order. The add button and a stretch always come last, so an empty
    // list still shows the add button.
    for (const QString& tag : std::as_const(m_tagList)) {
        auto* chip = new QWidget(m_tagRow);
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        chip->setStyleSheet(tagChipStyle);
        // Each chip carries its tag as the "tag" property.
        chip->setProperty("tag", tag);
        auto* layout = new QHBoxLayout(chip);
        layout->setContentsMargins(0, 0, 6, 0);
        layout->setSpacing(2);
        auto* text = new QToolButton(chip);
        text->setObjectName("tagChipText");
        text->setText(tag);
        text->setIcon(AppIcons::icon("tag", QColor(LOOK_WARNING)));
        text->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        text->setCursor(Qt::PointingHandCursor);
        // The tag is captured by value, so each chip's buttons act on their own tag even after the
        // list changes.
        connect(text, &QToolButton::clicked, this, [this, tag] { openTagCards(tag); });
        layout->addWidget(text, 0, Qt::AlignVCenter);
        auto* remove = new QToolButton(chip);
        remove->setObjectName("tagChipDelete");
        remove->setIcon(AppIcons::icon("x", QColor(LOOK_WARNING)));
        remove->setIconSize(QSize(12, 12));
        remove->setFixedSize(16, 16);
        remove->setToolTip(changeLangeString("删除"));
        remove->setCursor(Qt::PointingHandCursor);
        connect(remove, &QToolButton::clicked, this, [this, tag] { askRemoveTag(tag); });
        layout->addWidget(remove, 0, Qt::AlignVCenter);
        row->addWidget(chip);
    }
    auto* add = new QToolButton(m_tagRow);
    add->setObjectName("tagAdd");
    add->setText(changeLangeString("添加标签"));
    add->setIcon(AppIcons::icon("plus", QColor(LOOK_WARNING)));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setStyleSheet(chipStyle);
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QToolButton::clicked, this, &LxCreatCardsWidget::openTagList);
    row->addWidget(add);
    qobject_cast<QHBoxLayout*>(row)->addStretch(1);
}

void LxCreatCardsWidget::addTag(const QString& tag)
{
    // " math " is added as "math". A blank tag is ignored, and an exact duplicate after trimming
    // is refused with a toast.
    const QString trimmed = tag.trimmed();
    if (trimmed.isEmpty())
        return;
    if (m_tagList.contains(trimmed)) {
        app().toast(changeLangeString("已添加相同标签"));
        return;
    }
    m_tagList.append(trimmed);
    rebuildTagRow();
}

void LxCreatCardsWidget::askRemoveTag(const QString& tag)
{
    QPointer<LxCreatCardsWidget> self(this);
    // The tag is removed only after the user confirms, and only if this screen still exists.
    app().confirm(this, [self, tag] {
        if (self)
            self->removeTag(tag);
    }, changeLangeString("删除此标签，此卡片将不再包含此标签"), changeLangeString("确定要删除此标签吗？"));
}

void LxCreatCardsWidget::removeTag(const QString& tag)
{
    // removeAll returns the number of copies removed. Zero means the tag was not there, so no
    // toast is shown and nothing is rebuilt.
    if (!m_tagList.removeAll(tag))
        return;
    app().toast(changeLangeString("标签已移除～"));
    rebuildTagRow();
}

void LxCreatCardsWidget::openTagList()
{
    QPointer<LxCreatCardsWidget> self(this);
    App::ModalOptions options;
    // The sheet is 64 px shorter than the window.
    options.height = screenHeight(this) - 64;
    app().modalPage(this, new LxTagListWidget([self](const QString& tag) {
        if (self)
            self->addTag(tag);
    }, [] {}), options);
}

void LxCreatCardsWidget::openTagCards(const QString& tag)
{
    if (!app().hasDb())
        return;
    // Cards are read now, once; the modal shows this snapshot of them.
    const ResultOf<QList<QVariantMap>> cards = NoteTags::readCardsWithTag(app().db(), tag);
    if (!cards.ok()) {
        app().toast(cards.shownMessage());
        return;
    }
    App::ModalOptions options;
    options.height = screenHeight(this) - 44;
    app().modalPage(this, new LxTagCardsWidget(cards.data, tag), options);
}

void LxCreatCardsWidget::openLinkDialog()
{
    // The content widget and its fields are handed to the confirm dialog. The guards check that
    // they still exist when the confirm action runs.
    auto* content = new QWidget;
    content->setObjectName("linkDialogContent");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QString fieldStyle = QStringLiteral("QLineEdit { background: " LOOK_PANEL_TINT
                                              "; border: 1px solid " LOOK_TEXT "; border-radius: 8px;"
                                              " padding: 8px; font-size: 14px; color: " LOOK_TEXT "; }");
    // Each field under its own label, at the height its text needs.
    auto fieldLabel = [content](const char* text, const char* objectName) {
        auto* label = new QLabel(changeLangeString(text), content);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
        return label;
    };
    auto* name = new QLineEdit(content);
    name->setObjectName("linkName");
    name->setPlaceholderText(changeLangeString("请输入名称"));
    name->setStyleSheet(fieldStyle);
    auto* address = new QLineEdit(content);
    address->setObjectName("linkAddress");
    address->setPlaceholderText(changeLangeString("请输入链接网址"));
    address->setStyleSheet(fieldStyle);
    auto* help = new QLabel(changeLangeString("需带有协议，如") + QStringLiteral(" https://example.com ..."), content);
    help->setObjectName("linkHelp");
    help->setWordWrap(true);
    help->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 12px;");
    column->addWidget(fieldLabel("名称", "linkNameLabel"));
    column->addWidget(name);
    column->addSpacing(8);
    column->addWidget(fieldLabel("链接网址", "linkAddressLabel"));
    column->addWidget(address);
    column->addWidget(help);
    column->addStretch(1);
    QPointer<LxCreatCardsWidget> self(this);
    QPointer<QLineEdit> nameField(name);
    QPointer<QLineEdit> addressField(address);
    App::ConfirmOptions options;
    // The two labelled fields stand as they are, not in the one-line box of a plain question.
    options.defaultContent = true;
    options.ctxHeight = 360;
    // The result of insertLink is not used here. A rejected address has already been told to the
    // user by a toast.
    app().confirm(this, [self, nameField, addressField] {
        if (self && nameField && addressField)
            self->insertLink(nameField->text(), addressField->text());
    }, content, changeLangeString("链接"), options);
    // The name field gets focus once the dialog is showing.
    name->setFocus();
}

void LxCreatCardsWidget::openImageLibrary()
{
    // The same cursor-marking script the OCR start runs, so the image goes where the cursor was.
    runJs(QStringLiteral("setCkeditorFirstPosition(); document.activeElement.blur();"));
    QPointer<LxCreatCardsWidget> self(this);
    App::ModalOptions options;
    options.height = screenHeight(this) - 66;
    options.backgroundColor = QColor(LOOK_PAGE);
    app().modalPage(this, new LxSelectImageResourceWidget([self](const QByteArray& bytes) {
        if (self && !self->m_closed)
            self->insertImageBytes(bytes);
    }), options);
}

void LxCreatCardsWidget::openRecorder()
{
    runJs(QStringLiteral("document.activeElement.blur();"));
    QPointer<LxCreatCardsWidget> self(this);
    App::ModalOptions options;
    // The recorder sheet uses its own fixed height. Its first argument is an empty string here.
    options.height = LxStudyRecordWidget::kSheetHeight;
    app().modalPage(this, new LxStudyRecordWidget(QString(), [self](const QString& path) {
        if (self && !self->m_closed)
            self->insertRecording(path);
    }, [] {}), options);
}

void LxCreatCardsWidget::openSpeechClips()
{
    runJs(QStringLiteral("document.activeElement.blur();"));
    QPointer<LxCreatCardsWidget> self(this);
    App::ModalOptions options;
    // Capped at 482 px. A 700 px window gives min(482, 660) = 482, and a 500 px window gives 460.
    options.height = std::min(460 + 22, screenHeight(this) - 40);
    app().modalPage(this, new LxCreatTTSWidget([self](const QString& path) {
        if (self && !self->m_closed)
            self->insertClip(path);
    }), options);
}

void LxCreatCardsWidget::openCardSearch()
{
    runJs(QStringLiteral("document.activeElement.blur();"));
    QPointer<LxCreatCardsWidget> self(this);
    App::ModalOptions options;
    options.height = screenHeight(this) - 66;
    options.backgroundColor = QColor(LOOK_PAGE);
    // The chosen card's map goes to insertCardLink, but only while this screen is still open.
    app().modalPage(this, new LxTotalSearchCardWidget([self](const QVariantMap& card) {
        if (self && !self->m_closed)
            self->insertCardLink(card);
    }), options);
}
