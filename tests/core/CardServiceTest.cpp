/*
 * Tests the card view service on a newly opened collection: how each built-in note type renders
 * into front and back HTML, how clozes are covered, how display options swap sides or add a random
 * cover, how card links and back-links work, how back-links are paged, how note-type edits are
 * picked up, and which messages come back for missing cards, notes, decks and templates. The
 * fixture opens the collection and loads its collection row through the deck list. Helpers then
 * write notes and cards straight into the tables and read the view map through CardService. An
 * edit to note types goes through the models member and needs reloadColRow before a view sees it.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Assets.h"
#include "service/cards/BackLinkCards.h"
#include "service/cards/CardService.h"
#include "service/decks/DecksService.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace card_service_test {

namespace {

// The span that wraps each cloze answer on the front. Its click handler switches the text colour
// between transparent and inherited, so the answer stays hidden until it is tapped. Expected
// outputs put it before each covered text and close it with a span end tag.
const QString kCover
    = "<span class=\"qv-cover\" onclick=\"if(this.style.color == 'inherit'){this.style.color = "
      "'rgba(0, 0, 0, 0)';}else{this.style.color = 'inherit';}\" >";

// Markup a field uses to link to a card by putting its id in data-card-id. The view's atCardsList
// and the back-link search both pick links up from this form.
QString link(qint64 cardId)
{
    return QString("<span class=\"qv-card\" data-card-id=\"%1\">@card</span>").arg(cardId);
}

// The collection a first start makes, with its collection row loaded as the deck list does.
class CardServiceTest : public CollectionTest {
protected:
    // getAllTopDecks is called only for its side effect: it loads the collection row before any
    // card is viewed.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        DecksService(db()).getAllTopDecks();
    }

    // Fields are joined with the 0x1f separator, the form the notes table stores them in. sfld
    // takes the first field, or an empty string when the list is empty. mid is not checked, so a
    // note of an unknown type can be made, which ErrorsInsteadOfCrashes relies on.
    qint64 addNote(qint64 mid, const QStringList& fields, const QString& tags = "")
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", mid }, { "mod", 0 }, { "usn", 0 },
                { "tags", tags }, { "flds", fields.join(QChar(0x1f)) }, { "sfld", fields.value(0) },
                { "csum", 0 }, { "flags", 0 }, { "data", "" } });
        return nid;
    }
    // addCardOfNote creates the card in deck did (deck 1 by default). ord is written afterwards by
    // an update, so the template index used for rendering comes from that second statement.
    qint64 addCard(qint64 nid, int ord, qint64 did = 1)
    {
        const qint64 cid = addCardOfNote(nid, did, 0);
        db().update("cards", { { "ord", ord } }, "id = ?", { cid });
        return cid;
    }
    // Each call builds a fresh CardService over the app's shared database with the given options.
    // A failed result is recorded as a test failure and its empty data is returned, so later
    // checks fail instead of crashing.
    QVariantMap view(qint64 cardId, CardRenderOptions display = {})
    {
        const ResultOf<QVariantMap> result
            = CardService(AppCore::instance().db(), display).getViewCard(cardId);
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        return result.data;
    }
    // Reads one string member of a note type from the collection row's models JSON, keyed by the
    // type id written as a string.
    QString modelMember(qint64 mid, const char* member)
    {
        return QString::fromStdString(colMember("models")[std::to_string(mid)][member].get<std::string>());
    }
    // Reads the qfmt or afmt of the note type's first template only.
    QString templateOf(qint64 mid, const char* side)
    {
        return QString::fromStdString(
            colMember("models")[std::to_string(mid)]["tmpls"][0][side].get<std::string>());
    }
    // The tests call this after setColMember so that the next view reads the edited models.
    void reloadColRow() { CollectionChanges::keep(colRow()); }
};

// The first card by id in a new collection is the guide card. Its front, back, class, css and note
// are all compared.
TEST_F(CardServiceTest, GuideCardOfANewCollection)
{
    // Ordering by id with a limit of one picks the card with the lowest id.
    DbQueryArgs first;
    first.orderBy = "id";
    first.limit = 1;
    const qint64 cardId = db().query("cards", first).first()["id"].toLongLong();
    const QVariantMap v = view(cardId);
    const QString front = "<div id=\"front\"><div "
                          "class=\"qv-question\">\n<p>Brilo使用指南<br>1.Brilo可以做什么？</p>\n</div></div>";
    EXPECT_EQ(v["qfmt"].toString(), front);
    EXPECT_EQ(v["afmt"].toString(),
        "<div id=\"back\">" + front
            + "\n<hr id=answer>\n<div "
              "class=\"qv-answer\">\n<p>Brilo的主要原理是通过间隔复习达到记忆知识点的目的。"
              "Brilo可以根据人类的记忆和遗忘规律按照艾宾浩斯遗忘曲线进行安排学习知识卡片，从而达到让知识点成"
              "为大脑中长期记忆的目的。"
              "让用户记得快，记得牢。（看完可以删除本卡）</p>\n</div></div>");
    // The class is "card card" followed by ord plus one, and the guide card has ord 0.
    EXPECT_EQ(v["class"], "card card1");
    EXPECT_EQ(v["css"].toString(), modelMember(1000000000000, "css"));
    const QVariantMap note = v["note"].toMap();
    EXPECT_EQ(note, db().queryOne("notes", "id = ?", { note["id"] }).value());
    // QVariantMap keeps its keys sorted, so the expected list is alphabetical and fixes the exact
    // set of members a view carries.
    EXPECT_EQ(v.keys(),
        (QStringList { "afmt", "atCardsList", "bAtCardsList", "backMediaList", "class", "css",
            "frontMediaList", "note", "qfmt" }));
}

// One rendering case. The back text is what follows the copy of the front that the back side
// repeats.
struct BuiltInCase {
    const char* name;
    qint64 mid;
    QStringList fields;
    QString tags;
    QString front; // inside <div id="front">
    QString back; // inside <div id="back">, after the front side
};

TEST_F(CardServiceTest, BuiltInNoteTypes)
{
    const QString question = "<div class=\"qv-question\">\n什么是光合作用？\n</div>";
    // Both choice fronts are built from the stored template with its placeholders filled in, so
    // these checks cover substitution, not the template's own markup.
    const QString choiceQ = templateOf(1000000000001, "qfmt")
                                .replace("{{问题}}", "下列哪些是质数？")
                                .replace("{{选项}}", "2<br>4<br>5");
    const QString choiceBarQ
        = templateOf(1000000000003, "qfmt").replace("{{问题}}", "选择颜色").replace("{{选项}}", "红||绿");
    // %1 takes the answer field, for example "1,3" or "B".
    const QString choiceBack
        = "\n<hr id=answer>\n<div class=\"qv-choice-answer\">\n<span class=\"qv-label\">答案</span>\n"
          "<span class=\"qv-answer-key\">\n%1\n</span>\n</div>\n";
    const BuiltInCase cases[] = {
        { "question and answer", 1000000000000,
            { "什么是光合作用？", "植物利用光能合成有机物[sound:answer.mp3]" }, "", question,
            "\n<hr id=answer>\n<div class=\"qv-answer\">\n植物利用光能合成有机物"
            "<a class=\"replaybutton\" href=\"javascript:void(0);\" "
            "onclick=\"playSound('answer.mp3')\"><span><svg "
            "viewBox=\"0 0 32 32\"><polygon points=\"11,25 25,16 11,7\"/>Replay</svg></span></a><audio "
            "id=\"answer.mp3\" src=\"answer.mp3\"></audio>\n</div>" },
        { "choice, options per line, no explanation", 1000000000001,
            { "下列哪些是质数？", "2<br>4<br>5", "1,3", "" }, "", choiceQ, choiceBack.arg("1,3") },
        { "choice, options with bars, explained", 1000000000003, { "选择颜色", "红||绿", "B", "绿是对的" },
            "", choiceBarQ,
            choiceBack.arg("B")
                + "\n<div class=\"qv-box\">\n<div class=\"qv-label\">解析</div>\n绿是对的\n</div>\n" },
        { "cloze without a remark", 1000000000002, { "{{c1::叶绿体}}吸收{{c2::光能::能量}}", "" }, "",
            "<div class=\"qv-cloze\">\n" + kCover + "叶绿体</span>吸收" + kCover
                + "光能::能量</span>\n</div>",
            "\n<hr id=answer>\n" },
        { "knowledge note, notes only", 1000000000004, { "什么是光合作用？", "见课本", "第三章", "" }, "",
            question,
            "\n<hr id=answer>\n<div class=\"qv-answer\">\n见课本\n</div>\n\n<div class=\"qv-box\">\n<div "
            "class=\"qv-label\">笔记</div>\n第三章\n</div>\n\n" },
    };
    // In the cloze case, the text after the second :: stays inside the cover together with the
    // answer.
    for (const BuiltInCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 cardId = addCard(addNote(c.mid, c.fields, c.tags), 0);
        const QVariantMap v = view(cardId);
        const QString front = "<div id=\"front\">" + c.front + "</div>";
        EXPECT_EQ(v["qfmt"].toString(), front);
        EXPECT_EQ(v["afmt"].toString(), "<div id=\"back\">" + front + c.back + "</div>");
        EXPECT_EQ(v["css"].toString(), modelMember(c.mid, "css"));
        // No placeholder braces may be left on the back in any case, including cases where a field
        // is empty.
        EXPECT_FALSE(v["afmt"].toString().contains("{{"));
    }
}

// Each card of a cloze note covers every cloze, not just the one matching its number; only the
// class changes with ord.
TEST_F(CardServiceTest, EveryClozeCoveredOnEachCardOfTheNote)
{
    const qint64 nid = addNote(1000000000002, { "{{c1::A}}与{{c2::B}}", "备注" });
    for (int ord : { 0, 1 }) {
        const QVariantMap v = view(addCard(nid, ord));
        EXPECT_EQ(v["qfmt"].toString(),
            "<div id=\"front\"><div class=\"qv-cloze\">\n" + kCover + "A</span>与" + kCover
                + "B</span>\n</div></div>");
        EXPECT_EQ(v["class"], QString("card card%1").arg(ord + 1));
    }
}

TEST_F(CardServiceTest, DisplayOptionsSwapSidesAndCover)
{
    // With backShowsFront, the media lists swap as well: the front plays the back field's sound
    // and the back plays the front's.
    const qint64 cardId = addCard(addNote(1000000000000, { "[sound:q.mp3]正面", "[sound:a.mp3]背面" }), 0);
    CardRenderOptions display;
    display.backShowsFront = true;
    QVariantMap v = view(cardId, display);
    EXPECT_EQ(v["frontMediaList"], QStringList { "a.mp3" });
    EXPECT_EQ(v["backMediaList"], QStringList { "q.mp3" });
    // The back template's own front-side wrapper and rule are taken out of the swapped front.
    EXPECT_EQ(v["qfmt"].toString(),
        "\n\n<div class=\"qv-answer\">\n<a class=\"replaybutton\" href=\"javascript:void(0);\" "
        "onclick=\"playSound('a.mp3')\"><span><svg viewBox=\"0 0 32 32\"><polygon points=\"11,25 25,16 "
        "11,7\"/>Replay</svg></span></a><audio id=\"a.mp3\" src=\"a.mp3\"></audio>背面\n</div></div>");

    display.backShowsFront = false;
    display.randomCoverMode = true;
    // A long field is used for the random cover, and the test only checks that its class name
    // appears.
    const qint64 longCard
        = addCard(addNote(1000000000000, { "光合作用是植物利用光能把二氧化碳和水合成有机物的过程", "x" }), 0);
    EXPECT_TRUE(view(longCard, display)["qfmt"].toString().contains("qv-cover-random"));
    // Nothing is stored.
    EXPECT_FALSE(db().queryOne("notes", "flds LIKE '%qv-cover-random%'").has_value());
}

TEST_F(CardServiceTest, LinksAndBackLinks)
{
    const qint64 target = addCard(addNote(1000000000000, { "目标", "t" }), 0);
    const qint64 linkingNote = addNote(1000000000004, { link(target) + "见" + link(target), "a", "", "" });
    const qint64 linking1 = addCard(linkingNote, 0);
    const qint64 linking2 = addCard(linkingNote, 1);
    // The id's digits in a media name or a longer id are no link.
    addCard(addNote(1000000000000, { QString("[sound:%1.mp3]").arg(target), link(target * 10) }), 0);

    const QVariantMap linkingView = view(linking1);
    // The link appears twice in one field, so atCardsList holds the target id twice, in the order
    // of the text.
    EXPECT_EQ(linkingView["atCardsList"], (QStringList { QString::number(target), QString::number(target) }));

    // Back-links are listed per card: the single linking note has two cards, so two full cards
    // rows come back, linking1 first.
    const QVariantList back = view(target)["bAtCardsList"].toList();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].toMap(), db().queryOne("cards", "id = ?", { linking1 }).value());
    EXPECT_EQ(back[1].toMap()["id"].toLongLong(), linking2);

    // An edit of the linking note is seen by the next read.
    db().update("notes",
        { { "flds",
            QString("none\x1f"
                    "a\x1f\x1f") } },
        "id = ?", { linkingNote });
    EXPECT_TRUE(view(target)["bAtCardsList"].toList().isEmpty());
}

// The back-links read a page at a time, each page after the key of the row before it, give the
// view card's list in its order (note, then card) also where a note's cards span two pages; a list
// whose notes could not be found fails every read.
TEST_F(CardServiceTest, BackLinksReadAPageAtATimeKeepTheViewCardsOrder)
{
    const qint64 target = addCard(addNote(1000000000000, { "目标", "t" }), 0);
    QList<qint64> notes;
    // Cards are created per ord for notes 2, 0, 1, so their ids are not in note order.
    for (int i = 0; i < 3; ++i)
        notes.append(addNote(1000000000004, { link(target), QString::number(i), "", "" }));
    // Card ids out of note order, two cards a note.
    for (int ord : { 0, 1 })
        for (int i : { 2, 0, 1 })
            addCard(notes[i], ord);
    QList<qint64> expected;
    for (const QVariant& row : view(target)["bAtCardsList"].toList())
        expected.append(row.toMap()["id"].toLongLong());
    ASSERT_EQ(expected.size(), 6);

    // Page sizes 1 and 3 split a note's two cards across pages; sizes 6 and 7 fit every row on the
    // first page.
    for (qint64 pageSize : { 1, 2, 3, 4, 6, 7 }) {
        SCOPED_TRACE(pageSize);
        BackLinkCards list = BackLinkCards::of(db(), target);
        const ResultOf<CardListStart> start = list.start(db(), pageSize);
        ASSERT_TRUE(start.ok());
        EXPECT_EQ(start.data.count, 6);
        // complete is true only when the first page held all six rows.
        EXPECT_EQ(start.data.complete, pageSize >= 6);
        QList<qint64> read;
        CardPageRows page = start.data.first;
        // The loop ends at the first empty page. Each next page is asked for from offset 0 with
        // the key of the last row read.
        while (!page.rows.isEmpty()) {
            for (const QVariantMap& row : std::as_const(page.rows))
                read.append(row["id"].toLongLong());
            const ResultOf<CardPageRows> next = list.page(db(), 0, pageSize, page.keys.last());
            ASSERT_TRUE(next.ok());
            page = next.data;
        }
        EXPECT_EQ(read, expected);
        EXPECT_EQ(list.ids(db()).data, expected);
    }

    // A copy of a failed list fails too: start gives the storage message, and so does page on the
    // original.
    const BackLinkCards failed = BackLinkCards::failed(QString());
    BackLinkCards copy = failed;
    const ResultOf<CardListStart> start = copy.start(db(), 2);
    EXPECT_FALSE(start.ok());
    EXPECT_EQ(start.message, "数据出错");
    EXPECT_FALSE(failed.page(db(), 0, 2, {}).ok());
}

// The compiled templates are kept between cards; an edit of the note type shows on the next card.
TEST_F(CardServiceTest, NoteTypeEditShowsOnTheNextCard)
{
    const qint64 cardId = addCard(addNote(1000000000000, { "问", "答" }), 0);
    EXPECT_EQ(
        view(cardId)["qfmt"].toString(), "<div id=\"front\"><div class=\"qv-question\">\n问\n</div></div>");

    // The first template is changed to use the question field and a section on the answer field,
    // and mod is raised by one.
    OJson models = colMember("models");
    OJson& model = models["1000000000000"];
    model["tmpls"][0]["qfmt"] = "<h1>{{问题}}</h1>{{#答案}}有答案{{/答案}}";
    model["mod"] = model["mod"].get<qint64>() + 1;
    setColMember("models", models);
    reloadColRow();
    EXPECT_EQ(view(cardId)["qfmt"].toString(), "<div id=\"front\"><h1>问</h1>有答案</div>");
}

TEST_F(CardServiceTest, ErrorsInsteadOfCrashes)
{
    // The service gets default render options here.
    auto error = [](qint64 cardId) { return CardService(AppCore::instance().db()).getViewCard(cardId); };
    EXPECT_EQ(error(42).message, "卡片不存在");

    // Note 777 has no row, so the card is an orphan.
    const qint64 orphan = addCardOfNote(777, 1, 0);
    EXPECT_EQ(error(orphan).message, "找不到笔记");

    // Type 555 is not among the models. The result has code 1, the id is logged, and
    // isMissingNoteType recognises the result, while the user-facing notice comes from
    // missingNoteTypeNotice by language.
    const qint64 unknownType = addCard(addNote(555, { "q", "a" }), 0);
    {
        testsupport::LogCapture log;
        const ResultOf<QVariantMap> r = error(unknownType);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.message, "找不到模版");
        EXPECT_TRUE(CardService::isMissingNoteType(r));
        EXPECT_TRUE(log.contains("找不到模板：555"));
        // The service only reports; the card view tells the user.
        EXPECT_FALSE(log.contains("丢失模版"));
        EXPECT_EQ(CardService::missingNoteTypeNotice("zh"), "丢失模版");
        EXPECT_EQ(CardService::missingNoteTypeNotice("en"), "Not found model");
    }

    const qint64 card = addCard(addNote(1000000000000, { "q", "a" }), 0);
    // Deck 987654 does not exist.
    const qint64 lostDeck = addCard(addNote(1000000000000, { "q", "a" }), 0, 987654);
    EXPECT_EQ(error(lostDeck).message, "找不到记忆库");

    // Emptying a known type's template list gives the same missing-template message as an unknown
    // type.
    OJson models = colMember("models");
    models["1000000000000"]["tmpls"] = OJson::array();
    setColMember("models", models);
    reloadColRow();
    EXPECT_EQ(error(card).message, "找不到模版");

    // After CollectionChanges::forget, the same error still comes back.
    CollectionChanges::forget();
    EXPECT_EQ(error(card).message, "找不到模版");
}

} // namespace

} // namespace card_service_test
