// Shared pieces of the QV600-family and unified-LU statistics tests: arrays of
// the three QV600 variants, their page-F7 images, and the unified-LU pages
// 3E/23, 3E/32, 3E/82 and 3E/84 placed byte by byte from their layouts.
#ifndef BRELMOX_TESTS_STATISTICS_QV600FIXTURE_H
#define BRELMOX_TESTS_STATISTICS_QV600FIXTURE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "features/statistics/StatisticalInformationConverterEx.h"
#include "setup/MicroCheck.h"
#include "sim/QV600StatisticsImage.h"
#include "tests/statistics/StatisticsFixture.h"

namespace stattest {

using Variant = arraysim::QV600StatisticsImage::Variant;

inline const char *variantName(Variant v) {
    return v == Variant::QV600H ? "QV600H" : v == Variant::QV600AT ? "QV600AT" : "QV600";
}

// One LU entry of a unified-LU page, by the page's own layout: entry n at
// 16 + n x entry in the body (body byte 0 = page code), the unite byte at + 0,
// parent/child at + 1, then the count and the child list or next LU.
struct UnitedLayout {
    std::uint8_t subpage;
    std::size_t bodySize;
    std::size_t entry;
    std::size_t count;  // offset in the entry
    int countWidth;     // bytes
    std::size_t list;   // first child number (list form)
    int listWidth;      // bytes of a child number
    std::size_t next;   // next LU (chain form; 0: none)
    bool bigPage;       // a QV600 subpage from 0x80: body bytes 4-7 hold the block's length - 24
};
// clang-format off
//                                       sub   body     entry count w  list w  next big
const UnitedLayout k3E23 = {0x23, 16 + 96 * 64, 96, 20, 1, 24, 1, 0, false};
const UnitedLayout k3E32 = {0x32, 20496, 160, 20, 1, 24, 1, 0, false};
const UnitedLayout k3E82 = {0x82, 540688, 1056, 28, 2, 32, 2, 0, true};
const UnitedLayout k3E84 = {0x84, 65552, 32, 28, 2, 0, 0, 30, true};
// clang-format on

class UnitedPage {
  public:
    // No LU unified; on the chain form every next link "none" (0xFFFF).
    explicit UnitedPage(const UnitedLayout &l) : layout(l), body(l.bodySize) {
        for (std::size_t n = 0; l.next != 0 && at(static_cast<int>(n)) + l.entry <= l.bodySize; ++n)
            body.u16(at(static_cast<int>(n)) + l.next, 0xFFFF);
    }

    // LU n in no unified LU, but with unite byte `unite` (not 1).
    UnitedPage &other(int n, std::uint8_t unite) {
        body.u8(at(n), unite);
        return *this;
    }
    // LU n a child of its unified LU.
    UnitedPage &child(int n) {
        body.u8(at(n), 1).u8(at(n) + 1, 1);
        return *this;
    }
    // LU n a parent with count `count` and the child list `lus` (list form).
    UnitedPage &parent(int n, unsigned count, const std::vector<unsigned> &lus) {
        body.u8(at(n), 1).u8(at(n) + 1, 0);
        value(at(n) + layout.count, layout.countWidth, count);
        for (std::size_t i = 0; i < lus.size(); ++i)
            value(at(n) + layout.list + i * layout.listWidth, layout.listWidth, lus[i]);
        return *this;
    }
    // Chain form: LU n a parent with count `count`; its next LU.
    UnitedPage &chainParent(int n, unsigned count, unsigned next) {
        body.u8(at(n), 1).u8(at(n) + 1, 0);
        value(at(n) + layout.count, 2, count);
        value(at(n) + layout.next, 2, next);
        return *this;
    }
    // Chain form: LU n a child whose next LU is `next` (0xFFFF: none).
    UnitedPage &chainChild(int n, unsigned next) {
        child(n);
        value(at(n) + layout.next, 2, next);
        return *this;
    }

    // The whole MODE SENSE(10) reply block.
    arraysim::Bytes reply() const {
        arraysim::PageBuilder b = body;
        const std::size_t size = b.size();
        b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 3)).u8(3, layout.subpage);
        if (layout.bigPage)
            b.u32(4, static_cast<std::uint32_t>(size - 8));
        return arraysim::modeReply10(b.data());
    }

  private:
    std::size_t at(int n) const { return 16 + layout.entry * static_cast<std::size_t>(n); }
    void value(std::size_t pos, int width, unsigned v) {
        if (width == 1)
            body.u8(pos, static_cast<std::uint8_t>(v));
        else
            body.u16(pos, static_cast<std::uint16_t>(v));
    }

    UnitedLayout layout;
    arraysim::PageBuilder body;
};

class QV600Test : public StatisticsTest {
  protected:
    // A dual array of the variant ("" revision: the model's own), registered
    // as "array1", with the tuning's lines `lanconf` added. A QV600AT array
    // reports a QV600 (see read()).
    void startQV600(Variant v, const std::string &revision = "", const std::string &lanconf = "") {
        arraysim::ProfileOptions o;
        o.model = v == Variant::QV600H ? "QV600H" : "QV600";
        o.revision = {{revision, revision}};
        writeLanConf(lanconf);
        ASSERT_TRUE(startArray(o, true));
        registerArray();
    }
    // The statistics of the variant's array into info. QV600 and QV600H
    // through QV_GetStatisticalInformation. The microprogram check refuses a
    // QV600 revision with device type 4 (279), so a QV600AT is read through
    // its dispatcher on a unit brought up as a QV600 and then marked QV600AT
    // (device type 4); info is zeroed first, as the API does.
    int read(Variant v, int request, StatisticalInformation *info) {
        if (v != Variant::QV600AT)
            return QV_GetStatisticalInformation("array1", nullptr, request, info);
        std::unique_ptr<Unit> unit = arrayUnit();
        const int rc = QV_Initialize(unit.get(), -1);
        if (rc != 0)
            return rc;
        unit->setDeviceType(4);
        std::memset(info, 0, sizeof *info);
        std::unique_ptr<StatisticalInformationConverterEx> conv(
            StatisticalInformationConverterEx::create(unit.get(), info, request));
        const StatisticalInformationConverterEx &d = *conv;
        EXPECT_EQ(typeid(d), typeid(StatisticalInformationConverterQV600AT));
        return conv->getStatisticalInformation();
    }
    void serve(const arraysim::QV600StatisticsImage &image) {
        sim_->setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
    }
    // The variant's unified-LU page, no LU unified.
    void serveNoUnitedLus(Variant v) {
        const UnitedLayout &l = v == Variant::QV600H ? k3E84 : k3E82;
        sim_->setPage(0, 0x3E, l.subpage, UnitedPage(l).reply());
    }
    // The subpages of the 3E page reads controller ctl received.
    std::vector<int> unitedReads(int ctl) const {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : pageReads(ctl, 0x3E))
            out.push_back(d.cdb[3]);
        return out;
    }
    // The connections of the SEND DIAGNOSTIC dialogues of category.
    std::set<std::uint64_t> categoryConnections(int ctl, int category) const {
        std::set<std::uint64_t> out;
        for (const arraysim::Dialogue &d : commands(ctl, kSendDiagnostic)) {
            if (d.dataOut.size() > 5 && d.dataOut[5] == category)
                out.insert(d.connection);
        }
        return out;
    }
};

}  // namespace stattest

#endif
