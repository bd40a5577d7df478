/*
 * Checks the home screen's data layer. DeckSetStore holds the cover and colour-label entry of each
 * deck: it parses them, filters decks by label and merges a server download over them. HomeStats
 * derives the study streak, study days and learned-card count from the review log. HomeMessage
 * builds the home texts and decides where links open, and DeckEditorForm creates and edits decks.
 * The collection tests write revlog rows directly and compare the synchronous reads with
 * readInBackground, which reads on its own connection and reports to a context object. The deck
 * editor test reads the app's preferences store both directly and through DeckSetPreferences, so
 * every save is checked in both places.
 */
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "core/CollectionFixture.h"
#include "service/decks/DecksService.h"
#include "service/home/DeckEditorForm.h"
#include "service/home/DeckSetPreferences.h"
#include "service/home/DeckSetStore.h"
#include "service/home/HomeMessage.h"
#include "service/home/HomeStats.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace home_data_test {

namespace {

// Builds a deck row with only the fields the filter and the totals read: the id and name in
// deckMap, and today's new and review counts.
DecksModel deckModel(qint64 id, qint64 newCount, qint64 reviewCount)
{
    DecksModel model;
    model.deckMap = { { "id", id }, { "name", QStringLiteral("deck %1").arg(id) } };
    model.todayNwCount = newCount;
    model.todayRevCout = reviewCount;
    return model;
}

// Turns a JSON object literal into a QVariantMap; text that is not a JSON object gives an empty
// map.
QVariantMap json(const char* text) { return QJsonDocument::fromJson(text).object().toVariantMap(); }

} // namespace

TEST(DeckSetStore, ColourIndexFromTextOrNumber)
{
    const struct {
        QVariant value;
        int index;
    } cases[] = { { QVariant("3"), 3 }, { QVariant(3), 3 }, { QVariant(3.0), 3 }, { QVariant(" 5 "), 5 },
        { QVariant("10086"), 10086 }, { QVariant(), 0 }, { QVariant("red"), 0 }, { QVariant(QVariantMap()), 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(DeckSetStore::colorIndexOf(c.value), c.index) << c.value.toString().toStdString();
    EXPECT_FALSE(DeckSetStore::isLabel(0));
    EXPECT_FALSE(DeckSetStore::isLabel(8));
    EXPECT_FALSE(DeckSetStore::isLabel(10086));
    EXPECT_TRUE(DeckSetStore::isLabel(7));
    for (const char* cover : { "", "10087", "abcde" })
        EXPECT_TRUE(DeckSetStore::isDefaultCover(cover)) << cover;
    for (const char* cover : { "1", "6", "http://x/a.png" })
        EXPECT_FALSE(DeckSetStore::isDefaultCover(cover)) << cover;
}

TEST(DeckSetStore, ColourFilterListsLabelledDecksAndTotalsOnlyThose)
{
    const QList<DecksModel> decks { deckModel(1, 10, 1), deckModel(2, 20, 2), deckModel(3, 30, 3), deckModel(4, 40, 4),
        deckModel(5, 50, 5) };
    // 1: label 3 as text, 2: label 3 sent as a number, 3: no label chosen, 4: never chosen,
    // 5: no entry at all.
    const QVariantMap deckSet = json(R"({"1":{"cover":"2","colorIndex":"3"},"2":{"cover":"10087","colorIndex":3},
        "3":{"cover":"","colorIndex":"0"},"4":{"cover":"10087","colorIndex":"10086"}})");
    // With filter 3, decks 1 and 2 match whether the label was stored as the text "3" or the
    // number 3, so the totals are 10 + 20 = 30 new and 1 + 2 = 3 review. Filter 0 keeps all five
    // decks, entry or not, giving 150 and 15, and filter 6 matches no deck.
    const struct {
        int filter;
        QList<qint64> ids;
        qint64 newTotal;
        qint64 reviewTotal;
    } cases[] = {
        { 0, { 1, 2, 3, 4, 5 }, 150, 15 },
        { 3, { 1, 2 }, 30, 3 },
        { 6, {}, 0, 0 },
    };
    for (const auto& c : cases) {
        // The kept decks stay in their input order, and only their counts are added into the
        // totals.
        const DeckSetStore::Listed listed = DeckSetStore::filterDecks(decks, deckSet, c.filter);
        QList<qint64> ids;
        for (const DecksModel& model : listed.decks)
            ids.append(model.deckMap.value("id").toLongLong());
        EXPECT_EQ(ids, c.ids) << "filter " << c.filter;
        EXPECT_EQ(listed.todayNewTotal, c.newTotal) << "filter " << c.filter;
        EXPECT_EQ(listed.todayReviewTotal, c.reviewTotal) << "filter " << c.filter;
    }
}

TEST(DeckSetStore, DownloadMergesServerEntriesOverLocalOnesAndKeepsLocalOnlyDecks)
{
    const QVariantMap local = json(R"({"1":{"cover":"1","colorIndex":"1"},"2":{"cover":"2","colorIndex":"2"},
        "9":{"cover":"http://files/p.png","colorIndex":"5"}})");
    // Server entries sit under arbitrary keys and give the deck id in "did", as a number or as a
    // string; each is stored under that id with only its cover and colorIndex.
    const QVariantMap data = json(R"({"a":{"did":1,"cover":"4","colorIndex":7},
        "b":{"did":"3","cover":"","colorIndex":"0"},"c":{"did":2,"cover":"5","colorIndex":"6"}})");
    const auto merged = DeckSetStore::mergeDownload(local, data);
    ASSERT_TRUE(merged);
    // Deck 3 exists only on the server and is added. Decks 1 and 2 take the server values with
    // their types as sent (7 a number, "6" a string). Deck 9 exists only locally, so it is kept
    // unchanged and reported in localOnly.
    EXPECT_EQ(merged->map.keys(), QStringList({ "1", "2", "3", "9" }));
    EXPECT_EQ(merged->map["1"].toMap(), (QVariantMap { { "cover", "4" }, { "colorIndex", 7 } }));
    EXPECT_EQ(merged->map["2"].toMap(), (QVariantMap { { "cover", "5" }, { "colorIndex", "6" } }));
    EXPECT_EQ(merged->map["9"], local["9"]);
    EXPECT_EQ(merged->localOnly, QStringList({ "9" }));
    EXPECT_EQ(DeckSetStore::entryOf(merged->map, 1).colorIndex, 7);

    // A download that is not a JSON object, such as a plain string or a list, gives no merged
    // result at all.
    EXPECT_FALSE(DeckSetStore::mergeDownload(local, QVariant("not an object")));
    EXPECT_FALSE(DeckSetStore::mergeDownload(local, QVariantList { 1, 2 }));
}

TEST(HomeStats, StreakCountsCalendarDaysEndingTodayOrYesterday)
{
    const QDate today(2025, 3, 12);
    const struct {
        const char* name;
        QDate today;
        QList<QDate> dates;
        int streak;
    } cases[] = {
        { "none", today, {}, 0 },
        { "today only", today, { today }, 1 },
        { "yesterday and the day before", today, { today.addDays(-1), today.addDays(-2) }, 2 },
        { "last review two days ago", today, { today.addDays(-2), today.addDays(-3) }, 0 },
        { "a gap ends it", today, { today, today.addDays(-1), today.addDays(-3) }, 2 },
        { "across the new year", QDate(2025, 1, 1), { QDate(2025, 1, 1), QDate(2024, 12, 31), QDate(2024, 12, 30) }, 3 },
        // 30 March 2025 is 23 hours long in much of Europe: still one calendar day.
        { "across a daylight-saving change", QDate(2025, 3, 31),
            { QDate(2025, 3, 31), QDate(2025, 3, 30), QDate(2025, 3, 29) }, 3 },
    };
    // The streak counts consecutive calendar days back from today, or from yesterday when today
    // has no review. In "a gap ends it", today and yesterday count but three days ago does not,
    // giving 2; two days ago with no review since gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(HomeStats::streak(c.dates, c.today), c.streak) << c.name;
}

TEST(HomeMessage, SummarySentencePendingMarkAndLinkTargets)
{
    // The day argument counts from zero: 0 is said as day 1, and 41 as 42 days.
    EXPECT_EQ(HomeMessage::summarySentence("zh", 0, 12), QStringLiteral("您在Brilo学习的第1天，共学习了12张卡片"));
    EXPECT_EQ(HomeMessage::summarySentence("en", 41, 7), QStringLiteral("You have studied in Tolvane for 42 days and 7 cards"));
    // The English sentence is fixed: one day and one card keep "days" and "cards".
    EXPECT_EQ(HomeMessage::summarySentence("en", 0, 1), QStringLiteral("You have studied in Tolvane for 1 days and 1 cards"));
    EXPECT_EQ(HomeMessage::summarySentence("en", 0, 0), QStringLiteral("You have studied in Tolvane for 1 days and 0 cards"));
    // With no card count, the card clause is left out rather than shown as 0.
    EXPECT_EQ(HomeMessage::summarySentence("en", 0, std::nullopt), QStringLiteral("You have studied in Tolvane for 1 days"));
    // Cards not counted (a log that could not be read) are not said to be none.
    EXPECT_EQ(HomeMessage::summarySentence("zh", 0, std::nullopt), QStringLiteral("您在Brilo学习的第1天"));
    EXPECT_EQ(HomeMessage::summarySentence("en", 41, std::nullopt), QStringLiteral("You have studied in Tolvane for 42 days"));
    // The bar shows the pending text when one is given and not empty; otherwise it shows the
    // summary.
    EXPECT_EQ(HomeMessage::barText(std::nullopt, "summary"), "summary");
    EXPECT_EQ(HomeMessage::barText(QString(), "summary"), "summary");
    EXPECT_EQ(HomeMessage::barText(QStringLiteral("新版本"), "summary"), QStringLiteral("新版本"));

    EXPECT_EQ(HomeMessage::pendingSyncText(true, "zh"), QStringLiteral("待同步"));
    EXPECT_EQ(HomeMessage::pendingSyncText(true, "ja"), QStringLiteral("!"));
    EXPECT_EQ(HomeMessage::pendingSyncText(false, "zh"), QString());

    const QUrl server("https://api.brilo.app/");
    using Target = HomeMessage::LinkTarget;
    const struct {
        const char* url;
        Target target;
    } links[] = {
        { "https://api.brilo.app/activity/1", Target::InApp },
        { "https://API.brilo.app/x", Target::InApp },
        { "http://api.brilo.app/x", Target::Browser },
        { "https://api.brilo.app.evil.example/x", Target::Browser },
        { "https://example.com/", Target::Browser },
        { "javascript:alert(1)", Target::None },
        { "file:///etc/passwd", Target::None },
    };
    // A link opens in the app only over https with the same host as the server, compared without
    // regard to case. Plain http, and a host that merely begins with the server's name, go to the
    // browser; the javascript: and file: links are not opened at all.
    for (const auto& link : links)
        EXPECT_EQ(HomeMessage::linkTarget(QUrl(link.url), server), link.target) << link.url;
}

TEST(HomeMessage, HomePageReplyDecidesTitleAndVersionNotice)
{
    const QVariantMap data = json(R"({"message_top":{"title":"春季活动","link_url":"https://api.brilo.app/a"},
        "version_control":{"status":2,"message":"请更新"}})");
    const struct {
        const char* name;
        std::optional<QString> closedDay;
        QString language;
        QString title;
    } cases[] = {
        { "shown", std::nullopt, "zh", QStringLiteral("春季活动") },
        { "closed yesterday", QString("2025-03-11"), "zh", QStringLiteral("春季活动") },
        { "closed today", QString("2025-03-12"), "zh", QString() },
        { "not Chinese", std::nullopt, "en", QString() },
    };
    for (const auto& c : cases) {
        // readHomePage takes the reply, the day the notice was last closed (if ever), today's date
        // text and the language. The title is shown only for Chinese, and not after a close on the
        // same day. A title hidden this way comes back as an empty string rather than as no title.
        const auto page = HomeMessage::readHomePage(data, c.closedDay, "2025-03-12", c.language);
        ASSERT_TRUE(page.title) << c.name;
        EXPECT_EQ(*page.title, c.title) << c.name;
        EXPECT_EQ(page.versionStatus, 2) << c.name;
        EXPECT_EQ(page.versionMessage, QStringLiteral("请更新")) << c.name;
    }
    // A reply without message_top has no title at all, and here the reply's status 3 reads as 0.
    const auto empty = HomeMessage::readHomePage(json(R"({"version_control":{"status":3}})"), std::nullopt, "d", "zh");
    EXPECT_FALSE(empty.title);
    EXPECT_EQ(empty.versionStatus, 0);
}

TEST(DeckEditorForm, PictureExtensionComesFromTheFileNameOnly)
{
    const struct {
        const char* path;
        std::optional<QString> extension;
    } cases[] = {
        { "/home/u/Pictures/cat.PNG", QString("png") },
        { "/tmp/a.b/photo.jpeg", QString("jpeg") },
        { "/tmp/a.png/noextension", std::nullopt },
        { "/tmp/evil.png/../../x", std::nullopt },
        { "/tmp/x.svg", std::nullopt },
        { "/tmp/x.png/", std::nullopt },
    };
    // Only the last path component decides the extension, lower-cased. "/tmp/evil.png/../../x"
    // ends in "x" and has none, as does a path ending in a slash, and svg gives none either.
    for (const auto& c : cases)
        EXPECT_EQ(DeckEditorForm::pictureExtension(c.path), c.extension) << c.path;
}

class HomeCollectionTest : public CollectionTest { };

TEST_F(HomeCollectionTest, StudyDaysAndLearnedCardsComeFromTheReviewLog)
{
    openCollection();
    // Gives local-time milliseconds since the epoch for the given hour of a day.
    const auto at = [](int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch(); };
    // Review ids are timestamps, most in milliseconds and some in seconds. The rows touch cards 1,
    // 2 and 3 on 6, 8, 9 and 10 May, and the only 9 May row has its id in seconds.
    const struct {
        qint64 id;
        qint64 cid;
    } rows[] = {
        { at(2024, 5, 10, 9), 1 },
        { at(2024, 5, 10, 23) + 1, 2 },
        { at(2024, 5, 9, 0) / 1000, 1 }, // an id in seconds: 9 May, local time
        { at(2024, 5, 10, 8) / 1000, 2 }, // in seconds, on a day the ids in milliseconds have too
        { at(2024, 5, 8, 12), 3 },
        { at(2024, 5, 6, 12), 3 },
    };
    for (const auto& row : rows)
        db().insert("revlog", { { "id", row.id }, { "cid", row.cid }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                                  { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 0 } });
    // Three distinct card ids give 3. Study dates are the distinct local days, newest first,
    // whether an id is in seconds or in milliseconds.
    EXPECT_EQ(HomeStats::learnedCardTotal(db()), 3);
    EXPECT_EQ(HomeStats::studyDates(db()),
        QList<QDate>({ QDate(2024, 5, 10), QDate(2024, 5, 9), QDate(2024, 5, 8), QDate(2024, 5, 6) }));
    // 10, 9 and 8 May run back without a gap, and the missing 7 May ends the run before 6 May,
    // giving 3.
    EXPECT_EQ(HomeStats::conStudyDays(db()), 3);

    // The same figures from the worker's own connection.
    QObject context;
    // The outer optional records that the callback has run; the inner one is empty when the read
    // failed.
    std::optional<std::optional<HomeStats::Figures>> figures;
    HomeStats::readInBackground(
        db().path(), &context, [&](const std::optional<HomeStats::Figures>& read) { figures = read; });
    // Waits, with a limit of 20000, until the worker's result has reached the callback through the
    // event loop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return figures.has_value(); }, 20000));
    ASSERT_TRUE(figures->has_value());
    EXPECT_EQ((*figures)->learnedCards, 3);
    EXPECT_EQ((*figures)->studyDates, HomeStats::studyDates(db()));
}

// A review log that cannot be read gives no figures, never no cards and no days; the reason is
// in the log.
TEST_F(HomeCollectionTest, AReviewLogThatCannotBeReadGivesNoFigures)
{
    openCollection();
    db().insert("revlog", { { "id", qint64(1715300000000) }, { "cid", 1 }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                              { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 0 } });
    // Renaming the table makes every revlog query fail; it is renamed back at the end of the test.
    db().execute("ALTER TABLE revlog RENAME TO revlog_away");
    // The synchronous reads throw DbError instead of returning zero cards or no days.
    EXPECT_THROW(HomeStats::read(db().handle()), DbError);
    EXPECT_THROW(HomeStats::learnedCardTotal(db()), DbError);

    testsupport::LogCapture log;
    QObject context;
    std::optional<std::optional<HomeStats::Figures>> figures;
    HomeStats::readInBackground(
        db().path(), &context, [&](const std::optional<HomeStats::Figures>& read) { figures = read; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return figures.has_value(); }, 20000));
    // The background read catches the failure and passes an empty result, logging "home figures
    // failed".
    EXPECT_FALSE(figures->has_value());
    EXPECT_TRUE(log.contains(QStringLiteral("home figures failed"))) << log.text().toStdString();
    db().execute("ALTER TABLE revlog_away RENAME TO revlog");
}

TEST_F(HomeCollectionTest, LearnedCardsCountEachCardOnceInALargeLog)
{
    openCollection();
    // More distinct cards than the first table of the count holds, each reviewed twice, and the
    // smallest id there is.
    const qint64 firstId = QDateTime(QDate(2024, 5, 10), QTime(9, 0)).toMSecsSinceEpoch();
    // All 6000 rows go in one transaction, and their ids differ by one millisecond, so they fall
    // on a single day.
    db().transaction([&](DbService& tx) {
        for (int i = 0; i < 6000; ++i) {
            // Row 0 uses the smallest qint64 as its card id. Rows 1 to 5999 take 1700000000000 + i
            // % 3000, which covers all 3000 offsets, so the distinct count is 3000 + 1 = 3001.
            const qint64 cid = i == 0 ? std::numeric_limits<qint64>::min() : 1700000000000 + i % 3000;
            tx.insert("revlog", { { "id", firstId + i }, { "cid", cid }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                                    { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 0 } });
        }
    });
    EXPECT_EQ(HomeStats::learnedCardTotal(db()), 3001);
    EXPECT_EQ(HomeStats::studyDates(db()), QList<QDate>({ QDate(2024, 5, 10) }));
}

TEST_F(HomeCollectionTest, DeckEditorCreatesAndEditsDecksWithTheirCoverEntries)
{
    openCollection();
    Preferences& sp = appprefs::store();
    // Deck 1 starts with an entry of its own, which every later save must leave as it is.
    sp.setString("deckSet", R"({"1":{"cover":"3","colorIndex":"2"}})");
    DecksService decks(AppCore::instance().db());
    DeckSetPreferences looks(sp);

    // Created untouched: nothing chosen yet, found by its record although the name was typed
    // with spaces around it.
    DeckEditorForm created = DeckEditorForm::open(std::nullopt, looks);
    created.name = QStringLiteral("  英语词汇  ");
    // Saving a new deck trims its name, adds its id to creatDeckIds and gives it an entry with
    // cover "10087" and colour "10086", both stored as strings.
    const DeckEditorForm::Saved first = created.save(decks, looks);
    ASSERT_TRUE(first.result.ok()) << first.result.message.toStdString();
    const auto record = decks.reDeckMap(first.deckId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value("name").toString(), QStringLiteral("英语词汇"));
    EXPECT_EQ(sp.getStringList("creatDeckIds"), QStringList({ QString::number(first.deckId) }));
    const QVariantMap afterCreate = DeckSetStore::decode(sp.getString("deckSet"));
    EXPECT_EQ(afterCreate.value(QString::number(first.deckId)).toMap(),
        (QVariantMap { { "cover", "10087" }, { "colorIndex", "10086" } }));
    EXPECT_EQ(afterCreate.value("1").toMap(), (QVariantMap { { "cover", "3" }, { "colorIndex", "2" } }));
    // The returned mapText and the stored preference decode to the same map.
    EXPECT_EQ(DeckSetStore::decode(first.mapText), afterCreate);
    EXPECT_EQ(looks.text(), sp.getString("deckSet"));
    EXPECT_EQ(looks.ownDeckIds(), sp.getStringList("creatDeckIds"));

    // Edited: label and cover only; the name stays and the deck service is not asked.
    const qint64 modBefore = colRow()["mod"].toLongLong();
    setNow(now() + 5000);
    DeckEditorForm edited = DeckEditorForm::open(*record, looks);
    // The "10087" cover written at creation reopens as image index 10086, one less.
    EXPECT_EQ(edited.imageIndex, 10086);
    EXPECT_EQ(edited.colorIndex, 10086);
    edited.colorIndex = 0;
    edited.imageIndex = 4;
    const DeckEditorForm::Saved second = edited.save(decks, looks);
    ASSERT_TRUE(second.result.ok());
    EXPECT_EQ(second.deckId, first.deckId);
    EXPECT_EQ(colRow()["mod"].toLongLong(), modBefore);
    // An image index is stored as the cover plus one: image index 4 is written as cover "5".
    EXPECT_EQ(DeckSetStore::entryOf(sp.getString("deckSet"), first.deckId).cover, "5");
    // A colour index of 0 is still written, as the string "0".
    EXPECT_EQ(DeckSetStore::decode(sp.getString("deckSet")).value(QString::number(first.deckId)).toMap().value("colorIndex"),
        QVariant("0"));
    EXPECT_EQ(sp.getStringList("creatDeckIds")->size(), 1); // not appended again

    // Reopened: the uploaded picture of an entry is selected; a refused rename stores nothing.
    QVariantMap map = DeckSetStore::decode(sp.getString("deckSet"));
    // A cover given as a URL instead of a number marks an uploaded picture.
    map[QString::number(first.deckId)] = QVariantMap { { "cover", "https://files/c.png" }, { "colorIndex", 4 } };
    DeckSetStore::store(map);
    DeckEditorForm renamed = DeckEditorForm::open(*record, looks);
    EXPECT_EQ(renamed.imageIndex, DeckEditorForm::kUploadedCover);
    EXPECT_EQ(renamed.customCoverUrl, "https://files/c.png");
    EXPECT_EQ(renamed.colorIndex, 4);
    renamed.name = QStringLiteral("Default");
    renamed.colorIndex = 1;
    const QString before = *sp.getString("deckSet");
    // The save fails, and the colour change made alongside the rename is not written either.
    EXPECT_FALSE(renamed.save(decks, looks).result.ok());
    EXPECT_EQ(*sp.getString("deckSet"), before);

    // A refused creation writes nothing either.
    DeckEditorForm blank = DeckEditorForm::open(std::nullopt, looks);
    blank.name = "   ";
    // A name of only spaces is refused once trimmed, and no id is recorded for it.
    EXPECT_FALSE(blank.save(decks, looks).result.ok());
    EXPECT_EQ(*sp.getString("deckSet"), before);
    EXPECT_EQ(sp.getStringList("creatDeckIds")->size(), 1);
}

} // namespace home_data_test
