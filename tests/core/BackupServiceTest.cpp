#include "service/BackupService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
int countRows(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const int n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}
}

TEST(BackupService, CopiesTheCommittedStateOfAnOpenDatabase)
{
    QTemporaryDir dir;
    const QByteArray source = (dir.path() + "/source.db").toUtf8();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1), (2), (3);", nullptr, nullptr, nullptr);
    // Another connection's unfinished write is not part of the copy.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(source.constData(), &writer), SQLITE_OK);
    sqlite3_exec(writer, "BEGIN IMMEDIATE; INSERT INTO t VALUES (4);", nullptr, nullptr, nullptr);

    const QString target = dir.path() + "/copy.anki2";
    EXPECT_EQ(BackupService::copyDatabase(db, target), "");
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    sqlite3_close(db);

    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(countRows(copy), 3);
    sqlite3_close(copy);
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST(BackupService, AFailedCopyLeavesNoFileBehind)
{
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const QString target = dir.path() + "/missing-folder/copy.anki2";
    EXPECT_NE(BackupService::copyDatabase(db, target), "");
    EXPECT_NE(BackupService::copyDatabase(nullptr, dir.path() + "/x.anki2"), "");
    sqlite3_close(db);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}
