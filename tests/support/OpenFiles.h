// What a call leaves open behind it: the host side's descriptors and a
// directory's names, compared before and after (tests of failing calls).
#ifndef BRELMOX_TESTS_SUPPORT_OPENFILES_H
#define BRELMOX_TESTS_SUPPORT_OPENFILES_H

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "core/foundation/LogFile.h"

namespace testsupport {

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

}  // namespace testsupport

#endif
