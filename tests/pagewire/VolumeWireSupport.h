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

#include "tests/pagewire/PageWire.h"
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
class OnePage : public pagewire::WireConverter {
  public:
    OnePage(int subpage, Step read, Step write = nullptr, pagewire::Qualifiers qualifiers = {})
        : WireConverter(subpage, std::move(read), std::move(write)) {
        qualifiersOf = [qualifiers](unsigned int) { return qualifiers; };
    }
};

// The page a read hands to the converter, as Page (null and a test failure
// when it is of another class).
template <class Page>
Page *as(ModeParam *page) {
    Page *typed = dynamic_cast<Page *>(page);
    EXPECT_NE(typed, nullptr) << "the page is not of the family";
    return typed;
}

class VolumeWireTest : public pagewire::WireTest {
  protected:
    // The array of the simulator model (one controller, no retries, the page
    // read whole or, with pieces, in split pieces of 32,768 bytes) and a unit
    // of its generation with the device type and revision on it. A QV700
    // controller announces 32-bit lengths, as it does for pages beyond 65,535
    // bytes.
    void start(const std::string &model, int deviceType, const char *revision,
               bool pieces = false) {
        pagewire::WireStart s;
        s.dual = false;
        s.lanconf = pieces ? "BatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n" : "";
        s.longLengths = true;
        startWire(model, s);
        if (unit_ != nullptr) {
            unit_->setDeviceType(deviceType);
            unit_->setMicro(revision);
        }
    }

    // Stores the body as the array's page.
    void store(int subpage, const arraysim::Bytes &body) { putPage(subpage, body); }
    // The body the array holds now.
    arraysim::Bytes storedBody(int subpage) const {
        arraysim::Bytes body = VendorPageArrayTest::storedBody(subpage);
        if (body.empty()) {
            ADD_FAILURE() << "no page 3E/" << std::hex << subpage;
        }
        return body;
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
};

}  // namespace volwire

#endif
