#include "service/sync/StampMap.h"

#include <algorithm>
#include <limits>

namespace {

constexpr quint64 kPowersOfTen[20] = { 1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
    10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL };

// The decimal digits of a magnitude.
int digitsOf(quint64 magnitude)
{
    int digits = 1;
    while (digits < 20 && magnitude >= kPowersOfTen[digits])
        ++digits;
    return digits;
}

} // namespace

StampMap::StampMap(std::initializer_list<std::pair<QString, Stamp>> entries)
{
    for (const auto& [key, stamp] : entries)
        insert(key, stamp);
}

StampMap::StampMap(StampMap&& other) noexcept
    : m_ids(std::move(other.m_ids))
    , m_sorted(std::exchange(other.m_sorted, 0))
    , m_removed(std::exchange(other.m_removed, 0))
    , m_texts(std::move(other.m_texts))
{
    other.m_ids.clear();
    other.m_texts.clear();
}

StampMap& StampMap::operator=(StampMap&& other) noexcept
{
    if (this != &other) {
        m_ids = std::move(other.m_ids);
        m_sorted = std::exchange(other.m_sorted, 0);
        m_removed = std::exchange(other.m_removed, 0);
        m_texts = std::move(other.m_texts);
        other.m_ids.clear();
        other.m_texts.clear();
    }
    return *this;
}

bool StampMap::before(qint64 a, qint64 b)
{
    // "-" sorts before every digit; among negative numbers the digits after it decide.
    if ((a < 0) != (b < 0))
        return a < 0;
    const quint64 ma = a < 0 ? quint64(0) - quint64(a) : quint64(a);
    const quint64 mb = b < 0 ? quint64(0) - quint64(b) : quint64(b);
    const int da = digitsOf(ma);
    const int db = digitsOf(mb);
    if (da == db)
        return ma < mb;
    // Each magnitude's digits read as the first 19 digits of a number: the two compare as their
    // texts do up to the shorter one's length, and a text meets its own prefix, the shorter first.
    const quint64 la = ma * kPowersOfTen[19 - da];
    const quint64 lb = mb * kPowersOfTen[19 - db];
    return la != lb ? la < lb : da < db;
}

std::optional<qint64> StampMap::idOf(const QString& key)
{
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    if (!ok || key != QString::number(id))
        return std::nullopt;
    return id;
}

void StampMap::insert(const QString& key, Stamp stamp)
{
    const std::optional<qint64> id = idOf(key);
    // A stamp that is one of the array's marks goes with the other keys.
    if (!id || (stamp && (*stamp == kNoStamp || *stamp == kRemoved))) {
        if (id)
            remove(key);
        m_texts.insert(key, stamp);
        return;
    }
    if (!m_texts.isEmpty())
        m_texts.remove(key);
    m_ids.push_back({ *id, stamp ? *stamp : kNoStamp });
}

void StampMap::remove(const QString& key)
{
    m_texts.remove(key);
    const std::optional<qint64> id = idOf(key);
    if (!id)
        return;
    settle();
    if (auto* entry = const_cast<Entry*>(findId(*id))) {
        entry->stamp = kRemoved;
        ++m_removed;
    }
}

void StampMap::settle() const
{
    if (m_sorted == m_ids.size())
        return;
    const auto byText = [](const Entry& a, const Entry& b) { return before(a.id, b.id); };
    const auto middle = m_ids.begin() + qsizetype(m_sorted);
    // Entries mostly come in order (a cache file is written so, a table read so): then there is
    // nothing to sort, and no buffer of the sort beside a map of millions.
    const bool inOrder = std::is_sorted(middle, m_ids.end(), byText)
        && (m_sorted == 0 || before(m_ids[m_sorted - 1].id, middle->id));
    if (!inOrder) {
        // Stable, so that of two entries of one id the later comes last and is kept.
        std::stable_sort(middle, m_ids.end(), byText);
        std::inplace_merge(m_ids.begin(), middle, m_ids.end(), byText);
    }
    // Of each run of one id the last entry is the latest; removed entries go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (i + 1 < m_ids.size() && m_ids[i + 1].id == m_ids[i].id)
            continue;
        if (m_ids[i].stamp != kRemoved)
            m_ids[kept++] = m_ids[i];
    }
    m_ids.resize(kept);
    m_sorted = m_ids.size();
    m_removed = 0;
}

const StampMap::Entry* StampMap::findId(qint64 id) const
{
    settle();
    const auto found = std::lower_bound(m_ids.cbegin(), m_ids.cend(), id,
        [](const Entry& entry, qint64 wanted) { return before(entry.id, wanted); });
    if (found == m_ids.cend() || found->id != id || found->stamp == kRemoved)
        return nullptr;
    return &*found;
}

StampMap::Entry* StampMap::findSorted(qint64 id)
{
    const auto end = m_ids.begin() + qsizetype(m_sorted);
    const auto found = std::lower_bound(m_ids.begin(), end, id,
        [](const Entry& entry, qint64 wanted) { return before(entry.id, wanted); });
    return found != end && found->id == id ? &*found : nullptr;
}

StampMap::Difference StampMap::becomeRows(const RowWalk& walk)
{
    settle();
    const std::size_t held = m_sorted;
    std::vector<bool> seen(held, false);
    QMap<QString, Stamp> texts = std::exchange(m_texts, {});
    Difference difference;
    // Rows new to the map go after the sorted entries (sorted in at the next read); a stamp that
    // is one of the array's marks goes with the other keys, as insert puts it.
    QList<std::pair<qint64, Stamp>> marked;
    walk([&](qint64 id, Stamp stamp) {
        Stamp before;
        bool known = false;
        Entry* entry = findSorted(id);
        if (entry && entry->stamp == kRemoved)
            entry = nullptr; // removed, not yet dropped: the id is found among the other keys or is new
        if (entry) {
            known = true;
            before = entry->stamp == kNoStamp ? std::nullopt : Stamp(entry->stamp);
            seen[std::size_t(entry - m_ids.data())] = true;
        } else if (!texts.isEmpty()) {
            const auto text = texts.find(QString::number(id));
            if (text != texts.end()) {
                known = true;
                before = text.value();
                texts.erase(text);
            }
        }
        if (!known || !before || !stamp || *before != *stamp)
            difference.changed.append(id);
        const bool mark = stamp && (*stamp == kNoStamp || *stamp == kRemoved);
        if (mark) {
            if (entry) {
                entry->stamp = kRemoved;
                ++m_removed;
            }
            marked.append({ id, stamp });
        } else if (entry) {
            entry->stamp = stamp ? *stamp : kNoStamp;
        } else {
            // May move the array; entries are found again by id, never kept across rows.
            m_ids.push_back({ id, stamp ? *stamp : kNoStamp });
        }
    });
    for (std::size_t i = 0; i < held; ++i) {
        if (seen[i] || m_ids[i].stamp == kRemoved)
            continue;
        difference.deleted.append(m_ids[i].id);
        m_ids[i].stamp = kRemoved;
        ++m_removed;
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        bool number = false;
        const qint64 id = it.key().toLongLong(&number);
        if (number)
            difference.deleted.append(id);
    }
    for (const auto& [id, stamp] : std::as_const(marked))
        m_texts.insert(QString::number(id), stamp);
    return difference;
}

void StampMap::compareRows(const RowWalk& walk,
    const std::function<void(qint64 id, Stamp stamp, const Stamp* held)>& row,
    const std::function<void(qint64 id, Stamp stamp)>& unheld) const
{
    settle();
    std::vector<bool> seen(m_ids.size(), false);
    walk([&](qint64 id, Stamp stamp) {
        const Entry* entry = findId(id);
        if (!entry) {
            row(id, stamp, nullptr);
            return;
        }
        seen[std::size_t(entry - m_ids.data())] = true;
        const Stamp held = entry->stamp == kNoStamp ? std::nullopt : Stamp(entry->stamp);
        row(id, stamp, &held);
    });
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (!seen[i] && m_ids[i].stamp != kRemoved)
            unheld(m_ids[i].id, m_ids[i].stamp == kNoStamp ? std::nullopt : Stamp(m_ids[i].stamp));
    }
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        bool number = false;
        const qint64 id = it.key().toLongLong(&number);
        if (number)
            unheld(id, it.value());
    }
}

bool StampMap::contains(const QString& key) const
{
    if (!m_texts.isEmpty() && m_texts.contains(key))
        return true;
    const std::optional<qint64> id = idOf(key);
    return id && findId(*id);
}

StampMap::Stamp StampMap::value(const QString& key) const
{
    if (!m_texts.isEmpty()) {
        const auto text = m_texts.constFind(key);
        if (text != m_texts.cend())
            return text.value();
    }
    const std::optional<qint64> id = idOf(key);
    const Entry* entry = id ? findId(*id) : nullptr;
    return entry && entry->stamp != kNoStamp ? Stamp(entry->stamp) : std::nullopt;
}

qsizetype StampMap::size() const
{
    settle();
    return qsizetype(m_ids.size() - m_removed) + m_texts.size();
}

QList<QString> StampMap::keys() const
{
    QList<QString> keys;
    keys.reserve(size());
    for (auto it = cbegin(); it != cend(); ++it)
        keys.append(it.key());
    return keys;
}

qsizetype StampMap::bytesUsed() const
{
    // A map node holds its key, its value and three links and a colour.
    constexpr qsizetype kNodeBytes = 4 * sizeof(void*) + sizeof(QString) + sizeof(Stamp);
    qsizetype texts = 0;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        texts += kNodeBytes + it.key().capacity() * qsizetype(sizeof(QChar));
    return qsizetype(m_ids.capacity() * sizeof(Entry)) + texts;
}

StampMap::const_iterator::const_iterator(
    const StampMap* map, std::size_t id, QMap<QString, Stamp>::const_iterator text)
    : m_map(map)
    , m_id(id)
    , m_text(text)
{
    skipRemoved();
}

void StampMap::const_iterator::skipRemoved()
{
    while (m_id < m_map->m_ids.size() && m_map->m_ids[m_id].stamp == kRemoved)
        ++m_id;
}

bool StampMap::const_iterator::onId() const
{
    if (m_id >= m_map->m_ids.size())
        return false;
    if (m_text == m_map->m_texts.cend())
        return true;
    return QString::number(m_map->m_ids[m_id].id) < m_text.key();
}

QString StampMap::const_iterator::key() const
{
    return onId() ? QString::number(m_map->m_ids[m_id].id) : m_text.key();
}

StampMap::Stamp StampMap::const_iterator::value() const
{
    if (!onId())
        return m_text.value();
    const qint64 stamp = m_map->m_ids[m_id].stamp;
    return stamp == kNoStamp ? std::nullopt : Stamp(stamp);
}

StampMap::const_iterator& StampMap::const_iterator::operator++()
{
    if (onId())
        ++m_id;
    else
        ++m_text;
    skipRemoved();
    return *this;
}

StampMap::const_iterator StampMap::cbegin() const
{
    settle();
    return const_iterator(this, 0, m_texts.cbegin());
}

StampMap::const_iterator StampMap::cend() const
{
    settle();
    return const_iterator(this, m_ids.size(), m_texts.cend());
}

StampMap::const_iterator StampMap::constFind(const QString& key) const
{
    settle();
    const std::optional<qint64> id = idOf(key);
    const auto text = m_texts.constFind(key);
    if (text != m_texts.cend()) {
        // The array entries before it: those whose text sorts before the key.
        const auto position = std::partition_point(m_ids.cbegin(), m_ids.cend(),
            [&](const Entry& entry) { return QString::number(entry.id) < key; });
        return const_iterator(this, std::size_t(position - m_ids.cbegin()), text);
    }
    const Entry* entry = id ? findId(*id) : nullptr;
    if (!entry)
        return cend();
    // The other keys after it: those whose text does not sort before the key.
    return const_iterator(this, std::size_t(entry - m_ids.data()), m_texts.lowerBound(key));
}

bool StampMap::operator==(const StampMap& other) const
{
    if (m_texts != other.m_texts || size() != other.size())
        return false;
    // Removed entries may stand in either array until the next inserts are sorted in.
    auto mine = m_ids.cbegin();
    auto theirs = other.m_ids.cbegin();
    while (true) {
        while (mine != m_ids.cend() && mine->stamp == kRemoved)
            ++mine;
        while (theirs != other.m_ids.cend() && theirs->stamp == kRemoved)
            ++theirs;
        if (mine == m_ids.cend() || theirs == other.m_ids.cend())
            return mine == m_ids.cend() && theirs == other.m_ids.cend();
        if (mine->id != theirs->id || mine->stamp != theirs->stamp)
            return false;
        ++mine;
        ++theirs;
    }
}
