// Cards made in bulk: pieces of text with two fields each, and a workbook of as many rows in
// three columns (written by libxlsxwriter), from the file on disk to the committed rows of a
// fresh collection; BRILO_BENCH_CARDS sets the count (10,000 by default).
//
// The writer alone (BM_BulkWrite) stands beside a plain insert of the same notes and cards
// (BM_PlainInsert: one transaction, two prepared statements, ids counted up) — its floor. The
// spreadsheet import as the page runs it, on a worker, reports the longest the event loop went
// without turning meanwhile ("longestStallMs"), beside the same event loop with no import.

#include "service/collection/DbService.h"
#include "service/import/BulkCardWriter.h"
#include "service/import/CardImportJob.h"
#include "service/import/CardImportRun.h"
#include "service/import/CardPieces.h"
#include "service/import/TextFileDecoder.h"
#include "service/import/XlsxReader.h"

#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

// The same model id is handed to CardPieces, to BulkCardWriter and to the plain insert's mid
// column, so every benchmark writes notes of one model and their results stay comparable.
constexpr qint64 kModel = 1000000000000LL;

// Filled once by generate (the setup passed to runBenchmarks in main) and then only read by the
// benchmarks, except `run`, which counts the collections handed out.
struct Fixture
{
    int cards = 0;
    QString folder;
    QString text;
    QString workbook;
    QList<QStringList> pieces;
    int run = 0;

    // Each call names a new file and bumps `run`: with folder "/tmp/b", the first call gives
    // "/tmp/b/run0.anki2" and the next "/tmp/b/run1.anki2". Every iteration therefore writes into
    // an empty collection, so an iteration's rows never meet those of the one before.
    QString nextCollection() { return QStringLiteral("%1/run%2.anki2").arg(folder).arg(run++); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Writes both input files of f.cards cards into the benchmark's folder and cuts the text into
// pieces once, so BM_BulkWrite and BM_PlainInsert start from pieces already made.
void generate(const QString& home)
{
    Fixture& f = fixture();
    f.cards = bench::cardCount(10000);
    f.folder = home;
    f.text = home + "/cards.txt";
    QString text;
    for (int i = 0; i < f.cards; ++i)
        text += QStringLiteral("第%1题：《静夜思》的作者是谁？**作者是李白，字太白，号青莲居士\n//\n").arg(i);
    // Drops the last "\n//\n" (four characters), so no separator follows the last card.
    text.chop(4);
    QFile file(f.text);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        bench::die("cannot write the text");
    file.close();
    // Cut with the separators BM_TextImport uses, so the pieces match what the text import writes.
    f.pieces = CardPieces::fromText(text, "**", "//", kModel);

    f.workbook = home + "/cards.xlsx";
    // Row i holds the question in column 0, the answer in column 1 and the number i in column 2.
    lxw_workbook* book = workbook_new(f.workbook.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int i = 0; i < f.cards; ++i) {
        worksheet_write_string(sheet, i, 0, QStringLiteral("第%1题：《静夜思》的作者是谁？").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, i, 1, "作者是李白，字太白，号青莲居士", nullptr);
        worksheet_write_number(sheet, i, 2, i, nullptr);
    }
    // The file is only written when the workbook is closed, so a failed close means there is no
    // workbook to read.
    if (workbook_close(book) != LXW_NO_ERROR)
        bench::die("cannot write the workbook");
}

// Stops the whole run when the writer fails or writes fewer cards than were generated, so a broken
// import can never report a fast time.
void check(const ResultOf<BulkCardWriter::Outcome>& outcome)
{
    if (!outcome.ok() || outcome.data.written < fixture().cards)
        bench::die("the import failed: " + outcome.message);
}

// Only `read` and the write are timed; opening and closing each fresh collection happen with the
// timer paused.
template <typename Read> void runImport(benchmark::State& state, Read read)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = bench::openCollection(fixture().nextCollection());
        state.ResumeTiming();
        const QList<QStringList> pieces = read();
        check(BulkCardWriter::write(*db, pieces, kModel, 1));
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = fixture().cards;
}

void BM_TextImport(benchmark::State& state)
{
    runImport(state, [] {
        const auto loaded = TextFileDecoder::load(fixture().text);
        return CardPieces::fromText(loaded.data.text, "**", "//", kModel);
    });
}
BENCHMARK(BM_TextImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WorkbookImport(benchmark::State& state)
{
    runImport(state, [] {
        // Rows of every sheet are joined in order before the cut; the generated workbook has one
        // sheet.
        QList<QStringList> rows;
        for (const XlsxReader::Sheet& sheet : XlsxReader::readFile(fixture().workbook).data)
            rows.append(sheet.rows);
        return CardPieces::fromRows(rows, kModel);
    });
}
BENCHMARK(BM_WorkbookImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The writer on pieces already cut.
void BM_BulkWrite(benchmark::State& state)
{
    runImport(state, [] { return fixture().pieces; });
}
BENCHMARK(BM_BulkWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same notes and cards by the plainest insert there is: the floor of BM_BulkWrite.
void BM_PlainInsert(benchmark::State& state)
{
    // Six placeholders in order: id, guid, mid, mod, flds, sfld.
    const char* noteSql = "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                          "VALUES (?, ?, ?, ?, 0, '', ?, ?, 0, 0, '')";
    // Three placeholders: id, nid, mod; deck 1 and every other column are fixed.
    const char* cardSql = "INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, "
                          "lapses, left, odue, odid, flags, data) VALUES (?, ?, 1, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')";
    for (auto _ : state) {
        state.PauseTiming();
        auto db = bench::openCollection(fixture().nextCollection());
        state.ResumeTiming();
        sqlite3* handle = db->handle();
        const QList<QStringList>& pieces = fixture().pieces;
        // BEGIN IMMEDIATE takes the write lock up front, and every row goes into this one
        // transaction, committed after the loop.
        bench::check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
        sqlite3_stmt* note = nullptr;
        sqlite3_stmt* card = nullptr;
        bench::check(sqlite3_prepare_v2(handle, noteSql, -1, &note, nullptr), handle);
        bench::check(sqlite3_prepare_v2(handle, cardSql, -1, &card, nullptr), handle);
        // Note ids are base + i and card ids base + 34 + i: for i = 0 that gives note
        // 1800000000000 and card 1800000000034. Both sequences count up by one, so ids stay unique
        // within each table.
        const qint64 base = 1800000000000LL;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // SQLITE_STATIC tells SQLite not to copy the text, so these arrays must outlive the
            // sqlite3_step calls below; they live until the end of this loop body.
            const QByteArray guid = DbService::randomGuid().toUtf8();
            // Fields are joined with 0x1f, the separator of the flds column; sfld is the first
            // field, or empty when a piece has none.
            const QByteArray flds = pieces.at(i).join(QChar(0x1f)).toUtf8();
            const QByteArray sfld = pieces.at(i).value(0).toUtf8();
            sqlite3_bind_int64(note, 1, base + i);
            sqlite3_bind_text(note, 2, guid.constData(), int(guid.size()), SQLITE_STATIC);
            sqlite3_bind_int64(note, 3, kModel);
            sqlite3_bind_int64(note, 4, base / 1000);
            sqlite3_bind_text(note, 5, flds.constData(), int(flds.size()), SQLITE_STATIC);
            sqlite3_bind_text(note, 6, sfld.constData(), int(sfld.size()), SQLITE_STATIC);
            if (sqlite3_step(note) != SQLITE_DONE)
                bench::die("note not written");
            // The reset lets the statement run again for the next row, which binds fresh values.
            sqlite3_reset(note);
            sqlite3_bind_int64(card, 1, base + 34 + i);
            sqlite3_bind_int64(card, 2, base + i);
            sqlite3_bind_int64(card, 3, base / 1000);
            if (sqlite3_step(card) != SQLITE_DONE)
                bench::die("card not written");
            sqlite3_reset(card);
        }
        // Both statements are finalized before the COMMIT.
        sqlite3_finalize(note);
        sqlite3_finalize(card);
        bench::check(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = fixture().cards;
}
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The spreadsheet import as the page runs it: read and written on a worker while the event
// loop turns as the window's does.
void BM_WorkbookImportOnWorker(benchmark::State& state)
{
    // The largest stall over all iterations is reported, not the last one.
    double longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString collection = fixture().nextCollection();
        // The collection is created and closed untimed, so the job can open it again by its path.
        bench::openCollection(collection).reset();
        state.ResumeTiming();
        // Shared with the job's function, which fills it; it is read only after `finished` has set
        // `done`.
        auto written = std::make_shared<ResultOf<BulkCardWriter::Outcome>>();
        CardImportJob job([collection, written](const CardImportJob::Report& report) {
            const auto rows = CardImportRun::readWorkbook(fixture().workbook, {}, report);
            *written = CardImportRun::writeCards(collection, CardPieces::fromRows(rows.data, kModel), kModel, 1, {}, report);
        });
        bool done = false;
        int reports = 0;
        QObject::connect(&job, &CardImportJob::progress, [&reports] { ++reports; });
        QObject::connect(&job, &CardImportJob::finished, [&done] { done = true; });
        job.start();
        // longestStallWhile turns the event loop until `finished` sets `done`. It returns the
        // longest gap between turns while the worker reads and writes.
        longestStallMs = std::max(longestStallMs, bench::longestStallWhile([&done] { return !done; }));
        check(*written);
        state.counters["reports"] = reports;
    }
    state.counters["cards"] = fixture().cards;
    state.counters["longestStallMs"] = longestStallMs;
}
BENCHMARK(BM_WorkbookImportOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same event loop with no import: the noise floor of longestStallMs.
void BM_EventLoopAlone(benchmark::State& state)
{
    double longestStallMs = 0;
    for (auto _ : state) {
        QElapsedTimer running;
        running.start();
        // Gives 800 ms of an idle event loop per iteration.
        longestStallMs = std::max(longestStallMs, bench::longestStallWhile([&running] { return running.elapsed() < 800; }));
    }
    state.counters["longestStallMs"] = longestStallMs;
}
BENCHMARK(BM_EventLoopAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, generate); }
