/*
 * Drives StudySession from start to finish on a deck "Words" created in a fresh collection, with
 * no screen. start() returns the first Step, and each later call returns the next Step. In these
 * tests a Step is Show with a card, Done when nothing is left, or Unchanged when the call had no
 * effect, and skipped lists cards passed over with a reason. The fixture fixes randomDraw and
 * newSpread before a session is built, so the order of cards is the same on every run. counts()
 * reports today's lists as new/learning/review.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Translations.h"
#include "service/decks/DecksService.h"
#include "service/study/StudySession.h"

namespace {

using Kind = StudySession::Step::Kind;

// A deck "Words" in a collection made by the program, studied through a session without any
// screen.
class StudySessionTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards"); // the guide cards
        decks().getAllTopDecks();
        const ResultOf<QVariantMap> r = decks().createDecks("Words", {});
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        deckId = r.data["id"].toLongLong();
        setNewSpread(2);
    }

    // Writes conf.newSpread into the collection row, then passes the row to
    // CollectionChanges::keep. The models changes below follow the same pattern.
    void setNewSpread(int value)
    {
        OJson conf = colMember("conf");
        conf["newSpread"] = value;
        setColMember("conf", conf);
        CollectionChanges::keep(colRow());
    }
    qint64 nowSecond() const { return now() / 1000; }
    qint64 revlogRows(qint64 cid) { return db().count("revlog", "cid = ?", { cid }); }

    // Each call builds a new session from the deck's record, found under its id as a string.
    // randomDraw returns 0 for any argument.
    std::unique_ptr<StudySession> session()
    {
        QVariantMap record = OrderedJson::toVariant(colMember("decks")[std::to_string(deckId)]).toMap();
        StudySession::Options options;
        options.randomDraw = [](int) { return 0; };
        return std::make_unique<StudySession>(
            decks().todayDeckInfoMap(record), AppCore::instance().db(), AppCore::instance().sp(), options);
    }
    static qint64 idOf(const StudySession::Step& step) { return step.card.value("id").toLongLong(); }
    // For example, "1/1/1" at the start of ADeckStudiedToTheEnd means one card in each list.
    static QString counts(const StudySession& s)
    {
        const DecksModel& m = s.deckModel();
        return QStringLiteral("%1/%2/%3")
            .arg(m.todayNwCardList.size())
            .arg(m.todayLearningList.size())
            .arg(m.todayRevCardList.size());
    }

    DecksService decks() { return DecksService(AppCore::instance().db()); }
    qint64 deckId = 0;
};

} // namespace

TEST_F(StudySessionTest, ADeckStudiedToTheEnd)
{
    setNewSpread(1);
    const qint64 fresh = addCard(deckId, 0);
    const qint64 learning = addCard(deckId, 1, 1, nowSecond() - 60);
    // With left set to 1001, the next answer graduates the learning card, as the type check after
    // it shows.
    db().update("cards", { { "left", 1001 } }, "id = ?", { learning });
    const qint64 review = addCard(deckId, 2, 2, db().studyDay().index, 3);
    auto s = session();

    StudySession::Step step = s->start();
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(idOf(step), review);
    EXPECT_EQ(s->currentCard(), step.card);
    EXPECT_EQ(counts(*s), "1/1/1");

    // The answer uses 4*86400 = 345600. The review card stays in queue 2, gets one revlog row, and
    // leaves the review list, giving 1/1/0.
    step = s->answer(4 * 86400, "简单", 4 * 86400);
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(card(review)["queue"].toInt(), 2);
    EXPECT_EQ(revlogRows(review), 1);
    EXPECT_EQ(idOf(step), learning); // the due learning card comes next
    EXPECT_EQ(counts(*s), "1/1/0");

    step = s->answer(86400, "一般", 4 * 86400); // its last step: graduates
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(card(learning)["type"].toInt(), 2);
    EXPECT_EQ(idOf(step), fresh);

    step = s->answer(60, "忘记", 4 * 86400); // back in a minute, the only card left
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(idOf(step), fresh);
    // The new card is now in queue 1 and has moved from the new list to the learning list, giving
    // 0/1/0.
    EXPECT_EQ(step.card["queue"].toInt(), 1);
    EXPECT_EQ(counts(*s), "0/1/0");

    step = s->answer(4 * 86400, "简单", 4 * 86400);
    EXPECT_EQ(step.kind, Kind::Done);
    EXPECT_TRUE(s->isDone());
    EXPECT_TRUE(s->currentCard().isEmpty());
    EXPECT_EQ(counts(*s), "0/0/0");
    EXPECT_EQ(db().count("revlog"), 4);
    // Nothing acts on a finished session.
    EXPECT_EQ(s->answer(60, "忘记", 60).kind, Kind::Unchanged);
    // next keeps returning Done once the session is finished.
    EXPECT_EQ(s->next().kind, Kind::Done);
}

TEST_F(StudySessionTest, AnEmptyDeckIsDoneAtOnce)
{
    auto s = session();
    const StudySession::Step step = s->start();
    EXPECT_EQ(step.kind, Kind::Done);
    EXPECT_TRUE(step.skipped.isEmpty());
    EXPECT_EQ(s->undo().kind, Kind::Unchanged);
    EXPECT_EQ(s->suspend().kind, Kind::Unchanged);
}

TEST_F(StudySessionTest, UndoShowsTheCardAsItWasAndPutsItBackInItsList)
{
    const qint64 first = addCard(deckId, 0, 0, 1);
    const qint64 second = addCard(deckId, 0, 0, 2);
    const QVariantMap before = card(first);
    auto s = session();
    ASSERT_EQ(idOf(s->start()), first);

    // Nothing to undo yet.
    EXPECT_EQ(s->undo().kind, Kind::Unchanged);

    StudySession::Step step = s->answer(60, "忘记", 4 * 86400);
    ASSERT_EQ(idOf(step), second);
    ASSERT_EQ(revlogRows(first), 1);
    EXPECT_TRUE(s->canUndo());

    // Undo restores the row as read before the answer and removes its revlog row. It also puts the
    // card back at the head of the new list and makes it current again.
    step = s->undo();
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(step.card, before);
    EXPECT_EQ(s->currentCard(), before);
    EXPECT_EQ(card(first), before);
    EXPECT_EQ(revlogRows(first), 0);
    EXPECT_EQ(counts(*s), "2/0/0");
    EXPECT_EQ(s->deckModel().todayNwCardList[0], before);

    // One level only.
    EXPECT_EQ(s->undo().kind, Kind::Unchanged);
    EXPECT_FALSE(s->canUndo());
}

TEST_F(StudySessionTest, ACardDeletedElsewhereIsPassedOver)
{
    const qint64 first = addCard(deckId, 0, 0, 1);
    const qint64 second = addCard(deckId, 0, 0, 2);
    auto s = session();
    ASSERT_EQ(idOf(s->start()), first);
    ASSERT_EQ(s->answer(60, "忘记", 60).kind, Kind::Show);
    ASSERT_TRUE(s->canUndo());
    ASSERT_EQ(idOf(s->next()), second);

    db().deleteRows("cards", "id = ?", { second }); // as a sync might
    // The current card's row is gone, so nothing is logged for it. The session moves on to first,
    // which is left alone in learning (0/1/0).
    StudySession::Step step = s->answer(600, "一般", 600);
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(idOf(step), first);
    EXPECT_EQ(revlogRows(second), 0);
    EXPECT_EQ(counts(*s), "0/1/0");
    // What undo would have taken back is gone with the lists it was made in.
    EXPECT_FALSE(s->canUndo());

    db().deleteRows("cards", "id = ?", { first });
    // With the current card's row deleted too, skipDeletedCard finds nothing left to show.
    EXPECT_EQ(s->skipDeletedCard().kind, Kind::Done);
}

TEST_F(StudySessionTest, ActionsOnTheCurrentCard)
{
    const qint64 first = addCard(deckId, 0, 0, 1);
    const qint64 second = addCard(deckId, 2, 2, db().studyDay().index, 3);
    const qint64 third = addCard(deckId, 0, 0, 3);
    auto s = session();
    ASSERT_EQ(idOf(s->start()), first);

    // setFlag writes the stored row, the current card and its entry in today's new list alike.
    StudySession::Step step = s->setFlag(2);
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(card(first)["flags"].toInt(), 2);
    EXPECT_EQ(s->currentCard()["flags"].toInt(), 2);
    EXPECT_EQ(s->deckModel().todayNwCardList[0]["flags"].toInt(), 2);

    // Suspending takes first out of the lists, and third, a new card, comes before the review card
    // second.
    step = s->suspend();
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(card(first)["queue"].toInt(), -1);
    EXPECT_EQ(idOf(step), third); // new cards first
    EXPECT_EQ(counts(*s), "1/0/1");

    step = s->deleteCard();
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_TRUE(card(third).isEmpty());
    EXPECT_EQ(idOf(step), second);

    // Reset keeps the card, now a new one, listed once among the new cards.
    step = s->reset();
    ASSERT_EQ(step.kind, Kind::Show);
    EXPECT_EQ(idOf(step), second);
    EXPECT_EQ(step.card["queue"].toInt(), 0);
    EXPECT_EQ(counts(*s), "1/0/0");

    // A failure stores nothing and says so.
    db().execute("CREATE TRIGGER no_delete BEFORE DELETE ON cards BEGIN SELECT RAISE(ABORT, 'busy'); END");
    // The trigger aborts every DELETE on cards. deleteCard then returns Unchanged with the retry
    // text, the row stays, and second remains current.
    step = s->deleteCard();
    EXPECT_EQ(step.kind, Kind::Unchanged);
    EXPECT_EQ(step.error, changeLangeString("操作失败，请重试"));
    EXPECT_FALSE(card(second).isEmpty());
    EXPECT_EQ(s->currentCardId(), second);
}

// A card that cannot be rendered is never handed out, so it can never be answered: it leaves
// today's lists, its row and the review log stay as they were, and the step says why.
TEST_F(StudySessionTest, CardsThatCannotBeShownArePassedOverWithTheReason)
{
    // Three ways to break rendering: the bad card's note points at a note type id missing from
    // models, the models text cannot be parsed, or the note type keyed 1000000000000 has no
    // templates.
    enum class Spoil { NoteTypeMissing, NoteTypesMalformed, NoTemplates };
    struct Case {
        const char* name;
        Spoil spoil;
        bool onlyThatCard; // false: every card of the collection is spoiled with it
    };
    const Case cases[] = {
        { "note type missing", Spoil::NoteTypeMissing, true },
        { "note types malformed", Spoil::NoteTypesMalformed, false },
        { "note type without templates", Spoil::NoTemplates, false },
    };
    // The intact models text is kept so that each case, and the end of the test, can restore it.
    const QString goodModels = colRow()["models"].toString();
    auto setModels = [&](const QString& models) {
        db().update("col", { { "models", models } }, "id = 1");
        CollectionChanges::keep(colRow());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setModels(goodModels);
        // Cards and revlog are cleared in each case so nothing carries over from the case before.
        db().deleteRows("cards");
        db().deleteRows("revlog");
        const qint64 bad = addCard(deckId, 0, 0, 1);
        const qint64 good = addCard(deckId, 0, 0, 2);
        switch (c.spoil) {
        case Spoil::NoteTypeMissing:
            db().update("notes", { { "mid", 424242 } }, "id = ?", { card(bad)["nid"] });
            break;
        case Spoil::NoteTypesMalformed:
            setModels("{\"1000000000000\": [");
            break;
        case Spoil::NoTemplates: {
            OJson models = *OrderedJson::parse(goodModels);
            models["1000000000000"]["tmpls"] = OJson::array();
            setModels(QString::fromStdString(models.dump()));
            break;
        }
        }
        const QVariantMap badBefore = card(bad);
        const QVariantMap goodBefore = card(good);

        auto s = session();
        StudySession::Step step = s->start();
        // Whatever the spoil, the bad card is listed first with the same reason text.
        ASSERT_FALSE(step.skipped.isEmpty());
        EXPECT_EQ(step.skipped[0].cardId, bad);
        EXPECT_EQ(step.skipped[0].reason, "找不到模版");
        if (c.onlyThatCard) {
            ASSERT_EQ(step.kind, Kind::Show);
            EXPECT_EQ(idOf(step), good);
            EXPECT_EQ(step.skipped.size(), 1);
            EXPECT_EQ(counts(*s), "1/0/0");
            // The good card is studied as usual: two answers, two revlog rows, then Done.
            EXPECT_EQ(s->answer(60, "忘记", 60).kind, Kind::Show);
            EXPECT_EQ(s->answer(86400, "简单", 86400).kind, Kind::Done);
            EXPECT_EQ(revlogRows(good), 2);
        } else {
            // Nothing can be shown: the session ends at once, with the reasons.
            EXPECT_EQ(step.kind, Kind::Done);
            // The spoil reaches every card, so the good card is skipped too, in second place.
            ASSERT_EQ(step.skipped.size(), 2);
            EXPECT_EQ(step.skipped[1].cardId, good);
            EXPECT_EQ(s->answer(60, "忘记", 60).kind, Kind::Unchanged);
            EXPECT_EQ(card(good), goodBefore);
        }
        // The bad card itself is never written or logged.
        EXPECT_EQ(card(bad), badBefore);
        EXPECT_EQ(revlogRows(bad), 0);
    }
    setModels(goodModels);
}
