#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// One sync of the program's collection from the configured server, as a device that never
// synced and chooses to download: returns the longest the UI thread was kept from answering
// meanwhile (longestStallWhile). A run that stops marks the benchmark as failed.
double runFirstDownload(benchmark::State& state);

// One ordinary sync of the program's collection right after a sync: nothing to send, nothing
// to pull. A run that stops or asks for a mode marks the benchmark as failed.
void runNextSync(benchmark::State& state);

} // namespace bench
