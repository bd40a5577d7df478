/*
 * Tests NoteSaveService's pure helpers and its save path. The pure helpers are composeFields,
 * pageParameters/fieldList, readPageResult and splitTags. save writes a note and a card into a
 * fixture collection and stamps the collection and the deck. It puts the sync mark in a
 * Preferences store owned by the editor. The fixture opens a new collection and caches its col row
 * through CollectionChanges so the cache refresh can be checked. It also records the starting note
 * and card counts, because new collections already hold sample notes.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Translations.h"

#include "common/Preferences.h"
#include "service/decks/DeckEditor.h"
#include "service/notes/NoteSaveService.h"

#include <QTemporaryDir>

namespace note_save_service_test {

namespace {

// The 0x1f character that joins field values in notes.flds.
const QString kSep(QChar(0x1f));

// A minimal note type: the given id, the name "T<id>", and one entry per field name.
QVariantMap model(qint64 id, const QStringList& fieldNames)
{
    QVariantList fields;
    for (const QString& name : fieldNames)
        fields.append(QVariantMap { { "name", name } });
    return { { "id", id }, { "name", QStringLiteral("T%1").arg(id) }, { "flds", fields } };
}

class NoteSaveServiceTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        // Caches the current col row. The first save test expects this cache to show the new mod
        // afterwards.
        CollectionChanges::keep(colRow());
        // A new collection comes with its sample notes.
        notesAtStart = db().count("notes");
        cardsAtStart = db().count("cards");
    }

    qint64 notesAtStart = 0;
    qint64 cardsAtStart = 0;
    // The editor's own store: the sync mark goes here, not into the program's.
    QTemporaryDir folder;
    // Lives in the temporary folder, so each test gets an empty store that is removed with the
    // fixture.
    Preferences store { folder.filePath("preferences.json") };

    // The collection's note type with id 1000000000000, as a variant map, used as the basic
    // two-field type.
    QVariantMap basicModel() { return OrderedJson::toVariant(colMember("models")["1000000000000"]).toMap(); }


    // Fails the test and prints the message whenever a save does not succeed, then hands back the
    // ids.
    NoteSaveService::Saved save(const NoteSaveService::Request& request)
    {
        const auto result = NoteSaveService::save(db(), store, request);
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        return result.data;
    }

    QVariantMap noteRow(qint64 id) { return db().queryOne("notes", "id = ?", { id }).value_or(QVariantMap()); }
};

// There is one slot per field of the type, and missing values become empty. The sort text is the
// first non-empty value with its tags removed and &nbsp; turned into a space.
TEST(NoteSaveFields, FieldsAreJoinedAndTheSortTextIsTheFirstNonEmptyPlainValue)
{
    struct Case
    {
        const char* name;
        QStringList values;
        QString flds;
        QString sfld;
    };
    const QList<Case> cases {
        { "second empty", { "Q", "" }, "Q" + kSep, "Q" },
        { "first empty", { "", "A" }, kSep + "A", "A" },
        { "markup kept, sort plain", { "<b>x</b>&nbsp;y", "<i>a</i>" }, "<b>x</b>&nbsp;y" + kSep + "<i>a</i>", "x y" },
        { "fewer values than fields", { "Q" }, "Q" + kSep, "Q" },
    };
    for (const Case& c : cases) {
        const auto fields = NoteSaveService::composeFields(model(1000000000000LL, { "Front", "Back" }), c.values);
        EXPECT_EQ(fields.flds, c.flds) << c.name;
        EXPECT_EQ(fields.sfld, c.sfld) << c.name;
    }
}

// Only with type ids 1000000000003 and 1701364758755 does the second field lose its markup ("AB").
// Other ids, including an unknown one, keep it. The first and third fields keep their markup in
// every case.
TEST(NoteSaveFields, OnlyTheChoiceTypesStoreTheirOptionsAsPlainText)
{
    const QStringList names { "question", "options", "answer" };
    const QStringList values { "<b>Q</b>", "<div>A</div><div>B</div>", "<b>A</b>" };
    struct Case
    {
        qint64 modelId;
        QString options;
    };
    for (const Case& c : QList<Case> { { 1000000000003LL, "AB" }, { 1701364758755LL, "AB" },
             { 1000000000001LL, "<div>A</div><div>B</div>" }, { 42, "<div>A</div><div>B</div>" } }) {
        const auto fields = NoteSaveService::composeFields(model(c.modelId, names), values);
        EXPECT_EQ(fields.flds, "<b>Q</b>" + kSep + c.options + kSep + "<b>A</b>") << c.modelId;
    }
}

// Gives the first field its own placeholder, so the test can check that other fields fall back to
// the default one.
TEST(NoteSaveFields, TheFieldListFollowsTheNoteTypeAndPadsMissingEntries)
{
    QVariantMap type = model(7, { "Front", "Back", "Extra" });
    QVariantList fields = type["flds"].toList();
    QVariantMap first = fields[0].toMap();
    first["placeholder"] = "问题";
    fields[0] = first;
    type["flds"] = fields;

    // Values come from splitting the flds text by kSep. The third field has no value there and
    // gets an empty string.
    const QVariantMap edit = NoteSaveService::pageParameters(type, QString("q" + kSep + "a"));
    EXPECT_EQ(edit["tplId"].toLongLong(), 7);
    EXPECT_EQ(edit["tplName"].toString(), "T7");
    const QVariantList expected {
        QVariantMap { { "name", "Front" }, { "value", "q" }, { "placeholder", "问题" } },
        QVariantMap { { "name", "Back" }, { "value", "a" }, { "placeholder", "请输入内容" } },
        QVariantMap { { "name", "Extra" }, { "value", "" }, { "placeholder", "请输入内容" } },
    };
    EXPECT_EQ(edit["data"].toList(), expected);

    // With no note text, every field of the type is listed with an empty value.
    const QVariantList created = NoteSaveService::fieldList(type, std::nullopt);
    ASSERT_EQ(created.size(), 3);
    for (const QVariant& field : created)
        EXPECT_EQ(field.toMap()["value"].toString(), "");
}

// Only a JSON text with message.data holding exactly the expected number of entries, each with a
// string value, is read. A null, a number, non-JSON text, a missing message, an object instead of
// a list, a wrong count and a non-string value are all errors. Each error carries a message that
// can be shown.
TEST(NoteSaveFields, APageAnswerThatCannotBeReadIsAnErrorWithAMessage)
{
    const QString good = R"({"message":{"data":[{"name":"F","value":"<b>q</b>"},{"name":"B","value":""}]}})";
    const auto read = NoteSaveService::readPageResult(good, 2);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data, (QStringList { "<b>q</b>", "" }));

    const QList<QVariant> bad { QVariant(), QVariant(42), QVariant(QString("not json")), QVariant(QString("{}")),
        QVariant(QString(R"({"message":{"data":{}}})")),
        QVariant(QString(R"({"message":{"data":[{"name":"F","value":"q"}]}})")),
        QVariant(QString(R"({"message":{"data":[{"value":1},{"value":"b"}]}})")) };
    for (const QVariant& result : bad) {
        const auto r = NoteSaveService::readPageResult(result, 2);
        EXPECT_FALSE(r.ok()) << result.toString().toStdString();
        EXPECT_FALSE(r.shownMessage().isEmpty());
    }
}

// A new note gets an id no older than the clock, "::"-joined tags, mod in seconds and zero
// usn/csum. Its card carries the deck and zeroed scheduling columns. The collection's ls takes the
// old mod, and scm and mod take the clock in milliseconds. The deck's mod is set in seconds. The
// sync mark goes to the editor's store, not to the program's preferences.
TEST_F(NoteSaveServiceTest, ANewNoteAndItsCardAreWrittenWithTheDeckAndCollectionStamps)
{
    const qint64 deck = createDeck("Deck");
    const QVariantMap before = colRow();
    // Moves the clock so the new stamps differ from the collection's earlier mod.
    setNow(now() + 5000);
    const auto saved = save({ basicModel(), deck, { "a", "b" }, { "<b>Q</b>", "A" } });

    const QVariantMap note = noteRow(saved.noteId);
    EXPECT_GE(saved.noteId, now());
    EXPECT_EQ(note["mid"].toLongLong(), 1000000000000LL);
    EXPECT_EQ(note["flds"].toString(), "<b>Q</b>" + kSep + "A");
    EXPECT_EQ(note["sfld"].toString(), "Q");
    EXPECT_EQ(note["tags"].toString(), "a::b");
    EXPECT_EQ(note["mod"].toLongLong(), now() / 1000);
    EXPECT_EQ(note["usn"].toLongLong(), 0);
    EXPECT_EQ(note["csum"].toLongLong(), 0);
    EXPECT_EQ(note["data"].toString(), "");
    EXPECT_FALSE(note["guid"].toString().isEmpty());

    const QVariantMap card = this->card(saved.cardId);
    EXPECT_GE(saved.cardId, now() + 34);
    EXPECT_EQ(card["nid"].toLongLong(), saved.noteId);
    EXPECT_EQ(card["did"].toLongLong(), deck);
    for (const char* column : { "ord", "usn", "type", "queue", "due", "ivl", "factor", "reps", "lapses", "left",
             "odue", "odid", "flags" })
        EXPECT_EQ(card[column].toLongLong(), 0) << column;

    const QVariantMap col = colRow();
    EXPECT_EQ(col["ls"].toLongLong(), before["mod"].toLongLong());
    EXPECT_EQ(col["scm"].toLongLong(), now());
    EXPECT_EQ(col["mod"].toLongLong(), now());
    EXPECT_EQ(colMember("decks")[QString::number(deck).toStdString()]["mod"].get<qint64>(), now() / 1000);
    EXPECT_EQ(store.getBool("syncStates"), true);
    EXPECT_FALSE(AppCore::instance().sp().containsKey("syncStates"));
    EXPECT_EQ(CollectionChanges::cachedRow()->value("mod").toLongLong(), now());
}

// Both saves run at the same clock value, yet all four ids differ, including the first card's id
// and the second note's id.
TEST_F(NoteSaveServiceTest, SavesInTheSameMillisecondGetDistinctIds)
{
    const auto first = save({ basicModel(), 1, {}, { "1", "" } });
    const auto second = save({ basicModel(), 1, {}, { "2", "" } });
    EXPECT_NE(first.noteId, second.noteId);
    EXPECT_NE(first.cardId, second.cardId);
    EXPECT_NE(second.noteId, first.cardId);
    EXPECT_EQ(db().count("notes"), notesAtStart + 2);
    EXPECT_EQ(db().count("cards"), cardsAtStart + 2);
    EXPECT_EQ(noteRow(first.noteId)["tags"].toString(), "");
}

// An edit keeps the note's and card's ids and leaves other columns as they were. On the note, only
// mod, flds, sfld, mid and tags change. On the card, only did and mod change when the deck
// changes.
TEST_F(NoteSaveServiceTest, AnEditChangesOnlyTheNoteTextTypeTagsAndTheCardsDeck)
{
    const qint64 other = createDeck("Other");
    const qint64 cardId = addCard(1, 2, 2, 100, 12);
    const qint64 noteId = this->card(cardId)["nid"].toLongLong();
    // Non-zero usn and csum make any reset to 0 by the edit show up in the row comparison.
    db().update("notes", { { "usn", 7 }, { "csum", 99 } }, "id = ?", { noteId });
    QVariantMap noteBefore = noteRow(noteId);
    QVariantMap cardBefore = this->card(cardId);
    setNow(now() + 60000);

    // Switches the note to type 1000000000003. The expected text is built with composeFields, so
    // that type's option stripping applies to both sides.
    QVariantMap choice = OrderedJson::toVariant(colMember("models")["1000000000003"]).toMap();
    QStringList values;
    for (const QVariant& field : choice["flds"].toList())
        values << "<i>" + field.toMap()["name"].toString() + "</i>";
    const auto saved = save({ choice, other, { "t" }, values, cardId, noteId });
    EXPECT_EQ(saved.noteId, noteId);
    EXPECT_EQ(saved.cardId, cardId);

    const auto composed = NoteSaveService::composeFields(choice, values);
    noteBefore["mod"] = now() / 1000;
    noteBefore["flds"] = composed.flds;
    noteBefore["sfld"] = composed.sfld;
    noteBefore["mid"] = 1000000000003LL;
    noteBefore["tags"] = "t";
    EXPECT_EQ(noteRow(noteId), noteBefore);
    cardBefore["mod"] = now() / 1000;
    cardBefore["did"] = other;
    EXPECT_EQ(this->card(cardId), cardBefore);
    EXPECT_EQ(db().count("notes"), notesAtStart + 1);
}

// The card row of an edit that keeps its deck is not touched, not even its stamp: a newer stamp
// would carry this device's schedule over an answer another device gave the card.
TEST_F(NoteSaveServiceTest, AnEditThatKeepsTheDeckLeavesTheCardRowAsItIs)
{
    const qint64 cardId = addCard(1, 2, 2, 100, 12);
    const qint64 noteId = this->card(cardId)["nid"].toLongLong();
    const QVariantMap cardBefore = this->card(cardId);
    setNow(now() + 60000);

    save({ basicModel(), 1, { "t" }, { "changed", "back" }, cardId, noteId });
    EXPECT_EQ(noteRow(noteId)["sfld"].toString(), "changed");
    EXPECT_EQ(noteRow(noteId)["mod"].toLongLong(), now() / 1000);
    // The whole card row is unchanged, mod included, while the note's mod moved with the clock.
    EXPECT_EQ(this->card(cardId), cardBefore);
    EXPECT_EQ(store.getBool("syncStates"), true);
}

// The cached row lacks deck 555. The save reads the decks from the database, so 555 survives
// unchanged and only deck 1's mod is restamped.
TEST_F(NoteSaveServiceTest, TheDeckRecordsAreReadFreshSoDecksAddedSinceTheCachedRowSurvive)
{
    // The screen's copy of the row predates an import that added a deck.
    const QVariantMap stale = colRow();
    CollectionChanges::keep(stale);
    OJson decks = colMember("decks");
    OJson imported = decks["1"];
    imported["id"] = 555;
    imported["name"] = "Imported";
    imported["newToday"] = OJson::array({ 3, 9 });
    decks["555"] = imported;
    setColMember("decks", decks);

    save({ basicModel(), 1, {}, { "q", "" } });
    const OJson after = colMember("decks");
    ASSERT_TRUE(after.contains("555"));
    EXPECT_EQ(after["555"], imported);
    OJson expected = decks;
    expected["1"]["mod"] = now() / 1000;
    EXPECT_EQ(after, expected);
}

// Both failures leave the note and card counts, the col row and the editor's store exactly as they
// were.
TEST_F(NoteSaveServiceTest, AFailedSaveWritesNothing)
{
    const QVariantMap colBefore = colRow();
    // A deck removed since the editor opened.
    const auto gone = NoteSaveService::save(db(), store, { basicModel(), 987654, {}, { "q", "" } });
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.shownMessage(), changeLangeString("记忆库不存在"));
    // An edit of a note deleted meanwhile.
    const auto deleted = NoteSaveService::save(db(), store, { basicModel(), 1, {}, { "q", "" }, 12345, 12346 });
    EXPECT_FALSE(deleted.ok());
    EXPECT_FALSE(deleted.shownMessage().isEmpty());
    EXPECT_EQ(db().count("notes"), notesAtStart);
    EXPECT_EQ(db().count("cards"), cardsAtStart);
    EXPECT_EQ(colRow(), colBefore);
    EXPECT_FALSE(store.containsKey("syncStates"));
}

// The text goes through fieldList and back into save unchanged, with tags through splitTags. Both
// flds and tags then come back byte for byte, even with markup, media and cloze text that the
// editor did not write.
TEST_F(NoteSaveServiceTest, AnUntouchedNoteFromAnotherProgramIsSavedByteIdentical)
{
    const QStringList fields {
        R"(<div class="x">front <font color="#ff0000">red</font></div>)",
        R"(<table><tbody><tr><td>1</td></tr></tbody></table><img src="a b.png">[sound:x.mp3] {{c1::y::hint}})",
    };
    const qint64 cardId = addCard(1, 0);
    const qint64 noteId = this->card(cardId)["nid"].toLongLong();
    db().update("notes", { { "flds", fields.join(kSep) }, { "tags", "imported::x" } }, "id = ?", { noteId });

    // What the editor hands to the page and gets back unchanged.
    QStringList values;
    for (const QVariant& field : NoteSaveService::fieldList(basicModel(), noteRow(noteId)["flds"].toString()))
        values << field.toMap()["value"].toString();
    save({ basicModel(), 1, NoteSaveService::splitTags(noteRow(noteId)["tags"].toString()), values, cardId,
        noteId });
    EXPECT_EQ(noteRow(noteId)["flds"].toString(), fields.join(kSep));
    EXPECT_EQ(noteRow(noteId)["tags"].toString(), "imported::x");
}

}

} // namespace note_save_service_test
