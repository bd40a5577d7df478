/*
 * Defines two SQL aggregate functions and registers them on a connection. brilo_least_ids(id, k)
 * returns the k smallest ids it saw as JSON array text, in ascending order.
 * brilo_card_counts(queue, type, ivl, due, cutoff, today) returns a blob of kCardCounts 64-bit
 * counters, which cardCounts turns back into an array. Each group keeps its state in SQLite's
 * aggregate context: a pointer to a heap-allocated max-heap for the first function, and the
 * counter array itself for the second. registerOn must run on each connection before its queries
 * use these names.
 */
#include "service/collection/SqlFunctions.h"

#include <QtGlobal>
#include <cstring>
#include <optional>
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
    // The context holds only a pointer, which SQLite zero-fills on first allocation, so the heap
    // is made on the first row and freed in leastIdsFinal. Example with k=2 and ids 5, 3, 8, 1: 5
    // and 3 are pushed; 8 is not below the top 5; 1 is, so 5 is popped and the heap is {3, 1}.
    auto** kept = static_cast<LeastIds**>(sqlite3_aggregate_context(context, sizeof(LeastIds*)));
    if (!kept)
        return sqlite3_result_error_nomem(context);
    if (!*kept)
        *kept = new LeastIds;
    const qint64 id = sqlite3_value_int64(args[0]);
    const qint64 k = sqlite3_value_int64(args[1]);
    // k is read on every row. When k <= 0 nothing is pushed, and the k > 0 guard keeps top() and
    // pop() off the empty heap, so the result is "[]".
    if (qint64((*kept)->size()) < k)
        (*kept)->push(id);
    else if (k > 0 && id < (*kept)->top()) {
        (*kept)->pop();
        (*kept)->push(id);
    }
}

void leastIdsFinal(sqlite3_context* context)
{
    // Size 0 returns the existing context, or null when no row was stepped; both lead to "[]".
    auto** kept = static_cast<LeastIds**>(sqlite3_aggregate_context(context, 0));
    std::vector<qint64> ids;
    if (kept && *kept) {
        ids.reserve((*kept)->size());
        // Popping a max-heap yields ids in descending order, and the reverse walk below turns them
        // ascending: {3, 1} gives "[1,3]".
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
    // SQLITE_TRANSIENT makes SQLite copy the text, because json is freed when this function
    // returns.
    sqlite3_result_text(context, json.c_str(), int(json.size()), SQLITE_TRANSIENT);
}

// How SQL compares a stored value with an integer: NULL is unknown, text and blobs come after
// every number.
std::optional<int> compareWith(sqlite3_value* value, qint64 number)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        return (v > number) - (v < number);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        const double n = double(number);
        return (v > n) - (v < n);
    }
    case SQLITE_NULL:
        return std::nullopt;
    default:
        return 1;
    }
}

// A condition of a FILTER clause counts the row only when it is true, never when unknown.
template <typename Test>
bool holds(sqlite3_value* value, qint64 number, Test test)
{
    const std::optional<int> order = compareWith(value, number);
    return order && test(*order);
}

constexpr auto eq = [](int o) { return o == 0; };
constexpr auto ne = [](int o) { return o != 0; };
constexpr auto lt = [](int o) { return o < 0; };
constexpr auto le = [](int o) { return o <= 0; };
constexpr auto gt = [](int o) { return o > 0; };
constexpr auto ge = [](int o) { return o >= 0; };

void cardCountsStep(sqlite3_context* context, int, sqlite3_value** args)
{
    // SQLite zero-fills this buffer on first allocation, so every counter starts at 0.
    auto* counts = static_cast<qint64*>(sqlite3_aggregate_context(context, sqlfunctions::kCardCounts * sizeof(qint64)));
    if (!counts)
        return sqlite3_result_error_nomem(context);
    const qint64 cutoff = sqlite3_value_int64(args[4]);
    const qint64 today = sqlite3_value_int64(args[5]);
    // counts[0] counts every row, including rows whose other columns are NULL or text.
    ++counts[0];
    // The fast path gives the same results as the holds() path below when all four values are
    // integers.
    if (sqlite3_value_type(args[0]) == SQLITE_INTEGER && sqlite3_value_type(args[1]) == SQLITE_INTEGER
        && sqlite3_value_type(args[2]) == SQLITE_INTEGER && sqlite3_value_type(args[3]) == SQLITE_INTEGER) {
        // What the columns nearly always hold.
        const qint64 queue = sqlite3_value_int64(args[0]);
        const qint64 type = sqlite3_value_int64(args[1]);
        const qint64 ivl = sqlite3_value_int64(args[2]);
        const qint64 due = sqlite3_value_int64(args[3]);
        counts[1] += queue == 0;
        counts[2] += queue > 0;
        counts[3] += queue != 0 && ivl < 10;
        counts[4] += type == 2 && ivl >= 10;
        counts[5] += queue == 1 && due < cutoff;
        counts[6] += queue == 2 && due <= today;
        counts[7] += queue == 1 && due <= cutoff;
        return;
    }
    // For other types, a NULL makes each condition it is in false. A text queue such as '1' counts
    // in counts[2] and can count in counts[3], because text sorts after every number; it never
    // counts where equality is tested.
    sqlite3_value* queue = args[0];
    sqlite3_value* type = args[1];
    sqlite3_value* ivl = args[2];
    sqlite3_value* due = args[3];
    counts[1] += holds(queue, 0, eq);
    counts[2] += holds(queue, 0, gt);
    counts[3] += holds(queue, 0, ne) && holds(ivl, 10, lt);
    counts[4] += holds(type, 2, eq) && holds(ivl, 10, ge);
    counts[5] += holds(queue, 1, eq) && holds(due, cutoff, lt);
    counts[6] += holds(queue, 2, eq) && holds(due, today, le);
    // counts[5] and counts[7] differ only for a due exactly at cutoff. With cutoff 100 and due
    // 100, only counts[7] is raised.
    counts[7] += holds(queue, 1, eq) && holds(due, cutoff, le);
}

void cardCountsFinal(sqlite3_context* context)
{
    qint64 none[sqlfunctions::kCardCounts] = {};
    const auto* counts = static_cast<const qint64*>(sqlite3_aggregate_context(context, 0));
    // A group with no rows never allocated a context, so it reports all zeros. Either way, the
    // blob is always kCardCounts × 8 bytes.
    sqlite3_result_blob(context, counts ? counts : none, int(sizeof none), SQLITE_TRANSIENT);
}

} // namespace

namespace sqlfunctions {

std::array<qint64, kCardCounts> cardCounts(const QByteArray& blob)
{
    std::array<qint64, kCardCounts> counts {};
    // A blob of any other length, such as one from a NULL result, gives all zeros. The bytes are
    // copied in host order, the same order cardCountsFinal wrote them.
    if (blob.size() == qsizetype(sizeof counts))
        std::memcpy(counts.data(), blob.constData(), sizeof counts);
    return counts;
}

int registerOn(sqlite3* handle)
{
    // SQLITE_DIRECTONLY limits both functions to top-level SQL, keeping them out of triggers,
    // views and the schema. If this first registration fails, its code is returned and the second
    // function is not registered.
    const int rc = sqlite3_create_function_v2(handle, "brilo_least_ids", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY,
        nullptr, nullptr, leastIdsStep, leastIdsFinal, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function_v2(handle, "brilo_card_counts", 6,
        SQLITE_UTF8 | SQLITE_DIRECTONLY | SQLITE_DETERMINISTIC, nullptr, nullptr, cardCountsStep, cardCountsFinal,
        nullptr);
}

} // namespace sqlfunctions
