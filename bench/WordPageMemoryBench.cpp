// The memory the Word page adds for the worst documents the Word check lets through, measured
// in the page itself: the resident memory (RSS) and proportional share (PSS) of this program
// and every web-engine process below it, summed, after the page has shown the document, beside
// the same page idle; and the peak resident memory in between (the processes' high-water marks,
// started afresh at the idle page). The documents are made from the check's limits, so that
// they are the worst it lets through as the limits stand: the most text, the most tags, the
// most pictures, and all at once. Every document must pass the check whole and be shown.
// Offscreen in a window of 1280 x 800; BRILO_BENCH_CARDS below 10,000 makes the documents that
// much smaller (the smoke run in the tests).

#include "App.h"
#include "AppUrlSchemes.h"
#include "page/import/LxWordViewWidget.h"
#include "page/import/WordWebPage.h"
#include "service/import/WordDocumentCheck.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMultiHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <memory>
#include <zip.h>

namespace {

QTemporaryDir* files = nullptr;

constexpr qint64 kMB = 1024 * 1024;

// The share of the limits the documents fill: all of them, but in the smoke run.
double fill()
{
    return std::min(1.0, double(bench::cardCount(10000)) / 10000.0);
}

// --- The documents ---------------------------------------------------------------------------

const QByteArray kNamespaces
    = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
      R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
      R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
      R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";

QByteArray pictureParagraph(int number)
{
    const QByteArray id = "rIdPicture" + QByteArray::number(number);
    return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="3810000" cy="3810000"/><wp:docPr id="1" name="p"/>)"
           R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
           R"(<pic:nvPicPr><pic:cNvPr id="1" name="p.png"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=")"
        + id
        + R"("/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture that does not compress: its bytes are as many as its pixels' (three a pixel).
QByteArray noisePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < height; ++y)
        random->fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.bytesPerLine() / 4);
    return png(image);
}

// The height of the noise pictures, 2048 wide, `count` of which take what the pictures may
// take in bytes (at most 1280, so that they are shown as they are).
int noiseHeight(int count)
{
    const qint64 bytes
        = std::min(WordDocumentCheck::kMaxPictureBytes, WordDocumentCheck::kMaxPicturesBytes / count);
    return std::max(1, int(double(std::min<qint64>(1280, (bytes - 256 * 1024) / (2048 * 3))) * fill()));
}

// A picture of many pixels in few bytes.
QByteArray plainPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor("#3366CC"));
    return png(image);
}

struct Shape {
    // One paragraph of this many letters first: a long paragraph costs the most to lay out.
    qint64 longParagraph = 0;
    // Paragraphs of one run of text each, of `letters` letters (CJK when `cjk`).
    qint64 paragraphs = 0;
    qint64 letters = 0;
    bool cjk = false;
    // The paragraphs as the cells of a table of ten columns.
    bool table = false;
    // Pictures that take their bytes, then pictures that take their pixels.
    int noisePictures = 0;
    int plainPictures = 0;
    int plainSide = 2048;
};

// Tags of the document but its paragraphs ("<" counted as the check counts them).
constexpr qint64 kTagsAround = 200;
constexpr qint64 kTagsAPicture = 24;
constexpr qint64 kBytesAround = 16 * 1024;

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

QByteArray document(const Shape& shape)
{
    QByteArray body;
    body.reserve(qsizetype(std::min<qint64>(WordDocumentCheck::kMaxXmlBytes + kMB, 64 * kMB)));
    if (shape.table)
        body += "<w:tbl>";
    if (shape.longParagraph > 0)
        body += "<w:p><w:r><w:t>" + textOf(shape.longParagraph, false) + "</w:t></w:r></w:p>";
    const QByteArray text = textOf(shape.letters, shape.cjk);
    const QByteArray paragraph = "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
    for (qint64 i = 0; i < shape.paragraphs; ++i) {
        if (shape.table && i % 10 == 0)
            body += i == 0 ? "<w:tr>" : "</w:tr><w:tr>";
        body += shape.table ? "<w:tc>" + paragraph + "</w:tc>" : paragraph;
    }
    if (shape.table)
        body += shape.paragraphs > 0 ? "</w:tr></w:tbl>" : "</w:tbl>";
    for (int i = 0; i < shape.noisePictures + shape.plainPictures; ++i)
        body += pictureParagraph(i);
    return R"(<?xml version="1.0" encoding="UTF-8"?><w:document )" + kNamespaces + "><w:body>" + body
        + "</w:body></w:document>";
}

void addMember(zip_t* archive, const QString& name, const QByteArray& bytes)
{
    void* copy = std::malloc(size_t(std::max<qsizetype>(bytes.size(), 1)));
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
    if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
        bench::die(QStringLiteral("cannot add %1").arg(name));
}

QString writeDocument(const QString& name, const Shape& shape)
{
    const QString path = files->filePath(name + ".docx");
    if (QFile::exists(path))
        return path;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        bench::die(QStringLiteral("cannot write %1").arg(path));
    QByteArray relationships
        = R"(<?xml version="1.0" encoding="UTF-8"?>)"
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (int i = 0; i < shape.noisePictures + shape.plainPictures; ++i) {
        const bool noise = i < shape.noisePictures;
        // The noise pictures share what the pictures may take in bytes, the plain ones the pixels.
        const QByteArray picture = noise ? noisePicture(2048, noiseHeight(shape.noisePictures))
                                         : plainPicture(shape.plainSide, shape.plainSide);
        const QString member = QStringLiteral("media/p%1.png").arg(i);
        addMember(archive, "word/" + member, picture);
        relationships += R"(<Relationship Id="rIdPicture)" + QByteArray::number(i)
            + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target=")"
            + member.toUtf8() + R"("/>)";
    }
    addMember(archive, "[Content_Types].xml",
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        R"(</Types>)");
    addMember(archive, "_rels/.rels",
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(</Relationships>)");
    addMember(archive, "word/_rels/document.xml.rels", relationships + "</Relationships>");
    addMember(archive, "word/document.xml", document(shape));
    if (zip_close(archive) != 0)
        bench::die(QStringLiteral("cannot write %1").arg(path));
    return path;
}

// The documents at the limits as they stand.
Shape mostText(bool cjk, qint64 paragraphs = 1000)
{
    // The paragraphs share the text: few tags, every byte a letter.
    Shape shape;
    shape.paragraphs = paragraphs;
    shape.cjk = cjk;
    const qint64 bytes = qint64(double(WordDocumentCheck::kMaxXmlBytes - kBytesAround) * fill());
    shape.letters = (bytes / shape.paragraphs - 40) / (cjk ? 3 : 1);
    return shape;
}

Shape mostTags(bool table)
{
    // Paragraphs of one letter: each has six tags (eight in a cell, and a row's two over ten
    // cells), and each is a block.
    Shape shape;
    shape.table = table;
    shape.letters = 1;
    shape.paragraphs
        = qint64(double(WordDocumentCheck::kMaxXmlTags - kTagsAround) * fill()) / (table ? 9 : 6);
    return shape;
}

Shape mostPictures(bool pixels)
{
    Shape shape;
    if (pixels) {
        // Plain pictures of the largest side shown as it is, as many as the pixels allow.
        shape.plainPictures = std::max<int>(
            1, int(double(WordDocumentCheck::kMaxPicturesPixels) * fill() / double(2048 * 2048)));
    } else {
        shape.noisePictures = 2;
    }
    return shape;
}

Shape allAtOnce()
{
    // Two pictures take the bytes, plain ones the pixels left; paragraphs of one letter take
    // the tags, and one long paragraph the text left.
    Shape shape;
    shape.noisePictures = 2;
    const double noisePixels = 2.0 * 2048 * noiseHeight(shape.noisePictures);
    shape.plainPictures = std::max<int>(
        0, int((double(WordDocumentCheck::kMaxPicturesPixels) * fill() - noisePixels) / double(2048 * 2048)));
    const qint64 pictureTags = kTagsAPicture * (shape.noisePictures + shape.plainPictures);
    shape.letters = 1;
    shape.paragraphs
        = qint64(double(WordDocumentCheck::kMaxXmlTags - kTagsAround - pictureTags) * fill()) / 6;
    const qint64 bytes = qint64(double(WordDocumentCheck::kMaxXmlBytes - kBytesAround) * fill())
        - 1024 * (shape.noisePictures + shape.plainPictures) - 36 * shape.paragraphs;
    shape.longParagraph = std::max<qint64>(1, bytes - 64);
    return shape;
}

// --- The memory of the process tree ------------------------------------------------------------

QList<qint64> processTree()
{
    QMultiHash<qint64, qint64> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields[1].toLongLong(), pid);
    }
    QList<qint64> found { QCoreApplication::applicationPid() };
    for (qsizetype i = 0; i < found.size(); ++i)
        found += children.values(found[i]);
    return found;
}

// A figure of one of the processes' files ("smaps_rollup" Rss, Pss; "status" VmHWM), in bytes,
// summed over the processes.
qint64 summed(const QList<qint64>& pids, const char* file, const QByteArray& key)
{
    qint64 total = 0;
    for (const qint64 pid : pids) {
        QFile values(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
        if (!values.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : values.readAll().split('\n'))
            if (line.startsWith(key + ':'))
                total += line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return total;
}

void resetPeaks(const QList<qint64>& pids)
{
    for (const qint64 pid : pids) {
        QFile clear(QStringLiteral("/proc/%1/clear_refs").arg(pid));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
}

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
        QList<qint64> pids = processTree();
        const qint64 idleRss = summed(pids, "smaps_rollup", "Rss");
        const qint64 idlePss = summed(pids, "smaps_rollup", "Pss");
        resetPeaks(pids);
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
        for (const qint64 pid : processTree())
            if (!pids.contains(pid))
                pids << pid;
        state.counters["added_rss_mb"] = double(summed(pids, "smaps_rollup", "Rss") - idleRss) / kMB;
        state.counters["added_pss_mb"] = double(summed(pids, "smaps_rollup", "Pss") - idlePss) / kMB;
        state.counters["peak_added_mb"] = double(summed(pids, "status", "VmHWM") - idleRss) / kMB;
        state.counters["idle_rss_mb"] = double(idleRss) / kMB;
        state.counters["shown_s"] = seconds;
        state.counters["blocks"] = notifications.last().mid(QStringLiteral("converted:").size()).toDouble();
        state.counters["document_mb"] = double(QFileInfo(path).size()) / kMB;
    }
}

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
    BM_WordPageMemory, most_tags_paragraphs, "most_tags_paragraphs", [] { return mostTags(false); })
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WordPageMemory, most_tags_table, "most_tags_table", [] { return mostTags(true); })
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

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + "/brilo-bench-XXXXXX");
    bench::usePrivateHome(home.path());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerAppUrlSchemes();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("BriloBench");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    app().init();
    if (!app().hasDb())
        bench::die(QStringLiteral("cannot open the collection"));
    QTemporaryDir documents;
    files = &documents;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
