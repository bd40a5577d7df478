#pragma once

#include "service/cards/CardListQuery.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

// The rows of a card list as the card pages and the review pager use them: by index, with the
// list's true length. Either all rows are held (a list handed over whole), or the list is read
// a page at a time as rows are asked for, each page after the key of the row before it when that
// row is at hand; only a few pages are kept, so memory does not grow with the list.
//
// A row changed through `operator[]` keeps the change until the list is dropped. `removeAt` is
// for a card that left the source too (deleted): later pages are read again and move up.
//
// A list given a background reader (`setFetch`) can also be asked for pages without waiting
// (`request`): a grid shows the rows at hand (`ready`) and is told when more arrive, so a page
// read never holds up the thread that shows the list. `at` still reads at once what is missing.
class CardRows : public std::enable_shared_from_this<CardRows> {
public:
    // A page of `limit` rows from `offset`, or after `after` (the key of the row before it) when
    // that is given, `offset` then counting on from there.
    using Reader
        = std::function<ResultOf<CardPageRows>(qint64 offset, qint64 limit, const QVariantList& after)>;
    using IdReader = std::function<ResultOf<QList<qint64>>()>;
    using IdsDone = std::function<void(const ResultOf<QList<qint64>>&)>;
    // Reads every id like `IdReader`, elsewhere, and hands them to `done` on the list's thread
    // later (or never, when the reader is gone).
    using IdsFetch = std::function<void(IdsDone done)>;
    // Reads a page like `Reader`, elsewhere, and hands it to `done` on the list's thread later
    // (or never, when the reader is gone).
    using PageDone = std::function<void(const ResultOf<CardPageRows>&)>;
    using Fetch = std::function<void(qint64 offset, qint64 limit, const QVariantList& after, PageDone done)>;

    static constexpr qint64 kPageSize = 100;
    // Pages kept in memory beyond the changed rows.
    static constexpr int kKeptPages = 12;

    CardRows() = default;
    explicit CardRows(QList<QVariantMap> rows);
    // Shares the list with whoever else holds it: changes on either side show on the other.
    explicit CardRows(std::shared_ptr<QList<QVariantMap>> rows);
    // A list of `count` rows of which `first` (with their keys) are read already.
    CardRows(qint64 count, CardPageRows first, Reader reader, IdReader ids = {});

    // A list read through CardListQuery on `db` from the start the query gave.
    static std::shared_ptr<CardRows> ofQuery(DbService& db, const CardListSpec& spec, CardListStart start);

    qint64 size() const;
    bool isEmpty() const { return size() == 0; }
    // The row at the index, read when not at hand; empty outside the list or when it cannot be read.
    QVariantMap at(qint64 index) const;
    // The same, with a page that cannot be read given as its failure (a storage error), so that a
    // row not read is never taken for an empty one. Empty and successful outside the list.
    ResultOf<QVariantMap> read(qint64 index) const;
    QVariantMap first() const { return at(0); }
    // The row to change in place; the change stays.
    QVariantMap& operator[](qint64 index);
    void removeAt(qint64 index);
    // The row at the index when it is at hand (always, for a list held whole), without reading.
    std::optional<QVariantMap> ready(qint64 index) const;
    // Pages are read in the background by `fetch` when `request`ed. Only for a list held in a
    // shared pointer; ignored for a list held whole.
    void setFetch(Fetch fetch);
    bool fetchesInBackground() const { return m_reader && m_fetch; }
    // Asks for the rows `first` to `last` that are not at hand: their pages are read in the
    // background, each page after the key of the one before it when that one is at hand (a page
    // whose previous page is still coming waits for it: ask again when `arrived` runs).
    // `arrived` runs on this thread after each page is stored or has failed. A page whose read
    // keeps failing is not asked again while it stays within the rows asked for (`readFailed`);
    // once a request leaves it out, the next one that includes it reads it again. Without a
    // background reader, nothing happens.
    void request(qint64 first, qint64 last, std::function<void()> arrived);
    // Whether the row's page could not be read in the background: the row is not at hand and
    // will not be until it is asked for again after leaving the rows asked for.
    bool readFailed(qint64 index) const;
    // Pages asked for and not yet arrived.
    int pendingPages() const { return int(m_pending.size()); }
    // Every card id of the list (read in one query for a paged list; none when it fails).
    QList<qint64> ids() const;
    // The ids of a paged list are read in the background by `fetch` when asked with `readIds`.
    void setIdsFetch(IdsFetch fetch) { m_idsFetch = std::move(fetch); }
    // Every card id of the list, or the failure of their read: at once for a list held whole,
    // else in the background when the list has an ids fetch.
    void readIds(IdsDone done) const;
    // Every row (reads the whole list).
    QList<QVariantMap> toList() const;
    // Whether every row is held in memory.
    bool isWhole() const { return !m_reader; }
    // The rows held now (read pages and changed rows), for tests of the memory bound.
    qint64 heldRows() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QVariantMap;
        using difference_type = qint64;
        using pointer = const QVariantMap*;
        using reference = QVariantMap;
        const_iterator(const CardRows* rows, qint64 index)
            : m_rows(rows)
            , m_index(index)
        {
        }
        QVariantMap operator*() const { return m_rows->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const CardRows* m_rows;
        qint64 m_index;
    };
    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, size() }; }

private:
    struct Page {
        QList<QVariantMap> rows;
        QList<QVariantList> keys;
    };
    const QVariantMap* cached(qint64 index) const;
    // Reads the page; a failure stores nothing, so the page is read again when next asked for.
    ResultOf<bool> load(qint64 pageNo) const;
    void trim(qint64 nearPage) const;

    // Never null: a list made empty (a read that failed) is an empty whole list.
    std::shared_ptr<QList<QVariantMap>> m_whole = std::make_shared<QList<QVariantMap>>();
    qint64 m_count = 0;
    Reader m_reader;
    IdReader m_ids;
    IdsFetch m_idsFetch;
    Fetch m_fetch;
    mutable std::map<qint64, Page> m_pages;
    // Pages read in the background and not yet stored; answers given before the last removal
    // (`m_epoch` then differs) are dropped, since the rows they hold moved.
    std::set<qint64> m_pending;
    // Background pages whose read failed, with how often: a failed page is asked again (a
    // lock held for a moment by a writer) a few times before it is given up as failed.
    mutable std::map<qint64, int> m_failedReads;
    mutable std::set<qint64> m_failedPages;
    quint64 m_epoch = 0;
    // Rows changed in place, by index.
    std::map<qint64, QVariantMap> m_changed;
};
