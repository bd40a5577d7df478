#include "page/deck/LxDeckSeachWidget.h"

#include "App.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/ReadableColumn.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardInfoWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckSearchFunnelWidget.h"
#include "page/deck/LxPopOverSortWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "service/cards/CardListLoader.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define DECK_SEACH_BORDER "#E3E8F0"

namespace {

const char* kTypeTitles[] = { "全部", "学习记录", "新卡", "学习中", "已掌握", "难点", "停学" };
// A keyword search that matches at most this many cards is read whole in one pass.
constexpr qint64 kWholeKeywordRows = 2000;
// Up to this many notes a keyword search (one pass over them and a page of rows) takes a few
// milliseconds, well inside a frame even on a slow machine: it runs here, which spares waking a
// worker and waiting for its answer. Larger collections are searched on a worker.
constexpr qint64 kNotesSearchedHere = 20000;

} // namespace

LxDeckSeachWidget::LxDeckSeachWidget(std::optional<DecksModel> deckModel, QWidget* parent)
    : QWidget(parent)
    , m_deckModel(std::move(deckModel))
    , m_cards(std::make_shared<CardRows>())
{
    setObjectName("LxDeckSeachWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxDeckSeachWidget { background: " LOOK_PAGE "; }");

    m_loader = new CardListLoader(this);
    m_batch = new CardBatchController(this, [this] { reloadInPlace(); });
    // "全选": the ids of a list held whole are at hand; a paged list's are read on a worker.
    m_batch->setIdsReader([this](const CardBatchController::IdsDone& done) {
        if (m_cards->isWhole() || !app().hasDb()) {
            done(ResultOf<QList<qint64>>::success(m_cards->ids()));
            return;
        }
        m_loader->readIds(app().db().path(), &app().db(), m_shownSpec, done);
    });
    if (m_deckModel)
        m_batch->setCurrentDeck(m_deckModel->deckMap);
    connect(m_batch, &CardBatchController::selectionChanged, this, [this] { redraw(); });

    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    column->addWidget(buildTopBar());
    column->addWidget(buildTypeChips());
    column->addWidget(buildCountRow());

    m_grid = new CardGridView;
    m_grid->setObjectName("searchGrid");
    m_grid->setSelection(false, [this](qint64 id) { return m_batch->selection().contains(id); });
    connect(m_grid, &CardGridView::cardTapped, this, &LxDeckSeachWidget::tapCard);
    connect(m_grid, &CardGridView::cardMenuRequested, this, &LxDeckSeachWidget::openCardMenu);
    column->addWidget(m_grid, 1);

    m_practise = new QPushButton(changeLangeString("筛选练习"));
    m_practise->setObjectName("practiseList");
    m_practise->setCursor(Qt::PointingHandCursor);
    m_practise->setFixedHeight(44);
    m_practise->setMinimumWidth(160);
    m_practise->setStyleSheet(
        "QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT
        "; border-radius: 20px;"
        " font-size: 15px; font-weight: 500; padding: 0 18px; }"
        "QPushButton:hover { background: " LOOK_GREEN_HOVER "; } QPushButton:pressed { background: "
        LOOK_GREEN_PRESSED "; }");
    connect(m_practise, &QPushButton::clicked, this, &LxDeckSeachWidget::practise);
    column->addWidget(m_practise, 0, Qt::AlignHCenter);

    m_selectionBar = m_batch->batchBar();
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(16, 0, 16, 0);
    barRow->addWidget(m_selectionBar);
    column->addLayout(barRow);

    m_changes = new CollectionFollower(
        this, [this](const ChangeSet&) { reloadInPlace(); },
        [](const ChangeSet& changes) { return changes.cards || changes.decks || changes.noteTypes; });

    // The page opens ready for a keyword.
    setFocusProxy(m_keyword);
    searchCardsList();
}

QWidget* LxDeckSeachWidget::buildTopBar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 12, 0);
    row->setSpacing(8);

    row->addWidget(CardListChrome::backButton(this, changeLangeString("返回")));

    m_keyword = new QLineEdit;
    m_keyword->setObjectName("searchKeyword");
    m_keyword->setPlaceholderText(changeLangeString("以#号开头可以搜索标签"));
    m_keyword->setClearButtonEnabled(true);
    m_keyword->addAction(AppIcons::icon("search", QColor(LOOK_TEXT_TERTIARY)), QLineEdit::LeadingPosition);
    m_keyword->setFixedHeight(38);
    m_keyword->setStyleSheet("QLineEdit { background: " LOOK_SURFACE "; border: 1px solid " DECK_SEACH_BORDER
                             "; border-radius: 19px;"
                             " padding: 0 10px; font-size: 15px; color: " LOOK_TEXT "; }"
                             "QLineEdit:focus { border-color: " LOOK_GREEN_DARK "; }");
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { searchWithKeyWord(m_keyword->text()); });
    // The clear button (or deleting the text) after a keyword search runs the empty search.
    connect(m_keyword, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() && m_spec.kind == CardListSpec::Keyword && !m_spec.keyword.isEmpty())
            searchWithKeyWord(QString());
    });
    row->addWidget(m_keyword, 1);

    m_done = new QPushButton(changeLangeString("完成"));
    m_done->setObjectName("selectionDone");
    m_done->setCursor(Qt::PointingHandCursor);
    m_done->setStyleSheet("QPushButton { border: none; background: transparent; color: " LOOK_TEXT
                          "; font-size: 15px;"
                          " font-weight: 600; padding: 6px 10px; border-radius: 6px; }"
                          "QPushButton:hover { background: " LOOK_PAGE_HOVER
                          "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }");
    connect(m_done, &QPushButton::clicked, this, [this] { setSelectionMode(false); });
    row->addWidget(m_done);

    m_edit = new QToolButton;
    m_edit->setObjectName("selectionEdit");
    m_edit->setIcon(AppIcons::icon("edit"));
    m_edit->setIconSize(QSize(22, 22));
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setToolTip(changeLangeString("批量选中"));
    connect(m_edit, &QToolButton::clicked, this, [this] { setSelectionMode(!selectionMode()); });
    row->addWidget(m_edit);

    m_funnel = new LxDeckSearchFunnelBtnWidget([this](const FunnelChoice& choice) { searchWithFunnel(choice); });
    m_funnel->setObjectName("searchFunnel");
    row->addWidget(m_funnel);
    return bar;
}

QWidget* LxDeckSeachWidget::buildTypeChips()
{
    for (int i = 0; i < kTypeCount; ++i)
        m_chips.append(CardListChrome::chip(changeLangeString(kTypeTitles[i]), QStringLiteral("typeChip%1").arg(i), this,
            [this, i] { setTypeIndex(i); }));
    return CardListChrome::chipRow(m_chips, QMargins(16, 0, 16, 12));
}

QWidget* LxDeckSeachWidget::buildCountRow()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 0, 12, 0);
    m_count = CardListChrome::countLabel("searchCount");
    row->addWidget(m_count, 1);
    m_sort = new LxPopOverSortWidget(m_sortIndex, {}, [this](int index) { setSortIndex(index); });
    m_sort->setObjectName("searchSort");
    row->addWidget(m_sort);
    m_direction = CardListChrome::directionButton("searchDirection", true);
    connect(m_direction, &QPushButton::clicked, this, &LxDeckSeachWidget::toggleSortOrder);
    row->addWidget(m_direction);
    return box;
}

CardListScope LxDeckSeachWidget::scope() const
{
    return m_deckModel ? CardListScope::ofSubIds(m_deckModel->subIdsStr) : CardListScope::whole();
}

void LxDeckSeachWidget::showStart(const CardListSpec& spec, const ResultOf<CardListStart>& result, bool inPlace)
{
    if (!result.ok()) {
        app().e(QStringLiteral("card search (kind %1): %2").arg(int(spec.kind)).arg(result.message));
        app().toast(result.shownMessage());
        // The list read again stays as it was shown; a new search shows no cards and says why.
        if (inPlace)
            return;
        m_shownSpec = spec;
        m_cards = std::make_shared<CardRows>();
        m_readFailed = true;
        m_grid->setCards(m_cards);
        redraw();
        return;
    }
    // A new list object each time: a pager still holding the old one keeps its own rows.
    m_shownSpec = spec;
    m_readFailed = false;
    m_cards = CardRows::ofQuery(app().db(), spec, result.data);
    // The rows after the first page are read on a worker as the grid comes to them.
    QPointer<CardListLoader> loader(m_loader);
    m_cards->setFetch([loader, spec](qint64 offset, qint64 limit, const QVariantList& after,
                          const CardRows::PageDone& done) {
        if (loader && app().hasDb())
            loader->readPage(app().db().path(), &app().db(), spec, { offset, limit }, after, done);
    });
    if (inPlace)
        m_grid->replaceCards(m_cards);
    else
        m_grid->setCards(m_cards);
    redraw();
}

void LxDeckSeachWidget::load(const CardListSpec& spec, bool inPlace)
{
    if (!app().hasDb())
        return;
    m_spec = spec;
    m_changes->settled();
    // Told once per page: a collection does not grow by thousands of notes while it is open.
    if (spec.kind == CardListSpec::Keyword && !m_fewNotes)
        m_fewNotes = CardListQuery(app().db()).notesAtMost(kNotesSearchedHere);
    const bool smallSearch = spec.kind == CardListSpec::Keyword && spec.type != CardListQuery::History && *m_fewNotes;
    // Listings are counted and read from the top by an index: a moment even over a large collection.
    if (spec.kind == CardListSpec::Listing || smallSearch) {
        m_loader->cancel();
        showStart(spec, CardListQuery(app().db()).start(spec, CardRows::kPageSize), inPlace);
        return;
    }
    QPointer<LxDeckSeachWidget> self(this);
    m_loader->load(app().db().path(), &app().db(), spec, CardRows::kPageSize, kWholeKeywordRows,
        [self, spec, inPlace](const ResultOf<CardListStart>& result) {
            if (self)
                self->showStart(spec, result, inPlace);
        });
}

void LxDeckSeachWidget::searchCardsList()
{
    // A sorted listing does not apply the keyword: the field is cleared so that the page never
    // shows a keyword its list does not match.
    clearKeywordField();
    load(CardListSpec::listing(m_typeIndex, m_sortIndex, m_descending, scope()), false);
}

void LxDeckSeachWidget::searchWithKeyWord(const QString& keyword)
{
    load(CardListSpec::ofKeyword(keyword, m_typeIndex, scope()), false);
}

void LxDeckSeachWidget::searchWithFunnel(const FunnelChoice& choice)
{
    clearKeywordField();
    load(CardListSpec::ofFunnel(choice, TimeUtil::nowMilliseconds(), scope()), false);
}

void LxDeckSeachWidget::reloadInPlace() { load(m_spec, true); }

bool LxDeckSeachWidget::isSearching() const { return m_loader->isLoading(); }

void LxDeckSeachWidget::setTypeIndex(int index)
{
    if (index < 0 || index >= kTypeCount)
        return;
    m_typeIndex = index;
    // The chip narrows the keyword still shown in the field rather than dropping it.
    const QString keyword = m_keyword->text();
    if (!keyword.trimmed().isEmpty())
        searchWithKeyWord(keyword);
    else
        searchCardsList();
}

void LxDeckSeachWidget::clearKeywordField()
{
    const QSignalBlocker quiet(m_keyword);
    m_keyword->clear();
}

void LxDeckSeachWidget::setSortIndex(int index)
{
    if (index < 0 || index >= CardListQuery::kSortCount)
        return;
    m_sortIndex = index;
    m_sort->setSortIndex(index);
    searchCardsList();
}

void LxDeckSeachWidget::toggleSortOrder()
{
    m_descending = !m_descending;
    searchCardsList();
}

bool LxDeckSeachWidget::selectionMode() const { return m_batch->selection().selectionMode(); }

void LxDeckSeachWidget::setSelectionMode(bool on) { m_batch->setSelectionMode(on); }

QString LxDeckSeachWidget::countText() const
{
    if (m_readFailed)
        return changeLangeString("数据出错");
    return changeLangeString("共 ") + QString::number(m_cards->size()) + " " + changeLangeString("张卡片");
}

void LxDeckSeachWidget::redrawChips()
{
    CardListChrome::highlightChips(m_chips, m_typeIndex, QStringLiteral(LOOK_CHIP_SELECTED), true);
}

void LxDeckSeachWidget::redraw()
{
    const bool selecting = selectionMode();
    redrawChips();
    m_count->setText(countText());
    // The label names the direction a tap switches to.
    m_direction->setText(m_descending ? changeLangeString("升序") + QStringLiteral(" ↑")
                                      : changeLangeString("降序") + QStringLiteral(" ↓"));
    m_done->setVisible(selecting);
    m_edit->setVisible(!selecting);
    m_funnel->setVisible(!selecting);
    m_practise->setVisible(!selecting);
    m_selectionBar->setVisible(selecting);
    m_batch->updateBar();
    m_grid->setSelection(selecting, [this](qint64 id) { return m_batch->selection().contains(id); });
    m_grid->refresh();
}

void LxDeckSeachWidget::practise()
{
    if (m_readFailed) {
        app().toast(changeLangeString("数据出错"));
        return;
    }
    if (m_cards->isEmpty()) {
        app().toast(changeLangeString("当前无可练习卡片"));
        return;
    }
    // The page's own list: the practice reads its rows a page at a time as it goes.
    app().routerPush(this, new LxSelectedStudyWidget(m_cards));
}

void LxDeckSeachWidget::tapCard(int index)
{
    if (index < 0 || index >= m_cards->size())
        return;
    if (selectionMode()) {
        m_batch->toggle(m_cards->at(index).value("id").toLongLong());
        return;
    }
    // The pager works on the page's own list; what it changes there is read again in place when
    // this page is shown again.
    app().routerPush(this, new LxReviewCardsWidget(m_cards, index));
}

void LxDeckSeachWidget::openCardMenu(int index)
{
    if (index < 0 || index >= m_cards->size())
        return;
    QPoint at = mapTo(window(), rect().center());
    if (LxDeckCardWidget* cell = m_grid->cellAt(index))
        at = cell->mapTo(window(), QPoint(cell->width() / 2, cell->height() / 3));
    // Nothing is read again when the editor closes.
    m_batch->cardMenu(m_cards->at(index), at, CardBatchController::EditEntry {});
}

void LxDeckSeachWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        searchCardsList();
        return;
    }
    QWidget::keyPressEvent(event);
}

