#pragma once

class DbService;

// What killed imports and publishes left (staged media and the pictures they placed without
// cards, a package import's unpacked copy and the media it placed without notes, package build
// folders), removed at start once the collection is open and before anything else uses it.
namespace ImportLeftovers {

void clearAtStart(DbService& db);

}
