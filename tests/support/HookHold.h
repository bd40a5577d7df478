#pragma once

#include "support/QtWait.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace testsupport {

// Holds the work behind a test hook (on its worker) until let go: `install` sets the hook, and
// takes it away again, given an empty one, when the hold goes. With `giveUpAfter`, each held
// call waits no longer than that, so that work run elsewhere than expected shows as a failed
// check rather than a test that never ends.
class HookHold {
public:
    using Install = std::function<void(std::function<void()>)>;

    explicit HookHold(Install install, std::optional<std::chrono::milliseconds> giveUpAfter = std::nullopt)
        : m_install(std::move(install))
    {
        m_install([state = m_state, giveUpAfter] {
            std::unique_lock lock(state->mutex);
            ++state->held;
            state->changed.notify_all();
            const auto released = [&] { return state->released; };
            if (giveUpAfter)
                state->changed.wait_for(lock, *giveUpAfter, released);
            else
                state->changed.wait(lock, released);
        });
    }
    ~HookHold()
    {
        release();
        m_install({});
    }
    HookHold(const HookHold&) = delete;
    HookHold& operator=(const HookHold&) = delete;

    // Waits until `count` calls have come to the hold.
    bool waitHeld(int count, int timeoutMs)
    {
        return waitUntil(
            [&] {
                std::lock_guard lock(m_state->mutex);
                return m_state->held >= count;
            },
            timeoutMs);
    }
    // Lets every held call, and every later one, go on.
    void release()
    {
        std::lock_guard lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int held = 0;
        bool released = false;
    };
    Install m_install;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace testsupport
