/*
 * Builds the marketplace page: a title and search box, a sideways-scrolling row of stage chips,
 * one of label chips, and the paged resource list. Stages and labels come from the server, each
 * behind a local first entry with id 0 that means no filter. Selecting a stage clears the label
 * and the search, then reloads the labels before the list; selecting a label reloads only the
 * list. Chip rows are rebuilt whole each time. A label reply counts only if no newer label request
 * started. Tapping a row opens the resource's detail page.
 */
#include "page/resource/LxResourceWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/ReadableColumn.h"
#include "page/resource/LxResourceDeckDetailWidget.h"
#include "page/resource/ResourceListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Colours only this file uses.
#define RESOURCE_LABEL_SELECTED_HOVER_FILL "#A8F24C"
#define RESOURCE_LABEL_SELECTED_PRESSED_FILL "#9DE63F"

namespace {

// Returns a fixed-height scroll area that scrolls only sideways and hands its inner layout back
// through row. The content is named name + "Content" so the background rule hits it alone, e.g.
// "labelRow" gives "#labelRowContent".
QWidget* chipRow(const QString& name, int height, const QString& background, QHBoxLayout*& row, int spacing)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFixedHeight(height);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->setObjectName(name + "Content");
    content->setStyleSheet(QStringLiteral("#%1Content { background: %2; }").arg(name, background));
    row = new QHBoxLayout(content);
    row->setSpacing(spacing);
    scroll->setWidget(content);
    return scroll;
}

void clearRow(QHBoxLayout* row)
{
    // A chip may be the sender of the click that rebuilds the row: take it out now, delete it later.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // Stretch items have no widget; deleting the item is what removes them, so stretches from
        // earlier builds do not pile up.
        delete item;
    }
}

} // namespace

LxResourceWidget::LxResourceWidget(QWidget* parent)
    : QWidget(parent)
    , m_searchController(new QLineEdit)
    , m_list(new ResourceListView)
{
    setObjectName("LxResourceWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxResourceWidget { background: white; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // On a wide window the search, the chips and the rows keep to the readable column.
    AppLook::keepPageReadable(this);

    auto* top = new QWidget;
    top->setFixedHeight(44);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(16, 2, 16, 2);
    topRow->setSpacing(12);
    auto* title = new QLabel(changeLangeString("资源"));
    title->setObjectName("resourceTitle");
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 20px; font-weight: 600;");
    topRow->addWidget(title);
    auto* box = new QWidget;
    box->setObjectName("searchBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedHeight(40);
    box->setStyleSheet("#searchBox { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
                       "; border-radius: 20px; }");
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(14, 0, 14, 0);
    auto* icon = new QLabel;
    icon->setPixmap(AppIcons::icon("search").pixmap(18, 18));
    boxRow->addWidget(icon);
    m_searchController->setObjectName("searchField");
    m_searchController->setMaxLength(50);
    m_searchController->setPlaceholderText(changeLangeString("搜索"));
    m_searchController->setStyleSheet("QLineEdit { background: transparent; border: none; color: " LOOK_TEXT ";"
                                      " font-size: 15px; }");
    boxRow->addWidget(m_searchController, 1);
    topRow->addWidget(box, 1);
    column->addWidget(top);
    // A search starts only on Return; typing alone changes nothing.
    connect(m_searchController, &QLineEdit::returnPressed, this,
        [this] { serachDecks(m_searchController->text()); });

    // chipRow fills m_stageRow and m_labelRow, so their margins can be set only after these calls.
    column->addWidget(chipRow("stageRow", 44, "white", m_stageRow, 0));
    column->addWidget(chipRow("labelRow", 52, LOOK_PAGE, m_labelRow, 8));
    m_labelRow->setContentsMargins(12, 8, 12, 8);
    m_stageRow->setContentsMargins(8, 0, 8, 0);

    column->addWidget(m_list, 1);
    connect(m_list, &ResourceListView::loadMoreRequested, this, [this] { getDecksList(true); });
    connect(m_list, &ResourceListView::refreshRequested, this, [this] {
        // A refresh (or 重试 after a failure) also asks again for the chips that never came.
        if (m_stageList.isEmpty())
            getStageList();
        if (m_labelList.isEmpty())
            getTagList(false);
        // The list fetch is skipped while the paging reports a refresh already running.
        if (!m_paging.isRefreshing())
            getDecksList(false);
    });
    connect(m_list, &ResourceListView::cellTapped, this, &LxResourceWidget::openDetail);

    // The three requests go out together; the first list page does not wait for the chips.
    getStageList();
    getTagList(false);
    getDecksList(false);
}

void LxResourceWidget::getStageList()
{
    // The failure callback does nothing, so the stage row stays empty until a refresh asks again.
    getRequestResponse(
        this, QStringLiteral("api/resource/ResourceStage"), {},
        [this](const QVariantMap& reply) {
            // The local entry has id 0, the starting m_selectedStageId, so it is selected before
            // any tap.
            QVariantList stages { QVariantMap { { "stage_id", 0 }, { "stage", QStringLiteral("热门") } } };
            stages.append(reply.value("data").toList());
            m_stageList = stages;
            showStages();
        },
        [] {});
}

void LxResourceWidget::getTagList(bool reloadList)
{
    QVariantMap params;
    // Stage 0 sends no stage_id; any other stage goes as decimal text.
    if (m_selectedStageId != 0)
        params.insert("stage_id", QString::number(m_selectedStageId));
    // Example: a tap on stage A starts generation 1 and a tap on B starts 2. If A's reply arrives
    // last, 1 differs from 2 and it is dropped, so the labels and list stay B's.
    const quint64 generation = ++m_labelGeneration;
    getRequestResponse(
        this, QStringLiteral("api/resource/ResourceLabel"), params,
        [this, reloadList, generation](const QVariantMap& reply) {
            if (generation != m_labelGeneration)
                return;
            QVariantList labels { QVariantMap { { "label_id", 0 }, { "label", QStringLiteral("全部") } } };
            labels.append(reply.value("data").toList());
            m_labelList = labels;
            showLabels();
            if (reloadList)
                getDecksList(false);
        },
        [] {});
}

void LxResourceWidget::getDecksList(bool isLoadMore)
{
    // While a title is searched, stage and label go as 0, so the search covers the whole
    // marketplace and the chips just keep their look.
    const bool searching = !m_searchTitle.isEmpty();
    m_list->fetchPage(m_paging, isLoadMore, QStringLiteral("api/resource/ResourceContent"),
        { { "user_id", LoginSession::current().userIdText() }, { "title", m_searchTitle },
            { "stage_id", searching ? 0 : m_selectedStageId }, { "label_id", searching ? 0 : m_selectedLabelId } });
}

void LxResourceWidget::serachDecks(const QString& text)
{
    // Empty text ends the search, because searching depends only on a non-empty title.
    m_searchTitle = text;
    getDecksList(false);
}

void LxResourceWidget::selectStage(qint64 stageId)
{
    m_searchTitle.clear();
    m_selectedLabelId = 0;
    m_selectedStageId = stageId;
    showStages();
    // Both rows are redrawn at once so the tap shows before the reply; the old labels appear with
    // id 0 selected. The list reloads only after the new labels arrive, through getTagList(true).
    showLabels();
    getTagList(true);
}

void LxResourceWidget::selectLabel(qint64 labelId)
{
    m_searchTitle.clear();
    m_selectedLabelId = labelId;
    showLabels();
    // A label tap reloads the list without asking for labels again.
    getDecksList(false);
}

void LxResourceWidget::showStages()
{
    clearRow(m_stageRow);
    for (const QVariant& entry : m_stageList) {
        const QVariantMap stage = entry.toMap();
        const qint64 id = stage.value("stage_id").toLongLong();
        // The selected stage gets the green mark and a larger, bolder font; the others keep a
        // transparent mark so all chips line up.
        const bool selected = id == m_selectedStageId;
        auto* box = new QWidget;
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(0, 0, 0, 0);
        boxRow->setSpacing(0);
        // The selected stage carries a short green mark at its left edge.
        auto* mark = new QWidget;
        mark->setFixedSize(4, 12);
        mark->setStyleSheet(selected ? "background: " LOOK_GREEN_MARK
                                       "; border-radius: 2px;" : "background: transparent;");
        boxRow->addWidget(mark, 0, Qt::AlignVCenter);
        auto* chip = new QPushButton(stage.value("stage").toString());
        chip->setObjectName(QStringLiteral("stageChip"));
        chip->setProperty("stageId", id);
        chip->setCheckable(true);
        chip->setChecked(selected);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(44);
        chip->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; color: " LOOK_TEXT
                                           "; font-size: %1;"
                                           " font-weight: %2; padding: 0 16px 0 8px; }"
                                           "QPushButton:hover { background: " LOOK_PAGE
                                           "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }"
                                           "QPushButton:checked { background: white; }")
                                .arg(selected ? "20px" : "16px", selected ? "600" : "400"));
        // The id is captured by value, so the closure does not depend on m_stageList. The click
        // rebuilds this very row, which is why clearRow defers deletion.
        connect(chip, &QPushButton::clicked, this, [this, id] { selectStage(id); });
        boxRow->addWidget(chip);
        m_stageRow->addWidget(box);
    }
    // The trailing stretch keeps the chips to the left when they do not fill the row.
    m_stageRow->addStretch(1);
}

void LxResourceWidget::showLabels()
{
    clearRow(m_labelRow);
    for (const QVariant& entry : m_labelList) {
        const QVariantMap label = entry.toMap();
        const qint64 id = label.value("label_id").toLongLong();
        const bool selected = id == m_selectedLabelId;
        auto* chip = new QPushButton(label.value("label").toString());
        chip->setObjectName(QStringLiteral("labelChip"));
        chip->setProperty("labelId", id);
        chip->setCheckable(true);
        chip->setChecked(selected);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(36);
        // A selected label uses the green fill with its own hover and pressed shades; the others
        // use white with the page's shades.
        chip->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 4px; background: %1; color: " LOOK_TEXT ";"
                                           " font-size: 16px; padding: 0 12px; }"
                                           "QPushButton:hover { background: %2; } QPushButton:pressed { background: %3; }")
                                .arg(selected ? LOOK_GREEN_MARK : "white", selected ? RESOURCE_LABEL_SELECTED_HOVER_FILL : LOOK_TILE_IDLE,
                                    selected ? RESOURCE_LABEL_SELECTED_PRESSED_FILL : LOOK_PAGE_HOVER));
        connect(chip, &QPushButton::clicked, this, [this, id] { selectLabel(id); });
        m_labelRow->addWidget(chip);
    }
    m_labelRow->addStretch(1);
}

void LxResourceWidget::openDetail(qint64 resourceId)
{
    // The detail page is created without a parent and handed to the router with this page.
    app().routerPush(this, new LxResourceDeckDetailWidget(resourceId));
}
