// End-to-end frame of the page tests of pages 30 to 3D: a simulated array of
// one controller holding the page (bytes written out in the test), a unit on
// it, and a one-page converter whose read and write steps the test gives.
// A read goes through Unit::modeSense, a write through Unit::modeSelect
// (which reads the page, lets the converter change it and writes it back);
// the test then compares the stored page with the bytes it expects.
#ifndef BRELMOX_TESTS_PAGEWIRE_MODEPARAM30TO3DWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_MODEPARAM30TO3DWIRE_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/pagewire/PageWire.h"
#include "tests/support/PageImage.h"

namespace modewire {

// A converter of one page: read is run on the received page (paramToStruct),
// write on the page read before a mode select (structToParam); no page is -1.
// It notes the class the dispatch made (pageType).
class OnePageConverter : public pagewire::WireConverter {
  public:
    OnePageConverter(int page, const Step &read, const Step &write = nullptr)
        : WireConverter(page, 0, 0, step(read), step(write)) {}

  private:
    static Step step(Step f) {
        return [f = std::move(f)](ModeParam *page) {
            if (page == nullptr) {
                return -1;
            }
            return f ? f(page) : 0;
        };
    }
};

class ModePageWireTest : public pagewire::WireTest {
  protected:
    // A single-controller array of the model holding reply (the whole block)
    // as its page, and a unit on it.
    void start(const std::string &model, int page, const arraysim::Bytes &reply) {
        pagewire::WireStart s;
        s.dual = false;
        s.writeLanConf = false;
        s.pages = {{page, 0, reply}};
        startWire(model, s);
    }

    // The page read (revision and device type given to the driver).
    int sense(OnePageConverter &conv, const char *revision, int deviceType) {
        return unit_->modeSense(&conv, revision, deviceType, -1);
    }
    int select(OnePageConverter &conv, const char *revision, int deviceType) {
        return unit_->modeSelect(&conv, revision, deviceType, -1);
    }

    // The block the array holds now.
    arraysim::Bytes stored(int page) const {
        std::optional<arraysim::Bytes> b = sim_->page(0, static_cast<std::uint8_t>(page), 0);
        return b ? *b : arraysim::Bytes();
    }

    // The data of the one mode select the array received (opcode 0x15 or
    // 0x55), checked to be the only one.
    arraysim::Bytes selectData(int opcode) const {
        std::vector<arraysim::Dialogue> d = sim_.commands(0, opcode);
        EXPECT_EQ(d.size(), 1u) << "mode selects with opcode " << opcode;
        return d.empty() ? arraysim::Bytes() : d.front().dataOut;
    }

    // original with the patches applied at body offsets behind a header of
    // header bytes: what the array must hold after a write.
    static arraysim::Bytes patched(arraysim::Bytes original, int header,
                                   std::initializer_list<pagetest::Patch> patches) {
        for (const pagetest::Patch &p : patches) {
            EXPECT_LE(header + p.offset + p.data.size(), original.size())
                << "patch outside the page";
            if (header + p.offset + p.data.size() <= original.size()) {
                std::memcpy(original.data() + header + p.offset, p.data.data(), p.data.size());
            }
        }
        return original;
    }

    // Every byte of got equals want (the first differences reported).
    static void expectSameBytes(const arraysim::Bytes &got, const arraysim::Bytes &want,
                                const std::string &what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        int reported = 0;
        for (std::size_t k = 0; k < got.size() && reported < 8; ++k) {
            if (got[k] != want[k]) {
                ADD_FAILURE() << what << ": byte " << k << " is " << int(got[k]) << ", expected "
                              << int(want[k]);
                ++reported;
            }
        }
    }

    // Runs a mode select with conv on the page stored as original (a block of
    // the page's group: header 12 or 16) and checks that it succeeds, that the
    // array now holds original changed exactly by the patches, and that the
    // data sent was the built header (sentHeader, hex) and that body.
    void expectWrite(OnePageConverter &conv, const char *revision, int deviceType,
                     const arraysim::Bytes &original, int header,
                     std::initializer_list<pagetest::Patch> patches, const char *sentHeader) {
        const int page =
            original.size() > static_cast<std::size_t>(header) ? original[header] & 0x3F : -1;
        clear();
        ASSERT_EQ(select(conv, revision, deviceType), 0) << "mode select of page " << page;
        const arraysim::Bytes want = patched(original, header, patches);
        expectSameBytes(stored(page), want, "page held after the write");
        arraysim::Bytes sent = selectData(header == 12 ? 0x15 : 0x55);
        arraysim::Bytes wantSent(want);
        std::vector<unsigned char> h = pagetest::hex(sentHeader);
        EXPECT_EQ(h.size(), static_cast<std::size_t>(header)) << "header of the test";
        std::copy(h.begin(), h.end(), wantSent.begin());
        expectSameBytes(sent, wantSent, "mode select data");
    }
};

// The header a written page carries: zeroed but for the block descriptor
// length 8.
constexpr const char *kHeader6 = "00 00 00 08 00 00 00 00 00 00 00 00";
constexpr const char *kHeader10 = "00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00";

// The reply block of a body: group 1 (12-byte header) or group 2 (16 bytes).
inline arraysim::Bytes reply6(const std::vector<unsigned char> &body) {
    return arraysim::modeReply6(arraysim::Bytes(body.begin(), body.end()));
}
inline arraysim::Bytes reply10(const std::vector<unsigned char> &body) {
    return arraysim::modeReply10(arraysim::Bytes(body.begin(), body.end()));
}

}  // namespace modewire

#endif
