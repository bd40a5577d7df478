// The text page's box filled from a loaded file of 10 MB (BRILO_BENCH_CARDS scales it: 10 MB at
// 10,000 cards), timed from the load until the whole text is in the box, with the longest time
// the window's thread went without answering as a counter (longest_pause_ms): the text on one
// line with its cards cut by "//", on one line without a separator or a space, and in lines.
// The same texts pasted into the empty box, timed from the paste until the whole text is in.
// Runs offscreen in a window of 800 x 700.

#include "App.h"
#include "page/import/LxTextImportWidget.h"

#include "BenchSupport.h"
#include "WidgetBenchmarks.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QTemporaryDir* files = nullptr;

enum class Shape { OneLineOfCards, OneLineOfLetters, Lines };

QString textFile(Shape shape)
{
    const QString path = files->filePath(QStringLiteral("text-%1.txt").arg(int(shape)));
    if (QFile::exists(path))
        return path;
    const qint64 bytes = bench::scaled(10LL * 1024 * 1024, 10000);
    QByteArray text;
    text.reserve(bytes + 64);
    for (qint64 i = 0; text.size() < bytes; ++i) {
        switch (shape) {
        case Shape::OneLineOfCards:
            text += "第" + QByteArray::number(i) + "题的问题**第" + QByteArray::number(i) + "题的答案//";
            break;
        case Shape::OneLineOfLetters:
            text += "汉字abcdefgh";
            break;
        case Shape::Lines:
            text += "第" + QByteArray::number(i) + "题的问题**第" + QByteArray::number(i) + "题的答案\n//\n";
            break;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        bench::die(QStringLiteral("cannot write %1").arg(path));
    return path;
}

void BM_FillTheBox(benchmark::State& state, Shape shape)
{
    const QString path = textFile(shape);
    LxTextImportWidget page({});
    page.resize(800, 700);
    page.show();
    double longestMs = 0;
    for (auto _ : state) {
        page.loadTextFile(path);
        longestMs = std::max(longestMs, bench::longestStallWhile([&page] { return page.isBusy(); }));
        if (page.contentText().isEmpty()) {
            state.SkipWithError("the box stayed empty");
            break;
        }
    }
    state.counters["longest_pause_ms"] = longestMs;
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void BM_PasteIntoTheBox(benchmark::State& state, Shape shape)
{
    QFile file(textFile(shape));
    if (!file.open(QIODevice::ReadOnly))
        bench::die(QStringLiteral("cannot read %1").arg(file.fileName()));
    const QString text = QString::fromUtf8(file.readAll());
    QGuiApplication::clipboard()->setText(text);
    LxTextImportWidget page({});
    page.resize(800, 700);
    page.show();
    double longestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.content()->clear();
        state.ResumeTiming();
        // Pasted from a turn of the loop, so that the paste's own time counts as a pause.
        bool pasted = false;
        QTimer::singleShot(0, &page, [&] {
            page.content()->paste();
            pasted = true;
        });
        longestMs = std::max(longestMs, bench::longestStallWhile([&] { return !pasted || page.isBusy(); }));
        if (page.contentText().size() != text.size()) {
            state.SkipWithError("the box does not hold the pasted text");
            break;
        }
    }
    state.counters["longest_pause_ms"] = longestMs;
    state.counters["bytes"] = double(file.size());
}

BENCHMARK_CAPTURE(BM_FillTheBox, one_line_of_cards, Shape::OneLineOfCards)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_FillTheBox, one_line_of_letters, Shape::OneLineOfLetters)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_FillTheBox, lines, Shape::Lines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_PasteIntoTheBox, one_line_of_cards, Shape::OneLineOfCards)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_PasteIntoTheBox, one_line_of_letters, Shape::OneLineOfLetters)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir texts;
    files = &texts;
    return bench::runWidgetBenchmarks(argc, argv);
}
