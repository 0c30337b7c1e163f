// What the array-setting tests of the administration area add to the shared
// simulated-array fixture: page-3E bodies written from byte tables, the page
// the array holds after a write, the page reads, writes and cache
// synchronisations the array received, and the API log without its dates.
#ifndef BRELMOX_TESTS_ADMIN_ADMINARRAY_H
#define BRELMOX_TESTS_ADMIN_ADMINARRAY_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"

namespace admintest {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::hex;
using arraysim::toHex;

constexpr int kVendorPage = 0x3E;
constexpr std::size_t kGroup2Header = 16;
constexpr int kSyncCache = 0x35;

// Bytes placed at a body offset (offset 0 is the page-code byte).
struct Patch {
    std::size_t offset;
    Bytes bytes;
};

// The bytes of a text, without a terminator.
inline Bytes ascii(const std::string &text) {
    return Bytes(text.begin(), text.end());
}

// body with the patches applied (the body grows when a patch ends beyond it).
inline Bytes patched(Bytes body, std::initializer_list<Patch> patches) {
    for (const Patch &p : patches) {
        if (body.size() < p.offset + p.bytes.size()) {
            body.resize(p.offset + p.bytes.size(), 0);
        }
        std::copy(p.bytes.begin(), p.bytes.end(), body.begin() + p.offset);
    }
    return body;
}

// A zero body of size bytes of page 3E subpage: page code, the 16-bit page
// length (size - 3) and the subpage code in place, then the patches.
inline Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {}) {
    arraysim::PageBuilder b(size);
    b.u8(0, kVendorPage).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    return patched(b.data(), patches);
}

// body[from, from + n) as hex text.
inline std::string hexAt(const Bytes &body, std::size_t from, std::size_t n) {
    if (from + n > body.size()) {
        return "(outside)";
    }
    return toHex(Bytes(body.begin() + from, body.begin() + from + n));
}

// "0x%08X" of the API-log word of a pointer argument.
inline std::string word(const void *p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

class AdminArrayTest : public testsupport::SimArrayTest {
  protected:
    // A single-controller array of the model, registered as "array1", its
    // records cleared.
    void start(const std::string &model, arraysim::ProfileOptions options = {}) {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(model, false, options));
        registerArray();
        clear();
    }

    // Stores the page 3E subpage the array serves.
    void putPage(int subpage, const Bytes &body) {
        sim_->setPage(0, kVendorPage, static_cast<std::uint8_t>(subpage),
                      arraysim::modeReply10(body));
    }

    // The body of page 3E subpage as the array holds it now (empty: none).
    Bytes storedBody(int subpage) const {
        sim_->waitIdle();
        auto p = sim_->page(0, kVendorPage, static_cast<std::uint8_t>(subpage));
        if (!p || p->size() < kGroup2Header) {
            return Bytes();
        }
        return Bytes(p->begin() + kGroup2Header, p->end());
    }

    // The reads of page 3E subpage (MODE SENSE(10) and the QV700 vendor read).
    std::vector<Dialogue> reads(int subpage) const {
        std::vector<Dialogue> out;
        for (const Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0x5A || d.cdb[0] == 0xE1) &&
                (d.cdb[2] & 0x3F) == kVendorPage && d.cdb[3] == subpage) {
                out.push_back(d);
            }
        }
        return out;
    }
    // The page writes (MODE SELECT(10) and the QV700 vendor write).
    std::vector<Dialogue> writes() const {
        std::vector<Dialogue> out;
        for (const Dialogue &d : dialogues(0)) {
            if (!d.cdb.empty() && (d.cdb[0] == 0x55 || d.cdb[0] == 0xE0)) {
                out.push_back(d);
            }
        }
        return out;
    }
    // The opcodes of controller 0 other than the page-33 reads of the
    // controller check, in order.
    std::vector<int> exchanges() const {
        std::vector<int> out;
        for (const Dialogue &d : dialogues(0)) {
            const bool page33 = d.cdb.size() > 2 && (d.cdb[2] & 0x3F) == 0x33;
            if (!d.cdb.empty() && !page33) {
                out.push_back(d.cdb[0]);
            }
        }
        return out;
    }

    // The API-log lines without their date prefixes.
    std::vector<std::string> apilogLines() const {
        static const std::regex date(
            R"(^\d{4} \d\d/\d\d \w{3} \d\d:\d\d:\d\d\.\d{3} <[0-9A-F]{4}> )");
        std::vector<std::string> out;
        std::istringstream in(apilog());
        std::string line;
        while (std::getline(in, line)) {
            out.push_back(std::regex_replace(line, date, ""));
        }
        return out;
    }
    // The API log from now on (earlier lines are forgotten).
    void forgetLog() { skip_ = apilogLines().size(); }
    std::vector<std::string> newLogLines() const {
        std::vector<std::string> all = apilogLines();
        return std::vector<std::string>(
            all.begin() + static_cast<long>(std::min(skip_, all.size())), all.end());
    }

  private:
    std::size_t skip_ = 0;
};

}  // namespace admintest

#endif
