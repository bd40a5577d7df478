/*
 * Tests TagCatalog, which turns the stored tags text of notes into a flat list of single tags,
 * narrows that list by a search text, and removes one tag from every note that holds it. The list
 * tests work on plain string lists. The database tests add notes through the collection fixture
 * and then read the notes table back to see which rows were rewritten.
 */
#include "core/CollectionFixture.h"
#include "service/notes/TagCatalog.h"

namespace {

TEST(TagCatalogList, TagsAppearOnceInOrderOfFirstAppearanceWithEmptyPartsKept)
{
    QStringList shown;
    // Tags split on "::" and on blanks. "::a" yields an empty tag, and " one tag " gives one and
    // tag. Matching is case-sensitive, so Word and word both appear.
    TagCatalog::appendNew(shown, { "英语单词::英语::日语", "日语::法语", "英语", "::a", "a::::b", " one tag ", "Word::word" });
    EXPECT_EQ(shown, QStringList({ "英语单词", "英语", "日语", "法语", "", "a", "b", "one", "tag", "Word", "word" }));

    // Tags already shown keep their places; the missing ones follow.
    QStringList narrowed = { "法语", "英语" };
    TagCatalog::appendNew(narrowed, { "英语单词::英语::日语", "日语::法语" });
    EXPECT_EQ(narrowed, QStringList({ "法语", "英语", "英语单词", "日语" }));
}

TEST(TagCatalogList, ASearchNarrowsTheListShown)
{
    const QStringList all = { "英语单词", "日语", "英文", "英语", "Word" };
    // narrowed keeps the entries containing the search text, in their order, and can be applied
    // again to an already narrowed list. "word" finds nothing because Word differs in case.
    const QStringList first = TagCatalog::narrowed(all, "语");
    EXPECT_EQ(first, QStringList({ "英语单词", "日语", "英语" }));
    EXPECT_EQ(TagCatalog::narrowed(first, "英"), QStringList({ "英语单词", "英语" }));
    EXPECT_EQ(TagCatalog::narrowed(all, "word"), QStringList());
    EXPECT_EQ(TagCatalog::narrowed(all, "zz"), QStringList());
}

class TagCatalogDbTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }
    // Adds a card in deck 1, then sets its note's tags and a usn of 7. mod keeps the value the
    // note was created with, which the tests expect to be 0, so a later mod tells written notes
    // from untouched ones.
    qint64 note(const QVariant& tags)
    {
        const qint64 cid = addCard(1, 0);
        const qint64 nid = db().queryOne("cards", "id = ?", { cid })->value("nid").toLongLong();
        db().update("notes", { { "tags", tags }, { "usn", 7 } }, "id = ?", { nid });
        return nid;
    }
    QVariantMap noteRow(qint64 nid) { return db().queryOne("notes", "id = ?", { nid }).value_or(QVariantMap()); }
};

TEST_F(TagCatalogDbTest, ReadsTheNonEmptyTagsValuesInStoredOrder)
{
    note("b::a");
    note("");
    note("c");
    // The note with empty tags is skipped, and the others come back in insertion order.
    EXPECT_EQ(TagCatalog::tagsValues(db()), QStringList({ "b::a", "c" }));
}

TEST_F(TagCatalogDbTest, DeletingATagRewritesOnlyTheNotesThatHoldIt)
{
    // Each case gives the stored tags, the tag to delete and the text expected afterwards; where
    // left equals stored, the note must not be written. Matching is literal and covers whole tags:
    // % and _ are not wildcards, "word" leaves "Word", and an empty tag only removes empty parts.
    const struct {
        QString stored, tag, left;
    } cases[] = {
        { "英语单词::英语::日语", "英语", "英语单词::日语" },
        { "英语单词::日语", "英语", "英语单词::日语" },
        { "英语", "英语", "" },
        { "x::英语::英语", "英语", "x" },
        { "it's::b", "it's", "b" },
        { "a%b::c", "a%b", "c" },
        { "axb::c", "a_b", "axb::c" },
        { "Word::x", "word", "Word::x" },
        { "::a::::b::", "", "a::b" },
        { "a::b", "", "a::b" },
        // A blank-separated text loses the tag and is written in the "::" form.
        { " 重点 英语 第一轮 ", "英语", "重点::第一轮" },
        { "重点 第一轮", "第一", "重点 第一轮" },
    };
    const qint64 nowSeconds = now() / 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.stored + " - " + c.tag).toStdString());
        const qint64 nid = note(c.stored);
        // The bystander holds the first stored tag with "zz" appended, so a substring match would
        // wrongly rewrite it.
        const qint64 bystander = note("other::" + c.stored.section("::", 0, 0) + "zz");
        const ResultOf<int> result = TagCatalog::deleteTag(db(), c.tag);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        const bool written = c.left != c.stored;
        EXPECT_EQ(result.data, written ? 1 : 0);
        const QVariantMap row = noteRow(nid);
        EXPECT_EQ(row.value("tags").toString(), c.left);
        // mod is compared with the current second taken once before the loop, and usn stays 7 even
        // on rewritten notes.
        EXPECT_EQ(row.value("mod").toLongLong(), written ? nowSeconds : 0) << "only changed notes are written";
        EXPECT_EQ(row.value("usn").toLongLong(), 7);
        EXPECT_EQ(noteRow(bystander).value("mod").toLongLong(), 0);
        // Both rows are removed so that the next case's rewrite count sees only its own notes.
        db().deleteRows("notes", "id IN (?, ?)", { nid, bystander });
    }
}

TEST_F(TagCatalogDbTest, AfterADeletionTheTagIsNoLongerListed)
{
    note("英语单词::英语::日语");
    note("英语");
    ASSERT_TRUE(TagCatalog::deleteTag(db(), "英语").ok());
    QStringList shown;
    TagCatalog::appendNew(shown, TagCatalog::tagsValues(db()));
    // After the deletion, tagsValues read through appendNew lists only the tags still held.
    EXPECT_EQ(shown, QStringList({ "英语单词", "日语" }));
}

} // namespace
