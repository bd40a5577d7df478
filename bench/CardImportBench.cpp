// Cards made in bulk: 10,000 pieces of text with two fields each, and a workbook of 10,000 rows
// in two columns (written by libxlsxwriter), from the file on disk to the committed rows of a
// fresh collection.

#include "service/collection/DbService.h"
#include "service/import/BulkCardWriter.h"
#include "service/import/CardPieces.h"
#include "service/import/TextFileDecoder.h"
#include "service/import/XlsxReader.h"

#include "BenchSupport.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

// BRILO_BENCH_CARDS sets another count.
const int kCards = bench::cardCount(10000);
constexpr qint64 kModel = 1000000000000LL;

struct Fixture
{
    QString folder;
    QString text;
    QString workbook;
    int run = 0;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void generate(const QString& home)
{
    Fixture& f = fixture();
    f.folder = home;
    f.text = home + "/cards.txt";
    QString text;
    for (int i = 0; i < kCards; ++i)
        text += QStringLiteral("第%1题：《静夜思》的作者是谁？**作者是李白，字太白，号青莲居士\n//\n").arg(i);
    QFile file(f.text);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        bench::die("cannot write the text");
    file.close();

    f.workbook = home + "/cards.xlsx";
    lxw_workbook* book = workbook_new(f.workbook.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int i = 0; i < kCards; ++i) {
        worksheet_write_string(sheet, i, 0, QStringLiteral("第%1题：《静夜思》的作者是谁？").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, i, 1, "作者是李白，字太白，号青莲居士", nullptr);
        worksheet_write_number(sheet, i, 2, i, nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        bench::die("cannot write the workbook");
}

template <typename Read> void runImport(benchmark::State& state, Read read)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = bench::openCollection(QStringLiteral("%1/run%2.anki2").arg(fixture().folder).arg(fixture().run++));
        state.ResumeTiming();
        const QList<QStringList> pieces = read();
        const auto outcome = BulkCardWriter::write(*db, pieces, kModel, 1);
        if (!outcome.ok() || outcome.data.written < kCards)
            bench::die("the import failed");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = kCards;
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
        QList<QStringList> rows;
        for (const XlsxReader::Sheet& sheet : XlsxReader::readFile(fixture().workbook).data)
            rows.append(sheet.rows);
        return CardPieces::fromRows(rows, kModel);
    });
}
BENCHMARK(BM_WorkbookImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, generate); }
