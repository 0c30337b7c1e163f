// The simulator's state directory: one file per stored page, "page-LLLL-PP-SS.bin".
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "sim/SimInternal.h"

namespace arraysim {

namespace {

// Accepts only names exactly 19 characters long that scan as "page-" plus hex LUN, "-" hex page,
// "-" hex subpage and ".bin". For example, "page-0003-F7-00.bin" gives LUN 3, page 0xF7 and
// subpage 0. The length test also rejects the "<name>.tmp" files that saveState writes, which are
// 23 characters long.
bool parseName(const char *name, unsigned *lun, unsigned *page, unsigned *subpage) {
    char tail[8];
    if (std::strlen(name) != 19) {
        return false;
    }
    // The width limits keep each field within its type: %4s writes at most 4 characters plus the
    // terminator into the 8-byte tail. n must be 4, so that all four fields were converted.
    int n = std::sscanf(name, "page-%4x-%2x-%2x%4s", lun, page, subpage, tail);
    return n == 4 && std::strcmp(tail, ".bin") == 0 && *lun <= 0xFFFF && *page <= 0xFF &&
           *subpage <= 0xFF;
}

}  // namespace

// Stores each page file of dir through setPage. Names that parseName rejects, such as "." or
// leftover ".tmp" files, are skipped. An oversized file sets error and makes the result false, but
// the loop goes on, so the remaining pages still load and error names the last such file.
bool Array::loadState(const std::string &dir, std::string *error) {
    DIR *d = ::opendir(dir.c_str());
    if (!d) {
        if (error) {
            *error = dir + ": " + std::strerror(errno);
        }
        return false;
    }
    bool ok = true;
    // Two names that differ only in hex letter case map to the same key, and whichever readdir
    // returns later wins.
    while (struct dirent *e = ::readdir(d)) {
        unsigned lun, page, subpage;
        if (!parseName(e->d_name, &lun, &page, &subpage)) {
            continue;
        }
        std::ifstream in(dir + "/" + e->d_name, std::ios::binary);
        Bytes data;
        char buf[65536];
        // Reads in 64 KiB chunks and stops once the data exceeds kMaxTransfer, so a huge file is
        // never read past one chunk beyond the limit.
        while (in && data.size() <= kMaxTransfer) {
            in.read(buf, sizeof buf);
            data.insert(data.end(), buf, buf + in.gcount());
        }
        if (data.size() > kMaxTransfer) {
            if (error) {
                *error = std::string(e->d_name) + ": larger than 16 MiB";
            }
            ok = false;
            // The page is not stored; the loop moves on to the next file.
            continue;
        }
        setPage(static_cast<std::uint16_t>(lun), static_cast<std::uint8_t>(page),
                static_cast<std::uint8_t>(subpage), data);
    }
    ::closedir(d);
    return ok;
}

// Copies the page map under the mutex and writes the files afterwards, so the disk writes do not
// hold the lock. Each page goes to "<name>.tmp" and is then renamed over the final name. The first
// failure returns false, leaving the pages written before it in place. Files of pages no longer in
// the map are left untouched.
bool Array::saveState(const std::string &dir, std::string *error) const {
    PageMap pages;
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        pages = impl_->pages;
    }
    for (const auto &kv : pages) {
        char name[32];
        std::snprintf(name, sizeof name, "page-%04X-%02X-%02X.bin", kv.first.lun, kv.first.page,
                      kv.first.subpage);
        std::string path = dir + "/" + name;
        std::string tmp = path + ".tmp";
        {
            // The inner block closes the stream before the rename.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char *>(kv.second.data()),
                      static_cast<std::streamsize>(kv.second.size()));
            if (!out) {
                if (error) {
                    *error = tmp + ": write failed";
                }
                ::unlink(tmp.c_str());
                return false;
            }
        }
        // On POSIX, rename replaces an existing page file in one step, so the directory holds
        // either the old contents or the new ones.
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            if (error) {
                *error = path + ": " + std::strerror(errno);
            }
            ::unlink(tmp.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace arraysim
