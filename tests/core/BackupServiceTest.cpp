#include "service/BackupService.h"
#include "service/DbService.h"
#include "service/FileService.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

class BackupServiceTest : public testing::Test
{
protected:
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }
};

TEST_F(BackupServiceTest, CopiesTheCommittedStateOfTheOpenCollection)
{
    std::unique_ptr<DbService> db = DbService::getSingleton();
    ASSERT_NE(db, nullptr);
    const qint64 notes = db->count("notes");
    // Another connection's unfinished write is not part of the copy.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(DbService::getUserDatabasePath().toUtf8().constData(), &writer), SQLITE_OK);
    sqlite3_exec(writer, "BEGIN IMMEDIATE; DELETE FROM notes;", nullptr, nullptr, nullptr);

    const QString path = BackupService::backUpData(*db);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(FileService::getUserFilePath() + "/backup/"));
    EXPECT_TRUE(path.endsWith(".anki2"));
    EXPECT_FALSE(QFile::exists(path + ".part"));

    QString error;
    std::unique_ptr<DbService> copy = DbService::open(path, &error);
    ASSERT_NE(copy, nullptr) << error.toStdString();
    EXPECT_EQ(copy->count("notes"), notes);
    EXPECT_GT(notes, 0);
}

TEST_F(BackupServiceTest, AFailedCopyLeavesNoFileBehind)
{
    std::unique_ptr<DbService> db = DbService::getSingleton();
    ASSERT_NE(db, nullptr);
    // A file where the backups folder should be: nothing can be written there.
    QFile blocker(FileService::getUserFilePath() + "/backup");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(BackupService::backUpData(*db), "");
    EXPECT_TRUE(QFileInfo(FileService::getUserFilePath() + "/backup").isFile());
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList({ "*.part", "*.anki2" }, QDir::Files), QStringList());
}
