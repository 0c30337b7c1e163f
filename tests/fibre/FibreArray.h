// What the fibre-channel tests add to the host tests' simulated array: the
// QV600-family arrays whose large 3E pages travel in pieces, page bodies with
// world-wide names written from the byte tables, the count of every exchange
// the array received and the new API-log lines.
#ifndef BRELMOX_TESTS_FIBRE_FIBREARRAY_H
#define BRELMOX_TESTS_FIBRE_FIBREARRAY_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/host/HostArray.h"

namespace fibretest {

using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;
using hosttest::ascii;
using hosttest::hexAt;
using hosttest::Patch;
using hosttest::patched;
using hosttest::vendorBody;

// Lines of "lanconf.inf" that make a QV600-family array exchange its large
// 3E pages (subpage 0x80 and above) in pieces.
constexpr char kPieces[] = "BatchTransMode(ModeSelSns)=0\n";

// The 8 bytes of a world-wide name given as 16 hex digits.
inline Bytes wwn(const char *digits) {
    std::string spaced;
    for (int k = 0; k < 16; k += 2) {
        spaced += std::string(digits + k, 2) + (k < 14 ? " " : "");
    }
    return hex(spaced);
}

// Copies text into a record field of n bytes (cut to n - 1 characters).
template <std::size_t N>
void put(char (&field)[N], const char *text) {
    std::size_t n = strnlen(text, N - 1);
    std::memcpy(field, text, n);
    std::memset(field + n, 0, N - n);
}

// The two controllers' records of a call, zeroed.
struct Records {
    FibreInformation ctl[2];
    Records() { std::memset(ctl, 0, sizeof ctl); }
};

class FibreArrayTest : public hosttest::HostArrayTest {
  protected:
    // A QV600-family array (the model's default revision unless given).
    void startQV600(const std::string &model, const std::string &revision = "",
                    arraysim::ProfileOptions o = {}, bool dual = true) {
        start(model, revision, o, dual, kPieces);
    }

    // Every command both controllers received since the last clear.
    std::size_t exchanges() const {
        return dialogues(0).size() + (sim_.dual() ? dialogues(1).size() : 0);
    }

    // The last new API-log line containing text ("" when none).
    std::string logLineWith(const std::string &text) const {
        std::string found;
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                found = line;
            }
        }
        return found;
    }
};

}  // namespace fibretest

#endif
