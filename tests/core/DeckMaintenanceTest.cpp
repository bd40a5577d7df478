/*
 * Exercises deck maintenance on a freshly opened collection: resetting the study progress of a
 * deck tree, moving a deck under another deck, and finding and deleting a deck by id after a
 * rename. Decks are made through DecksService, so the col row's decks member holds real records
 * keyed by id. The fixture's create and names helpers link those ids to full names. Assertions
 * read the col row and card rows directly, checking both the changed values and the time stamps
 * each operation writes: seconds in deck records and cards, milliseconds in the col row.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Translations.h"
#include "service/decks/DeckMaintenance.h"
#include "service/decks/DecksService.h"

#include <QMap>

namespace {

class DeckMaintenanceTest : public CollectionTest {
protected:
    // Cards are deleted so each test counts only the cards it adds itself. The top decks are
    // fetched through the service once, before any test creates a deck.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards");
        service().getAllTopDecks();
    }

    // An empty parent makes a top-level deck. A failed create is reported with the deck name and
    // the result's message, and the test then goes on with whatever id the result data holds.
    qint64 create(const QString& name, const QString& parent = {})
    {
        const ResultOf<QVariantMap> r = service().createDecks(name, parent);
        EXPECT_TRUE(r.ok()) << name.toStdString() << ": " << r.message.toStdString();
        return r.data["id"].toLongLong();
    }
    // Deck names by id, and the keys of the records in their order.
    QMap<qint64, QString> names()
    {
        // A QMap iterates in id order, so comparing two of these maps compares the name of each
        // id, whatever order the JSON records are in.
        QMap<qint64, QString> byId;
        const OJson decks = colMember("decks");
        for (auto it = decks.begin(); it != decks.end(); ++it)
            byId.insert(it.value()["id"].get<qint64>(), QString::fromStdString(it.value()["name"].get<std::string>()));
        return byId;
    }

    // Builds a new DecksService over the application's current database on every call.
    DecksService service() { return DecksService(AppCore::instance().db()); }
};

TEST_F(DeckMaintenanceTest, ResetTurnsTheTreesCardsNewAndZeroesOnlyTheDecksCounters)
{
    // Other is outside A's tree, so its card must come through the reset unchanged.
    const qint64 a = create("A");
    const qint64 other = create("Other");
    // Made after a screen opened on A: the reset still takes it in.
    const qint64 b = create("B", "A");
    OJson decks = colMember("decks");
    for (qint64 id : { a, b }) {
        // Counters of the form [today, n] make a reset to [0,0] visible. B gets the same counters
        // so that its unchanged record proves only the named deck's counters are cleared.
        decks[std::to_string(id)]["newToday"] = OJson::array({ db().studyDay().index, 7 });
        decks[std::to_string(id)]["revToday"] = OJson::array({ db().studyDay().index, 9 });
    }
    setColMember("decks", decks);
    QList<qint64> reset;
    for (qint64 did : { a, b })
        reset << addCard(did, 2, 2, 30, 12);
    // Only A's card gets these extra values. The checks below show that left and flags survive a
    // reset, while lapses, reps and odue go to zero.
    db().update("cards", { { "left", 2002 }, { "flags", 3 }, { "lapses", 4 }, { "reps", 9 }, { "odue", 5 } },
        "did = ?", { a });
    const qint64 kept = addCard(other, 2, 2, 30, 12);
    const QVariantMap keptBefore = card(kept);
    const OJson bBefore = colMember("decks")[std::to_string(b)];
    // Moving the clock on by 60000 ms makes the stamps written by the reset differ from those
    // written during setup.
    setNow(now() + 60000);

    const ResultOf<bool> r = DeckMaintenance::resetProgress(db(), a);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    for (qint64 id : reset) {
        const QVariantMap row = card(id);
        for (const char* column : { "type", "queue", "factor", "ivl", "due", "odue", "lapses", "reps" })
            EXPECT_EQ(row[column].toLongLong(), 0) << column;
        // Card mod is in seconds, while the col row's mod further down is compared with now() in
        // milliseconds.
        EXPECT_EQ(row["mod"].toLongLong(), now() / 1000);
    }
    EXPECT_EQ(card(reset[0])["left"].toLongLong(), 2002);
    EXPECT_EQ(card(reset[0])["flags"].toLongLong(), 3);
    EXPECT_EQ(card(kept), keptBefore);
    const OJson after = colMember("decks");
    EXPECT_EQ(after[std::to_string(a)]["newToday"].dump(), "[0,0]");
    EXPECT_EQ(after[std::to_string(a)]["revToday"].dump(), "[0,0]");
    EXPECT_EQ(after[std::to_string(a)]["mod"], now() / 1000);
    // B's record is compared whole. B's cards are reset, but its counters keep today's values:
    // only the deck passed in has its counters zeroed.
    EXPECT_EQ(after[std::to_string(b)], bBefore);
    EXPECT_EQ(colRow()["mod"].toLongLong(), now());

    // 4242 is an id that no deck has here.
    EXPECT_EQ(DeckMaintenance::resetProgress(db(), 4242).kind, ErrorKind::NotFound);
}

TEST_F(DeckMaintenanceTest, MovesRenameTheTreeUnderTheTargetAndRefuseLoops)
{
    struct Case {
        const char* deck;
        const char* target;
        const char* refusal; // null: moved
        QMap<QString, QString> renamed; // old name -> new name; every other name stays
    };
    // In the first case, A::B and its child A::B::C move under X, while A::BC keeps its name
    // despite sharing the prefix. Moving a deck onto itself or into its own subtree gives
    // kMoveIntoItself. Any clash with an existing full name gives kNameTaken; this includes a move
    // to the current parent, since A::B::C would keep its own name.
    const Case cases[] = {
        { "A::B", "X", nullptr, { { "A::B", "X::B" }, { "A::B::C", "X::B::C" } } },
        { "Solo", "X", nullptr, { { "Solo", "X::Solo" } } },
        { "X::Y", "A::BC", nullptr, { { "X::Y", "A::BC::Y" } } },
        { "A::B", "A::B", DeckMaintenance::kMoveIntoItself, {} },
        { "A", "A::B::C", DeckMaintenance::kMoveIntoItself, {} },
        { "A::BC", "X", DeckMaintenance::kNameTaken, {} }, // X::BC exists
        { "A::B::C", "A::B", DeckMaintenance::kNameTaken, {} }, // already there
        { "Solo", "A", DeckMaintenance::kNameTaken, {} }, // A::Solo exists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deck) + " -> " + c.target);
        // Emptying the decks member means each case starts from the same nine decks with fresh
        // ids.
        setColMember("decks", OJson::object());
        QMap<QString, qint64> ids;
        for (const char* name : { "A", "A::B", "A::B::C", "A::BC", "X", "X::BC", "X::Y", "Solo", "A::Solo" }) {
            const QString full(name);
            const int cut = full.lastIndexOf("::");
            // Splits a full name at its last "::": for example, "A::B::C" becomes create("C",
            // "A::B"). Parents come earlier in the list, so they already exist.
            ids[full] = create(cut < 0 ? full : full.mid(cut + 2), cut < 0 ? QString() : full.left(cut));
        }
        const QVariantMap before = colRow();
        const QMap<qint64, QString> namesBefore = names();
        // Moving the clock on by 1000 ms lets scm and mod be checked against the new now().
        setNow(now() + 1000);

        const ResultOf<QString> r = DeckMaintenance::moveDeck(db(), ids[c.deck], ids[c.target]);
        if (c.refusal) {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.shownMessage(), changeLangeString(c.refusal));
            // A refusal must leave the whole col row equal to what it was, so nothing at all was
            // written.
            EXPECT_EQ(colRow(), before);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // r.data holds the moved deck's new full name.
        EXPECT_EQ(r.data, c.renamed.value(c.deck));
        QMap<qint64, QString> expected = namesBefore;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            it.value() = c.renamed.value(it.value(), it.value());
        EXPECT_EQ(names(), expected);
        // Keyed by id, in the same order; the records' own mod untouched.
        const OJson decksBefore = *OrderedJson::parse(before["decks"].toString());
        const OJson decksAfter = colMember("decks");
        auto b = decksBefore.begin();
        // Walks both member lists in step, checking that ids keep their order and that each
        // record's mod stays as it was. Only names change.
        for (auto a = decksAfter.begin(); a != decksAfter.end(); ++a, ++b) {
            EXPECT_EQ(a.key(), b.key());
            EXPECT_EQ(a.value()["mod"], b.value()["mod"]);
        }
        const QVariantMap col = colRow();
        // ls takes the col row's mod from before the move, while scm and mod both take the current
        // time.
        EXPECT_EQ(col["ls"].toLongLong(), before["mod"].toLongLong());
        EXPECT_EQ(col["scm"].toLongLong(), now());
        EXPECT_EQ(col["mod"].toLongLong(), now());
        // The cached row must equal the stored row, so readers of the cache see the move.
        EXPECT_EQ(*CollectionChanges::cachedRow(), col);
    }
}

TEST_F(DeckMaintenanceTest, AfterARenameTheDeckIsFoundByIdAndItsDeleteWorks)
{
    const qint64 keep = create("Keep");
    const qint64 a = create("A");
    const qint64 sub = create("B", "A");
    const qint64 card = addCard(sub, 0);
    // Renaming the top deck A to Z also renames its child, to Z::B.
    ASSERT_TRUE(service().renamedecks("A", "Z").ok());

    const auto record = DeckMaintenance::deckRecord(db(), a);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value("name").toString(), "Z");
    EXPECT_EQ(DeckMaintenance::deckRecord(db(), sub)->value("name").toString(), "Z::B");

    // The old name matches nothing: an error, and nothing is removed.
    const QVariantMap before = colRow();
    // Deleting by the stale name fails with a message to show, and the col row stays unchanged.
    const ResultOf<bool> stale = service().deletedecks("A");
    EXPECT_FALSE(stale.ok());
    EXPECT_FALSE(stale.shownMessage().isEmpty());
    EXPECT_EQ(colRow(), before);

    ASSERT_TRUE(service().deletedecks(record->value("name").toString()).ok());
    // Only deck 1 and Keep remain in ascending id order: the delete took both Z and Z::B.
    EXPECT_EQ(names().keys(), QList<qint64>({ 1, keep }));
    // The card in Z::B was removed together with its deck.
    EXPECT_EQ(db().count("cards", "id = ?", { card }), 0);
    EXPECT_FALSE(DeckMaintenance::deckRecord(db(), a));
}

} // namespace
