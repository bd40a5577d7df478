/*
 * Tests turning blocks of a Word document, marked by background colour, into notes, and then
 * writing them. Each block report is checked by parseReport and stored by setHtmlMap under its
 * index, where a later report of the same index replaces the earlier one. notes() then walks the
 * blocks in index order: a run of question-coloured blocks forms a question, and the following
 * answer-coloured run forms its answer. noteFor chooses between a plain question-answer note and a
 * choice note. write inserts the notes and their cards into a collection. A separate test unpacks
 * the Word viewer bundle only when its version changes.
 */
#include "core/CollectionFixture.h"
#include "common/Preferences.h"
#include "service/import/WordCards.h"
#include "service/import/WordViewerBundle.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Block = WordCards::Block;
using Note = WordCards::Note;

} // namespace

// Lets gtest print a Note on failure as its model id and fields. It sits outside the anonymous
// namespace so argument-dependent lookup finds it beside WordCards::Note.
void PrintTo(const WordCards::Note& note, std::ostream* out)
{
    *out << note.modelId << " [" << note.fields.join(" | ").toStdString() << "]";
}

namespace {

// Only blocks with exactly these colours count; kGreen marks questions and kYellow answers.
const QString kGreen = WordCards::kQuestionColour;
const QString kYellow = WordCards::kAnswerColour;

// Builds a block holding text only.
Block text(qint64 index, const QString& colour, const QString& content)
{
    Block block;
    block.index = index;
    block.backgroundColor = colour;
    block.textContent = content;
    return block;
}

// Feeds blocks one at a time, in the given order, then reads the notes; the order of reports
// therefore does not decide the order of notes.
QList<Note> notesOf(const QList<Block>& blocks)
{
    WordCards cards;
    for (const Block& block : blocks)
        cards.setHtmlMap(block);
    return cards.notes();
}

Note qa(const QString& question, const QString& answer) { return { WordCards::kQuestionAnswerModel, { question, answer } }; }

TEST(WordCardsTest, MarkedBlocksBecomeNotesInDocumentOrder)
{
    // The list block has both items and textContent "xy"; the note is built from the numbered
    // items instead.
    Block list;
    list.index = 6;
    list.backgroundColor = kYellow;
    list.listItems = QStringList { "x", "y" };
    list.textContent = "xy";
    Block picture;
    picture.index = 7;
    picture.backgroundColor = kGreen;
    picture.imageSrc = QStringList { "data:image/png;base64,AAA=", "data:image/png;base64,BBB=" };

    struct Case
    {
        const char* name;
        QList<Block> blocks;
        QList<Note> notes;
    };
    // Example of the first case: sorted by index, the blocks are 1 q1 green, 2 a1 yellow, 3 q2
    // green and 4 a2 yellow, giving two notes. An answer with no question before it pairs with an
    // empty question, and a question left at the end gets an empty answer. "rgb(226,255,178)" is
    // skipped because the colour must match exactly.
    const QList<Case> cases {
        { "reported out of order, written by index",
            { text(4, kYellow, "a2"), text(1, kGreen, "q1"), text(3, kGreen, "q2"), text(2, kYellow, "a1") },
            { qa("q1", "a1"), qa("q2", "a2") } },
        { "an answer before any question gets an empty question", { text(1, kYellow, "a"), text(2, kGreen, "q") },
            { qa("", "a"), qa("q", "") } },
        { "consecutive blocks of one colour join without a separator",
            { text(1, kGreen, "q"), text(2, kGreen, "r"), text(3, kYellow, "a"), text(4, kYellow, "b") },
            { qa("qr", "ab") } },
        { "unmarked and unknown colours are skipped",
            { text(1, kGreen, "q"), text(2, "rgba(0, 0, 0, 0)", "plain"), text(3, "rgb(226,255,178)", "near"),
                text(4, kYellow, "a") },
            { qa("q", "a") } },
        { "a list is numbered one item per line", { text(5, kGreen, "q"), list }, { qa("q", "1.x\n2.y\n") } },
        { "pictures become quoted img elements", { picture, text(8, kYellow, "a") },
            { qa("<img src=\"data:image/png;base64,AAA=\">\n<img src=\"data:image/png;base64,BBB=\">\n", "a") } },
        { "nothing marked", { text(1, "rgba(0, 0, 0, 0)", "x") }, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(notesOf(c.blocks), c.notes) << c.name;
}

TEST(WordCardsTest, DocumentTextIsEscapedNeverMarkup)
{
    Block item;
    item.index = 2;
    item.backgroundColor = kYellow;
    item.listItems = QStringList { "<b>x</b>" };
    // &, <, > and " in text and list items become entities, so only picture blocks produce real
    // elements.
    EXPECT_EQ(notesOf({ text(1, kGreen, "<img src=x onerror=alert(1)> & \"q\""), item }),
        (QList<Note> { qa("&lt;img src=x onerror=alert(1)&gt; &amp; &quot;q&quot;", "1.&lt;b&gt;x&lt;/b&gt;\n") }));
}

TEST(WordCardsTest, ReportsAreCheckedAndSameBlocksStoredOnce)
{
    // Serialises an object as compact JSON, the form a report arrives in.
    const auto report = [](const QJsonObject& object) {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    };
    // Image sources other than data: URLs are dropped one by one, and the report is still
    // accepted.
    const auto parsed = WordCards::parseReport(report({ { "textContent", "t" },
        { "imageSrc", QJsonArray { "data:image/png;base64,AA==", "https://evil.example/x.png", "\" onerror=\"x" } },
        { "index", 3 }, { "listItems", QJsonArray {} }, { "backgroundColor", kGreen } }));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->imageSrc, QStringList { "data:image/png;base64,AA==" });
    EXPECT_EQ(parsed->index, 3);

    // A field of the wrong type refuses the whole report: a numeric textContent, a text imageSrc,
    // a numeric list item, or an index given as text.
    for (const QString& bad : { QStringLiteral("not json"), QStringLiteral("[1]"),
             report({ { "textContent", 5 } }), report({ { "imageSrc", "data:image/png;base64,AA==" } }),
             report({ { "listItems", QJsonArray { 1 } } }), report({ { "index", "3" } }) })
        EXPECT_FALSE(WordCards::parseReport(bad)) << bad.toStdString();

    // Index 1 is reported twice and stored once. The empty answer block at index 2 does not add an
    // entry, so size stays 1.
    WordCards cards;
    cards.setHtmlMap(text(1, kGreen, "q"));
    cards.setHtmlMap(text(1, kGreen, "q"));
    cards.setHtmlMap(text(2, kYellow, ""));
    EXPECT_EQ(cards.size(), 1);
    // Unmarking reports the same block again: the later report replaces the first.
    cards.setHtmlMap(text(1, "rgba(0, 0, 0, 0)", "q"));
    EXPECT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards.notes().isEmpty());
    // Each entry is the block's index, the "<tavomemo>" separator, then its text.
    EXPECT_EQ(WordCards::entryFor(text(12, kGreen, "abc")), QStringLiteral("12<tavomemo>abc"));
}

TEST(WordCardsTest, ChoiceAnswersMakeChoiceNotes)
{
    struct Case
    {
        const char* name;
        QString answer;
        Note note;
    };
    // Options become <p> elements, and the correct letters become 1-based numbers: B is "2" and
    // A,C is "1,3". The last field runs from 答案 onward. The last option keeps the space before 答案.
    // With 【答案】 the field starts after 【. A repeated A keeps the first slot but takes the later
    // text. Without a D the answer stays plain.
    const QList<Case> cases {
        { "four options and the answer after the last",
            "A. x B. y C. z D. w 答案：B",
            { WordCards::kChoiceModel, { "Q", "<p>x</p>\n<p>y</p>\n<p>z</p>\n<p>w </p>", "2", "答案：B" } } },
        { "several correct letters", "A.甲\nB.乙\nC.丙\nD.丁\n答案：A,C",
            { WordCards::kChoiceModel, { "Q", "<p>甲</p>\n<p>乙</p>\n<p>丙</p>\n<p>丁</p>", "1,3", "答案：A,C" } } },
        { "a fifth option marked with 、 and an explanation",
            "A. 一 B. 二 C. 三 D. 四 E、五【答案】D 因为四",
            { WordCards::kChoiceModel,
                { "Q", "<p>一</p>\n<p>二</p>\n<p>三</p>\n<p>四</p>\n<p>五</p>", "4", "答案】D 因为四" } } },
        { "a repeated letter keeps its place and takes the later text", "A. x B. y A. z C. u D. v 答案：C",
            { WordCards::kChoiceModel, { "Q", "<p>z</p>\n<p>y</p>\n<p>u</p>\n<p>v </p>", "3", "答案：C" } } },
        { "no D: a plain question and answer", "A. x B. y C. z 答案：B", qa("Q", "A. x B. y C. z 答案：B") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordCards::noteFor("Q", c.answer), c.note) << c.name;
}

class WordCardsWriteTest : public CollectionTest
{
};

TEST_F(WordCardsWriteTest, WritesEveryNoteWithItsOwnIdsInOneMillisecond)
{
    // Moving the clock a minute ahead lets the query below pick out the new notes by id ≥ now();
    // all three are written at that same millisecond.
    openCollection();
    setNow(now() + 60000);
    const qint64 before = db().rawQuery("SELECT id FROM notes").size();
    const QList<Note> notes { qa("q1", "a1"), WordCards::noteFor("q2", "A.1 B.2 C.3 D.4 答案：A"), qa("q3", "a3") };
    // The last argument is the deck id, which every card row is checked to carry.
    const auto written = WordCards::write(db(), notes, 1);
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    EXPECT_EQ(written.data, 3);

    const auto rows = db().rawQuery(
        "SELECT n.id AS nid, n.mid, n.flds, c.id AS cid, c.did FROM notes n JOIN cards c ON c.nid = n.id "
        "WHERE n.id >= ? ORDER BY n.id", { now() });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(db().rawQuery("SELECT id FROM notes").size(), before + 3);
    QSet<qint64> ids;
    for (const QVariantMap& row : rows) {
        ids.insert(row.value("nid").toLongLong());
        ids.insert(row.value("cid").toLongLong());
        EXPECT_EQ(row.value("did").toLongLong(), 1);
    }
    // Three notes and three cards give six distinct ids in one set, so no id repeats among notes,
    // among cards, or across the two.
    EXPECT_EQ(ids.size(), 6);
    // Fields are stored joined by the 0x1f unit separator.
    EXPECT_EQ(rows[0].value("flds").toString(), QStringLiteral("q1\x1f" "a1"));
    EXPECT_EQ(rows[1].value("mid").toLongLong(), WordCards::kChoiceModel);
    EXPECT_EQ(rows[2].value("flds").toString(), QStringLiteral("q3\x1f" "a3"));

    // An empty list fails, with a message meant to be shown.
    const auto none = WordCards::write(db(), {}, 1);
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.shownMessage().isEmpty());
}

TEST_F(WordCardsWriteTest, ViewerBundleIsUnpackedOnlyForANewVersion)
{
    openCollection();
    QTemporaryDir user;
    Preferences& prefs = AppCore::instance().sp();
    // v1 has old.js, which v2 lacks; v2 has a folder entry and a file inside it.
    const QByteArray v1 = testzip::make({ { "index.html", "one" }, { "old.js", "x" } });
    const QByteArray v2 = testzip::make({ { "index.html", "two" }, { "sub/", "" }, { "sub/a.css", "c" } });
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    // Unpacks into word_html under the given folder and stores the version under
    // "currentUseWordVersion", which has no user prefix.
    const auto folder = WordViewerBundle::install(prefs, user.path(), v1, "1-a");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, QDir(user.path()).filePath("word_html"));
    EXPECT_EQ(prefs.getString("currentUseWordVersion"), QStringLiteral("1-a"));
    // The same version is left as it is.
    ASSERT_TRUE(WordViewerBundle::install(prefs, user.path(), v2, "1-a"));
    EXPECT_EQ(read(*folder + "/index.html"), "one");
    // A new one replaces the folder's contents.
    ASSERT_TRUE(WordViewerBundle::install(prefs, user.path(), v2, "1-b"));
    EXPECT_EQ(read(*folder + "/index.html"), "two");
    EXPECT_EQ(read(*folder + "/sub/a.css"), "c");
    EXPECT_FALSE(QFile::exists(*folder + "/old.js"));
    // An unreadable or unsafe archive changes nothing.
    EXPECT_FALSE(WordViewerBundle::install(prefs, user.path(), "not a zip", "1-c"));
    EXPECT_FALSE(WordViewerBundle::install(prefs, user.path(), testzip::make({ { "../x", "y" } }), "1-d"));
    // After both refusals, the files and the stored version stay at "1-b".
    EXPECT_EQ(read(*folder + "/index.html"), "two");
    EXPECT_EQ(prefs.getString("currentUseWordVersion"), QStringLiteral("1-b"));
}

} // namespace
