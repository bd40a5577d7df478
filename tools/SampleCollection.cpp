// Writes a small collection of Chinese and Japanese cards into the data folder the environment
// names (XDG_DATA_HOME), or into an empty folder given with --into, through the program's own
// collection code. Used to look at the program with real-looking content
// (scripts/screenshots.sh). It only ever makes a new collection: a folder that already holds a
// collection or preferences is refused, so a run in a normal login changes nothing.
// An argument N writes every note N times (scripts/memory-after-study.sh studies more cards
// than there are notes).
#include "service/collection/AppCore.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "service/collection/DbService.h"
#include "service/collection/SqlStatement.h"
#include "service/decks/DecksService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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
// a new card due at position i. The ids are taken from the allocator once, as a block, and
// the rows written in statements of many rows; the caller's transaction holds them all.
void addBasicNotes(DbService& db, qint64 deckId, const Note* notes, int noteCount, int count)
{
    if (count <= 0)
        return;
    const qint64 firstNote = db.newId("notes");
    db.newId("notes", firstNote + count - 1);
    const qint64 firstCard = db.newId("cards");
    db.newId("cards", firstCard + count - 1);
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
    parser.addPositionalArgument("copies", "Writes every note this many times (default 1).", "[copies]");
    parser.process(application);
    const QStringList positional = parser.positionalArguments();
    bool copiesOk = true;
    const int copies = positional.isEmpty() ? 1 : positional.first().toInt(&copiesOk);
    if (positional.size() > 1 || !copiesOk || copies < 1) {
        QTextStream(stderr) << "unexpected argument: " << positional.join(' ') << "\n";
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
    for (const Deck& deck : sets) {
        const Result created = decks.createDecks(QString::fromUtf8(deck.name), QString());
        if (!created.ok()) {
            QTextStream(stderr) << "cannot create the deck: " << created.message << "\n";
            return 1;
        }
        const qint64 deckId = created.data.toMap()["id"].toLongLong();
        // One transaction per deck: a commit per note makes large samples take minutes.
        db.transaction([&](DbService& inDb) { addBasicNotes(inDb, deckId, deck.notes, deck.count, deck.count * copies); });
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
