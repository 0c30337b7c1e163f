/*
 * Keeps a fixed table of process-wide mutexes that the global g_LibraryInstance creates when it is
 * constructed and removes when it is destroyed. A ThreadLock object locks and unlocks one entry by
 * index and remembers whether it holds it, so its destructor releases only a mutex it still holds.
 * Allocation failures throw the one shared MemoryAllocationError object.
 */
#include "core/foundation/ThreadLock.h"

pthread_mutex_t g_thread_lock_handle[LOCK_COUNT];
int g_thread_lock_init = 0;

void InitializeThreadLock() {
    if (g_thread_lock_init == 1) {
        return;
    }
    for (int i = 0; i < LOCK_COUNT; ++i) {
        // The flag stays 0 here, so every later lock() and unlock() returns without touching the
        // table.
        if (pthread_mutex_init(&g_thread_lock_handle[i], nullptr) != 0) {
            return;  // runs without mutual exclusion; nothing is reported
        }
    }
    g_thread_lock_init = 1;
}

void DestroyThreadLock() {
    if (g_thread_lock_init != 1) {
        return;
    }
    for (int i = 0; i < LOCK_COUNT; ++i) {
        pthread_mutex_destroy(&g_thread_lock_handle[i]);
    }
    g_thread_lock_init = 0;
}

ThreadLock::ThreadLock(int idx) : locked(0), index(idx) {}

ThreadLock::~ThreadLock() { unlock(); }

void ThreadLock::lock() {
    // An already held lock is ignored, so a second lock() on the same guard cannot deadlock on the
    // non-recursive mutex.
    if (g_thread_lock_init != 1 || index < 0 || index >= LOCK_COUNT || locked) {
        return;
    }
    if (pthread_mutex_lock(&g_thread_lock_handle[index]) == 0) {
        locked = 1;
    }
}

void ThreadLock::unlock() {
    // No index check is needed: locked becomes 1 only after a valid index was locked.
    if (g_thread_lock_init != 1 || locked != 1) {
        return;
    }
    if (pthread_mutex_unlock(&g_thread_lock_handle[index]) == 0) {
        locked = 0;
    }
}

LibraryControl::LibraryControl() { InitializeThreadLock(); }

LibraryControl::~LibraryControl() { DestroyThreadLock(); }

// Kept in this file so that any user of the lock table also links the
// instance whose construction creates it.
LibraryControl g_LibraryInstance;

MemoryAllocationError memoryAllocationError;

// Throws a copy of the shared global object.
void raiseMemoryAllocationError() { throw memoryAllocationError; }
