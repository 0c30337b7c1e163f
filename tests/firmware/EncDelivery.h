// Small enclosure firmware deliveries written by the tests (never real
// firmware): manage files listing data files, all in one folder.
#ifndef BRELMOX_TESTS_FIRMWARE_ENCDELIVERY_H
#define BRELMOX_TESTS_FIRMWARE_ENCDELIVERY_H

#include <sys/stat.h>

#include <map>
#include <string>

#include "tests/firmware/MicroDelivery.h"

namespace encdelivery {

using Files = std::map<std::string, std::string>;

// Writes every file (name → bytes) into folder (created when missing).
inline bool writeFolder(const std::string &folder, const Files &files) {
    ::mkdir(folder.c_str(), 0755);
    bool ok = true;
    for (const auto &f : files)
        ok = ok && microdelivery::writeBytes(folder + "/" + f.first, f.second);
    return ok;
}

// A QV700 delivery without Q60_ENC.INF (which the QV700 set may lack):
// Q7ON lists on.bin (30,001 bytes: 2 LAN blocks), Q7R lists r1.bin (30,000
// bytes: 1 block) and r2.bin (empty: none), Q6R lists q6r.bin (5 bytes).
inline Files qv700Delivery() {
    return {{"Q7ON_ENC.INF", "; enclosure firmware\non.bin 1 0\n"},
            {"Q7R_ENC.INF", "r1.bin\t1\t0 ; revision file\r\n\nr2.bin 2 7\n"},
            {"Q6R_ENC.INF", "q6r.bin 0 0"},
            {"on.bin", microdelivery::pattern(30001, 1)},
            {"r1.bin", microdelivery::pattern(30000, 2)},
            {"r2.bin", ""},
            {"q6r.bin", "00000031323334/SES123\n"}};
}

}  // namespace encdelivery

#endif
