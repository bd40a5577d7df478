/*
 * Removes what interrupted imports and publishes left behind: first staged media, then a package
 * import's leftovers, both looked for under the user file path, and last the package build
 * folders.
 */
#include "service/import/ImportLeftovers.h"

#include "service/files/FileService.h"
#include "service/import/MediaStaging.h"
#include "service/import/PackageImporter.h"
#include "service/publish/DeckPackageBuilder.h"

namespace ImportLeftovers {

void clearAtStart(DbService& db)
{
    MediaStaging::clearLeftovers(db, FileService::getUserFilePath());
    PackageImporter::clearLeftovers(db, FileService::getUserFilePath());
    DeckPackageBuilder::removeLeftovers();
}

}
