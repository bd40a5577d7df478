#pragma once

#include <functional>

namespace bench {

// The main of the benchmarks that make widgets: private XDG folders under a temporary home, the
// QApplication (after `beforeApplication`, for what must be set before one exists), logging
// silenced, `beforeCollection` (the application named, its collection not opened yet: a sample
// copied in) and the program's collection opened as the program opens it; then `prepare` (the
// benchmark's generated rows or files) and every benchmark.
int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {},
    const std::function<void()>& beforeApplication = {}, const std::function<void()>& beforeCollection = {});

} // namespace bench
