// End-to-end helpers of the host-connectivity page tests: page-3E blocks
// written from the byte tables, a converter of one subpage that names the
// port (or host group) in the request qualifiers and runs a callback on the
// page it is given, and a simulated array with a unit of the wanted model.
#ifndef BRELMOX_TESTS_PAGEWIRE_HOSTPAGEWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_HOSTPAGEWIRE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/pagewire/PageWire.h"
#include "tests/support/PageImage.h"

namespace hostwire {

using Qualifiers = std::array<std::uint8_t, 6>;

constexpr int kHeader = 16;
constexpr char kQV700Revision[] = "0712/A01";

// A page-3E reply block of subpage sub: the 16-byte header, then a body of
// bodySize bytes with the page code, page length and subpage in place and the
// patches applied. withSplitLength: body bytes 4-7 carry the block's length
// less 24, which a QV600 split read takes as the size of the whole page.
inline arraysim::Bytes pageBlock(std::uint8_t sub, int bodySize,
                                 std::initializer_list<pagetest::Patch> patches,
                                 bool withSplitLength = false) {
    std::vector<unsigned char> body = pagetest::body(bodySize, patches);
    body[0] = 0x3E;
    body[1] = static_cast<unsigned char>((bodySize - 3) >> 8);
    body[2] = static_cast<unsigned char>(bodySize - 3);
    body[3] = sub;
    if (withSplitLength) {
        const std::uint32_t rest = static_cast<std::uint32_t>(kHeader + bodySize - 24);
        for (int k = 0; k < 4; ++k) {
            body[4 + k] = static_cast<unsigned char>(rest >> (24 - 8 * k));
        }
    }
    return arraysim::modeReply10(body);
}

// The body of a stored reply block.
inline arraysim::Bytes bodyOf(const arraysim::Bytes &block) {
    return block.size() > kHeader ? arraysim::Bytes(block.begin() + kHeader, block.end())
                                  : arraysim::Bytes();
}

// after equals before but for the patches (body offsets).
inline void expectBodyChanged(const arraysim::Bytes &before, const arraysim::Bytes &after,
                              std::initializer_list<pagetest::Patch> patches) {
    arraysim::Bytes want = before;
    for (const pagetest::Patch &p : patches) {
        ASSERT_LE(p.offset + p.data.size(), want.size());
        std::copy(p.data.begin(), p.data.end(), want.begin() + p.offset);
    }
    ASSERT_EQ(after.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(after[k], want[k]) << "body byte " << k;
    }
}

// The converter of one page-3E subpage. The request qualifiers come from
// `qualifiers` by mode (read 1, read before a write 3, write 2); onRead gets
// the received page, onWrite the sensed page to change before it is sent.
class PageConverter : public pagewire::WireConverter {
  public:
    explicit PageConverter(int subpage) : WireConverter(subpage) {
        readStep = [this](ModeParam *page) { return onRead ? onRead(page) : 0; };
        writeStep = [this](ModeParam *page) { return onWrite ? onWrite(page) : 0; };
        qualifiersOf = [this](unsigned int mode) {
            pagewire::Qualifiers q{};
            if (qualifiers) {
                const Qualifiers given = qualifiers(mode);
                std::copy(given.begin(), given.end(), q.begin());
            }
            return q;
        };
    }
    PageConverter(const PageConverter &) = delete;
    PageConverter &operator=(const PageConverter &) = delete;

    std::function<Qualifiers(unsigned int mode)> qualifiers;
    std::function<int(ModeParam *)> onRead;
    std::function<int(ModeParam *)> onWrite;
};

// The page of the converter's callback as the family class, or a failed test.
template <class Page>
Page *as(ModeParam *page) {
    Page *p = dynamic_cast<Page *>(page);
    EXPECT_NE(p, nullptr) << "page of another class";
    return p;
}

class HostPageWireTest : public pagewire::WireTest {
  protected:
    // An array of the model (QV700 arrays answer in 32-bit framing, which
    // pages over 64 KiB need) and a unit on it; extra "lanconf.inf" lines.
    void start(const std::string &model, const std::string &lanConf = "") {
        pagewire::WireStart s;
        s.dual = false;
        s.lanconf = lanConf;
        s.longLengths = true;
        startWire(model, s);
    }

    // The simulator saw no protocol fault of the host.
    void TearDown() override {
        if (sim_) {
            EXPECT_EQ(sim_->violations(0), std::vector<std::string>());
        }
    }

    // The converter's read and write with the revision and device type given.
    int read(PageConverter &conv, const char *revision, int deviceType) {
        return unit_->modeSense(&conv, revision, deviceType, 0);
    }
    int write(PageConverter &conv, const char *revision, int deviceType) {
        return unit_->modeSelect(&conv, revision, deviceType, 0);
    }

    // The CDBs controller 0 received with this opcode, in order.
    std::vector<arraysim::Bytes> cdbs(int opcode) {
        std::vector<arraysim::Bytes> out;
        for (const arraysim::Dialogue &d : sim_.commands(0, opcode)) {
            out.push_back(d.cdb);
        }
        return out;
    }
    // CDB bytes 4-9: the qualifiers a vendor command carried.
    static Qualifiers qualifiersOf(const arraysim::Bytes &cdb) {
        Qualifiers q{};
        for (int k = 0; k < 6 && 4 + k < static_cast<int>(cdb.size()); ++k) {
            q[k] = cdb[4 + k];
        }
        return q;
    }
};

}  // namespace hostwire

#endif
