// The shared simulated-array fixture with what tests of the vendor page 3E
// settings need: bodies patched from byte tables, the page the array holds
// after a write, the page reads and writes controller 0 received and the API
// log without its dates.
//
//   class OptionTest : public vendorpage::VendorPageArrayTest {};
#ifndef BRELMOX_TESTS_SUPPORT_VENDORPAGEARRAY_H
#define BRELMOX_TESTS_SUPPORT_VENDORPAGEARRAY_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"

namespace vendorpage {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::toHex;

constexpr int kVendorPage = 0x3E;
// The mode-parameter header in front of a page body.
constexpr std::size_t kPageHeader = 16;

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
        std::copy(p.bytes.begin(), p.bytes.end(), body.begin() + static_cast<long>(p.offset));
    }
    return body;
}

// body[from, from + n) as hex text.
inline std::string hexAt(const Bytes &body, std::size_t from, std::size_t n) {
    if (from + n > body.size()) {
        return "(outside)";
    }
    return toHex(
        Bytes(body.begin() + static_cast<long>(from), body.begin() + static_cast<long>(from + n)));
}

// "0x%08X" of the API-log word of a pointer argument.
inline std::string word(const void *p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

// The "lanconf.inf" lines of a test that wants no transfer retries.
constexpr const char kNoRetries[] = "RetryCount=0\nRetryCount(Sel)=0\n";

class VendorPageArrayTest : public testsupport::SimArrayTest {
  protected:
    // Starts an array of the model (single or dual, with the profile options)
    // and registers it as "array1" over LAN; the records are cleared. lanconf,
    // when given, goes into "lanconf.inf" first.
    void startRegistered(const std::string &model, bool dual = true,
                         arraysim::ProfileOptions options = {}, const char *lanconf = nullptr) {
        if (lanconf != nullptr) {
            writeLanConf(lanconf);
        }
        options.model = model;
        ASSERT_TRUE(startArray(model, dual, options));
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
        if (!p || p->size() < kPageHeader) {
            return Bytes();
        }
        return Bytes(p->begin() + kPageHeader, p->end());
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
    // True when some new line contains text.
    bool newLogHas(const std::string &text) const {
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

  private:
    std::size_t skip_ = 0;
};

}  // namespace vendorpage

#endif
