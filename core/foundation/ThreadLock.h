// Process-wide lock table, library lifecycle and the allocation-failure path.
#ifndef BRELMOX_CORE_FOUNDATION_THREADLOCK_H
#define BRELMOX_CORE_FOUNDATION_THREADLOCK_H

#include <pthread.h>

// Indexes of the lock table. A function holds at most one of them at a time;
// the mutexes are not recursive.
enum LockIndex {
    LOCK_SVPLOG = 0,         // lines written to "svplog" by streams, connections, transfer driver
    LOCK_APILOG = 1,         // "apilog" and the formatted svplog trace lines
    LOCK_REGISTRY = 2,       // unit registry files and the unit API
    LOCK_PASSWORD = 3,       // library password file
    LOCK_EMAIL = 4,          // e-mail settings and sending alert e-mail
    LOCK_MAILINF = 5,        // mail append-information file
    LOCK_ALERT_INTERVAL = 6, // alert-interval settings
    LOCK_EXTPROG = 7,        // external-program settings and running it
    LOCK_ERRLOG = 8,         // "errlog.txt"
    LOCK_CONFFILE = 9,       // configuration-file export and import
    LOCK_UNIT_INIT = 10,     // unit initialisation and "lanconf.inf"
    LOCK_ALERT_USER = 11,    // alert-check user file and login
    LOCK_ACCOUNT = 12,       // account user information file
    LOCK_AUDIT = 13,         // audit-log export
    LOCK_UNUSED = 14,
    LOCK_COUNT = 15
};

extern pthread_mutex_t g_thread_lock_handle[LOCK_COUNT];
extern int g_thread_lock_init;

void InitializeThreadLock();
void DestroyThreadLock();

// Scoped guard on one entry of the lock table. Construction does not lock;
// the destructor releases a mutex still held (also when an exception leaves).
class ThreadLock {
public:
    explicit ThreadLock(int index);
    virtual ~ThreadLock();
    ThreadLock(const ThreadLock &) = delete;
    ThreadLock &operator=(const ThreadLock &) = delete;

    void lock();
    void unlock();
    bool isLocked() const { return locked != 0; }

private:
    int locked;
    int index;
};

// Constructed once at library load (creates the lock table) and destroyed at
// unload (removes it). There is no other start or stop call.
class LibraryControl {
public:
    LibraryControl();
    virtual ~LibraryControl();
};

extern LibraryControl g_LibraryInstance;

// The one exception type of allocation failure; API functions turn it into 0xFFFF.
class MemoryAllocationError {};

extern MemoryAllocationError memoryAllocationError;

// Throws MemoryAllocationError.
[[noreturn]] void raiseMemoryAllocationError();

// Throws MemoryAllocationError when p is null (inline: the compiler then knows p is
// not null after it).
inline void null_check(const void *p) {
    if (p == nullptr)
        raiseMemoryAllocationError();
}

#endif
