#pragma once

class DbService;

// What killed imports and publishes left (staged media and the pictures they placed without
// cards, unpack folders, package build folders), removed at start once the collection is open
// and before anything else uses it.
namespace ImportLeftovers {

void clearAtStart(DbService& db);

}
