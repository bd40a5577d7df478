#include "page/deck/LxDeckDetailMenuWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/DeckCardBatch.h"
#include "page/deck/LxDeckCardInfoWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailDckTitleWidget.h"
#include "page/deck/LxPopOverSortWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "service/cards/CardListQuery.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char* kChipTitles[] = { "目录结构", "全部卡片", "学习记录", "新卡", "学习中", "已掌握", "难点", "停学" };

QString pill(const char* background)
{
    return QStringLiteral("QPushButton { background: %1; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT
                          "; border-radius: 20px;"
                          " font-size: 15px; font-weight: 500; padding: 0 18px; }"
                          "QPushButton:hover { background: " LOOK_GREEN_HOVER
                          "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }")
        .arg(QLatin1String(background));
}

} // namespace

LxDeckDetailMenuWidget::LxDeckDetailMenuWidget(const DecksModel& deckModel, QWidget* parent)
    : QWidget(parent)
    , m_deckModel(deckModel)
{
    setObjectName("directoryTab");
    refreshCallBack = [this](const DecksModel& model) {
        m_deckModel = model;
        m_batch->setCurrentDeck(model.deckMap);
        loadData();
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(10);

    for (int i = 0; i < kCategoryCount; ++i)
        m_chips.append(CardListChrome::chip(changeLangeString(kChipTitles[i]), QStringLiteral("menuChip%1").arg(i), this,
            [this, i] { setMenuTypeIndex(i); }));
    column->addWidget(CardListChrome::chipRow(m_chips, QMargins(0, 0, 0, 12)));

    auto* countRow = new QHBoxLayout;
    m_count = CardListChrome::countLabel("menuCount");
    countRow->addWidget(m_count, 1);
    m_sort = new LxPopOverSortWidget(0,
        { changeLangeString("名称编号排序"), changeLangeString("创建时间排序") }, [this](int index) { setSortIndex(index); });
    m_sort->setObjectName("menuSort");
    countRow->addWidget(m_sort);
    m_direction = CardListChrome::directionButton("menuDirection", false);
    connect(m_direction, &QPushButton::clicked, this, &LxDeckDetailMenuWidget::toggleSortOrder);
    countRow->addWidget(m_direction);
    column->addLayout(countRow);

    m_content = new QWidget;
    m_sections = new QVBoxLayout(m_content);
    m_sections->setContentsMargins(0, 0, 12, 0);
    m_sections->setSpacing(8);
    m_scroll = CardListChrome::listScroll(m_content, "menuContent");
    column->addWidget(m_scroll, 1);

    m_practise = new QPushButton(changeLangeString("筛选练习"));
    m_practise->setObjectName("practiseList");
    m_practise->setCursor(Qt::PointingHandCursor);
    m_practise->setFixedHeight(44);
    m_practise->setStyleSheet(pill(LOOK_GREEN));
    connect(m_practise, &QPushButton::clicked, this, &LxDeckDetailMenuWidget::practise);
    column->addWidget(m_practise, 0, Qt::AlignHCenter);

    m_batch = new CardBatchController(this, [this] { loadData(); });
    m_batch->setRows([this] { return m_menuTypeIndex == 0 ? m_tree.allCards() : m_cards; });
    m_batch->setCurrentDeck(m_deckModel.deckMap);
    connect(m_batch, &CardBatchController::selectionChanged, this, [this] { rebuild(); });
    m_selectionBar = m_batch->batchBar();
    column->addWidget(m_selectionBar);

    showChips();
    loadData();
}

int LxDeckDetailMenuWidget::columnCount() const { return std::max(2, (width() - 32) / 148); }

void LxDeckDetailMenuWidget::showChips()
{
    CardListChrome::highlightChips(m_chips, m_menuTypeIndex, QStringLiteral(LOOK_CHIP_SELECTED), false);
}

void LxDeckDetailMenuWidget::loadData()
{
    if (!app().hasDb())
        return;
    m_cards.clear();
    DbService& db = app().db();
    QString failure;
    if (m_menuTypeIndex == 0) {
        const auto loaded = m_tree.loadDeck(db, m_deckModel.deckMap.value("id").toLongLong(),
            m_deckModel.deckMap.value("name").toString(), m_menuSortType, m_descending);
        failure = loaded.shownMessage();
    } else {
        const auto result = CardListQuery(db).list(m_menuTypeIndex - 1, m_sortIndex, m_descending,
            CardListScope::ofSubIds(m_deckModel.subIdsStr));
        if (result.ok())
            m_cards = result.data;
        failure = result.shownMessage();
    }
    m_readFailed = !failure.isEmpty();
    if (m_readFailed)
        app().toast(failure);
    rebuild();
}

QString LxDeckDetailMenuWidget::countText() const
{
    if (m_readFailed)
        return changeLangeString("数据出错");
    if (m_menuTypeIndex == 0)
        return changeLangeString("共 ") + QString::number(m_tree.originDeckNames().size()) + " " + changeLangeString("个目录");
    return changeLangeString("共 ") + QString::number(m_cards.size()) + " " + changeLangeString("张卡片");
}

void LxDeckDetailMenuWidget::rebuild()
{
    m_count->setText(countText());
    // The label names the direction a tap switches to.
    m_direction->setText(m_descending ? changeLangeString("升序") : changeLangeString("降序"));
    const bool selecting = selectionMode();
    m_practise->setVisible(!selecting && m_menuTypeIndex != 0);
    m_selectionBar->setVisible(selecting);
    m_batch->updateBar();

    while (QLayoutItem* item = m_sections->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shownColumns = columnCount();
    if (m_menuTypeIndex == 0) {
        for (const DeckDirectoryTree::Visible& shown : m_tree.visible()) {
            const auto& section = m_tree.sections()[shown.section];
            if (!shown.isDeck) {
                m_sections->addWidget(grid(section.cards, shown.section));
                continue;
            }
            const QString name = section.deck.value("name").toString();
            const qint64 id = section.deck.value("id").toLongLong();
            QPointer<LxDeckDetailMenuWidget> self(this);
            auto openDeck = [self, id] {
                if (!self || !self->deckPageFactory)
                    return;
                app().routerPush(self, self->deckPageFactory(id), [self](const QVariant&) {
                    if (self)
                        self->loadData();
                });
            };
            m_sections->addWidget(new LxDeckDetailDckTitleWidget(shown.level, shown.expanded, name.split("::"),
                section.deck, m_tree.totalCount(name), [self, name] {
                    if (self)
                        self->toggleExpanded(name);
                },
                openDeck, openDeck));
        }
    } else if (!m_cards.isEmpty()) {
        m_sections->addWidget(grid(m_cards, -1));
    }
    m_sections->addStretch(1);
    // Room under the last tile for the deck page's floating add button.
    m_sections->addSpacing(96);
}

QWidget* LxDeckDetailMenuWidget::grid(const QList<QVariantMap>& cards, int section)
{
    auto* box = new QWidget;
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(16);
    const int columns = m_shownColumns;
    const double cellWidth = std::max(120.0, (width() - 32 - (columns - 1) * 16.0) / columns);
    // Every column keeps its width, so a short list stays a grid at the left, not spread out.
    for (int c = 0; c < columns; ++c)
        layout->setColumnMinimumWidth(c, int(cellWidth));
    for (int i = 0; i < cards.size(); ++i) {
        const qint64 id = cards[i].value("id").toLongLong();
        auto* cell = new LxDeckCardWidget(cards[i], selectionMode(), m_batch->selection().contains(id), cellWidth);
        cell->setObjectName(QStringLiteral("menuCard_%1_%2").arg(section).arg(i));
        cell->setProperty("section", section);
        cell->setProperty("cardIndex", i);
        cell->setCursor(Qt::PointingHandCursor);
        cell->installEventFilter(this);
        layout->addWidget(cell, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
    }
    return box;
}

bool LxDeckDetailMenuWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = qobject_cast<LxDeckCardWidget*>(watched);
    if (cell && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && cell->rect().contains(mouse->position().toPoint())) {
            if (selectionMode())
                toggleSelected(cell->card().value("id").toLongLong());
            else
                openCard(cell->property("section").toInt(), cell->property("cardIndex").toInt());
            return true;
        }
    }
    if (cell && event->type() == QEvent::ContextMenu) {
        cardMenu(cell->card(), cell);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LxDeckDetailMenuWidget::openCard(int section, int index)
{
    const QList<QVariantMap> list = section < 0 ? m_cards : m_tree.sections().value(section).cards;
    QPointer<LxDeckDetailMenuWidget> self(this);
    DeckCardBatch::openReview(this, list, index, [self] {
        if (self)
            self->loadData();
    });
}

void LxDeckDetailMenuWidget::cardMenu(const QVariantMap& card, QWidget* cell)
{
    m_batch->cardMenu(card, cell->mapTo(window(), QPoint(cell->width() / 2, cell->height() / 3)), std::nullopt);
}

void LxDeckDetailMenuWidget::deleteOneCard(const QVariantMap& card) { m_batch->deleteOneCard(card); }

void LxDeckDetailMenuWidget::setMenuTypeIndex(int index)
{
    if (index < 0 || index >= kCategoryCount)
        return;
    const bool treeChanged = (index == 0) != (m_menuTypeIndex == 0);
    m_menuTypeIndex = index;
    if (treeChanged) {
        // The sort control lists the tree's two orders or the lists' seven.
        auto* replacement = new LxPopOverSortWidget(index == 0 ? m_menuSortType : m_sortIndex,
            index == 0 ? QStringList { changeLangeString("名称编号排序"), changeLangeString("创建时间排序") } : QStringList(),
            [this](int i) { setSortIndex(i); });
        replacement->setObjectName("menuSort");
        m_sort->parentWidget()->layout()->replaceWidget(m_sort, replacement);
        m_sort->deleteLater();
        m_sort = replacement;
    }
    showChips();
    loadData();
}

void LxDeckDetailMenuWidget::setSortIndex(int index)
{
    if (m_menuTypeIndex == 0)
        m_menuSortType = index;
    else
        m_sortIndex = index;
    m_sort->setSortIndex(index);
    loadData();
}

void LxDeckDetailMenuWidget::toggleSortOrder()
{
    m_descending = !m_descending;
    loadData();
}

void LxDeckDetailMenuWidget::toggleExpanded(const QString& deckName)
{
    m_tree.toggleExpanded(deckName);
    rebuild();
}

bool LxDeckDetailMenuWidget::selectionMode() const { return m_batch->selection().selectionMode(); }

const QList<qint64>& LxDeckDetailMenuWidget::selectedIds() const { return m_batch->selection().ids(); }

void LxDeckDetailMenuWidget::setSelectionMode(bool on) { m_batch->setSelectionMode(on); }

void LxDeckDetailMenuWidget::toggleSelected(qint64 cardId) { m_batch->toggle(cardId); }

void LxDeckDetailMenuWidget::selectAllCards() { m_batch->selectAll(); }

void LxDeckDetailMenuWidget::deleteCards() { m_batch->deleteCards(); }

void LxDeckDetailMenuWidget::practise()
{
    const QList<QVariantMap> cards = m_menuTypeIndex == 0 ? QList<QVariantMap>() : m_cards;
    if (m_readFailed) {
        app().toast(changeLangeString("数据出错"));
        return;
    }
    if (cards.isEmpty()) {
        app().toast(changeLangeString("当前无可练习卡片"));
        return;
    }
    app().routerPush(this, new LxSelectedStudyWidget(cards));
}

void LxDeckDetailMenuWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (columnCount() != m_shownColumns)
        rebuild();
}
