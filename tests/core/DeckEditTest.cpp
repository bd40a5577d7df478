/*
 * Tests DecksService's create, rename and delete on the decks and dconf JSON of the col row, using
 * the CollectionTest fixture. The helpers read the row back from the database each time, so each
 * check sees what was stored. expectStamps and expectCacheCurrent check that a successful edit
 * stamps ls, scm and mod and leaves CollectionChanges' cached row equal to the stored one. Tests
 * move the fixture clock with setNow so the new stamps differ from the old ones.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Translations.h"

#include "service/decks/DecksService.h"

namespace {

class DeckEditTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        service().getAllTopDecks();
    }

    // Reports the failing name with its message and returns the new deck's id; on failure the
    // missing id reads as 0.
    qint64 create(const QString& name, const QString& parent = {})
    {
        const ResultOf<QVariantMap> r = service().createDecks(name, parent);
        EXPECT_TRUE(r.ok()) << name.toStdString() << ": " << r.message.toStdString();
        return r.data["id"].toLongLong();
    }

    // Names come in the stored order of the decks object, so the comparisons also check where new
    // decks are placed.
    QStringList deckNames()
    {
        QStringList names;
        const OJson decks = colMember("decks");
        for (auto it = decks.begin(); it != decks.end(); ++it)
            names.append(QString::fromStdString(it.value()["name"].get<std::string>()));
        return names;
    }

    // Returns the first deck with that exact name, or JSON null when none matches, which callers
    // check with is_null.
    OJson deckNamed(const QString& name)
    {
        const OJson decks = colMember("decks");
        for (auto it = decks.begin(); it != decks.end(); ++it)
            if (it.value()["name"] == name.toStdString())
                return it.value();
        return nullptr;
    }

    void expectCacheCurrent()
    {
        ASSERT_TRUE(CollectionChanges::cachedRow());
        EXPECT_EQ(*CollectionChanges::cachedRow(), colRow());
    }

    // Stamps of an edit: ls = the row's mod before it, scm = mod = now.
    void expectStamps(qint64 modBefore)
    {
        const QVariantMap col = colRow();
        EXPECT_EQ(col["ls"].toLongLong(), modBefore);
        EXPECT_EQ(col["scm"].toLongLong(), now());
        EXPECT_EQ(col["mod"].toLongLong(), now());
    }

    // Builds a new service over the shared database on every call, so nothing is kept in a service
    // between calls.
    DecksService service() { return DecksService(AppCore::instance().db()); }
};

} // namespace

TEST_F(DeckEditTest, CreateMakesADeckWithItsOwnOptionsGroup)
{
    setNow(now() + 1000);
    const qint64 modBefore = colRow()["mod"].toLongLong();
    // Surrounding spaces and the newline are trimmed, so the stored name is "Spanish".
    const ResultOf<QVariantMap> r = service().createDecks("  Spanish \n", "");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const qint64 id = r.data["id"].toLongLong();
    EXPECT_GE(id, now());

    const OJson deck = colMember("decks")[std::to_string(id)];
    EXPECT_EQ(deck["name"], "Spanish");
    EXPECT_EQ(deck["id"], id);
    // conf equals the deck's own id: each new deck gets its own options group keyed by that id.
    EXPECT_EQ(deck["conf"], id);
    EXPECT_EQ(deck["mod"], now() / 1000);
    for (const char* counter : { "newToday", "revToday", "lrnToday", "timeToday" })
        EXPECT_EQ(deck[counter], OJson::array({ 0, 0 })) << counter;
    // Every other member comes from the deck "1", in its order.
    OJson expectedDeck = colMember("decks")["1"];
    // The listed members are overwritten with the new deck's values, and dumping both compares all
    // other members and their order against deck "1".
    for (const char* member :
        { "id", "mod", "conf", "name", "newToday", "revToday", "lrnToday", "timeToday" })
        expectedDeck[member] = deck[member];
    EXPECT_EQ(OrderedJson::dump(deck), OrderedJson::dump(expectedDeck));
    EXPECT_EQ(OrderedJson::toVariant(deck), QVariant(r.data));

    const OJson dconf = colMember("dconf");
    // The new group is a copy of group "1" with only id and name replaced.
    OJson expectedGroup = dconf["1"];
    expectedGroup["id"] = id;
    expectedGroup["name"] = "Spanish";
    EXPECT_EQ(OrderedJson::dump(dconf[std::to_string(id)]), OrderedJson::dump(expectedGroup));
    expectStamps(modBefore);
    expectCacheCurrent();

    create("Verbs", "Spanish");
    const OJson verbs = deckNamed("Spanish::Verbs");
    ASSERT_FALSE(verbs.is_null());
    // The group is named after the last part of the path, "Verbs", not "Spanish::Verbs".
    EXPECT_EQ(colMember("dconf")[std::to_string(verbs["id"].get<qint64>())]["name"], "Verbs");

    create("Verbs", "Nowhere"); // no ancestor is made up
    // New decks are appended in creation order after Default.
    EXPECT_EQ(deckNames(), QStringList({ "Default", "Spanish", "Spanish::Verbs", "Nowhere::Verbs" }));
}

TEST_F(DeckEditTest, CreateRefusesEmptyAndDuplicateNames)
{
    create("Spanish");
    const QVariantMap before = colRow();
    // Names that trim to nothing are refused, and " Spanish" collides after trimming. A refusal
    // carries code 1 and leaves the col row unchanged.
    EXPECT_EQ(service().createDecks("   ", "").message, "最少1个有效字符");
    EXPECT_EQ(service().createDecks("\n", "").message, "最少1个有效字符");
    EXPECT_EQ(service().createDecks(" Spanish", "").message, "已经存在同名记忆库");
    EXPECT_EQ(service().createDecks("Spanish", "").code, 1);
    EXPECT_EQ(colRow(), before);
}

TEST_F(DeckEditTest, DecksCreatedInOneMillisecondGetDistinctIds)
{
    const qint64 first = create("One");
    const qint64 second = create("Two");
    // The fixture clock does not move between the two creates, yet the decks and their options
    // groups still get different ids.
    EXPECT_NE(first, second);
    const OJson dconf = colMember("dconf");
    EXPECT_EQ(dconf[std::to_string(first)]["name"], "One");
    EXPECT_EQ(dconf[std::to_string(second)]["name"], "Two");
    EXPECT_EQ(deckNames(), QStringList({ "Default", "One", "Two" }));
}

TEST_F(DeckEditTest, EditsReadTheRowFreshNotTheCachedCopy)
{
    create("A");
    // Another writer (an import, the options editor) changes col without refreshing the cache.
    OJson decks = colMember("decks");
    decks["77"] = decks["1"];
    decks["77"]["id"] = 77;
    decks["77"]["name"] = "Imported";
    setColMember("decks", decks);

    // Creating B keeps "Imported", so create worked from the stored decks rather than an older
    // copy.
    create("B");
    EXPECT_EQ(deckNames(), QStringList({ "Default", "A", "Imported", "B" }));
    setColMember("dconf", [&] {
        OJson dconf = colMember("dconf");
        dconf["1"]["name"] = "Edited";
        return dconf;
    }());
    // The rename must leave the group name set by the other writer untouched.
    ASSERT_TRUE(service().renamedecks("A", "A2").ok());
    EXPECT_EQ(colMember("dconf")["1"]["name"], "Edited");
    // Duplicate detection also sees the deck that was added from outside.
    EXPECT_EQ(service().createDecks("Imported", "").message, "已经存在同名记忆库");
    ASSERT_TRUE(service().deletedecks("B").ok());
    EXPECT_EQ(deckNames(), QStringList({ "Default", "A2", "Imported" }));
    expectCacheCurrent();
}

TEST_F(DeckEditTest, RenameMovesTheSubtreeOnly)
{
    create("A");
    create("B", "A");
    create("x", "A::B");
    create("BC", "A");
    setNow(now() + 5000);
    const qint64 modBefore = colRow()["mod"].toLongLong();
    // The new name " C\n" trims to C. A::B and its child move to A::C, while A::BC, which only
    // shares the text prefix, keeps both its name and its old mod.
    ASSERT_TRUE(service().renamedecks("A::B", " C\n").ok());
    EXPECT_EQ(deckNames(), QStringList({ "Default", "A", "A::C", "A::C::x", "A::BC" }));
    EXPECT_EQ(deckNamed("A::C")["mod"], now() / 1000);
    EXPECT_EQ(deckNamed("A::C::x")["mod"], now() / 1000);
    EXPECT_NE(deckNamed("A::BC")["mod"], now() / 1000);
    expectStamps(modBefore);
    expectCacheCurrent();

    // Renaming the top deck to a two-level name moves the whole tree, and no separate deck X is
    // created.
    ASSERT_TRUE(service().renamedecks("A", "X::Y").ok());
    EXPECT_EQ(deckNames(), QStringList({ "Default", "X::Y", "X::Y::C", "X::Y::C::x", "X::Y::BC" }));
}

TEST_F(DeckEditTest, RenameRefusals)
{
    create("A");
    create("B", "A");
    create("B", "C"); // C::B without a deck C
    const QVariantMap before = colRow();
    // Renaming a deck to its own name counts as a clash, a blank new name is refused, and a
    // missing source deck is reported as a data error.
    EXPECT_EQ(service().renamedecks("A", "A").message, "有同名记忆库了");
    EXPECT_EQ(service().renamedecks("A", " ").message, "最少1个字符");
    // A itself may become C, but its sub-deck A::B would land on C::B.
    EXPECT_EQ(service().renamedecks("A", "C").message, "有同名记忆库了");
    EXPECT_EQ(service().renamedecks("Missing", "M").message, "数据出错");
    // None of the refusals changed the col row.
    EXPECT_EQ(colRow(), before);
}

TEST_F(DeckEditTest, DeleteRemovesTheTreeWithItsRowsAndKeepsSharedNotes)
{
    const qint64 a = create("A");
    const qint64 ab = create("B", "A");
    const qint64 other = create("AB");
    const qint64 cardA = addCard(a, 0);
    const qint64 cardAB = addCard(ab, 2, 2, 0, 5);
    const qint64 cardOther = addCard(other, 0);
    const qint64 nidA = db().queryOne("cards", "id = ?", { cardA })->value("nid").toLongLong();
    const qint64 nidOther = db().queryOne("cards", "id = ?", { cardOther })->value("nid").toLongLong();
    const qint64 shared = db().newId("notes");
    // This note gets a card in A and one in AB, so deleting A must remove only its card in A.
    db().insert("notes",
        { { "id", shared }, { "guid", "shared" }, { "mid", 1000000000000LL }, { "mod", 0 },
            { "flds", "s" } });
    const qint64 sharedInA = addCardOfNote(shared, a, 0);
    const qint64 sharedInOther = addCardOfNote(shared, other, 0);
    // Each of the three cards gets one review; only the review of the card in AB should survive.
    for (qint64 cid : { cardA, cardAB, cardOther })
        db().insert("revlog",
            { { "id", db().newId("revlog") }, { "cid", cid }, { "ease", 3 }, { "ivl", 1 }, { "lastIvl", 1 },
                { "factor", 2500 }, { "type", 1 } });

    QList<std::pair<double, QString>> shown;
    int dismissed = 0;
    setNow(now() + 2000);
    const qint64 modBefore = colRow()["mod"].toLongLong();
    // The progress argument holds an update callback taking a value and a status, a dismiss
    // callback, and a language code, which is empty here. One update at 0.0 is expected before a
    // single dismissal.
    const ResultOf<bool> r = service().deletedecks("A",
        { [&](double value, const QString& status) {
             shown.append({ value, status });
         },
            [&] { ++dismissed; }, {} });
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(dismissed, 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], std::make_pair(0.0, QString("删除记忆库")));

    EXPECT_EQ(deckNames(), QStringList({ "Default", "AB" }));
    EXPECT_EQ(db().count("cards", "did IN (?, ?)", { a, ab }), 0);
    EXPECT_FALSE(db().queryOne("notes", "id = ?", { nidA }));
    EXPECT_TRUE(db().queryOne("notes", "id = ?", { nidOther }));
    // The note that still has a card in AB keeps it; its card in A is gone.
    EXPECT_TRUE(db().queryOne("notes", "id = ?", { shared }));
    EXPECT_FALSE(db().queryOne("cards", "id = ?", { sharedInA }));
    EXPECT_TRUE(db().queryOne("cards", "id = ?", { sharedInOther }));
    EXPECT_EQ(db().count("revlog"), 1);
    EXPECT_EQ(db().count("revlog", "cid = ?", { cardOther }), 1);
    // No note is left without a card after the delete.
    EXPECT_EQ(db().count("notes", "id NOT IN (SELECT nid FROM cards)"), 0);
    expectStamps(modBefore);
    expectCacheCurrent();
}

TEST_F(DeckEditTest, DeletingManyCardsReportsTheFileCheckInTheUiLanguage)
{
    const qint64 big = create("Big");
    for (int i = 0; i < 101; ++i)
        addCard(big, 0);
    QStringList statuses;
    // With the language member set to "en", the statuses come translated, and with 101 cards a
    // file-check step follows the delete step.
    ASSERT_TRUE(
        service()
            .deletedecks("Big", { [&](double, const QString& status) { statuses.append(status); }, {}, "en" })
            .ok());
    EXPECT_EQ(statuses, QStringList({ "Deleteing", "Check Files" }));
    EXPECT_EQ(db().count("cards", "did = ?", { big }), 0);
}

TEST_F(DeckEditTest, AFailedDeleteRollsBackReportsAndDismissesTheProgress)
{
    const qint64 a = create("A");
    const qint64 card = addCard(a, 0);
    const QVariantMap before = colRow();
    // The temporary trigger aborts every delete on cards, so deletedecks fails partway through its
    // work.
    db().execute(
        "CREATE TEMP TRIGGER refuse BEFORE DELETE ON cards BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    int dismissed = 0;
    const ResultOf<bool> r = service().deletedecks("A", { {}, [&] { ++dismissed; }, {} });
    // The failure returns code 1 with the message translated by changeLangeString and still
    // dismisses the progress. The col row, the card and its note all stay as they were, so the
    // whole delete was undone.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, changeLangeString("数据出错"));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(colRow(), before);
    EXPECT_TRUE(db().queryOne("cards", "id = ?", { card }));
    EXPECT_EQ(db().count("notes", "id = (SELECT nid FROM cards WHERE id = ?)", { card }), 1);

    db().execute("DROP TRIGGER refuse");
    // Deleting a deck that does not exist also fails with the data-error message and dismisses the
    // progress a second time.
    EXPECT_EQ(service().deletedecks("Nothing", { {}, [&] { ++dismissed; }, {} }).message, "数据出错");
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(colRow(), before);
}
