// What a call leaves open behind it: the host side's descriptors and a
// directory's names, compared before and after (tests of failing calls).
#ifndef BRELMOX_TESTS_SUPPORT_OPENFILES_H
#define BRELMOX_TESTS_SUPPORT_OPENFILES_H

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/foundation/LogFile.h"
#include "sim/ArraySim.h"

namespace testsupport {

// The TCP sockets of the process by inode, from its IPv4 and IPv6 tables:
// "local -> remote state" (hex address:port and state, as the tables show
// them). A socket in neither has no connection and does not listen: never
// connected (perhaps bound), refused, or reset.
inline std::map<std::string, std::string> tcpSockets() {
    std::map<std::string, std::string> out;
    for (const char *table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
        FILE *f = fopen(table, "r");
        if (f == nullptr) {
            continue;
        }
        char line[512];
        while (fgets(line, sizeof line, f) != nullptr) {
            char local[64], remote[64], state[8];
            unsigned long ino = 0;
            if (sscanf(line, " %*d: %63s %63s %7s %*s %*s %*s %*d %*d %lu", local, remote, state,
                       &ino) == 4) {
                out[std::to_string(ino)] = std::string(local) + " -> " + remote + " state " + state;
            }
        }
        fclose(f);
    }
    return out;
}

// "fd -> target" of each descriptor of the host side of the process. The
// simulated array runs in the same process, and its sockets (its listeners
// and the connections it accepted, local port 2000) come and go on its own
// threads, also while it closes its side of a connection after a call; they
// are left out, exactly those: the descriptors are listed while the simulator
// opens and closes none (arraysim::withOwnSockets). Every other socket is the
// host side's, whatever its state: connected, never connected, refused or
// reset. A socket is named by its inode only, so a listing does not depend on
// how far its connection has got.
inline std::set<std::string> fdTargets() {
    // The log writer keeps its files open between lines on purpose; counted
    // without them, a descriptor the operation left open is a leak.
    closeKeptLogFiles();
    std::set<std::string> out;
    arraysim::withOwnSockets([&](const std::set<int> &simulator) {
        DIR *d = opendir("/proc/self/fd");
        if (d == nullptr) {
            return;
        }
        const int self = dirfd(d);
        while (struct dirent *e = readdir(d)) {
            if (e->d_name[0] < '0' || e->d_name[0] > '9') {
                continue;
            }
            const int fd = atoi(e->d_name);
            if (fd == self || simulator.count(fd) != 0) {
                continue;
            }
            char target[256];
            const std::string link = std::string("/proc/self/fd/") + e->d_name;
            const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
            if (n <= 0) {
                continue;
            }
            target[n] = '\0';
            out.insert(std::string(e->d_name) + " -> " + target);
        }
        closedir(d);
    });
    return out;
}

// Open descriptors of the host side of the process (see fdTargets).
inline int fdCount() {
    return static_cast<int>(fdTargets().size());
}

// What after holds that before does not (" +fd -> target") and the reverse
// (" -fd -> target"), of two fdTargets listings, each socket shown with its
// TCP addresses and state when the process's tables still show it.
inline std::string descriptorDifference(const std::set<std::string> &after,
                                        const std::set<std::string> &before) {
    const std::map<std::string, std::string> tcp = tcpSockets();
    std::string out;
    const auto onlyIn = [&](const char *sign, const std::set<std::string> &in,
                            const std::set<std::string> &notIn) {
        for (const std::string &x : in) {
            if (notIn.count(x) != 0) {
                continue;
            }
            out += std::string(" ") + sign + x;
            const std::size_t at = x.find("socket:[");
            if (at != std::string::npos && x.back() == ']') {
                const auto it = tcp.find(x.substr(at + 8, x.size() - at - 9));
                out += it != tcp.end() ? " (" + it->second + ")" : " (in no TCP table)";
            }
        }
    };
    onlyIn("+", after, before);
    onlyIn("-", before, after);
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

}  // namespace testsupport

#endif
