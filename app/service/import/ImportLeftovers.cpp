#include "service/import/ImportLeftovers.h"

#include "service/files/FileService.h"
#include "service/import/MediaStaging.h"
#include "service/publish/DeckPackageBuilder.h"

namespace ImportLeftovers {

void clearAtStart(DbService& db)
{
    MediaStaging::clearLeftovers(db, FileService::getUserFilePath());
    DeckPackageBuilder::removeLeftovers();
}

}
