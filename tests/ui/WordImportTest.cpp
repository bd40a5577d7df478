#include "App.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/CardSchemeHandler.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/LxWordViewWidget.h"
#include "page/import/WordWebPage.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/import/WordCards.h"
#include "service/import/WordDocumentCheck.h"
#include "service/import/WordViewerBundle.h"
#include "support/FileDialogProbe.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/ProcessMemory.h"
#include "support/QtWait.h"
#include "support/TestZip.h"
#include "support/WordDocumentMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray paragraph(const QString& text)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
}

QByteArray listItem(const QString& text)
{
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>"
        + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
}

// A picture of 8 x 8 pixels (76200 EMU) on the page.
QByteArray pictureParagraph(const QByteArray& relationship = "rIdPicture")
{
    return worddoc::pictureParagraph(relationship, 76200);
}

using worddoc::pictureRelationship;

// The parts of a .docx of the given body, its picture "word/media/dot.png" left to the caller,
// with a bullet list definition.
QList<QPair<QString, QByteArray>> docxParts(const QByteArray& body, const QByteArray& moreRelationships = {})
{
    const QByteArray numbering
        = R"(<?xml version="1.0" encoding="UTF-8"?><w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
          R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/></w:lvl></w:abstractNum>)"
          R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";
    return worddoc::parts(body, pictureRelationship("rIdPicture", "dot.png") + moreRelationships, numbering);
}

// A .docx of the given body with one picture and a bullet list definition.
QByteArray makeDocx(const QByteArray& body, const QByteArray& png, const QByteArray& moreRelationships = {})
{
    QList<QPair<QString, QByteArray>> parts = docxParts(body, moreRelationships);
    parts.append({ "word/media/dot.png", png });
    return testzip::make(parts);
}

QByteArray dotPng()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor("#3366CC"));
    return worddoc::png(image);
}

// A PNG whose header states the size; its picture data is never read by a viewer that only
// looks at the header.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [&bytes](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
    };
    be32(13);
    bytes.append("IHDR");
    be32(width);
    be32(height);
    bytes.append(QByteArray("\x08\x02\x00\x00\x00", 5));
    be32(0);
    be32(0);
    bytes.append("IEND");
    be32(0);
    return bytes;
}

// The viewer page with its file chooser within reach, as the engine calls it for the page's
// "open" control.
class ChoosingWordPage : public WordWebPage {
public:
    using WordWebPage::WordWebPage;
    QStringList chooseDocument() { return chooseFiles(FileSelectOpen, {}, { QStringLiteral(".docx") }); }
};

class WordImportTest : public testsupport::NavigatorTest {
protected:
    LxWordViewWidget* openPage()
    {
        auto* page = new LxWordViewWidget([this] { ++closed; });
        QObject::connect(
            page, &LxWordViewWidget::pageMessage, [this](const QString& channel, const QString& text) {
                if (channel == "loadNotification")
                    notifications << text;
            });
        app().routerPush(navigator->top(), page);
        return page;
    }
    // The document written to a file once the page has loaded; empty when either fails.
    QString writeDocument(LxWordViewWidget* page, const QByteArray& docx)
    {
        QFile file(dir.filePath("lesson.docx"));
        if (!file.open(QIODevice::WriteOnly) || file.write(docx) != docx.size())
            return QString();
        file.close();
        if (!testsupport::waitUntil([page] { return !page->pagePath().isEmpty(); }))
            return QString();
        return file.fileName();
    }
    static constexpr int kDocumentWaitMs = 300000;
    // Opens the document and waits until the screen has refused it.
    bool refuse(LxWordViewWidget* page, const QByteArray& docx)
    {
        const QString path = writeDocument(page, docx);
        if (path.isEmpty())
            return false;
        auto* failure = page->findChild<QLabel*>("wordFailure");
        failure->hide();
        page->openDocument(path);
        return testsupport::waitUntil([failure] { return !failure->isHidden(); }, kDocumentWaitMs);
    }
    // Opens the document and waits until the page has shown it.
    bool show(LxWordViewWidget* page, const QByteArray& docx)
    {
        const QString path = writeDocument(page, docx);
        if (path.isEmpty())
            return false;
        notifications.clear();
        page->openDocument(path);
        // A document of many large pictures is read and inflated picture by picture in the page:
        // under a loaded machine that takes minutes, so the wait is for a stuck page, not a slow one.
        return testsupport::waitUntil(
            [this] {
                for (const QString& text : notifications)
                    if (text.startsWith("converted:") || text.startsWith("failed:"))
                        return true;
                return false;
            },
            kDocumentWaitMs);
    }
    // Clicks the page's mark button and then the numbered blocks, as the user would.
    void mark(LxWordViewWidget* page, const char* button, const QList<int>& blocks)
    {
        QString script = QStringLiteral("document.getElementById('%1').click();").arg(button);
        for (int index : blocks)
            script += QStringLiteral("document.querySelectorAll('#doc > *')[%1].click();").arg(index);
        page->page()->runJavaScript(script);
    }
    static QString toastOf(const testsupport::LogCapture& log)
    {
        QString last;
        for (const QString& line : log.messages())
            if (line.startsWith("errrorText:"))
                last = line.mid(QStringLiteral("errrorText:").size());
        return last;
    }

    // The page's answer to a script, once it has one.
    QVariant evaluate(LxWordViewWidget* page, const QString& script)
    {
        QVariant result;
        bool answered = false;
        page->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            answered = true;
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answered; }));
        return result;
    }

    QTemporaryDir dir;
    QStringList notifications;
    int closed = 0;
};

// The viewer's "open" control shows the program's dialog, its filter in the interface language.
TEST_F(WordImportTest, TheOpenControlShowsTheProgramsDialogForWordFiles)
{
    ChoosingWordPage page(std::make_shared<CardPageContent>());
    QStringList chosen { "unset" };
    const auto shown = testsupport::cancelFileDialog([&] { chosen = page.chooseDocument(); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->nameFilters, QStringList { "Word (*.docx *.DOCX)" });
    EXPECT_EQ(shown->title, changeLangeString("打开Word文档"));
    for (const QString& filter : shown->nameFilters)
        EXPECT_FALSE(filter.contains("Accepted types")) << filter.toStdString();
    EXPECT_TRUE(chosen.isEmpty()) << "cancelled: nothing is handed to the page";
}

TEST_F(WordImportTest, MarkedParagraphsListAndPictureBecomeCards)
{
    const QByteArray png = dotPng();
    const QByteArray body = paragraph("细胞的能量工厂是什么？") + paragraph("线粒体")
        + paragraph("下列哪些是细胞器：") + listItem("核糖体") + listItem("高尔基体") + pictureParagraph()
        + paragraph("一个点 <b>粗</b> & 符号") + paragraph("未标记的段落");
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(show(page, makeDocx(body, png)));
    ASSERT_TRUE(notifications.contains("converted:7")) << notifications.join(", ").toStdString();

    mark(page, "markQuestion", { 0, 2, 4, 6 });
    mark(page, "markAnswer", { 1, 3, 5 });
    // Clicking a marked block again with the same mark takes the mark off.
    mark(page, "markQuestion", { 6 });
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->blocks().size() == 7; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->blocks().notes().size() == 3; }));

    testsupport::LogCapture log;
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - 1;
    page->creatCards();
    EXPECT_EQ(toastOf(log), changeLangeString("批量制卡成功！请在首页刷新查看～"));
    const auto notes = db().rawQuery(
        "SELECT n.flds, n.mid, c.did FROM notes n JOIN cards c ON c.nid = n.id WHERE n.id >= ? ORDER BY n.id",
        { since });
    const QString picture
        = "<img src=\"data:image/png;base64," + QString::fromLatin1(png.toBase64()) + "\">\n";
    const QStringList expected {
        QStringLiteral("细胞的能量工厂是什么？\x1f线粒体"),
        QStringLiteral("下列哪些是细胞器：\x1f") + "1.核糖体\n2.高尔基体\n",
        picture + QStringLiteral("\x1f一个点 &lt;b&gt;粗&lt;/b&gt; &amp; 符号"),
    };
    ASSERT_EQ(notes.size(), expected.size());
    const qint64 deckId = page->targets()->deck().value_or(QVariantMap()).value("id").toLongLong();
    EXPECT_NE(deckId, 0) << "the first deck is taken when none was chosen";
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(notes[i].value("flds").toString(), expected[i]) << i;
        EXPECT_EQ(notes[i].value("mid").toLongLong(), WordCards::kQuestionAnswerModel);
        EXPECT_EQ(notes[i].value("did").toLongLong(), deckId);
    }
}

TEST_F(WordImportTest, NothingMarkedOrAnUnreadableFileWritesNothing)
{
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(refuse(page, "this is not a word document"));

    testsupport::LogCapture log;
    const qint64 notesBefore = db().rawQuery("SELECT id FROM notes").size();
    page->creatCards();
    EXPECT_EQ(toastOf(log), changeLangeString("请点击内容"));

    page->setHtmlMap(R"json({"textContent":"plain","index":0,"backgroundColor":"rgba(0, 0, 0, 0)"})json");
    page->creatCards();
    EXPECT_NE(toastOf(log), changeLangeString("批量制卡成功！请在首页刷新查看～"));
    EXPECT_FALSE(toastOf(log).isEmpty());
    EXPECT_EQ(db().rawQuery("SELECT id FROM notes").size(), notesBefore);
}

TEST_F(WordImportTest, ConvertedDocumentIsSanitisedBeforeItIsShown)
{
    // A link to a script address and text that looks like markup: neither may act in the page.
    const QByteArray link
        = R"(<w:p><w:hyperlink r:id="rIdLink"><w:r><w:t>click me</w:t></w:r></w:hyperlink></w:p>)";
    const QByteArray body = link + paragraph("<img src=x onerror=\"document.title='ran'\">");
    const QByteArray relationship
        = R"(<Relationship Id="rIdLink" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" )"
          R"(Target="javascript:document.title='ran'" TargetMode="External"/>)";
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(show(page, makeDocx(body, dotPng(), relationship)));
    ASSERT_TRUE(notifications.contains("converted:2")) << notifications.join(", ").toStdString();
    QString seen;
    bool answered = false;
    page->page()->runJavaScript(
        "document.querySelector('#doc a').click();"
        "document.title + '|' + document.querySelectorAll('#doc [href], #doc img').length"
        " + '|' + document.querySelector('#doc').textContent",
        [&](const QVariant& value) {
            seen = value.toString();
            answered = true;
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
    EXPECT_EQ(seen, QStringLiteral("|0|click me<img src=x onerror=\"document.title='ran'\">"));
}

// A picture is kept as it is and drawn within the page's width, decoded when it comes into view;
// one too large to decode in view is scaled down before it is shown; one whose decoding alone
// would take gigabytes is named in its place and never decoded.
TEST_F(WordImportTest, LargePicturesAreScaledOrNamedInsteadOfDecodedWhole)
{
    LxWordViewWidget* page = openPage();
    const struct {
        int width;
        int height;
        const char* shown;
    } pictures[] = { { 3000, 1000, "3000x1000" }, { 5000, 4000, "2048x1638" } };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.shown);
        QImage image(picture.width, picture.height, QImage::Format_RGB32);
        image.fill(QColor("#3366CC"));
        ASSERT_TRUE(show(page, makeDocx(pictureParagraph(), worddoc::png(image))));
        ASSERT_TRUE(notifications.contains("converted:1")) << notifications.join(", ").toStdString();
        QString size;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            size = evaluate(page,
                "(() => { const i = document.querySelector('#doc img');"
                " return i && i.naturalWidth ? i.naturalWidth + 'x' + i.naturalHeight : ''; })()")
                       .toString();
            return !size.isEmpty();
        }));
        EXPECT_EQ(size, picture.shown);
        EXPECT_TRUE(evaluate(page,
            "(() => { const i = document.querySelector('#doc img');"
            " return i.decoding === 'async'"
            " && i.getBoundingClientRect().width <= document.querySelector('#doc').clientWidth; })()")
                        .toBool());
    }

    ASSERT_TRUE(show(page, makeDocx(pictureParagraph(), pngHeaderOnly(20000, 20000))));
    ASSERT_TRUE(notifications.contains("converted:1")) << notifications.join(", ").toStdString();
    EXPECT_EQ(evaluate(page, "document.querySelectorAll('#doc img').length").toInt(), 0);
    EXPECT_EQ(evaluate(page, "document.querySelector('#doc .refused-picture').textContent").toString(),
        changeLangeString("图片过大（%1），未显示").arg(QStringLiteral("20000×20000")));
}

// A refused document says so on the screen while the page that read it is loaded afresh, and
// no copy of it stays beside the viewer.
TEST_F(WordImportTest, ARefusedDocumentIsNamedAndItsPageLetGo)
{
    LxWordViewWidget* page = openPage();
    auto* failure = page->findChild<QLabel*>("wordFailure");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isHidden());
    // What the check cannot read is named here and never given to the page.
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("ready"); }));
    notifications.clear();
    ASSERT_TRUE(refuse(page, "this is not a word document"));
    EXPECT_EQ(failure->text(), changeLangeString("无法读取这个Word文档"));
    EXPECT_EQ(evaluate(page, "document.querySelector('#doc').children.length").toInt(), 0);
    EXPECT_TRUE(notifications.isEmpty()) << notifications.join(", ").toStdString();
    EXPECT_EQ(QDir(QFileInfo(page->pagePath()).path()).entryList({ "*.docx" }, QDir::Files), QStringList());

    // An archive with no document in it passes the check and fails in the page: the page is
    // loaded afresh and the message stays.
    failure->hide();
    ASSERT_TRUE(show(page, testzip::make({ { "[Content_Types].xml", "<Types/>" } })));
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.endsWith("ready"); }))
        << notifications.join(", ").toStdString();
    EXPECT_FALSE(failure->isHidden());
    EXPECT_EQ(failure->text(), changeLangeString("无法读取这个Word文档"));
    EXPECT_EQ(evaluate(page, "document.querySelector('#doc').children.length").toInt(), 0);
    EXPECT_FALSE(QFile::exists(QDir(QFileInfo(page->pagePath()).path()).filePath("document.docx")));

    // Past the limit: refused before anything is copied or read.
    QFile huge(dir.filePath("huge.docx"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(101LL * 1024 * 1024));
    huge.close();
    notifications.clear();
    page->openDocument(huge.fileName());
    EXPECT_EQ(failure->text(), changeLangeString("Word文档超过%1 MB，无法打开").arg(100));
    EXPECT_FALSE(QFile::exists(QDir(QFileInfo(page->pagePath()).path()).filePath("document.docx")));

    // A document that converts clears the message.
    ASSERT_TRUE(show(page, makeDocx(paragraph("问题"), dotPng())));
    EXPECT_TRUE(failure->isHidden());
}

// A small file whose text inflates to 600 MB is refused from the sizes its archive states: the
// page is never given it, and the screen says why. A document after it is shown as ever.
TEST_F(WordImportTest, ADocumentThatInflatesPastTheLimitIsRefusedBeforeThePageReadsIt)
{
    LxWordViewWidget* page = openPage();
    auto* failure = page->findChild<QLabel*>("wordFailure");
    ASSERT_NE(failure, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->pagePath().isEmpty(); }));
    const QString bomb = dir.filePath("bomb.docx");
    testzip::writeFile(bomb, { { "[Content_Types].xml", "<Types/>" } },
        { "word/document.xml", "<w:document " + worddoc::kNamespaces + "><w:body><w:p><w:r><w:t>",
            QByteArray(64 * 1024, 'a'), 9600, "</w:t></w:r></w:p></w:body></w:document>" });
    ASSERT_LT(QFileInfo(bomb).size(), 8 * 1024 * 1024);
    notifications.clear();
    page->openDocument(bomb);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failure->isHidden(); }, 60000));
    EXPECT_EQ(failure->text(), WordDocumentCheck::tooLargeText(WordDocumentCheck::Limit::TextBytes));
    EXPECT_FALSE(QFile::exists(QDir(QFileInfo(page->pagePath()).path()).filePath("document.docx")));
    // Nothing was handed to the page, so it has nothing to report.
    ASSERT_TRUE(testsupport::waitForQueued());
    for (const QString& text : notifications)
        EXPECT_FALSE(text.startsWith("converted:") || text.startsWith("failed:")) << text.toStdString();

    ASSERT_TRUE(show(page, makeDocx(paragraph("问题"), dotPng())));
    EXPECT_TRUE(failure->isHidden());

    // The page's own open button: the file is chosen in the program's dialog and checked the
    // same way, never read by the page from the disk.
    notifications.clear();
    const QVariantMap button = evaluate(page,
        "(function(){var r=document.getElementById('open').getBoundingClientRect();"
        "return {x:r.x+r.width/2,y:r.y+r.height/2};})()")
                                   .toMap();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->webView()->focusProxy() != nullptr; }));
    // The dialog runs a loop of its own: it is answered from a timer inside that loop.
    bool chosen = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* picker = page->findChild<QFileDialog*>();
        if (!picker || !picker->isVisible())
            return;
        answerer.stop();
        picker->setDirectory(dir.path());
        if (auto* typed = picker->findChild<QLineEdit*>("fileNameEdit"))
            typed->setText("bomb.docx");
        QMetaObject::invokeMethod(picker, "accept", Qt::QueuedConnection);
        chosen = true;
    });
    answerer.start(10);
    QTest::mouseClick(page->webView()->focusProxy(), Qt::LeftButton, {},
        QPoint(button.value("x").toInt(), button.value("y").toInt()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return chosen; }, 60000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failure->isHidden(); }, 60000));
    EXPECT_EQ(failure->text(), WordDocumentCheck::tooLargeText(WordDocumentCheck::Limit::TextBytes));
    ASSERT_TRUE(testsupport::waitForQueued());
    for (const QString& text : notifications)
        EXPECT_FALSE(text.startsWith("converted:") || text.startsWith("failed:")) << text.toStdString();
}

// A file of a few hundred kilobytes holding a 250 MB picture: the page gets a copy with the
// picture left out and names it in its place, the text around it shown as ever, and neither
// the program nor the engine's processes take more than a bounded amount past the idle page.
TEST_F(WordImportTest, APictureTooLargeToShowIsLeftOutAndNamedWithinBoundedMemory)
{
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("ready"); }));
    const QString path = dir.filePath("huge-picture.docx");
    testzip::writeFile(path, docxParts(paragraph("问题") + pictureParagraph()),
        { "word/media/dot.png", dotPng(), QByteArray(64 * 1024, '\0'), 4000, {} });
    ASSERT_LT(QFileInfo(path).size(), 2 * 1024 * 1024);

    QList<qint64> processes = testsupport::processTree();
    const bool measured = testsupport::resetPeakMemory(processes);
    const qint64 idle = testsupport::summedMemory(processes, "status", "VmRSS");
    notifications.clear();
    page->openDocument(path);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            for (const QString& text : notifications)
                if (text.startsWith("converted:") || text.startsWith("failed:"))
                    return true;
            return false;
        },
        120000));
    EXPECT_TRUE(notifications.contains("converted:2")) << notifications.join(", ").toStdString();
    EXPECT_EQ(
        evaluate(page, "document.querySelector('#doc p').textContent").toString(), QStringLiteral("问题"));
    EXPECT_EQ(evaluate(page, "document.querySelectorAll('#doc img').length").toInt(), 0);
    EXPECT_EQ(evaluate(page, "document.querySelector('#doc .refused-picture').textContent").toString(),
        changeLangeString("图片过大（%1），未显示").arg(QStringLiteral("250 MB")));
    EXPECT_TRUE(page->findChild<QLabel*>("wordFailure")->isHidden());

    if (!measured)
        GTEST_SKIP() << "this system cannot start the peak memory afresh";
    // Processes started meanwhile count from nothing.
    for (const qint64 pid : testsupport::processTree())
        if (!processes.contains(pid))
            processes << pid;
    const qint64 growth = testsupport::summedMemory(processes, "status", "VmHWM") - idle;
    RecordProperty("peak_growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, 500LL * 1024 * 1024);
}

// A picture left out because the pictures before it took what all may take together says
// that, not that it is too large itself; one too large itself still gives its size.
TEST_F(WordImportTest, APictureLeftOutForWhatAllTakeTogetherSaysSo)
{
    constexpr qsizetype mb = 1024 * 1024;
    // Each of them small enough to show, the last of them past what they may take together.
    const qint64 count = WordDocumentCheck::kMaxPicturesBytes / (15 * mb) + 1;
    QByteArray body;
    QByteArray relationships = pictureRelationship("rIdHuge", "huge.png");
    QList<QPair<QString, QByteArray>> pictures { { "word/media/huge.png", pngHeaderOnly(20000, 20000) } };
    for (qint64 i = 1; i <= count; ++i) {
        const QByteArray id = "rIdPicture" + QByteArray::number(i);
        body += pictureParagraph(id);
        relationships += pictureRelationship(id, QByteArray::number(i) + ".png");
        pictures.append({ QStringLiteral("word/media/%1.png").arg(i),
            pngHeaderOnly(100, 100) + QByteArray(15 * mb, '\0') });
    }
    QList<QPair<QString, QByteArray>> parts = docxParts(body + pictureParagraph("rIdHuge"), relationships);
    parts += pictures;
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(show(page, testzip::make(parts)));
    ASSERT_TRUE(notifications.contains(QStringLiteral("converted:%1").arg(count + 1)))
        << notifications.join(", ").toStdString();
    EXPECT_EQ(evaluate(page,
                  "Array.from(document.querySelectorAll('#doc .refused-picture'))"
                  ".map((note) => note.textContent).join('|')")
                  .toString(),
        changeLangeString("文档中的图片合计过大，此图片未显示") + "|"
            + changeLangeString("图片过大（%1），未显示").arg(QStringLiteral("20000×20000")));
}

// Pictures take nothing of what the text may take: the page holds only those near the view,
// loaded from their own files. Beside text that takes 60% of a limit, whether known as it is
// parsed (its tags) or only once it is converted (its characters), all six pictures of 15 MB
// (70% of what the pictures may take together) are shown.
TEST_F(WordImportTest, PicturesAreShownWhateverTheTextTakes)
{
    constexpr qsizetype mb = 1024 * 1024;
    constexpr int pictureCount = 6;
    const struct {
        const char* name;
        std::function<QByteArray()> text;
        int shown;
    } cases[] = {
        { "no text", [] { return QByteArray(); }, pictureCount },
        // Paragraphs of twelve tags each (none of them taken out before parsing), so that the
        // tags take a larger share than the elements they make.
        { "tags",
            [] {
                return QByteArray("<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr><w:u "
                                  "w:val=\"none\"/></w:rPr><w:t>x</w:t></w:r></w:p>")
                    .repeated(qsizetype(WordDocumentCheck::kMaxParsedTags * 6 / 10 / 12));
            },
            pictureCount },
        { "characters",
            [] {
                const qint64 letters = WordDocumentCheck::kMaxShownCharacters * 6 / 10 / 1000;
                return ("<w:p><w:r><w:t>" + QByteArray(qsizetype(letters), 'a') + "</w:t></w:r></w:p>")
                    .repeated(1000);
            },
            pictureCount },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray body = c.text();
        QByteArray relationships;
        QList<QPair<QString, QByteArray>> pictures;
        for (int i = 1; i <= pictureCount; ++i) {
            const QByteArray id = "rIdPicture" + QByteArray::number(i);
            body += pictureParagraph(id);
            relationships += pictureRelationship(id, QByteArray::number(i) + ".png");
            pictures.append({ QStringLiteral("word/media/%1.png").arg(i),
                pngHeaderOnly(100, 100) + QByteArray(15 * mb, '\0') });
        }
        LxWordViewWidget* page = openPage();
        ASSERT_TRUE(show(page, testzip::make(docxParts(body, relationships) + pictures)));
        ASSERT_TRUE(std::any_of(notifications.begin(), notifications.end(), [](const QString& text) {
            return text.startsWith("converted:");
        })) << notifications.join(", ").toStdString();
        EXPECT_EQ(
            evaluate(page, "document.querySelectorAll('#doc img[data-picture]').length").toInt(), c.shown);
        const QStringList named = evaluate(page,
            "Array.from(document.querySelectorAll('#doc .refused-picture'))"
            ".map((note) => note.textContent).join('|')")
                                      .toString()
                                      .split('|', Qt::SkipEmptyParts);
        EXPECT_EQ(named,
            QStringList(pictureCount - c.shown, changeLangeString("文档中的图片合计过大，此图片未显示")));
        // The pictures shown are the first ones.
        EXPECT_EQ(evaluate(page,
                      "Array.from(document.querySelectorAll('#doc img, #doc .refused-picture'))"
                      ".findIndex((e) => e.tagName !== 'IMG')")
                      .toInt(),
            c.shown == pictureCount ? -1 : c.shown);
        app().routerPop(page);
    }
}

// A document that is refused takes the one shown before off the page, with its marks: what is
// left on the page is never taken for the document picked.
TEST_F(WordImportTest, ARefusedDocumentClearsTheOneShownBefore)
{
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(show(page, makeDocx(paragraph("问题") + paragraph("答案"), dotPng())));
    ASSERT_TRUE(notifications.contains("converted:2")) << notifications.join(", ").toStdString();
    mark(page, "markQuestion", { 0 });
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->blocks().size() == 1; }));

    notifications.clear();
    ASSERT_TRUE(refuse(page, "this is not a word document"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("ready"); }))
        << notifications.join(", ").toStdString();
    EXPECT_EQ(evaluate(page, "document.querySelector('#doc').children.length").toInt(), 0);
    EXPECT_TRUE(page->blocks().isEmpty());
    EXPECT_EQ(page->findChild<QLabel*>("wordFailure")->text(), changeLangeString("无法读取这个Word文档"));
}

// From the pick until the page has shown the document or it failed, the screen says it is at
// work; it ends in the document or in the reason it is not shown.
TEST_F(WordImportTest, TheScreenSaysItIsLoadingUntilTheDocumentIsShownOrRefused)
{
    LxWordViewWidget* page = openPage();
    auto* loading = page->findChild<QLabel*>("wordLoading");
    ASSERT_NE(loading, nullptr);
    auto* failure = page->findChild<QLabel*>("wordFailure");
    const QString path = writeDocument(page, makeDocx(paragraph("问题"), dotPng()));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(loading->isHidden());
    notifications.clear();
    page->openDocument(path);
    EXPECT_FALSE(loading->isHidden());
    EXPECT_EQ(loading->text(), changeLangeString("加载中"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("converted:1"); }))
        << notifications.join(", ").toStdString();
    EXPECT_TRUE(loading->isHidden());
    EXPECT_TRUE(failure->isHidden());

    const QString notADocument = writeDocument(page, "this is not a word document");
    page->openDocument(notADocument);
    EXPECT_FALSE(loading->isHidden());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failure->isHidden(); }));
    EXPECT_TRUE(loading->isHidden());
    EXPECT_EQ(failure->text(), changeLangeString("无法读取这个Word文档"));
}

// The main document under another name, named by the package's relationships, is checked as
// the converter finds it: past the limit of tags it is refused and never given to the page.
TEST_F(WordImportTest, AMainDocumentUnderAnotherNameIsCheckedAsTheConverterFindsIt)
{
    QList<QPair<QString, QByteArray>> parts;
    QByteArray blocks;
    for (qint64 i = 0; i < WordDocumentCheck::kMaxXmlTags + 10'000; ++i)
        blocks += "<w:p/>";
    for (auto& [name, bytes] : docxParts(blocks)) {
        if (name == "_rels/.rels")
            bytes.replace("word/document.xml", "word/body.bin");
        parts.append({ name == "word/document.xml" ? QStringLiteral("word/body.bin") : name, bytes });
    }
    LxWordViewWidget* page = openPage();
    notifications.clear();
    ASSERT_TRUE(refuse(page, testzip::make(parts)));
    EXPECT_EQ(page->findChild<QLabel*>("wordFailure")->text(),
        WordDocumentCheck::tooLargeText(WordDocumentCheck::Limit::TextTags));
    ASSERT_TRUE(testsupport::waitForQueued());
    for (const QString& text : notifications)
        EXPECT_FALSE(text.startsWith("converted:") || text.startsWith("failed:")) << text.toStdString();
}

// A document made to get past the check: a small decoy main document and the real one under
// another name, behind a picture's first bytes, named by the package's relationships in a way
// the check once read differently from the converter. Each is refused, and the screen names why;
// so is a document the check lets through whose text passes what the page lets the converter
// parse.
struct CraftedCase {
    const char* name;
    std::function<QList<QPair<QString, QByteArray>>()> parts;
    std::function<QString()> refusal;
};

void PrintTo(const CraftedCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordCraftedDocumentTest : public WordImportTest, public testing::WithParamInterface<CraftedCase> { };

// The parts of a document whose package relationships `relationships` name `word/body.bin`.
QList<QPair<QString, QByteArray>> withBody(const QByteArray& relationships, const QByteArray& body)
{
    QList<QPair<QString, QByteArray>> made;
    for (auto& [name, bytes] : docxParts(paragraph("诱饵"))) {
        if (name == "_rels/.rels")
            bytes = relationships;
        made.append({ name, bytes });
    }
    made.append({ "word/body.bin", body });
    return made;
}

// 220,000 paragraphs after a GIF's first bytes: 7.5 MB of markup that would take the page
// more than a gigabyte.
QByteArray disguisedBody(int paragraphs)
{
    QByteArray body = "GIF89a<w:document " + worddoc::kNamespaces + "><w:body>";
    for (int i = 0; i < paragraphs; ++i)
        body += "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
    return body + "</w:body></w:document>";
}

QByteArray relationshipsToBody(const QByteArray& before, const QByteArray& attributes)
{
    return before
        + R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/body.bin" )"
        + attributes + "/></Relationships>";
}

TEST_P(WordCraftedDocumentTest, IsRefusedWithItsReason)
{
    const CraftedCase& c = GetParam();
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("ready"); }));
    const QString path = writeDocument(page, testzip::make(c.parts()));
    ASSERT_FALSE(path.isEmpty());
    auto* failure = page->findChild<QLabel*>("wordFailure");
    notifications.clear();
    page->openDocument(path);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return !failure->isHidden()
                || std::any_of(notifications.begin(), notifications.end(),
                    [](const QString& text) { return text.startsWith("converted:"); });
        },
        120000));
    EXPECT_FALSE(failure->isHidden()) << notifications.join(", ").toStdString();
    EXPECT_EQ(failure->text(), c.refusal());
    EXPECT_TRUE(page->findChild<QLabel*>("wordLoading")->isHidden());
    EXPECT_EQ(evaluate(page, "document.querySelector('#doc').children.length").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Documents, WordCraftedDocumentTest,
    testing::Values(CraftedCase { "AnExternalMainDocument",
                        [] {
                            return withBody(
                                relationshipsToBody({}, R"(TargetMode="External")"), disguisedBody(220'000));
                        },
                        [] { return WordDocumentCheck::tooLargeText(WordDocumentCheck::Limit::TextTags); } },
        CraftedCase { "TextBeforeTheRelationshipsRoot",
            [] { return withBody(relationshipsToBody("x", {}), disguisedBody(220'000)); },
            [] { return changeLangeString("无法读取这个Word文档"); } },
        // Within what the check counts, past what the page lets the converter parse.
        CraftedCase { "MoreTagsThanThePageParses",
            [] {
                QByteArray body;
                const qint64 paragraphs = WordDocumentCheck::kMaxParsedTags / 6 + 10'000;
                for (qint64 i = 0; i < paragraphs; ++i)
                    body += "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
                return docxParts(body);
            },
            [] { return WordDocumentCheck::tooLargeText(WordDocumentCheck::Limit::ParsedTags); } },
        // Within the tags the page parses, past the elements it shows: blocks of one letter.
        CraftedCase { "MoreElementsThanThePageShows",
            [] {
                QByteArray body;
                const qint64 paragraphs = WordDocumentCheck::kMaxShownElements + 5'000;
                for (qint64 i = 0; i < paragraphs; ++i)
                    body += "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
                return docxParts(body);
            },
            [] { return WordDocumentCheck::tooLargeText(WordDocumentCheck::Limit::ShownElements); } }),
    [](const testing::TestParamInfo<CraftedCase>& info) { return std::string(info.param.name); });

// Ordinary large documents open whole: every paragraph, table and picture is shown.
struct OrdinaryCase {
    const char* name;
    std::function<QList<QPair<QString, QByteArray>>()> parts;
    int blocks;
    int pictures;
};

void PrintTo(const OrdinaryCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordOrdinaryDocumentTest : public WordImportTest, public testing::WithParamInterface<OrdinaryCase> { };

TEST_P(WordOrdinaryDocumentTest, OpensWhole)
{
    const OrdinaryCase& c = GetParam();
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("ready"); }));
    const QString path = writeDocument(page, testzip::make(c.parts()));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_LT(QFileInfo(path).size(), 100LL * 1024 * 1024);
    notifications.clear();
    page->openDocument(path);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return !page->findChild<QLabel*>("wordFailure")->isHidden()
                || std::any_of(notifications.begin(), notifications.end(), [](const QString& text) {
                       return text.startsWith("converted:") || text.startsWith("failed:");
                   });
        },
        240000));
    EXPECT_TRUE(page->findChild<QLabel*>("wordFailure")->isHidden())
        << page->findChild<QLabel*>("wordFailure")->text().toStdString();
    EXPECT_TRUE(notifications.contains(QStringLiteral("converted:%1").arg(c.blocks)))
        << notifications.join(", ").toStdString();
    EXPECT_EQ(
        evaluate(page, "document.querySelectorAll('#doc img[data-picture]').length").toInt(), c.pictures);
    EXPECT_EQ(evaluate(page, "document.querySelectorAll('#doc .refused-picture').length").toInt(), 0);
    if (c.pictures == 0)
        return;
    // The first photo, in view, is shown as it is, drawn within the page's width; the last, far
    // out of view, is not loaded.
    QString size;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            size = evaluate(page,
                "(() => { const i = document.querySelector('#doc img');"
                " return i && i.naturalWidth ? i.naturalWidth + 'x' + i.naturalHeight : ''; })()")
                       .toString();
            return !size.isEmpty();
        },
        60000));
    EXPECT_EQ(size, "4000x3000");
    EXPECT_LE(evaluate(page, "document.querySelector('#doc img').getBoundingClientRect().width").toDouble(),
        evaluate(page, "document.querySelector('#doc').clientWidth").toDouble());
    EXPECT_FALSE(evaluate(page, "Array.from(document.querySelectorAll('#doc img')).pop().hasAttribute('src')")
                     .toBool());
}

INSTANTIATE_TEST_SUITE_P(Documents, WordOrdinaryDocumentTest,
    testing::Values(
        // 15,000 paragraphs, a heading before every fiftieth, and 5 tables: some 300 pages.
        OrdinaryCase { "ThreeHundredPages", [] { return worddoc::parts(worddoc::longBody(15'000, 5), {}); },
            15'000 + 300 + 5, 0 },
        OrdinaryCase { "ThirtyPhotos", [] { return worddoc::photoAlbum(30); }, 60, 30 },
        // The same 300 pages with the fonts, sizes and languages Word writes into every run.
        OrdinaryCase { "ThreeHundredPagesAsWordWritesThem",
            [] { return worddoc::parts(worddoc::longBody(15'000, 5, worddoc::kWordRunDefaults), {}); },
            15'000 + 300 + 5, 0 },
        // The 300 pages with a 3 MB photo before each tenth of them.
        OrdinaryCase { "ThreeHundredPagesAndTenPhotos",
            [] {
                const QByteArray photo = worddoc::photo(4000, 3000, 3LL * 1024 * 1024);
                QByteArray body;
                QByteArray relationships;
                QList<QPair<QString, QByteArray>> photos;
                for (int i = 0; i < 10; ++i) {
                    const QByteArray id = "rIdPhoto" + QByteArray::number(i);
                    body += worddoc::pictureParagraph(id, 3600000) + worddoc::longBody(1'500, i < 5 ? 1 : 0);
                    relationships
                        += worddoc::pictureRelationship(id, "photo" + QByteArray::number(i) + ".jpeg");
                    photos.append({ QStringLiteral("word/media/photo%1.jpeg").arg(i), photo });
                }
                return worddoc::parts(body, relationships) + photos;
            },
            10 + 15'000 + 300 + 5, 10 }),
    [](const testing::TestParamInfo<OrdinaryCase>& info) { return std::string(info.param.name); });

// From the pick until the page has laid the document out, the screen says 加载中 and the page
// takes no clicks (they would wait and then land on what it shows next); then it takes them.
TEST_F(WordImportTest, WhileADocumentLoadsTheScreenSaysSoAndThePageTakesNoClicks)
{
    LxWordViewWidget* page = openPage();
    auto* loading = page->findChild<QLabel*>("wordLoading");
    ASSERT_TRUE(testsupport::waitUntil([&] { return notifications.contains("ready"); }));
    const QString path = writeDocument(page, testzip::make(worddoc::parts(worddoc::longBody(3'000, 1), {})));
    ASSERT_FALSE(path.isEmpty());
    // What the screen showed as each of the page's messages came.
    QStringList seen;
    QObject receiver;
    QObject::connect(
        page, &LxWordViewWidget::pageMessage, &receiver, [&](const QString& channel, const QString& text) {
            if (channel == "loadNotification")
                seen << QStringLiteral("%1 loading=%2 clicks=%3")
                            .arg(text.section(':', 0, 0))
                            .arg(!loading->isHidden())
                            .arg(page->webView()->isEnabled());
        });
    notifications.clear();
    page->openDocument(path);
    EXPECT_FALSE(loading->isHidden());
    EXPECT_FALSE(page->webView()->isEnabled());
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !seen.isEmpty() && seen.last().startsWith("converted"); }, 120000))
        << seen.join(", ").toStdString();
    EXPECT_EQ(seen, QStringList({ "ready loading=1 clicks=0", "converted loading=0 clicks=1" }));
}

// 批量生成 pressed while the reports of the blocks just marked are still coming (each picture is
// read for its card first) makes the cards of all of them once they have come.
TEST_F(WordImportTest, CardsMadeWhileReportsAreComingWaitForAllOfThem)
{
    constexpr int count = 30;
    const QByteArray photo = worddoc::photo(2000, 1500, 1024 * 1024);
    QByteArray body;
    QByteArray relationships;
    QList<QPair<QString, QByteArray>> photos;
    for (int i = 0; i < count; ++i) {
        const QByteArray id = "rIdPhoto" + QByteArray::number(i);
        body += paragraph(QStringLiteral("照片%1").arg(i)) + worddoc::pictureParagraph(id, 3600000);
        relationships += worddoc::pictureRelationship(id, "photo" + QByteArray::number(i) + ".jpeg");
        photos.append({ QStringLiteral("word/media/photo%1.jpeg").arg(i), photo });
    }
    LxWordViewWidget* page = openPage();
    ASSERT_TRUE(show(page, testzip::make(worddoc::parts(body, relationships) + photos)));
    ASSERT_TRUE(notifications.contains(QStringLiteral("converted:%1").arg(2 * count)))
        << notifications.join(", ").toStdString();

    // Each caption a question, each photo its answer, all clicked at once; 批量生成 comes as soon
    // as the clicks are done.
    QString script = QStringLiteral("const blocks = document.querySelectorAll('#doc > *');");
    for (int i = 0; i < 2 * count; ++i)
        script += QStringLiteral("document.getElementById('%1').click(); blocks[%2].click();")
                      .arg(i % 2 == 0 ? "markQuestion" : "markAnswer")
                      .arg(i);
    testsupport::LogCapture log;
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - 1;
    int blocksWhenPressed = -1;
    page->page()->runJavaScript(script + "0", [&](const QVariant&) {
        blocksWhenPressed = int(page->blocks().size());
        page->creatCards();
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toastOf(log).isEmpty(); }, kDocumentWaitMs));
    RecordProperty("blocks_when_pressed", blocksWhenPressed);
    EXPECT_EQ(toastOf(log), changeLangeString("批量制卡成功！请在首页刷新查看～"));
    const auto notes = db().rawQuery("SELECT flds FROM notes WHERE id >= ? ORDER BY id", { since });
    const QString picture
        = "<img src=\"data:image/jpeg;base64," + QString::fromLatin1(photo.toBase64()) + "\">\n";
    ASSERT_EQ(notes.size(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(notes[i].value("flds").toString(), QStringLiteral("照片%1\x1f").arg(i) + picture) << i;
    EXPECT_TRUE(page->findChild<QLabel*>("wordLoading")->isHidden());
}

TEST_F(WordImportTest, AViewerThatCannotBeSetUpIsNamedInsteadOfAnEmptyBox)
{
    // A file where the viewer's folder goes: the viewer cannot be unpacked.
    const QString folder = QDir(FileService::getUserFilePath()).filePath(WordViewerBundle::kFolderName);
    QDir(folder).removeRecursively();
    app().sp().remove(WordViewerBundle::kVersionKey);
    QDir().mkpath(FileService::getUserFilePath());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    LxWordViewWidget* page = openPage();
    auto* failure = page->findChild<QLabel*>("wordFailure");
    ASSERT_NE(failure, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failure->isHidden(); }));
    EXPECT_EQ(failure->text(), changeLangeString("Word文档查看器无法打开，请检查存储空间后重新打开此页面"));
    EXPECT_TRUE(page->pagePath().isEmpty());
    QFile::remove(folder);
}

} // namespace
