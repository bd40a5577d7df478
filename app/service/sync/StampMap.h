#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// Record id (as text) to modification stamp; a record without a readable stamp maps to nothing
// and always counts as changed.
//
// A map of a collection's rows holds an entry for every card, note and review: millions on a
// large collection. Ids written as plain integers (all of them, but for odd text in a cache
// file) are kept as two integers each in one sorted array; other keys in a map of their own.
// It reads like a map of text keys in their text order, and inserts are gathered and sorted in
// one go when the map is next read. A map is not to be read from two threads at once.
class StampMap {
public:
    using Stamp = std::optional<qint64>;

    StampMap() = default;
    StampMap(std::initializer_list<std::pair<QString, Stamp>> entries);
    StampMap(const StampMap& other) = default;
    StampMap& operator=(const StampMap& other) = default;
    // A map moved from is empty.
    StampMap(StampMap&& other) noexcept;
    StampMap& operator=(StampMap&& other) noexcept;

    // Sets the stamp of a key (replacing the one it had); removes a key (nothing if absent).
    void insert(const QString& key, Stamp stamp);
    void remove(const QString& key);

    bool contains(const QString& key) const;
    // The key's stamp; nothing when the key is absent too.
    Stamp value(const QString& key) const;
    qsizetype size() const;
    // Every key, in order.
    QList<QString> keys() const;
    bool isEmpty() const { return size() == 0; }
    // The bytes the entries take (the array's capacity and the other keys' map).
    qsizetype bytesUsed() const;

    // Walks the entries in the order of their keys' text.
    class const_iterator {
    public:
        QString key() const;
        Stamp value() const;
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const
        {
            return m_id == other.m_id && m_text == other.m_text;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        friend class StampMap;
        const_iterator(const StampMap* map, std::size_t id, QMap<QString, Stamp>::const_iterator text);
        void skipRemoved();
        bool onId() const; // the entry is the array's (not the other keys')

        const StampMap* m_map = nullptr;
        std::size_t m_id = 0;
        QMap<QString, Stamp>::const_iterator m_text;
    };
    const_iterator cbegin() const;
    const_iterator cend() const;
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator constFind(const QString& key) const;

    bool operator==(const StampMap& other) const;

    // What a map held that the rows it was made into (becomeRows) differ in.
    struct Difference {
        // Ids whose stamp differs or is missing on either side, and ids the map lacked; in the
        // rows' order.
        QList<qint64> changed;
        // Ids the map held that are not among the rows (keys that are not plain ids go unlisted
        // but for those that read as a number).
        QList<qint64> deleted;
    };
    // Calls `row` with each row's id and stamp, each id once.
    using RowWalk = std::function<void(const std::function<void(qint64 id, Stamp stamp)>& row)>;
    // Makes this the map of the rows the walk gives, one row at a time, and says how it
    // differed from them. Comparing a collection of millions of rows with what the server holds
    // so needs no second map of them.
    Difference becomeRows(const RowWalk& walk);
    // Walks the rows against the map without changing it: `row` is told of each row the stamp
    // the map holds for its id (nullptr when it holds none), then `unheld` is told of each id
    // the map holds that no row had (keys that are not plain ids only when they read as one).
    void compareRows(const RowWalk& walk, const std::function<void(qint64 id, Stamp stamp, const Stamp* held)>& row,
        const std::function<void(qint64 id, Stamp stamp)>& unheld) const;
    // Room for this many entries in all, so that a map read whole is not copied as it grows.
    void reserve(qsizetype entries) { m_ids.reserve(std::size_t(qMax<qsizetype>(entries, 0))); }

private:
    struct Entry {
        qint64 id;
        qint64 stamp; // kNoStamp or kRemoved besides real stamps
    };
    static constexpr qint64 kNoStamp = std::numeric_limits<qint64>::min();
    static constexpr qint64 kRemoved = std::numeric_limits<qint64>::min() + 1;
    static bool before(qint64 a, qint64 b); // a's text sorts before b's
    static std::optional<qint64> idOf(const QString& key); // the integer the key is the text of
    // Sorts the entries inserted since the last read into the array; drops removed entries.
    void settle() const;
    // The live array entry of an id, or nullptr.
    const Entry* findId(qint64 id) const;
    // The entry of an id among the sorted ones, removed or not, without sorting in the rest.
    Entry* findSorted(qint64 id);

    mutable std::vector<Entry> m_ids;
    mutable std::size_t m_sorted = 0; // m_ids[0, m_sorted) is sorted and has no duplicates
    mutable std::size_t m_removed = 0; // removed entries among the sorted ones
    QMap<QString, Stamp> m_texts;
};
