#include "service/sync/StampMap.h"
#include "service/sync/SyncCache.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

namespace {

using Reference = QMap<QString, std::optional<qint64>>;

// Every entry in order, as "key=stamp" ("key=-" without a stamp).
QStringList entriesOf(const StampMap& map)
{
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(it.key() + "=" + (it.value() ? QString::number(*it.value()) : QStringLiteral("-")));
    return entries;
}

QStringList entriesOf(const Reference& map)
{
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(it.key() + "=" + (it.value() ? QString::number(*it.value()) : QStringLiteral("-")));
    return entries;
}

// Keys of every kind: ids whose texts sort otherwise than their numbers ("10" before "9"),
// negative ones, the two ends of the integers, and text that is not an integer's own.
const QStringList kKeys { "9", "10", "100", "1715300000000", "1715300000001", "999999999999", "0", "-1",
    "-10", "-9", "9223372036854775807", "-9223372036854775808", "007", "+5", " 5", "-0", "", "abc", "1e3",
    "92233720368547758070", QString::fromUtf8("\xf0\x9f\x98\x80"), QString::fromUtf8("\xef\xbc\x91") };

const std::optional<qint64> kStamps[] = { std::nullopt, 0, 1715300000, -3, std::numeric_limits<qint64>::min(),
    std::numeric_limits<qint64>::min() + 1, std::numeric_limits<qint64>::max() };

void expectSame(const StampMap& map, const Reference& reference, const char* when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(entriesOf(map), entriesOf(reference));
    EXPECT_EQ(map.size(), reference.size());
    for (const QString& key : kKeys) {
        EXPECT_EQ(map.contains(key), reference.contains(key)) << key.toStdString();
        EXPECT_EQ(map.value(key), reference.value(key)) << key.toStdString();
        // From a key found on, the rest of the entries in order.
        QStringList fromKey;
        for (auto it = map.constFind(key); it != map.cend(); ++it)
            fromKey.append(it.key());
        QStringList expected;
        for (auto it = reference.constFind(key); it != reference.cend(); ++it)
            expected.append(it.key());
        EXPECT_EQ(fromKey, expected) << key.toStdString();
    }
}

} // namespace

// The compact map answers as a map of text keys does, whatever mix of inserts, replacements and
// removals made it.
TEST(StampMapTest, AnswersAsAMapOfTextKeysAfterAnyInsertsAndRemovals)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        StampMap map;
        Reference reference;
        const int steps = 1 + int(random() % 60);
        for (int step = 0; step < steps; ++step) {
            const QString key = kKeys[qsizetype(random() % kKeys.size())];
            if (random() % 4 == 0) {
                map.remove(key);
                reference.remove(key);
            } else {
                const auto stamp = kStamps[random() % std::size(kStamps)];
                map.insert(key, stamp);
                reference.insert(key, stamp);
            }
            // Read now and then, so that inserts meet entries already sorted in.
            if (random() % 5 == 0)
                expectSame(map, reference, "between steps");
        }
        expectSame(map, reference, "at the end");
        StampMap copy;
        for (auto it = reference.cbegin(); it != reference.cend(); ++it)
            copy.insert(it.key(), it.value());
        EXPECT_EQ(copy, map) << "the same entries reached another way";
        if (!reference.isEmpty()) {
            copy.insert(reference.firstKey(), 12345);
            EXPECT_EQ(copy == map, reference.first() == 12345);
        }
    }
}

// Made into a table's rows, the map says what a comparison of two maps of text keys says (ids
// changed, new or gone) and then answers as a map made from those rows does.
TEST(StampMapTest, MadeIntoRowsItSaysWhatAComparisonOfTwoMapsSays)
{
    QList<qint64> ids;
    for (const QString& key : kKeys) {
        bool number = false;
        const qint64 id = key.toLongLong(&number);
        if (number && key == QString::number(id))
            ids.append(id);
    }
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        StampMap map;
        Reference before;
        for (int step = 0, steps = int(random() % 30); step < steps; ++step) {
            const QString key = kKeys[qsizetype(random() % kKeys.size())];
            const auto stamp = kStamps[random() % std::size(kStamps)];
            map.insert(key, stamp);
            before.insert(key, stamp);
            if (random() % 7 == 0)
                map.size(); // some inserts sorted in, some not
        }
        QList<std::pair<qint64, std::optional<qint64>>> rows;
        Reference after;
        for (qint64 id : std::as_const(ids)) {
            if (random() % 3 == 0)
                continue;
            const auto stamp = random() % 2 == 0 && before.contains(QString::number(id))
                ? before.value(QString::number(id))
                : kStamps[random() % std::size(kStamps)];
            rows.append({ id, stamp });
            after.insert(QString::number(id), stamp);
        }
        std::shuffle(rows.begin(), rows.end(), random);

        // The comparison of two maps of text keys that the collection's maps were once made for.
        QList<qint64> changed;
        QList<qint64> deleted;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            bool number = false;
            const qint64 id = it.key().toLongLong(&number);
            if (!number)
                continue;
            const auto now = after.constFind(it.key());
            if (now == after.cend())
                deleted.append(id);
            else if (!now.value() || !it.value() || *now.value() != *it.value())
                changed.append(id);
        }
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!before.contains(it.key()))
                changed.append(it.key().toLongLong());
        }

        const StampMap::Difference difference = map.becomeRows([&](const auto& row) {
            for (const auto& [id, stamp] : std::as_const(rows))
                row(id, stamp);
        });
        QList<qint64> saidChanged = difference.changed;
        QList<qint64> saidDeleted = difference.deleted;
        for (QList<qint64>* list : { &changed, &deleted, &saidChanged, &saidDeleted })
            std::sort(list->begin(), list->end());
        EXPECT_EQ(saidChanged, changed) << "round " << round;
        EXPECT_EQ(saidDeleted, deleted) << "round " << round;
        expectSame(map, after, "made into the rows");
    }
}

// A map moved from (a run hands its maps on) is an empty map that takes entries again.
TEST(StampMapTest, AMapMovedFromIsEmptyAndTakesEntriesAgain)
{
    for (const bool assigned : { false, true }) {
        StampMap map { { "3", 1 }, { "1", 2 }, { "abc", 3 } };
        map.insert("2", 4); // not sorted in yet
        std::optional<StampMap> other;
        if (assigned) {
            other.emplace();
            *other = std::move(map);
        } else
            other.emplace(std::move(map));
        EXPECT_EQ(entriesOf(*other), QStringList({ "1=2", "2=4", "3=1", "abc=3" }));
        // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from state is what is checked
        EXPECT_EQ(map.size(), 0);
        EXPECT_EQ(map, StampMap());
        map.insert("5", 6);
        map.insert("4", 7);
        EXPECT_EQ(entriesOf(map), QStringList({ "4=7", "5=6" }));
    }
}

TEST(StampMapTest, AMillionIdsTakeSixteenBytesEach)
{
    StampMap map;
    constexpr qint64 kIds = 1000000;
    for (qint64 i = 0; i < kIds; ++i)
        map.insert(QString::number(1715300000000LL + i), 1715300000 + i % 7);
    for (qint64 i = 0; i < kIds; i += 10)
        map.remove(QString::number(1715300000000LL + i));
    EXPECT_EQ(map.size(), kIds - kIds / 10);
    EXPECT_EQ(map.value("1715300000001"), 1715300001);
    EXPECT_FALSE(map.contains("1715300000000"));
    // A vector's doubling may leave up to as much again unused.
    EXPECT_LE(map.bytesUsed(), kIds * 16 * 2);
}

// The cache files are written entry by entry: their text is what the JSON library makes of the
// whole map, keys in its order (by UTF-8 bytes, which differs from text order beyond the Basic
// Multilingual Plane).
TEST(StampMapTest, CacheFilesHoldTheJsonLibrarysTextOfTheMap)
{
    const std::vector<Reference> cases {
        {},
        { { "1715300000000", 1715300000 }, { "9", std::nullopt }, { "10", -4 } },
        { { "1", 2 }, { QString::fromUtf8("\xf0\x9f\x98\x80"), 3 }, { QString::fromUtf8("\xef\xbc\x91"), 4 },
            { "a\"b\\c\n", std::nullopt } },
    };
    for (const Reference& entries : cases) {
        SyncMaps maps;
        nlohmann::json expected = nlohmann::json::object();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            maps.notes.insert(it.key(), it.value());
            expected[it.key().toStdString()]
                = it.value() ? nlohmann::json(*it.value()) : nlohmann::json(nullptr);
        }
        ASSERT_TRUE(SyncCache::write(maps));
        QFile file(SyncCache::filePath(SyncCache::kNotesKey));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), expected.dump());
        file.close();
        EXPECT_EQ(SyncCache::read()->notes, maps.notes);
    }
}
