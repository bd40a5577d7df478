#include "common/Preferences.h"
#include "service/study/StudyPreferences.h"
#include "service/sync/SyncPreferences.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace study_preferences_test {

// One stored switch: its key as the preferences file has always held it, what it reads as
// while nothing (or a value of another type) is stored, and its typed reader and writer. Ints
// travel as qint64 so that one case shape serves both kinds.
struct SettingCase
{
    const char* name;
    const char* key;
    bool isInt;
    qint64 absent;
    qint64 other; // a stored value unlike the one read while nothing is stored
    std::function<qint64(Preferences&)> read;
    std::function<bool(Preferences&, qint64)> write;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class StoredSettingTest : public testing::TestWithParam<SettingCase>
{
protected:
    QString path() const { return dir.path() + "/preferences.json"; }
    // A store opened afresh over the file, as the next run of the program opens it.
    qint64 readFromFile() const
    {
        Preferences reopened(path());
        return GetParam().read(reopened);
    }
    void storeRaw(const std::function<void(Preferences&)>& write) const
    {
        Preferences sp(path());
        write(sp);
    }

    QTemporaryDir dir;
};

TEST_P(StoredSettingTest, NothingStoredReadsAsTheDefault)
{
    EXPECT_EQ(readFromFile(), GetParam().absent);
}

TEST_P(StoredSettingTest, AValueStoredUnderItsKeyIsRead)
{
    const SettingCase& c = GetParam();
    storeRaw([&](Preferences& sp) {
        if (c.isInt)
            sp.setInt(c.key, c.other);
        else
            sp.setBool(c.key, c.other != 0);
    });
    EXPECT_EQ(readFromFile(), c.other);
}

TEST_P(StoredSettingTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    const SettingCase& c = GetParam();
    storeRaw([&](Preferences& sp) { sp.setString(c.key, QString::number(c.other)); });
    EXPECT_EQ(readFromFile(), c.absent);
}

TEST_P(StoredSettingTest, TheWriterStoresUnderTheKeyWithItsType)
{
    const SettingCase& c = GetParam();
    {
        Preferences sp(path());
        ASSERT_TRUE(c.write(sp, c.other));
        EXPECT_EQ(c.read(sp), c.other);
    }
    Preferences reopened(path());
    EXPECT_EQ(reopened.getKeys(), QStringList { c.key });
    if (c.isInt)
        EXPECT_EQ(reopened.getInt(c.key), c.other);
    else
        EXPECT_EQ(reopened.getBool(c.key), c.other != 0);
    EXPECT_EQ(c.read(reopened), c.other);
}

INSTANTIATE_TEST_SUITE_P(Settings, StoredSettingTest,
    testing::Values(
        SettingCase { "FlipAnimation", "fanZhuanAnimation", false, 1, 0,
            [](Preferences& sp) { return qint64(StudyPreferences(sp).flipAnimation()); },
            [](Preferences& sp, qint64 v) { return StudyPreferences(sp).setFlipAnimation(v != 0); } },
        SettingCase { "BackCoverShow", "backCoverShow", false, 1, 0,
            [](Preferences& sp) { return qint64(StudyPreferences(sp).backCoverShow()); },
            [](Preferences& sp, qint64 v) { return StudyPreferences(sp).setBackCoverShow(v != 0); } },
        SettingCase { "ShowMediaPlayControl", "showMediaPlayControl", false, 0, 1,
            [](Preferences& sp) { return qint64(StudyPreferences(sp).showMediaPlayControl()); },
            [](Preferences& sp, qint64 v) { return StudyPreferences(sp).setShowMediaPlayControl(v != 0); } },
        SettingCase { "ReadAloudRepeat", "audioReadCyclePlayEnable", false, 0, 1,
            [](Preferences& sp) { return qint64(StudyPreferences(sp).readAloudRepeat()); },
            [](Preferences& sp, qint64 v) { return StudyPreferences(sp).setReadAloudRepeat(v != 0); } },
        SettingCase { "ReadAloudRepeatCount", "audioReadCyclePlayCount", true, 3, 7,
            [](Preferences& sp) { return qint64(StudyPreferences(sp).readAloudRepeatCount()); },
            [](Preferences& sp, qint64 v) { return StudyPreferences(sp).setReadAloudRepeatCount(int(v)); } },
        SettingCase { "AutoSync", "autoSync", false, 0, 1,
            [](Preferences& sp) { return qint64(SyncPreferences(sp).autoSync()); },
            [](Preferences& sp, qint64 v) { return SyncPreferences(sp).setAutoSync(v != 0); } }),
    [](const testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

// Two readers over one store see each other's writes at once: no copy is kept anywhere.
TEST(StudyPreferencesSharingTest, AWriteThroughOneObjectIsReadThroughAnother)
{
    QTemporaryDir dir;
    Preferences sp(dir.path() + "/preferences.json");
    const StudyPreferences shown(sp);
    EXPECT_TRUE(shown.flipAnimation());
    StudyPreferences(sp).setFlipAnimation(false);
    EXPECT_FALSE(shown.flipAnimation());
    StudyPreferences(sp).setReadAloudRepeatCount(1);
    EXPECT_EQ(shown.readAloudRepeatCount(), 1);
}

} // namespace study_preferences_test
