#pragma once

#include <QString>
#include <functional>
#include <memory>

class DbService;
struct sqlite3;

namespace bench {

// The benchmark's main: private XDG folders under a temporary home (the user's settings and
// collection are never touched), logging silenced, `generate(home)` once, then every
// benchmark; `finish` closes what `generate` opened while the application still exists.
int runBenchmarks(int argc, char** argv, const std::function<void(const QString& home)>& generate,
    const std::function<void()>& finish = {});

// For benchmarks that make widgets, before their QApplication: private XDG folders under
// `home` (the runtime one only the owner may open, as Qt asks) and the offscreen platform unless
// another is set.
void usePrivateHome(const QString& home);

[[noreturn]] void die(const QString& message);

// Copies the user folder of a collection made by `brilo_sample_collection --into <sampleHome>`
// (the program's own, under its data home) into this process's user folder, which the
// benchmark's application name places elsewhere in its private home. The sample is only read.
// Needs the application (its name); dies when the sample has no user folder.
void copySampleUserFolder(const QString& sampleHome);

// The number of cards of the generated collection: BRILO_BENCH_CARDS when it is set (the
// smoke run in the tests sets a tiny one, the size comparisons 10k / 100k / 300k), else
// `fallback`.
int cardCount(int fallback);
// A count that grows with the collection: `count` at `fallbackCards` cards, in proportion at
// the size cardCount() gives; at least 1.
int scaled(qint64 count, int fallbackCards);

// The review history of about a year of study, shared by the benchmarks of the review figures:
// 1,000,000 rows at `fallbackCards` cards (in proportion at the size cardCount() gives), their
// ids spread evenly over the 400 days up to now.
struct StudyYear {
    int cards = 0;
    int reviews = 0;
    qint64 now = 0;
    qint64 firstReviewId = 0;
    qint64 spacingMs = 0;
};
StudyYear studyYear(int fallbackCards);

// Aborts with SQLite's message unless `rc` is a success code.
void check(int rc, sqlite3* db);

// Opens (creating) the collection file at `path`, or aborts with the reason.
std::unique_ptr<DbService> openCollection(const QString& path);

// A figure of /proc/self/status ("VmRSS", "VmHWM") in megabytes; -1 when it cannot be read.
double statusMegabytes(const char* field);
// Starts counting the peak (VmHWM) afresh from what is resident now (Linux: "5" to clear_refs);
// whether it could.
bool resetPeakMemory();

// Turns the event loop as the window runs it (a 1 ms timer keeps it turning) while `keepGoing`
// says so, and returns the longest time in milliseconds between two turns: how long the UI
// thread was kept from answering.
double longestStallWhile(const std::function<bool()>& keepGoing);

} // namespace bench
