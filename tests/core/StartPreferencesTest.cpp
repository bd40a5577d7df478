/*
 * Tests how loadStartPreferences turns a fresh or filled preferences file into a StartPreferences
 * result, and how it fills the typed settings readers and the global LoginSession. It also tests
 * how clearSession ends a session. Each test gets its own Preferences object, backed by a JSON
 * file in a new temporary directory. The global state is reset around every test, so LoginSession
 * and UserInfoSingleton values never carry over from one test to the next.
 */
#include "common/StartPreferences.h"
#include "common/LoginSession.h"
#include "common/Preferences.h"
#include "common/UserInfoSingleton.h"
#include "service/home/DeckSetPreferences.h"
#include "service/study/StudyPreferences.h"
#include "service/sync/SyncPreferences.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class StartPreferencesTest : public testing::Test
{
protected:
    // The reset runs on both sides of each test because the login session and user profile are
    // process-wide singletons. Without it, one test's token or user name would show up in the next
    // test.
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }
    // dir must be declared before sp: members are built in declaration order, and sp's file path
    // is taken from dir.path().
    QTemporaryDir dir;
    Preferences sp { dir.path() + "/preferences.json" };
};

TEST_F(StartPreferencesTest, FirstStartWritesTheTwoDefaultsAndKeepsInitialGlobals)
{
    // The preferences file is empty here, so this is a first start.
    const StartPreferences stored = loadStartPreferences(sp);
    EXPECT_FALSE(stored.launchShown);
    EXPECT_FALSE(stored.hasSession);
    EXPECT_EQ(sp.getBool("backCoverShow"), true);
    EXPECT_EQ(sp.getBool("audioReadAutoToBackEnable"), true);
    // Exactly two keys are stored. The other typed settings below report their fallback values
    // without writing anything to the file.
    EXPECT_EQ(sp.getKeys().size(), 2);

    // These are the readers' built-in fallbacks for a file that holds only the two defaults: flip
    // animation on, auto sync off, a repeat count of 3, and no deck ids or deck set text.
    EXPECT_TRUE(StudyPreferences(sp).flipAnimation());
    EXPECT_TRUE(StudyPreferences(sp).backCoverShow());
    EXPECT_FALSE(SyncPreferences(sp).autoSync());
    EXPECT_EQ(StudyPreferences(sp).readAloudRepeatCount(), 3);
    EXPECT_FALSE(StudyPreferences(sp).readAloudRepeat());
    EXPECT_FALSE(StudyPreferences(sp).showMediaPlayControl());
    EXPECT_EQ(LoginSession::current().token, "");
    EXPECT_EQ(LoginSession::current().userIdText(), "");
    EXPECT_TRUE(DeckSetPreferences(sp).ownDeckIds().isEmpty());
    EXPECT_FALSE(DeckSetPreferences(sp).text().has_value());
}

TEST_F(StartPreferencesTest, StoredValuesAreWhatTheTypedSettingsRead)
{
    // Each raw key is written under the exact name the typed readers look up, so every assertion
    // below checks that one key maps to one accessor.
    sp.setBool("hasShowLuanch", true);
    sp.setString("authToken", "tok");
    sp.setInt("userId", 42);
    sp.setBool("fanZhuanAnimation", false);
    sp.setBool("backCoverShow", false);
    sp.setBool("autoSync", true);
    sp.setInt("audioReadCyclePlayCount", 5);
    sp.setBool("audioReadAutoToBackEnable", false);
    sp.setBool("audioReadCyclePlayEnable", true);
    sp.setBool("showMediaPlayControl", true);
    sp.setStringList("creatDeckIds", { "1700000000000" });
    sp.setString("deckSet", "{\"1\":{}}");

    const StartPreferences stored = loadStartPreferences(sp);
    EXPECT_TRUE(stored.launchShown);
    EXPECT_TRUE(stored.hasSession);
    EXPECT_EQ(LoginSession::current().token, "tok");
    EXPECT_EQ(LoginSession::current().userIdText(), "42");
    EXPECT_FALSE(StudyPreferences(sp).flipAnimation());
    EXPECT_FALSE(StudyPreferences(sp).backCoverShow());
    EXPECT_TRUE(SyncPreferences(sp).autoSync());
    EXPECT_EQ(StudyPreferences(sp).readAloudRepeatCount(), 5);
    EXPECT_TRUE(StudyPreferences(sp).readAloudRepeat());
    EXPECT_TRUE(StudyPreferences(sp).showMediaPlayControl());
    EXPECT_EQ(DeckSetPreferences(sp).ownDeckIds(), QStringList { "1700000000000" });
    EXPECT_EQ(DeckSetPreferences(sp).text(), QString("{\"1\":{}}"));
    EXPECT_EQ(sp.getBool("audioReadAutoToBackEnable"), false); // a stored false is kept
}

TEST_F(StartPreferencesTest, OnlyAStoredFalseTurnsTheFlipAnimationOff)
{
    // A stored true leaves the animation on, just like a missing key does.
    sp.setBool("fanZhuanAnimation", true);
    loadStartPreferences(sp);
    EXPECT_TRUE(StudyPreferences(sp).flipAnimation());
}

TEST_F(StartPreferencesTest, ClearSessionEmptiesTokenAndUserIdButKeepsTheRestOfTheProfile)
{
    sp.setString("authToken", "tok");
    sp.setInt("userId", 7);
    // This loads token 7's session into LoginSession first, so clearSession has a live session to
    // empty.
    reloadSession(sp);
    auto& user = UserInfoSingleton::getInstance();
    user.userName = "小明";
    user.avatar = "https://example.invalid/a.png";
    user.auditStatus = 1;
    user.isResourceCreator = 1;

    // clearSession deletes both keys and empties the session. Of the profile it clears only
    // userName; avatar, auditStatus and isResourceCreator keep their values.
    clearSession(sp);
    EXPECT_FALSE(sp.containsKey("authToken"));
    EXPECT_FALSE(sp.containsKey("userId"));
    EXPECT_TRUE(LoginSession::current().token.isEmpty());
    EXPECT_TRUE(LoginSession::current().userIdText().isEmpty());
    EXPECT_EQ(user.userName, "");
    EXPECT_EQ(user.avatar, "https://example.invalid/a.png");
    EXPECT_EQ(user.auditStatus, 1);
    EXPECT_EQ(user.isResourceCreator, 1);
    // With both keys gone, reloadSession finds no session to load and returns false.
    EXPECT_FALSE(reloadSession(sp));
}
