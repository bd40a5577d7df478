// Loaded into the real program by a test (LD_PRELOAD) to give it a read that never ends by itself:
// a statement whose text holds BRILO_TEST_STALLED_SQL, stepped on a worker thread, first runs an
// endless statement on the same connection. Only ending that statement (an interrupt of the
// connection) lets the step go on; it then fails as the interrupted one did.
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Step = int (*)(sqlite3_stmt*);

Step realStep()
{
    static Step step = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    return step;
}

bool isStalled(sqlite3_stmt* statement)
{
    const char* marker = std::getenv("BRILO_TEST_STALLED_SQL");
    const char* sql = sqlite3_sql(statement);
    // The window's thread is the process's first: its id is the process id.
    return marker && *marker && sql && std::strstr(sql, marker) && syscall(SYS_gettid) != getpid();
}

} // namespace

extern "C" int sqlite3_step(sqlite3_stmt* statement)
{
    if (isStalled(statement)) {
        sqlite3_stmt* endless = nullptr;
        if (sqlite3_prepare_v2(sqlite3_db_handle(statement),
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c", -1, &endless,
                nullptr)
            == SQLITE_OK) {
            std::fprintf(stderr, "stalled read started\n");
            const int ended = realStep()(endless);
            sqlite3_finalize(endless);
            std::fprintf(stderr, "stalled read ended: %d\n", ended);
            if (ended != SQLITE_ROW)
                return ended;
        }
    }
    return realStep()(statement);
}
