/*
 * Tests DecksService. It covers the study-day index with its 04:00 start, including across clock
 * changes. It checks the deck-name order as a natural, level-by-level strict weak order with
 * Chinese numerals read as numbers. It also covers the repairs and counter roll-over that loading
 * the deck list writes back, and subdeck selection. The rest covers what loading does with a
 * collection missing its row, an unreadable decks text or damaged deck records. The clock-change
 * tests swap TZ around the fixture and restore it afterwards.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "service/collection/CollectionFile.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>

namespace decks_service_test {

namespace {

// Milliseconds since the epoch of a local time, so the cases follow whatever TZ is in force.
qint64 localMs(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

struct DayCase {
    QDateTime created;
    QDateTime now;
    int expected;
};

// Lets gtest print a case as its two times instead of raw bytes.
void PrintTo(const DayCase& value, std::ostream* out)
{
    *out << value.created.toString(Qt::ISODate).toStdString() << " -> "
         << value.now.toString(Qt::ISODate).toStdString();
}

QDateTime at(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2023, month, day), QTime(hour, minute));
}

class DayIndexTest : public testing::TestWithParam<DayCase> { };

} // namespace

// computeTodayIndex takes the creation time in seconds and now in milliseconds.
TEST_P(DayIndexTest, StudyDayStartsAtFourInTheMorning)
{
    const DayCase& c = GetParam();
    EXPECT_EQ(
        DecksService::computeTodayIndex(c.created.toSecsSinceEpoch(), c.now.toMSecsSinceEpoch()), c.expected);
}

// Worked: a collection created at 03:30 belongs to the study day that began at 04:00 the day
// before. So 04:00 that same morning is already day 1, and 04:00 the next morning day 2. A
// collection created at 10:00 reaches day 1 only at 04:00 the next morning.
INSTANTIATE_TEST_SUITE_P(Table, DayIndexTest,
    testing::Values(DayCase { at(3, 1, 3, 30), at(3, 1, 3, 45), 0 },
        DayCase { at(3, 1, 3, 30), at(3, 1, 4, 0), 1 }, DayCase { at(3, 1, 3, 30), at(3, 2, 3, 59), 1 },
        DayCase { at(3, 1, 3, 30), at(3, 2, 4, 0), 2 }, DayCase { at(3, 1, 10, 0), at(3, 2, 3, 59), 0 },
        DayCase { at(3, 1, 10, 0), at(3, 2, 4, 0), 1 },
        DayCase { at(3, 1, 10, 0), at(12, 31, 23, 59), 305 }));

// Europe/Berlin moves its clocks on 31 March 2024 (02:00 -> 03:00) and 27 October 2024.
class DaylightSavingTest : public CollectionTest {
protected:
    // TZ is set and tzset called before the fixture starts, so every local-time conversion in the
    // test uses the new zone; TearDown puts the old value back.
    void SetUp() override
    {
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        CollectionTest::SetUp();
    }
    void TearDown() override
    {
        CollectionTest::TearDown();
        qputenv("TZ", m_oldTz);
        tzset();
    }

private:
    QByteArray m_oldTz;
};

TEST_F(DaylightSavingTest, DayIndexCountsCalendarDaysAcrossClockChanges)
{
    const qint64 created = localMs(2024, 3, 1, 10, 0) / 1000;
    // The study day holding the spring change is 23 hours long; if it measured 24, the zone was
    // not applied and the cases would prove nothing.
    ASSERT_EQ(localMs(2024, 3, 31, 4, 0) - localMs(2024, 3, 30, 4, 0), 23 * 3600 * 1000LL)
        << "TZ not applied";
    struct {
        qint64 now;
        int expected;
    } cases[] = {
        { localMs(2024, 3, 30, 12, 0), 29 },
        { localMs(2024, 3, 31, 3, 30), 29 }, // before 04:00 on the short day
        { localMs(2024, 3, 31, 4, 0), 30 }, // the short day is a day of its own
        { localMs(2024, 6, 15, 12, 0), 106 },
        { localMs(2024, 10, 27, 3, 59), 239 },
        { localMs(2024, 10, 27, 4, 0), 240 },
        { localMs(2024, 10, 28, 4, 0), 241 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecksService::computeTodayIndex(created, c.now), c.expected)
            << QDateTime::fromMSecsSinceEpoch(c.now).toString(Qt::ISODate).toStdString();

    // The deck-list load sets the global from the collection's crt.
    openCollection();
    // crt is stored in seconds, the unit computeTodayIndex takes it in.
    db().update("col", { { "crt", created } }, "id = 1");
    setNow(localMs(2024, 7, 1, 8, 0));
    DecksService(AppCore::instance().db()).getAllTopDecks();
    EXPECT_EQ(db().studyDay().index, 122);
}

TEST(DeckOrder, NamesCompareLevelByLevelInNaturalOrder)
{
    struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        { "第二章", "第十章", -1 },
        { "a9", "a10", -1 },
        { "a10", "a9", 1 },
        { "A", "A::B", -1 },
        { "A::B", "AB", -1 },
        { "语文::第三节", "语文::第十节", -1 },
        { "第十二章", "第2章", 1 },
        { "第二章", "第2章", 0 },
        { "1", "01", -1 },
        { "x", "x", 0 },
        { "b", "a::z", 1 },
        // Digit runs longer than any integer type compare by value, not by overflowing.
        { "a99999999999999999999999", "a100000000000000000000000", -1 },
        { "a18446744073709551617", "a18446744073709551616", 1 },
    };
    // Each case is checked reversed too, which must give the opposite sign.
    for (const auto& c : cases) {
        const int result = DecksService::compareDecks(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
        const int reverse = DecksService::compareDecks(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

// Sorting needs a strict weak order. Every pair and triple of names is checked for irreflexivity,
// asymmetry, transitivity, and transitivity of equivalence, including an empty name, a bare ::,
// pairs differing in case, and numerals equal in value.
TEST(DeckOrder, ComparatorIsAStrictWeakOrder)
{
    const QStringList names { "A", "A::B", "A::b", "AB", "a", "a9", "a10", "a010", "a01", "a1", "a1b",
        "a1::x", "a::1", "第二章", "第2章", "第十章", "第十二章", "一百零五", "105", "两千", "",
        "::", "A::", "9", "09", "x0", "x00", "x", "x!", "x:", "Z", "z", "a99999999999999999999",
        "a100000000000000000000", "十", "10", "A::B::C", "A::B::c" };
    auto less = [](const QString& a, const QString& b) { return DecksService::compareDecks(a, b) < 0; };
    for (const QString& a : names) {
        EXPECT_FALSE(less(a, a)) << a.toStdString();
        for (const QString& b : names) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a)) << a.toStdString() << " " << b.toStdString();
            }
            const bool equivalentAB = !less(a, b) && !less(b, a);
            for (const QString& c : names) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c))
                        << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
                }
                const bool equivalentBC = !less(b, c) && !less(c, b);
                if (equivalentAB && equivalentBC) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a));
                }
            }
        }
    }
}

TEST(DeckOrder, ChineseNumeralsReadAsNumbers)
{
    struct {
        const char* text;
        qint64 value;
    } numbers[] = { { "十", 10 }, { "十五", 15 }, { "二十", 20 }, { "三百二十一", 321 }, { "一万", 1 },
        { "一二", 2 }, { "两千", 2000 }, { "一百零五", 105 }, { "零", 0 }, { "九千九百九十九", 9999 } };
    for (const auto& n : numbers)
        EXPECT_EQ(DecksService::parseChineseNumber(QString::fromUtf8(n.text)), n.value) << n.text;

    // chineseNumberToArabic replaces each numeral run and leaves the rest of the text as it is.
    EXPECT_EQ(DecksService::chineseNumberToArabic("第十二章"), "第12章");
    EXPECT_EQ(DecksService::chineseNumberToArabic("一百零五"), "105");
    EXPECT_EQ(DecksService::chineseNumberToArabic("两千年第三课"), "2000年第3课");
    EXPECT_EQ(DecksService::chineseNumberToArabic("Unit 4"), "Unit 4");
}

using DeckTreeTest = CollectionTest;

// Deck 12 names options group 7, which does not exist, so dconf gains 7 as a copy of group 1 with
// id 7. Deck 14 lacks newToday and has a text mod, so it gets [0, 0] and mod set to now in
// seconds. The second top-level A, the non-object entry and deck 15 with a numeric name are kept
// as stored but left out of the list.
TEST_F(DeckTreeTest, LoadRepairsRecordsRollsCountersAndListsTopDecksInMemberOrder)
{
    openCollection();
    OJson decks = colMember("decks");
    OJson deckA = decks["1"];
    auto addDeck = [&](qint64 id, const char* name) {
        OJson deck = deckA;
        deck["id"] = id;
        deck["name"] = name;
        deck["mod"] = 1700000000;
        decks[std::to_string(id)] = deck;
    };
    addDeck(10, "A");
    addDeck(11, "A::B");
    addDeck(12, "AB");
    decks["12"]["conf"] = 7; // an options group that does not exist
    addDeck(13, "A"); // a second top-level deck of the same name
    addDeck(14, "Broken");
    decks["14"].erase("newToday");
    decks["14"]["mod"] = "soon";
    decks["bad"] = "not a deck";
    decks["15"] = OJson { { "id", 15 }, { "name", 5 } };
    setColMember("decks", decks);
    const qint64 colModBefore = colRow()["mod"].toLongLong();
    // The clock moves a minute on so the collection's new mod can be seen to be later than the old
    // one.
    setNow(now() + 60000);

    const QVariantList tops = DecksService(AppCore::instance().db()).getAllTopDecks();
    QStringList names;
    for (const QVariant& deck : tops)
        names.append(deck.toMap()["name"].toString());
    EXPECT_EQ(names, QStringList({ "Default", "A", "AB", "Broken" }));
    EXPECT_EQ(db().studyDay().index, 0);

    const OJson stored = colMember("decks");
    EXPECT_EQ(stored["1"]["newToday"], OJson::array({ 0, 0 }));
    EXPECT_EQ(stored["1"]["revToday"], OJson::array({ 0, 0 }));
    EXPECT_EQ(stored["1"]["lrnToday"], OJson::array({ 0, 0 })); // untouched
    EXPECT_EQ(stored["1"]["mod"], 1639127379);
    EXPECT_EQ(stored["14"]["newToday"], OJson::array({ 0, 0 }));
    // Deck 1 keeps its mod while deck 14, which needed repair, gets now in seconds.
    EXPECT_EQ(stored["14"]["mod"], now() / 1000);
    EXPECT_EQ(stored["13"]["name"], "A"); // kept, only hidden from the list
    EXPECT_EQ(stored["bad"], "not a deck");
    EXPECT_EQ(stored["15"]["name"], 5);
    EXPECT_EQ(stored.size(), decks.size());

    const OJson dconf = colMember("dconf");
    ASSERT_TRUE(dconf.contains("7"));
    OJson expected = dconf["1"];
    expected["id"] = 7;
    EXPECT_EQ(dconf["7"], expected);
    EXPECT_EQ(stored["12"]["conf"], 7);

    // The collection's mod becomes now in milliseconds, and the cached row is refreshed to match
    // what was written.
    EXPECT_EQ(colRow()["mod"].toLongLong(), now());
    EXPECT_GT(colRow()["mod"].toLongLong(), colModBefore);
    ASSERT_TRUE(CollectionChanges::cachedRow());
    EXPECT_EQ(*CollectionChanges::cachedRow(), colRow());
}

TEST_F(DeckTreeTest, CountersOfAnEarlierDayAreResetOnTheNextLoad)
{
    openCollection();
    DecksService service(AppCore::instance().db());
    service.getAllTopDecks();
    OJson decks = colMember("decks");
    decks["1"]["newToday"] = OJson::array({ 0, 12 });
    decks["1"]["revToday"] = OJson::array({ 0, 30 });
    setColMember("decks", decks);

    service.getAllTopDecks(); // same study day: counts stay
    EXPECT_EQ(colMember("decks")["1"]["newToday"], OJson::array({ 0, 12 }));
    // A day later the index is 1 and both counters restart at [1, 0].
    setNow(now() + 24 * 3600 * 1000LL);
    service.getAllTopDecks();
    EXPECT_EQ(db().studyDay().index, 1);
    EXPECT_EQ(colMember("decks")["1"]["newToday"], OJson::array({ 1, 0 }));
    EXPECT_EQ(colMember("decks")["1"]["revToday"], OJson::array({ 1, 0 }));
}

TEST_F(DeckTreeTest, UnreadableDeckListIsNotOverwritten)
{
    openCollection();
    // Text that is not JSON gives an empty list and is left in place rather than replaced.
    db().update("col", { { "decks", "{oops" } }, "id = 1");
    EXPECT_TRUE(DecksService(AppCore::instance().db()).getAllTopDecks().isEmpty());
    EXPECT_EQ(colRow()["decks"].toString(), "{oops");
}

TEST_F(DeckTreeTest, SubDecksAreSelectedByNamePrefixAndSortedNaturally)
{
    openCollection();
    DecksService service(AppCore::instance().db());
    service.getAllTopDecks();
    QHash<QString, qint64> ids;
    for (const char* name : { "A", "AB", "语文" }) {
        const ResultOf<QVariantMap> r = service.createDecks(name, "");
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ids[name] = r.data["id"].toLongLong();
    }
    for (auto [name, parent] :
        { std::pair { "BC", "A" }, { "B", "A" }, { "第十章", "语文" }, { "第二章", "语文" } }) {
        const ResultOf<QVariantMap> r = service.createDecks(name, parent);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ids[QString(parent) + "::" + name] = r.data["id"].toLongLong();
    }
    // getChildrenId gives the deck and those under its name followed by ::, so AB is not under A.
    // The result is in natural order: 第二章 precedes 第十章 though 第十章 was made first.
    EXPECT_EQ(service.getChildrenId(ids["A"]), QList<qint64>({ ids["A"], ids["A::B"], ids["A::BC"] }));
    EXPECT_EQ(service.getChildrenId(ids["A::B"]), QList<qint64>({ ids["A::B"] }));
    EXPECT_EQ(service.getChildrenId(ids["AB"]), QList<qint64>({ ids["AB"] }));
    EXPECT_EQ(service.getChildrenId(ids["语文"]),
        QList<qint64>({ ids["语文"], ids["语文::第二章"], ids["语文::第十章"] }));
    // Member order here, not name order.
    EXPECT_EQ(service.getChildrenIdsString(ids["A"]),
        QStringLiteral("%1,%2,%3").arg(ids["A"]).arg(ids["A::BC"]).arg(ids["A::B"]));
    // reDeckMap gives no value for an unknown id, whereas getChildrenId throws
    // std::invalid_argument for one.
    EXPECT_EQ(service.reDeckMap(ids["AB"])->value("name").toString(), "AB");
    EXPECT_FALSE(service.reDeckMap(424242));
    EXPECT_THROW(service.getChildrenId(424242), std::invalid_argument);
}

TEST_F(DeckTreeTest, CollectionWithoutItsRowIsMovedToTheBackupsAndReplaced)
{
    // With the col row deleted, loading moves the file to backup under now in milliseconds, makes
    // a new collection whose one deck is Default, and sends a notice through the callback.
    DbService& db = openCollection();
    addCard(1, 0);
    db.deleteRows("col");
    const QString dbPath = DbService::getUserDatabasePath();

    const QVariantList tops = DecksService(db, [](const QString& text) { AppCore::instance().notice(text); }).getAllTopDecks();
    ASSERT_EQ(tops.size(), 1);
    EXPECT_EQ(tops[0].toMap()["name"].toString(), "Default");
    EXPECT_EQ(db.count("notes"), 3); // a new collection
    EXPECT_FALSE(AppCore::instance().lastNotice().isEmpty());

    const QFileInfoList backups
        = QDir(FileService::getUserFilePath() + "/backup").entryInfoList({ "*.anki2" });
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].fileName(), QString::number(now()) + ".anki2");
    ResultOf<std::unique_ptr<DbService>> opened = DbService::open(backups[0].filePath());
    auto old = std::move(opened.data);
    ASSERT_TRUE(old) << opened.message.toStdString();
    EXPECT_EQ(old->count("notes"), 4); // the user's notes are all there
    EXPECT_EQ(old->count("col"), 0);
    EXPECT_TRUE(QFileInfo::exists(dbPath));
}

TEST_F(DeckTreeTest, AServiceOnItsOwnCollectionTellsItsOwnSinkOfAReplacedFile)
{
    // A collection apart from the program's own: the replacement and its notice go only to the
    // callback this service was given.
    QTemporaryDir folder;
    const QString path = folder.filePath("other.anki2");
    auto opened = CollectionFile::open(path);
    ASSERT_TRUE(opened.db) << opened.error.toStdString();
    opened.db->deleteRows("col");
    QStringList told;

    const QVariantList tops
        = DecksService(*opened.db, [&told](const QString& text) { told << text; }).getAllTopDecks();
    ASSERT_EQ(tops.size(), 1);
    EXPECT_EQ(opened.db->count("col"), 1); // the file was made anew
    const QFileInfoList backups = QDir(CollectionFile::backupFolder()).entryInfoList({ "*.anki2" });
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(told, QStringList({ CollectionFile::setAsideNotice(backups[0].filePath(), false) }));
    // The program's collection and its notice stay out of it.
    EXPECT_FALSE(AppCore::instance().hasDb());
    EXPECT_TRUE(AppCore::instance().lastNotice().isEmpty());
}

TEST_F(DeckTreeTest, AFailingReadOfTheRowDeletesNothing)
{
    DbService& db = openCollection();
    db.execute("DROP TABLE col");
    // A read that throws DbError stops before anything is moved: there is no backup folder, the
    // notes are all there, and no notice is given.
    EXPECT_THROW(DecksService(AppCore::instance().db()).getAllTopDecks(), DbError);
    EXPECT_FALSE(QFileInfo::exists(FileService::getUserFilePath() + "/backup"));
    EXPECT_EQ(db.count("notes"), 3);
    EXPECT_TRUE(AppCore::instance().lastNotice().isEmpty());
}

namespace {

struct DamagedCase {
    const char* label;
    const char* decksText; // "%1" stands for the whole record of the default deck
    QStringList listed;
};

void PrintTo(const DamagedCase& value, std::ostream* out) { *out << value.label; }

class DamagedDecksTest : public CollectionTest, public testing::WithParamInterface<DamagedCase> { };

} // namespace

// Damaged deck records: the decks that can be read whole are listed, the user is told, and
// the damaged text stays exactly as it was.
TEST_P(DamagedDecksTest, ReadableDecksAreListedAndTheTextIsNotWritten)
{
    const DamagedCase& c = GetParam();
    DbService& db = openCollection();
    const QString defaultDeck = OrderedJson::dump(colMember("decks")["1"]);
    const QString text = QString::fromUtf8(c.decksText).arg(defaultDeck);
    db.update("col", { { "decks", text } }, "id = 1");
    // The mod is read before the load to show that the load writes nothing at all.
    const qint64 modBefore = colRow()["mod"].toLongLong();

    const DecksService::DeckList list = DecksService(AppCore::instance().db()).loadDeckListWithNotice();
    QStringList names;
    for (const DecksModel& model : list.decks)
        names.append(model.deckMap["name"].toString());
    EXPECT_EQ(names, c.listed);
    EXPECT_EQ(list.notice, DecksService::damagedDecksNotice());
    EXPECT_TRUE(list.notice.contains(FileService::getUserFilePath() + "/backup")) << list.notice.toStdString();
    EXPECT_EQ(colRow()["decks"].toString(), text);
    EXPECT_EQ(colRow()["mod"].toLongLong(), modBefore);
}

// A record cut off at the end is dropped while the ones before it stay. Record 7 lacks a comma and
// is skipped, yet 8 after it is read. Braces and an escaped quote inside a name do not end a
// record. Text that is not an object gives nothing, and a record without an id is dropped.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedDecksTest,
    testing::Values(
        DamagedCase { "cut off inside the last record",
            R"({"1":%1,"7":{"id":7,"name":"A","conf":1,"mod":1},"8":{"id":8,"na)", { "Default", "A" } },
        DamagedCase { "a broken record between whole ones",
            R"({"1":%1,"7":{"id":7 "name":"A"},"8":{"id":8,"name":"B","conf":1,"mod":1}})", { "Default", "B" } },
        DamagedCase { "braces inside names", R"({"1":%1,"9":{"id":9,"name":"x}{\"y","conf":1,"mod":1},)",
            { "Default", "x}{\"y" } },
        DamagedCase { "not an object at all", "not json %1", {} },
        DamagedCase { "a record without an id", R"({"5":{"name":"No id"},"1":%1)", { "Default" } }));

// An intact collection lists its one deck with an empty notice.
TEST_F(DeckTreeTest, ReadableDeckRecordsGiveNoNotice)
{
    openCollection();
    const DecksService::DeckList list = DecksService(AppCore::instance().db()).loadDeckListWithNotice();
    EXPECT_EQ(list.decks.size(), 1);
    EXPECT_TRUE(list.notice.isEmpty());
}

} // namespace decks_service_test
