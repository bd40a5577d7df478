/*
 * Checks application start-up against real files. It covers AppCore::init opening preferences and
 * the collection database, an unopenable database being reported rather than thrown, the user
 * folder being created, the device information globals, and the application object staying one for
 * every caller. Each fixture test resets the shared application state before and after, so no test
 * sees another's files or instance.
 */
#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

class AppCoreTest : public testing::Test
{
protected:
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }
};

TEST_F(AppCoreTest, InitOpensPreferencesAndCreatesTheCollectionWithItsFolders)
{
    AppCore& app = AppCore::instance();
    app.init();
    EXPECT_TRUE(app.isInitialized());
    ASSERT_TRUE(app.hasDb()) << app.dbOpenError().toStdString();
    EXPECT_TRUE(app.dbOpenError().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(DbService::getUserDatabasePath()));
    EXPECT_TRUE(DbService::getUserDatabasePath().endsWith("/databases/collection.anki2"));

    app.sp().setBool("x", true);
    EXPECT_TRUE(QFileInfo::exists(AppCore::preferencesPath()));
}

TEST_F(AppCoreTest, UnopenableDatabaseIsReportedNotThrownAtStart)
{
    // A folder where the database file should be: SQLite cannot open it.
    QDir().mkpath(DbService::getUserDatabasePath());
    AppCore& app = AppCore::instance();
    app.init();
    EXPECT_FALSE(app.hasDb());
    EXPECT_TRUE(app.dbOpenError().contains("collection.anki2")) << app.dbOpenError().toStdString();
    // Without a database, db() throws std::logic_error, while preferences and the rest of the
    // object keep working.
    EXPECT_THROW(app.db(), std::logic_error);
    EXPECT_TRUE(app.isInitialized()); // preferences still work
}

TEST_F(AppCoreTest, AFileThatIsNoDatabaseFailsToOpen)
{
    QDir().mkpath(FileService::getDatabasesPath());
    QFile file(DbService::getUserDatabasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of one letter make a file that exists but is not an SQLite file, so opening it
    // fails with SQLite's "not a database" message, reported as a Storage error with no service.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const ResultOf<std::unique_ptr<DbService>> opened = DbService::getSingleton();
    const QString& error = opened.message;
    EXPECT_EQ(opened.data, nullptr);
    EXPECT_EQ(opened.kind, ErrorKind::Storage);
    EXPECT_TRUE(error.contains("not a database")) << error.toStdString();
}

TEST_F(AppCoreTest, UserFolderIsCreatedWithItsParents)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Removes the whole data tree of the test environment, so the call below has to create the
    // folder together with its missing parents.
    QDir(qEnvironmentVariable("XDG_DATA_HOME")).removeRecursively();
    ASSERT_FALSE(QFileInfo::exists(base));
    EXPECT_EQ(FileService::getUserFilePath(), base);
    EXPECT_TRUE(QFileInfo(base).isDir());
}

TEST(DevicePackageInfo, FixedDeviceTextsAndTheProgramVersion)
{
    globals::resetForTesting();
    EXPECT_EQ(globals::clientDeviceModel, "");
    EXPECT_TRUE(getDevicePackageInfo());
    EXPECT_EQ(globals::clientAppVersion, "1.0.0-test");
    EXPECT_EQ(globals::clientDeviceModel, "Mac OS");
    EXPECT_EQ(globals::clientDeviceVersion, "2.0.0");
}

// Every caller gets the one object, whoever asked first; its kind cannot change afterwards (a
// second, empty object was how a service logging early left the program without its database).
TEST_F(AppCoreTest, TheApplicationObjectIsMadeOnceAndKeptForEveryCaller)
{
    AppCore& first = AppCore::instance();
    // setFactory is refused once the instance exists, so a later caller cannot replace the object.
    EXPECT_FALSE(AppCore::setFactory([]() -> AppCore* { return nullptr; }));
    EXPECT_EQ(&AppCore::instance(), &first);
    first.init();
    ASSERT_TRUE(AppCore::instance().hasDb());
}
