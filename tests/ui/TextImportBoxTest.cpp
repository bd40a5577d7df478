#include "App.h"
#include "common/OrderedJson.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/ImportTextBox.h"
#include "page/import/LxTextImportWidget.h"
#include "service/collection/DbService.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace text_import_box_test {

// How the model writes a break the box put into a long line: the box shows it, the text has none.
constexpr QChar kBoxBreak(0xE000);
constexpr QChar kNbsp(0x00A0);

// The text the model reads from what the box shows: the box's breaks left out, a line break
// inside a block (Shift+Enter) a line feed.
QString readBack(QStringView shown)
{
    QString text;
    for (const QChar c : shown) {
        if (c != kBoxBreak)
            text += c == QChar::LineSeparator ? QChar(u'\n') : c;
    }
    return text;
}

// The box's document as the model writes it: every block's text, the box's breaks as kBoxBreak.
QString shownLayout(const QTextDocument* document)
{
    QString shown;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            shown += ImportTextBox::continuesLine(block) ? kBoxBreak : QChar(u'\n');
        shown += block.text();
    }
    return shown;
}

// A pasted or loaded text as the cards are to be cut from it: each kind of line break one "\n".
QString asLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// Where two texts part, for a failure message.
QString whereTheyDiffer(const QString& box, const QString& model)
{
    qsizetype at = 0;
    while (at < box.size() && at < model.size() && box[at] == model[at])
        ++at;
    const auto around = [at](const QString& text) {
        QString shown = text.mid(std::max<qsizetype>(0, at - 12), 30);
        shown.replace(u'\n', QStringLiteral("\\n"));
        shown.replace(kBoxBreak, QStringLiteral("~"));
        shown.replace(kNbsp, QStringLiteral("_"));
        return shown;
    };
    return QStringLiteral("sizes %1 / %2, first difference at %3: box \"%4\", model \"%5\"")
        .arg(box.size())
        .arg(model.size())
        .arg(at)
        .arg(around(box), around(model));
}

void selectIn(QPlainTextEdit* box, int anchor, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(c), Qt::NoModifier);
}

class TextImportBoxTest : public testsupport::NavigatorTest
{
protected:
    LxTextImportWidget* openPage(qsizetype longestShownPiece = LxTextImportWidget::kLongestShownPiece)
    {
        auto* page = new LxTextImportWidget({});
        page->setLongestShownPiece(longestShownPiece);
        app().routerPush(navigator->top(), page);
        return page;
    }
    QString writeFile(const QString& name, const QString& text)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    }
    static bool settled(LxTextImportWidget* page)
    {
        return testsupport::waitUntil([page] { return !page->isBusy(); }, 120000);
    }
    static bool load(LxTextImportWidget* page, const QString& path)
    {
        page->loadTextFile(path);
        return settled(page);
    }
    static bool paste(LxTextImportWidget* page, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        page->content()->paste();
        return settled(page);
    }
    QStringList notesSince(qint64 maxIdBefore)
    {
        QStringList fields;
        for (const QVariantMap& row :
            db().rawQuery("SELECT flds FROM notes WHERE id > ? ORDER BY id", { maxIdBefore }))
            fields << row.value("flds").toString();
        return fields;
    }
    qint64 lastNoteId()
    {
        return db()
            .rawQuery("SELECT coalesce(max(id), 0) AS id FROM notes")
            .value(0)
            .value("id")
            .toLongLong();
    }
    QVariantMap firstDeck() { return OrderedJson::toVariant(colMember("decks").begin().value()).toMap(); }

    QTemporaryDir dir;
};

// Notes of a question and an answer each, on lines of their own, with "//" between notes; one
// line past the box's longest piece in the middle, so that the box puts breaks of its own in.
QString noteLines(const QString& lineBreak, int notes)
{
    QStringList parts;
    for (int i = 0; i < notes; ++i) {
        QString note = QStringLiteral("问题%1**答案%1").arg(i);
        if (i == notes / 2)
            note += QString(5000, u'长');
        parts << note;
    }
    return parts.join(lineBreak + QStringLiteral("//") + lineBreak);
}

struct BreakKind {
    const char* name;
    QString lineBreak;
};

class LineBreakKindTest : public TextImportBoxTest, public testing::WithParamInterface<BreakKind>
{
};

// A text whose lines end in "\r\n", a lone "\r", U+2028 or U+2029 reads back with "\n" in their place,
// loaded or pasted, before and after the breaks the box puts into a long line; every note is
// made of its own two lines.
TEST_P(LineBreakKindTest, EveryKindOfLineBreakIsALineFeedOfTheText)
{
    const QString lineBreak = GetParam().lineBreak;
    const QString text = noteLines(lineBreak, 300);
    const QString expected = noteLines(QStringLiteral("\n"), 300);
    ASSERT_GT(text.size(), 2 * LxTextImportWidget::kLongestShownPiece);

    auto* page = openPage();
    page->targets()->setDeck(firstDeck());
    ASSERT_TRUE(load(page, writeFile("notes.txt", text)));
    EXPECT_EQ(page->contentText(), expected) << "loaded";
    EXPECT_GT(page->content()->document()->blockCount(), expected.count(u'\n') + 1)
        << "the box broke the long line";

    const qint64 before = lastNoteId();
    page->creatCards();
    ASSERT_TRUE(settled(page));
    const QStringList notes = notesSince(before);
    ASSERT_EQ(notes.size(), 300);
    for (int i = 0; i < 300; ++i) {
        QString fields = QStringLiteral("问题%1\x1f答案%1").arg(i);
        if (i == 150)
            fields += QString(5000, u'长');
        if (i < 299)
            fields += u'\n';
        EXPECT_EQ(notes[i], fields) << i;
    }

    page->content()->clear();
    ASSERT_TRUE(paste(page, text));
    EXPECT_EQ(page->contentText(), expected) << "pasted";
    page->content()->clear();
    ASSERT_TRUE(paste(page, QStringLiteral("甲") + lineBreak + QStringLiteral("乙")));
    EXPECT_EQ(page->contentText(), QStringLiteral("甲\n乙")) << "a short paste";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineBreakKindTest,
    testing::Values(BreakKind { "LF", QStringLiteral("\n") }, BreakKind { "CRLF", QStringLiteral("\r\n") },
        BreakKind { "CR", QStringLiteral("\r") },
        BreakKind { "LineSeparator", QString(QChar::LineSeparator) },
        BreakKind { "ParagraphSeparator", QString(QChar::ParagraphSeparator) }),
    [](const testing::TestParamInfo<BreakKind>& info) { return std::string(info.param.name); });

// The box holding "zz", a line of three of its pieces and "yy": an edit of a selection that
// starts where a block starts reads back as the same edit of the text, whatever kind of break
// is before that block and after the block the selection ends in.
TEST_F(TextImportBoxTest, EditsOfASelectionFromTheStartOfABlockKeepTheLineBreaks)
{
    const qsizetype piece = LxTextImportWidget::kLongestShownPiece;
    const QString original = QStringLiteral("zz\n") + QString(3 * piece, u'a') + QStringLiteral("\nyy");
    auto* page = openPage();
    ASSERT_TRUE(load(page, writeFile("edits.txt", original)));
    ImportTextBox* box = page->content();
    QTextDocument* document = box->document();
    ASSERT_EQ(document->blockCount(), 5);
    ASSERT_EQ(page->contentText(), original);
    const auto blockAt = [document](int number) { return document->findBlockByNumber(number).position(); };
    // Where the blocks start in the text.
    const qsizetype lineStarts = 3;
    const qsizetype secondPiece = lineStarts + piece;
    const qsizetype thirdPiece = lineStarts + 2 * piece;
    const qsizetype yy = lineStarts + 3 * piece + 1;

    struct Selection {
        const char* name;
        int anchor, position; // in the document
        qsizetype from, to; // in the text
    };
    const Selection selections[] = {
        { "from the line's start into its second piece", blockAt(1), blockAt(2) + 5, lineStarts,
            secondPiece + 5 },
        { "from the second piece's start into yy", blockAt(2), blockAt(4) + 1, secondPiece, yy + 1 },
        { "from the second piece's start to the third's end", blockAt(2), blockAt(4) - 1, secondPiece,
            yy - 1 },
        { "from the line's start to the third piece's start", blockAt(1), blockAt(3), lineStarts,
            thirdPiece },
        { "from the third piece's start back to zz's end", blockAt(3), 2, 2, thirdPiece },
        { "from the yy's start back into the first piece", blockAt(4), blockAt(1) + 7, lineStarts + 7, yy },
    };
    struct Edit {
        const char* name;
        std::function<void()> run;
        QString inserted;
    };
    const Edit edits[] = {
        { "typing x", [box] { QTest::keyClick(box, Qt::Key_X); }, QStringLiteral("x") },
        { "Delete", [box] { QTest::keyClick(box, Qt::Key_Delete); }, {} },
        { "Backspace", [box] { QTest::keyClick(box, Qt::Key_Backspace); }, {} },
        { "cut", [box] { box->cut(); }, {} },
        { "a short paste",
            [box] {
                QGuiApplication::clipboard()->setText(QStringLiteral("p\r\nq"));
                box->paste();
            },
            QStringLiteral("p\nq") },
        { "Enter", [box] { QTest::keyClick(box, Qt::Key_Return); }, QStringLiteral("\n") },
    };
    for (const Selection& selection : selections) {
        for (const Edit& edit : edits) {
            selectIn(box, selection.anchor, selection.position);
            edit.run();
            ASSERT_TRUE(settled(page));
            const QString expected
                = QString(original).replace(selection.from, selection.to - selection.from, edit.inserted);
            EXPECT_EQ(page->contentText(), expected)
                << edit.name << " " << selection.name << ": "
                << whereTheyDiffer(page->contentText(), expected).toStdString();
            box->undo();
            ASSERT_EQ(page->contentText(), original) << "undone: " << edit.name << " " << selection.name;
            ASSERT_EQ(document->blockCount(), 5);
        }
    }
}

// Copying or cutting puts exactly the selected text on the clipboard, not the box's breaks: a
// long line cut and pasted back is the line it was, and a no-break space stays one.
TEST_F(TextImportBoxTest, TheClipboardHoldsExactlyTheSelectedText)
{
    QString line;
    for (int i = 0; line.size() < 3 * LxTextImportWidget::kLongestShownPiece; ++i)
        line += QStringLiteral("问题%1**答案%1%2//").arg(i).arg(kNbsp);
    const QString original = QStringLiteral("前\n") + line + QStringLiteral("\n后");
    auto* page = openPage();
    ASSERT_TRUE(load(page, writeFile("line.txt", original)));
    ImportTextBox* box = page->content();
    QTextDocument* document = box->document();
    ASSERT_GT(document->blockCount(), 4);
    ASSERT_EQ(page->contentText(), original);

    // From inside the line's first piece to inside its third, over two of the box's breaks.
    const int from = document->findBlockByNumber(1).position() + 10;
    const int to = document->findBlockByNumber(3).position() + 10;
    const qsizetype textFrom = 2 + 10;
    const qsizetype textTo = original.indexOf(document->findBlockByNumber(3).text()) + 10;
    selectIn(box, from, to);
    box->copy();
    const QString selected = original.mid(textFrom, textTo - textFrom);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), selected);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(kNbsp));

    QTest::keySequence(box, QKeySequence::Cut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), selected);
    EXPECT_EQ(page->contentText(), QString(original).remove(textFrom, textTo - textFrom));
    QTest::keySequence(box, QKeySequence::Paste);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page->contentText(), original) << whereTheyDiffer(page->contentText(), original).toStdString();

    // The whole long line, cut and pasted after the last line.
    selectIn(box, document->findBlockByNumber(1).position(), document->lastBlock().position() - 1);
    box->cut();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
    box->moveCursor(QTextCursor::End);
    box->paste();
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page->contentText(), QStringLiteral("前\n\n后") + line);
}

// A no-break space stays one in the text read back and in the cards made from it, loaded,
// pasted or typed.
TEST_F(TextImportBoxTest, NoBreakSpacesStayInTheTextAndTheCards)
{
    auto* page = openPage();
    page->targets()->setDeck(firstDeck());
    const QString loaded = QStringLiteral("一%1二**三%1四").arg(kNbsp);
    ASSERT_TRUE(load(page, writeFile("nbsp.txt", loaded)));
    page->content()->moveCursor(QTextCursor::End);
    ASSERT_TRUE(paste(page, QStringLiteral("//五%1六**七").arg(kNbsp)));
    typeText(page->content(), QString(kNbsp) + QStringLiteral("八"));
    const QString expected = loaded + QStringLiteral("//五%1六**七%1八").arg(kNbsp);
    EXPECT_EQ(page->contentText(), expected);

    const qint64 before = lastNoteId();
    page->creatCards();
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(notesSince(before),
        QStringList({ QStringLiteral("一%1二\x1f三%1四").arg(kNbsp),
            QStringLiteral("五%1六\x1f七%1八").arg(kNbsp) }));
}

// Random edits, applied to the box with key events and its own cut, copy, paste, undo and redo,
// and to a model of what the box shows: after every step the box reads back the model's text,
// shows the model's blocks and breaks, and has the model's undo and redo steps.
struct EditRunCase {
    const char* name;
    quint32 seed;
    qsizetype longestPiece;
    int steps;
    int longLine; // characters of the long lines loaded and pasted
};

class RandomEditsTest : public TextImportBoxTest, public testing::WithParamInterface<EditRunCase>
{
protected:
    void SetUp() override
    {
        TextImportBoxTest::SetUp();
        page = openPage(GetParam().longestPiece);
        box = page->content();
        document = box->document();
        random.seed(GetParam().seed);
    }

    QChar someCharacter()
    {
        static const QString kinds = QStringLiteral("ab c汉/*") + kNbsp;
        return kinds[random.bounded(int(kinds.size()))];
    }
    QString someLine(int longest)
    {
        QString line;
        const int size = random.bounded(longest + 1);
        for (int i = 0; i < size; ++i)
            line += someCharacter();
        return line;
    }
    // Lines with every kind of line break: now and then one past the longest piece.
    QString someLines()
    {
        static const QString breaks[] = { QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
            QString(QChar::LineSeparator) };
        const int lines = random.bounded(1, 6);
        QString text;
        for (int i = 0; i < lines; ++i) {
            if (i > 0)
                text += breaks[random.bounded(4)];
            text += random.bounded(5) == 0 ? someLine(GetParam().longLine) : someLine(8);
        }
        return text;
    }
    // A position at a block's start, at its end or inside it.
    int somePosition()
    {
        const QTextBlock block = document->findBlockByNumber(random.bounded(document->blockCount()));
        const int size = block.length() - 1;
        switch (random.bounded(3)) {
        case 0:
            return block.position();
        case 1:
            return block.position() + size;
        default:
            return block.position() + random.bounded(size + 1);
        }
    }
    // Mostly over a few pieces around the anchor, so that the text keeps its long lines.
    void selectSomewhere()
    {
        const int anchor = somePosition();
        int position = anchor;
        switch (random.bounded(10)) {
        case 0:
            break;
        case 1:
            position = somePosition();
            break;
        default: {
            const int reach = int(3 * GetParam().longestPiece);
            const int last = document->characterCount() - 1;
            position = std::clamp(anchor + random.bounded(-reach, reach + 1), 0, last);
            // Now and then at the start or the end of the block it falls in.
            const QTextBlock block = document->findBlock(position);
            if (random.bounded(2))
                position = random.bounded(2) ? block.position() : block.position() + block.length() - 1;
        }
        }
        selectIn(box, anchor, position);
    }

    // Runs one step; false when the box and the model part. A text grown short gets a long line pasted.
    bool step(int number, bool grow)
    {
        const QTextCursor cursor = box->textCursor();
        const int from = cursor.selectionStart();
        const int to = cursor.selectionEnd();
        // Qt takes a character typed (or removed) next to the last one into the same undo step:
        // the model follows the steps Qt says it adds, and checks the text every step brings back.
        int undoStepsAdded = 0;
        const QMetaObject::Connection counting = QObject::connect(
            document, &QTextDocument::undoCommandAdded, [&undoStepsAdded] { ++undoStepsAdded; });
        const QString before = shown;
        QString clipboard = QGuiApplication::clipboard()->text();
        bool undoing = false;
        bool filled = false;
        QString what;
        const auto replace = [&](const QString& with) { shown.replace(from, to - from, with); };
        const int choice = grow ? 79 : random.bounded(100);
        if (choice < 25) {
            const QChar c = someCharacter();
            what = QStringLiteral("type '%1'").arg(c);
            typeText(box, QString(c));
            replace(QString(c));
        } else if (choice < 32) {
            what = QStringLiteral("Enter");
            QTest::keyClick(box, Qt::Key_Return);
            replace(QStringLiteral("\n"));
        } else if (choice < 35) {
            what = QStringLiteral("Shift+Enter");
            QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
            replace(QString(QChar::LineSeparator));
        } else if (choice < 45) {
            what = QStringLiteral("Backspace");
            QTest::keyClick(box, Qt::Key_Backspace);
            if (from != to)
                replace({});
            else if (from > 0)
                shown.remove(from - 1, 1);
        } else if (choice < 53) {
            what = QStringLiteral("Delete");
            QTest::keyClick(box, Qt::Key_Delete);
            if (from != to)
                replace({});
            else if (from < shown.size())
                shown.remove(from, 1);
        } else if (choice < 60) {
            what = QStringLiteral("cut");
            if (random.bounded(2))
                box->cut();
            else
                QTest::keySequence(box, QKeySequence::Cut);
            if (from != to)
                clipboard = readBack(QStringView(shown).sliced(from, to - from));
            replace({});
        } else if (choice < 80) {
            QString pasted;
            if (choice < 68) {
                // What was copied from the box, pasted somewhere else.
                what = QStringLiteral("copy then paste");
                box->copy();
                if (from != to)
                    clipboard = readBack(QStringView(shown).sliced(from, to - from));
                if (QGuiApplication::clipboard()->text() != clipboard) {
                    ADD_FAILURE() << "seed " << GetParam().seed << " step " << number << ": copy put \""
                                  << QGuiApplication::clipboard()->text().toStdString()
                                  << "\" on the clipboard";
                    return false;
                }
                selectSomewhere();
                pasted = clipboard;
            } else {
                pasted = someLines();
                if (grow)
                    pasted += QStringLiteral("\n") + someLine(GetParam().longLine) + someLine(GetParam().longLine);
                what = QStringLiteral("paste %1 characters").arg(pasted.size());
                QGuiApplication::clipboard()->setText(pasted);
                clipboard = pasted;
            }
            const QTextCursor at = box->textCursor();
            const int pasteFrom = at.selectionStart();
            const int pasteTo = at.selectionEnd();
            if (random.bounded(2))
                box->paste();
            else
                QTest::keySequence(box, QKeySequence::Paste);
            filled = page->isBusy();
            if (!settled(page)) {
                ADD_FAILURE() << "seed " << GetParam().seed << " step " << number
                              << ": the paste never ended";
                return false;
            }
            if (filled) {
                // The box chose where its breaks go: the text is checked, the shown blocks taken over.
                const QString expected = readBack(QStringView(shown).first(pasteFrom)) + asLines(pasted)
                    + readBack(QStringView(shown).sliced(pasteTo));
                if (box->text() != expected) {
                    ADD_FAILURE() << "seed " << GetParam().seed << " step " << number << ": "
                                  << what.toStdString() << ": "
                                  << whereTheyDiffer(box->text(), expected).toStdString();
                    return false;
                }
                shown = shownLayout(document);
            } else {
                shown.replace(pasteFrom, pasteTo - pasteFrom, asLines(pasted));
            }
        } else if (choice < 90) {
            undoing = true;
            what = QStringLiteral("undo");
            if (random.bounded(2))
                box->undo();
            else
                QTest::keySequence(box, QKeySequence::Undo);
            if (!undos.isEmpty()) {
                redos.push_back(shown);
                shown = undos.takeLast();
            }
        } else {
            undoing = true;
            what = QStringLiteral("redo");
            if (random.bounded(2))
                box->redo();
            else
                QTest::keySequence(box, QKeySequence::Redo);
            if (!redos.isEmpty()) {
                undos.push_back(shown);
                shown = redos.takeLast();
            }
        }

        QObject::disconnect(counting);
        const auto fail = [&](const QString& message) {
            ADD_FAILURE() << "seed " << GetParam().seed << " step " << number << " (" << what.toStdString()
                          << " at " << from << ".." << to << "): " << message.toStdString();
            return false;
        };
        if (!undoing) {
            if (filled) {
                // The whole fill, with what it replaced, is one step.
                undos.push_back(before);
                redos.clear();
            } else if (undoStepsAdded == 1) {
                undos.push_back(before);
                redos.clear();
            } else if (undoStepsAdded == 0) {
                if (!document->isRedoAvailable())
                    redos.clear();
            } else {
                return fail(QStringLiteral("one edit made %1 undo steps").arg(undoStepsAdded));
            }
        }
        if (box->text() != readBack(shown))
            return fail(whereTheyDiffer(box->text(), readBack(shown)));
        if (shownLayout(document) != shown)
            return fail(
                QStringLiteral("the blocks differ: ") + whereTheyDiffer(shownLayout(document), shown));
        if (document->isUndoAvailable() != !undos.isEmpty()
            || document->isRedoAvailable() != !redos.isEmpty())
            return fail(QStringLiteral(
                "undo available: %1, the model has %2 steps; redo available: %3, the model has %4")
                            .arg(document->isUndoAvailable())
                            .arg(undos.size())
                            .arg(document->isRedoAvailable())
                            .arg(redos.size()));
        if (QGuiApplication::clipboard()->text() != clipboard)
            return fail(QStringLiteral("the clipboard holds \"%1\", not \"%2\"")
                            .arg(QGuiApplication::clipboard()->text(), clipboard));
        return true;
    }

    LxTextImportWidget* page = nullptr;
    ImportTextBox* box = nullptr;
    QTextDocument* document = nullptr;
    QRandomGenerator random;
    QString shown; // what the box shows, its breaks as kBoxBreak
    QStringList undos;
    QStringList redos;
};

TEST_P(RandomEditsTest, TheBoxReadsBackWhatAPlainTextModelHolds)
{
    // A loaded text with every kind of line break and long lines the box shows in pieces.
    QString loaded;
    for (int i = 0; i < 6; ++i)
        loaded += someLines() + QStringLiteral("\r") + someLine(GetParam().longLine) + QStringLiteral("\r\n");
    ASSERT_TRUE(load(page, writeFile("random.txt", loaded)));
    ASSERT_EQ(box->text(), asLines(loaded));
    shown = shownLayout(document);
    ASSERT_TRUE(shown.contains(kBoxBreak)) << "the box broke no line";
    QGuiApplication::clipboard()->setText(QStringLiteral("起"));

    for (int number = 0; number < GetParam().steps; ++number) {
        if (random.bounded(3))
            selectSomewhere();
        const bool grow = readBack(shown).size() < 4 * GetParam().longLine;
        if (grow) {
            const int at = somePosition();
            selectIn(box, at, at);
        }
        if (!step(number, grow))
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest,
    testing::Values(EditRunCase { "seed1_piece16", 1, 16, 400, 60 },
        EditRunCase { "seed2_piece16", 2, 16, 400, 60 }, EditRunCase { "seed3_piece7", 3, 7, 400, 30 },
        EditRunCase { "seed4_piece24", 4, 24, 400, 100 },
        EditRunCase { "seed5_piece4096", 5, LxTextImportWidget::kLongestShownPiece, 200, 10000 }),
    [](const testing::TestParamInfo<EditRunCase>& info) { return std::string(info.param.name); });

} // namespace text_import_box_test
