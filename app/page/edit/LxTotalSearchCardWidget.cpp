/*
 * Builds the card search sheet, which has a rounded search field and a cancel button above a card
 * grid, and keeps the grid filled from a card query. The first listing, a submitted keyword and a
 * collection change all go through restart. It either reads the first page on this thread or hands
 * the read to the loader, tagged with a generation number. showRead then puts the rows into the
 * grid, or shows a toast on failure and leaves the shown cards. A tapped cell goes to pickCard,
 * which closes the overlay before handing the card to the callback.
 */
#include "page/edit/LxTotalSearchCardWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/ReadableColumn.h"
#include "page/deck/CardGridView.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/IdOrderedCards.h"
#include "service/collection/DbService.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Up to this many notes a search (one pass over them and a page of rows) fits in a frame and
// runs on this thread; larger collections are searched on a worker.
constexpr qint64 kNotesSearchedHere = 20000;

} // namespace

LxTotalSearchCardWidget::LxTotalSearchCardWidget(std::function<void(const QVariantMap& card)> onCardPicked, QWidget* parent)
    : QWidget(parent)
    , m_onCardPicked(std::move(onCardPicked))
{
    setObjectName("LxTotalSearchCardWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxTotalSearchCardWidget { background: " LOOK_PAGE "; }"
                  "QLineEdit#cardSearchField { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
                  "; border-radius: 20px;"
                  " padding: 0 14px; font-size: 15px; color: " LOOK_TEXT "; min-height: 38px; }"
                  "QPushButton#cardSearchCancel { border: none; background: " LOOK_PAGE "; color: " LOOK_TEXT
                  "; font-size: 15px; }"
                  "QPushButton#cardSearchCancel:hover { background: " LOOK_TINT_HOVER "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(16, 12, 16, 8);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName("cardSearchField");
    m_field->setPlaceholderText(changeLangeString("请输入关键词"));
    m_field->addAction(AppIcons::icon("search", QColor(LOOK_FIELD_ICON)), QLineEdit::LeadingPosition);
    // Enter submits the field's current text as a fresh search, which resets the grid rather than
    // replacing it in place.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { searchWithKeyWord(m_field->text()); });
    top->addWidget(m_field, 1);
    m_cancel = new QPushButton(changeLangeString("取消"), this);
    m_cancel->setObjectName("cardSearchCancel");
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, &LxTotalSearchCardWidget::closeSheet);
    top->addWidget(m_cancel);
    column->addLayout(top);

    m_grid = new CardGridView(this);
    m_grid->setObjectName("cardSearchGrid");
    connect(m_grid, &CardGridView::cardTapped, this, &LxTotalSearchCardWidget::pickCard);
    column->addWidget(m_grid, 1);
    // The one loader is handed to every read, both the rows built on this thread and the loads run
    // on a worker.
    m_loader = new CardListLoader(this);

    // The cells show card, note and deck rows.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) { reloadShown(); },
        [](const ChangeSet& changes) { return changes.cards || changes.decks || changes.noteTypes; });
    // The first listing runs during construction, so the sheet opens already filled, or with a
    // toast if the read fails.
    searchCardsList();
}

void LxTotalSearchCardWidget::reloadShown()
{
    // inPlace makes showRead call replaceCards instead of setCards. The stored keyword is the last
    // one whose read succeeded.
    restart(m_keyword, true);
}

void LxTotalSearchCardWidget::searchCardsList()
{
    restart(QString(), false);
}

void LxTotalSearchCardWidget::searchWithKeyWord(const QString& keyword)
{
    restart(keyword, false);
}

void LxTotalSearchCardWidget::restart(const QString& keyword, bool inPlace)
{
    m_changes->settled();
    // With no open collection nothing is read, and the grid keeps what it shows.
    if (!app().hasDb())
        return;
    DbService& db = app().db();
    const IdOrderedCards list = IdOrderedCards::linkSearch(keyword);
    // The note count is asked only at the first restart and kept for the widget's life, so later
    // searches take the same path even if the collection grows past the limit.
    if (!m_fewNotes)
        m_fewNotes = CardListQuery(db).notesAtMost(kNotesSearchedHere);
    // Bumped on both paths, so a worker read is dropped once any later search has started. For
    // example, search A goes to a worker as 3 and search B then takes 4. When A's rows arrive, 3 ≠
    // 4 and they are discarded.
    const quint64 generation = ++m_generation;
    if (*m_fewNotes) {
        const ResultOf<CardListStart> start = list.start(db, CardRows::kPageSize);
        if (!start.ok())
            showRead(keyword, ResultOf<std::shared_ptr<CardRows>>::error(start.message, start.kind), inPlace);
        else
            showRead(keyword,
                ResultOf<std::shared_ptr<CardRows>>::success(list.rows(db, start.data, m_loader, db.path())),
                inPlace);
        return;
    }
    // Counts worker reads in flight for isSearching. The callback decrements it even for an
    // outdated result, so the count returns to zero.
    ++m_pending;
    // The QPointer lets a callback that arrives after the widget is destroyed return without
    // touching it.
    QPointer<LxTotalSearchCardWidget> self(this);
    list.load(m_loader, db.path(), &db,
        [self, generation, keyword, inPlace](const ResultOf<std::shared_ptr<CardRows>>& read) {
            if (!self)
                return;
            --self->m_pending;
            // Only the latest search is shown.
            if (generation == self->m_generation)
                self->showRead(keyword, read, inPlace);
        });
}

void LxTotalSearchCardWidget::showRead(
    const QString& keyword, const ResultOf<std::shared_ptr<CardRows>>& read, bool inPlace)
{
    // A failed read leaves the shown cards.
    if (!read.ok()) {
        app().toast(read.shownMessage());
        return;
    }
    // The keyword is stored only on success, so reloadShown repeats the last search actually
    // shown.
    m_keyword = keyword;
    m_cards = read.data;
    if (inPlace)
        m_grid->replaceCards(m_cards);
    else
        m_grid->setCards(m_cards);
}

void LxTotalSearchCardWidget::pickCard(int index)
{
    // Only the first valid tap counts, and an index outside the current rows is ignored.
    if (m_picked || index < 0 || index >= m_cards->size())
        return;
    m_picked = true;
    // The card and callback are copied first, so the call after closeSheet reads nothing from this
    // widget.
    const QVariantMap card = m_cards->at(index);
    auto callback = m_onCardPicked;
    closeSheet();
    if (callback)
        callback(card);
}

void LxTotalSearchCardWidget::closeSheet()
{
    // Outside an overlay route nothing is closed, and the callback still runs.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}
