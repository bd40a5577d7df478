/*
 * Keeps the one hook in a function-local static and calls it at each reached step, only when one
 * is set.
 */
#include "common/JobSteps.h"

namespace jobsteps {

namespace {
Hook& hook()
{
    static Hook installed;
    return installed;
}
}

void setHook(Hook h) { hook() = std::move(h); }

void reached(const char* step)
{
    if (hook())
        hook()(step);
}

} // namespace jobsteps
