#pragma once

class DbService;

// The built-in note types: added to `models` of the collection row when one is missing or the
// stamp "defaultModelVersion" in the preferences is older than this program's.
class DefaultModels
{
public:
    // True when it wrote them.
    static bool ensure(DbService& db);
};
