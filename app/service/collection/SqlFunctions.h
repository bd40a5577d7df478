#pragma once

struct sqlite3;

namespace sqlfunctions {

// The program's own SQL functions, registered on every collection connection as it opens:
//   brilo_least_ids(id, k)  aggregate: the k smallest ids as a JSON array, ascending ("[]"
//                           without rows). A keyword list counts its cards and keeps the ids
//                           of its first ones in one pass.
// Returns the SQLite result code of the first registration that failed (SQLITE_OK otherwise).
int registerOn(sqlite3* handle);

} // namespace sqlfunctions
