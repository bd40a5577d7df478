/*
 * Checks GuardedCallback, a callable bound to an owner QObject. It runs only while the owner
 * lives; once the owner is destroyed it tests false and does nothing. It also does nothing when it
 * is empty, has no owner or holds no function. The process-wide shortcut callbacks in globals are
 * checked to behave the same way.
 */
#include "common/Global.h"
#include "common/GuardedCallback.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

TEST(GuardedCallback, RunsWhileItsOwnerLivesAndIsDroppedAfterwards)
{
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    const GuardedCallback callback(owner.get(), [&] { ++calls; });
    EXPECT_TRUE(callback);
    EXPECT_TRUE(callback.isOwnedBy(owner.get()));
    callback();
    EXPECT_EQ(calls, 1);

    owner.reset();
    EXPECT_FALSE(callback);
    callback(); // a late call: nothing runs
    EXPECT_EQ(calls, 1);
}

TEST(GuardedCallback, EmptyOrWithoutAnOwnerNothingRuns)
{
    int calls = 0;
    const GuardedCallback empty;
    const GuardedCallback cleared = nullptr;
    // A null owner leaves the callback inert even though a function is given.
    const GuardedCallback ownerless(nullptr, [&] { ++calls; });
    QObject owner;
    const GuardedCallback noCall(&owner, {});
    for (const GuardedCallback* callback : { &empty, &cleared, &ownerless, &noCall }) {
        EXPECT_FALSE(*callback);
        (*callback)();
    }
    EXPECT_EQ(calls, 0);
}

// The process-wide callbacks: a screen that is deleted without clearing its entry (a crash path
// before) leaves a callback that does nothing.
TEST(GuardedCallback, TheGlobalShortcutsForgetAnOwnerThatIsGone)
{
    for (GuardedCallback* global : { &globals::playShortcutCallback, &globals::syncButtonCallback }) {
        int calls = 0;
        {
            QObject button;
            *global = GuardedCallback(&button, [&] { ++calls; });
            (*global)();
        }
        (*global)();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(*global);
        *global = nullptr;
    }
}
