// What the iSCSI tests add to the shared simulated-array fixture: a QV700
// array with chosen port kinds, function-revision bitmap and page-33 limits,
// the iSCSI pages written from their byte tables (3E/8D, 3E/91, 3E/92 for all
// ports; 3E/90 per port under the port's qualifier), the pages the array
// holds after a write, the exchanges it received, and the API log without its
// dates.
#ifndef BRELMOX_TESTS_HOST_ISCSIARRAY_H
#define BRELMOX_TESTS_HOST_ISCSIARRAY_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/VendorPageArray.h"

namespace iscsitest {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::hex;
using arraysim::toHex;

// The shared page helpers: Patch, patched, ascii, hexAt, word, kVendorPage.
using namespace vendorpage;

constexpr std::size_t kGroup2Header = vendorpage::kPageHeader;
// Body sizes of the pages (16-byte header not counted).
constexpr std::size_t kPortPageSize = 2080;      // 3E/8D: 32 + 4 x 512
constexpr std::size_t kISNSPageSize = 1312;      // 3E/91: 32 + 4 x 320
constexpr std::size_t kPingPageSize = 1168;      // 3E/92: 16 + 4 x 288
constexpr std::size_t kTargetPageSize = 180264;  // 3E/90: 40 + 256 x 704


// A zero body of page 3E subpage: page code, the low 16 bits of the page
// length (size - 3) and the subpage in place, then the patches.
inline Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {}) {
    arraysim::PageBuilder b(size);
    b.u8(0, kVendorPage).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    return patched(b.data(), patches);
}

// after equals before but for the patches; the first differing bytes are
// named by their body offsets.
inline void expectChanged(const Bytes &before, const Bytes &after,
                          std::initializer_list<Patch> patches) {
    const Bytes want = patched(before, patches);
    ASSERT_EQ(after.size(), want.size());
    int shown = 0;
    for (std::size_t k = 0; k < want.size() && shown < 8; ++k) {
        if (after[k] != want[k]) {
            ADD_FAILURE() << "body byte " << k << ": " << int(after[k]) << " want " << int(want[k]);
            ++shown;
        }
    }
}

// Profile options of a QV700-family array with the port kinds given (1 fibre
// channel, 3 iSCSI; -1 the profile's own) and, when `bitmap` is not empty,
// that function-revision bitmap (128 bytes, padded with 0xFF).
inline arraysim::ProfileOptions qv700(const std::string &model,
                                      std::array<std::array<int, 4>, 2> kinds,
                                      std::vector<std::pair<int, std::uint8_t>> bitmapBytes = {}) {
    arraysim::ProfileOptions o;
    o.model = model;
    o.portKind = kinds;
    if (!bitmapBytes.empty()) {
        o.functionRevision = Bytes(128, 0xFF);
        for (const auto &b : bitmapBytes) {
            o.functionRevision[static_cast<std::size_t>(b.first)] = b.second;
        }
    }
    return o;
}

// Page-33 field: the per-port target slots (body 1918, 16 bits).
inline arraysim::ProfileOptions::Field targetSlots(std::uint16_t n) {
    return {1918, Bytes{static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)}, -1};
}

// " < Return = 0x%08X >: message", the API-log error line.
inline std::string errorLine(int rc, const std::string &message) {
    char head[40];
    std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", rc);
    return head + message;
}

// The API-log exit line of name with rc.
inline std::string exitLine(const char *name, int rc) {
    char text[96];
    std::snprintf(text, sizeof text, " %-25s Exit    0x%08x", name, rc);
    return text;
}

class ISCSIArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // An array of the options' model (dual or single), answering in 32-bit
    // framing (the target page is over 64 KiB), registered as "array1", its
    // records cleared.
    void start(arraysim::ProfileOptions options, bool dual = true) {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(options.model, dual, options));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        registerArray();
        clear();
    }

    // The all-port pages (3E/8D, 3E/91, 3E/92) are put and read back with
    // putPage and storedBody.

    // The target page of one port, under its qualifier ctl x 16 + port.
    static std::array<std::uint8_t, 6> portQualifier(int ctl, int port) {
        return {static_cast<std::uint8_t>(ctl * 16 + port), 0, 0, 0, 0, 0};
    }
    void putTargets(int ctl, int port, const Bytes &body) {
        sim_->setVendorPage(0, kVendorPage, 0x90, portQualifier(ctl, port),
                            arraysim::modeReply10(body));
    }
    Bytes storedTargets(int ctl, int port) const {
        sim_->waitIdle();
        return bodyOf(sim_->vendorPage(0, kVendorPage, 0x90, portQualifier(ctl, port)));
    }

    // Page exchanges of controller 0 other than the page-33 reads of the
    // controller check: reads (E1) and writes (E0) of page 3E.
    std::vector<Dialogue> pageExchanges(int opcode) const {
        std::vector<Dialogue> out;
        for (const Dialogue &d : dialogues(0)) {
            const bool page33 = d.cdb.size() > 2 && (d.cdb[2] & 0x3F) == 0x33;
            if (!d.cdb.empty() && !page33 && d.cdb[0] == opcode) {
                out.push_back(d);
            }
        }
        return out;
    }
    std::vector<Dialogue> writes() const { return pageExchanges(0xE0); }
    std::vector<Dialogue> reads() const { return pageExchanges(0xE1); }
    // Every dialogue of controller 0 other than the page-33 reads.
    std::size_t exchangeCount() const { return writes().size() + reads().size(); }

    // Each function f of the list gives rc(f) with message(f) and its exit
    // line, and the array's pages are neither read nor written. A function
    // is called as f.call(records, unit, bad) on fresh records.
    template <class Records, class Function, class Rc, class Message>
    void expectEachGives(const std::vector<Function> &list, const char *unit, bool bad, Rc rc,
                         Message message) {
        for (const Function &f : list) {
            SCOPED_TRACE(f.name);
            Records r;
            clear();
            forgetLog();
            const int want = rc(f);
            EXPECT_EQ(f.call(r, unit, bad), want);
            EXPECT_TRUE(newLogHas(errorLine(want, message(f)))) << message(f);
            EXPECT_TRUE(newLogHas(exitLine(f.name, want)));
            EXPECT_EQ(exchangeCount(), 0u) << "no page of the array is read or written";
        }
    }

    // On a registered QV600 (a model without iSCSI) each function of the list
    // is refused with 279 before the controller check.
    template <class Records, class Function>
    void expectEachRefusedOnQV600(const std::vector<Function> &list) {
        writeLanConf("RetryCount=0\n");
        ASSERT_TRUE(startArray("QV600", false));
        registerArray();
        clear();
        expectEachGives<Records>(
            list, "array1", false, [](const Function &) { return 279; },
            [](const Function &) { return std::string("Unsupported Device : QV Type = 3"); });
        EXPECT_TRUE(dialogues(0).empty()) << "refused before the controller check";
    }

  private:
    static Bytes bodyOf(const std::optional<Bytes> &block) {
        if (!block || block->size() < kGroup2Header) {
            return Bytes();
        }
        return Bytes(block->begin() + kGroup2Header, block->end());
    }
};

}  // namespace iscsitest

#endif
