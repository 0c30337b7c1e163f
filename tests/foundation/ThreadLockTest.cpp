/*
 * Tests the ThreadLock guard over the global mutex table g_thread_lock_handle, which is indexed by
 * lock number, and the g_thread_lock_init flag that records whether the table exists. The table is
 * process-wide state shared by every test here. That is why the last ThreadLock test destroys the
 * table and then creates it again, so that later tests still find it. null_check is checked last:
 * it throws MemoryAllocationError for null only.
 */
#include "core/foundation/ThreadLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ThreadLock, TableIsCreatedAtLoadAndOnlyOnce) {
    // The flag is already 1 before this test calls anything, and a repeated InitializeThreadLock
    // leaves it at 1.
    EXPECT_EQ(g_thread_lock_init, 1);
    InitializeThreadLock();  // a second call changes nothing
    EXPECT_EQ(g_thread_lock_init, 1);
    ThreadLock g(3);
    g.lock();
    EXPECT_TRUE(g.isLocked());
    g.unlock();
    EXPECT_FALSE(g.isLocked());
}

TEST(ThreadLock, GuardsSerialiseConcurrentThreads) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // Only the guard keeps increments from being lost. With 8 threads doing 2000 rounds each, the
    // count must end at 16000.
    long counter = 0;  // deliberately unsynchronised but for the guard
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                ThreadLock g(LOCK_REGISTRY);
                g.lock();
                // inside counts the threads currently within the guarded section. A nonzero
                // previous value means two threads held index LOCK_REGISTRY at once.
                if (inside.fetch_add(1) != 0) {
                    overlap = true;
                }
                ++counter;
                inside.fetch_sub(1);
            }  // the destructor releases
        });
    }
    for (auto &th : threads) {
        th.join();
    }
    EXPECT_FALSE(overlap.load());
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}

TEST(ThreadLock, ExplicitUnlockIsNotRepeatedByDestructor) {
    {
        ThreadLock g(5);
        g.lock();
        g.unlock();
    }
    // Had the destructor unlocked again, the mutex state would be corrupt and
    // this trylock would misbehave; a clean table can be locked at once.
    EXPECT_EQ(pthread_mutex_trylock(&g_thread_lock_handle[5]), 0);
    pthread_mutex_unlock(&g_thread_lock_handle[5]);
}

TEST(ThreadLock, ExceptionLeavingScopeReleases) {
    try {
        ThreadLock g(6);
        g.lock();
        throw 1;
    } catch (int) {
    }
    // trylock returns 0 only on a free mutex, so unwinding from the throw must have run the
    // guard's release.
    EXPECT_EQ(pthread_mutex_trylock(&g_thread_lock_handle[6]), 0);
    pthread_mutex_unlock(&g_thread_lock_handle[6]);
}

TEST(ThreadLock, WithoutTableLockAndUnlockAreNoOps) {
    // After DestroyThreadLock the flag is 0, and a guard's lock does nothing, so isLocked stays
    // false.
    DestroyThreadLock();
    EXPECT_EQ(g_thread_lock_init, 0);
    {
        ThreadLock g(1);
        g.lock();
        EXPECT_FALSE(g.isLocked());
        g.unlock();
    }
    // The table is restored here so that any test that runs later in the same process finds it.
    InitializeThreadLock();
    EXPECT_EQ(g_thread_lock_init, 1);
}

TEST(NullCheck, ThrowsOnlyForNull) {
    EXPECT_THROW(null_check(nullptr), MemoryAllocationError);
    int x = 0;
    EXPECT_NO_THROW(null_check(&x));
}

}  // namespace
