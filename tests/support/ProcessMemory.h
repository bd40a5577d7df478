#pragma once

#include <QByteArray>
#include <QList>

// The memory of this process and the processes it started (the web engine's), from Linux's /proc.
namespace testsupport {

// This process first, then every process below it.
QList<qint64> processTree();

// A figure of the processes' /proc/<pid>/<file> ("status": VmRSS, VmHWM; "smaps_rollup": Rss,
// Pss), in bytes, summed over those that are still there.
qint64 summedMemory(const QList<qint64>& pids, const char* file, const QByteArray& key);

// Starts the processes' peak resident sizes afresh at what they hold now (clear_refs 5); false
// when the system did not let it for one of them.
bool resetPeakMemory(const QList<qint64>& pids);

} // namespace testsupport
