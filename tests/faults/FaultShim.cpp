// The interposed functions of the fault shim (see FaultShim.h).
#include "tests/faults/FaultShim.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>

namespace {

// The functions the shim can fail, one bit each.
enum Fn : unsigned {
    // One bit per interceptable family; failNow tests selected & fn. open and open64 share kOpen,
    // fopen and fopen64 share kFopen, fsync and fdatasync share kFsync.
    kOpen = 1u << 0,
    kOpenat = 1u << 1,
    kFopen = 1u << 2,
    kWrite = 1u << 3,
    kRename = 1u << 4,
    kFsync = 1u << 5,
    kClose = 1u << 6,
    kUnlink = 1u << 7,
    kSocket = 1u << 8,
    kConnect = 1u << 9,
    kSend = 1u << 10,
    kRecv = 1u << 11,
};
// "*" covers only the file functions and "net" covers only the socket functions; kill has no bit
// and is never failed.
const unsigned kFileFns = kOpen | kOpenat | kFopen | kWrite | kRename | kFsync | kClose | kUnlink;
const unsigned kNetFns = kSocket | kConnect | kSend | kRecv;

struct Name {
    const char *text;
    unsigned bits;
};
// parse accepts only these tokens; each name sets its bits.
const Name kNames[] = {{"open", kOpen},       {"openat", kOpenat}, {"fopen", kFopen},
                       {"write", kWrite},     {"rename", kRename}, {"fsync", kFsync},
                       {"close", kClose},     {"unlink", kUnlink}, {"socket", kSocket},
                       {"connect", kConnect}, {"send", kSend},     {"recv", kRecv},
                       {"*", kFileFns},       {"net", kNetFns}};

// Shared arming state: selected holds the mask, target the first call number to fail, runLength
// how many calls in a row fail, counted the selected calls seen since arming, and fired and where
// what the first failure hit.
std::atomic<unsigned> selected{0};
std::atomic<long> target{0};
std::atomic<long> runLength{1};
std::atomic<long> counted{0};
std::atomic<int> fired{0};
std::atomic<const char *> where{""};
std::atomic<int> envRead{0};
// Armed by a test: only the arming thread's calls count (the simulator's threads
// and the like run undisturbed). Armed from the environment: every thread's.
std::atomic<int> allThreads{0};
// Set by arming and cleared by disarming, only in the calling thread.
thread_local int armedHere = 0;
// The test's hook kill calls first, and its argument.
using KillHook = void (*)(pid_t, void *);
// The hook and its argument are stored separately; brelmox_fault_on_kill orders the stores so a
// concurrent kill does not pair a new hook with an old argument.
std::atomic<KillHook> killHook{nullptr};
std::atomic<void *> killHookArg{nullptr};

// Splits on commas and compares whole tokens by length, so "open" does not select openat. Unknown
// or empty tokens add nothing, and a null list gives 0. For example, "write,fsync" gives
// kWrite|kFsync = 8|32 = 40.
unsigned parse(const char *list) {
    unsigned bits = 0;
    const char *p = list;
    while (p != nullptr && *p != '\0') {
        size_t n = strcspn(p, ",");
        for (const Name &name : kNames) {
            if (strlen(name.text) == n && strncmp(p, name.text, n) == 0) {
                bits |= name.bits;
            }
        }
        p += n;
        if (*p == ',') {
            ++p;
        }
    }
    return bits;
}

// BRELMOX_FAULT="<functions>:<n>" arms the preloaded shim once.
void readEnvironment() {
    // exchange lets only the first caller read the environment, even when several threads make
    // their first intercepted call together.
    if (envRead.exchange(1) != 0) {
        return;
    }
    const char *setting = getenv("BRELMOX_FAULT");
    if (setting == nullptr) {
        return;
    }
    // The last colon separates the list from the number: "write,fsync:3" gives the list
    // "write,fsync" and n = 3.
    const char *colon = strrchr(setting, ':');
    if (colon == nullptr) {
        return;
    }
    char list[128];
    size_t n = static_cast<size_t>(colon - setting);
    // A list of 128 characters or more leaves the shim unarmed.
    if (n >= sizeof list) {
        return;
    }
    memcpy(list, setting, n);
    list[n] = '\0';
    brelmox_fault_arm(list, strtol(colon + 1, nullptr, 10));
    // Arming marks only this thread; allThreads makes every thread's calls count.
    allThreads.store(1);
}

// True when this call of fn is the one to fail.
bool failNow(unsigned fn, const char *name) {
    // A preloaded library has no other entry point, so the environment is read on the first
    // intercepted call.
    if (envRead.load(std::memory_order_relaxed) == 0) {
        readEnvironment();
    }
    // Calls of unselected functions are not counted, so call numbers count only the selected
    // functions.
    if ((selected.load() & fn) == 0 || (armedHere == 0 && allThreads.load() == 0)) {
        return false;
    }
    long c = ++counted;
    const long first = target.load();
    // With target 3 and runLength 2, calls 3 and 4 fail and call 5 passes; fired and where are set
    // on call 3 only.
    if (c >= first && c - first < runLength.load()) {
        if (c == first) {
            where.store(name);
            fired.store(1);
        }
        return true;
    }
    return false;
}

template <class F>
F real(const char *name) {
    void *f = dlsym(RTLD_NEXT, name);
    if (f == nullptr) {
        abort();
    }
    return reinterpret_cast<F>(f);
}

// A function-local static, so each wrapper resolves its real function on its first call; (void)0
// lets the use end with a semicolon.
#define REAL(name, type)                         \
    static type real_##name = real<type>(#name); \
    (void)0

}  // namespace

extern "C" {

void brelmox_fault_arm(const char *functions, long n) {
    brelmox_fault_arm_run(functions, n, 1);
}

// selected is cleared first and set last, so no call is counted while the counter, target and run
// length are being reset.
void brelmox_fault_arm_run(const char *functions, long n, long count) {
    selected.store(0);
    counted.store(0);
    fired.store(0);
    where.store("");
    target.store(n);
    runLength.store(count);
    armedHere = 1;
    selected.store(parse(functions));
}

// Also clears allThreads, which ends an environment arming. counted, fired and where are kept and
// can still be read.
void brelmox_fault_disarm(void) {
    selected.store(0);
    armedHere = 0;
    allThreads.store(0);
}

long brelmox_fault_calls(void) {
    return counted.load();
}

int brelmox_fault_fired(void) {
    return fired.load();
}

const char *brelmox_fault_where(void) {
    return where.load();
}

void brelmox_fault_on_kill(void (*fn)(pid_t pid, void *arg), void *arg) {
    killHook.store(nullptr);
    killHookArg.store(arg);
    killHook.store(fn);
}

using OpenFn = int (*)(const char *, int, ...);
using OpenatFn = int (*)(int, const char *, int, ...);
using FopenFn = FILE *(*)(const char *, const char *);
using WriteFn = ssize_t (*)(int, const void *, size_t);
using RenameFn = int (*)(const char *, const char *);
using FdFn = int (*)(int);
using UnlinkFn = int (*)(const char *);
using SocketFn = int (*)(int, int, int);
using ConnectFn = int (*)(int, const struct sockaddr *, socklen_t);
using SendFn = ssize_t (*)(int, const void *, size_t, int);
using RecvFn = ssize_t (*)(int, void *, size_t, int);
using KillFn = int (*)(pid_t, int);

// The variadic mode is read only when O_CREAT or O_TMPFILE is set; otherwise no argument is read
// and 0 is passed on.
static mode_t modeArg(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

int open(const char *path, int flags, ...) {
    REAL(open, OpenFn);
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (failNow(kOpen, "open")) {
        // A creating open fails with ENOSPC, any other open with EACCES.
        errno = (flags & O_CREAT) != 0 ? ENOSPC : EACCES;
        return -1;
    }
    return real_open(path, flags, mode);
}

int open64(const char *path, int flags, ...) {
    REAL(open64, OpenFn);
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (failNow(kOpen, "open64")) {
        errno = (flags & O_CREAT) != 0 ? ENOSPC : EACCES;
        return -1;
    }
    return real_open64(path, flags, mode);
}

int openat(int dir, const char *path, int flags, ...) {
    REAL(openat, OpenatFn);
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArg(flags, ap);
    va_end(ap);
    if (failNow(kOpenat, "openat")) {
        errno = (flags & O_CREAT) != 0 ? ENOSPC : EACCES;
        return -1;
    }
    return real_openat(dir, path, flags, mode);
}

FILE *fopen(const char *path, const char *mode) {
    REAL(fopen, FopenFn);
    if (failNow(kFopen, "fopen")) {
        // A mode that does not start with 'r' (write or append) fails with ENOSPC; a read mode or
        // null mode fails with EACCES.
        errno = mode != nullptr && mode[0] != 'r' ? ENOSPC : EACCES;
        return nullptr;
    }
    return real_fopen(path, mode);
}

FILE *fopen64(const char *path, const char *mode) {
    REAL(fopen64, FopenFn);
    if (failNow(kFopen, "fopen64")) {
        errno = mode != nullptr && mode[0] != 'r' ? ENOSPC : EACCES;
        return nullptr;
    }
    return real_fopen64(path, mode);
}

ssize_t write(int fd, const void *buf, size_t n) {
    REAL(write, WriteFn);
    if (failNow(kWrite, "write")) {
        errno = ENOSPC;
        return -1;
    }
    return real_write(fd, buf, n);
}

int rename(const char *from, const char *to) {
    REAL(rename, RenameFn);
    if (failNow(kRename, "rename")) {
        errno = EIO;
        return -1;
    }
    return real_rename(from, to);
}

int fsync(int fd) {
    REAL(fsync, FdFn);
    if (failNow(kFsync, "fsync")) {
        errno = EIO;
        return -1;
    }
    return real_fsync(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync, FdFn);
    if (failNow(kFsync, "fdatasync")) {
        errno = EIO;
        return -1;
    }
    return real_fdatasync(fd);
}

// A failed close still releases the descriptor (as Linux does on EIO).
int close(int fd) {
    REAL(close, FdFn);
    if (failNow(kClose, "close")) {
        // The descriptor is released before errno is set, so errno from the real close cannot
        // overwrite EIO.
        real_close(fd);
        errno = EIO;
        return -1;
    }
    return real_close(fd);
}

int unlink(const char *path) {
    REAL(unlink, UnlinkFn);
    if (failNow(kUnlink, "unlink")) {
        errno = EIO;
        return -1;
    }
    return real_unlink(path);
}

int socket(int domain, int type, int protocol) {
    REAL(socket, SocketFn);
    if (failNow(kSocket, "socket")) {
        errno = EMFILE;
        return -1;
    }
    return real_socket(domain, type, protocol);
}

int connect(int fd, const struct sockaddr *addr, socklen_t len) {
    REAL(connect, ConnectFn);
    if (failNow(kConnect, "connect")) {
        errno = ECONNREFUSED;
        return -1;
    }
    return real_connect(fd, addr, len);
}

ssize_t send(int fd, const void *buf, size_t n, int flags) {
    REAL(send, SendFn);
    if (failNow(kSend, "send")) {
        errno = ECONNRESET;
        return -1;
    }
    return real_send(fd, buf, n, flags);
}

ssize_t recv(int fd, void *buf, size_t n, int flags) {
    REAL(recv, RecvFn);
    if (failNow(kRecv, "recv")) {
        errno = ECONNRESET;
        return -1;
    }
    return real_recv(fd, buf, n, flags);
}

// Never fails; the test's hook runs first.
int kill(pid_t pid, int sig) {
    REAL(kill, KillFn);
    // The hook runs whether or not a fault is armed.
    if (const KillHook hook = killHook.load()) {
        hook(pid, killHookArg.load());
    }
    return real_kill(pid, sig);
}

}  // extern "C"
