#include "common/AppPreferences.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "component/CollectionFollower.h"
#include "component/Navigator.h"
#include "core/CollectionFixture.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DecksService.h"
#include "service/import/PackageImportJob.h"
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
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        server.on("POST", "/api/resource/ResourceCoverImageSetup", FakeReply::json(R"({"result_code":1,"data":{}})"));
        server.on("GET", "/api/resource/ResourceCoverImageContent", FakeReply::json(R"({"result_code":0})"));
        window.resize(420, 820);
        navigator = new Navigator(&window);
        navigator->resize(420, 820);
        window.show();
    }
    void TearDown() override
    {
        delete navigator;
        CollectionTest::TearDown();
    }

    Sarvi_HomeWidget* showHome()
    {
        auto* home = new Sarvi_HomeWidget;
        navigator->push(home);
        return home;
    }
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
        testpackage::Collection c;
        c.decks = OJson { { "71", testpackage::deck(71, "导入", 5) } };
        c.models = OJson { { "61", testpackage::model(61, "Vocab") } };
        c.dconf = OJson { { "5", testpackage::group(5, "pkg") } };
        for (int i = 0; i < count; ++i) {
            c.notes.append(testpackage::note(1000 + i, 61, QStringLiteral("词%1").arg(i)));
            c.cards.append(testpackage::card(500000 + i, 1000 + i, 71));
        }
        const QString folder = QDir::tempPath() + "/follow-packages";
        QDir().mkpath(folder);
        const QString path = folder + "/deck.apkg";
        testpackage::writeZip(path, { { "collection.anki2", testpackage::database(c) }, { "media", "{}" } });
        return path;
    }

    testsupport::FakeServer server;
    QWidget window;
    Navigator* navigator = nullptr;
};

} // namespace

TEST_F(CollectionFollowTest, APackageImportedOnItsWorkerShowsInTheHomeListByItself)
{
    Sarvi_HomeWidget* home = showHome();
    ASSERT_FALSE(names(home).contains("导入"));

    PackageImportJob job(package(3), PackageImportJob::Setup::forProgram(AppCore::instance()));
    bool finished = false;
    QObject::connect(&job, &PackageImportJob::finished, [&] { finished = true; });
    job.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains("导入"); }));
    EXPECT_EQ(globals::cachedColRow, colRow());
}

TEST_F(CollectionFollowTest, ARestoredBackupShowsInTheHomeListByItself)
{
    const qint64 kept = createDeck("备份里的");
    addCard(kept, 0);
    const ResultOf<QString> backup = CollectionBackups::create(db());
    ASSERT_TRUE(backup.ok()) << backup.message.toStdString();
    DecksService::Progress progress;
    progress.dismiss = [] {};
    ASSERT_TRUE(DecksService(AppCore::instance().db()).deletedecks("备份里的", progress).ok());

    Sarvi_HomeWidget* home = showHome();
    ASSERT_FALSE(names(home).contains("备份里的"));
    std::optional<ResultOf<QString>> restored;
    CollectionBackups::startRestore(
        db(), QFileInfo(backup.data).fileName(), &window, [](int) {},
        [&](const ResultOf<QString>& result) { restored = result; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return restored.has_value(); }));
    ASSERT_TRUE(restored->ok()) << restored->message.toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains("备份里的"); }));
    EXPECT_EQ(globals::cachedColRow, colRow());
}

TEST_F(CollectionFollowTest, ABurstOfCommitsRefreshesOnceWithEverythingItChanged)
{
    CountingPage page;
    navigator->push(page.widget);
    const qint64 deck = createDeck("一");
    for (int i = 0; i < 20; ++i)
        addCard(deck, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.refreshes == 1; }));
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_TRUE(page.seen.decks);
    EXPECT_TRUE(page.seen.cards);
}

TEST_F(CollectionFollowTest, APageOnlyHearsTheChangesItWants)
{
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
    CountingPage page;
    navigator->push(page.widget);
    auto* above = new QWidget;
    navigator->push(above);
    createDeck("一");
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 0);
    EXPECT_TRUE(page.follower->pending());

    // Back on top: read before it is painted, once.
    navigator->pop(above);
    EXPECT_EQ(page.refreshes, 1);
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 1);
}

TEST_F(CollectionFollowTest, APageThatReadItselfIsNotRefreshedAgain)
{
    CountingPage page;
    navigator->push(page.widget);
    createDeck("一");
    page.follower->settled();
    ASSERT_TRUE(testsupport::waitPastTimers(CollectionFollower::kCoalesceMs * 2));
    EXPECT_EQ(page.refreshes, 0);
}

TEST_F(CollectionFollowTest, TheHomeListFollowsADeckMadeElsewhere)
{
    Sarvi_HomeWidget* home = showHome();
    ASSERT_FALSE(names(home).contains("别处"));
    createDeck("别处");
    ASSERT_TRUE(testsupport::waitUntil([&] { return names(home).contains("别处"); }));
}
