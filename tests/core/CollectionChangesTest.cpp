/*
 * Tests how CollectionChanges keeps a copy of the collection row and announces a ChangeSet through
 * its changed signal after writes: one announcement per outermost commit, none for rolled-back
 * work, and everything at once after another connection wrote. The fixture opens a collection,
 * seeds the cached row with the current one and records each emitted ChangeSet with a QSignalSpy.
 * compare is also checked on its own, one row member at a time.
 */
#include "CollectionFixture.h"

#include "service/cards/CardActions.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DeckOptionsEditor.h"

#include <QSignalSpy>

namespace {

class CollectionChangesTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        CollectionChanges::keep(colRow());
        // The spy is made after keep, so only signals from the test body are recorded.
        spy = std::make_unique<QSignalSpy>(&CollectionChanges::instance(), &CollectionChanges::changed);
    }
    void TearDown() override
    {
        // The spy goes first so it no longer watches the instance while the base teardown runs.
        spy.reset();
        CollectionTest::TearDown();
    }

    // Each recorded call carries the ChangeSet as its first argument.
    QList<ChangeSet> announced() const
    {
        QList<ChangeSet> sets;
        for (const QList<QVariant>& call : *spy)
            sets.append(call.at(0).value<ChangeSet>());
        return sets;
    }

    std::unique_ptr<QSignalSpy> spy;
};

// Builds a ChangeSet with only the named bool members set, through pointers to members; changed({
// &ChangeSet::cards }) sets cards alone.
ChangeSet changed(std::initializer_list<bool ChangeSet::*> members)
{
    ChangeSet set;
    for (bool ChangeSet::*member : members)
        set.*member = true;
    return set;
}

} // namespace

TEST_F(CollectionChangesTest, AnOperationsCommitRefreshesTheCopyAndIsAnnouncedOnceWithWhatChanged)
{
    // createDecks must refresh the copy and bring exactly one announcement.
    ASSERT_TRUE(DeckEditor::createDecks(db(), "Words", "").ok());
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
    // A new deck comes with its own options group.
    EXPECT_EQ(announced(),
        QList<ChangeSet>({ changed({ &ChangeSet::collectionRow, &ChangeSet::decks, &ChangeSet::options }) }));

    spy->clear();
    // The spy is cleared first so only setQueueOrder's announcement is compared.
    ASSERT_TRUE(DeckOptionsEditor::setQueueOrder(db(), 1).ok());
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
    // The queue order is a member of col.conf: the row changed, no deck, note type or group.
    EXPECT_EQ(announced(), QList<ChangeSet>({ changed({ &ChangeSet::collectionRow }) }));
}

TEST_F(CollectionChangesTest, NestedTransactionsAreAnnouncedAtTheOutermostCommitOnly)
{
    const qint64 cardId = addCard(1, 0);
    spy->clear();
    db().transaction([&](DbService& tx) {
        tx.transaction([&](DbService& inner) {
            inner.update("cards", { { "flags", 2 } }, "id = ?", { cardId });
            inner.update("col", { { "dconf", "{}" } }, "id = 1");
        });
        // The inner commit is not the outermost one: nothing is announced yet and the copy still
        // holds the old dconf.
        EXPECT_TRUE(announced().isEmpty());
        EXPECT_NE(CollectionChanges::cachedRow()->value("dconf").toString(), "{}");
    });
    EXPECT_EQ(CollectionChanges::cachedRow()->value("dconf").toString(), "{}");
    // The single set joins both writes: cards from the card update, options and collectionRow from
    // dconf.
    EXPECT_EQ(announced(),
        QList<ChangeSet>({ changed({ &ChangeSet::collectionRow, &ChangeSet::options, &ChangeSet::cards }) }));
}

TEST_F(CollectionChangesTest, ARolledBackChangeIsNeverAnnounced)
{
    const QVariantMap before = colRow();
    // The thrown DbError rolls the models write back and passes out of transaction.
    EXPECT_THROW(db().transaction([](DbService& tx) {
        tx.update("col", { { "models", "{}" } }, "id = 1");
        throw DbError(QStringLiteral("stopped"));
    }),
        DbError);
    // The next write outside a transaction announces its own change only.
    db().update("revlog", { { "ease", 1 } }, "id = 0");
    db().execute("INSERT INTO graves (usn, oid, type) VALUES (0, 1, 0)");
    // Neither revlog nor graves counts as a change, so the list stays empty and nothing of the
    // rolled-back models write was carried along.
    EXPECT_TRUE(announced().isEmpty());
    EXPECT_EQ(CollectionChanges::cachedRow(), before);

    const qint64 cardId = addCard(1, 0);
    // addCard brings two announcements of cards only, and the copy keeps the row as it was before
    // the rolled-back write.
    EXPECT_EQ(announced(), QList<ChangeSet>({ changed({ &ChangeSet::cards }), changed({ &ChangeSet::cards }) }));
    EXPECT_EQ(CollectionChanges::cachedRow(), before);
    EXPECT_GT(cardId, 0);
}

TEST_F(CollectionChangesTest, ARemarkWrittenEditedOrClearedIsAnnouncedAsAChangeOfCards)
{
    const qint64 cardId = addCard(1, 0);
    const qint64 noteId = card(cardId).value("nid").toLongLong();
    CardActions actions(db());
    std::optional<QVariantMap> remark;
    // Each save of the remark editor, from nothing to a text, another text and empty again.
    for (const QString& text : { QStringLiteral("第一句"), QStringLiteral("改过"), QString() }) {
        spy->clear();
        // saveRemark is given the remark it returned last time; it returns none once the text is
        // empty.
        remark = actions.saveRemark(cardId, noteId, remark, text);
        EXPECT_EQ(remark.has_value(), !text.isEmpty()) << text.toStdString();
        EXPECT_EQ(announced(), QList<ChangeSet>({ changed({ &ChangeSet::cards }) })) << text.toStdString();
    }
    // After the empty save no remark row is left for the note.
    EXPECT_EQ(db().count("remarks", "nid = ?", { noteId }), 0);
}

TEST_F(CollectionChangesTest, AWriterOnAnotherConnectionAnnouncesEverythingAfterItsCommit)
{
    // A worker's connection: its commits are not heard on the collection's connection.
    std::unique_ptr<DbService> other = DbService::open(db().path()).data;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(DeckEditor::createDecks(*other, "Elsewhere", "").ok());
    // Resetting closes the worker's connection; the cached row is now behind the file.
    other.reset();
    EXPECT_TRUE(announced().isEmpty());
    EXPECT_NE(CollectionChanges::cachedRow(), colRow());

    // announceAll rereads the row on the collection's connection and announces
    // CollectionChanges::everything().
    CollectionChanges::announceAll(db());
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
    EXPECT_EQ(announced(), QList<ChangeSet>({ CollectionChanges::everything() }));
}

TEST(CollectionChangesCompare, NamesTheMembersThatDiffer)
{
    // Every member starts with the same text, so in each case only the member being changed
    // differs.
    const QVariantMap row { { "decks", "{}" }, { "models", "{}" }, { "dconf", "{}" }, { "conf", "{}" }, { "mod", 1 } };
    struct Case {
        const char* member;
        ChangeSet expected;
    };
    const Case cases[] = {
        { "decks", changed({ &ChangeSet::collectionRow, &ChangeSet::decks }) },
        { "models", changed({ &ChangeSet::collectionRow, &ChangeSet::noteTypes }) },
        { "dconf", changed({ &ChangeSet::collectionRow, &ChangeSet::options }) },
        { "conf", changed({ &ChangeSet::collectionRow }) },
    };
    for (const Case& c : cases) {
        QVariantMap after = row;
        after[c.member] = R"({"1":{}})";
        // conf sets collectionRow alone; decks, models and dconf each add their own flag.
        EXPECT_EQ(CollectionChanges::compare(row, after), c.expected) << c.member;
    }
    // Equal rows give a set with no flag.
    EXPECT_FALSE(CollectionChanges::compare(row, row).any());
}
