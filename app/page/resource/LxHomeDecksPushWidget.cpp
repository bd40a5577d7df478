/*
 * Publishing a deck to the resource server. The form page takes a name, introduction, stage, label
 * and price, and stages and labels come from server requests and are picked on pushed choice
 * pages. A publish tap opens the exporting panel and builds the package on a background job. The
 * panel shows the build's progress, then the file is uploaded and PublishResource is posted with
 * the path and size the upload returned. m_busy, m_building and m_panelRoute keep one publish at a
 * time: m_busy holds until a run ends, m_building marks the job as still writing, and m_panelRoute
 * is null once the panel is closed.
 */
#include "page/resource/LxHomeDecksPushWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/collection/BackgroundWork.h"
#include "service/publish/DeckPackageBuilder.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

// Colours only this file uses.
#define HOME_DECKS_PUSH_CHECKED_FILL "#EEFBDD"
#define HOME_DECKS_PUSH_FILL "#E8ECF5"
#define HOME_DECKS_PUSH_TEXT "#EA4E4E"

namespace {

// Each style is one literal, built at compile time from the colour macros.
const char* kInputStyle = "background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
                          "; border-radius: 8px; color: " LOOK_TEXT ";"
                          " font-size: 15px; padding: 0 12px;";
const char* kGradientButton
    = "QPushButton { color: " LOOK_TEXT "; font-size: 18px; border: 1px solid " LOOK_TEXT
      "; border-radius: 8px;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
      LOOK_GREEN "); }"
      "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_PUSH_HOVER_START
      ", stop:1 " LOOK_PUSH_HOVER_END "); }"
      "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
      LOOK_PUSH_PRESSED_START ", stop:1 " LOOK_PUSH_PRESSED_END "); }";
const char* kRowStyle = "QPushButton { text-align: left; background: " LOOK_PANEL_TINT
                        "; border: 1px solid " LOOK_TEXT ";"
                        " border-radius: 8px; color: " LOOK_TEXT "; font-size: 15px; padding: 0 12px; }"
                        "QPushButton:hover { background: " LOOK_CHOICE_HOVER
                        "; } QPushButton:pressed { background: " LOOK_TINT_PRESSED "; }";

// A value that is not a list gives no maps, and an entry that is not a map becomes an empty map.
QList<QVariantMap> mapsOf(const QVariant& list)
{
    QList<QVariantMap> maps;
    for (const QVariant& entry : list.toList())
        maps.append(entry.toMap());
    return maps;
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
    return label;
}

} // namespace

LxDecksExportingWidget::LxDecksExportingWidget(QWidget* parent)
    : QWidget(parent)
    , m_text(new QLabel(QStringLiteral("导出中～")))
{
    // The selector names this object only, so the white rounded background does not spread to the
    // children. WA_StyledBackground makes a plain QWidget paint it.
    setObjectName("LxDecksExportingWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxDecksExportingWidget { background: white; border-radius: 12px; }");
    setFixedSize(246, 160);
    auto* column = new QVBoxLayout(this);
    auto* close = new QPushButton(QStringLiteral("×"));
    close->setObjectName("exportClose");
    close->setFixedSize(44, 44);
    close->setStyleSheet("QPushButton { border: none; background: white; font-size: 22px; color: "
                         LOOK_TEXT_TERTIARY "; }"
                         "QPushButton:hover { background: " LOOK_SHEET
                         "; } QPushButton:pressed { background: " LOOK_LINE "; }");
    // The close button only emits closeRequested; what closing means is left to the owner.
    connect(close, &QPushButton::clicked, this, &LxDecksExportingWidget::closeRequested);
    column->addWidget(close, 0, Qt::AlignRight);
    m_text->setObjectName("exportText");
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet("color: black; font-size: 16px;");
    column->addWidget(m_text, 1);
    // Lets the owner set the panel's text without holding the label.
    changeTextCallback = [this](const QString& text) { m_text->setText(text); };
}

QString LxDecksExportingWidget::text() const
{
    return m_text->text();
}

LxDeckPushChoicePage::LxDeckPushChoicePage(const QString& title, const QList<QVariantMap>& entries,
    const QString& idKey, const QString& textKey, std::function<void(const QVariantMap&)> onChosen, QWidget* parent)
    : PlaceholderPage(title, parent)
{
    // One checkable row per entry. The row's text comes from textKey, and its object name is
    // "choice_" plus the entry's idKey value.
    for (const QVariantMap& entry : entries) {
        auto* row = new QPushButton(entry.value(textKey).toString());
        row->setObjectName("choice_" + entry.value(idKey).toString());
        row->setCheckable(true);
        row->setMinimumHeight(48);
        row->setStyleSheet("QPushButton { text-align: left; color: " LOOK_TEXT
                           "; font-size: 16px; border: none;"
                           " background: white; padding: 0 16px; }"
                           "QPushButton:hover { background: " LOOK_LIST_HOVER
                           "; } QPushButton:pressed { background: " LOOK_LIST_PRESSED "; }"
                           "QPushButton:checked { background: " HOME_DECKS_PUSH_CHECKED_FILL "; }");
        // The entry is captured by value. A tap checks the row, hands the entry to the callback
        // and pops the page; the rows are not grouped, so no other row is unchecked.
        connect(row, &QPushButton::clicked, this, [this, row, entry, onChosen] {
            row->setChecked(true);
            if (onChosen)
                onChosen(entry);
            // Without a navigator the page is not popped.
            if (Navigator* navigator = Navigator::of(this))
                navigator->pop(this);
        });
        body()->addWidget(row);
    }
    body()->addStretch(1);
}

LxDeckPushSelectStageWidget::LxDeckPushSelectStageWidget(
    const QList<QVariantMap>& stages, std::function<void(const QVariantMap&)> onChosen, QWidget* parent)
    : LxDeckPushChoicePage(changeLangeString("选择分类"), stages, "stage_id", "stage", std::move(onChosen), parent)
{
    setObjectName("LxDeckPushSelectStageWidget");
}

LxDeckPushSelectTagWidget::LxDeckPushSelectTagWidget(
    const QList<QVariantMap>& labels, std::function<void(const QVariantMap&)> onChosen, QWidget* parent)
    : LxDeckPushChoicePage(changeLangeString("选择记忆库"), labels, "label_id", "label", std::move(onChosen), parent)
{
    setObjectName("LxDeckPushSelectTagWidget");
}

LxHomeDecksPushWidget::LxHomeDecksPushWidget(const DecksModel& deckModel, QWidget* parent)
    : PlaceholderPage(changeLangeString("发布卡包"), parent)
    , m_deckModel(deckModel)
    , m_name(new QLineEdit)
    , m_introduction(new QPlainTextEdit)
    , m_price(new QLineEdit)
    , m_stageRow(new QPushButton)
    , m_labelRow(new QPushButton)
    , m_publishButton(new QPushButton(changeLangeString("发布卡包")))
{
    setObjectName("LxHomeDecksPushWidget");
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(8);

    auto* cover = new QLabel(QStringLiteral("设置封面"));
    cover->setObjectName("pushCover");
    cover->setFixedSize(150, 150);
    cover->setAlignment(Qt::AlignCenter);
    cover->setStyleSheet("background: " HOME_DECKS_PUSH_FILL "; border-radius: 8px; color: " LOOK_TEXT
                         "; font-size: 14px;");
    column->addWidget(cover, 0, Qt::AlignHCenter);

    m_name->setObjectName("pushName");
    m_name->setPlaceholderText(changeLangeString("请输入名称"));
    m_name->setFixedHeight(55);
    m_name->setStyleSheet(kInputStyle);
    column->addWidget(m_name);

    column->addWidget(caption(QStringLiteral("卡包介绍")));
    m_introduction->setObjectName("pushIntroduction");
    m_introduction->setPlaceholderText(QStringLiteral("请输入介绍"));
    m_introduction->setFixedHeight(276);
    m_introduction->setStyleSheet(QString::fromLatin1(kInputStyle) + "padding: 8px;");
    column->addWidget(m_introduction);

    column->addWidget(caption(QStringLiteral("阶段")));
    m_stageRow->setObjectName("pushStage");
    m_stageRow->setFixedHeight(55);
    m_stageRow->setStyleSheet(kRowStyle);
    connect(m_stageRow, &QPushButton::clicked, this, [this] {
        // The choice page can outlive this form, so its callback only reaches the form through a
        // guarded pointer. The page lists m_stages as they are at the tap, and an empty list gives
        // a page without rows.
        QPointer<LxHomeDecksPushWidget> self(this);
        app().routerPush(this, new LxDeckPushSelectStageWidget(m_stages, [self](const QVariantMap& stage) {
            if (self)
                self->chooseStage(stage);
        }));
    });
    column->addWidget(m_stageRow);

    column->addWidget(caption(QStringLiteral("标签")));
    m_labelRow->setObjectName("pushLabel");
    m_labelRow->setFixedHeight(55);
    m_labelRow->setStyleSheet(kRowStyle);
    connect(m_labelRow, &QPushButton::clicked, this, [this] {
        QPointer<LxHomeDecksPushWidget> self(this);
        // Labels are listed as loaded for the current stage; before the labels' reply arrives the
        // page has no rows.
        app().routerPush(this, new LxDeckPushSelectTagWidget(m_labels, [self](const QVariantMap& label) {
            if (self)
                self->chooseLabel(label);
        }));
    });
    column->addWidget(m_labelRow);

    auto* priceRow = new QHBoxLayout;
    auto* star = new QLabel(QStringLiteral("*"));
    star->setStyleSheet("color: " HOME_DECKS_PUSH_TEXT "; font-size: 14px;");
    priceRow->addWidget(star);
    priceRow->addWidget(caption(QStringLiteral("定价")));
    m_price->setObjectName("pushPrice");
    m_price->setPlaceholderText(QStringLiteral("请输入定价"));
    m_price->setFixedHeight(44);
    m_price->setStyleSheet(kInputStyle);
    priceRow->addWidget(m_price, 1);
    priceRow->addWidget(caption(QStringLiteral("¥")));
    column->addLayout(priceRow);

    m_publishButton->setObjectName("pushPublish");
    m_publishButton->setFixedHeight(55);
    m_publishButton->setStyleSheet(kGradientButton);
    // Every publish starts from exportDeck.
    connect(m_publishButton, &QPushButton::clicked, this, &LxHomeDecksPushWidget::exportDeck);
    column->addWidget(m_publishButton);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    body()->addWidget(scroll, 1);

    // The rows show their default texts at once. Covers and stages are asked for in parallel, and
    // labels only follow the stages' reply.
    refreshChoices();
    loadCovers();
    loadStages();
}

// The body runs before the members, the work folder among them, are destroyed, so the wait comes
// first.
LxHomeDecksPushWidget::~LxHomeDecksPushWidget()
{
    // The package is being written into the work folder this page owns.
    m_worker.wait();
}

void LxHomeDecksPushWidget::loadCovers()
{
    // The cover whose id is 1 becomes the one published; if several have id 1, the last one wins,
    // and with none m_cover is left as it was.
    getRequestResponse(this, "api/resource/ResourceCoverImgContent", {}, [this](const QVariantMap& reply) {
        m_covers = mapsOf(reply.value("data"));
        for (const QVariantMap& cover : m_covers)
            if (cover.value("id").toLongLong() == 1)
                m_cover = cover.value("cover_img").toString();
    }, {});
}

void LxHomeDecksPushWidget::loadStages()
{
    // The stage whose stage_id is 1 becomes the default, and only then are its labels asked for.
    // Without such a stage no labels load until the user picks one.
    getRequestResponse(this, "api/resource/ResourceStage", {}, [this](const QVariantMap& reply) {
        m_stages = mapsOf(reply.value("data"));
        for (const QVariantMap& stage : m_stages)
            if (stage.value("stage_id").toLongLong() == 1)
                m_stage = stage;
        refreshChoices();
        if (m_stage)
            loadLabels();
    }, {});
}

void LxHomeDecksPushWidget::loadLabels()
{
    // With no stage chosen, the labels of stage 1 are asked for, which is the same default publish
    // sends.
    const QVariant stageId = m_stage ? m_stage->value("stage_id") : QVariant(1);
    getRequestResponse(this, "api/resource/ResourceLabel", { { "stage_id", stageId } },
        [this, stageId](const QVariantMap& reply) {
            // A reply for a stage that is no longer chosen is dropped.
            if (m_stage && m_stage->value("stage_id") != stageId)
                return;
            m_labels = mapsOf(reply.value("data"));
            // The first label becomes the chosen one; an empty list leaves no label.
            m_label = m_labels.isEmpty() ? std::nullopt : std::optional<QVariantMap>(m_labels.first());
            refreshChoices();
        },
        {});
}

void LxHomeDecksPushWidget::chooseStage(const QVariantMap& stage)
{
    // Picking the stage already chosen keeps its label and starts no request.
    if (m_stage && m_stage->value("stage_id") == stage.value("stage_id"))
        return;
    // The old stage's label is cleared before the reload, so it cannot be published with the new
    // stage.
    m_label.reset();
    m_labels.clear();
    m_stage = stage;
    refreshChoices();
    loadLabels();
}

void LxHomeDecksPushWidget::chooseLabel(const QVariantMap& label)
{
    m_label = label;
    refreshChoices();
}

void LxHomeDecksPushWidget::refreshChoices()
{
    // With no stage, the row shows a fixed default name, and the label row is empty without a
    // label.
    m_stageRow->setText(m_stage ? m_stage->value("stage").toString() : QStringLiteral("大学"));
    m_labelRow->setText(m_label ? m_label->value("label").toString() : QString());
}

void LxHomeDecksPushWidget::exportDeck()
{
    // One publish at a time: the panel covers the form, a second tap before it shows is dropped.
    if (m_busy)
        return;
    // m_busy is set before the panel opens, so a repeated tap returns at the check above.
    m_busy = true;
    auto* panel = new LxDecksExportingWidget;
    m_panel = panel;
    QPointer<LxHomeDecksPushWidget> self(this);
    // Closing the dialog in any way clears m_panelRoute, which tells the build's result that the
    // publish was given up.
    m_panelRoute = app().dialog(this, panel, true, [self](const QVariant&) {
        if (self)
            self->m_panelRoute = nullptr;
    });
    connect(panel, &LxDecksExportingWidget::closeRequested, this, &LxHomeDecksPushWidget::closePanel);

    // Every publish builds in a new folder of its own, never one named after the deck, in the
    // cache folder where the next start removes what a kill left.
    m_workFolder = DeckPackageBuilder::newWorkFolder();
    // A folder that could not be made goes the failure path, and the panel shows the failure text.
    if (!m_workFolder->isValid()) {
        onPackageBuilt(false, {}, 0);
        return;
    }
    DeckPackageBuilder::Options options;
    options.collectionPath = app().db().path();
    options.userFolder = FileService::getUserFilePath();
    options.deckId = m_deckModel.deckMap.value("id").toLongLong();
    options.workFolder = m_workFolder->path();
    m_building = true;
    // Runs on the worker thread with its own copy of the options. Each percent is queued back to
    // the window thread, where the form and its panel are checked again before the text changes.
    auto build = [options, self](const std::atomic_bool&) {
        return DeckPackageBuilder(options).run([self](int percent) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, percent] {
                    if (self && self->m_panel)
                        self->m_panel->changeTextCallback(QStringLiteral("导出中：%1%").arg(percent));
                },
                Qt::QueuedConnection);
        });
    };
    m_worker = background::run<DeckPackageBuilder::Summary>(
        this, { QStringLiteral("deck package") }, build, [this](const ResultOf<DeckPackageBuilder::Summary>& built) {
            // m_building is cleared first, so that closePanel, called from here on, also clears
            // m_busy.
            m_building = false;
            // A panel closed while the package was written gives the publish up.
            if (!m_panelRoute) {
                // closePanel left m_busy set while the build ran, so it is cleared here instead.
                m_busy = false;
                return;
            }
            // A build that threw is a failure, never an empty package taken for one.
            const DeckPackageBuilder::Summary& result = built.data;
            // Both the job and the builder's own summary must succeed before the package is
            // uploaded.
            onPackageBuilt(built.ok() && result.ok(), result.packagePath, result.cards);
        });
}

void LxHomeDecksPushWidget::onPackageBuilt(bool ok, const QString& path, int cardCount)
{
    // On failure only m_busy is cleared. The route stays until the user closes the panel.
    if (!ok) {
        // The panel stays with the failure until the user closes it.
        if (m_panel)
            m_panel->changeTextCallback(changeLangeString("导出失败"));
        m_busy = false;
        return;
    }
    // Kept for the card_num field of the publish request.
    m_cardCount = cardCount;
    upload(
        this, path, "file",
        [this](const QVariantMap& reply) {
            // A result_code of 1 means success. Any other code toasts the server's result_info and
            // closes the panel.
            if (reply.value("result_code").toInt() != 1) {
                app().toast(reply.value("result_info").toString());
                closePanel();
                return;
            }
            publish(reply);
        },
        [this] {
            app().toast(QStringLiteral("网络错误～"));
            closePanel();
        });
}

void LxHomeDecksPushWidget::publish(const QVariantMap& uploadReply)
{
    const QVariantMap data = uploadReply.value("data").toMap();
    // The file size is sent on as the text the upload gave back.
    m_fileSize = data.value("fileSize").toString();
    const QString price = m_price->text();
    QVariantMap params;
    params["user_id"] = LoginSession::current().userIdText();
    params["link_url"] = data.value("filePath").toString();
    params["title"] = m_name->text();
    params["introduce"] = m_introduction->toPlainText();
    params["cover_img"] = m_cover;
    // An empty price is sent as "0"; any other text goes as typed, without a number check.
    params["price"] = price.isEmpty() ? QStringLiteral("0") : price;
    params["card_num"] = m_cardCount;
    // No stage sends stage_id 1, the same default loadLabels uses.
    params["stage_id"] = m_stage ? m_stage->value("stage_id") : QVariant(1);
    // label_id is a list holding the one chosen id, or an empty list when no label is chosen.
    params["label_id"] = m_label ? QVariantList { m_label->value("label_id") } : QVariantList {};
    params["file_size"] = m_fileSize;
    postRequestResponse(
        this, "api/resource/PublishResource", params,
        [this](const QVariantMap& reply) {
            // Other codes were shown as a toast by the request itself.
            if (reply.value("result_code").toInt() == 1)
                app().toast(changeLangeString("发布成功，请等待审核"));
            // The panel is closed whatever the result code, and also when the request fails.
            closePanel();
        },
        [this] { closePanel(); });
}

void LxHomeDecksPushWidget::closePanel()
{
    // The route is forgotten here whether or not its close callback has run yet.
    if (m_panelRoute)
        m_panelRoute->close();
    m_panelRoute = nullptr;
    // During a build m_busy stays set, so no second build can start into a new folder while the
    // first is still writing; the build's result clears it.
    if (!m_building)
        m_busy = false;
}
