// The one harness of the page-family wire tests: a converter of one page whose
// read and write steps are the test's own, and a fixture on the shared
// vendor-page array (tests/support/VendorPageArray.h) that starts an array of
// a model and a unit on it. The per-family headers of this folder (VendorPageWire,
// SubpageWire, HostPageWire, ...) only shape these two for their tests.
//
//   startModel("QV600");
//   sim_->setPage(0, 0x3E, 0x12, reply);
//   EXPECT_EQ(readPage(0x12, [&](ModeParam *p) { ... }), 0);
//   EXPECT_EQ(writePage(0x12, [&](ModeParam *p) { ...; return 0; }), 0);
#ifndef BRELMOX_TESTS_PAGEWIRE_PAGEWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_PAGEWIRE_H

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"
#include "tests/support/VendorPageArray.h"

namespace pagewire {

constexpr int kVendorPage = 0x3E;
constexpr int kGroup2Header = 16;

// The six request qualifiers of a vendor command (getProper_1 .. getProper_6).
using Qualifiers = std::array<int, 6>;

// A converter of one page. The steps run on the page the unit read (read) or
// on the page read before a write (write); they are given the page even when
// the read made none (null). It notes the class of the last page it was given
// and answers the qualifiers and the short-read length the test sets.
class WireConverter : public SingleStructConverter {
  public:
    using Step = std::function<int(ModeParam *page)>;

    // Page 3E, subpage.
    explicit WireConverter(int subpage, Step read = nullptr, Step write = nullptr)
        : WireConverter(kVendorPage, 1, subpage, std::move(read), std::move(write)) {}
    WireConverter(int page, int extBit, int subpage, Step read, Step write)
        : SingleStructConverter(page, extBit, subpage, 0),
          readStep(std::move(read)),
          writeStep(std::move(write)) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override { return run(readStep, page); }
    int structToParam(ModeParam *page) override { return run(writeStep, page); }
    int setLength(int) override { return shortRead; }
    int getProper_1(int, unsigned int mode) override { return qualifier(0, mode); }
    int getProper_2(int, unsigned int mode) override { return qualifier(1, mode); }
    int getProper_3(int, unsigned int mode) override { return qualifier(2, mode); }
    int getProper_4(int, unsigned int mode) override { return qualifier(3, mode); }
    int getProper_5(int, unsigned int mode) override { return qualifier(4, mode); }
    int getProper_6(int, unsigned int mode) override { return qualifier(5, mode); }

    // The dynamic type of the last page handed over (typeid(void): none).
    const std::type_info &pageType() const { return *type_; }
    // True once a step was given a page.
    bool sawPage() const { return sawPage_; }

    Step readStep;
    Step writeStep;
    // By request mode (read 1, write 2, read before a write 3); null: zeros.
    std::function<Qualifiers(unsigned int mode)> qualifiersOf;
    int shortRead = 0;  // setLength: non-zero asks for the short read

  private:
    int run(const Step &step, ModeParam *page) {
        type_ = page != nullptr ? &typeid(*page) : &typeid(void);
        sawPage_ = sawPage_ || page != nullptr;
        return step ? step(page) : 0;
    }
    int qualifier(int k, unsigned int mode) const {
        return qualifiersOf ? qualifiersOf(mode)[k] : 0;
    }

    const std::type_info *type_ = &typeid(void);
    bool sawPage_ = false;
};

// A converter of one page-3E subpage; read and write run the test's steps on
// the page the unit read (null when the read failed).
class StepConverter : public WireConverter {
  public:
    StepConverter(int subpage, Step read, Step write)
        : WireConverter(subpage, std::move(read), std::move(write)) {}
    using WireConverter::paramToStruct;
    using WireConverter::structToParam;
    // The whole page table, for a step that replaces the page it was given.
    int structToParam(ParamPG **pages) override {
        table_ = pages;
        return WireConverter::structToParam(pages);
    }
    ParamPG **table() const { return table_; }

  private:
    ParamPG **table_ = nullptr;
};

// A group-2 reply block around a page body.
inline arraysim::Bytes reply(const arraysim::Bytes &body) {
    return arraysim::modeReply10(body);
}

// How WireTest::startWire brings an array and its unit up.
struct WireStart {
    bool dual = true;
    std::string revision;        // both controllers' revision ("": the model's own)
    bool writeLanConf = true;    // "lanconf.inf": no retries, then lanconf
    std::string lanconf;
    bool longLengths = false;    // a QV700 array's controllers announce 32-bit lengths
    bool initialise = false;     // QV_Initialize(unit, -1), then the records cleared
    struct Page {
        int page;
        int subpage;
        arraysim::Bytes block;  // the whole reply block
    };
    std::vector<Page> pages;     // stored (LU 0) before the unit is made
};

class WireTest : public vendorpage::VendorPageArrayTest {
  protected:
    // An array of the simulator model and unit_ on it, as s says.
    void startWire(const std::string &model, const WireStart &s) {
        if (s.writeLanConf) {
            writeLanConf("RetryCount=0\n" + s.lanconf);
        }
        arraysim::ProfileOptions o = testsupport::profileOf(model);
        if (!s.revision.empty()) {
            o.revision = {{s.revision, s.revision}};
        }
        ASSERT_TRUE(startArray(o, s.dual)) << model;
        if (s.longLengths && sim_.qvType() == QV_TYPE_QV700) {
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        }
        for (const WireStart::Page &p : s.pages) {
            sim_->setPage(0, static_cast<std::uint8_t>(p.page), static_cast<std::uint8_t>(p.subpage),
                          p.block);
        }
        unit_ = arrayUnit();
        ASSERT_NE(unit_, nullptr);
        if (s.initialise) {
            ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
            clear();
        }
    }

    std::unique_ptr<Unit> unit_;
};

class PageWireTest : public WireTest {
  protected:
    // A dual array of the simulator model (its profile pages only) and a unit
    // on it that reads with the model's revision text and device type.
    void startModel(const std::string &model) {
        const arraysim::ModelInfo *info = arraysim::findModel(model);
        ASSERT_NE(info, nullptr) << model;
        WireStart s;
        s.lanconf = "RetryCount(Sel)=0\n";
        startWire(model, s);
        micro_ = info->revision;
        deviceType_ = info->deviceType;
    }

    // Reads subpage through Unit::modeSense; step sees the page object.
    int readPage(int subpage, const StepConverter::Step &step) {
        StepConverter conv(subpage, step, nullptr);
        return unit_->modeSense(&conv, micro_.c_str(), deviceType_, -1);
    }

    // Reads and writes subpage back through Unit::modeSelect; step edits it.
    int writePage(int subpage, const StepConverter::Step &step) {
        StepConverter conv(subpage, nullptr, step);
        return unit_->modeSelect(&conv, micro_.c_str(), deviceType_, -1);
    }

    // The array refuses a mode select of subpage whose enable bit (bit 5 of
    // flagByte) is set and whose checksum word at `at` over [start, start +
    // count) is wrong.
    void checkSumsOf(int subpage, size_t flagByte, size_t at, size_t start, size_t count) {
        arraysim::ControllerConfig cfg = sim_->config(0);
        arraysim::ControllerConfig::ChecksumRule rule;
        rule.page = kVendorPage;
        rule.subpage = static_cast<std::uint8_t>(subpage);
        rule.flagByte = flagByte;
        rule.at = at;
        rule.start = start;
        rule.count = count;
        cfg.checksumRules.push_back(rule);
        sim_->configure(-1, cfg);
    }

    std::string micro_;
    int deviceType_ = 0;
};

// The 16-bit big-endian word at body offset at.
inline int wordAt(const arraysim::Bytes &body, size_t at) {
    return at + 2 <= body.size() ? (body[at] << 8 | body[at + 1]) : -1;
}

}  // namespace pagewire

#endif
