// Helpers of the fault-injection tests: descriptor counts, directory listings,
// whole-file reads, and the loop that fails call 1, 2, 3, ... of the selected
// functions until an operation runs through without meeting its fault.
#ifndef BRELMOX_TESTS_FAULTS_FAULTLOOP_H
#define BRELMOX_TESTS_FAULTS_FAULTLOOP_H

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/foundation/LogFile.h"
#include "tests/faults/FaultShim.h"

namespace faulttest {

// The TCP sockets of the process by inode: "local -> remote" (hex address:port).
inline std::map<std::string, std::string> tcpSockets() {
    std::map<std::string, std::string> out;
    FILE *f = fopen("/proc/self/net/tcp", "r");
    if (f == nullptr) {
        return out;
    }
    char line[512];
    while (fgets(line, sizeof line, f) != nullptr) {
        char local[64], remote[64];
        unsigned long ino = 0;
        if (sscanf(line, " %*d: %63s %63s %*x %*s %*s %*s %*d %*d %lu", local, remote, &ino) == 3) {
            out[std::to_string(ino)] = std::string(local) + " -> " + remote;
        }
    }
    fclose(f);
    return out;
}

// "fd -> target" of each descriptor of the host side: the simulated array runs in
// the same process, and its sockets (local port 2000, hex 07D0) come and go on its
// own threads, so they are left out; so is a descriptor closed while listing.
inline std::set<std::string> fdTargets() {
    // The log writer keeps its files open between lines on purpose; counted
    // without them, a descriptor the operation left open is a leak.
    closeKeptLogFiles();
    std::set<std::string> out;
    std::map<std::string, std::string> tcp = tcpSockets();
    bool reread = false;
    DIR *d = opendir("/proc/self/fd");
    if (d == nullptr) {
        return out;
    }
    const std::string self = std::to_string(dirfd(d));
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.' || self == e->d_name) {
            continue;
        }
        char target[256];
        std::string link = std::string("/proc/self/fd/") + e->d_name;
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) {
            continue;
        }
        target[n] = '\0';
        std::string t = target;
        if (t.compare(0, 8, "socket:[") == 0) {
            const std::string inode = t.substr(8, t.size() - 9);
            auto it = tcp.find(inode);
            if (it == tcp.end() && !reread) {
                // The array's thread may have opened it after the table was read:
                // read the table again once before counting it as the host's.
                tcp = tcpSockets();
                reread = true;
                it = tcp.find(inode);
            }
            if (it != tcp.end()) {
                if (it->second.find(":07D0 ->") != std::string::npos) {
                    continue;  // the array's side
                }
                t += " " + it->second;
            }
        }
        out.insert(std::string(e->d_name) + " -> " + t);
    }
    closedir(d);
    return out;
}

// Open descriptors of the host side of the process (see fdTargets).
inline int fdCount() {
    return static_cast<int>(fdTargets().size());
}

inline std::string difference(const std::set<std::string> &a, const std::set<std::string> &b) {
    std::string out;
    for (const std::string &x : a) {
        if (b.count(x) == 0) {
            out += " +" + x;
        }
    }
    for (const std::string &x : b) {
        if (a.count(x) == 0) {
            out += " -" + x;
        }
    }
    return out;
}

// Names in dir (without "." and "..").
inline std::set<std::string> listing(const std::string &dir) {
    std::set<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) {
        return names;
    }
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") {
            names.insert(n);
        }
    }
    closedir(d);
    return names;
}

// Runs one attempt per call number n = 1, 2, ...: prepare (no fault armed),
// then op with call n of the functions failing, then check (disarmed) with the
// op's result, whether the fault fired and where. Stops after the first
// attempt whose fault did not fire (the op made fewer calls than n) and
// returns the number of attempts in which a fault fired. A check that fails
// stops the loop too. settle (when given) runs after op, before the descriptors
// are counted: e.g. it waits until an in-process peer has closed its side.
inline int faultLoop(const char *functions, const std::function<void()> &prepare,
                     const std::function<int()> &op,
                     const std::function<void(int rc, bool fired, const std::string &where)> &check,
                     const std::function<void()> &settle = nullptr, int maxAttempts = 2000) {
    int faults = 0;
    for (long n = 1; n <= maxAttempts; ++n) {
        prepare();
        if (settle) {
            settle();  // the peer's side of the previous attempt is closed first
        }
        int fds = fdCount();
        std::set<std::string> before = fdTargets();
        brelmox_fault_arm(functions, n);
        int rc = op();
        bool fired = brelmox_fault_fired() != 0;
        std::string where = brelmox_fault_where();
        brelmox_fault_disarm();
        if (settle) {
            // An in-process peer may still be accepting or closing its side of a
            // connection: a leak never settles, a peer's descriptor does.
            settle();
            for (int i = 0; i < 500 && fdCount() != fds; ++i) {
                usleep(10 * 1000);
                settle();
            }
        }
        SCOPED_TRACE("call " + std::to_string(n) + " of " + functions + " failed: " +
                     (fired ? where : std::string("none")) + ", result " + std::to_string(rc));
        EXPECT_EQ(fdCount(), fds) << "descriptor leak:" << difference(fdTargets(), before);
        check(rc, fired, where);
        if (::testing::Test::HasFailure() || !fired) {
            return faults;
        }
        ++faults;
    }
    ADD_FAILURE() << "the operation never ran out of calls to fail";
    return faults;
}

}  // namespace faulttest

#endif
