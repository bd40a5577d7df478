/*
 * Drives the home page inside a Navigator, over a real collection and a fake HTTP server. It
 * covers deck rows and totals, the colour filter, deletion, the deck editor and its cover upload,
 * the leaderboard drawer, offline behaviour, keyboard focus and the message bar. The fixture opens
 * the collection, points the server base URL at the fake server with stub cover-map replies, and
 * shows a 420×820 window. Each test adds cards directly to the database before calling showHome,
 * which pushes a fresh Sarvi_HomeWidget, so the page reads those cards when it loads. Toasts and
 * background failures are read from the captured log, not from widgets.
 */
#include "App.h"
#include "common/AppPreferences.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/LoginSession.h"
#include "component/AppLook.h"
#include "component/SelectPhotoDialog.h"
#include "component/Navigator.h"
#include "core/CollectionFixture.h"
#include "component/OverlayRoute.h"
#include "page/data/LxStudyTrendWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/home/LxCreatDeckWidget.h"
#include "page/home/LxDeckColorMenuWidget.h"
#include "page/home/LxDeckColorsPopWidget.h"
#include "page/home/LxHomeDeckCellWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/study/LxStudyWidget.h"
#include "page/sync/LxSynchProcessWidget.h"
#include "service/decks/DecksService.h"
#include "service/home/DeckSetStore.h"
#include "FakePhotoPlatform.h"
#include "service/sync/SyncPreferences.h"
#include "support/FakeServer.h"
#include "support/TestEnvironment.h"
#include "support/FileDialogProbe.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using testsupport::FakeReply;

namespace {

// A long name with full-width punctuation, used to check that a row still gives the name a full
// line of glyph height.
const QString kLongName = QStringLiteral("英语词汇·四级核心单词与常用短语大全（二〇二五年修订版）");

class HomeScreenTest : public CollectionTest {
protected:
    void SetUp() override
    {
        // The base class must run first so that openCollection below has a collection to open.
        CollectionTest::SetUp();
        log = std::make_unique<testsupport::LogCapture>();
        openCollection();
        // Stored before any page exists, so every request the home makes goes to the fake server.
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        // Stubs for the cover-map upload and download, so the home's start-up fetch and any save
        // get a reply without a real network.
        server.on("POST", "/api/resource/ResourceCoverImageSetup", FakeReply::json(R"({"result_code":1,"data":{}})"));
        server.on("GET", "/api/resource/ResourceCoverImageContent", FakeReply::json(R"({"result_code":0})"));
        window.resize(420, 820);
        navigator = new Navigator(&window);
        navigator->resize(420, 820);
        window.show();
    }
    void TearDown() override
    {
        // The navigator is a child of window and owns the pushed pages. Deleting it here removes
        // them before the base class tears the collection down.
        delete navigator;
        log.reset();
        CollectionTest::TearDown();
    }

    // Creates the deck through DecksService, then adds cards. addCard(id, 0) adds a card counted
    // as new, and the five-argument form adds one counted as due for review. For example,
    // deckWithCards(kLongName, 3, 2) gives the row "今日新卡：3 待复习：2".
    qint64 deckWithCards(const QString& name, int newCards, int reviewCards)
    {
        const ResultOf<QVariantMap> created
            = DecksService(AppCore::instance().db()).createDecks(name, QString());
        EXPECT_TRUE(created.ok()) << created.message.toStdString();
        const qint64 id = created.data.value("id").toLongLong();
        for (int i = 0; i < newCards; ++i)
            addCard(id, 0);
        for (int i = 0; i < reviewCards; ++i)
            addCard(id, 2, 2, 0, 3);
        return id;
    }
    // The navigator takes the page; tests never delete it themselves.
    Sarvi_HomeWidget* showHome()
    {
        auto* home = new Sarvi_HomeWidget;
        navigator->push(home);
        return home;
    }
    // Reads the page's model in list order rather than its widgets, so it reflects filtering as
    // soon as the model changes.
    static QStringList names(Sarvi_HomeWidget* home)
    {
        QStringList shown;
        for (const DecksModel& model : home->decks())
            shown.append(model.deckMap.value("name").toString());
        return shown;
    }
    // Returns the text of a total label found by object name, such as newTotal or dayTotal.
    static QString figure(Sarvi_HomeWidget* home, const char* name)
    {
        return home->findChild<QLabel*>(name)->text();
    }
    QStringList toasts() const { return log->toasts(); }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    QWidget window;
    Navigator* navigator = nullptr;
};

TEST_F(HomeScreenTest, EveryRowShowsItsNameAndCountsAndTheColourFilterNarrowsListAndTotals)
{
    const qint64 words = deckWithCards(kLongName, 3, 2);
    const qint64 maths = deckWithCards(QStringLiteral("数学"), 4, 0);
    deckWithCards(QStringLiteral("日本語"), 1, 1);
    // deckSet is keyed by deck id and gives each deck's cover and colour label. colorIndex appears
    // once as a string and once as a number, and both entries count as label 3.
    appprefs::store().setString("deckSet",
        QStringLiteral(R"({"%1":{"cover":"2","colorIndex":"3"},"%2":{"cover":"10087","colorIndex":3}})")
            .arg(words)
            .arg(maths));
    auto* home = showHome();
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->isVisible(); }));

    EXPECT_EQ(names(home), QStringList({ "Default", kLongName, QStringLiteral("数学"), QStringLiteral("日本語") }));
    // The new collection's own deck holds three new example cards.
    EXPECT_EQ(figure(home, "newTotal"), "11");
    EXPECT_EQ(figure(home, "reviewTotal"), "3");
    const auto cells = home->findChildren<LxHomeDeckCellWidget*>();
    ASSERT_EQ(cells.size(), 4);
    for (LxHomeDeckCellWidget* cell : cells) {
        auto* name = cell->findChild<QLabel*>("deckName");
        auto* counts = cell->findChild<QLabel*>("deckCounts");
        // Both labels must be laid out and visible in every row, including the one with the long
        // name.
        EXPECT_TRUE(name->isVisible() && counts->isVisible()) << cell->nameText().toStdString();
        // Whole lines: the row is tall enough for the name's and the counts' glyphs.
        EXPECT_GE(name->height(), name->fontMetrics().height()) << cell->nameText().toStdString();
        EXPECT_GE(counts->height(), counts->fontMetrics().height()) << cell->nameText().toStdString();
        EXPECT_TRUE(counts->text().contains(changeLangeString("今日新卡")));
    }
    const auto byName = [&](const QString& wanted) {
        for (LxHomeDeckCellWidget* cell : cells)
            if (cell->nameText() == wanted)
                return cell;
        return static_cast<LxHomeDeckCellWidget*>(nullptr);
    };
    ASSERT_NE(byName(kLongName), nullptr);
    EXPECT_EQ(byName(kLongName)->countsText(),
        changeLangeString("今日新卡") + "：3 " + changeLangeString("待复习") + "：2");
    // A deck with a label entry in deckSet shows its label. 日本語 has no entry, so it shows none.
    EXPECT_TRUE(byName(kLongName)->showsLabel());
    EXPECT_EQ(byName(kLongName)->cover(), "2");
    EXPECT_FALSE(byName(QStringLiteral("日本語"))->showsLabel());

    // The filter: label 3, then a label no deck carries, then all decks again.
    const struct {
        int entry;
        QStringList names;
        const char* newTotal;
        const char* reviewTotal;
    } steps[] = {
        { 3, { kLongName, QStringLiteral("数学") }, "7", "2" },
        { 6, {}, "0", "0" },
        { 0, { "Default", kLongName, QStringLiteral("数学"), QStringLiteral("日本語") }, "11", "3" },
    };
    for (const auto& step : steps) {
        auto* button = home->findChild<LxDeckColorsPopWidget*>();
        QTest::mouseClick(button, Qt::LeftButton);
        // The pop-over opens asynchronously, so the test waits for it before looking up the entry
        // buttons.
        ASSERT_TRUE(testsupport::waitUntil([&] { return button->popover() && button->popover()->isVisible(); }));
        auto* entry = button->popover()->findChild<QPushButton*>(QStringLiteral("colorEntry%1").arg(step.entry));
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(entry, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return names(home) == step.names; })) << step.entry;
        EXPECT_EQ(figure(home, "newTotal"), step.newTotal) << step.entry;
        EXPECT_EQ(figure(home, "reviewTotal"), step.reviewTotal) << step.entry;
        // The empty-list label is shown exactly when the filter leaves no rows.
        EXPECT_EQ(home->findChild<QLabel*>("emptyList")->isVisible(), step.names.isEmpty());
        // A pick closes the pop-over. Waiting for that makes the next round open a fresh one
        // instead of finding a stale one.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !button->popover(); }));
    }
}

TEST_F(HomeScreenTest, TheColourFilterChosenOnOneHomePageNarrowsTheNextOne)
{
    const qint64 words = deckWithCards(kLongName, 3, 2);
    deckWithCards(QStringLiteral("日本語"), 1, 1);
    // Only the long-named deck carries label 3, so filtering narrows the list to that single deck.
    appprefs::store().setString("deckSet", QStringLiteral(R"({"%1":{"cover":"2","colorIndex":"3"}})").arg(words));
    auto* first = showHome();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->isVisible(); }));
    auto* button = first->findChild<LxDeckColorsPopWidget*>();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return button->popover() && button->popover()->isVisible(); }));
    QTest::mouseClick(button->popover()->findChild<QPushButton*>("colorEntry3"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(first) == QStringList { kLongName }; }));

    // The tab bar makes its page afresh each time it is shown: the choice outlives the page.
    auto* next = showHome();
    ASSERT_TRUE(testsupport::waitUntil([&] { return next->isVisible(); }));
    // The new page starts filtered without any click, so the selection is kept outside the page in
    // the app's screen state, the same state the delete test sets directly.
    EXPECT_TRUE(testsupport::waitUntil([&] { return names(next) == QStringList { kLongName }; }))
        << names(next).join(",").toStdString();
}

// The figures read from the review log on a worker are unknown until they arrive: the home
// shows "--" and leaves the count out of its sentence, never 0 studied days or 0 cards.
TEST_F(HomeScreenTest, FiguresStillBeingReadAreShownAsUnknown)
{
    const qint64 deck = deckWithCards(QStringLiteral("读中"), 2, 0);
    // Takes one of the deck's cards so that a review can be logged against it.
    const qint64 cid = db().queryOne("cards", "did = ?", { deck })->value("id").toLongLong();
    // One review stamped now, which makes one studied day and one studied card.
    db().insert("revlog",
        { { "id", TimeUtil::nowMilliseconds() }, { "cid", cid }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
            { "lastIvl", 0 }, { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    // The read's answer comes through the event loop: none has run since the home was made.
    auto* home = new Sarvi_HomeWidget;
    // The worker's answer has not arrived yet, so the day total shows "--" and the sentence leaves
    // out the card count.
    EXPECT_EQ(figure(home, "dayTotal"), "--");
    EXPECT_EQ(home->messageText(), QStringLiteral("您在Brilo学习的第1天"));
    // Pushing the page and waiting runs the event loop, which lets the worker's answer through.
    navigator->push(home);
    EXPECT_TRUE(testsupport::waitUntil([&] { return figure(home, "dayTotal") == "1"; }))
        << figure(home, "dayTotal").toStdString();
    EXPECT_EQ(home->messageText(), QStringLiteral("您在Brilo学习的第1天，共学习了1张卡片"));
}

TEST_F(HomeScreenTest, PendingChangesShowTheMarkAndStartTheAutomaticSync)
{
    // getKey answers with result_code 0, which stops the sync here; the test only needs to see
    // that the request was sent.
    server.on("POST", "/api/sync/getKey", FakeReply::json(R"({"result_code":0,"result_info":"test stop"})"));
    // syncStates true marks unsent changes. Together with auto sync and a logged-in session,
    // showing the home starts a sync and shows the "!" mark.
    appprefs::store().setBool("syncStates", true);
    LoginSession::setCurrent({ "token-501", 501 });
    // Switches to English so the summary sentence below is compared in English.
    globals::uiLanguageCode = "en";
    SyncPreferences(appprefs::store()).setAutoSync(true);
    auto* home = showHome();
    EXPECT_EQ(home->pendingSyncText(), "!");
    EXPECT_TRUE(testsupport::waitUntil([&] {
        for (const auto& request : server.requests())
            if (request.path == "/api/sync/getKey")
                return true;
        return false;
    }, 20000));
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return home->summarySentence() == "You have studied in Tolvane for 1 days and 0 cards"; }))
        << home->summarySentence().toStdString();
    EXPECT_EQ(home->messageText(), home->summarySentence());

    // Nothing waiting: no mark, no sync.
    appprefs::store().setBool("syncStates", false);
    globals::uiLanguageCode = "zh";
    // With nothing pending, loading again clears the mark.
    home->loadDecks();
    EXPECT_EQ(home->pendingSyncText(), QString());
}

TEST_F(HomeScreenTest, DeleteKeepsTheLastTopDeckAndDeletesAfterConfirmation)
{
    auto* home = showHome();
    ASSERT_EQ(names(home), QStringList({ "Default" }));
    // With only Default present, deletion is refused with a toast and no question is asked.
    home->deleteDecks(home->decks()[0].deckMap);
    EXPECT_TRUE(toasts().contains(changeLangeString("请至少保留一个记忆库")));

    // A filter that hides the other deck does not make the shown one the last.
    deckWithCards(QStringLiteral("词汇"), 1, 0);
    // Filtering by label 5 shows only Default while 词汇 also exists. Deletion is now allowed, so
    // the last-deck guard counts every deck, not just the ones shown.
    app().screenState().selectedDeckColorIndex = 5;
    appprefs::store().setString("deckSet", R"({"1":{"cover":"","colorIndex":"5"}})");
    home->loadDecks();
    ASSERT_EQ(names(home), QStringList({ "Default" }));
    // Clears the log so the toast check below sees only this deletion attempt.
    log->clear();
    home->deleteDecks(home->decks()[0].deckMap);
    QPushButton* ok = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (ok = window.findChild<QPushButton*>("confirmOk")) && ok->isVisible(); }));
    EXPECT_TRUE(toasts().isEmpty());
    // The question says what deleting a deck takes with it (not the wording for selected cards).
    QStringList shown;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    EXPECT_TRUE(shown.contains("All its sub-decks and cards will be deleted too")) << shown.join(" | ").toStdString();
    // The filter is reset before confirming, so the reload after deleting lists all remaining
    // decks, which is 词汇 alone.
    app().screenState().selectedDeckColorIndex = 0;
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home) == QStringList({ QStringLiteral("词汇") }); }));
    // The cards of the deleted Default deck go with it.
    EXPECT_EQ(db().count("cards", "did = 1"), 0);
}

TEST_F(HomeScreenTest, TheDeckRowsContextMenuEditsAndDeletesTheDeckLikeItsSlideInActions)
{
    deckWithCards(QStringLiteral("词汇"), 1, 0);
    auto* home = showHome();
    ASSERT_EQ(names(home).size(), 2);
    // Rows are QFrames whose object names start with deckRow and which carry the deck name in a
    // property.
    auto rowOf = [&](const QString& name) -> QWidget* {
        for (auto* frame : home->findChildren<QFrame*>())
            if (frame->objectName().startsWith("deckRow") && frame->property("deckName").toString() == name)
                return frame;
        return nullptr;
    };
    // Opens the row's menu the way the user does and returns it.
    auto openMenu = [&](QWidget* row, bool byKeyboard) -> QMenu* {
        if (byKeyboard) {
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(row, Qt::Key_Menu);
        } else {
            // A synthesised context-menu event at a point inside the row, with the matching global
            // position.
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10), row->mapToGlobal(QPoint(20, 10)));
            QCoreApplication::sendEvent(row, &click);
        }
        QMenu* menu = nullptr;
        // The menu is created as a child of the row named deckRowMenu and opens asynchronously.
        EXPECT_TRUE(testsupport::waitUntil([&] { return (menu = row->findChild<QMenu*>("deckRowMenu")) && menu->isVisible(); }));
        return menu;
    };
    // The same checks run for a right click and for the Menu key.
    for (bool byKeyboard : { false, true }) {
        SCOPED_TRACE(byKeyboard ? "Menu key" : "right click");
        QWidget* row = rowOf(QStringLiteral("词汇"));
        ASSERT_NE(row, nullptr);
        QMenu* menu = openMenu(row, byKeyboard);
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        EXPECT_EQ(texts, QStringList({ changeLangeString("编辑"), changeLangeString("删除") }));
        // Opening the menu must not also slide in the row's action panel.
        EXPECT_FALSE(row->findChild<QWidget*>("rowActions")->isVisible()) << "no slide-in panel with the menu";
        menu->findChild<QAction*>("deckRowMenuEdit")->trigger();
        // Triggering an action does not close the menu, so it is closed here so that it does not
        // stay over the editor.
        menu->close();
        LxCreatDeckWidget* editor = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (editor = qobject_cast<LxCreatDeckWidget*>(navigator->top())); }));
        EXPECT_EQ(editor->findChild<QLineEdit*>("deckNameField")->text(), QStringLiteral("词汇"));
        // A QPointer follows the editor's deletion after routerPop, so the next round starts with
        // the home back on top.
        QPointer<LxCreatDeckWidget> closing(editor);
        App::routerPop(editor);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == home && closing.isNull(); }));
    }

    QMenu* menu = openMenu(rowOf(QStringLiteral("词汇")), false);
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>("deckRowMenuDelete")->trigger();
    menu->close();
    QPushButton* ok = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (ok = window.findChild<QPushButton*>("confirmOk")) && ok->isVisible(); }));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home) == QStringList({ "Default" }); }));
}

TEST_F(HomeScreenTest, DeckEditorCreatesAndEditsADeckAndUploadsTheWholeMap)
{
    // Default already has cover 3 and label 2, and the upload has to carry this entry along with
    // the new deck's.
    appprefs::store().setString("deckSet", R"({"1":{"cover":"3","colorIndex":"2"}})");
    appprefs::store().setBool("uploadDeckSet", true);
    auto* home = showHome();
    // Waits for the start-up download, so it is already counted before clearRequests and cannot be
    // mistaken for the upload.
    ASSERT_TRUE(server.waitForRequests(1, 20000)); // the start-up download
    home->creatDecks(std::nullopt);
    LxCreatDeckWidget* editor = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (editor = qobject_cast<LxCreatDeckWidget*>(navigator->top())); }));
    // The spaces around the name are trimmed; the list shows it as 法语.
    editor->findChild<QLineEdit*>("deckNameField")->setText(QStringLiteral(" 法语 "));
    QTest::mouseClick(editor->findChild<QPushButton*>("colorChip4"), Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QToolButton*>("coverTile2"), Qt::LeftButton);
    server.clearRequests();
    QTest::mouseClick(editor->findChild<QPushButton*>("saveDeck"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == home; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains(QStringLiteral("法语")); }));
    const DecksModel created = home->decks().last();
    const QString id = QString::number(created.deckMap.value("id").toLongLong());
    // creatDeckIds records, as id strings, the decks that were created here.
    EXPECT_EQ(appprefs::store().getStringList("creatDeckIds"), QStringList({ id }));

    ASSERT_TRUE(server.waitForRequests(1, 20000));
    const auto upload = server.lastRequest();
    EXPECT_EQ(upload.path, "/api/resource/ResourceCoverImageSetup");
    // The request's param field holds the encoded whole map, and decoding it gives both decks'
    // entries.
    const QVariantMap sent = DeckSetStore::decode(upload.json().toMap().value("param").toString());
    EXPECT_EQ(sent, (QVariantMap { { "1", QVariantMap { { "cover", "3" }, { "colorIndex", "2" } } },
                         { id, QVariantMap { { "cover", "3" }, { "colorIndex", "4" } } } }));
    // Saving sends exactly one request: the map upload.
    EXPECT_EQ(server.requestCount(), 1);

    // Edit: the page opens with the deck's choices; a new label is saved under the same id.
    home->creatDecks(created);
    ASSERT_TRUE(testsupport::waitUntil([&] { return (editor = qobject_cast<LxCreatDeckWidget*>(navigator->top())); }));
    // The editor opens with the stored choices, label 4 and tile 2.
    EXPECT_EQ(editor->form().colorIndex, 4);
    EXPECT_EQ(editor->form().imageIndex, 2);
    EXPECT_EQ(editor->findChild<QLineEdit*>("deckNameField")->text(), QStringLiteral("法语"));
    QTest::mouseClick(editor->findChild<QPushButton*>("colorChip0"), Qt::LeftButton);
    server.clearRequests();
    QTest::mouseClick(editor->findChild<QPushButton*>("saveDeck"), Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(1, 20000));
    EXPECT_EQ(DeckSetStore::decode(server.lastRequest().json().toMap().value("param").toString()).value(id).toMap(),
        (QVariantMap { { "cover", "3" }, { "colorIndex", "0" } }));
    // Editing does not add the id to the created list a second time.
    EXPECT_EQ(appprefs::store().getStringList("creatDeckIds"), QStringList({ id }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == home; }));

    // A refused name keeps the page and what was typed.
    home->creatDecks(std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] { return (editor = qobject_cast<LxCreatDeckWidget*>(navigator->top())); }));
    editor->findChild<QLineEdit*>("deckNameField")->setText(QStringLiteral("法语"));
    QTest::mouseClick(editor->findChild<QPushButton*>("saveDeck"), Qt::LeftButton);
    // A name already in use is refused. The page stays on top and keeps the typed text.
    EXPECT_EQ(navigator->top(), editor);
    EXPECT_EQ(editor->findChild<QLineEdit*>("deckNameField")->text(), QStringLiteral("法语"));
}

TEST_F(HomeScreenTest, TheCoverUploadGoesThroughThePhotoSheetAndAFailedOneKeepsTheOldCover)
{
    struct Case {
        const char* name;
        bool serverUp;
        FakeReply reply;
        QString toast;
    };
    // Four ways the upload can fail. Each must end with its own toast and leave the cover as it
    // was.
    const Case cases[] = {
        { "server out of reach", false, FakeReply::json(QByteArray("{}")),
            changeLangeString(QStringLiteral("封面上传失败，请检查网络后重试")) },
        { "upload refused", true, FakeReply::json(R"({"result_code":0,"result_info":"文件过大"})"), QStringLiteral("文件过大") },
        { "reply without an address", true, FakeReply::json(R"({"result_code":1,"data":{}})"),
            changeLangeString(QStringLiteral("封面上传失败")) },
        { "server error", true, FakeReply::json(QByteArray("busy"), 503), changeLangeString(QStringLiteral("封面上传失败")) },
    };
    const qint64 id = deckWithCards(QStringLiteral("封面"), 1, 0);
    const QString key = QString::number(id);
    // A real PNG, so that the picked and cropped path names an existing image file.
    const QString picture = testenv::rootPath() + "/cropped-cover.png";
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(picture, "PNG"));
    }
    testsupport::FakePhotoPlatform platform;
    platform.pickAnswer = picture;
    platform.cropAnswer = picture;
    // Installs the fake for this scope, so the photo sheet goes to it instead of the system.
    PhotoPlatform::Override installed(&platform);
    auto* home = showHome();
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains(QStringLiteral("封面")); }));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the deck's entry and the other state each round, so one case's save cannot carry
        // into the next.
        appprefs::store().setString(
            "deckSet", QStringLiteral(R"({"%1":{"cover":"3","colorIndex":"2"}})").arg(key));
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey,
            c.serverUp ? server.baseUrl() : QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        server.on("POST", "/api/element/uploadedFile", c.reply);
        server.clearRequests();
        log->clear();
        platform.crops.clear();

        std::optional<DecksModel> model;
        for (const DecksModel& row : home->decks())
            if (row.deckMap.value("id").toLongLong() == id)
                model = row;
        ASSERT_TRUE(model.has_value());
        home->creatDecks(model);
        LxCreatDeckWidget* editor = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (editor = qobject_cast<LxCreatDeckWidget*>(navigator->top())); }));
        // The stored cover "3" opens as tile 2.
        ASSERT_EQ(editor->form().imageIndex, 2);
        // The first tap chooses the upload tile, the second opens the photo sheet.
        auto* tile = editor->findChild<QToolButton*>("uploadTile");
        QTest::mouseClick(tile, Qt::LeftButton);
        QTest::mouseClick(tile, Qt::LeftButton);
        SelectPhotoDialog* sheet = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (sheet = window.findChild<SelectPhotoDialog*>()); }));
        // The album choice asks the fake to pick an image and then crop it. The fake answers at
        // once, so the crop has been recorded before the check below runs.
        QTest::mouseClick(sheet->findChild<QPushButton*>("albumChoice"), Qt::LeftButton);
        EXPECT_EQ(platform.crops, QStringList { picture });
        // The upload runs asynchronously. The test waits up to 20 s until it is no longer
        // uploading and the case's toast has appeared.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !editor->isUploading() && toasts().contains(c.toast); }, 20000))
            << toasts().join('|').toStdString();
        // Only a reachable server can have recorded the upload request.
        if (c.serverUp) {
            EXPECT_EQ(server.requestsTo("/api/element/uploadedFile").size(), 1);
        }
        // After a failure the editor keeps the previous tile and has no custom cover address.
        EXPECT_EQ(editor->form().imageIndex, 2);
        EXPECT_TRUE(editor->form().customCoverUrl.isEmpty());

        QPointer<LxCreatDeckWidget> closing(editor);
        // Saving after the failure writes the old entry back unchanged, which the decode below
        // checks.
        QTest::mouseClick(editor->findChild<QPushButton*>("saveDeck"), Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == home && closing.isNull(); }));
        const QVariantMap stored = DeckSetStore::decode(appprefs::store().getString("deckSet").value_or(QString()));
        EXPECT_EQ(stored.value(key).toMap(), (QVariantMap { { "cover", "3" }, { "colorIndex", "2" } }));
    }
}

TEST_F(HomeScreenTest, TheLeaderboardOpensAsTheSideDrawerAndTheListTitleIsOurPicture)
{
    // An empty leaderboard is enough for the drawer to get its answer.
    server.on("GET", "/api/user/userStudyDayLeaderboards", FakeReply::json(R"({"result_code":1,"data":{"list":[]}})"));
    auto* home = showHome();
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->isVisible(); }));
    QTest::mouseClick(home->findChild<QToolButton*>("trendButton"), Qt::LeftButton);
    QPointer<LxStudyTrendWidget> board;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (board = window.findChild<LxStudyTrendWidget*>()) && board->isVisible(); }));
    // A drawer over the home, not a page instead of it: from the left edge, as tall as the window.
    EXPECT_EQ(navigator->top(), home);
    // OverlayRoute::of finds the overlay that hosts the board. A QPointer is used because closing
    // may delete it.
    QPointer<OverlayRoute> drawer = OverlayRoute::of(board);
    ASSERT_NE(drawer, nullptr);
    // The drawer slides in from the left, so the test waits until it settles at x 0.
    ASSERT_TRUE(testsupport::waitUntil([&] { return board->geometry().x() == 0; }));
    EXPECT_EQ(board->height(), window.height());
    EXPECT_LT(board->width(), window.width());
    EXPECT_GE(board->width(), 280);
    // Waits for the leaderboard reply, so that closing the drawer does not race the request.
    ASSERT_TRUE(testsupport::waitUntil([&] { return board->isAnswered(); }));
    // A tap beside the drawer closes it.
    QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(window.width() - 10, window.height() / 2));
    EXPECT_TRUE(testsupport::waitUntil([&] { return drawer.isNull() || !drawer->isVisible(); }));
    EXPECT_EQ(navigator->top(), home);

    // The back arrow in the drawer closes it too.
    QTest::mouseClick(home->findChild<QToolButton*>("trendButton"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return (board = window.findChild<LxStudyTrendWidget*>()) && board->isVisible(); }));
    drawer = OverlayRoute::of(board);
    auto* back = board->findChild<QPushButton*>("pageBack");
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_TRUE(testsupport::waitUntil([&] { return drawer.isNull() || !drawer->isVisible(); }));
    EXPECT_EQ(navigator->top(), home);

    // In Chinese the list title is a picture, another one over an empty list; else the words.
    auto* title = home->findChild<QLabel*>("listTitle");
    ASSERT_NE(title, nullptr);
    // In Chinese the list title is a pixmap, chosen by whether the list is empty and by the
    // label's device pixel ratio.
    globals::uiLanguageCode = QStringLiteral("zh");
    home->loadDecks();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !title->pixmap().isNull(); }));
    EXPECT_TRUE(title->text().isEmpty());
    // The picture for an empty list differs from the one for a list with decks.
    EXPECT_NE(Sarvi_HomeWidget::listTitlePicture(true, 1).toImage(), Sarvi_HomeWidget::listTitlePicture(false, 1).toImage());
    EXPECT_EQ(title->pixmap().toImage(), Sarvi_HomeWidget::listTitlePicture(home->decks().isEmpty(), title->devicePixelRatioF()).toImage());
    globals::uiLanguageCode = QStringLiteral("en");
    home->loadDecks();
    EXPECT_TRUE(testsupport::waitUntil([&] { return title->text() == "Decks List"; }));
    // Sets the language back to Chinese, which the other tests' Chinese sentences expect.
    globals::uiLanguageCode = QStringLiteral("zh");
}

TEST_F(HomeScreenTest, OfflineTheProgramsOwnRequestsToastNothingAndTheBarShowsOneQuietMark)
{
    // An unused local port makes every request fail, so the home is offline from the start.
    appprefs::store().setString(ServiceConfig::kServerBaseUrlKey,
        QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
    appprefs::store().setBool("uploadDeckSet", true);
    // A session is set so that the user-centre request is made and its failure is logged.
    LoginSession::setCurrent({ QStringLiteral("tok"), 7 });
    auto* home = showHome();
    auto* mark = home->findChild<QLabel*>("offlineMark");
    ASSERT_NE(mark, nullptr);
    // Both start-up requests fail as log lines, without toasts.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return log->contains("background request api/user/userCenter failed")
            && log->contains("background request api/resource/ResourceCoverImageContent failed");
    }));
    EXPECT_TRUE(mark->isVisible());
    // The bar's mark shows the offline word.
    EXPECT_EQ(mark->text(), changeLangeString("离线"));
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();

    // Saving a deck uploads the cover map: offline that is a log line too.
    const auto saveDeck = [&](const QString& name) {
        home->creatDecks(std::nullopt);
        LxCreatDeckWidget* editor = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (editor = qobject_cast<LxCreatDeckWidget*>(navigator->top())); }));
        editor->findChild<QLineEdit*>("deckNameField")->setText(name);
        QTest::mouseClick(editor->findChild<QPushButton*>("saveDeck"), Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == home; }));
    };
    log->clear();
    saveDeck(QStringLiteral("法语"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return log->contains("background request api/resource/ResourceCoverImageSetup failed"); }));
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
    EXPECT_TRUE(mark->isVisible());

    // The server answers again: the mark goes with the next reply.
    appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
    saveDeck(QStringLiteral("德语"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !mark->isVisible(); }));
    EXPECT_TRUE(toasts().isEmpty());
}

// The package entry takes a file of any name (the import itself says which it reads): the
// dialog opens on all files; the package suffixes, as the import takes them, come second.
TEST_F(HomeScreenTest, ThePackageEntryOpensItsDialogOnAllFiles)
{
    Sarvi_HomeWidget* home = showHome();
    // cancelFileDialog runs the call, cancels the file dialog it opens and reports what that
    // dialog showed; it is empty if no dialog appeared.
    const auto shown = testsupport::cancelFileDialog([&] { home->importApkg(); });
    ASSERT_TRUE(shown);
    // All files come first and are selected; the package suffixes are the second filter.
    const QStringList expected { changeLangeString("所有文件") + " (*)", "Anki (*.apkg *.colpkg *.1g *.bin)" };
    EXPECT_EQ(shown->nameFilters, expected);
    EXPECT_EQ(shown->selectedNameFilter, expected.first());
    EXPECT_EQ(shown->title, changeLangeString("导入"));
    EXPECT_EQ(navigator->top(), home) << "a cancelled choice opens nothing";
}

TEST_F(HomeScreenTest, ARowOpensTheDeckPageWhichStartsTheStudy)
{
    deckWithCards(QStringLiteral("数学"), 2, 0);
    auto* home = showHome();
    ASSERT_EQ(names(home).size(), 2);
    // Row names count from 1 in list order, so deckRow2 is 数学, the deck after Default.
    auto* row = home->findChild<QWidget*>("deckRow2");
    ASSERT_NE(row, nullptr);
    // Clicks the middle of the row.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    LxDeckDetailWidget* page = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page = qobject_cast<LxDeckDetailWidget*>(navigator->top())); }));
    EXPECT_EQ(page->deckModel().deckMap.value("name").toString(), QStringLiteral("数学"));
    QTest::mouseClick(page->findChild<QPushButton*>("startStudy"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return qobject_cast<LxStudyWidget*>(navigator->top()) != nullptr; }));
}

TEST_F(HomeScreenTest, TabShowsWhichRowHasTheFocusAndEnterOpensIt)
{
    // The app style provides the focus look. The window must be active to take keyboard focus, and
    // the wait allows up to 60 s for that.
    AppLook::apply(*qApp);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.isActiveWindow(); }, 60000));
    deckWithCards(QStringLiteral("数学"), 2, 0);
    auto* home = showHome();
    auto* row = home->findChild<QWidget*>("deckRow2");
    ASSERT_NE(row, nullptr);
    // A pixel 1 px in from the left edge of the row, where the focus colour shows.
    const QPoint edge(1, row->height() / 2);
    const QColor unfocused = row->grab().toImage().pixelColor(edge);

    // Tab walks the window's controls until it reaches the row.
    for (int i = 0; i < 40 && QApplication::focusWidget() != row; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : home, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), row);
    EXPECT_TRUE(AppLook::keyboardFocusShown());
    const QColor focused = row->grab().toImage().pixelColor(edge);
    EXPECT_NE(focused, unfocused);
    // Blue must exceed red by more than 60 for the colour to count as the focus blue.
    EXPECT_GT(focused.blue(), focused.red() + 60) << focused.name().toStdString() << " is not the focus blue";

    QTest::keyClick(row, Qt::Key_Return);
    LxDeckDetailWidget* page = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page = qobject_cast<LxDeckDetailWidget*>(navigator->top())); }));
    EXPECT_EQ(page->deckModel().deckMap.value("name").toString(), QStringLiteral("数学"));
}

TEST_F(HomeScreenTest, ADeckAddedBelowTheVisibleRowsIsScrolledIntoViewWhenRevealed)
{
    auto* home = showHome();
    auto* scroll = home->findChild<QScrollArea*>("homeScroll");
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll->viewport()->height() > 0; }));
    // Thirty decks named 词汇00 to 词汇29, with zero-padded numbers and no cards.
    for (int i = 0; i < 30; ++i)
        deckWithCards(QStringLiteral("词汇%1").arg(i, 2, 10, QLatin1Char('0')), 0, 0);
    const qint64 last = deckWithCards(QStringLiteral("词汇99"), 1, 0);
    // As after an import: the list is rebuilt and the new deck revealed at once.
    home->loadDecks();
    // Reveals the deck right after the rebuild, before any layout pass has run, so the scroll has
    // to wait for layout to happen.
    home->revealDeck(last);
    int index = -1;
    for (int i = 0; i < home->decks().size(); ++i)
        if (home->decks()[i].deckMap.value("id").toLongLong() == last)
            index = i;
    ASSERT_GE(index, 10) << "the deck must lie below the first screen";
    // A deck at list index i is shown in the row named deckRow(i+1).
    const QString rowName = QStringLiteral("deckRow%1").arg(index + 1);
    ASSERT_NE(home->findChild<QWidget*>(rowName), nullptr);
    // Shown: laid out below the first screen of the list, and scrolled to.
    const auto rowShown = [&] {
        const QWidget* row = home->findChild<QWidget*>(rowName);
        if (!row)
            return false;
        const QPoint top = row->mapTo(scroll->viewport(), QPoint(0, 0));
        // A row y larger than the viewport height means the row lies below the first screen. Its
        // top and bottom both falling inside the viewport means it has been scrolled fully into
        // view.
        return row->isVisible() && row->y() > scroll->viewport()->height() && top.y() >= 0
            && top.y() + row->height() <= scroll->viewport()->height();
    };
    EXPECT_TRUE(testsupport::waitUntil(rowShown)) << "scrolled to " << scroll->verticalScrollBar()->value();
}

TEST_F(HomeScreenTest, ClosingTheMessageBarKeepsItAwayAndRemembersTheDay)
{
    auto* home = showHome();
    // The message bar is shown on a fresh home page.
    EXPECT_TRUE(home->messageShown());
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return home->messageText() == QStringLiteral("您在Brilo学习的第1天，共学习了0张卡片"); }))
        << home->messageText().toStdString();
    QTest::mouseClick(home->findChild<QToolButton*>("messageClose"), Qt::LeftButton);
    EXPECT_FALSE(home->messageShown());
    EXPECT_FALSE(home->findChild<QWidget*>("messageBar")->isVisible());
    // Closing the bar stores the current day under ads_BannerDay.
    EXPECT_EQ(appprefs::store().getString("ads_BannerDay"), QString("2024-05-10"));
    home->loadDecks();
    // Loading again on the same day keeps the bar hidden.
    EXPECT_FALSE(home->findChild<QWidget*>("messageBar")->isVisible());
}

} // namespace
