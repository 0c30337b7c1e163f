// Small microprogram deliveries written by the tests (never real firmware):
// a disk folder with its start file, END.DAT and program files, built from
// the byte layouts of the start file, END.DAT and PRGMAG.DAT. Free of
// GoogleTest, so that the benchmarks build deliveries the same way.
#ifndef BRELMOX_TESTS_FIRMWARE_MICRODELIVERY_H
#define BRELMOX_TESTS_FIRMWARE_MICRODELIVERY_H

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace microdelivery {

// A start file: two ASCII digits of the disk number, two unused bytes, then
// one 36-byte record per name (the name NUL-padded in bytes 0-11, the rest 0;
// a 12-character name has no NUL).
inline std::string startFile(const std::string &diskDigits, const std::vector<std::string> &names) {
    std::string out = diskDigits + "  ";
    for (const std::string &n : names) {
        std::string rec(36, '\0');
        rec.replace(0, n.size() < 12 ? n.size() : 12, n.substr(0, 12));
        // Size, count and addresses are read but not used by staging.
        rec[15] = 0x10;
        rec[17] = 0x01;
        out += rec;
    }
    return out;
}

// A PRGMAG.DAT whose revision stands at byte 16 (its generation digit at 17).
inline std::string prgmag(const std::string &revision) {
    std::string out(16, 'M');
    out += revision;
    out.resize(32, '\0');
    return out;
}

// n bytes of a pattern that differs with seed and along the file.
inline std::string pattern(std::size_t n, unsigned seed) {
    std::string out(n, '\0');
    unsigned v = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        out[i] = static_cast<char>(v >> 16);
    }
    return out;
}

inline bool writeBytes(const std::string &path, const std::string &bytes) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::string readBytes(const std::string &path) {
    std::string out;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// One delivery disk: its folder, start file, END.DAT and files (name → bytes).
struct Disk {
    std::string startName;            // e.g. "START600.DAT"
    std::string diskDigits;           // "01"
    std::vector<std::string> listed;  // the start file's record names
    std::string end;                  // END.DAT bytes, e.g. "02\r\n"
    std::map<std::string, std::string> files;
};

// Writes the disk into folder (created when missing). True on success.
inline bool writeDisk(const std::string &folder, const Disk &d) {
    ::mkdir(folder.c_str(), 0755);
    bool ok = writeBytes(folder + "/" + d.startName, startFile(d.diskDigits, d.listed)) &&
              writeBytes(folder + "/END.DAT", d.end);
    for (const auto &f : d.files)
        ok = ok && writeBytes(folder + "/" + f.first, f.second);
    return ok;
}

// Every entry of dir (hidden ones too) with its bytes; a non-file shows as
// "<other>".
inline std::map<std::string, std::string> snapshot(const std::string &dir) {
    std::map<std::string, std::string> out;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr)
        return out;
    while (struct dirent *e = readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        struct stat st;
        const std::string path = dir + "/" + n;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            out[n] = readBytes(path);
        else
            out[n] = "<other>";
    }
    closedir(d);
    return out;
}

}  // namespace microdelivery

#endif
