/*
 * Shows the favourite cards of a deck in a grid, with a count line above and a line that appears
 * when the list is empty. loadData gets the deck's child ids from DecksService and builds an
 * IdOrderedCards over them. When the collection has few enough notes it reads the list on this
 * thread; otherwise it hands the read to the loader and drops any answer that is not the latest.
 * Every outcome goes through showRead, which swaps in the new list or keeps the old one on
 * failure, then redraws the count and the empty line. openCard pushes the pager over the list
 * currently held.
 */
#include "page/deck/LxDeckDetailCollectionWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "page/deck/CardGridView.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/IdOrderedCards.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/decks/DecksService.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Up to this many notes the favourites are counted and read on this thread, within a frame.
constexpr qint64 kNotesReadHere = 20000;

} // namespace

// The count label is built in the initialiser list because loadData, called at the end, may reach
// showRead at once, and showRead writes to m_count, m_empty and m_grid.
LxDeckDetailCollectionWidget::LxDeckDetailCollectionWidget(const QVariantMap& deckMap, QWidget* parent)
    : QWidget(parent)
    , m_deckMap(deckMap)
    , m_count(CardListChrome::countLabel(QStringLiteral("favouritesCount")))
{
    setObjectName("favouritesTab");
    m_loader = new CardListLoader(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(m_count);
    m_empty = CardListChrome::emptyLine(
        changeLangeString("还没有收藏的卡片，学习时点收藏的卡片会出现在这里"), QStringLiteral("favouritesEmpty"));
    // Starts hidden; showRead decides whether it shows after each read.
    m_empty->hide();
    column->addWidget(m_empty);
    m_grid = new CardGridView;
    m_grid->setObjectName("favouritesGrid");
    connect(m_grid, &CardGridView::cardTapped, this, &LxDeckDetailCollectionWidget::openCard);
    column->addWidget(m_grid, 1);
    // Must stay last: every widget showRead touches has to exist before the first read.
    loadData();
}

QString LxDeckDetailCollectionWidget::countText() const
{
    if (m_readFailed)
        return changeLangeString("数据出错");
    // Counts the list last read successfully, since a failed read leaves m_cards as it was.
    return changeLangeString("共收藏了") + QString::number(m_cards->size()) + changeLangeString("张卡片");
}

bool LxDeckDetailCollectionWidget::isLoading() const
{
    // m_pending goes up for each worker read and down when its answer arrives, even a stale one,
    // so this stays true until every outstanding read has answered.
    return m_pending > 0;
}

void LxDeckDetailCollectionWidget::loadData()
{
    // With no database the current list is shown again as a success; on the first call that list
    // is the empty initial one, so the empty line appears.
    if (!app().hasDb()) {
        showRead(ResultOf<std::shared_ptr<CardRows>>::success(m_cards));
        return;
    }
    DbService& db = app().db();
    QList<qint64> deckIds;
    try {
        // A std::invalid_argument means the deck no longer exists. Any other exception is logged
        // and reported as a storage error, which keeps the cards already shown.
        deckIds = DecksService(db).getChildrenId(m_deckMap.value("id").toLongLong());
    } catch (const std::invalid_argument&) {
        // The deck is gone: nothing to list.
        showRead(ResultOf<std::shared_ptr<CardRows>>::success(std::make_shared<CardRows>()));
        return;
    } catch (const std::exception& e) {
        app().e(QStringLiteral("favourites tab: %1").arg(QString::fromUtf8(e.what())));
        showRead(
            ResultOf<std::shared_ptr<CardRows>>::error(changeLangeString("数据出错"), ErrorKind::Storage));
        return;
    }
    const IdOrderedCards list = IdOrderedCards::favouritesOf(deckIds);
    // The check runs once, at the first read that has a database; later reads reuse the answer
    // even if the collection has grown since.
    if (!m_fewNotes)
        m_fewNotes = CardListQuery(db).notesAtMost(kNotesReadHere);
    // Bumped before the branch, so an answer from an earlier worker read no longer matches and is
    // ignored.
    const quint64 generation = ++m_generation;
    if (*m_fewNotes) {
        // Reads the count and the first page of kPageSize rows here; rows() builds a list that
        // fetches later pages through m_loader.
        const ResultOf<CardListStart> start = list.start(db, CardRows::kPageSize);
        if (!start.ok())
            showRead(ResultOf<std::shared_ptr<CardRows>>::error(start.message, start.kind));
        else
            showRead(
                ResultOf<std::shared_ptr<CardRows>>::success(list.rows(db, start.data, m_loader, db.path())));
        return;
    }
    ++m_pending;
    // The worker's answer may arrive after this widget is deleted; the QPointer turns it into a
    // no-op.
    QPointer<LxDeckDetailCollectionWidget> self(this);
    list.load(m_loader, db.path(), &db, [self, generation](const ResultOf<std::shared_ptr<CardRows>>& read) {
        if (!self)
            return;
        --self->m_pending;
        // Only the latest read is shown.
        if (generation == self->m_generation)
            self->showRead(read);
    });
}

void LxDeckDetailCollectionWidget::showRead(const ResultOf<std::shared_ptr<CardRows>>& read)
{
    // A failed read is said; the cards shown stay.
    m_readFailed = !read.ok();
    if (!read.ok()) {
        app().toast(read.shownMessage());
    } else {
        // A grid that held no cards gets setCards; one already showing cards gets replaceCards
        // with the new list.
        const bool first = m_cards->isEmpty();
        m_cards = read.data;
        if (first)
            m_grid->setCards(m_cards);
        else
            m_grid->replaceCards(m_cards);
    }
    m_count->setText(countText());
    // A failed read shows the error text in the count, not the empty line, even when no cards are
    // held.
    m_empty->setVisible(m_cards->isEmpty() && !m_readFailed);
}

void LxDeckDetailCollectionWidget::openCard(int index)
{
    // Out-of-range indexes from the grid are ignored.
    if (index < 0 || index >= m_cards->size())
        return;
    // What the pager changes is read again by the deck page when it is shown again.
    app().routerPush(this, new LxReviewCardsWidget(m_cards, index));
}
