/*
 * Runs the directory tab. Its chips switch between the sub-deck tree (index 0) and seven card
 * categories (1–7). reload bumps m_loadCount and reads either the tree or a card list's count and
 * first page through the shared loader; showTree and showList ignore stale answers, then call
 * rebuild. rebuild either lays out tree rows and per-section grids, reused from caches kept by
 * deck id, or shows the single list grid. redrawBars then refreshes the count, the direction
 * label, the practise button and the selection state. Selection and batch actions belong to
 * CardBatchController, and every card tap or menu request goes through tapCard or cardMenu with
 * the list it came from.
 */
#include "page/deck/LxDeckDetailMenuWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailDckTitleWidget.h"
#include "page/deck/LxPopOverSortWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/CardListQuery.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Indexed by chip: 0 is the tree, and 1–7 are passed as m_menuTypeIndex − 1 to
// CardListSpec::listing. The entry count must match kCategoryCount.
const char* kChipTitles[]
    = { "目录结构", "全部卡片", "学习记录", "新卡", "学习中", "已掌握", "难点", "停学" };

// Fills only the background colour; border, text, hover and pressed colours are fixed.
QString pill(const char* background)
{
    return QStringLiteral("QPushButton { background: %1; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT
                          "; border-radius: 20px;"
                          " font-size: 15px; font-weight: 500; padding: 0 18px; }"
                          "QPushButton:hover { background: " LOOK_GREEN_HOVER
                          "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }")
        .arg(QLatin1String(background));
}

// The cards lying directly in one deck, in creation order: a card section of the tree.
CardListSpec sectionSpec(qint64 deckId)
{
    // Every card category, creation order, ascending, limited to this one deck.
    return CardListSpec::listing(
        CardListQuery::All, CardListQuery::ByCreated, false, CardListScope::decks({ deckId }));
}

// Room under the last row for the deck page's floating add button.
constexpr int kBottomSpace = 96;
// The least height of an expanded section's grid that holds more cards than it shows.
constexpr int kLeastSectionHeight = 240;

} // namespace

LxDeckDetailMenuWidget::LxDeckDetailMenuWidget(const DecksModel& deckModel, QWidget* parent)
    : QWidget(parent)
    , m_deckModel(deckModel)
    , m_cards(std::make_shared<CardRows>())
{
    setObjectName("directoryTab");
    // Uses m_batch, which is created further down, so the deck page must not call this hook before
    // construction finishes. The reload is in place, so the old content stays until the new read
    // arrives.
    refreshCallBack = [this](const DecksModel& model) {
        m_deckModel = model;
        m_batch->setCurrentDeck(model.deckMap);
        reload(true);
    };
    m_loader = new CardListLoader(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(10);

    // Each chip's lambda captures its own index i.
    for (int i = 0; i < kCategoryCount; ++i)
        m_chips.append(CardListChrome::chip(changeLangeString(kChipTitles[i]),
            QStringLiteral("menuChip%1").arg(i), this, [this, i] { setMenuTypeIndex(i); }));
    column->addWidget(CardListChrome::chipRow(m_chips, QMargins(0, 0, 0, 12)));

    auto* countRow = new QHBoxLayout;
    m_count = CardListChrome::countLabel("menuCount");
    countRow->addWidget(m_count, 1);
    // The tab starts in the tree, so the first sort control lists the tree's two orders.
    m_sort
        = new LxPopOverSortWidget(0, { changeLangeString("名称编号排序"), changeLangeString("创建时间排序") },
            [this](int index) { setSortIndex(index); });
    m_sort->setObjectName("menuSort");
    countRow->addWidget(m_sort);
    m_direction = CardListChrome::directionButton("menuDirection", false);
    connect(m_direction, &QPushButton::clicked, this, &LxDeckDetailMenuWidget::toggleSortOrder);
    countRow->addWidget(m_direction);
    column->addLayout(countRow);

    // The tree: its rows and the grids of its expanded sections.
    m_content = new QWidget;
    m_sections = new QVBoxLayout(m_content);
    m_sections->setContentsMargins(0, 0, 12, 0);
    m_sections->setSpacing(8);
    m_scroll = CardListChrome::listScroll(m_content, "menuContent");
    column->addWidget(m_scroll, 1);

    // The card categories: one grid over the whole list.
    m_grid = new CardGridView;
    m_grid->setObjectName("menuGrid");
    m_grid->setBottomRoom(kBottomSpace);
    // Reads m_cards when the tap happens, so taps always reach the list shown now.
    connect(m_grid, &CardGridView::cardTapped, this, [this](int index) { tapCard(m_cards, index); });
    connect(m_grid, &CardGridView::cardMenuRequested, this,
        [this](int index) { cardMenu(m_cards, m_grid, index); });
    column->addWidget(m_grid, 1);

    m_practise = new QPushButton(changeLangeString("筛选练习"));
    m_practise->setObjectName("practiseList");
    m_practise->setCursor(Qt::PointingHandCursor);
    m_practise->setFixedHeight(44);
    m_practise->setStyleSheet(pill(LOOK_GREEN));
    connect(m_practise, &QPushButton::clicked, this, &LxDeckDetailMenuWidget::practise);
    column->addWidget(m_practise, 0, Qt::AlignHCenter);

    // A batch action makes the tab read itself again in place.
    m_batch = new CardBatchController(this, [this] { reload(true); });
    // "全选" takes the ids of the whole list (or of every card section of the tree, shown or
    // not), read on a worker.
    m_batch->setIdsReader([this](const CardBatchController::IdsDone& done) { readIds(done); });
    m_batch->setCurrentDeck(m_deckModel.deckMap);
    connect(m_batch, &CardBatchController::selectionChanged, this, [this] { redrawBars(); });
    m_selectionBar = m_batch->batchBar();
    column->addWidget(m_selectionBar);

    // Chips are highlighted before the first read; loadData then empties and reads the tree.
    showChips();
    loadData();
}

void LxDeckDetailMenuWidget::showChips()
{
    CardListChrome::highlightChips(m_chips, m_menuTypeIndex, QStringLiteral(LOOK_CHIP_SELECTED), false);
}

void LxDeckDetailMenuWidget::loadData()
{
    reload(false);
}

void LxDeckDetailMenuWidget::reload(bool inPlace)
{
    if (!app().hasDb())
        return;
    // Each call gets its own number; an answer is used only while it still equals m_loadCount.
    const quint64 load = ++m_loadCount;
    DbService& db = app().db();
    if (m_menuTypeIndex == 0) {
        m_loader->cancel();
        m_treeLoading = true;
        // Not in place: the tree, the rows and the grids are cleared and drawn empty at once, so
        // the old directory does not stay while the new one is read.
        if (!inPlace) {
            m_tree.takeLoaded(DeckDirectoryTree());
            dropSectionGrids();
            rebuild();
        }
        const qint64 deckId = m_deckModel.deckMap.value("id").toLongLong();
        const QString name = m_deckModel.deckMap.value("name").toString();
        // The sort settings are copied by value, because the worker lambda runs later and the user
        // may change them in the meantime.
        const int order = m_menuSortType;
        const bool descending = m_descending;
        // The answer runs only while the loader, and with it this tab, is there.
        m_loader->read(db.path(), &db, [this, load, deckId, name, order, descending](DbService* reader) {
            auto tree = std::make_shared<DeckDirectoryTree>();
            // A null reader means the database could not be opened on the worker. An empty failure
            // string means success, and showTree relies on that.
            const QString failure = reader
                ? tree->loadDeck(*reader, deckId, name, order, descending).shownMessage()
                : changeLangeString("数据出错");
            // Back on this thread the returned function runs only for the latest load, and the
            // tree is moved into showTree.
            return std::function<void()>([this, load, tree, failure] {
                if (load == m_loadCount)
                    showTree(std::move(*tree), failure);
            });
        });
        return;
    }
    m_treeLoading = false;
    if (!inPlace) {
        m_cards = std::make_shared<CardRows>();
        m_grid->setCards(m_cards);
        rebuild();
    }
    // Chips 1–7 become categories 0–6. The scope is the subtree ids held in the model.
    const CardListSpec spec = CardListSpec::listing(
        m_menuTypeIndex - 1, m_sortIndex, m_descending, CardListScope::ofSubIds(m_deckModel.subIdsStr));
    // The read starts at offset 0 and takes one page of kPageSize rows.
    m_loader->load(db.path(), &db, spec, CardRows::kPageSize, 0,
        [this, load, spec, inPlace](const ResultOf<CardListStart>& result) {
            if (load == m_loadCount)
                showList(spec, result, inPlace);
        });
}

void LxDeckDetailMenuWidget::showTree(DeckDirectoryTree loaded, const QString& failure)
{
    m_treeLoading = false;
    m_readFailed = !failure.isEmpty();
    // On failure the previous tree, rows and grids are kept, but the count shows the error.
    if (m_readFailed) {
        app().toast(failure);
    } else {
        m_tree.takeLoaded(std::move(loaded));
        // Cached rows and grids carry counts and rows from the old tree, so they are deleted once
        // a new tree is taken.
        dropSectionGrids();
    }
    rebuild();
}

void LxDeckDetailMenuWidget::showList(
    const CardListSpec& spec, const ResultOf<CardListStart>& result, bool inPlace)
{
    // A failed list read empties the grid, unlike a failed tree read.
    m_readFailed = !result.ok();
    if (m_readFailed) {
        app().e(QStringLiteral("directory list (type %1): %2").arg(spec.type).arg(result.message));
        app().toast(result.shownMessage());
        m_cards = std::make_shared<CardRows>();
        m_grid->setCards(m_cards);
    } else {
        // A new list object each time: a pager still holding the old one keeps its own rows.
        m_listSpec = spec;
        m_cards = pagedRows(spec, result.data);
        if (inPlace)
            m_grid->replaceCards(m_cards);
        else
            m_grid->setCards(m_cards);
    }
    rebuild();
}

std::shared_ptr<CardRows> LxDeckDetailMenuWidget::pagedRows(const CardListSpec& spec, CardListStart start)
{
    std::shared_ptr<CardRows> rows = CardRows::ofQuery(app().db(), spec, std::move(start));
    // If the loader is deleted or the database closed, a page request is dropped and done is not
    // called.
    QPointer<CardListLoader> loader(m_loader);
    rows->setFetch([loader, spec](qint64 offset, qint64 limit, const QVariantList& after,
                       const CardRows::PageDone& done) {
        if (loader && app().hasDb())
            loader->readPage(app().db().path(), &app().db(), spec, { offset, limit }, after, done);
    });
    return rows;
}

void LxDeckDetailMenuWidget::readIds(const std::function<void(const ResultOf<QList<qint64>>&)>& done)
{
    // Starts as the last list read successfully; in the tree it is replaced by a spec over every
    // card section.
    CardListSpec spec = m_listSpec;
    if (m_menuTypeIndex == 0) {
        const QList<qint64> decks = m_tree.cardDeckIds();
        // With no card sections, a failed read or no database, "全选" gets an empty id list straight
        // away.
        if (decks.isEmpty() || m_readFailed || !app().hasDb()) {
            done(ResultOf<QList<qint64>>::success({}));
            return;
        }
        spec = CardListSpec::listing(
            CardListQuery::All, CardListQuery::ByCreated, false, CardListScope::decks(decks));
    } else if (m_cards->isWhole() || !app().hasDb()) {
        done(ResultOf<QList<qint64>>::success(m_cards->ids()));
        return;
    }
    m_loader->readIds(app().db().path(), &app().db(), spec, done);
}

bool LxDeckDetailMenuWidget::isLoading() const
{
    return m_treeLoading || m_loader->isLoading();
}

QString LxDeckDetailMenuWidget::countText() const
{
    if (m_readFailed)
        return changeLangeString("数据出错");
    // In the tree the count is the number of originDeckNames, not a number of cards.
    if (m_menuTypeIndex == 0)
        return changeLangeString("共 ") + QString::number(m_tree.originDeckNames().size()) + " "
            + changeLangeString("个目录");
    return changeLangeString("共 ") + QString::number(m_cards->size()) + " " + changeLangeString("张卡片");
}

void LxDeckDetailMenuWidget::redrawBars()
{
    m_count->setText(countText());
    // The label names the direction a tap switches to.
    m_direction->setText(m_descending ? changeLangeString("升序") : changeLangeString("降序"));
    const bool selecting = selectionMode();
    // Practice is hidden in the tree and during selection.
    m_practise->setVisible(!selecting && m_menuTypeIndex != 0);
    m_selectionBar->setVisible(selecting);
    m_batch->updateBar();
    // Looks up the batch's selection on each call, so grids see later toggles.
    auto isSelected = [this](qint64 id) { return m_batch->selection().contains(id); };
    if (m_menuTypeIndex != 0)
        m_grid->setSelection(selecting, isSelected);
    for (CardGridView* grid : std::as_const(m_sectionGrids))
        grid->setSelection(selecting, isSelected);
}

void LxDeckDetailMenuWidget::rebuild()
{
    const bool tree = m_menuTypeIndex == 0;
    m_scroll->setVisible(tree);
    m_grid->setVisible(!tree);
    // The rows and section grids are kept for when they are shown again; only the spacing
    // goes. Those the tree does not show now are hidden below.
    while (QLayoutItem* item = m_sections->takeAt(0)) {
        if (item->widget() && !qobject_cast<CardGridView*>(item->widget())
            && !qobject_cast<LxDeckDetailDckTitleWidget*>(item->widget()))
            delete item->widget();
        delete item;
    }
    // Cleared, then filled again by sectionGridFor for each section shown in the loop.
    m_sectionGrids.clear();
    QSet<QWidget*> shownWidgets;
    if (tree) {
        for (const DeckDirectoryTree::Visible& shown : m_tree.visible()) {
            QWidget* widget
                = shown.isDeck ? static_cast<QWidget*>(deckRowFor(shown)) : sectionGridFor(shown.section);
            m_sections->addWidget(widget);
            shownWidgets.insert(widget);
        }
        // The stretch keeps rows at the top when they are short, and the spacing leaves room for
        // the add button.
        m_sections->addStretch(1);
        m_sections->addSpacing(kBottomSpace);
        // Runs after the grids are in the layout, so each is sized to the current viewport.
        fitSectionGrids();
    }
    // Cached rows and grids not visible now are hidden, not deleted, so a later expand shows them
    // again.
    for (LxDeckDetailDckTitleWidget* row : std::as_const(m_rowsByDeck))
        row->setVisible(shownWidgets.contains(row));
    for (CardGridView* grid : std::as_const(m_gridsByDeck))
        grid->setVisible(shownWidgets.contains(grid));
    redrawBars();
}

LxDeckDetailDckTitleWidget* LxDeckDetailMenuWidget::deckRowFor(const DeckDirectoryTree::Visible& shown)
{
    const auto& section = m_tree.sections()[shown.section];
    const qint64 id = section.deck.value("id").toLongLong();
    // A reference into the hash: a missing deck adds a null entry, which is then set to the new
    // row.
    LxDeckDetailDckTitleWidget*& row = m_rowsByDeck[id];
    if (row) {
        // A reused row only gets its arrow updated; its name and count stay as built until
        // dropSectionGrids clears the cache.
        row->setExpanded(shown.expanded);
        return row;
    }
    const QString name = section.deck.value("name").toString();
    QPointer<LxDeckDetailMenuWidget> self(this);
    // Used for both the name tap and the count tap. It does nothing until the deck page sets
    // deckPageFactory, and it reloads in place when the router calls back.
    auto openDeck = [self, id] {
        if (!self || !self->deckPageFactory)
            return;
        app().routerPush(self, self->deckPageFactory(id), [self](const QVariant&) {
            if (self)
                self->reload(true);
        });
    };
    // The row is given the full name split on "::" and the total count the tree keeps for that
    // full name.
    row = new LxDeckDetailDckTitleWidget(
        shown.level, shown.expanded, name.split("::"), section.deck, m_tree.totalCount(name),
        [self, name] {
            if (self)
                self->toggleExpanded(name);
        },
        openDeck, openDeck, m_content);
    return row;
}

CardGridView* LxDeckDetailMenuWidget::sectionGridFor(int section)
{
    const DeckDirectoryTree::Section& shown = m_tree.sections()[section];
    CardGridView*& grid = m_gridsByDeck[shown.cardDeckId];
    if (!grid) {
        const std::shared_ptr<CardRows> list
            = pagedRows(sectionSpec(shown.cardDeckId), CardListStart { shown.cardCount, {}, false });
        grid = new CardGridView(m_content);
        // The tree scrolls as one view with the tab's bar at its edge; a long section scrolls
        // within itself under the wheel, with no bar of its own beside the tab's.
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setCards(list);
        // Captures the grid pointer by value; the reference `grid` points into the hash and would
        // not stay valid once the hash grows.
        CardGridView* made = grid;
        connect(grid, &CardGridView::cardTapped, this, [this, list](int index) { tapCard(list, index); });
        connect(grid, &CardGridView::cardMenuRequested, this,
            [this, list, made](int index) { cardMenu(list, made, index); });
    }
    // Named by section index, which can change between rebuilds, so the name is set each time.
    grid->setObjectName(QStringLiteral("sectionGrid_%1").arg(section));
    m_sectionGrids.insert(section, grid);
    return grid;
}

void LxDeckDetailMenuWidget::dropSectionGrids()
{
    // Deleting a grid or a row takes it out of the layout too.
    for (CardGridView* grid : std::as_const(m_gridsByDeck))
        delete grid;
    m_gridsByDeck.clear();
    m_sectionGrids.clear();
    for (LxDeckDetailDckTitleWidget* row : std::as_const(m_rowsByDeck))
        delete row;
    m_rowsByDeck.clear();
}

CardGridView* LxDeckDetailMenuWidget::sectionGrid(int section) const
{
    return m_sectionGrids.value(section);
}

void LxDeckDetailMenuWidget::fitSectionGrids()
{
    // A section shows all its cards when they fit in a screen; a longer one is a screen high and
    // scrolls within itself, so however many cards it has only those in view get cells.
    const int width = m_scroll->viewport()->width() - m_sections->contentsMargins().right();
    // For example, a 600px viewport with cards needing 1500px gives a 600px grid, cards needing
    // 180px give 180px, and a 100px viewport still lets a long section be 240px.
    const int most = std::max(kLeastSectionHeight, m_scroll->viewport()->height());
    for (CardGridView* grid : std::as_const(m_sectionGrids))
        grid->setFixedHeight(std::min(most, CardGridView::contentHeightFor(grid->count(), width)));
}

void LxDeckDetailMenuWidget::tapCard(const std::shared_ptr<CardRows>& list, int index)
{
    if (!list || index < 0 || index >= list->size())
        return;
    if (selectionMode()) {
        // In selection mode a tap toggles the card's id and opens nothing.
        toggleSelected(list->at(index).value("id").toLongLong());
        return;
    }
    openCard(list, index);
}

void LxDeckDetailMenuWidget::openCard(const std::shared_ptr<CardRows>& list, int index)
{
    // The pager works on the tab's own list, read a page at a time like the grid.
    QPointer<LxDeckDetailMenuWidget> self(this);
    app().routerPush(this, new LxReviewCardsWidget(list, index, [self] {
        if (self)
            self->reload(true);
    }));
}

void LxDeckDetailMenuWidget::cardMenu(const std::shared_ptr<CardRows>& list, CardGridView* grid, int index)
{
    if (!list || index < 0 || index >= list->size())
        return;
    // The menu appears at the tab's centre, or at a third of the way down the tapped cell's centre
    // line when the cell is shown.
    QPoint at = mapTo(window(), rect().center());
    if (LxDeckCardWidget* cell = grid->cellAt(index))
        at = cell->mapTo(window(), QPoint(cell->width() / 2, cell->height() / 3));
    // Nothing is read again when the editor closes.
    m_batch->cardMenu(list->at(index), at, CardBatchController::EditEntry {});
}

void LxDeckDetailMenuWidget::deleteOneCard(const QVariantMap& card)
{
    m_batch->deleteOneCard(card);
}

void LxDeckDetailMenuWidget::setMenuTypeIndex(int index)
{
    if (index < 0 || index >= kCategoryCount)
        return;
    // Only a switch between the tree and a list changes the sort control; moving between
    // categories keeps it.
    const bool treeChanged = (index == 0) != (m_menuTypeIndex == 0);
    m_menuTypeIndex = index;
    if (treeChanged) {
        // The sort control lists the tree's two orders or the lists' seven.
        auto* replacement = new LxPopOverSortWidget(index == 0 ? m_menuSortType : m_sortIndex,
            index == 0 ? QStringList { changeLangeString("名称编号排序"), changeLangeString("创建时间排序") }
                       : QStringList(),
            [this](int i) { setSortIndex(i); });
        replacement->setObjectName("menuSort");
        m_sort->parentWidget()->layout()->replaceWidget(m_sort, replacement);
        // The old control is deleted later, once control returns to the event loop, rather than at
        // once.
        m_sort->deleteLater();
        m_sort = replacement;
    }
    showChips();
    loadData();
}

void LxDeckDetailMenuWidget::setSortIndex(int index)
{
    // The tree and the lists keep separate sort indexes, so each is restored when its mode
    // returns.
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
    // loadData reads again not in place, so the shown list is emptied first.
    loadData();
}

void LxDeckDetailMenuWidget::toggleExpanded(const QString& deckName)
{
    // Only the layout changes; no read happens, and cached rows and grids are reused.
    m_tree.toggleExpanded(deckName);
    rebuild();
}

bool LxDeckDetailMenuWidget::selectionMode() const
{
    return m_batch->selection().selectionMode();
}

const QList<qint64>& LxDeckDetailMenuWidget::selectedIds() const
{
    return m_batch->selection().ids();
}

void LxDeckDetailMenuWidget::setSelectionMode(bool on)
{
    m_batch->setSelectionMode(on);
}

void LxDeckDetailMenuWidget::toggleSelected(qint64 cardId)
{
    m_batch->toggle(cardId);
}

void LxDeckDetailMenuWidget::selectAllCards()
{
    m_batch->selectAll();
}

void LxDeckDetailMenuWidget::deleteCards()
{
    m_batch->deleteCards();
}

void LxDeckDetailMenuWidget::practise()
{
    if (m_readFailed) {
        app().toast(changeLangeString("数据出错"));
        return;
    }
    // The tree has no single list to practise.
    if (m_menuTypeIndex == 0 || m_cards->isEmpty()) {
        app().toast(changeLangeString("当前无可练习卡片"));
        return;
    }
    // The tab's own list, in its order: the practice reads its rows a page at a time as it goes.
    app().routerPush(this, new LxSelectedStudyWidget(std::shared_ptr<const CardRows>(m_cards)));
}

void LxDeckDetailMenuWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Section heights depend on the viewport, so they are fitted again after every resize.
    fitSectionGrids();
}
