// What the host-group tests add to the shared simulated-array fixture: page-3E
// bodies written from the byte tables, the entry offsets of the four 3E/35
// layouts, a registered array of a model and revision, the pages it holds
// after a write, the page exchanges it received and the API log without its
// dates.
#ifndef BRELMOX_TESTS_HOST_HOSTARRAY_H
#define BRELMOX_TESTS_HOST_HOSTARRAY_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/VendorPageArray.h"

namespace hosttest {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::hex;
using arraysim::toHex;

using vendorpage::ascii;
using vendorpage::hexAt;
using vendorpage::kVendorPage;
using vendorpage::word;

constexpr std::size_t kGroup2Header = vendorpage::kPageHeader;
constexpr int kHostGroups = 0x35;

// Bytes placed at a body offset (offset 0 is the page-code byte).
struct Patch {
    std::size_t offset;
    Bytes bytes;
};

inline Bytes patched(Bytes body, std::initializer_list<Patch> patches) {
    for (const Patch &p : patches) {
        if (body.size() < p.offset + p.bytes.size()) {
            ADD_FAILURE() << "patch at " << p.offset << " beyond the body";
            continue;
        }
        std::copy(p.bytes.begin(), p.bytes.end(), body.begin() + static_cast<long>(p.offset));
    }
    return body;
}

// A zero body of page 3E subpage of size bytes: page code, 16-bit page length
// (size - 3, low 16 bits), subpage; with splitLength body bytes 4-7 carry the
// reply's length less 24 (a QV600 split read takes it as the whole page's).
inline Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {},
                        bool splitLength = false) {
    arraysim::PageBuilder b(size);
    b.u8(0, kVendorPage).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    if (splitLength) {
        b.u32(4, static_cast<std::uint32_t>(kGroup2Header + size - 24));
    }
    return patched(b.data(), patches);
}

// Page 3E/35 by the byte table: body size and entry E(c, p, g) = 16 +
// controller block x c + port block x p + entry x g.
struct HGLayout {
    const char *model;
    std::size_t size;
    std::size_t controllerBlock;
    std::size_t portBlock;
    std::size_t entry;
    int ports;
    std::size_t entryAt(int c, int p, int g) const {
        return 16 + controllerBlock * c + portBlock * p + entry * g;
    }
};
constexpr HGLayout kQV600Groups = {"QV600", 16400, 8192, 4096, 32, 2};
constexpr HGLayout kQV600HGroups = {"QV600H", 32784, 16384, 4096, 32, 4};
constexpr HGLayout kQV700Groups = {"QV700", 24592, 12288, 6144, 48, 2};
constexpr HGLayout kQV700HGroups = {"QV700H", 49168, 24576, 6144, 48, 4};

// "0x%08X" of the API-log word of a number argument (word of a pointer
// argument: the shared one).
inline std::string word(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
    return buf;
}

class HostArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // An array of the model registered as "array1" (again on a later start;
    // both controllers
    // running revision when given), its records cleared. longLengths: the
    // controllers announce 32-bit lengths (QV700 pages over 64 KiB).
    void start(const std::string &model, const std::string &revision = "",
               arraysim::ProfileOptions o = {}, bool dual = true, const std::string &lanConf = "",
               bool longLengths = false) {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n" + lanConf);
        o.model = model;
        if (!revision.empty()) {
            o.revision = {{revision, revision}};
        }
        ASSERT_TRUE(startArray(o, dual));
        if (longLengths) {
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        }
        QV_UnitDelete("array1");  // the registration of an earlier start
        registerArray();
        clear();
    }

    // A unit of the registered array after its microprogram check.
    std::unique_ptr<Unit> checkedUnit() {
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_NE(unit, nullptr);
        if (unit) {
            EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        }
        clear();
        return unit;
    }

    // Reads and writes of a page-3E subpage both controllers received
    // (MODE SENSE(10) / MODE SELECT(10) and the QV700 vendor commands).
    std::vector<Dialogue> exchangesOf(int subpage, bool writes) const {
        std::vector<Dialogue> out;
        for (int ctl = 0; ctl < (sim_.dual() ? 2 : 1); ++ctl) {
            for (const Dialogue &d : dialogues(ctl)) {
                if (d.cdb.size() < 4) {
                    continue;
                }
                const bool read = d.cdb[0] == 0x5A || d.cdb[0] == 0xE1;
                const bool write = d.cdb[0] == 0x55 || d.cdb[0] == 0xE0;
                if (!(writes ? write : read)) {
                    continue;
                }
                // A write names its subpage in the data (QV600) or in CDB byte 3 (QV700).
                const int sub =
                    write && d.cdb[0] == 0x55
                        ? (d.dataOut.size() > kGroup2Header + 3 ? d.dataOut[kGroup2Header + 3] : -1)
                        : d.cdb[3];
                if (sub == subpage) {
                    out.push_back(d);
                }
            }
        }
        return out;
    }
    std::size_t reads(int subpage) const { return exchangesOf(subpage, false).size(); }
    std::size_t writes(int subpage) const { return exchangesOf(subpage, true).size(); }
};

}  // namespace hosttest

#endif
