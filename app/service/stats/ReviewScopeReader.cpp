/*
 * Reads the statistics from an SQLite collection. Statements are owned by the Statement wrapper,
 * and single counts go through countOf. The review log is read once in id order: readDays feeds it
 * to ReviewDays, filtered by a deck's CardIdSet, and readMemoryCurve feeds it to
 * MemoryCurve::ReviewHistory. Any failed prepare or step gives the caller nothing, after which
 * logFailure can report the connection's error.
 */
#include "service/stats/ReviewScopeReader.h"

#include "common/Log.h"

#include <QStringList>
#include <array>
#include <sqlite3.h>

namespace {

class Statement {
public:
    Statement(sqlite3* handle, const char* sql)
    {
        // On a failed prepare the statement is finalized and cleared, so the object tests false.
        if (sqlite3_prepare_v2(handle, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    // Finalizing a null statement does nothing in SQLite.
    ~Statement() { sqlite3_finalize(m_statement); }
    // Not copyable, so each statement is finalized once.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_statement != nullptr; }
    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

QByteArray idsJson(const QList<qint64>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts.append(QString::number(id));
    // Gives a JSON array such as "[3,7]" for json_each, so one text parameter carries any number
    // of ids; no ids give "[]", which matches nothing.
    return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(','))).toUtf8();
}

std::optional<qint64> countOf(sqlite3* handle, const char* sql, const QByteArray* bound = nullptr)
{
    Statement statement(handle, sql);
    if (!statement)
        return std::nullopt;
    if (bound)
        sqlite3_bind_text(statement.get(), 1, bound->constData(), int(bound->size()), SQLITE_TRANSIENT);
    // An empty result and an error both give nothing.
    if (sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// Sums the log's rows in id order into days; with `scopeCards`, only the rows of those cards.
// Nothing when the read fails, or when the running study times do not hold (see ReviewDays).
std::optional<ReviewLogFigures> readDays(
    sqlite3* handle, const CardIdSet* scopeCards, qint64 collectionCards, ReviewDays::Times times)
{
    // The rows are taken in batches: the cards of a batch are asked of the card sets ahead of
    // their look-ups, so that the sets' memory is fetched while SQLite steps to the next rows.
    struct Row {
        qint64 id;
        qint64 card;
        int ease;
    };
    // The batch is refilled from its start after each flush, so at most 64 rows wait between a
    // prefetch and its look-up.
    std::array<Row, 64> batch;
    size_t batched = 0;
    ReviewDays days(times);
    // Without a scope every card of the collection may appear, so the collection's count is
    // reserved.
    days.reserveCards(scopeCards ? qint64(scopeCards->size()) : collectionCards);
    const auto addBatch = [&] {
        for (size_t i = 0; i < batched; ++i) {
            const Row& row = batch[i];
            // Without scope cards, every row counts.
            if (!scopeCards || scopeCards->contains(row.card))
                days.add(row.id, row.card, row.ease);
        }
        batched = 0;
    };
    Statement statement(handle, "SELECT id, cid, ease FROM revlog ORDER BY id");
    if (!statement)
        return std::nullopt;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Row& row = batch[batched++];
        row = { sqlite3_column_int64(statement.get(), 0), sqlite3_column_int64(statement.get(), 1),
            sqlite3_column_int(statement.get(), 2) };
        if (scopeCards)
            scopeCards->prefetch(row.card);
        days.prefetchCard(row.card);
        // A full batch is flushed before the next row would overwrite it.
        if (batched == batch.size())
            addBatch();
    }
    // A failed step returns before the rows still in the batch are added.
    if (step != SQLITE_DONE)
        return std::nullopt;
    // Adds the last, partly filled batch.
    addBatch();
    // Only the running mode depends on time order; with Times::Kept each day's times are sorted,
    // so the flag is not checked.
    if (times == ReviewDays::Times::Running && !days.inTimeOrder())
        return std::nullopt;
    return days.finish();
}

} // namespace

std::optional<ReviewScope> ReviewScopeReader::read(sqlite3* handle, const std::optional<QList<qint64>>& deckIds)
{
    // Without deck ids the text stays empty and is never bound.
    const QByteArray ids = deckIds ? idsJson(*deckIds) : QByteArray();
    // A deck's cards are read first and its rows picked out of the one pass over the log in id
    // order: looking the rows up card by card through the card index and sorting them after
    // takes several times longer on a large log.
    CardIdSet deckCards;
    if (deckIds) {
        Statement cards(handle, "SELECT id FROM cards WHERE did IN (SELECT value FROM json_each(?))");
        if (!cards)
            return std::nullopt;
        sqlite3_bind_text(cards.get(), 1, ids.constData(), int(ids.size()), SQLITE_TRANSIENT);
        int step;
        while ((step = sqlite3_step(cards.get())) == SQLITE_ROW)
            deckCards.insert(sqlite3_column_int64(cards.get(), 0));
        if (step != SQLITE_DONE)
            return std::nullopt;
    }
    const std::optional<qint64> cards = countOf(handle, "SELECT count(*) FROM cards");
    if (!cards)
        return std::nullopt;
    // A null scope means every row of the log is summed.
    const CardIdSet* scopeCards = deckIds ? &deckCards : nullptr;
    std::optional<ReviewLogFigures> log = readDays(handle, scopeCards, *cards, ReviewDays::Times::Running);
    // The retry reads the whole log a second time, with every day's times kept.
    if (!log) // rows out of time order on a day (or a failed read): again, keeping every time
        log = readDays(handle, scopeCards, *cards, ReviewDays::Times::Kept);
    if (!log)
        return std::nullopt;
    ReviewScope scope;
    scope.log = std::move(*log);
    // The mastered cards are counted in the scope's decks, while the card count beside them stays
    // the collection's.
    const std::optional<qint64> mastered = deckIds
        ? countOf(handle,
              "SELECT count(*) FROM cards WHERE type = 2 AND ivl >= 10 AND did IN (SELECT value FROM json_each(?))",
              &ids)
        : countOf(handle, "SELECT count(*) FROM cards WHERE type = 2 AND ivl >= 10");
    if (!mastered)
        return std::nullopt;
    scope.mastered = *mastered;
    scope.collectionCards = *cards;
    return scope;
}

void ReviewScopeReader::logFailure(sqlite3* handle)
{
    // sqlite3_errmsg reports the connection's latest error, so this must run before another call
    // on the handle.
    applog::e(QStringLiteral("statistics read failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle))));
}

std::optional<MasterySplit> ReviewScopeReader::readMastery(sqlite3* handle)
{
    const auto total = countOf(handle, "SELECT count(*) FROM cards");
    const auto fresh = countOf(handle, "SELECT count(*) FROM cards WHERE queue = 0");
    const auto learning = countOf(handle, "SELECT count(*) FROM cards WHERE queue != 0 AND ivl < 10");
    const auto mastered = countOf(handle, "SELECT count(*) FROM cards WHERE type = 2 AND ivl >= 10");
    // The four counts are separate queries, and any single failure gives nothing.
    if (!total || !fresh || !learning || !mastered)
        return std::nullopt;
    return MasterySplit { *total, *fresh, *learning, *mastered };
}

std::optional<qint64> ReviewScopeReader::reviewedCards(sqlite3* handle)
{
    return countOf(handle, "SELECT count(DISTINCT cid) FROM revlog");
}

std::optional<MemoryCurveFigures> ReviewScopeReader::readMemoryCurve(sqlite3* handle)
{
    MemoryCurveFigures figures;
    const auto mastered = countOf(handle, "SELECT count(*) FROM cards WHERE type = 2 AND ivl >= 10");
    const auto reviewed = reviewedCards(handle);
    if (!mastered || !reviewed)
        return std::nullopt;
    figures.masteredCards = *mastered;
    figures.reviewedCards = *reviewed;

    QList<qint64> cardIds;
    {
        // This statement lives in its own block, so it is finalized before the review-log
        // statement is prepared.
        Statement cards(handle, "SELECT id FROM cards ORDER BY id");
        if (!cards)
            return std::nullopt;
        int step;
        while ((step = sqlite3_step(cards.get())) == SQLITE_ROW)
            cardIds.append(sqlite3_column_int64(cards.get(), 0));
        if (step != SQLITE_DONE)
            return std::nullopt;
    }
    // The collection's card count is taken before the ids move into the history.
    figures.totalCards = cardIds.size();
    MemoryCurve::ReviewHistory history(std::move(cardIds));
    Statement rows(handle, "SELECT id, cid, ivl FROM revlog ORDER BY id");
    if (!rows)
        return std::nullopt;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
        history.add(sqlite3_column_int64(rows.get(), 0), sqlite3_column_int64(rows.get(), 1),
            sqlite3_column_int64(rows.get(), 2));
    // A failed step discards the days added so far.
    if (step != SQLITE_DONE)
        return std::nullopt;
    figures.reviewDays = history.finish();
    return figures;
}
