// What the transfer-driver tests add to the shared simulated-array fixture: a
// unit of the wanted model on a bare array (no pages) with its transfer
// driver, page blocks to serve, and the "svplog" lines.
#ifndef BRELMOX_TESTS_DRIVER_DRIVERTESTUTIL_H
#define BRELMOX_TESTS_DRIVER_DRIVERTESTUTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"
#include "tests/support/WireBytes.h"
#include "tests/unit/UnitTestPeer.h"

namespace drivertest {

using namespace testsupport::wire;

// n bytes of a counting pattern.
inline arraysim::Bytes pattern(size_t n, unsigned seed = 1) {
    arraysim::Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>((i * 13 + seed + i / 251) & 0xFF);
    }
    return b;
}

// A group-2 reply block of page 3E subpage `sub`, `total` bytes in all: 16-byte
// header, body[0] 3E, body[1-2] page length, body[3] subpage, body[4-7] the
// 32-bit length of the large subpages (total - 24), the rest a pattern.
inline arraysim::Bytes vendorBlock(std::uint8_t sub, size_t total, unsigned seed = 7) {
    arraysim::Bytes b = pattern(total, seed);
    arraysim::PageBuilder p;
    p.bytes(0, b).u16(0, static_cast<std::uint16_t>(total - 2)).u16(2, 0).u16(4, 0).u16(6, 8);
    p.u8(16, 0x3E).u16(17, static_cast<std::uint16_t>(total - 19)).u8(19, sub);
    p.u32(20, static_cast<std::uint32_t>(total - 24));
    return p.data();
}

// A group-1 reply block: 12-byte header, body[0] page, body[1] length, rest pattern.
inline arraysim::Bytes group1Block(std::uint8_t page, size_t bodySize) {
    arraysim::Bytes body = pattern(bodySize, page);
    body[0] = page;
    body[1] = static_cast<std::uint8_t>(bodySize - 2);
    return arraysim::modeReply6(body);
}

// A group-2 reply block of a non-vendor page.
inline arraysim::Bytes group2Block(std::uint8_t page, size_t bodySize) {
    arraysim::Bytes body = pattern(bodySize, page);
    body[0] = page;
    body[1] = static_cast<std::uint8_t>((bodySize - 3) >> 8);
    body[2] = static_cast<std::uint8_t>(bodySize - 3);
    return arraysim::modeReply10(body);
}

// A converter of one page with the six command values 0x11 .. 0x16.
class OnePageConverter : public SingleStructConverter {
  public:
    OnePageConverter(int page, int extBit, int subpage, int lun)
        : SingleStructConverter(page, extBit, subpage, lun) {}
    int paramToStruct(ModeParam *) override { return 0; }
    int structToParam(ModeParam *) override { return 0; }
    int getProper_1(int, unsigned int) override { return 0x11; }
    int getProper_2(int, unsigned int) override { return 0x12; }
    int getProper_3(int, unsigned int) override { return 0x13; }
    int getProper_4(int, unsigned int) override { return 0x14; }
    int getProper_5(int, unsigned int) override { return 0x15; }
    int getProper_6(int, unsigned int) override { return 0x116; }  // low byte 0x16
};

// Revision texts by model generation.
inline const char *microOf(int qvType) {
    switch (qvType) {
        case 0:
            return "0350/A";
        case 1:
            return "0450/A";
        case 2:
            return "0550/A";
        case 3:
            return "0650/A";
        default:
            return "0712/A01";
    }
}

class DriverTest : public testsupport::SimArrayTest {
  protected:
    // A bare two-controller array and a LAN unit of the model on it with its
    // transfer driver; extra lines go into "lanconf.inf".
    void setUpArray(int qvType, int dev = 0, const std::string &extra = "") {
        writeLanConf(extra);
        ASSERT_TRUE(startBareArray(true));
        makeUnit(qvType, dev, QV_CONNECT_LAN, host0(), host1());
    }

    // A serial-line unit of the model on controller 0's pseudo-terminal.
    void setUpSerialArray(int qvType, const std::string &extra = "") {
        writeLanConf(extra);
        ASSERT_TRUE(startBareArray(false));
        std::string path = sim_->openSerial(0);
        ASSERT_FALSE(path.empty());
        makeUnit(qvType, 0, QV_CONNECT_RS232C, path, "");
    }

    void makeUnit(int qvType, int dev, int conn, const std::string &ctl0, const std::string &ctl1) {
        util_.reset();
        unit_.reset(new Unit());
        UnitTestPeer::setConnectType(*unit_, conn);
        makeModel(*unit_, qvType, dev, microOf(qvType));
        unit_->setHostName(0, ctl0.c_str());
        unit_->setHostName(1, ctl1.c_str());
        if (ctl1.empty()) {
            unit_->setValidController(1, 0);
        }
        LanConf *conf = LanConf::create(unit_.get());
        conf->getLanConf();
        UnitTestPeer::setLanConf(*unit_, conf);
        util_.reset(SVPUtil::createSVPUtil(unit_.get()));
    }

    std::vector<arraysim::Dialogue> dialogues(int ctl = 0) const { return sim_.dialogues(ctl); }

    // The lines of "svplog" that contain text.
    std::vector<std::string> svplogLines(const std::string &text) {
        std::vector<std::string> out;
        std::istringstream in(svplog());
        std::string line;
        while (std::getline(in, line)) {
            if (line.find(text) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

    // The whole "svplog" lines (no date prefix) equal to text.
    int plainLines(const std::string &text) {
        int n = 0;
        for (const std::string &l : svplogLines(text)) {
            if (l == text) {
                ++n;
            }
        }
        return n;
    }

    std::unique_ptr<Unit> unit_;
    std::unique_ptr<SVPUtil> util_;  // destroyed before the unit it borrows
};

}  // namespace drivertest

#endif
