#include "CollectionFixture.h"

#include "common/Preferences.h"
#include "service/files/FileService.h"
#include "service/import/PackageImportJob.h"

class PackageImportJobTest : public CollectionTest {};

// What an import started by the program works on: the open collection and its store when there
// is one, else where the collection would be, with nothing to refresh.
TEST_F(PackageImportJobTest, TheProgramsSetupNamesWhatTheProgramHasOpen)
{
    const PackageImportJob::Setup before = PackageImportJob::Setup::forProgram(AppCore::instance(), {});
    EXPECT_EQ(before.collectionPath, DbService::getUserDatabasePath());
    EXPECT_EQ(before.userFolder, FileService::getUserFilePath());
    EXPECT_EQ(before.workFolder, PackageImporter::defaultWorkFolder());
    EXPECT_EQ(before.db, nullptr);
    EXPECT_EQ(before.preferences, nullptr);

    DbService& open = openCollection();
    const QString chosen = FileService::getUserFilePath() + QStringLiteral("/chosen");
    const PackageImportJob::Setup after = PackageImportJob::Setup::forProgram(AppCore::instance(), chosen);
    EXPECT_EQ(after.collectionPath, open.path());
    EXPECT_EQ(after.userFolder, chosen);
    EXPECT_EQ(after.workFolder, PackageImporter::defaultWorkFolder());
    EXPECT_EQ(after.db, &open);
    EXPECT_EQ(after.preferences, &AppCore::instance().sp());
}
