// Shared pieces of the performance tests: arrays of the QV600 and QV700
// families with the revisions, function-revision bitmap and limits a case
// needs, a unit on them brought up by QV_Initialize, the performance pages
// placed byte by byte at their body offsets (body byte 0 = page code), and a
// heap record.
#ifndef BRELMOX_TESTS_PERFORMANCE_PERFORMANCEFIXTURE_H
#define BRELMOX_TESTS_PERFORMANCE_PERFORMANCEFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/statistics/PerformanceAllConverter.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"
#include "tests/support/VolumeArray.h"

namespace performancetest {

// Bytes of a hex text ("07 12 31"; blanks ignored).
inline arraysim::Bytes fromHex(const std::string &text) {
    arraysim::Bytes out;
    std::string digits;
    for (char ch : text) {
        if (ch != ' ')
            digits += ch;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// A record on the heap, every byte `fill`.
inline std::unique_ptr<PerformanceAll> record(unsigned char fill = 0) {
    std::unique_ptr<PerformanceAll> r(new PerformanceAll());
    std::memset(r.get(), fill, sizeof *r);
    return r;
}

// One page 3E subpage, placed at body offsets.
class Page {
  public:
    // A body of `size` bytes (page code, length and subpage set on reply());
    // `split`: a QV600 subpage from 0x80, whose body bytes 4-7 carry the
    // block's length - 24.
    Page(std::uint8_t subpage, std::size_t size, bool split = false)
        : subpage_(subpage), split_(split), body_(size) {}

    Page &u8(std::size_t at, std::uint8_t v) {
        body_.u8(at, v);
        return *this;
    }
    Page &u16(std::size_t at, std::uint16_t v) {
        body_.u16(at, v);
        return *this;
    }
    Page &u32(std::size_t at, std::uint32_t v) {
        body_.u32(at, v);
        return *this;
    }
    // The status word at body 14-15.
    Page &valid(std::uint16_t v) { return u16(14, v); }
    std::size_t size() const { return body_.size(); }
    std::uint8_t subpage() const { return subpage_; }

    // The MODE SENSE(10) reply block.
    arraysim::Bytes reply() const {
        arraysim::PageBuilder b = body_;
        const std::size_t size = b.size();
        b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 3)).u8(3, subpage_);
        if (split_)
            b.u32(4, static_cast<std::uint32_t>(size - 8));
        return arraysim::modeReply10(b.data());
    }

  private:
    std::uint8_t subpage_;
    bool split_;
    arraysim::PageBuilder body_;
};

// The page-33 limits of the QV700 family (tests/support/VolumeArray.h).
using testsupport::limitFields;
using testsupport::QV700Limits;

// The function-revision bitmap with every bit on but the asynchronous
// remote-copy mode (byte 2, bit 0x10) when krs is false.
inline arraysim::Bytes functionRevision(bool krs) {
    arraysim::Bytes b(128, 0xFF);
    if (!krs)
        b[2] = 0xEF;
    return b;
}

// The converter classes, by the pages they read.
enum class Kind { QV600, QV600Ex, QV600H, QV700, QV700H, QV700S };

inline bool isQV700(Kind k) {
    return k == Kind::QV700 || k == Kind::QV700H || k == Kind::QV700S;
}

// The pages of one collection, each zero but its header: page 0 (3E/42, or
// 3E/8A on QV600Ex and QV600H) of `firstSize` body bytes, then 3E/43, 3E/44
// and 3E/C2 at the sizes of the model's page classes.
struct Pages {
    Page first, cache, counters, vu;
};

inline Pages pagesOf(Kind k, std::size_t firstSize) {
    const bool big = isQV700(k);
    const bool qv8A = k == Kind::QV600Ex || k == Kind::QV600H;
    const std::size_t vuSize = k == Kind::QV700H ? 131408 : k == Kind::QV700S ? 16560 : 65712;
    return Pages{Page(qv8A ? 0x8A : 0x42, firstSize, qv8A), Page(0x43, big ? 1072 : 64),
                 Page(0x44, big ? 50972 : 50928), Page(0xC2, vuSize)};
}

// One page read: its subpage and allocation length (MODE SENSE(10) bytes
// 7-8, the vendor read's bytes 10-13).
struct Read {
    int subpage;
    unsigned long allocation;
};

inline std::ostream &operator<<(std::ostream &os, const Read &r) {
    return os << "{subpage " << std::hex << r.subpage << ", allocation " << std::dec << r.allocation
              << "}";
}

// The array a table row runs on: the model, its revision (QV600 family),
// the asynchronous remote-copy function (QV700 family), the converter kind
// and the size of the first page.
struct ArrayCase {
    const char *model;
    const char *revision;
    bool krs;
    Kind kind;
    std::size_t firstSize;
};

// The trace text of a table row: "QV700H  KRS mask 8".
inline std::string caseLabel(const ArrayCase &a, unsigned int mask) {
    return std::string(a.model) + " " + a.revision + (a.krs ? " KRS" : "") + " mask " +
           std::to_string(mask);
}

class PerformanceTest : public testsupport::SimArrayTest {
  protected:
    // A dual array of the QV600 family ("QV600" or "QV600H") whose
    // controllers run rev0 and rev1, and a unit on it (controller 0 chosen).
    void startQV600(const std::string &model, const std::string &rev0,
                    const std::string &rev1 = "") {
        arraysim::ProfileOptions o;
        o.model = model;
        o.revision = {{rev0, rev1.empty() ? rev0 : rev1}};
        ASSERT_TRUE(startArray(o, true));
        bringUp();
    }
    // A dual array of the QV700 family with its limits, answering with
    // 32-bit lengths (pages beyond 65,535 bytes), and a unit on it.
    void startQV700(const std::string &model, const QV700Limits &limits, bool krs) {
        arraysim::ProfileOptions o;
        o.model = model;
        o.page33Fields = limitFields(limits);
        o.functionRevision = functionRevision(krs);
        ASSERT_TRUE(startArray(o, true));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        bringUp();
    }
    // The array a table row names: the QV600 family with revision on both
    // controllers, the QV700 family with its limits and, when krs, the
    // asynchronous remote-copy function.
    void startModel(Kind kind, const std::string &model, const std::string &revision,
                    const QV700Limits &limits, bool krs) {
        if (isQV700(kind))
            startQV700(model, limits, krs);
        else
            startQV600(model, revision);
    }
    void startModel(const ArrayCase &a, const QV700Limits &limits) {
        startModel(a.kind, a.model, a.revision, limits, a.krs);
    }
    void bringUp() {
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        clear();
    }
    // The page on both controllers.
    void serve(const Page &p, std::uint8_t subpage) {
        for (int c = 0; c < 2; ++c)
            sim_->setControllerPage(c, 0, 0x3E, subpage, p.reply());
    }
    // The page-3E reads (MODE SENSE(10), vendor read) controller ctl received, one entry per page
    // (the pieces of a split read count once).
    std::vector<Read> reads(int ctl) const {
        std::vector<Read> out;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (d.cdb.size() < 10 || (d.cdb[0] != 0x5A && d.cdb[0] != 0xE1) ||
                (d.cdb[2] & 0x3F) != 0x3E)
                continue;
            unsigned long n = 0;
            if (d.cdb[0] == 0xE1 && d.cdb.size() >= 14)
                n = (static_cast<unsigned long>(d.cdb[10]) << 24) |
                    (static_cast<unsigned long>(d.cdb[11]) << 16) |
                    (static_cast<unsigned long>(d.cdb[12]) << 8) | d.cdb[13];
            else
                n = (static_cast<unsigned long>(d.cdb[7]) << 8) | d.cdb[8];
            if (!out.empty() && out.back().subpage == d.cdb[3])
                continue;
            out.push_back({d.cdb[3], n});
        }
        return out;
    }

    // Every page of the collection on both controllers.
    void serve(const Pages &p) {
        const Page *all[4] = {&p.first, &p.cache, &p.counters, &p.vu};
        for (const Page *page : all)
            serve(*page, page->subpage());
    }
    // One collection of controller ctl into r, as the performance API runs
    // it: the converter made for ctl, a mode sense on ctl.
    int collect(int ctl, unsigned int mask, PerformanceAll *r) {
        std::unique_ptr<PerformanceAllConverter> conv(
            PerformanceAllConverter::create(unit_.get(), ctl, mask, r));
        return unit_->modeSense(conv.get(), ctl);
    }

    std::unique_ptr<Unit> unit_;
};

}  // namespace performancetest

#endif
