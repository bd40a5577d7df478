// The memory the Word page adds for ordinary large documents (300 pages, 30 photos) and for the
// worst documents the limits let through (the check's and the page's), measured in the page itself: the
// resident memory (RSS) and proportional share (PSS) of this program and every web-engine process below it,
// summed, after the page has shown the document, beside the same page idle; and the peak resident memory in
// between (the processes' high-water marks, started afresh at the idle page). The worst documents are made
// from the limits, so that they are the worst let through as the limits stand: the most text, the most
// blocks, the most pictures, and all at once. Every document must pass the check whole and be shown.
// Offscreen in a window of 1280 x 800; BRILO_BENCH_CARDS below 10,000 makes the documents that
// much smaller (the smoke run in the tests).

#include "App.h"
#include "AppUrlSchemes.h"
#include "page/import/LxWordViewWidget.h"
#include "page/import/WordWebPage.h"
#include "service/import/WordDocumentCheck.h"

#include "BenchSupport.h"
#include "WidgetBenchmarks.h"
#include "support/ProcessMemory.h"
#include "support/TestZip.h"
#include "support/WordDocumentMaker.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

QTemporaryDir* files = nullptr;

constexpr qint64 kMB = 1024 * 1024;

// The share of the limits the documents fill: all of them, but in the smoke run.
double fill()
{
    return std::min(1.0, double(bench::cardCount(10000)) / 10000.0);
}

// --- The documents ---------------------------------------------------------------------------

// A picture of many pixels in few bytes.
QByteArray plainPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor("#3366CC"));
    return worddoc::png(image);
}

// A picture as large in bytes as it may be, shown as it is: a BMP of 2000 x 2000 (12 MB).
QByteArray largestPicture()
{
    QImage image(2000, 2000, QImage::Format_RGB888);
    image.fill(QColor("#CC6633"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A document: its parts, made when first asked for.
using Parts = QList<QPair<QString, QByteArray>>;

struct Shape {
    // One paragraph of this many letters first: a long paragraph costs the most to lay out.
    qint64 longParagraph = 0;
    // Paragraphs of one run of text each, of `letters` letters (CJK when `cjk`), each paragraph
    // with `padding` bytes of attributes the page does not show.
    qint64 paragraphs = 0;
    qint64 letters = 0;
    bool cjk = false;
    qint64 padding = 0;
    // Properties the page takes out before it parses (unshown), this many in each paragraph.
    qint64 unshown = 0;
    // The paragraphs as the cells of a table of ten columns.
    bool table = false;
    // Pictures as large in bytes as they may be, and plain pictures of many pixels.
    int largePictures = 0;
    int plainPictures = 0;
    // The side of the plain pictures, and whether the pictures come first (in view) or last.
    int plainSide = 2048;
    bool picturesFirst = false;
    // An ordinary document instead: these parts.
    std::function<Parts()> ordinary;
};

QByteArray textOf(qint64 letters, bool cjk)
{
    static const QByteArray word = "lorem ipsum ";
    static const QByteArray han = "汉字学习记忆卡片";
    const QByteArray& unit = cjk ? han : word;
    const qint64 unitLetters = cjk ? 8 : unit.size();
    QByteArray text = unit.repeated(qsizetype(letters / unitLetters + 1));
    text.truncate(qsizetype(cjk ? letters * 3 : letters)); // three bytes a letter of the CJK text
    return text;
}

// The pictures are shown 400 pixels square.
constexpr qint64 kPictureExtentEmu = 3810000;

QByteArray pictureId(int number)
{
    return "rIdPicture" + QByteArray::number(number);
}

QByteArray documentBody(const Shape& shape)
{
    QByteArray pictures;
    for (int i = 0; i < shape.largePictures + shape.plainPictures; ++i)
        pictures += worddoc::pictureParagraph(pictureId(i), kPictureExtentEmu);
    QByteArray body = shape.picturesFirst ? pictures : QByteArray();
    if (shape.table)
        body += "<w:tbl>";
    if (shape.longParagraph > 0)
        body += "<w:p><w:r><w:t>" + textOf(shape.longParagraph, false) + "</w:t></w:r></w:p>";
    const QByteArray text = textOf(shape.letters, shape.cjk);
    const QByteArray open
        = (shape.padding > 0 ? "<w:p w:rsidR=\"" + QByteArray(qsizetype(shape.padding), '0') + "\">"
                             : QByteArray("<w:p>"))
        + (shape.unshown > 0 ? "<w:pPr>"
                    + QByteArray(R"(<w:lang w:val="en-US"/>)").repeated(qsizetype(shape.unshown)) + "</w:pPr>"
                             : QByteArray());
    const QByteArray paragraph = open + "<w:r><w:t>" + text + "</w:t></w:r></w:p>";
    for (qint64 i = 0; i < shape.paragraphs; ++i) {
        if (shape.table && i % 10 == 0)
            body += i == 0 ? "<w:tr>" : "</w:tr><w:tr>";
        body += shape.table ? "<w:tc>" + paragraph + "</w:tc>" : paragraph;
    }
    if (shape.table)
        body += shape.paragraphs > 0 ? "</w:tr></w:tbl>" : "</w:tbl>";
    return shape.picturesFirst ? body : body + pictures;
}

QString writeDocument(const QString& name, const Shape& shape)
{
    const QString path = files->filePath(name + ".docx");
    if (QFile::exists(path))
        return path;
    if (shape.ordinary) {
        testzip::writeFile(path, shape.ordinary());
        return path;
    }
    QByteArray relationships;
    Parts pictures;
    const QByteArray large = shape.largePictures > 0 ? largestPicture() : QByteArray();
    const QByteArray plain
        = shape.plainPictures > 0 ? plainPicture(shape.plainSide, shape.plainSide) : QByteArray();
    for (int i = 0; i < shape.largePictures + shape.plainPictures; ++i) {
        const bool isLarge = i < shape.largePictures;
        const QByteArray member = "p" + QByteArray::number(i) + (isLarge ? ".bmp" : ".png");
        pictures.append({ QString::fromLatin1("word/media/" + member), isLarge ? large : plain });
        relationships += worddoc::pictureRelationship(pictureId(i), member);
    }
    try {
        testzip::writeFile(path, worddoc::parts(documentBody(shape), relationships) + pictures);
    } catch (const std::exception& error) {
        bench::die(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(error.what())));
    }
    return path;
}

// Markup and characters of the document but its paragraphs.
constexpr qint64 kAround = 2000;

// The ordinary large documents.
Shape threeHundredPages()
{
    Shape shape;
    shape.ordinary = [] { return worddoc::parts(worddoc::longBody(int(15000 * fill()), 5), {}); };
    return shape;
}

// As Word writes them: its fonts, sizes and languages in every run.
Shape threeHundredPagesAsWordWritesThem()
{
    Shape shape;
    shape.ordinary = [] {
        return worddoc::parts(worddoc::longBody(int(15000 * fill()), 5, worddoc::kWordRunDefaults), {});
    };
    return shape;
}

// A 3 MB photo before each tenth of the 300 pages.
Shape threeHundredPagesAndTenPhotos()
{
    Shape shape;
    shape.ordinary = [] {
        const QByteArray photo = worddoc::photo(4000, 3000, 3 * kMB);
        QByteArray body;
        QByteArray relationships;
        Parts photos;
        for (int i = 0; i < 10; ++i) {
            const QByteArray id = "rIdPhoto" + QByteArray::number(i);
            body += worddoc::pictureParagraph(id, 3600000)
                + worddoc::longBody(int(1500 * fill()), i < 5 ? 1 : 0);
            relationships += worddoc::pictureRelationship(id, "photo" + QByteArray::number(i) + ".jpeg");
            photos.append({ QStringLiteral("word/media/photo%1.jpeg").arg(i), photo });
        }
        return worddoc::parts(body, relationships) + photos;
    };
    return shape;
}

Shape thirtyPhotos()
{
    Shape shape;
    shape.ordinary = [] { return worddoc::photoAlbum(std::max(1, int(30 * fill()))); };
    return shape;
}

// The documents at the limits as they stand. Most text shown: the characters the page may show,
// in paragraphs of the same length (or one).
Shape mostText(bool cjk, qint64 paragraphs = 1000)
{
    Shape shape;
    shape.paragraphs = paragraphs;
    shape.cjk = cjk;
    const qint64 characters = qint64(double(WordDocumentCheck::kMaxShownCharacters - kAround) * fill());
    shape.letters = characters / paragraphs - 8; // "<p></p>" and a line break each
    return shape;
}

// Most blocks: paragraphs of one letter, as many as the elements allow, each of six tags, their
// markup filling what the page may parse.
Shape mostBlocks(bool table)
{
    Shape shape;
    shape.table = table;
    shape.letters = 1;
    // A cell is two elements (the cell and its paragraph) of eight tags.
    shape.paragraphs
        = qint64(double(WordDocumentCheck::kMaxShownElements - kAround) * fill()) / (table ? 2 : 1);
    shape.paragraphs
        = std::min(shape.paragraphs, (WordDocumentCheck::kMaxParsedTags - kAround) / (table ? 9 : 6));
    const qint64 bytes = qint64(double(WordDocumentCheck::kMaxParsedBytes - 64 * kAround) * fill());
    shape.padding = std::max<qint64>(0, bytes / shape.paragraphs - (table ? 60 : 45));
    return shape;
}

Shape mostPictures(bool pixels)
{
    Shape shape;
    if (pixels)
        shape.plainPictures = std::max<int>(
            1, int(double(WordDocumentCheck::kMaxPicturesPixels) * fill() / double(2048 * 2048)));
    else
        shape.largePictures = std::max<int>(
            1, int(double(WordDocumentCheck::kMaxPicturesBytes) * fill() / double(largestPicture().size())));
    return shape;
}

// All at once: the pictures take what they may in bytes, the blocks the elements and the tags,
// one long paragraph the characters left, and properties the page takes out before it parses
// the text the check lets through beyond what the page parses.
Shape allAtOnce()
{
    Shape shape = mostBlocks(false);
    shape.largePictures = mostPictures(false).largePictures;
    shape.paragraphs -= shape.largePictures * 4;
    shape.longParagraph = std::max<qint64>(1,
        qint64(double(WordDocumentCheck::kMaxShownCharacters - kAround) * fill()) - shape.paragraphs * 9
            - shape.largePictures * 200);
    const qint64 bytes = qint64(double(WordDocumentCheck::kMaxParsedBytes - 64 * kAround) * fill())
        - shape.longParagraph - 1024 * shape.largePictures;
    shape.padding = std::max<qint64>(0, bytes / shape.paragraphs - 45);
    // Each taken out is one tag of 22 bytes, and its paragraph's properties two more.
    const qint64 unshownTags = qint64(
        double(WordDocumentCheck::kMaxXmlTags - WordDocumentCheck::kMaxParsedTags - kAround) * fill());
    const qint64 unshownBytes = qint64(
        double(WordDocumentCheck::kMaxXmlBytes - WordDocumentCheck::kMaxParsedBytes - 64 * kAround) * fill());
    shape.unshown = std::max<qint64>(
        0, std::min(unshownTags / shape.paragraphs - 2, (unshownBytes / shape.paragraphs - 17) / 22));
    return shape;
}

// All at once with the pictures the page keeps as they are at their largest (16 million pixels)
// first, in view, where they are decoded.
Shape allAtOnceLargestInView()
{
    Shape shape = allAtOnce();
    shape.plainPictures = shape.largePictures;
    shape.largePictures = 0;
    shape.plainSide = 4096;
    shape.picturesFirst = true;
    return shape;
}

// --- The memory of the process tree ------------------------------------------------------------

// Turns the event loop until `done` or the time is up; false when it is up.
bool turnUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The page's answer to a script; an answer that comes after the wait is dropped.
QVariant evaluate(LxWordViewWidget& page, const QString& script)
{
    struct Answer {
        QVariant value;
        bool given = false;
    };
    const auto answer = std::make_shared<Answer>();
    page.page()->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->given = true;
    });
    turnUntil([&] { return answer->given; }, 600000);
    return answer->value;
}

void BM_WordPageMemory(benchmark::State& state, const char* name, Shape (*make)())
{
    const Shape shape = make();
    const QString path = writeDocument(QString::fromLatin1(name), shape);
    const auto check = WordDocumentCheck::check(path);
    if (check.verdict != WordDocumentCheck::Verdict::Readable || !check.leftOut.isEmpty()) {
        state.SkipWithError("the document is not let through whole: the shape is past the limits");
        return;
    }
    for (auto _ : state) {
        QStringList notifications;
        LxWordViewWidget page({});
        QObject::connect(
            &page, &LxWordViewWidget::pageMessage, [&](const QString& channel, const QString& text) {
                if (channel == "loadNotification")
                    notifications << text;
            });
        page.resize(1280, 800);
        page.show();
        if (!turnUntil([&] { return notifications.contains("ready"); }, 60000)) {
            state.SkipWithError("the page did not load");
            return;
        }
        // The idle page, settled.
        turnUntil([] { return false; }, 2000);
        QList<qint64> pids = testsupport::processTree();
        const qint64 idleRss = testsupport::summedMemory(pids, "smaps_rollup", "Rss");
        const qint64 idlePss = testsupport::summedMemory(pids, "smaps_rollup", "Pss");
        testsupport::resetPeakMemory(pids);
        QElapsedTimer shown;
        shown.start();
        notifications.clear();
        page.openDocument(path);
        const bool ended = turnUntil(
            [&] {
                for (const QString& text : notifications)
                    if (text.startsWith("converted:") || text.startsWith("failed:"))
                        return true;
                return false;
            },
            600000);
        const double seconds = double(shown.elapsed()) / 1000.0;
        if (!ended || !notifications.last().startsWith("converted:")) {
            state.SkipWithError(
                qPrintable("the page did not show the document: " + notifications.join(", ")));
            return;
        }
        // Drawn, with the pictures in sight decoded, and a moment for the engine to settle.
        evaluate(page,
            "requestAnimationFrame(() => requestAnimationFrame(() => { window.benchDrawn = true; })); 0");
        turnUntil([&] { return evaluate(page, "window.benchDrawn === true").toBool(); }, 60000);
        turnUntil([] { return false; }, 3000);
        // Processes started meanwhile count from nothing.
        for (const qint64 pid : testsupport::processTree())
            if (!pids.contains(pid))
                pids << pid;
        state.counters["added_rss_mb"]
            = double(testsupport::summedMemory(pids, "smaps_rollup", "Rss") - idleRss) / kMB;
        state.counters["added_pss_mb"]
            = double(testsupport::summedMemory(pids, "smaps_rollup", "Pss") - idlePss) / kMB;
        state.counters["peak_added_mb"]
            = double(testsupport::summedMemory(pids, "status", "VmHWM") - idleRss) / kMB;
        state.counters["idle_rss_mb"] = double(idleRss) / kMB;
        state.counters["shown_s"] = seconds;
        state.counters["blocks"] = notifications.last().mid(QStringLiteral("converted:").size()).toDouble();
        state.counters["document_mb"] = double(QFileInfo(path).size()) / kMB;
        // The pictures shown, those of them loaded (near the view), and those left out for what the
        // text left them of the budget.
        state.counters["pictures"]
            = evaluate(page, "document.querySelectorAll('#doc img[data-picture]').length").toDouble();
        state.counters["pictures_loaded"]
            = evaluate(page, "document.querySelectorAll('#doc img[src]').length").toDouble();
        state.counters["pictures_left_out"]
            = evaluate(page, "document.querySelectorAll('#doc .refused-picture').length").toDouble();
    }
}

BENCHMARK_CAPTURE(BM_WordPageMemory, ordinary_300_pages, "ordinary_300_pages", threeHundredPages)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, ordinary_300_pages_as_word_writes_them,
    "ordinary_300_pages_as_word_writes_them", threeHundredPagesAsWordWritesThem)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, ordinary_300_pages_and_10_photos, "ordinary_300_pages_and_10_photos",
    threeHundredPagesAndTenPhotos)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, ordinary_30_photos, "ordinary_30_photos", thirtyPhotos)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, most_text_latin, "most_text_latin", [] { return mostText(false); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, most_text_cjk, "most_text_cjk", [] { return mostText(true); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(
    BM_WordPageMemory, most_text_one_paragraph, "most_text_one_paragraph", [] { return mostText(false, 1); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, most_text_short_paragraphs, "most_text_short_paragraphs",
    [] { return mostText(false, 10000); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(
    BM_WordPageMemory, most_blocks_paragraphs, "most_blocks_paragraphs", [] { return mostBlocks(false); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, most_blocks_table, "most_blocks_table", [] { return mostBlocks(true); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(
    BM_WordPageMemory, most_picture_bytes, "most_picture_bytes", [] { return mostPictures(false); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(
    BM_WordPageMemory, most_picture_pixels, "most_picture_pixels", [] { return mostPictures(true); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, all_at_once, "all_at_once", allAtOnce)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(
    BM_WordPageMemory, all_at_once_largest_in_view, "all_at_once_largest_in_view", allAtOnceLargestInView)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir documents;
    files = &documents;
    // As the program starts its web engine.
    return bench::runWidgetBenchmarks(argc, argv, {}, [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        registerAppUrlSchemes();
    });
}
