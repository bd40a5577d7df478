#include "service/collection/SqlFunctions.h"

#include <QtGlobal>
#include <queue>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The notes are read in id order, so most ids come after those kept and are turned away by one
// comparison.
using LeastIds = std::priority_queue<qint64>;

void leastIdsStep(sqlite3_context* context, int, sqlite3_value** args)
{
    auto** kept = static_cast<LeastIds**>(sqlite3_aggregate_context(context, sizeof(LeastIds*)));
    if (!kept)
        return sqlite3_result_error_nomem(context);
    if (!*kept)
        *kept = new LeastIds;
    const qint64 id = sqlite3_value_int64(args[0]);
    const qint64 k = sqlite3_value_int64(args[1]);
    if (qint64((*kept)->size()) < k)
        (*kept)->push(id);
    else if (k > 0 && id < (*kept)->top()) {
        (*kept)->pop();
        (*kept)->push(id);
    }
}

void leastIdsFinal(sqlite3_context* context)
{
    auto** kept = static_cast<LeastIds**>(sqlite3_aggregate_context(context, 0));
    std::vector<qint64> ids;
    if (kept && *kept) {
        ids.reserve((*kept)->size());
        for (; !(*kept)->empty(); (*kept)->pop())
            ids.push_back((*kept)->top());
        delete *kept;
        *kept = nullptr;
    }
    std::string json = "[";
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (json.size() > 1)
            json += ',';
        json += std::to_string(*it);
    }
    json += ']';
    sqlite3_result_text(context, json.c_str(), int(json.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace sqlfunctions {

int registerOn(sqlite3* handle)
{
    return sqlite3_create_function_v2(handle, "brilo_least_ids", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
        nullptr, leastIdsStep, leastIdsFinal, nullptr);
}

} // namespace sqlfunctions
