// End-to-end frame of the page-3E volume and replication page tests: a
// simulated array holding the page (bytes written from the byte tables), a
// unit of the model on it, and a converter of that one subpage whose read and
// write are the test's own functions, run through Unit::modeSense and
// Unit::modeSelect.
#ifndef BRELMOX_TESTS_PAGEWIRE_VOLUMEWIRESUPPORT_H
#define BRELMOX_TESTS_PAGEWIRE_VOLUMEWIRESUPPORT_H

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "tests/support/SimArray.h"
#include "tests/support/WireBytes.h"

namespace volwire {

using testsupport::wire::hex;

struct Patch {
    std::size_t offset;  // body offset
    arraysim::Bytes bytes;
};

// A page-3E body of size bytes: page code, page length, subpage, the patches.
inline arraysim::Bytes subpageBody(int subpage, std::size_t size,
                                   std::initializer_list<Patch> patches) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size > 0xFFFF + 3 ? 0xFFFF : size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    for (const Patch &p : patches) {
        b.bytes(p.offset, p.bytes);
    }
    b.resize(size);
    return b.data();
}

// The same with the 32-bit count of the bytes after body byte 7 at bytes 4-7,
// as a QV600 long page (subpage 80 and above) announces its full length.
inline arraysim::Bytes longBody(int subpage, std::size_t size,
                                std::initializer_list<Patch> patches) {
    arraysim::Bytes b = subpageBody(subpage, size, patches);
    arraysim::PageBuilder withCount;
    withCount.bytes(0, b).u32(4, static_cast<std::uint32_t>(size - 8));
    return withCount.data();
}

// The converter of one page-3E subpage: read and write run the test's
// functions on the page; qualifiers are the six values of the QV700 vendor
// command (getProper_1 .. getProper_6) in every mode.
class OnePage : public SingleStructConverter {
  public:
    using Step = std::function<int(ModeParam *)>;
    OnePage(int subpage, Step read, Step write = nullptr, std::array<int, 6> qualifiers = {})
        : SingleStructConverter(0x3E, 1, subpage, 0),
          read_(std::move(read)),
          write_(std::move(write)),
          qualifiers_(qualifiers) {}

    int paramToStruct(ModeParam *page) override { return read_ ? read_(page) : 0; }
    int structToParam(ModeParam *page) override { return write_ ? write_(page) : 0; }
    int getProper_1(int, unsigned int) override { return qualifiers_[0]; }
    int getProper_2(int, unsigned int) override { return qualifiers_[1]; }
    int getProper_3(int, unsigned int) override { return qualifiers_[2]; }
    int getProper_4(int, unsigned int) override { return qualifiers_[3]; }
    int getProper_5(int, unsigned int) override { return qualifiers_[4]; }
    int getProper_6(int, unsigned int) override { return qualifiers_[5]; }

  private:
    Step read_;
    Step write_;
    std::array<int, 6> qualifiers_;
};

// The page a read hands to the converter, as Page (null and a test failure
// when it is of another class).
template <class Page>
Page *as(ModeParam *page) {
    Page *typed = dynamic_cast<Page *>(page);
    EXPECT_NE(typed, nullptr) << "the page is not of the family";
    return typed;
}

class VolumeWireTest : public testsupport::SimArrayTest {
  protected:
    // The array of the simulator model (one controller, no retries, the page
    // read whole or, with pieces, in split pieces of 32,768 bytes) and a unit
    // of its generation with the device type and revision on it. A QV700
    // controller announces 32-bit lengths, as it does for pages beyond 65,535
    // bytes.
    void start(const std::string &model, int deviceType, const char *revision,
               bool pieces = false) {
        writeLanConf(std::string("RetryCount=0\n") +
                     (pieces ? "BatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n" : ""));
        ASSERT_TRUE(startArray(model, false));
        if (sim_.qvType() == QV_TYPE_QV700) {
            sim_->setFunctionFlags(0, arraysim::kFnLongLengths);
        }
        unit_ = arrayUnit();
        ASSERT_NE(unit_, nullptr);
        unit_->setDeviceType(deviceType);
        unit_->setMicro(revision);
    }

    // Stores the body as the array's page.
    void store(int subpage, const arraysim::Bytes &body) {
        sim_->setPage(0, 0x3E, static_cast<std::uint8_t>(subpage), arraysim::modeReply10(body));
    }
    // The body the array holds now.
    arraysim::Bytes storedBody(int subpage) const {
        auto block = sim_->page(0, 0x3E, static_cast<std::uint8_t>(subpage));
        if (!block || block->size() < 16) {
            ADD_FAILURE() << "no page 3E/" << std::hex << subpage;
            return {};
        }
        return arraysim::Bytes(block->begin() + 16, block->end());
    }

    // Runs the write and checks that the stored body then differs from before
    // exactly by the patches.
    void expectWrite(OnePage &conv, int subpage, std::initializer_list<Patch> changed) {
        arraysim::Bytes want = storedBody(subpage);
        for (const Patch &p : changed) {
            ASSERT_LE(p.offset + p.bytes.size(), want.size());
            std::copy(p.bytes.begin(), p.bytes.end(), want.begin() + p.offset);
        }
        ASSERT_EQ(unit_->modeSelect(&conv, -1), 0);
        arraysim::Bytes got = storedBody(subpage);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k], want[k]) << "body byte " << k;
        }
        EXPECT_TRUE(sim_->violations(0).empty());
    }

    // The MODE SENSE(10) and vendor read (E1) dialogues that read the subpage.
    std::vector<arraysim::Dialogue> reads(int subpage) const {
        std::vector<arraysim::Dialogue> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0x5A || d.cdb[0] == 0xE1) &&
                (d.cdb[2] & 0x3F) == 0x3E && d.cdb[3] == subpage) {
                out.push_back(d);
            }
        }
        return out;
    }

    std::unique_ptr<Unit> unit_;
};

}  // namespace volwire

#endif
