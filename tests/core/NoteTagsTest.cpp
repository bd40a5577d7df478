/*
 * Tests NoteTags' string rules and its database calls. Tags are stored joined by "::".
 * withTagAdded puts a new tag first and gives nothing when the tag is already there. A text
 * without "::" but with blanks is read as blank-separated and rewritten in the "::" form.
 * cardsWithTag and addTag run against a fixture collection.
 */
#include "core/CollectionFixture.h"
#include "service/notes/NoteTags.h"

#include <algorithm>

namespace note_tags_test {

namespace {

struct AddCase {
    const char* name;
    QString tags;
    QString tag;
    std::optional<QString> stored; // nothing: the note already has the tag
};

// Prints a parameter as its case name in gtest failure output.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class NoteTagsAddTest : public testing::TestWithParam<AddCase> {};

TEST_P(NoteTagsAddTest, NewTagGoesFirstAndADuplicateChangesNothing)
{
    const AddCase& c = GetParam();
    EXPECT_EQ(NoteTags::withTagAdded(c.tags, c.tag), c.stored);
}

// Each instance is named by its name field, so names must stay unique and fit to be test names.
INSTANTIATE_TEST_SUITE_P(Tags, NoteTagsAddTest,
    testing::Values(AddCase { "FirstTag", "", "x", "x" }, AddCase { "InFront", "a::b", "c", "c::a::b" },
        AddCase { "PresentFirst", "a::b", "a", std::nullopt },
        AddCase { "PresentLast", "a::b", "b", std::nullopt },
        AddCase { "PrefixOfATagIsNew", "日语::b", "日", "日::日语::b" },
        AddCase { "OtherCaseIsNew", "Word", "word", "word::Word" },
        // Blank-separated tags from elsewhere are rewritten in the "::" form.
        AddCase { "BlankSeparatedRewritten", " 重点 第一轮 ", "生物学", "生物学::重点::第一轮" },
        AddCase { "BlankSeparatedPresent", " 重点 第一轮 ", "第一轮", std::nullopt }),
    [](const auto& info) { return info.param.name; });

// Empty pieces from leading, trailing or doubled separators are dropped.
TEST(NoteTagsSplit, ChipsFollowTheStoredOrder)
{
    EXPECT_EQ(NoteTags::split("a::b"), QStringList({ "a", "b" }));
    EXPECT_EQ(NoteTags::split(""), QStringList());
    EXPECT_EQ(NoteTags::split("::a::::b::"), QStringList({ "a", "b" }));
}

// Without "::", spaces, tabs and newlines all separate tags. Once "::" appears, blanks stay inside
// the tags, even at their ends.
TEST(NoteTagsSplit, ATextWithoutSeparatorButWithBlanksIsBlankSeparated)
{
    struct Case {
        QString tags;
        QStringList entries;
        QString normalized;
    };
    const Case cases[] = {
        { " 重点 第一轮 ", { "重点", "第一轮" }, "重点::第一轮" },
        { "one tag", { "one", "tag" }, "one::tag" },
        { "a\tb\nc", { "a", "b", "c" }, "a::b::c" },
        { "solo", { "solo" }, "solo" },
        // With a separator the blanks belong to the tags.
        { "a b::c", { "a b", "c" }, "a b::c" },
        { "生物学:: 易错 ", { "生物学", " 易错 " }, "生物学:: 易错 " },
        { "", {}, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoteTags::split(c.tags), c.entries) << c.tags.toStdString();
        EXPECT_EQ(NoteTags::normalized(c.tags), c.normalized) << c.tags.toStdString();
    }
}

class NoteTagsDbTest : public CollectionTest {
protected:
    // Makes a card in deck 1, sets its note's tags, then adds cards-1 more cards to the same note.
    // Returns the note id.
    qint64 noteWithTags(const QString& tags, int cards = 1)
    {
        const qint64 firstCard = addCard(1, 0);
        const qint64 nid = db().queryOne("cards", "id = ?", { firstCard })->value("nid").toLongLong();
        db().update("notes", { { "tags", tags } }, "id = ?", { nid });
        for (int i = 1; i < cards; ++i)
            addCardOfNote(nid, 1, 0);
        return nid;
    }
    // Reduces the returned card rows to the distinct note ids, sorted, so the cases can compare
    // plain lists.
    QList<qint64> notesOf(const QString& tag)
    {
        QList<qint64> nids;
        for (const QVariantMap& card : NoteTags::cardsWithTag(db(), tag))
            if (!nids.contains(card.value("nid").toLongLong()))
                nids.append(card.value("nid").toLongLong());
        std::sort(nids.begin(), nids.end());
        return nids;
    }
};

// Only whole tags match. "日" does not match "日语", and "%" and "_" match only themselves. Quotes
// and backslashes are taken as they are. A blank-separated note matches each of its entries, but
// not their joined text. An empty tag matches nothing.
TEST_F(NoteTagsDbTest, TagQueryMatchesWholeTagsOnlyWithWildcardsTakenLiterally)
{
    openCollection();
    const qint64 japanese = noteWithTags("日语::b");
    const qint64 day = noteWithTags("a::日", 2);
    const qint64 percent = noteWithTags("50%");
    // Never expected in any result. It would appear if "50%" or "5000" were read as a pattern
    // instead of a whole tag.
    noteWithTags("50x::5000");
    const qint64 underscore = noteWithTags("a_b");
    const qint64 axb = noteWithTags("axb");
    const qint64 quote = noteWithTags("it's");
    const qint64 slash = noteWithTags("c\\d");
    const qint64 blanks = noteWithTags(" 重点\t第一轮 ");
    const qint64 blankInTag = noteWithTags("b c::x");
    // An untagged note, so the empty-tag case shows that an empty query still matches nothing.
    noteWithTags("");

    struct Case {
        QString tag;
        QList<qint64> notes;
    };
    const Case cases[] = {
        { "日", { day } },
        { "日语", { japanese } },
        { "b", { japanese } },
        { "a", { day } },
        { "50%", { percent } },
        { "50", {} },
        { "a_b", { underscore } },
        { "axb", { axb } },
        { "%", {} },
        { "_", {} },
        { "it's", { quote } },
        { "c\\d", { slash } },
        { "", {} },
        { "日::b", {} },
        { "重点", { blanks } },
        { "第一轮", { blanks } },
        { "重点 第一轮", {} },
        { "b c", { blankInTag } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(notesOf(c.tag), c.notes) << c.tag.toStdString();
    // Every card of a tagged note is listed, as whole card rows.
    const QList<QVariantMap> rows = NoteTags::cardsWithTag(db(), "日");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().value("did").toLongLong(), 1);
    EXPECT_TRUE(rows.first().contains("queue"));
}

// Adding stores the tag first, stamps mod in seconds and returns the updated note row. A tag
// already present gives AlreadyPresent and writes nothing. An unknown note gives NotFound, and an
// empty tag is refused.
TEST_F(NoteTagsDbTest, AddingATagStoresItFirstAndStampsTheNote)
{
    openCollection();
    const qint64 tagged = noteWithTags("a::b");
    const qint64 bare = noteWithTags("");
    // An old mod makes both a restamp and its absence visible.
    db().update("notes", { { "mod", 5 } }, "id IN (?, ?)", { tagged, bare });

    auto added = NoteTags::addTag(db(), tagged, "c");
    ASSERT_TRUE(added.ok()) << added.message.toStdString();
    EXPECT_EQ(added.data.outcome, NoteTags::AddOutcome::Added);
    EXPECT_EQ(added.data.note.value("tags").toString(), "c::a::b");
    EXPECT_EQ(added.data.note.value("mod").toLongLong(), now() / 1000);
    EXPECT_EQ(db().queryOne("notes", "id = ?", { tagged })->value("tags").toString(), "c::a::b");

    added = NoteTags::addTag(db(), bare, "x");
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(db().queryOne("notes", "id = ?", { bare })->value("tags").toString(), "x");

    // A tag the note has: nothing is written, not even mod.
    db().update("notes", { { "mod", 5 } }, "id = ?", { tagged });
    added = NoteTags::addTag(db(), tagged, "a");
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.data.outcome, NoteTags::AddOutcome::AlreadyPresent);
    const QVariantMap stored = *db().queryOne("notes", "id = ?", { tagged });
    EXPECT_EQ(stored.value("tags").toString(), "c::a::b");
    EXPECT_EQ(stored.value("mod").toLongLong(), 5);

    EXPECT_EQ(NoteTags::addTag(db(), 999, "a").kind, ErrorKind::NotFound);
    EXPECT_FALSE(NoteTags::addTag(db(), tagged, "").ok());
}

}

} // namespace note_tags_test
