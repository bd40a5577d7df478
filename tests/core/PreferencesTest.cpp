/*
 * Checks Preferences, a typed key-value store kept in a JSON file at a given path. Each setter
 * saves the file and returns whether the save worked, and each getter returns an optional that is
 * empty for a missing key or for a value stored under another type. A new Preferences on the same
 * path must read back what an earlier one wrote. The fixture's path lies under two folders that do
 * not exist yet, so the first save must create them.
 */
#include "common/Preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PreferencesTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // The temporary directory and everything under it are removed together with the fixture.
    QString path() const { return dir.path() + "/nested/folder/preferences.json"; }
};

TEST_F(PreferencesTest, TypedValuesSurviveReopening)
{
    {
        Preferences sp(path());
        EXPECT_TRUE(sp.setBool("backCoverShow", true));
        EXPECT_TRUE(sp.setInt("userId", 9007199254740993LL)); // beyond a double's exact range
        EXPECT_TRUE(sp.setDouble("settingFontSize", 18.0));
        EXPECT_TRUE(sp.setString("authToken", "t0k3n"));
        EXPECT_TRUE(sp.setStringList("creatDeckIds", { "1", "2" }));
        // An empty list must come back as an empty list, not as a missing value.
        EXPECT_TRUE(sp.setStringList("empty", {}));
    }
    Preferences sp(path());
    EXPECT_EQ(sp.getBool("backCoverShow"), true);
    EXPECT_EQ(sp.getInt("userId"), 9007199254740993LL);
    EXPECT_EQ(sp.getDouble("settingFontSize"), 18.0);
    EXPECT_EQ(sp.getString("authToken"), QString("t0k3n"));
    EXPECT_EQ(sp.getStringList("creatDeckIds"), (QStringList { "1", "2" }));
    EXPECT_EQ(sp.getStringList("empty"), QStringList());
    EXPECT_FALSE(sp.getBool("missing").has_value());
}

TEST_F(PreferencesTest, ReadingWithAnotherTypeGivesNothing)
{
    Preferences sp(path());
    sp.setInt("n", 18);
    // An int is not converted on reading: 18 stored as an int is not returned as 18.0, as text or
    // as a bool, although the key still exists.
    EXPECT_FALSE(sp.getDouble("n").has_value());
    EXPECT_FALSE(sp.getString("n").has_value());
    EXPECT_FALSE(sp.getBool("n").has_value());
    EXPECT_TRUE(sp.containsKey("n"));
}

TEST_F(PreferencesTest, RemoveAndClearPersist)
{
    {
        Preferences sp(path());
        sp.setString("authToken", "x");
        sp.setInt("userId", 3);
        sp.setBool("keep", false);
        sp.remove("authToken");
        // Removing a key that was never set must leave the other keys untouched.
        sp.remove("never-set");
    }
    {
        Preferences sp(path());
        EXPECT_FALSE(sp.containsKey("authToken"));
        EXPECT_EQ(sp.getInt("userId"), 3);
        EXPECT_EQ(sp.getBool("keep"), false);
        sp.clear();
    }
    // The cleared state must be on disk, because it is read back by a fresh instance.
    EXPECT_TRUE(Preferences(path()).getKeys().isEmpty());
}

TEST_F(PreferencesTest, FileIsPrivateToTheUser)
{
    Preferences sp(path());
    sp.setString("authToken", "secret");
    const auto permissions = QFile(path()).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                     | QFileDevice::WriteOther));
    // Only the final file exists: the write went through a temporary file and a rename.
    EXPECT_EQ(QDir(dir.path() + "/nested/folder").entryList(QDir::Files), QStringList { "preferences.json" });
}

TEST_F(PreferencesTest, UnreadableFileIsSetAsideNotOverwritten)
{
    // The folders are made by hand so that broken contents can be written where the store will
    // look.
    QDir().mkpath(dir.path() + "/nested/folder");
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();

    Preferences sp(path());
    // Unparsable contents open as an empty store. The first save then moves the old bytes to
    // path.corrupt instead of writing over them.
    EXPECT_TRUE(sp.getKeys().isEmpty());
    sp.setBool("a", true);
    QFile aside(path() + ".corrupt");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "{ not json");
    EXPECT_EQ(Preferences(path()).getBool("a"), true);
}

TEST_F(PreferencesTest, FailedSaveIsReported)
{
    // The folder the file should go in is a file: nothing can be saved there.
    QFile blocker(dir.path() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences sp(dir.path() + "/blocked/preferences.json");
    EXPECT_FALSE(sp.setBool("a", true));
    // A failed save leaves the value in memory for the current instance.
    EXPECT_EQ(sp.getBool("a"), true); // still visible for this run
}
