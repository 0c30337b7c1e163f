// The registry lock: lock 2 of the lock table (threads of this process) and an
// exclusive flock on "utlprm.lock" in the home directory (other processes).
// Every read and every read-change-write of "utlprm.inf" and "utlprm2.inf" runs
// under it, so that two processes registering arrays at once lose no record:
//
//   RegistryLock lock;
//   lock.lock();
//   ... createUnitManager, readConfigFile2, add / changeParameter / remove,
//   ... outputUnitInfo2, outputUnitInfo
//   lock.unlock();   // or leave the scope
//
// The registration functions release it while they talk to an array and take it
// again to read both files afresh before they write. It replaces a plain
// ThreadLock on LOCK_REGISTRY and is not recursive: a thread that holds it (or
// lock 2) must not take it again. A lock file that cannot be opened (no home
// directory, or one that cannot be read) leaves only lock 2; the registry access
// that follows reports its own error then.
#ifndef BRELMOX_CORE_UNIT_REGISTRYLOCK_H
#define BRELMOX_CORE_UNIT_REGISTRYLOCK_H

#include "core/foundation/ThreadLock.h"

class RegistryLock {
  public:
    // Not locked yet.
    RegistryLock();
    // Releases what is still held (also when an exception leaves the scope).
    ~RegistryLock();
    RegistryLock(const RegistryLock &) = delete;
    RegistryLock &operator=(const RegistryLock &) = delete;

    // Lock 2, then the lock file. Nothing when already locked.
    void lock();
    // The lock file, then lock 2. Nothing when not locked.
    void unlock();

    bool isLocked() const { return thread_.isLocked(); }
    // True while the cross-process lock on the lock file is held.
    bool holdsFileLock() const { return fd_ >= 0; }

    // Name of the lock file in the home directory.
    static constexpr const char *kFileName = "utlprm.lock";

  private:
    ThreadLock thread_;
    int fd_ = -1;
};

#endif
