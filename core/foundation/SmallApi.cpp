// Small exported functions: the Java-version check, the API revision, the
// capacity text of a block count and the GUI start hook.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "brelmox/text.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/FileParser.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"

namespace {

const char kApiRevision[] = "7.00";
const char kInternalRevision[] = "20061213.00";
const char kCopyright[] = "Copyright (C) 2026 brelmox developers";

// A line of the Java-version list holds at most 199 characters.
const int kVersionLineSize = 200;

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

// Compares the listed version prefixes of the open list with version:
// 0 when one matches, 286 when none matches but one sorts before version,
// else 270.
int compareVersions(FileParser *list, const char *version) {
    int rc = 270;
    char line[kVersionLineSize];
    // The list ends at the end of the file and at its first empty line.
    while (list->readLine(line, sizeof line) == 0) {
        int cmp = std::strncmp(line, version, std::strlen(line));
        if (cmp == 0) {
            return 0;
        }
        if (cmp < 0) {
            rc = 286;
        }
    }
    return rc;
}

}  // namespace

int QV_JavaVersionCheck(const char *version) {
    static const char kName[] = "QV_JavaVersionCheck";
    return apiBoundary(kName, nullptr, [&] {
        unsigned int words[1] = {apiWord(version)};
        apilogPut(kName, 1, words);
        if (version == nullptr) {
            apiErrorPut(258, "Invalid Parameter : version = NULL");
            apilogExit(kName, 258);
            return 258;
        }
        std::unique_ptr<char, FreeDeleter> path(createFullName("check2"));
        if (!path) {
            apiErrorPut(268, "Making of file name was failed, Filename=%s", "check2");
            return 268;
        }
        std::unique_ptr<FileParser> list(FileParser::createFileParser(path.get(), 2));
        if (!list) {
            apilogExit(kName, 270);
            return 270;
        }
        int rc = compareVersions(list.get(), version);
        list->close();
        apilogExit(kName, rc);
        return rc;
    });
}

int QV_APIRevision(char *rev, char *irev, char *copyright) {
    static const char kName[] = "QV_APIRevision";
    return apiBoundary(kName, nullptr, [&] {
        unsigned int words[3] = {apiWord(rev), apiWord(irev), apiWord(copyright)};
        apilogPut(kName, 3, words);
        int rc = 0;
        if (rev == nullptr) {
            apiErrorPut(258, "Invalid Parameter : rev = NULL");
            rc = 258;
        } else if (irev == nullptr) {
            apiErrorPut(258, "Invalid Parameter : irev = NULL");
            rc = 258;
        } else if (copyright == nullptr) {
            apiErrorPut(258, "Invalid Parameter : copyright = NULL");
            rc = 258;
        } else {
            std::memcpy(rev, kApiRevision, sizeof kApiRevision);
            std::memcpy(irev, kInternalRevision, sizeof kInternalRevision);
            std::memcpy(copyright, kCopyright, sizeof kCopyright);
        }
        apilogExit(kName, rc);
        return rc;
    });
}

int QV_BlockToByte(int kind, unsigned int high, unsigned int low, int *unit, unsigned int *whole,
                   unsigned int *tenths) {
    if (unit == nullptr || whole == nullptr || tenths == nullptr) {
        return 258;
    }
    // 2^21 blocks of 512 bytes make a gigabyte; 64-bit so that no high bit is lost.
    const unsigned long long wholeGigabytes =
        (static_cast<unsigned long long>(high) << 11) | (low >> 21);
    const double gigabytes =
        static_cast<double>(wholeGigabytes) + static_cast<double>(low & 0x1FFFFF) / 2097152.0;
    double value;
    if (kind == QV_BLOCK_UNIT_GB || (kind != QV_BLOCK_UNIT_MB && gigabytes >= 1.0)) {
        value = gigabytes;
        *unit = QV_BLOCK_UNIT_GB;
    } else {
        value = gigabytes * 1024.0;
        *unit = QV_BLOCK_UNIT_MB;
    }
    // A whole part beyond 32 bits (4 PB in MB, 4 EB in GB) is shown as the largest.
    if (value >= 4294967296.0) {
        *whole = 0xFFFFFFFFu;
        *tenths = 9;
        return 0;
    }
    const double integral = std::floor(value);
    *whole = static_cast<unsigned int>(integral);
    unsigned int digit = static_cast<unsigned int>((value - integral) * 10.0);
    *tenths = digit > 9 ? 9 : digit;
    return 0;
}

int QV_GUIInitialize(GUIInitialize *info) {
    (void)info;
    apilogExit("QV_GUIInitialize", 0);
    return 0;
}
