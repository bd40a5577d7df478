// Writes a small collection of Chinese and Japanese cards into the data folder the environment
// names (XDG_DATA_HOME), or into an empty folder given with --into, through the program's own
// collection code. Used to look at the program with real-looking content
// (scripts/screenshots.sh). It only ever makes a new collection: a folder that already holds a
// collection or preferences is refused, so a run in a normal login changes nothing.
// An argument N writes every note N times (scripts/memory-after-study.sh studies more cards
// than there are notes). --history DAYS adds a deck whose cards were studied over the last DAYS
// days (scripts/screen-tour.sh pictures the heat maps, the study record and the memory curve).
// --sub-decks N puts the Japanese deck's cards into N sub-decks of it, in equal blocks (the deck
// page's directory over a deep tree).
#include "service/collection/AppCore.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "service/collection/DbService.h"
#include "service/collection/SqlStatement.h"
#include "service/decks/DecksService.h"
#include "common/TimeUtil.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace {

struct Note
{
    const char* question;
    const char* answer;
};

// Rows per INSERT statement: each row binds 11 (notes) or 18 (cards) values, well below
// SQLite's limit of bound values per statement.
constexpr int kRowsPerStatement = 500;

// A multi-row INSERT of `rows` rows into the columns: "(?, ?, ...), (?, ...)".
SqlStatement insertStatement(const SqlText& start, int columns, int rows)
{
    SqlStatement statement(start);
    for (int row = 0; row < rows; ++row) {
        statement.add(row == 0 ? SqlText("(") : SqlText(", ("));
        for (int column = 0; column < columns; ++column)
            statement.add(column == 0 ? SqlText("?") : SqlText(", ?"));
        statement.add(")");
    }
    return statement;
}

// Writes `count` basic notes of the deck, note i of them with notes[i % the notes given] and
// a new card due at position i. The ids are taken from the allocator once, as a block, or
// from `madeAt` on (ids are creation times: a collection with a history was made before it),
// and the rows written in statements of many rows; the caller's transaction holds them all.
void addBasicNotes(DbService& db, qint64 deckId, const Note* notes, int noteCount, int count, qint64 madeAt = 0)
{
    if (count <= 0)
        return;
    const qint64 firstNote = madeAt > 0 ? madeAt : db.newId("notes");
    const qint64 firstCard = madeAt > 0 ? madeAt : db.newId("cards");
    if (madeAt == 0) {
        db.newId("notes", firstNote + count - 1);
        db.newId("cards", firstCard + count - 1);
    }
    const QStringList guids = db.newGuids(count);
    for (int start = 0; start < count; start += kRowsPerStatement) {
        const int rows = std::min(kRowsPerStatement, count - start);
        SqlStatement noteRows = insertStatement(
            "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) VALUES ", 11, rows);
        SqlStatement cardRows = insertStatement("INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, "
                                                "ivl, factor, reps, lapses, left, odue, odid, flags, data) VALUES ",
            18, rows);
        for (int i = start; i < start + rows; ++i) {
            const Note& note = notes[i % noteCount];
            const QString question = QString::fromUtf8(note.question);
            const qint64 nid = firstNote + i;
            noteRows.bindAll({ nid, guids.at(i), 1000000000000LL, 0, 0, "", question + QChar(0x1f) + QString::fromUtf8(note.answer),
                question, 0, 0, "" });
            cardRows.bindAll({ firstCard + i, nid, deckId, 0, 0, 0, 0, 0, i, 0, 2500, 0, 0, 0, 0, 0, 0, "" });
        }
        db.execute(noteRows);
        db.execute(cardRows);
    }
}

// How many reviews the history holds on the day `daysAgo` days before today: a few rest days,
// most days under twenty reviews, some long sessions, so that every heat colour shows.
int reviewsOnDay(int daysAgo)
{
    if (daysAgo == 0)
        return 24; // today is studied
    const quint32 mixed = quint32(daysAgo) * 2654435761u;
    if (mixed % 7 < 2)
        return 0;
    static constexpr int kSizes[] = { 3, 6, 9, 12, 15, 18, 26, 34, 47, 58, 72 };
    return kSizes[(mixed >> 8) % std::size(kSizes)];
}

// Turns the deck's cards into review cards studied over the last `days` days: review log rows
// on most days, each card's interval growing with its age and falling back after a lapse, and
// the cards' state after their last review (some mastered, some due today).
void addHistory(DbService& db, qint64 deckId, int days)
{
    struct Card
    {
        qint64 id;
        int reviews = 0;
        int lapses = 0;
        int interval = 0;
        int firstDay = -1;
    };
    QList<Card> cards;
    DbService::QueryArgs ofDeck;
    ofDeck.where = "did = ?";
    ofDeck.whereArgs = { deckId };
    ofDeck.orderBy = "id";
    for (const QVariantMap& row : db.query("cards", ofDeck))
        cards.append(Card { row.value("id").toLongLong() });
    if (cards.isEmpty())
        return;
    const QDate today = QDate::currentDate();
    const qint64 now = TimeUtil::nowMilliseconds();
    int cursor = 0;
    for (int daysAgo = days - 1; daysAgo >= 0; --daysAgo) {
        const int count = reviewsOnDay(daysAgo);
        const QDate day = today.addDays(-daysAgo);
        const qint64 start = daysAgo == 0 ? now - qint64(count + 1) * 20000
                                          : QDateTime(day, QTime(9, 0)).toMSecsSinceEpoch();
        for (int i = 0; i < count; ++i) {
            Card& card = cards[cursor++ % cards.size()];
            const int dayIndex = days - 1 - daysAgo;
            if (card.firstDay < 0)
                card.firstDay = dayIndex;
            const bool lapse = card.reviews > 0 && (card.id + card.reviews) % 9 == 0;
            const int last = card.interval;
            card.interval = lapse ? 1 : std::max(1, (dayIndex - card.firstDay) / 3);
            card.lapses += lapse ? 1 : 0;
            db.execute("INSERT INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type) "
                       "VALUES (?, ?, -1, ?, ?, ?, 2500, ?, ?)",
                { start + qint64(i) * 20000, card.id, lapse ? 1 : 3, card.interval, last,
                    4000 + (i * 1700) % 9000, card.reviews == 0 ? 0 : 1 });
            ++card.reviews;
        }
    }
    const std::optional<QVariantMap> col = db.queryOne("col", "id = 1");
    const int todayIndex = DecksService::computeTodayIndex(col ? col->value("crt").toLongLong() : now / 1000, now);
    for (int k = 0; k < cards.size(); ++k) {
        const Card& card = cards.at(k);
        if (card.reviews == 0)
            continue;
        db.execute("UPDATE cards SET type = 2, queue = 2, ivl = ?, due = ?, reps = ?, lapses = ? WHERE id = ?",
            { card.interval, todayIndex + k % 5, card.reviews, card.lapses, card.id });
    }
}

}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Brilo");
    QCoreApplication::setApplicationName("Brilo");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes a new sample collection of Chinese and Japanese cards, with every service address\n"
        "on a closed local port, into the folders XDG_DATA_HOME and XDG_CONFIG_HOME name, or into\n"
        "an empty folder given with --into (data/ and config/ inside it). An existing collection\n"
        "or preferences file is never touched: the tool refuses to run there.");
    parser.addHelpOption();
    const QCommandLineOption into("into", "Writes into <folder>, which must be empty or absent.", "folder");
    parser.addOption(into);
    const QCommandLineOption history(
        "history", "Adds a deck whose cards were studied over the last <days> days.", "days");
    parser.addOption(history);
    const QCommandLineOption subDecks(
        "sub-decks", "Puts the Japanese deck's cards into <count> sub-decks of it.", "count");
    parser.addOption(subDecks);
    parser.addPositionalArgument("copies", "Writes every note this many times (default 1).", "[copies]");
    parser.process(application);
    const QStringList positional = parser.positionalArguments();
    bool copiesOk = true;
    const int copies = positional.isEmpty() ? 1 : positional.first().toInt(&copiesOk);
    if (positional.size() > 1 || !copiesOk || copies < 1) {
        QTextStream(stderr) << "unexpected argument: " << positional.join(' ') << "\n";
        parser.showHelp(2);
    }
    bool historyOk = true;
    const int historyDays = parser.isSet(history) ? parser.value(history).toInt(&historyOk) : 0;
    if (!historyOk || historyDays < 0 || historyDays > 3650) {
        QTextStream(stderr) << "unexpected --history: " << parser.value(history) << "\n";
        parser.showHelp(2);
    }
    bool subDecksOk = true;
    const int subDeckCount = parser.isSet(subDecks) ? parser.value(subDecks).toInt(&subDecksOk) : 0;
    if (!subDecksOk || subDeckCount < 0 || subDeckCount > 10000) {
        QTextStream(stderr) << "unexpected --sub-decks: " << parser.value(subDecks) << "\n";
        parser.showHelp(2);
    }
    if (parser.isSet(into)) {
        const QDir target(parser.value(into));
        if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QTextStream(stderr) << "not an empty folder: " << target.absolutePath() << "\n";
            return 1;
        }
        qputenv("XDG_DATA_HOME", target.absoluteFilePath("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", target.absoluteFilePath("config").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", target.absoluteFilePath("cache").toLocal8Bit());
    }
    // Checked before anything is opened: opening would create them.
    const QString collection = DbService::getUserDatabasePath();
    for (const QString& existing : { collection, AppCore::preferencesPath() }) {
        if (QFileInfo::exists(existing)) {
            QTextStream(stderr) << "refused: " << existing
                                << " exists; the sample goes only into a new folder (see --help)\n";
            return 1;
        }
    }

    AppCore& core = AppCore::instance();
    core.init();
    if (!core.hasDb()) {
        QTextStream(stderr) << "cannot open the collection: " << core.dbOpenError() << "\n";
        return 1;
    }
    DbService& db = core.db();
    db.deleteRows("cards"); // the guide cards of the collection just made
    DecksService decks(db);
    decks.getAllTopDecks();

    const Note chinese[] = {
        { "你好", "nǐ hǎo — 用于见面时的问候" },
        { "学习", "xué xí — 通过阅读、听讲、研究、实践获得知识或技能" },
        { "图书馆", "tú shū guǎn — 收藏图书资料供人阅读参考的机构" },
        { "成语：画蛇添足",
            "比喻做了多余的事，非但无益，反而不合适。<br><br>出自《战国策·齐策二》：楚有祠者，赐其舍人卮酒。"
            "舍人相谓曰：数人饮之不足，一人饮之有余。请画地为蛇，先成者饮酒。一人蛇先成，引酒且饮之，"
            "乃左手持卮，右手画蛇曰：吾能为之足。未成，一人之蛇成，夺其卮曰：蛇固无足，子安能为之足？"
            "遂饮其酒。为蛇足者，终亡其酒。<br><br>近义词：多此一举、弄巧成拙<br>反义词：恰到好处、画龙点睛"
            "<br><br>例句：这篇文章已经写得很好了，最后那段总结实在是画蛇添足。<br><br>"
            "用法：连动式；作谓语、宾语；含贬义。<br><br>英文：to ruin the effect by adding something superfluous" },
    };
    const Note japanese[] = {
        { "ありがとう", "谢谢 (arigatō)" },
        { "勉強する", "学习 (benkyō suru)" },
        { "図書館", "图书馆 (toshokan)" },
        { "一期一会", "一生只有一次的相遇，要珍惜当下 (ichigo ichie)" },
    };
    struct Deck
    {
        const char* name;
        const Note* notes;
        int count;
    };
    const Deck sets[] = { { "中文词汇", chinese, 4 }, { "日本語の単語", japanese, 4 } };
    const QString spreadDeck = QString::fromUtf8(sets[1].name);
    // With a history every card was made a day before it starts: ids one block per deck.
    const qint64 madeAt = historyDays > 0 ? TimeUtil::nowMilliseconds() - qint64(historyDays + 1) * 86400000 : 0;
    qint64 nextMadeAt = madeAt;
    for (const Deck& deck : sets) {
        const ResultOf<QVariantMap> created = decks.createDecks(QString::fromUtf8(deck.name), QString());
        if (!created.ok()) {
            QTextStream(stderr) << "cannot create the deck: " << created.message << "\n";
            return 1;
        }
        const qint64 deckId = created.data["id"].toLongLong();
        // One transaction per deck: a commit per note makes large samples take minutes.
        const int total = deck.count * copies;
        const int parts = QString::fromUtf8(deck.name) == spreadDeck ? std::min(subDeckCount, total) : 0;
        if (parts == 0) {
            db.transaction(
                [&](DbService& inDb) { addBasicNotes(inDb, deckId, deck.notes, deck.count, total, nextMadeAt); });
        }
        // Blocks of the cards in sub-decks "第1课" to "第N课", the first blocks one card larger.
        for (int part = 0, written = 0; part < parts; ++part) {
            const int block = total / parts + (part < total % parts ? 1 : 0);
            const ResultOf<QVariantMap> child
                = decks.createDecks(QStringLiteral("第%1课").arg(part + 1), QString::fromUtf8(deck.name));
            if (!child.ok()) {
                QTextStream(stderr) << "cannot create the sub-deck: " << child.message << "\n";
                return 1;
            }
            const qint64 childId = child.data["id"].toLongLong();
            db.transaction([&](DbService& inDb) {
                addBasicNotes(inDb, childId, deck.notes, deck.count, block, madeAt > 0 ? nextMadeAt + written : 0);
            });
            written += block;
        }
        if (madeAt > 0)
            nextMadeAt += total;
    }
    if (historyDays > 0) {
        const ResultOf<QVariantMap> created = decks.createDecks(QStringLiteral("每日复习"), QString());
        if (!created.ok()) {
            QTextStream(stderr) << "cannot create the deck: " << created.message << "\n";
            return 1;
        }
        const qint64 deckId = created.data["id"].toLongLong();
        Note mixed[8];
        std::copy(std::begin(chinese), std::end(chinese), mixed);
        std::copy(std::begin(japanese), std::end(japanese), mixed + 4);
        db.transaction([&](DbService& inDb) {
            addBasicNotes(inDb, deckId, mixed, 8, 40, nextMadeAt);
            addHistory(inDb, deckId, historyDays);
        });
    }
    // Every service address on a closed loopback port, so looking at the program never
    // reaches the network.
    Preferences& sp = core.sp();
    const QString closed = QStringLiteral("http://127.0.0.1:9");
    for (const QString& key : { ServiceConfig::kServerBaseUrlKey, ServiceConfig::kAiHostKey,
             ServiceConfig::kAzureTokenUrlKey, ServiceConfig::kAzureTtsHostKey })
        sp.setString(key, closed);
    QTextStream(stdout) << "sample collection: " << DbService::getUserDatabasePath() << "\n";
    return 0;
}
