// Shared pieces of the command-counter tests: an array of a model and
// revision with a unit on it, the RE500 variant replies (01: LUs 0-63, 80:
// LUs 64-127) placed by hand, the counter values, and what the array
// received.
#ifndef BRELMOX_TESTS_PERFORMANCE_COMMANDCOUNTERFIXTURE_H
#define BRELMOX_TESTS_PERFORMANCE_COMMANDCOUNTERFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"

namespace performancetest {

// Counter k (0 read, 1 write, 2 read hits, 3 write hits) of LU n of
// controller ctl, as placed: the high bit set, so a sign slip shows.
inline std::uint32_t counter(int n, int k, int ctl = 1) {
    return 0x80000000u | (static_cast<std::uint32_t>(ctl) << 24) |
           (static_cast<std::uint32_t>(n) << 4) | static_cast<std::uint32_t>(k);
}

inline std::unique_ptr<StatisticalCommand> commandRecord(unsigned char fill) {
    std::unique_ptr<StatisticalCommand> r(new StatisticalCommand());
    std::memset(r.get(), fill, sizeof *r);
    return r;
}

class CommandCounterTest : public testsupport::SimArrayTest {
  protected:
    // An array of the model (dual unless told), its controllers on revision
    // ("": the model's own), answering with 32-bit lengths, and a unit on it
    // brought up by QV_Initialize; the records cleared.
    void startModel(const std::string &model, const std::string &revision, bool dual = true) {
        arraysim::ProfileOptions o;
        o.model = model;
        o.revision = {{revision, revision}};
        ASSERT_TRUE(startArray(o, dual));
        if (model.rfind("QV700", 0) == 0)
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        clear();
    }

    // The RE500 variant replies of both controllers: the request's byte 5
    // (0x01 or 0x80) names the LUs, byte 11 bit 7 the controller; the reply
    // is a 16-byte header (bytes 8-15 echo request bytes 4-11) and one
    // 48-byte record per LU (read +0, write +4, read hits +12, write hits
    // +16). With fail80, the 0x80 reply comes back in another form (byte 9
    // 0x00), which the reader refuses.
    void serveVariants(bool fail80 = false) {
        sim_->setDiagnosticHandler(0xF7, [fail80](int, std::uint16_t, const arraysim::Bytes &q) {
            if (q.size() < 12 || (q[5] != 0x01 && q[5] != 0x80))
                return arraysim::Bytes();
            const int ctl = (q[11] & 0x80) ? 1 : 0;
            const int first = q[5] == 0x80 ? 64 : 0;
            arraysim::PageBuilder b(16 + 64 * 48);
            b.u8(0, 0xF7).u16(2, static_cast<std::uint16_t>(b.size() - 4));
            for (int i = 4; i < 12; ++i)
                b.u8(static_cast<std::size_t>(i + 4), q[static_cast<std::size_t>(i)]);
            if (fail80 && q[5] == 0x80)
                b.u8(9, 0x00);
            for (int n = first; n < first + 64; ++n) {
                const std::size_t at = 16 + 48 * static_cast<std::size_t>(n - first);
                b.u32(at, counter(n, 0, ctl)).u32(at + 4, counter(n, 1, ctl));
                b.u32(at + 12, counter(n, 2, ctl)).u32(at + 16, counter(n, 3, ctl));
            }
            return b.data();
        });
    }

    // LU n's four counters of controller ctl (filled), or zero.
    static void expectCounters(const StatisticalCommand &r, int n, bool filled, int ctl = 1) {
        SCOPED_TRACE("LU " + std::to_string(n));
        const StatisticalCommand_Info &e = r.lu[n];
        EXPECT_EQ(e.read_count, filled ? counter(n, 0, ctl) : 0u);
        EXPECT_EQ(e.write_count, filled ? counter(n, 1, ctl) : 0u);
        EXPECT_EQ(e.read_cache, filled ? counter(n, 2, ctl) : 0u);
        EXPECT_EQ(e.write_cache, filled ? counter(n, 3, ctl) : 0u);
    }
    // Every LU from `from` on, and mtime, zero.
    static void expectZeroFrom(const StatisticalCommand &r, int from) {
        const StatisticalCommand_Info zero = {};
        for (int n = from; n < QV_PFM_LUS; ++n) {
            if (std::memcmp(&r.lu[n], &zero, sizeof zero) != 0) {
                ADD_FAILURE() << "LU " << n << " not zero";
                return;
            }
        }
        const QVTime none = {};
        EXPECT_EQ(std::memcmp(&r.mtime, &none, sizeof none), 0);
    }

    // Bytes 4-11 of every SEND DIAGNOSTIC page controller ctl received.
    std::vector<std::string> requests(int ctl) const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : commands(ctl, 0x1D)) {
            if (d.dataOut.size() >= 12)
                out.push_back(arraysim::toHex(
                    arraysim::Bytes(d.dataOut.begin() + 4, d.dataOut.begin() + 12)));
        }
        return out;
    }
    // CDB bytes 3-9 (subpage, six qualifiers) of every vendor read of ctl.
    std::vector<std::string> vendorQualifiers(int ctl) const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : commands(ctl, 0xE1)) {
            if (d.cdb.size() >= 10)
                out.push_back(
                    arraysim::toHex(arraysim::Bytes(d.cdb.begin() + 3, d.cdb.begin() + 10)));
        }
        return out;
    }

    std::unique_ptr<Unit> unit_;
};

}  // namespace performancetest

#endif
