// What the page-family wire tests add to the shared simulated-array fixture: a
// unit on an array of a model, a one-page converter whose read and write
// steps are the test's own, the stored page's body, and the array's checksum
// rule for a page (so that a mode select with a wrong checksum is refused).
//
//   startModel("QV600");
//   sim_->setPage(0, 0x3E, 0x12, reply);
//   EXPECT_EQ(readPage(0x12, [&](ModeParam *p) { ... }), 0);
//   EXPECT_EQ(writePage(0x12, [&](ModeParam *p) { ...; return 0; }), 0);
#ifndef BRELMOX_TESTS_PAGEWIRE_PAGEWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_PAGEWIRE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"

namespace pagewire {

constexpr int kVendorPage = 0x3E;
constexpr int kGroup2Header = 16;

// A converter of one page-3E subpage; read and write run the test's steps on
// the page the unit read (null when the read failed).
class StepConverter : public SingleStructConverter {
  public:
    using Step = std::function<int(ModeParam *page)>;
    StepConverter(int subpage, Step read, Step write)
        : SingleStructConverter(kVendorPage, 1, subpage, 0), read_(read), write_(write) {}
    int paramToStruct(ModeParam *page) override { return read_ ? read_(page) : 0; }
    int structToParam(ModeParam *page) override { return write_ ? write_(page) : 0; }
    // The whole page table, for a step that replaces the page it was given.
    int structToParam(ParamPG **pages) override {
        table_ = pages;
        return SingleStructConverter::structToParam(pages);
    }
    ParamPG **table() const { return table_; }

  private:
    Step read_;
    Step write_;
    ParamPG **table_ = nullptr;
};

// A group-2 reply block around a page body.
inline arraysim::Bytes reply(const arraysim::Bytes &body) {
    return arraysim::modeReply10(body);
}

class PageWireTest : public testsupport::SimArrayTest {
  protected:
    // A dual array of the simulator model (its profile pages only) and a unit
    // on it that reads with the model's revision text and device type.
    void startModel(const std::string &model) {
        const arraysim::ModelInfo *info = arraysim::findModel(model);
        ASSERT_NE(info, nullptr) << model;
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(model));
        unit_ = arrayUnit();
        ASSERT_NE(unit_, nullptr);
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

    // The body of the page the array holds now (empty: none).
    arraysim::Bytes storedBody(int subpage) const {
        sim_->waitIdle();
        auto p = sim_->page(0, kVendorPage, static_cast<std::uint8_t>(subpage));
        if (!p || p->size() < static_cast<size_t>(kGroup2Header)) {
            return arraysim::Bytes();
        }
        return arraysim::Bytes(p->begin() + kGroup2Header, p->end());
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

    std::unique_ptr<Unit> unit_;
    std::string micro_;
    int deviceType_ = 0;
};

// The 16-bit big-endian word at body offset at.
inline int wordAt(const arraysim::Bytes &body, size_t at) {
    return at + 2 <= body.size() ? (body[at] << 8 | body[at + 1]) : -1;
}

}  // namespace pagewire

#endif
