/*
 * Checks that pages shown in the program follow changes written to the collection while they are
 * open, with no refresh asked for by the test. Each test opens a page on a Navigator inside a
 * window over the fixture's own collection. It then writes through a service: deck creation, card
 * actions, tags, backups, a package import, or a second database connection. Finally it polls with
 * testsupport::waitUntil until the page shows the stored state. CountingPage puts a
 * CollectionFollower on a bare widget to count refreshes and keep the last ChangeSet. Waits of
 * twice kCoalesceMs let any pending coalesced refresh fire before a test asserts that no more
 * came.
 */
#include "common/AppPreferences.h"
#include "common/Translations.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "component/CardView.h"
#include "component/CollectionFollower.h"
#include "component/Navigator.h"
#include "core/CollectionFixture.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/data/LxDataStudyInfoWidget.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckDetailNoteWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "page/home/DeckSettingRow.h"
#include "page/home/LxDeckDetailSettingWidget.h"
#include "page/home/LxDeckMoreSettingWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/tag/LxTagCardsWidget.h"
#include "page/tag/LxTagListWidget.h"
#include "service/cards/CardActions.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DeckMaintenance.h"
#include "service/decks/DeckOptionsEditor.h"
#include "service/decks/DecksService.h"
#include "service/import/PackageImportJob.h"
#include "service/notes/NoteTags.h"
#include "service/stats/StatsOverview.h"
#include "support/FakeServer.h"
#include "support/PackageMaker.h"
#include "support/QtWait.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

using testsupport::FakeReply;

namespace {

// A window with a page stack, as the program has, over a collection of its own.
class CollectionFollowTest : public CollectionTest {
protected:
    // Opens the collection first, so every later step reads it. Then points the service base URL
    // at the fake server and answers the two cover image requests. Last, it shows a 420×820 window
    // with a navigator over it, so pages pushed later can become visible.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        // Canned replies mean pages that ask for cover images are answered by the fake server
        // rather than the network.
        server.on("POST", "/api/resource/ResourceCoverImageSetup", FakeReply::json(R"({"result_code":1,"data":{}})"));
        server.on("GET", "/api/resource/ResourceCoverImageContent", FakeReply::json(R"({"result_code":0})"));
        window.resize(420, 820);
        navigator = new Navigator(&window);
        navigator->resize(420, 820);
        window.show();
    }
    // The navigator is deleted here, before the base teardown; the window that parents it is a
    // member and is destroyed only after this method returns.
    void TearDown() override
    {
        delete navigator;
        CollectionTest::TearDown();
    }

    // The navigator is handed the new page; the test keeps only a raw pointer to it.
    Sarvi_HomeWidget* showHome()
    {
        auto* home = new Sarvi_HomeWidget;
        navigator->push(home);
        return home;
    }
    // Returns the names in the order home->decks() gives them, read from each model's "name" key;
    // a model with no such key adds an empty string.
    static QStringList names(const Sarvi_HomeWidget* home)
    {
        QStringList shown;
        for (const DecksModel& model : home->decks())
            shown.append(model.deckMap.value("name").toString());
        return shown;
    }
    // A page that counts its refreshes and keeps what they were told.
    struct CountingPage {
        QWidget* widget = new QWidget;
        int refreshes = 0;
        ChangeSet seen;
        CollectionFollower* follower = nullptr;
        // The wants default to an empty Wants; APageOnlyHearsTheChangesItWants passes a predicate
        // that returns changes.decks.
        explicit CountingPage(CollectionFollower::Wants wants = {})
        {
            follower = new CollectionFollower(widget, [this](const ChangeSet& changes) {
                ++refreshes;
                seen = changes;
            }, std::move(wants));
        }
        ~CountingPage() { delete widget; }
    };

    // A package with one deck "导入" of `count` notes, each with a card.
    QString package(int count)
    {
        // Deck id 71 uses option group 5 and note type 61. Note i gets id 1000+i and card id
        // 500000+i, so package(3) makes notes 1000–1002 with cards 500000–500002, all in deck 71.
        testpackage::Collection c;
        c.decks = OJson { { "71", testpackage::deck(71, "导入", 5) } };
        c.models = OJson { { "61", testpackage::model(61, "Vocab") } };
        c.dconf = OJson { { "5", testpackage::group(5, "pkg") } };
        for (int i = 0; i < count; ++i) {
            c.notes.append(testpackage::note(1000 + i, 61, QStringLiteral("词%1").arg(i)));
            c.cards.append(testpackage::card(500000 + i, 1000 + i, 71));
        }
        // The path is the same on every call, so each call overwrites the package written before
        // it.
        const QString folder = QDir::tempPath() + "/follow-packages";
        QDir().mkpath(folder);
        const QString path = folder + "/deck.apkg";
        // The zip holds the built database as collection.anki2 and an empty JSON object as the
        // media map.
        testpackage::writeZip(path, { { "collection.anki2", testpackage::database(c) }, { "media", "{}" } });
        return path;
    }

    // Shows the page on top of the stack, as the program opens it.
    template <typename Page>
    Page* open(Page* page)
    {
        // EXPECT rather than ASSERT lets the page be returned even if the wait for visibility
        // times out, so the caller's own checks report the failure.
        navigator->push(page);
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->isVisible(); }));
        return page;
    }
    qint64 noteOf(qint64 cardId) { return card(cardId).value("nid").toLongLong(); }
    // A review of the card an hour ago, written on a connection of its own as a sync pull writes,
    // and announced as such a writer announces it.
    void reviewElsewhere(qint64 cardId)
    {
        // A second DbService on the same file writes the row outside the program's own connection.
        // ASSERT_NE inside this void helper only returns from the helper, not from the test.
        std::unique_ptr<DbService> other = DbService::open(db().path()).data;
        ASSERT_NE(other, nullptr);
        // The revlog id is a millisecond time one hour (3600 × 1000) before now(); ease 3 with
        // type 1.
        other->insert("revlog",
            { { "id", now() - 3600 * 1000LL }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
        // Closes the other connection before the announcement, so announceAll runs only after that
        // connection is gone.
        other.reset();
        // The change is announced through the program's own db(), not through the connection that
        // wrote it.
        CollectionChanges::announceAll(db());
    }

    // Fake HTTP server whose base URL SetUp stores in the app preferences.
    testsupport::FakeServer server;
    // Parent of the navigator; being a member, it outlives TearDown.
    QWidget window;
    // Owned raw pointer, deleted in TearDown.
    Navigator* navigator = nullptr;
};

} // namespace

// The import runs on its worker. The test waits for `finished` first and for the home list
// separately, so the list may catch up after the job has reported.
TEST_F(CollectionFollowTest, APackageImportedOnItsWorkerShowsInTheHomeListByItself)
{
    Sarvi_HomeWidget* home = showHome();
    ASSERT_FALSE(names(home).contains("导入"));

    // The setup comes from forProgram with the app core and an empty second argument.
    PackageImportJob job(package(3), PackageImportJob::Setup::forProgram(AppCore::instance(), {}));
    bool finished = false;
    QObject::connect(&job, &PackageImportJob::finished, [&] { finished = true; });
    job.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains("导入"); }));
    // The cached col row must match the stored one after the import, not the value it had before.
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
}

TEST_F(CollectionFollowTest, ARestoredBackupShowsInTheHomeListByItself)
{
    // The deck exists when the backup is taken and is then deleted, so only the restore can bring
    // it back to the home list.
    const qint64 kept = createDeck("备份里的");
    addCard(kept, 0);
    const ResultOf<QString> backup = CollectionBackups::create(db());
    ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
    DecksService::Progress progress;
    // A do-nothing dismiss callback is set so deletedecks has one to call.
    progress.dismiss = [] {};
    ASSERT_TRUE(DecksService(AppCore::instance().db()).deletedecks("备份里的", progress).ok());

    Sarvi_HomeWidget* home = showHome();
    ASSERT_FALSE(names(home).contains("备份里的"));
    std::optional<ResultOf<QString>> restored;
    // Only the backup's file name is passed, with the window as parent; progress is ignored and
    // the result is kept in an optional.
    CollectionBackups::startRestore(
        db(), QFileInfo(backup.data).fileName(), &window, [](int) {},
        [&](const ResultOf<QString>& result) { restored = result; });
    // Waits until the result callback has run, then checks success before waiting on the home
    // list.
    ASSERT_TRUE(testsupport::waitUntil([&] { return restored.has_value(); }));
    ASSERT_TRUE(restored->ok()) << restored->message.toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains("备份里的"); }));
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
}

// Twenty-one commits (one deck, twenty cards) follow one another. The test expects exactly one
// refresh whose ChangeSet has both decks and cards set.
TEST_F(CollectionFollowTest, ABurstOfCommitsRefreshesOnceWithEverythingItChanged)
{
    CountingPage page;
    navigator->push(page.widget);
    const qint64 deck = createDeck("一");
    for (int i = 0; i < 20; ++i)
        addCard(deck, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.refreshes == 1; }));
    // Waiting past twice the coalescing window shows that no second refresh follows the first.
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_TRUE(page.seen.decks);
    EXPECT_TRUE(page.seen.cards);
}

TEST_F(CollectionFollowTest, APageOnlyHearsTheChangesItWants)
{
    // The predicate is true only when decks changed. Creating the deck refreshes once, and adding
    // a card alone must not refresh again.
    CountingPage page([](const ChangeSet& changes) { return changes.decks; });
    navigator->push(page.widget);
    const qint64 deck = createDeck("一");
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.refreshes == 1; }));
    addCard(deck, 0);
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 1);
}

TEST_F(CollectionFollowTest, APageBehindAnotherRefreshesWhenItIsShownAgain)
{
    // The page is pushed under another widget, so a change hits it while it is hidden.
    CountingPage page;
    navigator->push(page.widget);
    auto* above = new QWidget;
    navigator->push(above);
    createDeck("一");
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    // Hidden, it does not refresh but keeps the change as pending.
    EXPECT_EQ(page.refreshes, 0);
    EXPECT_TRUE(page.follower->pending());

    // Back on top: read before it is painted, once.
    navigator->pop(above);
    // Checked right after pop with no wait, so the refresh must happen while the page is shown
    // again.
    EXPECT_EQ(page.refreshes, 1);
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 1);
}

TEST_F(CollectionFollowTest, APageThatReadItselfIsNotRefreshedAgain)
{
    CountingPage page;
    navigator->push(page.widget);
    createDeck("一");
    // settled() is called after the change but before the coalescing timer fires; the test expects
    // it to drop the pending refresh.
    page.follower->settled();
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 0);
}

TEST_F(CollectionFollowTest, TheHomeListFollowsADeckMadeElsewhere)
{
    Sarvi_HomeWidget* home = showHome();
    ASSERT_FALSE(names(home).contains("别处"));
    // The deck is made through the fixture, not through the home page.
    createDeck("别处");
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains("别处"); }));
}

TEST_F(CollectionFollowTest, TheCardSearchSheetDropsACardDeletedWhileItIsOpen)
{
    const qint64 deck = createDeck("搜索");
    const qint64 kept = addCard(deck, 0);
    const qint64 deleted = addCard(deck, 0);
    // The pick callback does nothing; the test reads only the rows the sheet shows.
    auto* sheet = open(new LxTotalSearchCardWidget([](const QVariantMap&) {}));
    auto shownIds = [sheet] {
        QList<qint64> ids;
        for (const QVariantMap& row : sheet->cards())
            ids << row.value("id").toLongLong();
        return ids;
    };
    ASSERT_TRUE(shownIds().contains(deleted));

    // The card is deleted by a service while the sheet stays open; the other card must remain
    // listed.
    ASSERT_TRUE(CardActions(db()).deleteCard(deleted));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownIds().contains(deleted); }));
    EXPECT_TRUE(shownIds().contains(kept));
}

TEST_F(CollectionFollowTest, TheTagPickerShowsATagAddedWhileItIsOpenAndDropsOneNoLongerHeld)
{
    const qint64 deck = createDeck("标签");
    const qint64 first = addCard(deck, 0);
    const qint64 second = addCard(deck, 0);
    ASSERT_TRUE(NoteTags::addTag(db(), noteOf(first), "旧").ok());
    auto* picker = open(new LxTagListWidget([](const QString&) {}, [] {}));
    // Only the first card's note carries 旧 when the picker opens.
    ASSERT_TRUE(picker->chipTexts().contains("旧"));

    ASSERT_TRUE(NoteTags::addTag(db(), noteOf(second), "新").ok());
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->chipTexts().contains("新"); }));
    // A tag already shown keeps its position ahead of one that arrives later.
    EXPECT_EQ(picker->chipTexts().indexOf("旧") < picker->chipTexts().indexOf("新"), true)
        << "a tag shown already keeps its place";

    // Deleting the first card is expected to leave 旧 on no note, so its chip goes while 新 stays.
    ASSERT_TRUE(CardActions(db()).deleteCard(first));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !picker->chipTexts().contains("旧"); }));
    EXPECT_TRUE(picker->chipTexts().contains("新"));
}

TEST_F(CollectionFollowTest, TheTagCardsSheetCountsACardTaggedWhileItIsOpen)
{
    const qint64 deck = createDeck("标签");
    const qint64 first = addCard(deck, 0);
    const qint64 second = addCard(deck, 0);
    ASSERT_TRUE(NoteTags::addTag(db(), noteOf(first), "动物").ok());
    // The sheet starts from the cards that had the tag when it opened, so 1 card.
    auto* sheet = open(new LxTagCardsWidget(NoteTags::cardsWithTag(db(), "动物"), "动物"));
    ASSERT_EQ(sheet->cardsList()->size(), 1);

    ASSERT_TRUE(NoteTags::addTag(db(), noteOf(second), "动物").ok());
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->cardsList()->size() == 2; }));
    // The grown list keeps id order: first, then second.
    EXPECT_EQ(sheet->cardsList()->ids(), QList<qint64>({ first, second }));
    // The subtitle shows the translated "共 " followed by the new count, 2.
    EXPECT_TRUE(sheet->subtitle()->text().contains(changeLangeString("共 ") + "2")) << sheet->subtitle()->text().toStdString();
}

TEST_F(CollectionFollowTest, ThePracticeListShowsACardFlaggedWhileItIsOpenInItsClass)
{
    const qint64 deck = createDeck("筛选");
    const qint64 flagged = addCard(deck, 0);
    addCard(deck, 0);
    // Type 1 sorts by flag; class 0 holds the red flag.
    auto* page = open(new LxDeckAnswerTypeWidget(nullptr, 1));
    ASSERT_FALSE(page->selectTypeCards()->ids().contains(flagged));
    const QString countBefore = page->chipText(0);

    // Flag 1 is the red flag named in the comment above, so the card should land in class 0.
    CardActions(db()).setFlag(flagged, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->selectTypeCards()->ids().contains(flagged); }));
    // The selected class stays 0 while the list refreshes.
    EXPECT_EQ(page->typeIndex(), 0);
    EXPECT_NE(page->chipText(0), countBefore);
    // The grid and the class list must agree in size after the refresh.
    EXPECT_EQ(page->grid()->count(), page->selectTypeCards()->size());
}

TEST_F(CollectionFollowTest, TheStudyRecordShowsAReviewWrittenOnAnotherConnection)
{
    const qint64 cardId = addCard(createDeck("记录"), 0);
    auto* page = open(new LxEasyStudyDataWidget);
    // The first load finishes before the baseline is read, so the later check compares against a
    // complete load.
    ASSERT_TRUE(testsupport::waitUntil([page] { return !page->isLoading(); }));
    auto shown = [page] {
        QList<qint64> ids;
        for (const QVariantMap& row : page->dayCards()->toList())
            ids << row.value("id").toLongLong();
        return ids;
    };
    ASSERT_FALSE(shown().contains(cardId));
    ASSERT_FALSE(page->heatValues().contains(QDate(2024, 5, 10)));

    reviewElsewhere(cardId);
    // Both conditions are required, so a reload still in progress cannot pass by showing stale
    // rows.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isLoading() && shown().contains(cardId); }));
    // The first review of a day counts 20 on the map.
    EXPECT_EQ(page->heatValues().value(QDate(2024, 5, 10)), 20);
}

TEST_F(CollectionFollowTest, TheStatisticsTabCountsAReviewWrittenOnAnotherConnection)
{
    const qint64 cardId = addCard(createDeck("统计"), 0);
    auto* stats = open(new LxDataRelogWidget);
    ASSERT_TRUE(testsupport::waitUntil([stats] { return !stats->isLoading(); }));
    // scopeRows is read after loading as the baseline.
    const qint64 before = stats->infoPage()->overview().scopeRows;

    reviewElsewhere(cardId);
    // One revlog row written elsewhere must raise scopeRows by exactly one.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !stats->isLoading() && stats->infoPage()->overview().scopeRows == before + 1; }));
}

TEST_F(CollectionFollowTest, TheCardSearchFollowsCardsAddedAndDeletedElsewhereInItsChosenOrder)
{
    const qint64 deck = createDeck("查找");
    const qint64 first = addCard(deck, 0);
    const qint64 second = addCard(deck, 0);
    auto* page = open(new LxDeckSeachWidget);
    // After the toggle, newer cards come first: second before first.
    page->toggleSortOrder();
    QList<qint64> expected = page->cards()->ids();
    ASSERT_EQ(expected.mid(0, 2), QList<qint64>({ second, first }));

    const qint64 added = addCard(deck, 0);
    ASSERT_TRUE(CardActions(db()).deleteCard(first));
    // The expected list is rebuilt by hand: the deleted card is removed, and the added card goes
    // in front because the order is descending.
    expected.removeOne(first);
    expected.prepend(added);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cards()->ids() == expected; }));
    // The refresh must keep the descending order chosen before.
    EXPECT_TRUE(page->descending());
    EXPECT_EQ(page->grid()->count(), expected.size());
    // The count text is built from the translated "共 ", the size, a space and the translated
    // "张卡片".
    EXPECT_EQ(page->countText(), changeLangeString("共 ") + QString::number(expected.size()) + " " + changeLangeString("张卡片"));
}

TEST_F(CollectionFollowTest, ThePagerFollowsItsShownCardEditedFlaggedAndDeletedElsewhere)
{
    const qint64 deck = createDeck("翻页");
    const qint64 shown = addCard(deck, 0);
    const qint64 next = addCard(deck, 0);
    auto rows = std::make_shared<QList<QVariantMap>>(QList<QVariantMap> { card(shown), card(next) });
    LxReviewCardsWidget::Options options;
    // Zero delays make reading and page turns immediate, so the waits below depend only on the
    // refresh.
    options.readDelayMs = 0;
    options.turnMs = 0;
    auto* pager = open(new LxReviewCardsWidget(std::make_shared<CardRows>(rows), 0, {}, options));
    CardView* view = pager->shownCardView();
    ASSERT_NE(view, nullptr);
    // The first load of the card view gets up to 60000 ms.
    ASSERT_TRUE(testsupport::waitUntil([view] { return view->viewCard().has_value(); }, 60000));
    ASSERT_FALSE(view->viewCard()->value("qfmt").toString().contains("改过的问题"));

    // The note edited elsewhere: the shown view reads it again.
    db().update("notes", { { "flds", QStringLiteral("改过的问题\x1f答") }, { "mod", now() / 1000 } }, "id = ?",
        { noteOf(shown) });
    ASSERT_TRUE(testsupport::waitUntil(
        [view] { return view->viewCard()->value("qfmt").toString().contains("改过的问题"); }));

    // Flagged elsewhere: the pager's row is the stored one.
    CardActions(db()).setFlag(shown, 2);
    // The pager's current row must be the stored row, flags 2.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->currentCardMap().value("flags").toInt() == 2; }));

    // Deleted elsewhere: it leaves the list and its neighbour is shown.
    ASSERT_TRUE(CardActions(db()).deleteCard(shown));
    // The list goes from 2 to 1, the neighbour becomes current, and the position reads "1/1".
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->cardList()->size() == 1; }));
    EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), next);
    EXPECT_EQ(pager->positionText(), "1/1");
}

TEST_F(CollectionFollowTest, TheDeckPagesRemarksTabAndThePagerShowARemarkWrittenElsewhere)
{
    const qint64 deck = createDeck("笔记");
    const qint64 shown = addCard(deck, 0);
    auto* page = open(new LxDeckDetailWidget(deck));
    // The remarks tab is opened before the remark is written, so the tab must follow the change
    // while it is shown.
    page->setTabIndex(LxDeckDetailWidget::NotesTab);
    LxDeckDetailNoteWidget* notes = page->notesTab();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->remarkList().isEmpty());
    auto marksShown = [notes] {
        return notes->remarkList().size() == 1 ? notes->remarkList().first().value("marks").toString() : QString();
    };

    // Written through the card actions, as another screen of the program writes it.
    CardActions actions(db());
    // Passing nullopt as the previous remark creates a new one; the returned remark is passed at
    // the second save to change that same remark.
    const std::optional<QVariantMap> remark = actions.saveRemark(shown, noteOf(shown), std::nullopt, "别处写的");
    ASSERT_TRUE(remark.has_value());
    ASSERT_TRUE(testsupport::waitUntil([&] { return marksShown() == "别处写的"; }));

    auto rows = std::make_shared<QList<QVariantMap>>(QList<QVariantMap> { card(shown) });
    // The pager opens over the deck page with the remark already stored, so it must show it from
    // the start.
    auto* pager = open(new LxReviewCardsWidget(rows));
    auto pagerMarks = [pager] {
        return pager->currentRemarksMap() ? pager->currentRemarksMap()->value("marks").toString() : QString();
    };
    ASSERT_EQ(pagerMarks(), "别处写的");
    ASSERT_TRUE(actions.saveRemark(shown, noteOf(shown), remark, "又改了").has_value());
    ASSERT_TRUE(testsupport::waitUntil([&] { return pagerMarks() == "又改了"; }));

    // The deck page was behind the pager during the second save; once it is shown again, it must
    // show the latest text.
    navigator->pop(pager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return marksShown() == "又改了"; }));
}

TEST_F(CollectionFollowTest, ThePagerShowsACardChangedOrDeletedElsewhereAsStoredWhenItPagesToIt)
{
    const qint64 deck = createDeck("翻到");
    const qint64 shown = addCard(deck, 0);
    const qint64 changed = addCard(deck, 0);
    const qint64 deleted = addCard(deck, 0);
    const qint64 last = addCard(deck, 0);
    auto rows = std::make_shared<QList<QVariantMap>>(
        QList<QVariantMap> { card(shown), card(changed), card(deleted), card(last) });
    LxReviewCardsWidget::Options options;
    options.readDelayMs = 0;
    options.turnMs = 0;
    auto* pager = open(new LxReviewCardsWidget(std::make_shared<CardRows>(rows), 0, {}, options));

    // All three writes happen before the pager pages on, while it still shows the first card.
    CardActions actions(db());
    actions.setFlag(changed, 4);
    ASSERT_TRUE(actions.suspendCard(changed));
    ASSERT_TRUE(actions.deleteCard(deleted));
    // The pager has heard the change (it re-read its shown card) before it pages on.
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    ASSERT_EQ(pager->currentCardMap().value("id").toLongLong(), shown);

    // Paging to 1 must show the stored row: flag 4, queue -1 after the suspend.
    pager->animateToPage(1);
    EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), changed);
    EXPECT_EQ(pager->currentCardMap().value("flags").toInt(), 4);
    EXPECT_EQ(pager->currentCardMap().value("queue").toInt(), -1);
    // The shared list the caller passed in must hold that stored row too.
    EXPECT_EQ(rows->at(1), pager->currentCardMap()) << "the caller's list holds the stored row too";

    // The next card is gone: it leaves the list and the pager shows the one after it.
    pager->animateToPage(2);
    EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), last);
    EXPECT_EQ(pager->cardList()->size(), 3);
    EXPECT_EQ(pager->positionText(), "3/3");
}

TEST_F(CollectionFollowTest, ThePracticeOfChosenCardsFollowsItsShownCardAndMovesOnWhenItIsDeletedElsewhere)
{
    const qint64 deck = createDeck("练习");
    const qint64 shown = addCard(deck, 0);
    const qint64 next = addCard(deck, 0);
    LxSelectedStudyWidget::Options options;
    // A zero read delay makes each card's read immediate.
    options.readDelayMs = 0;
    auto* page = open(new LxSelectedStudyWidget(QList<QVariantMap> { card(shown), card(next) }, options));
    ASSERT_EQ(page->run().currentCardId(), shown);

    CardActions(db()).setFlag(shown, 3);
    // Flagging the shown card updates it in place; the run stays on card number 1.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->currentCard().value("flags").toInt() == 3; }));
    EXPECT_EQ(page->run().currentNumber(), 1);

    ASSERT_TRUE(CardActions(db()).deleteCard(shown));
    // Deleting the shown card moves the run on to the next card, numbered 2, with its answer
    // hidden.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->run().currentCardId() == next; }));
    EXPECT_EQ(page->run().currentNumber(), 2);
    EXPECT_FALSE(page->isAnswerShown());
}

TEST_F(CollectionFollowTest, ThePracticeOfChosenCardsShowsTheCardsItComesToAsStored)
{
    const qint64 deck = createDeck("练到");
    const qint64 shown = addCard(deck, 0);
    const qint64 deleted = addCard(deck, 0);
    const qint64 changed = addCard(deck, 0);
    LxSelectedStudyWidget::Options options;
    options.readDelayMs = 0;
    auto* page = open(new LxSelectedStudyWidget(QList<QVariantMap> { card(shown), card(deleted), card(changed) }, options));
    ASSERT_EQ(page->run().currentCardId(), shown);

    CardActions actions(db());
    // The deleted card sits between the shown card and the changed one; the changed card gets flag
    // 5 and is suspended.
    ASSERT_TRUE(actions.deleteCard(deleted));
    actions.setFlag(changed, 5);
    ASSERT_TRUE(actions.suspendCard(changed));
    // The page has heard the change before it moves on.
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    ASSERT_EQ(page->run().currentCardId(), shown);

    page->onTapShowAnswer();
    // Answering Learned moves past the deleted card to the changed one and counts one right
    // answer.
    page->onAnswer(SelectedStudyRun::Learned);
    EXPECT_EQ(page->run().currentCardId(), changed) << "the deleted card is passed over";
    EXPECT_EQ(page->currentCard().value("flags").toInt(), 5);
    EXPECT_EQ(page->currentCard().value("queue").toInt(), -1);
    EXPECT_EQ(page->run().rightCount(), 1);
}

TEST_F(CollectionFollowTest, TheDeckOptionScreensShowTheirGroupChangedElsewhere)
{
    using Member = DeckOptionsEditor::Member;
    const qint64 deck = createDeck("选项");
    // The record is read once and serves both the advanced screen and the option group id.
    const QVariantMap record = *DeckMaintenance::readDeckRecord(db(), deck).data;
    // Both writes target this group, the one the deck's record names in "conf".
    const QVariant conf = record.value("conf");
    // Each case names a screen, builds it, reads the shown value, writes a new one elsewhere, and
    // gives the value the screen should then show.
    const struct {
        const char* screen;
        std::function<QWidget*()> make;
        std::function<QString(QWidget*)> shown;
        std::function<ResultOf<bool>()> write;
        QString expected;
    } cases[] = {
        { "options", [&] { return new LxDeckDetailSettingWidget(deck); },
            [](QWidget* page) { return page->findChild<DeckSettingRow*>("newLimitRow")->value(); },
            [&] { return DeckOptionsEditor::setDailyLimit(db(), conf, 0, "33"); }, "33" },
        { "advanced", [&] { return new LxDeckMoreSettingWidget(record); },
            [](QWidget* page) { return static_cast<LxDeckMoreSettingWidget*>(page)->shownValue(Member::EasyBonus); },
            [&] { return DeckOptionsEditor::setMember(db(), conf, Member::EasyBonus, "142"); }, "142" },
    };
    for (const auto& c : cases) {
        QWidget* page = open(c.make());
        // Checks that the screen does not already show the expected value, so that a later match
        // shows it followed the write.
        ASSERT_NE(c.shown(page), c.expected) << c.screen;
        const ResultOf<bool> written = c.write();
        ASSERT_TRUE(written.ok()) << c.screen << written.message.toStdString();
        // EXPECT rather than ASSERT lets the page be popped and the next case run even if this
        // wait fails.
        EXPECT_TRUE(testsupport::waitUntil([&] { return c.shown(page) == c.expected; })) << c.screen;
        navigator->pop(page);
    }
}
