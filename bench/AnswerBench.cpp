// One answer during study on a generated collection of 100,000 notes and cards (25 decks, a
// studied tree of 30,000 cards, 1,000,000 review-log rows; BRILO_BENCH_CARDS scales all three):
// the pick of the card from today's
// lists, the answer bar's previews and texts, the scheduling and the commit of card row,
// review-log row and counters. Measured with SQLite's disk sync off (the CPU budget) and with
// the collection's normal full sync, in the write-ahead-log mode the program keeps an open
// collection in, and for comparison in rollback-journal mode (and the log with NORMAL sync,
// which syncs only at checkpoints: a commit can be lost at a power cut, never half-applied).
// Every case starts from the studied tree as generated; when a run answers every card the day
// allows, the tree is put back as generated (untimed) and study goes on.

#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/collection/AppCore.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/study/AnswerButton.h"
#include "service/study/IntervalPreview.h"
#include "service/study/NextCardPicker.h"
#include "service/study/Scheduler.h"
#include "service/study/TodayQueues.h"

#include "BenchSupport.h"
#include "BulkInserter.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDefaultCards = 100000;

qint64 g_studiedDeck = 0;
QList<qint64> g_studiedTree;

void generate(const QString&)
{
    // The benchmarked code works on the program's own collection, opened by AppCore.
    AppCore::instance().init();
    if (!AppCore::instance().hasDb())
        bench::die("no collection: " + AppCore::instance().dbOpenError());
    DbService& db = AppCore::instance().db();
    const int cards = bench::cardCount(kDefaultCards);
    const int studiedTreeCards = bench::scaled(30000, kDefaultCards);
    const int reviewLog = bench::scaled(1000000, kDefaultCards);
    const qint64 now = TimeUtil::nowMilliseconds();
    db.deleteRows("cards");
    db.update("col", { { "crt", now / 1000 - 400 * 86400 } }, "id = 1");
    DecksService service(AppCore::instance().db());
    service.getAllTopDecks();
    const int today = AppCore::instance().db().studyDay().index;

    // 5 subjects with 4 chapters each.
    QList<QList<qint64>> trees;
    for (int t = 1; t <= 5; ++t) {
        const QString top = QStringLiteral("Subject %1").arg(t);
        QList<qint64> tree { service.createDecks(top, "").data["id"].toLongLong() };
        for (int c = 1; c <= 4; ++c)
            tree.append(
                service.createDecks(QStringLiteral("Chapter %1").arg(c), top).data["id"].toLongLong());
        trees.append(tree);
    }
    g_studiedDeck = trees[0][0];
    g_studiedTree = trees[0];
    // A long day's limits; a session ends when its lists are empty and the next one opens.
    OJson dconf = *OrderedJson::parseObject(db.queryOne("col", "id = 1")->value("dconf").toString());
    OJson& group = dconf[std::to_string(g_studiedDeck)];
    group["new"]["perDay"] = 200;
    group["rev"]["perDay"] = 1000;
    db.update("col", { { "dconf", OrderedJson::dump(dconf) } }, "id = 1");

    QRandomGenerator random(20250329);
    db.transaction([&](DbService&) {
        bench::BulkInserter inserter(db.handle());
        const qint64 base = now - 400LL * 86400 * 1000;
        for (int i = 0; i < cards; ++i) {
            const qint64 id = base + i;
            const QList<qint64>& tree = i < studiedTreeCards ? trees[0] : trees[1 + i % 4];
            const qint64 did = tree[random.bounded(int(tree.size()))];
            const QByteArray front = QStringLiteral("<p>Question %1</p>").arg(i).toUtf8();
            const QByteArray fields = front + '\x1f' + QStringLiteral("<p>Answer %1</p>").arg(i).toUtf8();
            inserter.addNote(id, id / 1000, fields, front);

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
            inserter.addCard({ .id = id + 34,
                .nid = id,
                .did = did,
                .mod = id / 1000,
                .type = type,
                .queue = queue,
                .due = due,
                .ivl = ivl,
                .factor = factor,
                .reps = reps,
                .lapses = lapses,
                .left = left,
                .data = {} });
        }
        inserter.addRandomReviews(random, reviewLog, base, 30000, base + 34, cards);
    });
    // The studied tree as generated, to go back to (a table of this connection only).
    db.execute("CREATE TEMP TABLE studied_cards_as_generated AS SELECT * FROM cards WHERE did IN "
               "(SELECT value FROM json_each(?))",
        { TodayQueues::idsJson(g_studiedTree) });
    db.execute("ANALYZE");
    service.getAllTopDecks();
}

void resetCounters(const char* key)
{
    DbService& db = AppCore::instance().db();
    OJson decks = *OrderedJson::parseObject(db.queryOne("col", "id = 1")->value("decks").toString());
    for (auto& [id, deck] : decks.items())
        deck[key] = OJson::array({ AppCore::instance().db().studyDay().index, 0 });
    db.update("col", { { "decks", OrderedJson::dump(decks) } }, "id = 1");
}

// Puts the studied tree's cards back as generated: every card the day allows is to study again.
void restoreStudiedTree()
{
    AppCore::instance().db().execute("REPLACE INTO cards SELECT * FROM studied_cards_as_generated");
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
    DecksService service(AppCore::instance().db());
    service.getAllTopDecks();
    QVariantMap deck = *service.reDeckMap(g_studiedDeck);
    Session session;
    session.model = service.todayDeckInfoMap(deck);
    const OJson dconf = *OrderedJson::parseObject(CollectionChanges::cachedRow()->value("dconf").toString());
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
    AppCore::instance().db().execute(
        on ? SqlText("PRAGMA synchronous = FULL") : SqlText("PRAGMA synchronous = OFF"));
}

// Switches the collection's journal for a run; the program's own mode is the write-ahead log.
void setJournal(const SqlText& mode)
{
    AppCore::instance().db().rawQuery(SqlStatement("PRAGMA journal_mode = ").add(mode));
}

void answerLoop(benchmark::State& state, const SqlText& synchronous)
{
    AppCore::instance().db().execute(SqlStatement("PRAGMA synchronous = ").add(synchronous));
    restoreStudiedTree();
    Session session = openSession();
    Scheduler scheduler(session.model, session.group, AppCore::instance().db(), AppCore::instance().sp());
    scheduler.saveCardGraspCount(); // the session's one full count, when the screen opens
    QRandomGenerator random(7);
    const DeckOptions options = DeckOptions::fromMap(session.group);
    qint64 answers = 0;
    for (auto _ : state) {
        const auto draw = [&](int bound) { return int(random.bounded(bound)); };
        auto pick = NextCardPicker::pick(session.model, 0, TimeUtil::nowSecond(), draw);
        if (!pick) {
            // Today's lists are empty: a new day's session, and when the day allows no card,
            // the tree as generated.
            state.PauseTiming();
            session = openSession();
            if (!NextCardPicker::pick(session.model, 0, TimeUtil::nowSecond(), draw)) {
                restoreStudiedTree();
                session = openSession();
            }
            scheduler.setDeckConf(session.group);
            state.ResumeTiming();
            pick = NextCardPicker::pick(session.model, 0, TimeUtil::nowSecond(), draw);
            if (!pick) {
                state.SkipWithError("the studied tree has no card to answer");
                break;
            }
        }
        QVariantMap current = listOf(session.model, pick->list)[pick->index];

        // What the answer bar shows for this card.
        const IntervalPreview preview(
            CardSchedule::fromRow(current), options, AppCore::instance().db().studyDay().index);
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
        const ResultOf<QVariantMap> r = scheduler.onAnswerSelected(
            current, seconds[pressed.number], pressed.label, seconds[buttons.last().number]);
        if (!r.ok()) {
            state.SkipWithError(("answer failed: " + r.message).toStdString().c_str());
            break;
        }
        ++answers;
    }
    state.counters["answers"] = double(answers);
    setDiskSync(true);
}

void BM_Answer_NoDiskSync(benchmark::State& state)
{
    answerLoop(state, "OFF");
}
void BM_Answer_WithDiskSync(benchmark::State& state)
{
    answerLoop(state, "FULL");
}

void BM_Answer_WithDiskSync_RollbackJournal(benchmark::State& state)
{
    setJournal("DELETE");
    answerLoop(state, "FULL");
    setJournal("WAL");
}

void BM_Answer_WalNormalSync(benchmark::State& state)
{
    answerLoop(state, "NORMAL");
}

void BM_AnswerAndUndo_NoDiskSync(benchmark::State& state)
{
    setDiskSync(false);
    restoreStudiedTree();
    Session session = openSession();
    Scheduler scheduler(session.model, session.group, AppCore::instance().db(), AppCore::instance().sp());
    scheduler.saveCardGraspCount();
    if (session.model.todayRevCardList.isEmpty())
        state.SkipWithError("no review card due in the studied tree");
    // The same review card each time: the undo puts it back as it was, in its place.
    for (auto _ : state) {
        QVariantMap current = session.model.todayRevCardList.first();
        const qint64 cardId = current.value("id").toLongLong();
        const IntervalPreview preview(CardSchedule::fromRow(current), DeckOptions::fromMap(session.group),
            AppCore::instance().db().studyDay().index);
        const ResultOf<QVariantMap> answered = scheduler.onAnswerSelected(
            current, preview.ivlTimeForBtn(3), AnswerButton::kGood, preview.ivlTimeForBtn(4));
        if (!answered.ok()) {
            state.SkipWithError(("answer failed: " + answered.message).toStdString().c_str());
            break;
        }
        const ResultOf<QVariantMap> undone = scheduler.undoLastAnswer(current);
        if (!undone.ok() || session.model.todayRevCardList.isEmpty()
            || session.model.todayRevCardList.first().value("id").toLongLong() != cardId) {
            state.SkipWithError(("undo failed: " + undone.message).toStdString().c_str());
            break;
        }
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
BENCHMARK(BM_Answer_WithDiskSync_RollbackJournal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Answer_WalNormalSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerAndUndo_NoDiskSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MasteryCountOnOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, generate, [] { AppCore::instance().resetForTesting(); });
}
