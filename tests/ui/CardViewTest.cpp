/*
 * A GoogleTest suite that drives CardView inside a real Qt WebEngine page and checks what the page
 * ends up showing. The CardViewTest fixture holds several pieces: a window with a vertical layout,
 * an empty collection in a temporary folder, a map of cards that a provider lambda answers from, a
 * FakePlayer that records media requests, and a list of notices. makeView wires these into a new
 * CardViewController and CardView. Each test moves the controller (flip, change, refresh, scroll)
 * and watches the view's signals with QSignalSpy. It then reads the page back through
 * runJavaScript, and waits with testsupport::waitUntil because loads and script answers arrive
 * later. CardFlipOverlay's angle and transform math is checked on its own, without a view.
 */
#include "App.h"
#include "common/Assets.h"
#include "common/CardCss.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/Translations.h"
#include "common/ViewerMessages.h"
#include "component/CardChannelEndpoint.h"
#include "component/CardFlipOverlay.h"
#include "component/CardMediaPlayer.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/CardWebPage.h"
#include "component/ClipPlayer.h"
#include "service/cards/CardRenderer.h"
#include "service/cards/CardService.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/files/WebBaseService.h"
#include "service/study/StudyPreferences.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// A card id the test provider answers with "note type missing".
constexpr qint64 kMissingTypeCard = 98;

// Takes the view's play and stop requests without making sound. Paths are kept in call order, so
// repeated autoplays show up as repeated entries, and stops are counted so a test can see that
// deleting a view stops playback.
class FakePlayer : public CardMediaPlayer
{
public:
    void play(const QString& filePath) override { played.append(filePath); }
    void stop() override { ++stops; }
    QStringList played;
    int stops = 0;
};

// Builds the map the view reads as a card. qfmt wraps the front in div#front. afmt repeats that
// front, then an hr with id answer, then the back in div#back, so a back page holds both sides'
// text. The media and link lists start empty, and class "card card1" is what the page's body class
// begins with, e.g. "card card1 ck-front".
QVariantMap makeCard(const QString& front, const QString& back, const QString& css = {})
{
    return { { "note", QVariantMap { { "id", 1 } } }, { "qfmt", "<div id=\"front\">" + front + "</div>" },
        { "afmt", "<div id=\"front\">" + front + "</div><hr id=answer><div id=\"back\">" + back + "</div>" },
        { "frontMediaList", QStringList() }, { "backMediaList", QStringList() }, { "atCardsList", QStringList() },
        { "bAtCardsList", QVariantList() }, { "css", css }, { "class", "card card1" } };
}

// Each test gets a fresh window, collection, card map and player. Views are parented to the
// window, so they die with the fixture unless a test deletes them first.
class CardViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before the window is built. Tests change preferences through sp() only after this
        // point.
        testenv::resetAppState();
        // 420 by 640 is the size the linked-card sheet check works from: it expects the window
        // height minus 44.
        window.resize(420, 640);
        layout = new QVBoxLayout(&window);
        window.show();
    }

    void TearDown() override
    {
        // The openers are static on CardView, and tests install lambdas that capture their own
        // locals by reference. Clearing them here stops a later test from reaching a capture whose
        // frame is gone.
        CardView::setImageGalleryOpener({});
        CardView::setLinkedCardsOpener({});
    }

    Preferences& sp() { return app().sp(); }

    // Creates the controller first, then the view that reads cards through the fixture's provider,
    // plays media through the shared FakePlayer and reports notices as "option/value" strings.
    // controllerOut is optional and receives the controller when a test needs to drive it.
    CardView* makeView(qint64 cardId, CardViewController** controllerOut = nullptr)
    {
        auto* controller = new CardViewController(cardId, &window);
        CardView::Options options;
        // Looks the card up when the view asks, not when the view is made. Edits to `cards` after
        // creation therefore appear on the next read, which the refresh test relies on.
        options.viewCardProvider = [this](qint64 id) {
            // kMissingTypeCard gets the missing-note-type result, any id not in the map gets a
            // plain error, and every other id gets a copy of its stored map.
            if (id == kMissingTypeCard)
                return CardService::missingNoteType();
            return cards.contains(id) ? ResultOf<QVariantMap>::success(cards.value(id))
                                      : ResultOf<QVariantMap>::error("卡片不存在");
        };
        options.mediaPlayer = player;
        // Each notice becomes one string, e.g. option "refreshContent" with value "getContent"
        // gives "refreshContent/getContent". Tests count these to see how many times the view read
        // a card.
        auto* view = new CardView(
            *collection, controller, [this](const QString& option, const QString& value) { notices.append(option + "/" + value); },
            options, &window);
        layout->addWidget(view);
        if (controllerOut)
            *controllerOut = controller;
        return view;
    }

    // Waits for the view's next loaded page.
    static bool waitLoaded(CardView* view, QSignalSpy& spy, int count = 1)
    {
        // The spy's count is cumulative from its creation, so count 2 means "the second load has
        // happened". Returns false after 60 s so an ASSERT fails instead of hanging.
        return testsupport::waitUntil([&] { return spy.count() >= count; }, 60000);
    }

    static QVariant js(CardView* view, const QString& script)
    {
        std::optional<QVariant> result;
        // The answer comes back through the callback on a later event loop turn, so the loop below
        // spins until it has been set.
        view->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
        // std::optional tells "no answer yet" apart from an answer that is an empty QVariant.
        // After 60 s a marker string is returned, so comparisons fail instead of blocking.
        if (!testsupport::waitUntil([&] { return result.has_value(); }, 60000))
            return QStringLiteral("<no answer>");
        return *result;
    }

    // #qa is the element the card's side is rendered into. innerText gives the visible text, so
    // text that is hidden on this side does not appear.
    static QString pageText(CardView* view) { return js(view, "document.getElementById('qa').innerText").toString(); }

    // The views read their cards from the test's provider; the collection stays empty.
    QTemporaryDir folder;
    // Members are built in declaration order, so the temporary folder exists before the collection
    // is opened inside it.
    std::unique_ptr<DbService> collection = DbService::open(folder.filePath("collection.anki2")).data;
    // Declared after the collection, so it is destroyed first: views parented to it go before the
    // DbService they hold a reference to.
    QWidget window;
    QVBoxLayout* layout = nullptr;
    QHash<qint64, QVariantMap> cards;
    // Shared with every view through options.mediaPlayer, so one recorder sees the requests of all
    // views in a test.
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    QStringList notices;
};

}

TEST_F(CardViewTest, PagePlaceholdersAndSides)
{
    // With card flip switched off and no flip animation, each flip shows its side at once and
    // every step below waits only for the page load.
    sp().setBool("enableCardFlip", false);
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("问题 Front<span class=\"qv-cover\">遮</span>", "答案 Back", ".card { color: rgb(1, 2, 3); }");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);

    ASSERT_TRUE(waitLoaded(view, loaded));
    EXPECT_TRUE(loaded.last().at(0).toBool());
    EXPECT_TRUE(view->showingFront());
    // The first load reads the card once and says so through the notice callback.
    EXPECT_EQ(notices, QStringList({ "refreshContent/getContent" }));
    EXPECT_EQ(js(view, "document.body.className").toString(), "card card1 ck-front");
    // The first style element holds the default sheet and the second the card's own. Because the
    // card's sheet comes later, its color rgb(1, 2, 3) wins on the body.
    EXPECT_EQ(js(view, "document.querySelectorAll('style')[0].textContent").toString(), defautCss());
    EXPECT_EQ(js(view, "document.querySelectorAll('style')[1].textContent").toString(), ".card { color: rgb(1, 2, 3); }");
    EXPECT_EQ(js(view, "getComputedStyle(document.body).color").toString(), "rgb(1, 2, 3)");
    EXPECT_TRUE(pageText(view).contains("问题 Front"));
    EXPECT_FALSE(pageText(view).contains("答案"));
    // The bundle's style sheet and script came from the user folder.
    EXPECT_EQ(js(view, "getComputedStyle(document.querySelector('.qv-cover')).color").toString(), "rgba(0, 0, 0, 0)");
    EXPECT_EQ(js(view, "typeof playSound + typeof _relinquishFocus").toString(), "functionfunction");

    // The controller's side changes during the call; the page for the back loads afterwards.
    controller->flipBack();
    EXPECT_FALSE(controller->isFront());
    ASSERT_TRUE(waitLoaded(view, loaded, 2));
    // pageLoaded carries the loaded side: true for the front, false for the back.
    EXPECT_FALSE(loaded.last().at(0).toBool());
    EXPECT_FALSE(view->showingFront());
    EXPECT_EQ(js(view, "document.body.className").toString(), "card card1 ck-back");
    EXPECT_TRUE(pageText(view).contains("答案 Back"));
    // On the back, the cover takes the card's color again, so the covered text shows.
    EXPECT_EQ(js(view, "getComputedStyle(document.querySelector('.qv-cover')).color").toString(), "rgb(1, 2, 3)");

    // With back cover show switched off, another flipBack loads a page whose body carries
    // ck-front.
    StudyPreferences(app().sp()).setBackCoverShow(false);
    controller->flipBack();
    ASSERT_TRUE(waitLoaded(view, loaded, 3));
    EXPECT_EQ(js(view, "document.body.className").toString(), "card card1 ck-front");

    // The font size preference is read when the next page is built. 31 is written into the default
    // sheet as "31.0px" and computes to 31px on the body.
    sp().setDouble("settingFontSize", 31);
    controller->flipFront();
    EXPECT_TRUE(controller->isFront());
    ASSERT_TRUE(waitLoaded(view, loaded, 4));
    EXPECT_TRUE(view->showingFront());
    EXPECT_TRUE(js(view, "document.querySelectorAll('style')[0].textContent").toString().contains("font-size: 31.0px;"));
    EXPECT_EQ(js(view, "getComputedStyle(document.body).fontSize").toString(), "31px");
    // Four loads, one notice each.
    EXPECT_EQ(notices.size(), 4);
}

TEST_F(CardViewTest, OnlyASideWithAFormulaLoadsTheTypesetter)
{
    // Only the back holds a \( \) formula, so only the back page should pull in the typesetter.
    cards[1] = makeCard("平面 plain", "背面 \\(a^2 + b^2\\)");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));
    // Neither global exists and no katex.css link is present on the formula-free front.
    EXPECT_EQ(js(view, "typeof katex + typeof renderMathInElement").toString(), "undefinedundefined");
    EXPECT_EQ(js(view, "document.querySelectorAll('link[href=\"katex.css\"]').length").toInt(), 0);

    controller->flipBack();
    ASSERT_TRUE(waitLoaded(view, loaded, 2));
    // Typesetting runs after the load has been reported, so the check waits until exactly one
    // .katex element has appeared inside #qa.
    ASSERT_TRUE(testsupport::waitUntil([&] { return js(view, "document.querySelectorAll('#qa .katex').length").toInt() == 1; }, 60000));
    // The annotation keeps the formula's source text without the \( \) delimiters.
    EXPECT_EQ(js(view, "document.querySelector('#qa .katex annotation').textContent").toString(), "a^2 + b^2");
    // The typesetter's style sheet came with it: the formula's source text is hidden.
    EXPECT_EQ(js(view, "getComputedStyle(document.querySelector('#qa .katex-mathml')).position").toString(), "absolute");
}

TEST_F(CardViewTest, FlipWaitsUnlessCardFlipIsSwitchedOff)
{
    // Only the flip animation is off. enableCardFlip is left unset at first, so the view still
    // waits before it shows a side.
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("Front", "Back");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy shown(view, &CardView::sideShown);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown.count() == 1; }, 60000));

    // Not stored: the side comes after the delay, not during the call.
    QElapsedTimer clock;
    clock.start();
    controller->flipBack();
    // Right after the call, sideShown has still fired only once.
    EXPECT_EQ(shown.count(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown.count() == 2; }, 60000));
    // The 1 ms margin allows for the timer firing a millisecond early.
    EXPECT_GE(clock.elapsed(), CardView::kFlipDelayMs - 1);
    EXPECT_FALSE(shown.last().at(0).toBool());

    // Stored false: at once.
    sp().setBool("enableCardFlip", false);
    controller->flipFront();
    EXPECT_EQ(shown.count(), 3);
    EXPECT_TRUE(shown.last().at(0).toBool());
    controller->flipBack();
    EXPECT_EQ(shown.count(), 4);

    // showFront never waits.
    sp().remove("enableCardFlip");
    // After the key is removed, flips would wait again, but showFront still emits during the call.
    controller->showFront();
    EXPECT_EQ(shown.count(), 5);
    EXPECT_TRUE(view->showingFront());
}

TEST_F(CardViewTest, BackTurnsOnlyWithTheFlipAnimation)
{
    // Card flip is off, so with the animation off nothing delays a side. Only the animation
    // preference switched on below makes the turn visible.
    sp().setBool("enableCardFlip", false);
    cards[1] = makeCard("Front", "Back");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));
    EXPECT_FALSE(view->isFlipAnimating());

    StudyPreferences(app().sp()).setFlipAnimation(true);
    controller->flipBack();
    // The turn starts during the call, before any page has loaded.
    EXPECT_TRUE(view->isFlipAnimating());
    // No timeout is passed, so the helper's default one applies.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view->isFlipAnimating(); }));
    ASSERT_TRUE(waitLoaded(view, loaded, 2));
    EXPECT_TRUE(pageText(view).contains("Back"));

    // Turning to the front snaps back without animation, even mid-turn.
    controller->flipBack();
    EXPECT_TRUE(view->isFlipAnimating());
    // Going to the front mid-turn ends the animation at once.
    controller->flipFront();
    EXPECT_FALSE(view->isFlipAnimating());

    StudyPreferences(app().sp()).setFlipAnimation(false);
    controller->flipBack();
    EXPECT_FALSE(view->isFlipAnimating());
    // Loads replaced by a later one before they started never report; the last one does.
    ASSERT_TRUE(waitLoaded(view, loaded, 3));
    // Draining queued events first means any late pageLoaded from a replaced load would already be
    // counted.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_FALSE(loaded.last().at(0).toBool());
    EXPECT_TRUE(pageText(view).contains("Back"));
}

TEST(CardFlipOverlayTest, TurnToTheEdgeAndBackFromTheOther)
{
    // The angle grows as 3.14 times progress up to the halfway point: 0.25 gives 0.785 and 0.5
    // gives 1.57, which is edge-on. Past halfway it is 3.14 times (progress - 1), so 0.75 gives
    // -0.785, and 1.0 comes back to 0 from the other side.
    EXPECT_DOUBLE_EQ(CardFlipOverlay::angleFor(0.0), 0.0);
    EXPECT_DOUBLE_EQ(CardFlipOverlay::angleFor(0.25), 0.785);
    EXPECT_DOUBLE_EQ(CardFlipOverlay::angleFor(0.5), 1.57);
    EXPECT_DOUBLE_EQ(CardFlipOverlay::angleFor(0.75), -0.785);
    EXPECT_DOUBLE_EQ(CardFlipOverlay::angleFor(1.0), 0.0);

    const QSizeF size(400, 600);
    // Both ends leave the card untouched.
    EXPECT_TRUE(CardFlipOverlay::transformFor(0.0, size).isIdentity());
    EXPECT_TRUE(CardFlipOverlay::transformFor(1.0, size).isIdentity());
    // At both quarter points the turn is about the card's centre. The card is narrower than 300 of
    // its 400 pixels; a flat rotation by 0.785 alone would give about 283. Its two top corners
    // also sit at different heights, which shows the perspective.
    for (double v : { 0.25, 0.75 }) {
        const QTransform t = CardFlipOverlay::transformFor(v, size);
        const QPointF centre = t.map(QPointF(200, 300));
        EXPECT_NEAR(centre.x(), 200, 1e-9);
        EXPECT_NEAR(centre.y(), 300, 1e-9);
        // Narrower, and one edge nearer (taller) than the other.
        const QPointF left = t.map(QPointF(0, 0));
        const QPointF right = t.map(QPointF(400, 0));
        EXPECT_LT(right.x() - left.x(), 300);
        EXPECT_GT(std::abs(left.y() - right.y()), 1);
    }
    // Near the edge the card is a thin line.
    const QTransform edge = CardFlipOverlay::transformFor(0.499, size);
    EXPECT_LT(edge.map(QPointF(400, 0)).x() - edge.map(QPointF(0, 0)).x(), 5);
}

TEST_F(CardViewTest, SideAutoplaysItsFirstMediaFile)
{
    sp().setBool("enableCardFlip", false);
    StudyPreferences(app().sp()).setFlipAnimation(false);
    QVariantMap card = makeCard("Front", "Back");
    // Two front files, but only the first is autoplayed. The back's single clip is its own first
    // file.
    card["frontMediaList"] = QStringList({ "a.mp3", "b.mp3" });
    card["backMediaList"] = QStringList({ "clip.mp4" });
    cards[1] = card;
    // Its only media name climbs out of the user folder with "..".
    QVariantMap unsafe = makeCard("Other", "Other back");
    unsafe["frontMediaList"] = QStringList({ "../outside.mp3" });
    cards[2] = unsafe;
    cards[3] = makeCard("Silent", "Silent back");

    CardViewController* controller = nullptr;
    makeView(1, &controller);
    // Autoplay joins the media name to the user folder, so a.mp3 becomes folder + "/a.mp3".
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->played.size() == 1; }, 60000));
    const QString folder = FileService::getUserFilePath();
    EXPECT_EQ(player->played, QStringList({ folder + "/a.mp3" }));

    // These four calls are checked with no wait in between, so each replay is requested during its
    // call. refresh and randomCover replay the front's a.mp3, flipBack plays the back's clip.mp4,
    // and refresh then replays that clip. That makes five entries in all.
    controller->refresh();
    controller->randomCover();
    controller->flipBack();
    controller->refresh();
    EXPECT_EQ(player->played,
        QStringList({ folder + "/a.mp3", folder + "/a.mp3", folder + "/a.mp3", folder + "/clip.mp4",
            folder + "/clip.mp4" }));

    controller->changeToCard(2); // a name leading out of the user folder is not played
    controller->changeToCard(3);
    // Neither card 2's outside name nor silent card 3 adds a play.
    EXPECT_EQ(player->played.size(), 5);
    // One notice per card read: the first load, refresh, randomCover, flipBack, refresh and the
    // two card changes make 7.
    EXPECT_EQ(notices.size(), 7);
}

TEST_F(CardViewTest, ChangeRefreshAndRandomCoverReadTheCardAgain)
{
    sp().setBool("enableCardFlip", false);
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("One", "One back");
    cards[2] = makeCard("Two", "Two back");
    cards[2]["atCardsList"] = QStringList({ "1" });
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    controller->flipBack();
    // Changing card goes back to the front even though the back was shown, and takes the new
    // card's link list.
    controller->changeToCard(2);
    EXPECT_EQ(controller->cardId(), 2);
    EXPECT_TRUE(controller->isFront());
    EXPECT_EQ(view->atCardsList(), QStringList({ "1" }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return pageText(view).contains("Two"); }, 60000));

    // refresh keeps the side and the link lists; randomCover renews the lists.
    controller->flipBack();
    // Editing the stored card shows how refresh and randomCover differ. Both read the card again,
    // but only randomCover takes the new link list.
    cards[2]["afmt"] = "<div id=\"back\">Edited back</div>";
    cards[2]["atCardsList"] = QStringList({ "1", "3" });
    controller->refresh();
    EXPECT_FALSE(view->showingFront());
    EXPECT_EQ(view->atCardsList(), QStringList({ "1" }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return pageText(view).contains("Edited back"); }, 60000));
    controller->randomCover();
    EXPECT_EQ(view->atCardsList(), QStringList({ "1", "3" }));

    // A card that cannot be read leaves the shown card in place; one whose note type is gone
    // also tells the user.
    testsupport::LogCapture log;
    // Id 99 is not in the map, so the provider answers with an error. The shown card and its afmt
    // stay, and no toast is logged.
    controller->changeToCard(99);
    EXPECT_EQ(view->viewCard()->value("afmt").toString(), "<div id=\"back\">Edited back</div>");
    EXPECT_FALSE(log.contains("丢失模版"));
    // The missing-note-type result also leaves the card in place, but it logs a line with the
    // toast prefix "errrorText:".
    controller->changeToCard(kMissingTypeCard);
    EXPECT_EQ(view->viewCard()->value("afmt").toString(), "<div id=\"back\">Edited back</div>");
    EXPECT_TRUE(log.contains("errrorText:丢失模版"));
}

TEST_F(CardViewTest, PageTextForReadingAloud)
{
    cards[1] = makeCard("Hello  world 你 好", "Back");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    // Outer optional: whether the answer has arrived. Inner optional: whether the page gave any
    // text.
    std::optional<std::optional<QString>> text;
    controller->getCardHtmlContent([&](const std::optional<QString>& t) { text = t; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return text.has_value(); }, 60000));
    ASSERT_TRUE(text->has_value());
    // The reading text collapses the double space between the two words to one, and the spaces
    // around each CJK character become commas: "Hello  world 你 好" gives "Hello world,你,好".
    EXPECT_EQ(text->value().trimmed(), "Hello world,你,好");
}

TEST_F(CardViewTest, TextAskedWhileTheSideIsLoadingArrivesOnceItHasLoaded)
{
    sp().setBool("enableCardFlip", false);
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("Question text", "Answer text");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);

    // Asked the moment the front is shown: its page has only started loading.
    std::optional<CardViewController::SideText> side;
    int loadsWhenAsked = -1;
    // Asks only once, only for the front, and only on the first sideShown, while the load count is
    // still 0.
    QObject::connect(view, &CardView::sideShown, view, [&](bool front) {
        if (!front || side || loadsWhenAsked >= 0)
            return;
        loadsWhenAsked = int(loaded.count());
        controller->getShownSideText([&](const CardViewController::SideText& s) { side = s; });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return side.has_value(); }, 60000));
    // The request was made before any load had been reported, yet the answer below carries the
    // loaded front's text.
    EXPECT_EQ(loadsWhenAsked, 0);
    EXPECT_TRUE(side->front);
    ASSERT_TRUE(side->text.has_value());
    EXPECT_EQ(side->text->trimmed(), "Question text");
    // Answering did not cause an extra load.
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(CardViewTest, TextOfASideReplacedBeforeItLoadedIsDropped)
{
    sp().setBool("enableCardFlip", false);
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("Question text", "Answer text");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    // The front is shown anew and asked for; the back replaces it before it has loaded.
    QList<CardViewController::SideText> answers;
    auto collect = [&](const CardViewController::SideText& s) { answers.append(s); };
    // The front is shown anew and asked for, then replaced by the back before it has loaded.
    controller->showFront();
    controller->getShownSideText(collect);
    controller->flipBack();
    controller->getShownSideText(collect);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers.isEmpty(); }, 60000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded.count() >= 2; }, 60000));
    // The first request is dropped rather than answered with stale text. The only answer is for
    // the back, and its serial matches the view's shownSerial.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_FALSE(answers[0].front);
    EXPECT_EQ(answers[0].serial, view->shownSerial());
    ASSERT_TRUE(answers[0].text.has_value());
    EXPECT_TRUE(answers[0].text->contains("Answer text"));

    // Once loaded, the text comes without waiting for another load.
    std::optional<CardViewController::SideText> again;
    // Once the side has loaded, a request is answered without another load, with the same serial,
    // since the shown side has not changed.
    controller->getShownSideText([&](const CardViewController::SideText& s) { again = s; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return again.has_value(); }, 60000));
    EXPECT_EQ(again->serial, answers[0].serial);
}

TEST_F(CardViewTest, ScrollByFiftyAndThePageClamps)
{
    // A 4000px-high block makes the page tall enough to scroll.
    cards[1] = makeCard("<div style=\"height: 4000px\">tall</div>", "Back");
    CardViewController* controller = nullptr;
    CardView* view = makeView(1, &controller);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));
    auto scrollY = [&] { return js(view, "window.scrollY").toDouble(); };

    // Each scroll call moves the page by 50 pixels: 0, 50, 100, back to 50, then 0.
    controller->scrollDown();
    ASSERT_TRUE(testsupport::waitUntil([&] { return scrollY() == 50; }, 60000));
    controller->scrollDown();
    ASSERT_TRUE(testsupport::waitUntil([&] { return scrollY() == 100; }, 60000));
    controller->scrollUp();
    ASSERT_TRUE(testsupport::waitUntil([&] { return scrollY() == 50; }, 60000));
    controller->scrollUp();
    ASSERT_TRUE(testsupport::waitUntil([&] { return scrollY() == 0; }, 60000));
    controller->scrollUp(); // window.scrollTo(0, -50.0): stays at the top
    // Scripts run in the order they were sent, so waiting for the answer to this empty script
    // means the scroll before it has run.
    js(view, "0");
    EXPECT_EQ(scrollY(), 0);
}

TEST_F(CardViewTest, ChannelMessagesAreCheckedBeforeTheyAct)
{
    cards[1] = makeCard("<script>AlertChannel.postMessage('from the card');</script>"
                        "<img id=\"one\" src=\"cat.png\"><img src=\"data:image/png;base64,iVBORw0KGgo=\">"
                        "<img id=\"two\" src=\"dog%20two.jpg\">"
                        "<span class=\"qv-card\" data-card-id=\"1700000000001\">@first</span>"
                        "<span class=\"qv-card\" data-card-id=\"1700000000002\">@second</span>",
        "Back");
    // One back-link row is given to the card so that the linked-cards request can be checked to
    // carry it.
    QVariantMap backLink { { "id", 5 } };
    cards[1]["bAtCardsList"] = QVariantList({ backLink });
    CardView* view = makeView(1);
    QSignalSpy alerts(view, &CardView::alertReceived);
    QSignalSpy images(view, &CardView::imageGalleryRequested);
    QSignalSpy links(view, &CardView::linkedCardsRequested);
    QSignalSpy refused(view, &CardView::messageRefused);
    int galleryOpened = 0;
    // Opens the gallery with the view as its context widget, counting opens to check that the
    // request leads to exactly one.
    CardView::setImageGalleryOpener([&](QWidget* context, const QVariantMap&) {
        EXPECT_EQ(context, view);
        ++galleryOpened;
    });
    std::optional<int> sheetHeight;
    // Only the height argument is kept, to check how tall the linked-cards sheet is made.
    CardView::setLinkedCardsOpener(
        [&](QWidget*, const QStringList&, const BackLinkCards&, int, int height) { sheetHeight = height; });

    // Sent by the card's own script before the channel had connected.
    ASSERT_TRUE(testsupport::waitUntil([&] { return alerts.count() == 1; }, 60000));
    EXPECT_EQ(alerts.first().at(0).toString(), "from the card");

    js(view, "document.getElementById('two').click()");
    ASSERT_TRUE(testsupport::waitUntil([&] { return images.count() == 1; }, 60000));
    const QString folder = FileService::getUserFilePath();
    const QVariantMap gallery = images.first().at(0).toMap();
    // The clicked image's %20 is decoded into a space and the name is joined to the user folder.
    EXPECT_EQ(gallery.value("src").toString(), folder + "/dog two.jpg");
    // The list holds the page's file images in page order; the data: image is left out.
    EXPECT_EQ(gallery.value("list").toStringList(), QStringList({ folder + "/cat.png", folder + "/dog two.jpg" }));
    EXPECT_EQ(galleryOpened, 1);

    js(view, "document.querySelectorAll('.qv-card')[1].click()");
    ASSERT_TRUE(testsupport::waitUntil([&] { return links.count() == 1; }, 60000));
    // Every qv-card id on the page, in page order. The third argument is the index of the clicked
    // one, here 1 for the second.
    EXPECT_EQ(links.first().at(0).toStringList(), QStringList({ "1700000000001", "1700000000002" }));
    EXPECT_EQ(links.first().at(1).value<BackLinkCards>().heldRows(), QVariantList({ backLink }));
    EXPECT_EQ(links.first().at(2).toInt(), 1);
    ASSERT_TRUE(sheetHeight);
    // The sheet height is the window height minus 44.
    EXPECT_EQ(*sheetHeight, window.height() - 44);

    // Malformed messages are refused; the valid one sent after them still arrives.
    js(view, R"(
        ImageChannel.postMessage('{"all":["../../.config/preferences.json"],"current":"../../.config/preferences.json"}');
        ImageChannel.postMessage('not json');
        QVCardChannel.postMessage('{"card_Id":"1 or 1=1","all_Id":["1 or 1=1"]}');
        QVCardChannel.postMessage('{"card_Id":"9","all_Id":["8"]}');
        AlertChannel.postMessage('x'.repeat(5000));
        SoundChannel.postMessage('../../.config/preferences.json');
        SoundChannel.postMessage('collection.anki2');
        SoundChannel.postMessage('/etc/passwd');
        AlertChannel.postMessage('done');
    )");
    // Messages are handled in order, so once "done" has arrived every earlier one has been dealt
    // with.
    ASSERT_TRUE(testsupport::waitUntil([&] { return alerts.count() == 2; }, 60000));
    EXPECT_EQ(refused.count(), 8);
    EXPECT_TRUE(player->played.isEmpty());
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(links.count(), 1);
}

TEST_F(CardViewTest, CardCannotLeaveItsPageOrReadOtherFiles)
{
    // A local server that counts connections. The card's remote image, fetches, navigation and
    // pop-up must never reach it.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
    const QString remote = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());

    const QString folder = FileService::getUserFilePath();
    // Three files for the probes: one inside the user folder, a collection copy in its backup
    // subfolder, and one beside the user folder.
    QDir().mkpath(folder + "/backup");
    auto write = [](const QString& path, const QByteArray& data) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(data);
    };
    write(folder + "/inside.txt", "inside");
    write(folder + "/backup/1.anki2", "collection copy");
    write(QFileInfo(folder).absolutePath() + "/outside.txt", "outside");

    cards[2] = makeCard("Other view", "Other back");
    // A second view gives an address belonging to another page, used by the otherView probe.
    CardView* other = makeView(2);
    QSignalSpy otherLoaded(other, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(other, otherLoaded));

    // Built by plain concatenation: the probes hold percent signs.
    const QString outside = QFileInfo(folder).absolutePath() + "/outside.txt";
    // Each probe is a blocking request. It reports status:body on success and "refused" if the
    // request throws.
    cards[1] = makeCard("<img src=\"" + remote + "/pixel.png\">"
                        "<script>"
                        "function probe(url) {"
                        "  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send();"
                        "        return x.status + ':' + x.responseText; }"
                        "  catch (e) { return 'refused'; }"
                        "}"
                        "window.probes = {"
                        "  inside: probe('inside.txt'),"
                        "  up: probe('..%2Foutside.txt'),"
                        "  backup: probe('backup/1.anki2'),"
                        "  backupEncoded: probe('backup%2F1.anki2'),"
                        "  file: probe('file://" + outside + "'),"
                        "  remote: probe('" + remote + "/data'),"
                        "  otherView: probe('" + other->pageUrl().toString() + "')"
                        "};"
                        "</script>",
        "Back");
    CardView* view = makeView(1);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    const QJsonObject probes = QJsonDocument::fromJson(js(view, "JSON.stringify(window.probes)").toString().toUtf8()).object();
    // Only the plain name in the user folder is served. Climbing up, the backup folder (encoded or
    // not), a file address, the remote server and the other view's page are all refused.
    EXPECT_EQ(probes.value("inside").toString(), "200:inside");
    for (const char* name : { "up", "backup", "backupEncoded", "file", "remote", "otherView" })
        EXPECT_EQ(probes.value(name).toString(), "refused") << name;

    // Navigation away from the card's page is reported through the page's refused signal with the
    // blocked URL.
    QSignalSpy refused(view->page(), &CardWebPage::refused);
    const QUrl shown = view->page()->url();
    js(view, "location.href = '" + remote + "/away'");
    ASSERT_TRUE(testsupport::waitUntil([&] { return refused.count() >= 1; }));
    EXPECT_EQ(refused.first().at(0).toUrl().host(), "127.0.0.1");
    testsupport::LogCapture log;
    js(view, "window.open('" + remote + "/popup'); location.href = 'file://" + outside + "';");
    // The engine refuses the file address itself; the pop-up asked for before it opened nothing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains("Not allowed to load local resource: file://"); }));
    ASSERT_TRUE(testsupport::waitForQueued());
    // After the pop-up request and the file navigation, the page is still at its own address and
    // the server has seen no connection.
    EXPECT_EQ(view->page()->url(), shown);
    EXPECT_EQ(connections, 0);
}

TEST_F(CardViewTest, EachViewShowsItsOwnCard)
{
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("Alpha", "Alpha back");
    cards[2] = makeCard("Beta", "Beta back");
    CardViewController* first = nullptr;
    CardViewController* second = nullptr;
    CardView* a = makeView(1, &first);
    CardView* b = makeView(2, &second);
    QSignalSpy aLoaded(a, &CardView::pageLoaded);
    QSignalSpy bLoaded(b, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(a, aLoaded));
    ASSERT_TRUE(waitLoaded(b, bLoaded));
    // Each view gets its own host, so its page is in its own origin.
    EXPECT_NE(a->pageUrl().host(), b->pageUrl().host());

    // Both turn within the same moment; neither may show the other's card.
    first->flipBack();
    second->flipBack();
    ASSERT_TRUE(waitLoaded(a, aLoaded, 2));
    ASSERT_TRUE(waitLoaded(b, bLoaded, 2));
    EXPECT_TRUE(pageText(a).contains("Alpha back"));
    EXPECT_FALSE(pageText(a).contains("Beta"));
    EXPECT_TRUE(pageText(b).contains("Beta back"));
    EXPECT_FALSE(pageText(b).contains("Alpha"));
    first->showFront();
    ASSERT_TRUE(waitLoaded(a, aLoaded, 3));
    // Reloading b from inside the page brings back the side it last showed, the back.
    js(b, "location.reload()");
    ASSERT_TRUE(waitLoaded(b, bLoaded, 3));
    EXPECT_TRUE(pageText(b).contains("Beta back"));
}

// Card views run in one renderer process, each page still in an origin of its own: what one
// page stores (cookies, local storage) the others never see, and a view that is gone takes its
// page with it while the others keep working.
TEST_F(CardViewTest, ViewsShareOneRendererButNotWhatTheyStore)
{
    StudyPreferences(app().sp()).setFlipAnimation(false);
    cards[1] = makeCard("Alpha", "Alpha back");
    cards[2] = makeCard("Beta", "Beta back");
    cards[3] = makeCard("Gamma", "Gamma back");
    QPointer<CardView> a = makeView(1);
    CardView* b = makeView(2);
    QSignalSpy aLoaded(a.data(), &CardView::pageLoaded);
    QSignalSpy bLoaded(b, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(a, aLoaded));
    ASSERT_TRUE(waitLoaded(b, bLoaded));

    // Hosts differ per view and all sit under cards.arpa.
    EXPECT_NE(a->pageUrl().host(), b->pageUrl().host());
    EXPECT_TRUE(a->pageUrl().host().endsWith(".cards.arpa")) << a->pageUrl().toString().toStdString();
    // The process id is only known once each page's renderer has started, so the check waits for a
    // positive id on both.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return a->page()->renderProcessPid() > 0 && b->page()->renderProcessPid() > 0; }, 60000));
    const qint64 renderer = a->page()->renderProcessPid();
    EXPECT_EQ(b->page()->renderProcessPid(), renderer);

    // Sets one cookie for the shared parent domain, one for a's own host, and local and session
    // storage entries. None of them must be visible from b.
    js(a, "document.cookie = 'site=1; domain=cards.arpa; path=/'; document.cookie = 'own=1; path=/';"
          "localStorage.setItem('kept', 'a'); sessionStorage.setItem('kept', 'a');");
    EXPECT_EQ(js(b, "document.cookie").toString(), "");
    EXPECT_EQ(js(b, "String(localStorage.getItem('kept')) + String(sessionStorage.getItem('kept'))").toString(),
        "nullnull");

    // QPointers become null when their objects are destroyed, which shows that the page and web
    // view went with their view.
    QPointer<CardWebPage> page = a->page();
    QPointer<QWebEngineView> webView = a->webView();
    delete a;
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(webView.isNull());

    // The views after it share the renderer as well, and the remaining one still turns.
    CardView* c = makeView(3);
    QSignalSpy cLoaded(c, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(c, cLoaded));
    // A view made after another was deleted still joins the same renderer, and starts with no
    // cookies.
    EXPECT_EQ(c->page()->renderProcessPid(), b->page()->renderProcessPid());
    EXPECT_TRUE(pageText(c).contains("Gamma"));
    EXPECT_EQ(js(c, "document.cookie").toString(), "");
    b->flipBack();
    ASSERT_TRUE(waitLoaded(b, bLoaded, 2));
    EXPECT_TRUE(pageText(b).contains("Beta back"));
}

TEST_F(CardViewTest, BundleIsUnpackedOnlyOnAVersionChange)
{
    cards[1] = makeCard("Front", "Back");
    CardView* first = makeView(1);
    QSignalSpy firstReady(first, &CardView::viewerReady);
    ASSERT_TRUE(testsupport::waitUntil([&] { return firstReady.count() == 1; }, 60000));
    // This local QString shadows the fixture's static js() for the rest of the test.
    const QString js = first->viewerFolder() + "/qv-extend.js";
    ASSERT_TRUE(QFile::exists(js));
    // After unpacking, the stored viewer version equals the shipped one.
    EXPECT_EQ(sp().getString("null:currentUseViewerVersion"), WebBaseService::shippedViewerVersion());

    // With the stored version matching, a new view does not unpack again, so the removed file
    // stays gone.
    QFile::remove(js);
    CardView* second = makeView(1);
    QSignalSpy secondReady(second, &CardView::viewerReady);
    ASSERT_TRUE(testsupport::waitUntil([&] { return secondReady.count() == 1; }, 60000));
    EXPECT_FALSE(QFile::exists(js));

    // Any stored version other than the shipped one makes the next view unpack again.
    sp().setString("null:currentUseViewerVersion", "an older version");
    CardView* third = makeView(1);
    QSignalSpy thirdReady(third, &CardView::viewerReady);
    ASSERT_TRUE(testsupport::waitUntil([&] { return thirdReady.count() == 1; }, 60000));
    EXPECT_TRUE(QFile::exists(js));
}

// Viewer files that cannot be written (the disk is full, say) never leave a blank card: its
// place says so, and the files are unpacked again once the view is shown again or asked for a
// card, which then shows.
TEST_F(CardViewTest, AViewerThatCannotBeUnpackedIsSaidAndUnpackedAgainLater)
{
    sp().setBool("enableCardFlip", false);
    cards[1] = makeCard("Front", "Back");
    cards[2] = makeCard("Second", "Second back");
    // A folder where a file of the bundle goes: writing it fails as a full disk's write does.
    const QString blocked = FileService::getUserFilePath() + "/qv-extend.js";
    // A directory at the bundle file's path makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    const struct {
        const char* name;
        std::function<void(CardView*, CardViewController*)> retry;
    } cases[] = {
        { "shown again",
            [](CardView* view, CardViewController*) {
                view->hide();
                view->show();
            } },
        { "another card asked for",
            [](CardView*, CardViewController* controller) { controller->changeToCard(2); } },
    };
    // Each row tries one way of asking again: showing the view again, or changing card.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Made again for the second row, since the first row removed it.
        ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
        // With no stored version, the view has to unpack, so it meets the blocked path.
        sp().remove(WebBaseService::viewerVersionPreferenceKey(sp()));
        CardViewController* controller = nullptr;
        CardView* view = makeView(1, &controller);
        QSignalSpy ready(view, &CardView::viewerReady);
        QSignalSpy loaded(view, &CardView::pageLoaded);
        auto* said = view->findChild<QLabel*>("cardViewerUnavailable");
        ASSERT_NE(said, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return view->viewerUnavailable(); }, 60000));
        EXPECT_TRUE(said->isVisible());
        EXPECT_EQ(said->text(), changeLangeString("卡片查看器无法打开，请检查存储空间后重新打开此页面"));
        EXPECT_EQ(ready.count(), 0);
        // A failed unpack stores no version, so a later attempt unpacks again.
        EXPECT_FALSE(sp().containsKey(WebBaseService::viewerVersionPreferenceKey(sp())));

        // Still no room: asked again, it says so again.
        row.retry(view, controller);
        EXPECT_TRUE(view->viewerUnavailable());
        EXPECT_TRUE(said->isVisible());

        // Room again.
        ASSERT_TRUE(QDir(blocked).removeRecursively());
        // With the directory gone, the same retry unpacks, emits viewerReady once, hides the label
        // and loads the card. The card is card 2 when the retry changed card.
        row.retry(view, controller);
        ASSERT_TRUE(testsupport::waitUntil([&] { return ready.count() == 1; }, 60000));
        EXPECT_FALSE(view->viewerUnavailable());
        EXPECT_FALSE(said->isVisible());
        ASSERT_TRUE(waitLoaded(view, loaded));
        EXPECT_TRUE(QFileInfo(blocked).isFile());
        EXPECT_TRUE(pageText(view).contains(controller->cardId() == 2 ? "Second" : "Front"));
        EXPECT_EQ(sp().getString(WebBaseService::viewerVersionPreferenceKey(sp())),
            WebBaseService::shippedViewerVersion());
        // Deleting the view and the file leaves nothing for the next row, which makes the
        // directory again.
        delete view;
        QFile::remove(blocked);
    }
}

TEST_F(CardViewTest, ControllerCallsAfterTheViewIsGoneDoNothing)
{
    sp().setBool("enableCardFlip", false);
    cards[1] = makeCard("Front", "Back");
    cards[2] = makeCard("Two", "Two back");
    CardViewController* controller = nullptr;
    QPointer<CardView> view = makeView(1, &controller);
    QSignalSpy loaded(view.data(), &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    // A pending answer is dropped with its view.
    int answers = 0;
    // Both the text request and the flip delay are still pending when the view is deleted.
    controller->getCardHtmlContent([&](const std::optional<QString>&) { ++answers; });
    controller->flipBack(); // its delay is dropped too
    delete view;
    // The controller loses its view pointer, and the player was stopped at least once.
    EXPECT_EQ(controller->view(), nullptr);
    EXPECT_GE(player->stops, 1);

    // Without a view, the controller still keeps its own state: side and card id change as usual
    // and nothing else happens.
    controller->flipFront();
    controller->flipBack();
    EXPECT_FALSE(controller->isFront());
    controller->changeToCard(2);
    EXPECT_EQ(controller->cardId(), 2);
    EXPECT_TRUE(controller->isFront());
    controller->scrollDown();
    controller->scrollUp();
    controller->refresh();
    controller->randomCover();
    controller->getCardHtmlContent([&](const std::optional<QString>&) { ++answers; });
    // The page went with its view, and the pending answer with it.
    ASSERT_TRUE(testsupport::waitForQueued());
    // Draining queued events would have delivered any answer; none came.
    EXPECT_EQ(answers, 0);
}

TEST_F(CardViewTest, ControllerWithoutCardShowsNothingUntilChangeToCard)
{
    cards[4] = makeCard("Later", "Later back");
    CardViewController* controller = nullptr;
    // Card id 0 means no card. The viewer still becomes ready, but no card is read and no notice
    // is sent.
    CardView* view = makeView(0, &controller);
    QSignalSpy ready(view, &CardView::viewerReady);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ready.count() == 1; }, 60000));
    EXPECT_FALSE(view->viewCard());
    EXPECT_TRUE(notices.isEmpty());

    controller->changeToCard(4);
    ASSERT_TRUE(waitLoaded(view, loaded));
    EXPECT_TRUE(pageText(view).contains("Later"));
}

namespace {

// Counts pixels whose gray level, 0 to 255, is below 128. On the white cell background these are
// the drawn strokes.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

// Compares only the area both images share and counts pixels whose gray levels differ by more than
// 64.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++count;
        }
    }
    return count;
}

}

TEST_F(CardViewTest, ChineseCardRendersRealGlyphs)
{
    // Each character gets a 90 by 90 cell with 72px black text, so every cell has the same size to
    // compare.
    const QString css = ".cell { display: inline-block; width: 90px; height: 90px; font-size: 72px; "
                        "line-height: 90px; text-align: center; color: #000; vertical-align: top; }";
    auto cells = [](const QStringList& texts) {
        QString html;
        for (const QString& text : texts)
            html += "<span class=\"cell\">" + text + "</span>";
        return html;
    };
    cards[1] = makeCard(cells({ "汉", "字", "测", "试" }), "Back", css);
    // Private-use code points: no font has them, so they are drawn as missing-glyph boxes.
    cards[2] = makeCard(cells({ QChar(0xE000), QChar(0xE001), QChar(0xE002), QChar(0xE003) }), "Back", css);
    CardView* chinese = makeView(1);
    CardView* tofu = makeView(2);
    QSignalSpy chineseLoaded(chinese, &CardView::pageLoaded);
    QSignalSpy tofuLoaded(tofu, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(chinese, chineseLoaded));
    ASSERT_TRUE(waitLoaded(tofu, tofuLoaded));

    // Reads each cell's rectangle in CSS pixels and crops it from a grab of the web view, scaling
    // by the device pixel ratio. At ratio 2, a cell at (8, 8, 90, 90) becomes the crop (16, 16,
    // 180, 180).
    auto grabCells = [&](CardView* view) {
        const QJsonDocument rects = QJsonDocument::fromJson(
            js(view,
                "JSON.stringify(Array.from(document.querySelectorAll('.cell')).map(function (e) {"
                "  var r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; }))")
                .toString()
                .toUtf8());
        const QImage shot = view->webView()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        QList<QImage> images;
        for (const QJsonValue& value : rects.array()) {
            const QJsonArray r = value.toArray();
            images.append(shot.copy(QRectF(r[0].toDouble() * ratio, r[1].toDouble() * ratio,
                r[2].toDouble() * ratio, r[3].toDouble() * ratio)
                                        .toRect()));
        }
        return images;
    };
    // Thresholds come from the cell's CSS area, 8100: more than 162 dark pixels counts as drawn,
    // and more than 202 differing pixels counts as different. Crops at ratios above 1 hold more
    // pixels, so the same numbers demand less there.
    const int area = 90 * 90;
    QList<QImage> glyphs;
    // The first frames may come a little after the load.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        glyphs = grabCells(chinese);
        return glyphs.size() == 4
            && std::all_of(glyphs.begin(), glyphs.end(), [&](const QImage& g) { return darkPixels(g) > area / 50; });
    })) << "the Chinese glyphs were not drawn";

    QList<QImage> boxes;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        boxes = grabCells(tofu);
        return boxes.size() == 4;
    }));
    // Settled: two frames in a row alike.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<QImage> again = grabCells(tofu);
        const bool settled = again == boxes;
        boxes = again;
        return settled;
    }));

    // Real glyphs differ from each other (missing-glyph boxes are all alike) and from a box.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(differingPixels(glyphs[i], glyphs[j]), area / 40) << i << " vs " << j;
        EXPECT_GT(differingPixels(glyphs[i], boxes[i]), area / 40) << i;
    }
}

TEST_F(CardViewTest, ReplayButtonAsksTheViewsPlayerForTheSoundFromTheUserFolder)
{
    // Characters that mean something in an address are legal in file names.
    const QStringList names { "beep.wav", "a#b.wav", "50%.wav", "a%23b.wav", "what?.wav", "two words.wav",
        "it's.wav", "声音.ogg" };
    QString html;
    QStringList media;
    for (const QString& name : names)
        html += CardRenderer::soundMarkup("[sound:" + name + "]", &media);
    ASSERT_EQ(media, names);
    cards[1] = makeCard(html, "Back");
    CardView* view = makeView(1);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    const QString folder = FileService::getUserFilePath();
    for (int i = 0; i < names.size(); ++i) {
        js(view, "document.querySelectorAll('a.replaybutton')[" + QString::number(i) + "].click()");
        EXPECT_TRUE(testsupport::waitUntil([&] { return player->played.size() == i + 1; }, 60000))
            << names[i].toStdString();
        // The player receives the file name unchanged, joined to the user folder, with no decoding
        // of % or #.
        EXPECT_EQ(player->played.value(i), folder + "/" + names[i]);
    }
    // The page's own audio elements never sound beside the player.
    EXPECT_TRUE(js(view, "Array.from(document.querySelectorAll('audio')).every(a => a.paused && a.currentTime === 0)")
                    .toBool());
}

namespace {

// The view's player as the program's is, a clip player, held by the test to see what it plays.
class ClipPlayerForwarder : public CardMediaPlayer
{
public:
    // Stops the current clip before loading the new source, so a replay of the same file starts it
    // again from the beginning.
    void play(const QString& filePath) override
    {
        played.append(filePath);
        clip.stop();
        clip.setSource(QUrl::fromLocalFile(filePath));
        clip.play();
    }
    void stop() override { clip.stop(); }
    QStringList played;
    ClipPlayer clip;
};

// A tone of `seconds` as Ogg Vorbis, made with ffmpeg; false when it could not be made.
bool writeOggTone(const QString& path, int seconds)
{
    // A 440 Hz sine, mono at 16 kHz, encoded with libvorbis. It waits up to 180 s, and returns
    // true only if ffmpeg ran, exited with 0 and left a non-empty file.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
        { "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-ac", "1", "-ar", "16000", "-c:a",
            "libvorbis", path });
    return ffmpeg.waitForFinished(180000) && ffmpeg.exitCode() == 0 && QFileInfo(path).size() > 0;
}

}

// A tap on the replay button while the side's own sound plays restarts that sound in the one
// player; an Ogg file plays through it to its end.
TEST_F(CardViewTest, ReplayDuringTheSidesOwnSoundRestartsItInTheOnePlayer)
{
    const QString folder = FileService::getUserFilePath();
    const QString name = "长 clip.ogg";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeOggTone(folder + "/" + name, 3));
    QStringList media;
    QVariantMap card = makeCard(CardRenderer::soundMarkup("[sound:" + name + "]", &media), "Back");
    // Listing the file as the front's media makes the front autoplay it, so it is already playing
    // when the replay button is tapped.
    card["frontMediaList"] = media;
    cards[1] = card;
    auto forwarder = std::make_shared<ClipPlayerForwarder>();
    auto* controller = new CardViewController(1, &window);
    CardView::Options options;
    // No missing-type case here: any id is answered as a success, an unknown one with an empty
    // map. No notice callback is passed.
    options.viewCardProvider = [this](qint64 id) { return ResultOf<QVariantMap>::success(cards.value(id)); };
    options.mediaPlayer = forwarder;
    auto* view = new CardView(*collection, controller, {}, options, &window);
    layout->addWidget(view);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));

    ClipPlayer& clip = forwarder->clip;
    // The test waits until half a second has played, so a restart shows as the position dropping
    // back below 500 ms.
    ASSERT_TRUE(testsupport::waitUntil([&] { return clip.position() >= 500; }, 60000))
        << clip.errorString().toStdString();
    js(view, "document.querySelector('a.replaybutton').click()");
    ASSERT_TRUE(testsupport::waitUntil([&] { return forwarder->played.size() == 2; }, 60000));
    // Both the autoplay and the replay went to the same forwarder with the same path.
    EXPECT_EQ(forwarder->played, QStringList({ folder + "/" + name, folder + "/" + name }));
    EXPECT_LT(clip.position(), 500);
    EXPECT_EQ(clip.playbackState(), ClipPlayer::PlayingState);
    EXPECT_TRUE(js(view, "document.querySelector('audio').paused").toBool());
    ASSERT_TRUE(testsupport::waitUntil([&] { return clip.mediaStatus() == ClipPlayer::EndOfMedia; }, 60000));
    // The 3-second tone plays through to its end: its duration is within 100 ms of 3000.
    EXPECT_NEAR(double(clip.duration()), 3000.0, 100.0);
    EXPECT_TRUE(js(view, "document.querySelector('audio').paused && document.querySelector('audio').currentTime === 0")
                    .toBool());
}

TEST_F(CardViewTest, ShowsACollectionCardThroughTheTemplateEngine)
{
    sp().setBool("enableCardFlip", false);
    StudyPreferences(app().sp()).setFlipAnimation(false);
    // Opens the app's own collection. The view below reads from it through the template engine,
    // since no card provider is given.
    app().init();
    ASSERT_TRUE(app().hasDb());
    DecksService(app().db()).getAllTopDecks(); // loads the collection row, as the deck list does
    // The guide card a new collection starts with.
    DbQueryArgs first;
    first.orderBy = "id";
    first.limit = 1;
    // The first card by id is the one a new collection starts with.
    const qint64 cardId = app().db().query("cards", first).first()["id"].toLongLong();

    auto* controller = new CardViewController(cardId, &window);
    CardView::Options options;
    options.mediaPlayer = player;
    auto* view = new CardView(app().db(), controller, {}, options, &window);
    layout->addWidget(view);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));
    EXPECT_TRUE(pageText(view).contains("Brilo使用指南"));
    // The body class is the card's own class followed by the side marker.
    EXPECT_EQ(js(view, "document.body.className").toString(), view->viewCard()->value("class").toString() + " ck-front");

    controller->flipBack();
    ASSERT_TRUE(waitLoaded(view, loaded, 2));
    EXPECT_FALSE(loaded.last().at(0).toBool());
    EXPECT_TRUE(js(view, "document.getElementById('back') !== null").toBool());

    // A card that is not in the collection leaves the shown one in place.
    const QVariantMap shown = *view->viewCard();
    // An id a million past the first card is not in the collection, so the shown card stays
    // unchanged.
    controller->changeToCard(cardId + 1000000);
    EXPECT_EQ(*view->viewCard(), shown);
}

// The built-in note types fix their own font size and alignment; the style panel's choices,
// when made, win over them, and without them the note type's own stay.
TEST_F(CardViewTest, StylePreferencesWinOverABuiltInNoteTypesFontSizeAndAlignment)
{
    // The first built-in model's css is used as the card's sheet. The assertion after it checks
    // that the sheet fixes 18px.
    const OJson models = *OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt"));
    const QString builtInCss = QString::fromStdString(models.begin().value()["css"].get<std::string>());
    ASSERT_TRUE(builtInCss.contains("font-size: 18px")) << builtInCss.toStdString();
    struct Case
    {
        const char* name;
        std::optional<double> size;
        const char* align;
        const char* fontSize;
        const char* textAlign;
    };
    // Each row sets both preferences or leaves them unset and lists the computed font size and
    // alignment expected on .card. With no preference, the note type's 18px and left alignment
    // stay.
    const Case cases[] = {
        { "no preference: the note type's", std::nullopt, nullptr, "18px", "left" },
        { "both chosen", 26, "center", "26px", "center" },
        { "size only", 30, nullptr, "30px", "left" },
        { "alignment only", std::nullopt, "right", "18px", "right" },
    };
    qint64 id = 1;
    for (const Case& c : cases) {
        // Both keys are removed first so one row's preferences never carry into the next.
        sp().remove("settingFontSize");
        sp().remove("settingAlignStr");
        if (c.size)
            sp().setDouble("settingFontSize", *c.size);
        if (c.align)
            sp().setString("settingAlignStr", c.align);
        cards.insert(id, makeCard("日本語の文 and 中文句子", "answer", builtInCss));
        // A new id and a new view per row, and each view is deleted before the next row.
        CardView* view = makeView(id++);
        QSignalSpy loaded(view, &CardView::pageLoaded);
        ASSERT_TRUE(waitLoaded(view, loaded)) << c.name;
        const QString computed = js(view,
            "(() => { const s = getComputedStyle(document.querySelector('.card')); "
            "return s.fontSize + ' ' + s.textAlign; })()")
                                     .toString();
        EXPECT_EQ(computed, QString(c.fontSize) + " " + c.textAlign) << c.name;
        delete view;
    }
}
TEST_F(CardViewTest, AFloodOfMessagesGivesAFewToastsAndABoundedLog)
{
    cards[1] = makeCard("Flood", "Back");
    CardView* view = makeView(1);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));
    // The endpoint is found by its object name, so its own signal counts every message that
    // arrives, accepted or not.
    auto* endpoint = view->findChild<CardChannelEndpoint*>("AlertChannel");
    ASSERT_NE(endpoint, nullptr);
    QSignalSpy received(endpoint, &CardChannelEndpoint::messageReceived);
    QSignalSpy alerts(view, &CardView::alertReceived);
    testsupport::LogCapture log;

    // Each message is "alert i " followed by 990 y's, about 1000 characters. A thousand of them
    // come to about a million characters.
    js(view, "for (let i = 0; i < 1000; ++i) AlertChannel.postMessage('alert ' + i + ' ' + 'y'.repeat(990)); 1");
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.count() == 1000; }, 60000));
    // Waits until the view has no toast left to show, so the log is complete before it is read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view->hasPendingToast(); }, 15000));

    int toasts = 0;
    int dropLines = 0;
    for (const QString& line : log.messages()) {
        toasts += line.startsWith("errrorText:");
        dropLines += line.contains("too many messages");
    }
    // The thousand messages give between one and five toasts and a single "too many messages"
    // line. Alerts are emitted for at least kMessageBurst but under 200 of them, and the log stays
    // under 100000 characters.
    EXPECT_GE(toasts, 1);
    EXPECT_LE(toasts, 5);
    EXPECT_EQ(dropLines, 1);
    EXPECT_GE(alerts.count(), CardView::kMessageBurst);
    EXPECT_LT(alerts.count(), 200);
    EXPECT_LT(log.text().size(), 100000) << "a thousand messages of 1000 characters leave a bounded log";
    // Apart from the few toasts, no line holds more of a message than the cap.
    for (const QString& line : log.messages()) {
        if (!line.startsWith("errrorText:")) {
            // A run of kMaxLoggedLength + 1 y's in a line would mean more of a message was logged
            // than the cap allows.
            EXPECT_FALSE(line.contains(QString(ViewerMessages::kMaxLoggedLength + 1, QChar('y'))));
        }
    }
}

TEST_F(CardViewTest, APageCanPostMessagesButNotChangeTheChannelObjects)
{
    cards[1] = makeCard("Names", "Back");
    CardView* view = makeView(1);
    QSignalSpy loaded(view, &CardView::pageLoaded);
    ASSERT_TRUE(waitLoaded(view, loaded));
    QSignalSpy alerts(view, &CardView::alertReceived);

    // A card script with its own client of the channel: renames through the property, through
    // a raw property write by index, and asks for the object's deletion.
    js(view, R"(
        new QWebChannel(qt.webChannelTransport, function (channel) {
            var alert = channel.objects.AlertChannel;
            alert.objectName = 'Hijacked';
            for (var i = 0; i < 4; ++i)
                qt.webChannelTransport.send(JSON.stringify(
                    { type: 9, object: 'ImageChannel', property: i, value: 'Raw' }));
            alert.deleteLater();
            alert.postMessage('still here');
        });
        1)");
    ASSERT_TRUE(testsupport::waitUntil([&] { return alerts.count() == 1; }, 15000));
    // The ordinary post still arrives after those attempts.
    EXPECT_EQ(alerts.first().at(0).toString(), "still here");
    // The page's messages arrive in order: a deletion it asked for is queued by now.
    ASSERT_TRUE(testsupport::waitForQueued());
    QStringList names;
    // All four endpoints remain, under the names they were given.
    for (CardChannelEndpoint* endpoint : view->findChildren<CardChannelEndpoint*>())
        names << endpoint->objectName();
    names.sort();
    EXPECT_EQ(names, QStringList({ "AlertChannel", "ImageChannel", "QVCardChannel", "SoundChannel" }));
}
