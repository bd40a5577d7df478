#include "App.h"
#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "component/AppLook.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/import/ImportProgressPanel.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/LxAICreatCardsWidget.h"
#include "page/import/LxExcelImportWidget.h"
#include "page/import/LxImportSelectTypeWidget.h"
#include "page/import/LxPDFImportWidget.h"
#include "page/import/LxTextImportWidget.h"
#include "page/import/LxWordViewWidget.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/import/CardImportRun.h"
#include "service/import/XlsxReader.h"
#include "support/FileDialogProbe.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/PageArea.h"
#include "support/QtWait.h"
#include "support/TestZip.h"
#include "support/WorkbookWriter.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <xlsxwriter.h>

namespace {

// What a turn of the window's loop saw while a text filled the text page's box: how many
// turns found the box part filled, and the longest wait between two turns (reported only).
struct FillWatch {
    bool finished = false;
    int ticksWhileFilling = 0;
    qint64 longestPauseMs = 0;
};

// Watches the turns from `start` until the page is done.
FillWatch watchTheFill(LxTextImportWidget* page, const std::function<void()>& start, qsizetype fullSize)
{
    FillWatch watch;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        watch.longestPauseMs = std::max(watch.longestPauseMs, sinceTick.restart());
        const int shown = page->content()->document()->characterCount() - 1;
        if (shown > 0 && shown < fullSize)
            ++watch.ticksWhileFilling;
    });
    // The pause counts what `start` does before the loop turns again, and the box's first
    // painting after the fill.
    sinceTick.start();
    ticker.start();
    start();
    watch.finished = testsupport::waitUntil([page] { return !page->isBusy(); }, 120000);
    testsupport::waitForQueued();
    ticker.stop();
    return watch;
}

FillWatch loadWatchingTheFill(LxTextImportWidget* page, const QString& path, qsizetype fullSize)
{
    return watchTheFill(
        page, [&] { page->loadTextFile(path); }, fullSize);
}

void expectBoundedBlocks(const QTextDocument* document)
{
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        EXPECT_LE(block.text().size(), LxTextImportWidget::kLongestShownPiece) << block.blockNumber();
}

class CardImportPagesTest : public testsupport::NavigatorTest {
protected:
    QVariantMap model(qint64 id)
    {
        return OrderedJson::toVariant(colMember("models")[std::to_string(id)]).toMap();
    }
    QVariantMap firstDeck() { return OrderedJson::toVariant(colMember("decks").begin().value()).toMap(); }
    static QString toastOf(const testsupport::LogCapture& log)
    {
        for (const QString& line : log.messages())
            if (line.startsWith("errrorText:"))
                return line.mid(QStringLiteral("errrorText:").size());
        return {};
    }
    template <typename Page> Page* push(Page* page)
    {
        app().routerPush(navigator->top(), page);
        return page;
    }
    QList<QVariantMap> notesFrom(qint64 id)
    {
        return db().rawQuery("SELECT id, flds FROM notes WHERE id >= ? ORDER BY id", { id });
    }
    // Reading and writing run on a worker: the page's step has ended (and been toasted).
    template <typename Page> static void settle(Page* page)
    {
        ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isBusy(); }));
    }
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

// The pages whose reader takes a file of any name open their dialog on all files, with their
// own kind second; the PDF page offers PDF files only. All open in the documents folder.
TEST_F(CardImportPagesTest, FileDialogsOpenOnTheFilesTheirReaderTakes)
{
    const QString allFiles = changeLangeString("所有文件") + " (*)";
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        const char* button;
        QStringList filters;
    } cases[] = {
        { "text", [] { return new LxTextImportWidget({}); }, "loadTextFile",
            { allFiles, changeLangeString("文本") + " (*.txt *.TXT)" } },
        { "ai", [] { return new LxAICreatCardsWidget({}); }, "aiUploadFile",
            { allFiles,
                changeLangeString("文档")
                    + " (*.docx *.pdf *.jpg *.jpeg *.png *.gif *.bmp *.webp"
                      " *.DOCX *.PDF *.JPG *.JPEG *.PNG *.GIF *.BMP *.WEBP)" } },
        { "pdf", [] { return new LxPDFImportWidget({}); }, "pdfFileLabel", { "PDF (*.pdf *.PDF)" } },
    };
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* page = push(c.make());
        auto* button = page->findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr);
        const auto shown = testsupport::cancelFileDialog([&] { button->click(); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->nameFilters, c.filters);
        EXPECT_EQ(shown->selectedNameFilter, c.filters.first());
        EXPECT_EQ(QDir(shown->folder), QDir(documents));
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }));
    }
}

TEST_F(CardImportPagesTest, ChooserListsTheSevenKindsAndClosesBeforeReportingTheIndex)
{
    int reported = -1;
    bool sheetShownAtReport = true;
    QPointer<OverlayRoute> route;
    auto* chooser = new LxImportSelectTypeWidget([&](int index) {
        reported = index;
        sheetShownAtReport = route && route->isVisible();
    });
    App::ModalOptions options;
    options.height = 560;
    route = app().modalPage(navigator->top(), chooser, options);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser->isVisible(); }));

    auto rows = chooser->findChildren<QPushButton*>(QRegularExpression("^importEntry"));
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList titles;
    QList<int> indexes;
    for (QPushButton* row : rows) {
        titles << row->findChild<QLabel*>("importEntryTitle")->text();
        indexes << row->objectName().mid(QStringLiteral("importEntry").size()).toInt();
    }
    EXPECT_EQ(titles,
        (QStringList { changeLangeString("文本批量制卡"), "Anki.apkg " + changeLangeString("(Anki导入)"),
            "Word " + changeLangeString("(点点制卡)"), changeLangeString("Excel制卡"), "PDF制卡",
            changeLangeString("图片/视频批量制卡"), changeLangeString("全自动制卡") }));
    EXPECT_EQ(indexes, (QList<int> { 0, 1, 3, 4, 2, 5, 6 }));

    QTest::mouseClick(rows.at(4), Qt::LeftButton);
    EXPECT_EQ(reported, 2);
    EXPECT_FALSE(sheetShownAtReport);
}

TEST_F(CardImportPagesTest, TextRunNeedsADeckAndContentThenWritesEveryPiece)
{
    auto* page = push(new LxTextImportWidget({}));
    testsupport::LogCapture log;
    page->content()->setPlainText("A**B\n//\nC**D");
    page->creatCards();
    EXPECT_EQ(toastOf(log), changeLangeString("请选择一个记忆库"));

    // The deck row takes the collection's first deck at once and opens the picker.
    QTest::mouseClick(page->findChild<QPushButton*>("importDeckRow"), Qt::LeftButton);
    ASSERT_TRUE(page->targets()->deck().has_value());
    EXPECT_EQ(page->targets()->deck()->value("id"), firstDeck().value("id"));
    ASSERT_NE(qobject_cast<LxSelectDecksWidget*>(navigator->top()), nullptr);
    App::routerPop(navigator->top());

    const qint64 before = db().count("notes");
    log.clear();
    QTest::mouseClick(page->findChild<QPushButton*>("startImport"), Qt::LeftButton);
    settle(page);
    EXPECT_EQ(toastOf(log), changeLangeString("批量制卡成功"));
    EXPECT_EQ(db().count("notes"), before + 2);
    EXPECT_EQ(db().count("cards", "did = ? AND nid IN (SELECT id FROM notes WHERE flds IN (?, ?))",
                  { firstDeck().value("id"),
                      "A\x1f"
                      "B\n",
                      "C\x1f"
                      "D" }),
        2);
    EXPECT_TRUE(page->content()->toPlainText().isEmpty());

    log.clear();
    page->creatCards();
    EXPECT_EQ(toastOf(log), QStringLiteral("请输入内容"));
    EXPECT_EQ(db().count("notes"), before + 2);
}

TEST_F(CardImportPagesTest, TextRunSaysWhenPiecesWereSkipped)
{
    auto* page = push(new LxTextImportWidget({}));
    page->targets()->setDeck(firstDeck());
    // In the file, not the connection: the cards are written on a connection of the worker's own.
    db().execute("CREATE TRIGGER refuse_bad BEFORE INSERT ON notes WHEN NEW.flds = 'bad' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    testsupport::LogCapture log;
    page->content()->setPlainText("good**1//bad//fine**2");
    page->creatCards();
    settle(page);
    EXPECT_EQ(toastOf(log), changeLangeString("制卡完成，%1 条内容未能写入，已跳过").arg(1));
    EXPECT_EQ(db().count("notes", "flds IN (?, ?)",
                  { "good\x1f"
                    "1",
                      "fine\x1f"
                      "2" }),
        2);
}

TEST_F(CardImportPagesTest, ExampleAndFieldListFollowTheNoteTypeAndSeparators)
{
    auto* page = push(new LxTextImportWidget({}));
    auto* fields = page->findChild<QLabel*>("importModelRowFields");
    page->targets()->setModel(model(1000000000001LL));
    EXPECT_TRUE(
        page->content()->placeholderText().startsWith(QStringLiteral("《静夜思》的作者是谁？**李白\n杜甫")));
    page->fieldSeparator()->setText("@@");
    EXPECT_TRUE(page->content()->placeholderText().contains(QStringLiteral("王维**1**")));

    page->targets()->setModel({ { "id", 42 }, { "name", "词汇" },
        { "flds", QVariantList { QVariantMap { { "name", "词" } }, QVariantMap { { "name", "义" } } } } });
    EXPECT_EQ(page->content()->placeholderText(), QStringLiteral("词@@义\n//\n词@@义"));
    EXPECT_EQ(fields->text(), changeLangeString("字段有") + QStringLiteral("：词,义"));
    EXPECT_EQ(page->findChild<QLabel*>("importModelRowTitle")->text(), QStringLiteral("词汇"));
}

TEST_F(CardImportPagesTest, LoadedTextFilesAreDecodedOrEmptyTheBoxWithAReason)
{
    auto* page = push(new LxTextImportWidget({}));
    page->loadTextFile(writeFile("gbk.txt", QByteArray("\xD6\xD0\xCE\xC4**\xC0\xEE\xB0\xD7", 10)));
    settle(page);
    EXPECT_EQ(page->content()->toPlainText(), QStringLiteral("中文**李白"));

    testsupport::LogCapture log;
    page->loadTextFile(writeFile("binary.txt", QByteArray("\xFF\xFE\xFF", 3)));
    settle(page);
    EXPECT_TRUE(page->content()->toPlainText().isEmpty());
    EXPECT_TRUE(
        toastOf(log) == changeLangeString("无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本"));

    page->content()->setPlainText("kept");
    log.clear();
    page->loadTextFile(dir.filePath("missing.txt"));
    settle(page);
    EXPECT_EQ(page->content()->toPlainText(), "kept");
    EXPECT_EQ(toastOf(log), changeLangeString("无法读取该文件"));
}

// A text of 100,000 cards goes into the box over many turns of the window's event loop: a
// timer on the window's thread keeps firing while the box is part filled. The longest pause
// between its ticks is reported (never asserted: a loaded machine stretches any figure).
TEST_F(CardImportPagesTest, ALongTextFillsTheBoxWhileTheWindowKeepsAnswering)
{
    auto* page = push(new LxTextImportWidget({}));
    QByteArray text;
    for (int i = 0; i < 100'000; ++i)
        text += "第" + QByteArray::number(i) + "题的问题**第" + QByteArray::number(i) + "题的答案\n//\n";
    const QString expected = QString::fromUtf8(text);
    const QString path = writeFile("cards.txt", text);

    const FillWatch fill = loadWatchingTheFill(page, path, expected.size());
    ASSERT_TRUE(fill.finished);
    const int ticksWhileFilling = fill.ticksWhileFilling;
    const qint64 longestPauseMs = fill.longestPauseMs;

    EXPECT_EQ(page->content()->toPlainText(), expected);
    // The fill took more than one turn: the loop turned at least once in between. How many more
    // depends on the machine's speed (each turn fills for a bounded time).
    EXPECT_GE(ticksWhileFilling, 1);
    EXPECT_FALSE(page->progressPanel()->isVisible());
    RecordProperty("longest_pause_ms", std::to_string(longestPauseMs));
    std::cout << "longest pause of the window while the box filled: " << longestPauseMs << " ms, "
              << ticksWhileFilling << " turns while part filled\n";

    // The box takes typing again, and one undo takes the whole fill back.
    EXPECT_FALSE(page->content()->isReadOnly());
    page->content()->undo();
    EXPECT_EQ(page->content()->toPlainText(), QString());
    EXPECT_FALSE(page->content()->document()->isUndoAvailable());
}

// A text of one long line goes into the box in blocks of bounded length, over many turns of the
// window's loop: the box lays a block out whole at every change, so one block of the whole line
// would be laid out again for every piece added. The blocks end after a card separator where
// there is one and never inside a character; the cards are cut from the line as it was, and a
// line break typed into the box is one.
TEST_F(CardImportPagesTest, ALongLineFillsTheBoxInBoundedBlocksAndIsReadAsOneLine)
{
    auto* page = push(new LxTextImportWidget({}));
    page->targets()->setDeck(firstDeck());
    QByteArray text;
    for (int i = 0; i < 20'000; ++i)
        text += "问题" + QByteArray::number(i) + "**答案" + QByteArray::number(i) + "//";
    // A stretch with no separator or space: a letter, a mark on it, a character of two halves.
    for (int i = 0; i < 20'000; ++i)
        text += "e\xCC\x81\xF0\x9F\x98\x80";
    text += "**尾";
    const QString expected = QString::fromUtf8(text);
    const QString path = writeFile("one-line.txt", text);

    const FillWatch fill = loadWatchingTheFill(page, path, expected.size());
    ASSERT_TRUE(fill.finished);
    const int ticksWhileFilling = fill.ticksWhileFilling;
    const qint64 longestPauseMs = fill.longestPauseMs;
    RecordProperty("longest_pause_ms", std::to_string(longestPauseMs));

    EXPECT_EQ(page->contentText(), expected);
    // The fill took more than one turn: the loop turned at least once in between. How many more
    // depends on the machine's speed (each turn fills for a bounded time).
    EXPECT_GE(ticksWhileFilling, 1);
    const QTextDocument* document = page->content()->document();
    EXPECT_GT(document->blockCount(), 1);
    EXPECT_TRUE(document->firstBlock().text().endsWith("//"));
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const QString shown = block.text();
        EXPECT_LE(shown.size(), LxTextImportWidget::kLongestShownPiece) << block.blockNumber();
        if (block.next().isValid() && !shown.isEmpty()) {
            const QString next = block.next().text();
            EXPECT_FALSE(shown.back().isHighSurrogate()) << block.blockNumber();
            EXPECT_FALSE(!next.isEmpty() && (next.front().isMark() || next.front().isLowSurrogate()))
                << block.blockNumber();
        }
    }

    // Every card as it was on the line: no piece carries a break the box put in.
    const qint64 before = db().count("notes");
    testsupport::LogCapture log;
    page->creatCards();
    settle(page);
    EXPECT_EQ(db().count("notes"), before + 20'001);
    EXPECT_EQ(db().count("notes", "instr(flds, char(10)) > 0"), 0);
    EXPECT_EQ(db().count("notes", "flds = ?", { QStringLiteral("问题19999\x1f答案19999") }), 1);

    // A break typed in the middle of a block of the line is a line break of the text.
    page->loadTextFile(path);
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isBusy(); }, 120000));
    const QTextBlock third = page->content()->document()->findBlockByNumber(2);
    ASSERT_TRUE(third.isValid());
    const qsizetype thirdStarts = expected.indexOf(third.text());
    QTextCursor cursor(third);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    page->content()->setTextCursor(cursor);
    QTest::keyClick(page->content(), Qt::Key_Return);
    const qsizetype at = page->contentText().indexOf(u'\n');
    EXPECT_EQ(page->contentText(), QString(expected).insert(at, u'\n'));
    EXPECT_EQ(at, thirdStarts + 3);
}

// A long line pasted into the box goes in like a loaded one, in blocks of bounded length over
// many turns of the window's loop, in place of the selection: the lines around it and the line
// breaks in it are kept, and typing goes on after it.
TEST_F(CardImportPagesTest, ALongPastedLineFillsTheBoxInBoundedBlocksInPlaceOfTheSelection)
{
    auto* page = push(new LxTextImportWidget({}));
    QPlainTextEdit* box = page->content();
    box->setPlainText(QStringLiteral("前一行\n前面[选中]后面\n后一行"));
    box->setTextCursor(box->document()->find(QStringLiteral("[选中]")));
    QString line;
    for (int i = 0; line.size() < 2'000'000; ++i)
        line += QStringLiteral("问题%1**答案%1//").arg(i);
    QGuiApplication::clipboard()->setText(line + QStringLiteral("\r\n第二行**尾"));
    const QString expected
        = QStringLiteral("前一行\n前面") + line + QStringLiteral("\n第二行**尾后面\n后一行");

    const FillWatch fill = watchTheFill(
        page, [box] { QTest::keySequence(box, QKeySequence::Paste); }, expected.size());
    ASSERT_TRUE(fill.finished);
    RecordProperty("longest_pause_ms", std::to_string(fill.longestPauseMs));
    std::cout << "longest pause of the window while the paste filled: " << fill.longestPauseMs << " ms, "
              << fill.ticksWhileFilling << " turns while part filled\n";

    EXPECT_EQ(page->contentText(), expected);
    EXPECT_GE(fill.ticksWhileFilling, 1);
    EXPECT_GT(box->document()->blockCount(), 4);
    expectBoundedBlocks(box->document());
    EXPECT_FALSE(page->progressPanel()->isVisible());

    QTest::keyClicks(box, "!");
    const QString typed = QString(expected).insert(expected.indexOf(QStringLiteral("后面")), u'!');
    EXPECT_EQ(page->contentText(), typed);

    // Over a selection from inside a line to inside a block of the long line: the line before
    // stays a line of its own.
    const QTextBlock lastOfSelection = box->document()->findBlockByNumber(3);
    QTextCursor across(box->document()->findBlockByNumber(1));
    across.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 1);
    across.setPosition(lastOfSelection.position() + 5, QTextCursor::KeepAnchor);
    box->setTextCursor(across);
    const qsizetype selectionEnds = typed.indexOf(lastOfSelection.text()) + 5;
    const QString again = line.left(100'000);
    QGuiApplication::clipboard()->setText(again);
    QTest::keySequence(box, QKeySequence::Paste);
    settle(page);
    EXPECT_EQ(page->contentText(), typed.left(5) + again + typed.mid(selectionEnds));
    expectBoundedBlocks(box->document());
}

// A short paste goes in at once, as one step that undo takes back.
TEST_F(CardImportPagesTest, AShortPasteGoesInAtOnceAndUndoTakesItBack)
{
    auto* page = push(new LxTextImportWidget({}));
    QPlainTextEdit* box = page->content();
    box->setPlainText(QStringLiteral("甲乙"));
    box->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("丙**丁\n//\n戊"));
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(page->contentText(), QStringLiteral("甲乙丙**丁\n//\n戊"));
    QTest::keySequence(box, QKeySequence::Undo);
    EXPECT_EQ(page->contentText(), QStringLiteral("甲乙"));
}

// Typing a key at a time into the box, as a user does.
void typeInto(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(c), Qt::NoModifier);
}

// What the user typed comes back with one undo after anything that fills the box, and redo puts
// the fill back: a long line pasted over a selection or at the end, a paste of many short lines,
// a loaded file, a file that gives no text.
TEST_F(CardImportPagesTest, OneUndoTakesBackAFillOfTheBox)
{
    const QString typed = QStringLiteral("Q1**my typed answer//Q2**second");
    QString manyLines;
    while (manyLines.size() <= LxTextImportWidget::kLongestQuickPaste)
        manyLines += QStringLiteral("问题**答案\n//\n");
    const struct {
        const char* name;
        bool selectAll;
        std::function<void(LxTextImportWidget*)> fill;
        QString filled; // the box's text after the fill
    } cases[] = {
        { "a 5,000-character line pasted over all", true,
            [](LxTextImportWidget* page) {
                QGuiApplication::clipboard()->setText(QString(5000, u'x'));
                QTest::keySequence(page->content(), QKeySequence::Paste);
            },
            QString(5000, u'x') },
        { "a 9,000-character line pasted at the end", false,
            [](LxTextImportWidget* page) {
                QGuiApplication::clipboard()->setText(QString(9000, u'y'));
                QTest::keySequence(page->content(), QKeySequence::Paste);
            },
            typed + QString(9000, u'y') },
        { "many short lines pasted over all", true,
            [manyLines](LxTextImportWidget* page) {
                QGuiApplication::clipboard()->setText(manyLines);
                page->content()->paste();
            },
            manyLines },
        { "a loaded file", false,
            [this](LxTextImportWidget* page) {
                page->loadTextFile(writeFile("loaded.txt", "甲**乙\n//\n丙**丁"));
            },
            QStringLiteral("甲**乙\n//\n丙**丁") },
        { "a loaded file of no text", false,
            [this](LxTextImportWidget* page) { page->loadTextFile(writeFile("empty.txt", "")); }, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = push(new LxTextImportWidget({}));
        QPlainTextEdit* box = page->content();
        box->setFocus();
        typeInto(box, typed);
        ASSERT_EQ(page->contentText(), typed);
        if (c.selectAll)
            box->selectAll();
        c.fill(page);
        settle(page);
        ASSERT_EQ(page->contentText(), c.filled);

        QTest::keySequence(box, QKeySequence::Undo);
        EXPECT_EQ(page->contentText(), typed);
        QTest::keySequence(box, QKeySequence::Redo);
        EXPECT_EQ(page->contentText(), c.filled);
        // Undo goes on through the typing, as it would have before the fill.
        QTest::keySequence(box, QKeySequence::Undo);
        while (box->document()->isUndoAvailable())
            box->undo();
        EXPECT_EQ(page->contentText(), QString());
        App::routerPop(page);
    }
}

// While a loaded file fills the box, a paste is refused with a word and typing waits: the box
// ends with the file's text, and one undo brings back what was typed before.
TEST_F(CardImportPagesTest, APasteWhileTheBoxFillsIsRefusedWithAWord)
{
    auto* page = push(new LxTextImportWidget({}));
    QPlainTextEdit* box = page->content();
    typeInto(box, QStringLiteral("typed"));
    QByteArray text;
    for (int i = 0; i < 100'000; ++i)
        text += "第" + QByteArray::number(i) + "题的问题**第" + QByteArray::number(i) + "题的答案\n//\n";
    const QString path = writeFile("cards.txt", text);

    testsupport::LogCapture log;
    page->loadTextFile(path);
    ASSERT_TRUE(testsupport::waitUntil([box] { return box->document()->characterCount() > 1; }, 120000));
    ASSERT_TRUE(page->isBusy()) << "the fill ended before the paste";
    for (const QString& pasted : { QStringLiteral("short"), QString(5000, u'z') }) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(box, QKeySequence::Paste);
    }
    typeInto(box, QStringLiteral("k"));
    QTest::keySequence(box, QKeySequence::Undo);
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isBusy(); }, 120000));

    EXPECT_EQ(page->contentText(), QString::fromUtf8(text));
    EXPECT_EQ(toastOf(log), changeLangeString("正在处理文本，请稍后再粘贴"));
    QTest::keySequence(box, QKeySequence::Undo);
    EXPECT_EQ(page->contentText(), QStringLiteral("typed"));
}

// Editing around the breaks the box put into a long line: joining two blocks, undoing it, a
// line break typed or pasted inside a piece of the long line and typing over a selection that
// spans both kinds of break read back as the same edit of the text would.
TEST_F(CardImportPagesTest, EditsAroundTheBreaksOfALongLineKeepTheTextsLineBreaks)
{
    auto* page = push(new LxTextImportWidget({}));
    const qsizetype piece = LxTextImportWidget::kLongestShownPiece;
    const QByteArray text = "zz\n" + QByteArray(3 * piece, 'a') + "\nyy";
    const QString original = QString::fromUtf8(text);
    ASSERT_TRUE(loadWatchingTheFill(page, writeFile("edits.txt", text), original.size()).finished);
    QPlainTextEdit* box = page->content();
    QTextDocument* document = box->document();
    ASSERT_EQ(document->blockCount(), 5);
    ASSERT_EQ(page->contentText(), original);
    // The second piece of the long line: its block starts right after the first piece.
    const qsizetype secondInText = 3 + piece;
    const auto secondBlock = [document] { return document->findBlockByNumber(2).position(); };
    const auto placeCursor = [box](int position, int anchor = -1) {
        QTextCursor cursor(box->document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0)
            cursor.setPosition(position, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    };
    const auto undoneToTheOriginal = [&] {
        QTest::keySequence(box, QKeySequence::Undo);
        return page->contentText() == original && document->blockCount() == 5;
    };

    placeCursor(secondBlock());
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(page->contentText(), original) << "backspace over a break the box put in";
    EXPECT_TRUE(undoneToTheOriginal());

    placeCursor(secondBlock() - 1);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(page->contentText(), original) << "delete of a break the box put in";
    EXPECT_TRUE(undoneToTheOriginal());

    placeCursor(document->findBlockByNumber(1).position());
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(page->contentText(), QString(original).remove(2, 1)) << "backspace over a line break";
    EXPECT_TRUE(undoneToTheOriginal());

    placeCursor(secondBlock() + 10);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(page->contentText(), QString(original).insert(secondInText + 10, u'\n')) << "enter in a piece";
    EXPECT_TRUE(undoneToTheOriginal());

    placeCursor(secondBlock());
    QGuiApplication::clipboard()->setText(QStringLiteral("p\nq"));
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(page->contentText(), QString(original).insert(secondInText, QStringLiteral("p\nq")))
        << "a short paste at the start of a piece";
    EXPECT_TRUE(undoneToTheOriginal());

    placeCursor(secondBlock() + 5, 1);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(page->contentText(), QStringLiteral("zx") + original.mid(secondInText + 5))
        << "typing over both kinds of break";
    EXPECT_TRUE(undoneToTheOriginal());
}

TEST_F(CardImportPagesTest, ClosingAnImportPageCallsItsOpenerBack)
{
    int textCalls = 0;
    int excelCalls = 0;
    auto* text = push(new LxTextImportWidget([&] { ++textCalls; }));
    QTest::mouseClick(text->findChild<QPushButton*>("pageBack"), Qt::LeftButton);
    auto* excel = push(new LxExcelImportWidget([&] { ++excelCalls; }));
    QTest::mouseClick(excel->findChild<QPushButton*>("pageBack"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return textCalls == 1 && excelCalls == 1; }));
}

TEST_F(CardImportPagesTest, WorkbooksAddUpAndEveryStartWritesAllRowsAgain)
{
    auto* page = push(new LxExcelImportWidget({}));
    const QString first = dir.filePath("first.xlsx");
    ASSERT_FALSE(testsupport::writeWorkbook(first, [](lxw_workbook* book) {
        lxw_worksheet* one = workbook_add_worksheet(book, "one");
        worksheet_write_string(one, 0, 0, "Q1", nullptr);
        worksheet_write_number(one, 0, 1, 3, nullptr);
        lxw_worksheet* two = workbook_add_worksheet(book, "two");
        worksheet_write_string(two, 0, 0, "Q2", nullptr);
    }).isEmpty());
    const QString second = dir.filePath("second.xlsx");
    ASSERT_FALSE(testsupport::writeWorkbook(second, [](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        worksheet_write_string(sheet, 0, 0, "Q3", nullptr);
        worksheet_write_string(sheet, 0, 1, "A3", nullptr);
    }).isEmpty());

    page->loadWorkbook(first);
    settle(page);
    page->loadWorkbook(second);
    settle(page);
    EXPECT_EQ(page->findChild<QLabel*>("uploadName")->text(), "second.xlsx");
    page->targets()->setDeck(firstDeck());

    const QStringList expected { "Q1\x1f"
                                 "3",
        "Q2\x1f",
        "Q3\x1f"
        "A3" };
    testsupport::LogCapture log;
    for (int run = 0; run < 2; ++run) {
        const qint64 since = db().newId("notes");
        page->creatCards();
        settle(page);
        QStringList written;
        for (const QVariantMap& note : notesFrom(since))
            written << note.value("flds").toString();
        EXPECT_EQ(written, expected) << "run " << run;
    }
    EXPECT_EQ(toastOf(log), changeLangeString("批量制卡成功"));

    // A file that is no workbook leaves the rows; the name shows the file that was picked.
    log.clear();
    page->loadWorkbook(writeFile("notes.xlsx", "not a workbook"));
    settle(page);
    EXPECT_EQ(page->rows().size(), 3);
    EXPECT_EQ(page->fileName(), "notes.xlsx");
    EXPECT_EQ(toastOf(log), changeLangeString("不是有效的Excel文件（.xlsx）"));
}

// Reading and writing run on a worker: when the action returns, the work has only begun and the
// progress panel covers the page; the window goes on answering until the panel goes.
TEST_F(CardImportPagesTest, ImportsRunOffTheWindowsThreadUnderTheProgressPanel)
{
    auto* text = push(new LxTextImportWidget({}));
    text->targets()->setDeck(firstDeck());
    QString content;
    for (int i = 0; i < 2000; ++i)
        content += QStringLiteral("问%1**答%1//").arg(i);
    text->content()->setPlainText(content);
    const qint64 before = db().count("notes");
    text->creatCards();
    EXPECT_TRUE(text->isBusy());
    EXPECT_TRUE(text->progressPanel()->isVisible());
    EXPECT_EQ(text->progressPanel()->geometry(), text->rect());
    settle(text);
    EXPECT_FALSE(text->progressPanel()->isVisible());
    EXPECT_EQ(db().count("notes"), before + 2001);

    auto* excel = push(new LxExcelImportWidget({}));
    const QString book = dir.filePath("book.xlsx");
    ASSERT_FALSE(testsupport::writeWorkbook(book, [](lxw_workbook* b) {
        lxw_worksheet* sheet = workbook_add_worksheet(b, nullptr);
        for (int r = 0; r < 500; ++r)
            worksheet_write_number(sheet, r, 0, r, nullptr);
    }).isEmpty());
    excel->loadWorkbook(book);
    EXPECT_TRUE(excel->isBusy());
    EXPECT_TRUE(excel->progressPanel()->isVisible());
    settle(excel);
    EXPECT_FALSE(excel->progressPanel()->isVisible());
    EXPECT_EQ(excel->rows().size(), 500);
}

TEST_F(CardImportPagesTest, FilesPastTheLimitsAreRefusedWithTheLimitNamed)
{
    testsupport::LogCapture log;
    auto* text = push(new LxTextImportWidget({}));
    text->content()->setPlainText("kept");
    QFile big(dir.filePath("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(CardImportRun::kMaxTextBytes + 1));
    big.close();
    text->loadTextFile(big.fileName());
    settle(text);
    EXPECT_EQ(toastOf(log), CardImportRun::textTooLargeText());
    EXPECT_TRUE(toastOf(log).contains("16"));
    EXPECT_EQ(text->content()->toPlainText(), "kept");

    // A million rows, a few hundred KB on disk.
    const QString path = dir.filePath("million.xlsx");
    testzip::writeFile(path,
        { { "xl/workbook.xml",
              R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
              R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)" },
            { "xl/_rels/workbook.xml.rels",
                R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
                R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/></Relationships>)" } },
        { "xl/worksheets/sheet1.xml", "<worksheet><sheetData>", "<row><c><v>1</v></c><c><v>2</v></c></row>",
            1'000'000, "</sheetData></worksheet>" });
    auto* excel = push(new LxExcelImportWidget({}));
    log.clear();
    excel->loadWorkbook(path);
    settle(excel);
    EXPECT_EQ(toastOf(log), XlsxReader::tooLargeText({}));
    EXPECT_TRUE(excel->rows().isEmpty());
}

} // namespace

using testsupport::shownPart;

// The importers that share the page frame: a bar with a title and an action, the content below.
struct ImportPage {
    const char* name;
    std::function<QWidget*()> make;
};
static const ImportPage kImportPages[] = {
    { "text", [] { return new LxTextImportWidget([] {}); } },
    { "sheet", [] { return new LxExcelImportWidget([] {}); } },
    { "word", [] { return new LxWordViewWidget([] {}); } },
    { "pdf", [] { return new LxPDFImportWidget([] {}); } },
};

TEST_F(CardImportPagesTest, OnAWideWindowEveryImportPageKeepsToTheReadableColumn)
{
    for (const auto& row : kImportPages) {
        SCOPED_TRACE(row.name);
        window.resize(1920, 1000);
        navigator->resize(1920, 1000);
        QPointer<QWidget> page = push(row.make());
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return page->width() == 1920 && !shownPart(page).isEmpty(); }));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return shownPart(page).width() <= AppLook::kReadableWidth;
        })) << shownPart(page).width();
        const QRect wide = shownPart(page);
        EXPECT_NEAR(wide.left(), page->width() - 1 - wide.right(), 2);

        // Back on a narrow window the page has its whole width again.
        window.resize(800, 700);
        navigator->resize(800, 700);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->width() == 800; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return shownPart(page).width() > 700; }))
            << shownPart(page).width();
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull() || navigator->top() != page; }));
    }
}

TEST_F(CardImportPagesTest, EveryImportPageNamesItselfAndItsActionInSemiboldType)
{
    // The bar's title and its action at the right read as headings on every importer alike.
    for (const auto& row : kImportPages) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> page = push(row.make());
        auto* title = page->findChild<QLabel*>("pageTitle");
        ASSERT_NE(title, nullptr);
        QPushButton* action = nullptr;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->parentWidget() == title->parentWidget() && !button->text().isEmpty())
                action = button;
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return title->isVisible(); }));
        // The style sheet's weight is what the widgets draw with once polished.
        title->ensurePolished();
        action->ensurePolished();
        EXPECT_GE(title->font().weight(), QFont::DemiBold) << title->text().toStdString();
        EXPECT_GE(action->font().weight(), QFont::DemiBold) << action->text().toStdString();
        App::routerPop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull() || navigator->top() != page; }));
    }
}

// A page left while its write waits for the collection: leaving does not wait for the write,
// and once the write has committed every screen hears of it, though the page is gone.
class LeftMidWriteTest : public CardImportPagesTest, public testing::WithParamInterface<const char*> { };

TEST_P(LeftMidWriteTest, TheWriteIsAnnouncedAfterThePageIsGone)
{
    const bool sheet = QString(GetParam()) == "sheet";
    QPointer<QWidget> page;
    std::function<void()> start;
    std::function<bool()> busy;
    if (sheet) {
        auto* excel = push(new LxExcelImportWidget({}));
        const QString book = dir.filePath("left.xlsx");
        ASSERT_FALSE(testsupport::writeWorkbook(book, [](lxw_workbook* b) {
            lxw_worksheet* rows = workbook_add_worksheet(b, nullptr);
            for (int r = 0; r < 300; ++r)
                worksheet_write_number(rows, r, 0, r, nullptr);
        }).isEmpty());
        excel->loadWorkbook(book);
        settle(excel);
        excel->targets()->setDeck(firstDeck());
        page = excel;
        start = [excel] { excel->creatCards(); };
        busy = [excel] { return excel->isBusy(); };
    } else {
        auto* text = push(new LxTextImportWidget({}));
        QString content;
        for (int i = 0; i < 300; ++i)
            content += QStringLiteral("问%1**答%1//").arg(i);
        text->content()->setPlainText(content);
        text->targets()->setDeck(firstDeck());
        page = text;
        start = [text] { text->creatCards(); };
        busy = [text] { return text->isBusy(); };
    }
    const qint64 before = db().count("notes");
    int announced = 0;
    QObject listener;
    QObject::connect(
        &CollectionChanges::instance(), &CollectionChanges::changed, &listener, [&] { ++announced; });

    // Another connection holds the write lock until the page is gone.
    auto blocker = DbService::open(db().path());
    ASSERT_TRUE(blocker.ok()) << blocker.message.toStdString();
    blocker.data->transaction([&](DbService& tx) {
        tx.execute("UPDATE col SET mod = mod");
        start();
        EXPECT_TRUE(busy());
        App::routerPop(page);
        EXPECT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return db().count("notes") > before && announced > 0; }))
        << "notes " << db().count("notes") - before << ", announcements " << announced;
    EXPECT_EQ(db().count("notes"), before + (sheet ? 300 : 301));
}

INSTANTIATE_TEST_SUITE_P(Pages, LeftMidWriteTest, testing::Values("text", "sheet"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
