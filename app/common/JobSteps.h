#pragma once

#include <functional>

// Named points between the steps of the jobs that write the collection's files (a copy written,
// a rename done). A job calls reached() at each of them; nothing happens unless a hook is set.
// The kill tests set one in a helper process that stops itself at the n-th point, to check that
// the next start finds the old or the new state and nothing left over, whichever step it was.
namespace jobsteps {

using Hook = std::function<void(const char* step)>;

// Set before any job runs (jobs on workers call it from their threads).
void setHook(Hook hook);
void reached(const char* step);

} // namespace jobsteps
