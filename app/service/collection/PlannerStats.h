#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;
struct sqlite3;

// SQLite's statistics of the collection's tables (sqlite_stat1), by which its query planner picks
// indexes and join orders. A collection made by the program, imported or synced is never
// analysed unless the program does it, and the plans then guess at table sizes: the card lists
// and the statistics read more than they need to. The check is cheap; the analysis reads a
// bounded sample of every index, so it takes a moment even on a large collection.
namespace PlannerStats {

// Rows sampled per index (PRAGMA analysis_limit).
constexpr int kSampleRows = 1000;
// Tables up to this size are planned well without statistics.
constexpr qint64 kFewRows = 5000;

// True when the cards, notes or review log hold more than a few rows and have no statistics, or
// have grown or shrunk far past the row counts the statistics were taken at (more than double).
bool areStale(sqlite3* handle);
// Analyses the collection when its statistics are stale; true when it did. Throws nothing:
// a failure (a busy or read-only file) is logged and leaves the statistics as they were.
bool refreshIfStale(sqlite3* handle);

// Checks, and analyses when needed, on a worker thread with a connection of its own (run by
// background::, so closing the collection waits for it). `analysed` runs on the context's
// thread when statistics were written, unless the context is gone: the program's connection
// then reloads them (`reload`).
void refreshInBackground(const QString& databasePath, QObject* context, std::function<void()> analysed);
// Makes a connection that was open while another analysed the file use the new statistics.
void reload(sqlite3* handle);

} // namespace PlannerStats
