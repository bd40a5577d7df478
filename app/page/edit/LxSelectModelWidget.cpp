/*
 * Shows the note type picker: built-in types as tiles in a grid, and the collection's other types
 * as rows that can be swiped to delete. `loadDefaultModel` reads both lists and builds everything.
 * After a delete it is called again, and so the page is rebuilt from the database. `layoutGrid`
 * places the tiles in a number of columns that follows the page width, and `resizeEvent` reflows
 * them only when that number changes. Row gestures are read in `eventFilter`. A choice goes
 * through `choose` and `closePage`, and `m_closing` allows only one pop.
 */
#include "page/edit/LxSelectModelWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteTypeCatalog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// Colours only this file uses.
#define SELECT_MODEL_DELETE_TYPE_PRESSED_FILL "#C9393E"
#define SELECT_MODEL_TYPE_TEXT "#808080"

namespace {

// Fixed size of each built-in type tile.
constexpr int kTileWidth = 136;
constexpr int kTileHeight = 225;

// Builds a section heading such as the one above the built-in tiles and the one above the other
// rows.
QLabel* header(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT
                         "; padding: 16px 16px 8px 16px;");
    return label;
}

}

LxSelectModelWidget::LxSelectModelWidget(
    qint64 selectedModelId, std::function<void(const QVariantMap&)> onModelSelected, QWidget* parent)
    : QWidget(parent)
    , m_selectedId(selectedModelId)
    , m_onModelSelected(std::move(onModelSelected))
{
    setObjectName("LxSelectModelWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxSelectModelWidget, #modelPickerBody { background: " LOOK_PICKER_PAGE "; }"
                  "QPushButton#pickerBack { border: none; background: transparent; }"
                  "QLabel#pickerTitle { font-size: 17px; font-weight: 600; color: " LOOK_TEXT "; }"
                  "#modelTile { background: " LOOK_SURFACE "; border-radius: 10px; }"
                  "#modelTile[dark=\"true\"] { background: " LOOK_TEXT "; }"
                  "#otherTypeRow { background: " LOOK_SURFACE "; border-bottom: 1px solid "
                  LOOK_DIVIDER_LIGHT "; }"
                  "QPushButton#deleteType { background: " LOOK_DANGER
                  "; color: white; border: none; font-size: 14px; }"
                  "QPushButton#deleteType:pressed { background: " SELECT_MODEL_DELETE_TYPE_PRESSED_FILL "; }"
                  "QPushButton#typeTick { border: none; background: transparent; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* top = new QHBoxLayout(bar);
    // The right margin of 48 equals the left margin of 8 plus the 40 px back button, so the title
    // sits centred in the bar.
    top->setContentsMargins(8, 4, 48, 4);
    auto* back = new QPushButton(AppIcons::icon("chevron-left"), QString(), bar);
    back->setObjectName("pickerBack");
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(40, 40);
    connect(back, &QPushButton::clicked, this, &LxSelectModelWidget::closePage);
    top->addWidget(back);
    auto* title = new QLabel(changeLangeString("选择模板"), bar);
    title->setObjectName("pickerTitle");
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(title, 1);
    column->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setObjectName("modelPickerBody");
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 16);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(header(changeLangeString("官方模板"), body));
    auto* gridBox = new QWidget(body);
    m_grid = new QGridLayout(gridBox);
    m_grid->setContentsMargins(16, 0, 16, 8);
    m_grid->setSpacing(16);
    bodyColumn->addWidget(gridBox);
    auto* otherHeader = new QHBoxLayout;
    otherHeader->setSpacing(0);
    otherHeader->addWidget(header(changeLangeString("其他模板"), body));
    auto* hint = new QLabel(changeLangeString("(左滑可以删除，删除模板需慎重)"), body);
    hint->setStyleSheet("font-size: 12px; color: " LOOK_TEXT_DISABLED "; padding-top: 8px;");
    otherHeader->addWidget(hint, 1);
    bodyColumn->addLayout(otherHeader);
    auto* rows = new QWidget(body);
    m_otherRows = new QVBoxLayout(rows);
    m_otherRows->setContentsMargins(0, 0, 0, 0);
    m_otherRows->setSpacing(0);
    bodyColumn->addWidget(rows);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Builds the tiles and rows once at start; `deleteType` calls it again after each delete.
    loadDefaultModel();
}

void LxSelectModelWidget::loadDefaultModel()
{
    m_builtInTypes = NoteTypeCatalog::builtInTypes();
    m_otherTypes.clear();
    // The flag is reset and the other types cleared on each call, so a reload does not keep
    // results from an earlier read.
    m_otherTypesFailed = false;
    if (app().hasDb()) {
        const auto read = NoteTypeCatalog::readOtherTypes(app().db());
        // Unread types are said in their place, never shown as a collection without any.
        m_otherTypesFailed = !read.ok();
        if (m_otherTypesFailed)
            app().toast(read.shownMessage());
        else
            m_otherTypes = read.data;
    }

    // The old tiles are deleted at once; they are buttons in the grid, not the button that
    // triggered this reload.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    const QStringList descriptions = NoteTypeCatalog::descriptions(globals::uiLanguageCode);
    for (qsizetype i = 0; i < m_builtInTypes.size(); ++i) {
        const QVariantMap type = m_builtInTypes[i].toMap();
        // The fourth built-in type (index 3) gets the dark tile, with a light name and a green
        // icon.
        const bool dark = i == 3;
        auto* tile = new QPushButton(m_grid->parentWidget());
        tile->setObjectName("modelTile");
        tile->setProperty("dark", dark);
        tile->setProperty("modelId", type.value("id"));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setFixedSize(kTileWidth, kTileHeight);
        tile->setStyleSheet(QStringLiteral("QPushButton#modelTile { background: %1; border-radius: 10px; border: %2; }")
                                .arg(dark ? LOOK_TEXT : LOOK_SURFACE,
                                    type.value("id").toLongLong() == m_selectedId ? "2px solid " LOOK_GREEN : "none"));
        auto* inside = new QVBoxLayout(tile);
        inside->setContentsMargins(10, 12, 10, 12);
        auto* picture = new QLabel(tile);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(AppIcons::icon("notes", dark ? QColor(LOOK_GREEN) : QColor(LOOK_TEXT)).pixmap(48, 48));
        picture->setFixedHeight(72);
        // The labels let mouse events through, so a click anywhere on the tile reaches the tile's
        // button.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(picture);
        auto* name = new QLabel(NoteTypeCatalog::shownName(type.value("name").toString(), globals::uiLanguageCode), tile);
        name->setObjectName("modelTileName");
        name->setWordWrap(true);
        name->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px; color: %1;").arg(dark ? LOOK_SURFACE : LOOK_TEXT));
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(name);
        // A type with no description at its index gets an empty label.
        auto* text = new QLabel(i < descriptions.size() ? descriptions[i] : QString(), tile);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(dark ? LOOK_RULE : SELECT_MODEL_TYPE_TEXT));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(text, 1);
        connect(tile, &QPushButton::clicked, this, [this, type] { choose(type); });
        m_tiles.append(tile);
    }
    layoutGrid();
    buildOtherRows();
}

void LxSelectModelWidget::layoutGrid()
{
    // Tiles are placed in row-major order. For example, with 2 columns, tile 4 goes to row 2,
    // column 0.
    m_columnCount = NoteTypeCatalog::columnCount(width());
    for (QWidget* tile : m_tiles)
        m_grid->removeWidget(tile);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles[i], i / m_columnCount, i % m_columnCount, Qt::AlignLeft | Qt::AlignTop);
    // Stretching the column after the last one keeps the tiles packed to the left.
    m_grid->setColumnStretch(m_columnCount, 1);
}

void LxSelectModelWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid is reflowed only when the column count changes, not on every pixel of a resize.
    if (NoteTypeCatalog::columnCount(width()) != m_columnCount)
        layoutGrid();
}

void LxSelectModelWidget::buildOtherRows()
{
    // Deleted later, because a row's own delete button can start a reload that reaches this code.
    while (QLayoutItem* item = m_otherRows->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // When the read failed, `m_otherTypes` is empty, so this label stands alone in the section.
    if (m_otherTypesFailed) {
        auto* failed = new QLabel(changeLangeString("数据出错"), m_otherRows->parentWidget());
        failed->setObjectName("otherTypesFailed");
        failed->setStyleSheet("font-size: 14px; color: " LOOK_TEXT_DISABLED "; padding: 12px 16px;");
        m_otherRows->addWidget(failed);
    }
    for (const QVariant& record : m_otherTypes) {
        const QVariantMap type = record.toMap();
        auto* row = new QWidget(m_otherRows->parentWidget());
        row->setObjectName("otherTypeRow");
        row->setAttribute(Qt::WA_StyledBackground);
        row->setMinimumHeight(50);
        row->setCursor(Qt::PointingHandCursor);
        row->setProperty("modelId", type.value("id"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 0, 0, 0);
        line->setSpacing(0);
        auto* name = new QLabel(NoteTypeCatalog::shownName(type.value("name").toString(), globals::uiLanguageCode), row);
        name->setObjectName("otherTypeName");
        name->setStyleSheet("font-size: 15px; color: " LOOK_TEXT ";");
        line->addWidget(name, 1);
        // Only the selected type's row has a tick; tapping it closes the page without choosing
        // again.
        if (type.value("id").toLongLong() == m_selectedId) {
            auto* tick = new QPushButton(AppIcons::icon("check", QColor(LOOK_GREEN_CHECK)), QString(), row);
            tick->setObjectName("typeTick");
            tick->setFixedSize(40, 40);
            connect(tick, &QPushButton::clicked, this, &LxSelectModelWidget::closePage);
            line->addWidget(tick);
            line->addSpacing(8);
        }
        auto* remove = new QPushButton(changeLangeString("删除"), row);
        remove->setObjectName("deleteType");
        remove->setMinimumHeight(50);
        // Hidden until a swipe or a context menu on the row reveals it.
        remove->hide();
        connect(remove, &QPushButton::clicked, this, [this, type] { deleteType(type); });
        line->addWidget(remove);
        // Row gestures are handled in `eventFilter`; the row's child buttons still get their own
        // clicks.
        row->installEventFilter(this);
        m_otherRows->addWidget(row);
    }
}

bool LxSelectModelWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* row = qobject_cast<QWidget*>(watched);
    // The filter is also installed on other watched objects; any that are not a type row pass
    // through untouched.
    if (!row || row->objectName() != QLatin1String("otherTypeRow"))
        return QWidget::eventFilter(watched, event);
    auto* remove = row->findChild<QPushButton*>("deleteType");
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press position is stored on the row, so the release can measure the horizontal drag.
        row->setProperty("pressX", static_cast<QMouseEvent*>(event)->position().x());
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // For example, a press at x = 200 and a release at x = 150 give -50, which is beyond -30
        // and shows the delete action.
        const qreal moved = mouse->position().x() - row->property("pressX").toReal();
        if (moved < -30) {
            // A drag to the left shows the delete action over half the row; one to the right hides it.
            remove->setFixedWidth(row->width() / 2);
            remove->show();
        } else if (moved > 30 || remove->isVisible()) {
            remove->hide();
        } else if (mouse->button() == Qt::LeftButton) {
            const qint64 id = row->property("modelId").toLongLong();
            // The type is looked up by its id in `m_otherTypes`, so a row whose type is no longer
            // listed chooses nothing.
            for (const QVariant& type : m_otherTypes)
                if (type.toMap().value("id").toLongLong() == id) {
                    choose(type.toMap());
                    break;
                }
        }
        return true;
    }
    // A context menu request shows the same delete action that a left swipe does.
    case QEvent::ContextMenu:
        remove->setFixedWidth(row->width() / 2);
        remove->show();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void LxSelectModelWidget::choose(const QVariantMap& type)
{
    // Guards against a second choice after the page has started to close.
    if (m_closing)
        return;
    m_selectedId = type.value("id").toLongLong();
    // The callback runs before the pop, while this page still exists.
    if (m_onModelSelected)
        m_onModelSelected(type);
    closePage();
}

void LxSelectModelWidget::closePage()
{
    if (m_closing)
        return;
    m_closing = true;
    App::routerPop(this);
}

OverlayRoute* LxSelectModelWidget::deleteType(const QVariantMap& type)
{
    const qint64 id = type.value("id").toLongLong();
    // Built-in types are refused with a toast, and no dialog opens.
    if (NoteTypeCatalog::isBuiltIn(id)) {
        app().toast(changeLangeString("默认模板不支持删除"));
        return nullptr;
    }
    const QString name = type.value("name").toString();
    QString text = changeLangeString("删除后引用这个模板的卡片可能显示不出来");
    if (app().hasDb()) {
        // Without the count the question would hide what the delete touches: nothing is asked.
        const ResultOf<qint64> inUse = NoteTypeCatalog::readNotesUsing(app().db(), id);
        // If the usage count cannot be read, a toast is shown and no dialog opens.
        if (!inUse.ok()) {
            app().toast(inUse.shownMessage());
            return nullptr;
        }
        // The count is added only when at least one note uses the type; without a database the
        // dialog shows only the general warning.
        if (inUse.data > 0)
            text += QStringLiteral("\n") + changeLangeString("使用这个模板的笔记：") + QString::number(inUse.data);
    }
    QPointer<LxSelectModelWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("删除");
    options.cancelText = changeLangeString("取消");
    return app().confirm(this,
        [self, id] {
            // Without a database, confirming does nothing, and nothing is removed or reloaded.
            if (!self || !app().hasDb())
                return;
            const ResultOf<bool> removed = NoteTypeCatalog::removeType(app().db(), id);
            if (!removed.ok())
                app().toast(removed.shownMessage());
            // The page is reloaded even after a failed removal, so the rows match what the
            // database holds.
            self->loadDefaultModel();
        },
        text, changeLangeString("删除") + QStringLiteral(" ") + name + QStringLiteral(" ?"), options);
}
