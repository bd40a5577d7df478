/*
 * Serves a card list's rows by index, either from one shared whole list or, when a Reader is
 * given, from pages of kPageSize rows kept in an ordered map that is trimmed to kKeptPages around
 * the latest read. A lookup checks rows changed in place first, then the page map. `at` and `read`
 * load a missing page at once through `load`, while `request` hands pages to the background Fetch
 * and stores each answer in its callback unless a removal has bumped `m_epoch` in between. Failed
 * background reads are counted per page, and after three the page is parked in m_failedPages until
 * a request leaves it out.
 */
#include "service/cards/CardRows.h"

#include "common/Log.h"

#include <algorithm>

// Owns the rows alone; with no reader the list is whole and m_count plays no part.
CardRows::CardRows(QList<QVariantMap> rows)
    : m_whole(std::make_shared<QList<QVariantMap>>(std::move(rows)))
{
}

// A null pointer gets an empty list of its own, which keeps m_whole non-null for size() and at().
CardRows::CardRows(std::shared_ptr<QList<QVariantMap>> rows)
    : m_whole(rows ? std::move(rows) : std::make_shared<QList<QVariantMap>>())
{
}

// A negative count becomes 0. Without a reader there is nothing to page, so the first rows become
// the whole list and the count is ignored.
CardRows::CardRows(qint64 count, CardPageRows first, Reader reader, IdReader ids)
    : m_count(std::max<qint64>(0, count))
    , m_reader(std::move(reader))
    , m_ids(std::move(ids))
{
    if (!m_reader) {
        m_whole = std::make_shared<QList<QVariantMap>>(std::move(first.rows));
        return;
    }
    // The first rows fill the first pages.
    for (qint64 start = 0; start < first.rows.size(); start += kPageSize) {
        Page& page = m_pages[start / kPageSize];
        page.rows = first.rows.mid(start, kPageSize);
        page.keys = first.keys.mid(start, kPageSize);
    }
}

std::shared_ptr<CardRows> CardRows::ofQuery(
    DbService& collection, const CardListSpec& spec, CardListStart start)
{
    // A query that already returned every row needs no reader, so the list is held whole.
    if (start.complete)
        return std::make_shared<CardRows>(std::move(start.first.rows));
    DbService* db = &collection;
    // Both readers hold the DbService by pointer, so the collection must outlive the returned
    // list; each call builds a fresh CardListQuery.
    Reader reader = [db, spec](qint64 offset, qint64 limit, const QVariantList& after) {
        return CardListQuery(*db).page(spec, { offset, limit }, after);
    };
    IdReader ids = [db, spec] { return CardListQuery(*db).ids(spec); };
    return std::make_shared<CardRows>(start.count, std::move(start.first), std::move(reader), std::move(ids));
}

qint64 CardRows::size() const
{
    // A paged list answers with the count it was given, less removals, not with the rows it holds.
    return m_reader ? m_count : m_whole->size();
}

const QVariantMap* CardRows::cached(qint64 index) const
{
    // A changed row wins over its page, so an edit survives the page being trimmed or read again.
    if (auto changed = m_changed.find(index); changed != m_changed.end())
        return &changed->second;
    auto page = m_pages.find(index / kPageSize);
    if (page == m_pages.end())
        return nullptr;
    // Example: index 234 is page 2, slot 34.
    const qint64 at = index % kPageSize;
    // A page read short (the source lost rows since it was counted) has no row there: read it again.
    return at < page->second.rows.size() ? &page->second.rows[at] : nullptr;
}

std::optional<QVariantMap> CardRows::ready(qint64 index) const
{
    // Never reads: a paged row with no change and no kept page gives nullopt.
    if (index < 0 || index >= size())
        return std::nullopt;
    if (!m_reader)
        return m_whole->at(index);
    if (const QVariantMap* row = cached(index))
        return *row;
    return std::nullopt;
}

void CardRows::setFetch(Fetch fetch)
{
    m_fetch = std::move(fetch);
}

namespace {
constexpr int kReadAttempts = 3;
}

void CardRows::request(qint64 first, qint64 last, std::function<void()> arrived)
{
    // A whole list, or a paged one with no Fetch set, returns here without calling `arrived`.
    if (!fetchesInBackground())
        return;
    // The callback holds only a weak pointer, so a list dropped before its page arrives is not
    // touched; a list not owned by a shared_ptr has an expired weak pointer and asks for nothing.
    const std::weak_ptr<CardRows> weak = weak_from_this();
    if (weak.expired())
        return;
    // Example: first=-5 and last=1000 on 350 rows becomes 0..349, which is pages 0 to 3.
    first = std::max<qint64>(0, first);
    last = std::min(last, size() - 1);
    if (first > last)
        return;
    // A failed page left out of this request has gone out of view: it is read again when asked
    // for next.
    const auto outside = [&](qint64 pageNo) { return pageNo < first / kPageSize || pageNo > last / kPageSize; };
    std::erase_if(m_failedPages, outside);
    std::erase_if(m_failedReads, [&](const auto& entry) { return outside(entry.first); });
    for (qint64 pageNo = first / kPageSize; pageNo <= last / kPageSize; ++pageNo) {
        // A page that came back short stays so until the list is read again: asking once more
        // would only bring the same rows.
        if (m_pages.contains(pageNo) || m_pending.contains(pageNo) || m_failedPages.contains(pageNo))
            continue;
        // Waiting for the previous page lets this one start from that page's last key instead of
        // an offset; the caller asks again when `arrived` runs.
        if (m_pending.contains(pageNo - 1))
            continue;
        const qint64 start = pageNo * kPageSize;
        // The last page asks only for what remains: with 350 rows, page 3 asks for 50.
        const qint64 limit = std::min(kPageSize, m_count - start);
        QVariantList after;
        if (auto previous = m_pages.find(pageNo - 1);
            pageNo > 0 && previous != m_pages.end() && previous->second.keys.size() == kPageSize)
            after = previous->second.keys.last();
        m_pending.insert(pageNo);
        const quint64 epoch = m_epoch;
        // With a key, offset 0 counts on from that key; without one, the page's absolute start is
        // used.
        m_fetch(after.isEmpty() ? start : 0, limit, after,
            [weak, pageNo, epoch, arrived](const ResultOf<CardPageRows>& result) {
                const std::shared_ptr<CardRows> self = weak.lock();
                // An answer from before a removal is dropped because its rows belong to old
                // indices; the removal already cleared m_pending.
                if (!self || self->m_epoch != epoch)
                    return;
                self->m_pending.erase(pageNo);
                if (!result.ok()) {
                    applog::e(QStringLiteral("card list page %1: %2").arg(pageNo).arg(result.message));
                    // Left out of the pages, so the next request for its rows reads it again; one
                    // that keeps failing waits until it is asked for anew.
                    if (++self->m_failedReads[pageNo] >= kReadAttempts) {
                        self->m_failedReads.erase(pageNo);
                        self->m_failedPages.insert(pageNo);
                    }
                    if (arrived)
                        arrived();
                    return;
                }
                // A success forgets every earlier failure of the page.
                self->m_failedReads.erase(pageNo);
                self->m_failedPages.erase(pageNo);
                Page page;
                page.rows = result.data.rows;
                page.keys = result.data.keys;
                self->m_pages[pageNo] = std::move(page);
                self->trim(pageNo);
                if (arrived)
                    arrived();
            });
    }
}

bool CardRows::readFailed(qint64 index) const
{
    // True only for a paged row whose page is parked as failed and that no changed row or kept
    // page covers.
    return m_reader && index >= 0 && index < size() && m_failedPages.contains(index / kPageSize)
        && !cached(index);
}

QVariantMap CardRows::at(qint64 index) const
{
    // Drops the error, so a failed read and a row outside the list both give an empty map.
    return read(index).data;
}

ResultOf<QVariantMap> CardRows::read(qint64 index) const
{
    if (index < 0 || index >= size())
        return ResultOf<QVariantMap>::success();
    if (!m_reader)
        return ResultOf<QVariantMap>::success(m_whole->at(index));
    if (const QVariantMap* row = cached(index))
        return ResultOf<QVariantMap>::success(*row);
    // Reads the whole page holding the row, on the caller's thread.
    const auto page = load(index / kPageSize);
    if (!page.ok())
        return page.with(QVariantMap());
    const QVariantMap* row = cached(index);
    // A page that came back short leaves the row missing, and it is given as an empty row with
    // success.
    return ResultOf<QVariantMap>::success(row ? *row : QVariantMap());
}

ResultOf<bool> CardRows::load(qint64 pageNo) const
{
    const qint64 start = pageNo * kPageSize;
    const qint64 limit = std::min(kPageSize, m_count - start);
    // A page lying wholly past the counted end has nothing to read.
    if (limit <= 0)
        return ResultOf<bool>::success(true);
    // Right after a full page at hand the next one is read from its last key: no rows are counted
    // from the top of the list.
    QVariantList after;
    if (auto previous = m_pages.find(pageNo - 1);
        pageNo > 0 && previous != m_pages.end() && previous->second.keys.size() == kPageSize)
        after = previous->second.keys.last();
    auto result = after.isEmpty() ? m_reader(start, limit, {}) : m_reader(0, limit, after);
    if (!result.ok())
        return result.with(false);
    Page page;
    page.rows = std::move(result.data.rows);
    page.keys = std::move(result.data.keys);
    // Storing here leaves m_pending alone; a background answer for the same page that arrives
    // later overwrites it.
    m_pages[pageNo] = std::move(page);
    m_failedPages.erase(pageNo);
    m_failedReads.erase(pageNo);
    trim(pageNo);
    return ResultOf<bool>::success(true);
}

void CardRows::trim(qint64 nearPage) const
{
    // The pages farthest from the one just read go first.
    while (int(m_pages.size()) > kKeptPages) {
        const auto first = m_pages.begin();
        const auto last = std::prev(m_pages.end());
        if (nearPage - first->first >= last->first - nearPage)
            m_pages.erase(first);
        else
            m_pages.erase(last);
    }
}

QVariantMap& CardRows::operator[](qint64 index)
{
    // A whole list hands out its own row, so the change shows to everyone sharing m_whole.
    if (!m_reader)
        return (*m_whole)[index];
    auto changed = m_changed.find(index);
    // The row is read once, possibly from storage, and copied into m_changed, where it stays
    // through trims and re-reads.
    if (changed == m_changed.end())
        changed = m_changed.emplace(index, at(index)).first;
    return changed->second;
}

void CardRows::removeAt(qint64 index)
{
    if (index < 0 || index >= size())
        return;
    if (!m_reader) {
        m_whole->removeAt(index);
        return;
    }
    --m_count;
    // The pages from the one that held the row are read again: the rows after it moved up.
    m_pages.erase(m_pages.lower_bound(index / kPageSize), m_pages.end());
    m_failedPages.erase(m_failedPages.lower_bound(index / kPageSize), m_failedPages.end());
    m_failedReads.erase(m_failedReads.lower_bound(index / kPageSize), m_failedReads.end());
    // Answers still on their way can no longer be placed: the epoch bump makes their callbacks
    // return, and clearing m_pending lets those pages be asked for again.
    m_pending.clear();
    ++m_epoch;
    std::map<qint64, QVariantMap> changed;
    // Example: with changes at 3 and 7, removing 5 keeps 3 and moves 7 to 6; a change at 5 itself
    // is dropped.
    for (auto& [at, row] : m_changed) {
        if (at != index)
            changed.emplace(at > index ? at - 1 : at, std::move(row));
    }
    m_changed = std::move(changed);
}

QList<qint64> CardRows::ids() const
{
    QList<qint64> ids;
    // A paged list with an id reader answers in one query; only the data is returned and the error
    // is dropped.
    if (m_reader && m_ids)
        return m_ids().data;
    ids.reserve(size());
    // Otherwise every row goes through at(), which loads each missing page in turn.
    for (qint64 i = 0; i < size(); ++i)
        ids.append(at(i).value("id").toLongLong());
    return ids;
}

void CardRows::readIds(IdsDone done) const
{
    if (!done)
        return;
    // The background ids fetch is preferred, then the direct id reader, then a walk over every
    // row.
    if (m_reader && m_idsFetch) {
        m_idsFetch(std::move(done));
        return;
    }
    if (m_reader && m_ids) {
        done(m_ids());
        return;
    }
    QList<qint64> ids;
    ids.reserve(size());
    for (qint64 i = 0; i < size(); ++i) {
        const ResultOf<QVariantMap> row = read(i);
        // The first row that fails stops the walk and reports its failure with no ids.
        if (!row.ok()) {
            done(row.with(QList<qint64>()));
            return;
        }
        ids.append(row.data.value("id").toLongLong());
    }
    done(ResultOf<QList<qint64>>::success(ids));
}

QList<QVariantMap> CardRows::toList() const
{
    if (!m_reader)
        return *m_whole;
    QList<QVariantMap> rows;
    rows.reserve(size());
    // Reads every page in order, so only the last kKeptPages stay held afterwards.
    for (qint64 i = 0; i < size(); ++i)
        rows.append(at(i));
    return rows;
}

qint64 CardRows::heldRows() const
{
    if (!m_reader)
        return m_whole->size();
    // Changed rows count even when their page is also held.
    qint64 held = qint64(m_changed.size());
    for (const auto& [pageNo, page] : m_pages)
        held += page.rows.size();
    return held;
}
