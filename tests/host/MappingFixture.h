// End-to-end frame of the LU-mapping and mapping-guard tests: a registered
// simulated array of a model ("array1"), page-3E blocks written from the byte
// tables, the vendor pages 3E/67 and 3E/95 keyed by the qualifier bytes that
// address them, and the dialogues and API-log lines the tests look at.
//
// Body offsets count from the page-code byte, after the 16-byte header.
#ifndef BRELMOX_TESTS_HOST_MAPPINGFIXTURE_H
#define BRELMOX_TESTS_HOST_MAPPINGFIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"

namespace maptest {

using arraysim::Bytes;
using arraysim::hex;
using Qualifiers = std::array<std::uint8_t, 6>;

constexpr int kHeader = 16;
// Body sizes of the byte tables.
constexpr std::size_t k3E80Size = 262160;   // QV600, QV700: 16 + 4 x 65,536
constexpr std::size_t k3E80HSize = 524304;  // QV600H, QV700H: 16 + 8 x 65,536
constexpr std::size_t k3E95Size = 131088;   // 16 + 256 x 512
constexpr std::size_t k3E67Size = 544;      // 32 + 256 x 2

struct Patch {
    std::size_t offset;  // body offset
    Bytes bytes;
};

// A page-3E body: page code, page length, subpage, the patches. Subpages 80
// and above carry at bytes 4-7 the count of the bytes after byte 7, which a
// QV600 read in pieces takes as the page's size.
inline Bytes body3E(std::uint8_t subpage, std::size_t size, std::initializer_list<Patch> patches) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 3 > 0xFFFF ? 0xFFFF : size - 3));
    b.u8(3, subpage);
    if (subpage >= 0x80)
        b.u32(4, static_cast<std::uint32_t>(size - 8));
    for (const Patch &p : patches)
        b.bytes(p.offset, p.bytes);
    b.resize(size);
    return b.data();
}

// A QV600 / QV700 3E/80 entry: 16 + 131,072 c + 65,536 p + 512 g + 2 h; the
// H layouts: 16 + 262,144 c + 65,536 p + 512 g + 2 h.
inline std::size_t entry3E80(bool h, int c, int p, int g, int hlun) {
    return 16 + (h ? 262144u : 131072u) * c + 65536u * p + 512u * g + 2u * hlun;
}

// body with every byte of [from, from + n) set to v.
inline void fill(Bytes &body, std::size_t from, std::size_t n, std::uint8_t v) {
    std::fill(body.begin() + from, body.begin() + from + n, v);
}

// The profile of a QV700 without the extended login function (byte 3 bit 0x40
// of the function-revision bitmap clear, every other bit set).
inline arraysim::ProfileOptions withoutExtendedLogin(arraysim::ProfileOptions o = {}) {
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[3] = 0xBF;
    return o;
}

// The bytes of `after` that differ from `before`, as "offset: old -> new"
// lines (the first 40), for readable failures.
inline std::string diff(const Bytes &before, const Bytes &after) {
    std::ostringstream out;
    if (before.size() != after.size())
        out << "size " << before.size() << " -> " << after.size() << "\n";
    int shown = 0;
    for (std::size_t k = 0; k < before.size() && k < after.size() && shown < 40; ++k) {
        if (before[k] != after[k]) {
            out << k << ": " << int(before[k]) << " -> " << int(after[k]) << "\n";
            ++shown;
        }
    }
    return out.str();
}

class MappingTest : public testsupport::SimArrayTest {
  protected:
    // A registered array of the model (single controller unless dual): no
    // retries; QV700 controllers announce 32-bit lengths (pages over 64 KiB).
    // 3E/67 is keyed by CDB bytes 5-6 and 3E/95 by byte 5.
    void start(const std::string &model, bool dual = false, arraysim::ProfileOptions o = {}) {
        writeLanConf("RetryCount=0\n");
        o.model = model;
        ASSERT_TRUE(startArray(model, dual, o));
        if (sim_.qvType() == QV_TYPE_QV700)
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        sim_->setVendorKeyBytes(0x3E, 0x67, {false, true, true, false, false, false});
        sim_->setVendorKeyBytes(0x3E, 0x95, {false, true, false, false, false, false});
        QV_UnitDelete("array1");  // the array a table row started before
        registerArray();
        mark_ = apilog().size();
    }

    // The API log written since the last start() or markLog().
    std::string recentLog() const {
        const std::string all = apilog();
        return all.size() >= mark_ ? all.substr(mark_) : all;
    }
    bool loggedRecently(const std::string &text) const {
        return recentLog().find(text) != std::string::npos;
    }
    void markLog() { mark_ = apilog().size(); }

    void storePage(std::uint8_t subpage, const Bytes &body) {
        sim_->setPage(0, 0x3E, subpage, arraysim::modeReply10(body));
    }
    // A vendor page of the group or port the qualifier bytes name.
    void storeVendor(std::uint8_t subpage, const Qualifiers &q, const Bytes &body) {
        sim_->setVendorPage(0, 0x3E, subpage, q, arraysim::modeReply10(body));
    }
    Bytes storedBody(std::uint8_t subpage) const {
        auto block = sim_->page(0, 0x3E, subpage);
        return block && block->size() > kHeader ? Bytes(block->begin() + kHeader, block->end())
                                                : Bytes();
    }
    Bytes vendorBody(std::uint8_t subpage, const Qualifiers &q) const {
        auto block = sim_->vendorPage(0, 0x3E, subpage, q);
        return block && block->size() > kHeader ? Bytes(block->begin() + kHeader, block->end())
                                                : Bytes();
    }

    // The commands controller 0 received that read (5A, E1) or write (55, E0)
    // page 3E subpage sub; a write in split pieces counts once (its first).
    std::vector<arraysim::Dialogue> pageCommands(std::uint8_t sub, bool write) const {
        std::vector<arraysim::Dialogue> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() < 4)
                continue;
            const int op = d.cdb[0];
            const bool isRead = op == 0x5A || op == 0xE1;
            const bool isWrite = op == 0x55 || op == 0xE0;
            if (!(write ? isWrite : isRead))
                continue;
            // A MODE SELECT(10) names its page in the block (its first piece).
            const bool named = op == 0x55
                                   ? d.dataOut.size() > kHeader + 3 && d.dataOut[kHeader] == 0x3E &&
                                         d.dataOut[kHeader + 3] == sub
                                   : (d.cdb[2] & 0x3F) == 0x3E && d.cdb[3] == sub;
            if (named)
                out.push_back(d);
        }
        return out;
    }
    // Any page-3E write or read of a mapping page at all (3E/52, 67, 80, 95).
    bool mappingPagesTouched() const {
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() < 4)
                continue;
            const int op = d.cdb[0];
            if (op == 0x55 || op == 0xE0)
                return true;
            if ((op == 0x5A || op == 0xE1) && (d.cdb[2] & 0x3F) == 0x3E) {
                const int sub = d.cdb[3];
                if (sub == 0x52 || sub == 0x67 || sub == 0x80 || sub == 0x95)
                    return true;
            }
        }
        return false;
    }
    // CDB bytes 4-9 of a vendor command.
    static Qualifiers qualifiersOf(const arraysim::Dialogue &d) {
        Qualifiers q{};
        for (std::size_t k = 0; k < 6 && 4 + k < d.cdb.size(); ++k)
            q[k] = d.cdb[4 + k];
        return q;
    }

    // The API-log lines of the last call of the function: the number of
    // argument words of its entry line and its exit code text.
    int entryWords(const std::string &function) const {
        std::istringstream in(apilog());
        std::string line;
        int words = -1;
        while (std::getline(in, line)) {
            const std::size_t at = line.find(function + " ");
            if (at == std::string::npos || line.find("Execute", at) == std::string::npos)
                continue;
            words = 0;
            for (std::size_t k = line.find("Execute");
                 (k = line.find("0x", k)) != std::string::npos; k += 2)
                ++words;
        }
        return words;
    }
    bool exitLogged(const std::string &function, int code) const {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned int>(code));
        std::istringstream in(apilog());
        std::string line;
        bool found = false;
        while (std::getline(in, line)) {
            if (line.find(function + " ") != std::string::npos &&
                line.find("Exit") != std::string::npos)
                found = line.find(text) != std::string::npos;
        }
        return found;
    }

  private:
    std::size_t mark_ = 0;
};

}  // namespace maptest

#endif
