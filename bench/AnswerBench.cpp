// One answer during study on a generated collection of 100,000 notes and cards (25 decks, a
// studied tree of 30,000 cards, 1,000,000 review-log rows): the pick of the card from today's
// lists, the answer bar's previews and texts, the scheduling and the commit of card row,
// review-log row and counters. Measured with SQLite's disk sync off (the CPU budget) and with
// the collection's normal full sync.

#include "common/AppCore.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/AnswerButton.h"
#include "service/DbService.h"
#include "service/DecksService.h"
#include "service/IntervalPreview.h"
#include "service/NextCardPicker.h"
#include "service/Scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kCards = 100000;
constexpr int kStudiedTreeCards = 30000;
constexpr int kReviewLog = 1000000;

qint64 g_studiedDeck = 0;

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void generate()
{
    DbService& db = AppCore::instance().db();
    const qint64 now = TimeUtil::nowMilliseconds();
    db.deleteRows("cards");
    db.update("col", { { "crt", now / 1000 - 400 * 86400 } }, "id = 1");
    DecksService service;
    service.getAllTopDecks();
    const int today = globals::todayIndex;

    // 5 subjects with 4 chapters each.
    QList<QList<qint64>> trees;
    for (int t = 1; t <= 5; ++t) {
        const QString top = QStringLiteral("Subject %1").arg(t);
        QList<qint64> tree { service.createDecks(top, "").data.toMap()["id"].toLongLong() };
        for (int c = 1; c <= 4; ++c)
            tree.append(service.createDecks(QStringLiteral("Chapter %1").arg(c), top)
                            .data.toMap()["id"]
                            .toLongLong());
        trees.append(tree);
    }
    g_studiedDeck = trees[0][0];
    // A long day's limits; a session ends when its lists are empty and the next one opens.
    OJson dconf = *OrderedJson::parseObject(db.queryOne("col", "id = 1")->value("dconf").toString());
    OJson& group = dconf[std::to_string(g_studiedDeck)];
    group["new"]["perDay"] = 200;
    group["rev"]["perDay"] = 1000;
    db.update("col", { { "dconf", OrderedJson::dump(dconf) } }, "id = 1");

    sqlite3* h = db.handle();
    QRandomGenerator random(20250329);
    db.transaction([&](DbService&) {
        sqlite3_stmt* note = nullptr;
        sqlite3_stmt* card = nullptr;
        sqlite3_stmt* log = nullptr;
        check(sqlite3_prepare_v2(
                  h, "INSERT INTO notes VALUES (?,?,1000000000000,?,0,'',?,?,0,0,'')", -1, &note, nullptr),
            h);
        check(sqlite3_prepare_v2(
                  h, "INSERT INTO cards VALUES (?,?,?,0,?,0,?,?,?,?,?,?,?,?,0,0,0,'')", -1, &card, nullptr),
            h);
        check(
            sqlite3_prepare_v2(h, "INSERT INTO revlog VALUES (?,?,0,?,?,?,2500,0,?)", -1, &log, nullptr), h);
        const qint64 base = now - 400LL * 86400 * 1000;
        for (int i = 0; i < kCards; ++i) {
            const qint64 id = base + i;
            const QList<qint64>& tree = i < kStudiedTreeCards ? trees[0] : trees[1 + i % 4];
            const qint64 did = tree[random.bounded(int(tree.size()))];
            const QByteArray front = QStringLiteral("<p>Question %1</p>").arg(i).toUtf8();
            const QByteArray fields = front + '\x1f' + QStringLiteral("<p>Answer %1</p>").arg(i).toUtf8();
            sqlite3_bind_int64(note, 1, id);
            sqlite3_bind_text(note, 2, QByteArray::number(id, 36).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(note, 3, id / 1000);
            sqlite3_bind_text(note, 4, fields.constData(), int(fields.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(note, 5, front.constData(), int(front.size()), SQLITE_TRANSIENT);
            check(sqlite3_step(note), h);
            sqlite3_reset(note);

            const int roll = random.bounded(100);
            int queue = 0, type = 0, ivl = 0, factor = 0, reps = 0, lapses = 0, left = 0;
            qint64 due = i;
            if (roll < 35) {
                // new
            } else if (roll < 40) {
                queue = 1, type = 1, due = now / 1000 - random.bounded(1, 3600), reps = 1, left = 1001;
            } else if (roll < 95) {
                queue = 2, type = 2, ivl = 1 + random.bounded(200), factor = 1300 + random.bounded(1500);
                due = today + random.bounded(-30, 200), reps = 3 + random.bounded(10),
                lapses = random.bounded(3);
            } else {
                queue = -1, type = 2, ivl = random.bounded(30), factor = 2500, due = today, reps = 4;
            }
            sqlite3_bind_int64(card, 1, id + 34);
            sqlite3_bind_int64(card, 2, id);
            sqlite3_bind_int64(card, 3, did);
            sqlite3_bind_int64(card, 4, id / 1000);
            sqlite3_bind_int(card, 5, type);
            sqlite3_bind_int(card, 6, queue);
            sqlite3_bind_int64(card, 7, due);
            sqlite3_bind_int(card, 8, ivl);
            sqlite3_bind_int(card, 9, factor);
            sqlite3_bind_int(card, 10, reps);
            sqlite3_bind_int(card, 11, lapses);
            sqlite3_bind_int(card, 12, left);
            sqlite3_bind_int64(card, 13, 0);
            check(sqlite3_step(card), h);
            sqlite3_reset(card);
        }
        for (int i = 0; i < kReviewLog; ++i) {
            sqlite3_bind_int64(log, 1, base + 30000LL * i);
            sqlite3_bind_int64(log, 2, base + 34 + random.bounded(kCards));
            sqlite3_bind_int(log, 3, 1 + random.bounded(4));
            sqlite3_bind_int(log, 4, random.bounded(100));
            sqlite3_bind_int(log, 5, random.bounded(100));
            sqlite3_bind_int(log, 6, random.bounded(3));
            check(sqlite3_step(log), h);
            sqlite3_reset(log);
        }
        sqlite3_finalize(note);
        sqlite3_finalize(card);
        sqlite3_finalize(log);
    });
    db.execute("ANALYZE");
    service.getAllTopDecks();
}

void resetCounters(const char* key)
{
    DbService& db = AppCore::instance().db();
    OJson decks = *OrderedJson::parseObject(db.queryOne("col", "id = 1")->value("decks").toString());
    for (auto& [id, deck] : decks.items())
        deck[key] = OJson::array({ globals::todayIndex, 0 });
    db.update("col", { { "decks", OrderedJson::dump(decks) } }, "id = 1");
}

// The studied tree's model and options group, as the study screen opens them on a new day.
struct Session {
    DecksModel model;
    QVariantMap group;
};

Session openSession()
{
    for (const char* key : { "newToday", "revToday" })
        resetCounters(key);
    DecksService service;
    service.getAllTopDecks();
    QVariantMap deck = *service.reDeckMap(g_studiedDeck);
    Session session;
    session.model = service.todayDeckInfoMap(deck);
    const OJson dconf = *OrderedJson::parseObject(globals::cachedColRow->value("dconf").toString());
    session.group = OrderedJson::toVariant(dconf[std::to_string(g_studiedDeck)]).toMap();
    return session;
}

QList<QVariantMap>& listOf(DecksModel& model, AnswerOutcome::List list)
{
    return list == AnswerOutcome::List::New   ? model.todayNwCardList
        : list == AnswerOutcome::List::Review ? model.todayRevCardList
                                              : model.todayLearningList;
}

void setDiskSync(bool on)
{
    AppCore::instance().db().execute(on ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
}

void answerLoop(benchmark::State& state, bool diskSync)
{
    setDiskSync(diskSync);
    Session session = openSession();
    Scheduler scheduler(session.model, session.group);
    scheduler.saveCardGraspCount(); // the session's one full count, when the screen opens
    QRandomGenerator random(7);
    const DeckOptions options = DeckOptions::fromMap(session.group);
    qint64 answers = 0;
    for (auto _ : state) {
        const auto draw = [&](int bound) { return int(random.bounded(bound)); };
        auto pick = NextCardPicker::pick(session.model, 0, TimeUtil::nowSecond(), draw);
        if (!pick) {
            state.PauseTiming();
            session = openSession();
            scheduler.setDeckConf(session.group);
            state.ResumeTiming();
            pick = NextCardPicker::pick(session.model, 0, TimeUtil::nowSecond(), draw);
        }
        QVariantMap current = listOf(session.model, pick->list)[pick->index];

        // What the answer bar shows for this card.
        const IntervalPreview preview(CardSchedule::fromRow(current), options, globals::todayIndex);
        const QList<AnswerButton> buttons = AnswerButton::layout(preview.loadBtnCount());
        qint64 seconds[5] = {};
        for (const AnswerButton& button : buttons) {
            seconds[button.number] = preview.ivlTimeForBtn(button.number);
            benchmark::DoNotOptimize(IntervalPreview::ivlToTimeString(seconds[button.number]));
        }
        // Mostly the middle button, sometimes the others.
        const int roll = random.bounded(10);
        const AnswerButton& pressed = roll == 0 ? buttons.first()
            : roll == 1                         ? buttons.last()
                                                : buttons[buttons.size() / 2];
        const Result r = scheduler.onAnswerSelected(
            current, seconds[pressed.number], pressed.label, seconds[buttons.last().number]);
        if (!r.ok())
            state.SkipWithError("answer failed");
        ++answers;
    }
    state.counters["answers"] = double(answers);
    setDiskSync(true);
}

void BM_Answer_NoDiskSync(benchmark::State& state)
{
    answerLoop(state, false);
}
void BM_Answer_WithDiskSync(benchmark::State& state)
{
    answerLoop(state, true);
}

void BM_AnswerAndUndo_NoDiskSync(benchmark::State& state)
{
    setDiskSync(false);
    Session session = openSession();
    Scheduler scheduler(session.model, session.group);
    scheduler.saveCardGraspCount();
    for (auto _ : state) {
        if (session.model.todayRevCardList.isEmpty()) {
            state.SkipWithError("no review card");
            break;
        }
        QVariantMap current = session.model.todayRevCardList.first();
        const IntervalPreview preview(
            CardSchedule::fromRow(current), DeckOptions::fromMap(session.group), globals::todayIndex);
        scheduler.onAnswerSelected(
            current, preview.ivlTimeForBtn(3), AnswerButton::kGood, preview.ivlTimeForBtn(4));
        if (!scheduler.undoLastAnswer(current).ok())
            state.SkipWithError("undo failed");
    }
    setDiskSync(true);
}

// The full count of the mastery log, taken once when a study session starts.
void BM_MasteryCountOnOpen(benchmark::State& state)
{
    DbService& db = AppCore::instance().db();
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.count("cards", "type ==2 and ivl >=10"));
        benchmark::DoNotOptimize(db.count("cards"));
    }
}

BENCHMARK(BM_Answer_NoDiskSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Answer_WithDiskSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerAndUndo_NoDiskSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MasteryCountOnOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Private folders: the benchmark never touches the user's settings or collection.
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        QDir().mkpath(home.path() + "/" + name);
        qputenv(name, (home.path() + "/" + name).toUtf8());
    }
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    AppCore::instance().init();
    if (!AppCore::instance().hasDb()) {
        std::fprintf(stderr, "no collection: %s\n", qPrintable(AppCore::instance().dbOpenError()));
        return 1;
    }
    std::fprintf(stderr, "generating the collection...\n");
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppCore::instance().resetForTesting();
    return 0;
}
