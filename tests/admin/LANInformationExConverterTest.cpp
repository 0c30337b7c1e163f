// The LAN converters no API function of their own runs: the page-3E/6A
// converter of both controllers' settings (driven through the unit's page
// drivers against a simulated QV700, as the configuration files drive it),
// and the model choice of the LAN factories.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/LANInformationConverter.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"
#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

// Sense and select both use this subpage, with a 256-byte page body.
constexpr int kSubpage = 0x6A;
constexpr std::size_t kBodySize = 256;

// Page 3E/6A: a 32-byte group per controller at 16 + 32c: address, mask,
// gateway, MAC, byte 34 bit 0x02 DHCP, byte 35 bit 0x01 transfer way, byte
// 36 link speed (0 automatic, 10, 100). Controller 0: 10.1.0.5/255.255.0.0
// via 10.1.0.1, DHCP, transfer way 1, automatic; controller 1:
// 10.2.0.6/255.0.0.0 via 10.2.0.1, fixed, transfer way 0, 100 Mbit/s. The
// bits beside the flags are set to show that writes keep them.
Bytes page6A(std::initializer_list<Patch> patches = {}) {
    // The controller groups start at 16 and 48, and their flag bytes at 34 and 66. In "F2 81 00",
    // 0xF2 holds DHCP bit 0x02, 0x81 holds transfer bit 0x01, and 0x00 is automatic speed. "F0 80
    // 64" clears both bits and sets 0x64, which is 100.
    Bytes body = vendorBody(kSubpage, kBodySize,
                            {{16, hex("0A 01 00 05 FF FF 00 00 0A 01 00 01 00 11 22 AA BB CC")},
                             {34, hex("F2 81 00")},
                             {48, hex("0A 02 00 06 FF 00 00 00 0A 02 00 01 00 11 22 AA BB CD")},
                             {66, hex("F0 80 64")}});
    return patched(body, patches);
}

// At most 15 characters are copied into the zeroed 16-byte field, so the text always ends with a
// NUL.
void setText(char (&field)[16], const char *text) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, sizeof field - 1);
}

class LANInformationExConverterTest : public AdminArrayTest {
  protected:
    // A unit registered earlier is deleted first, so each call can register "array1" again. The
    // page is put after registration, and clear() and forgetLog() drop the commands and log lines
    // made so far, so later checks see only the test's own.
    void startQV700(bool dual) {
        if (registered_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray("QV700", dual));
        registerArray();
        registered_ = true;
        putPage(kSubpage, page6A());
        clear();
        forgetLog();
    }

    // The registered unit with its controller chosen.
    std::unique_ptr<Unit> unit() {
        int rc = -1;
        std::unique_ptr<Unit> u(getUnit("array1", &rc));
        EXPECT_EQ(rc, 0);
        if (u) {
            EXPECT_EQ(QV_Initialize(u.get(), -1), 0);
        }
        return u;
    }

    // Each call makes a new initialized unit and a converter bound to info. read() runs it through
    // mode sense and write() through mode select.
    int read(LANInformationEx *info) {
        std::unique_ptr<Unit> u = unit();
        std::unique_ptr<LANInformationConverterEx2> conv(
            LANInformationConverterEx2::create(u.get(), info));
        return u->modeSense(conv.get(), -1);
    }
    int write(LANInformationEx *info) {
        std::unique_ptr<Unit> u = unit();
        std::unique_ptr<LANInformationConverterEx2> conv(
            LANInformationConverterEx2::create(u.get(), info));
        return u->modeSelect(conv.get(), -1);
    }

  private:
    bool registered_ = false;
};

TEST_F(LANInformationExConverterTest, ReadsEachController) {
    struct Case {
        bool dual;
        Bytes page;
        int rc;
        int speed1;
    };
    // Byte 0 reads as link_speed 0x80, 10 reads as 0, and 100 reads as 1. An unknown value such as
    // 0x32 (50) is copied as it stands, the result is 0xFFFE, and the log line below is written. A
    // single controller leaves ctl[1] zeroed.
    const Case cases[] = {
        {true, page6A(), 0, 1},
        {true, page6A({{36, hex("0A")}, {68, hex("32")}}), 0xFFFE, 50},  // 10, then unknown 50
        {false, page6A(), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dual ? "dual" : "single") + " " + std::to_string(c.rc));
        startQV700(c.dual);
        putPage(kSubpage, c.page);
        LANInformationEx info;
        // Filling with 0xAA makes any field the read left untouched show as wrong.
        std::memset(&info, 0xAA, sizeof info);
        ASSERT_EQ(read(&info), c.rc);
        const LanDetail &d0 = info.ctl[0];
        EXPECT_STREQ(d0.ip_address, "10.1.0.5");
        EXPECT_STREQ(d0.subnet, "255.255.0.0");
        EXPECT_STREQ(d0.gateway, "10.1.0.1");
        EXPECT_STREQ(d0.ether, "00:11:22:AA:BB:CC");
        EXPECT_EQ(d0.dhcp, 1);
        EXPECT_EQ(d0.duplex_type, 1);
        EXPECT_EQ(d0.link_speed, c.rc == 0 ? 0x80 : 0);
        const LanDetail &d1 = info.ctl[1];
        if (!c.dual) {
            const LanDetail zero = {};
            EXPECT_EQ(std::memcmp(&d1, &zero, sizeof d1), 0);  // cleared, not read
            continue;
        }
        EXPECT_STREQ(d1.ip_address, "10.2.0.6");
        EXPECT_STREQ(d1.subnet, "255.0.0.0");
        EXPECT_STREQ(d1.gateway, "10.2.0.1");
        EXPECT_STREQ(d1.ether, "00:11:22:AA:BB:CD");
        EXPECT_EQ(d1.dhcp, 0);
        EXPECT_EQ(d1.duplex_type, 0);
        EXPECT_EQ(d1.link_speed, c.speed1);
        bool logged = false;
        for (const std::string &l : newLogLines()) {
            logged = logged ||
                     l == " < Return = 0x0000FFFE >: Invalid Parameter : link_speed is unknown";
        }
        EXPECT_EQ(logged, c.rc != 0);
    }
}

TEST_F(LANInformationExConverterTest, WritesEachController) {
    struct Case {
        int speed0;
        int speed1;
        int rc;
        std::vector<Patch> changes;  // over page6A()
    };
    // These are the address, mask and gateway set below, as page bytes. The MAC bytes that follow
    // are not in the patch, so the write keeps them.
    const Bytes ctl0 = hex("C0 A8 0A 14 FF FF FF 00 C0 A8 0A 01");
    const Bytes ctl1 = hex("C0 A8 0B 15 FF FF 00 00 C0 A8 0B 01");
    // clang-format off
    const Case cases[] = {
        {1, 0x80, 0, {{16, ctl0}, {34, hex("F0 80 64")}, {48, ctl1}, {66, hex("F2 81 00")}}},
        {0, 1, 0, {{16, ctl0}, {34, hex("F0 80 0A")}, {48, ctl1}, {66, hex("F2 81 64")}}},
        {2, 1, 258, {}},     // refused: nothing sent
        {0x80, 7, 258, {}},
    };
    // clang-format on
    startQV700(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.speed0) + "/" + std::to_string(c.speed1));
        putPage(kSubpage, page6A());
        clear();
        forgetLog();
        LANInformationEx info = {};
        setText(info.ctl[0].ip_address, "192.168.10.20");
        setText(info.ctl[0].subnet, "255.255.255.0");
        setText(info.ctl[0].gateway, "192.168.10.1");
        info.ctl[0].dhcp = 0;
        info.ctl[0].duplex_type = 0;
        info.ctl[0].link_speed = static_cast<unsigned char>(c.speed0);
        setText(info.ctl[1].ip_address, "192.168.11.21");
        setText(info.ctl[1].subnet, "255.255.0.0");
        setText(info.ctl[1].gateway, "192.168.11.1");
        info.ctl[1].dhcp = 1;
        info.ctl[1].duplex_type = 1;
        info.ctl[1].link_speed = static_cast<unsigned char>(c.speed1);
        EXPECT_EQ(write(&info), c.rc);
        Bytes expect = page6A();
        for (const Patch &p : c.changes) {
            expect = patched(expect, {p});
        }
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(expect));
        EXPECT_EQ(writes().size(), c.rc == 0 ? 1u : 0u);
        if (c.rc != 0) {
            // Controller 0 is checked first. The logged value is speed0 unless speed0 is 0, 1 or
            // 0x80; for {2, 1} that is 2 and for {0x80, 7} it is 7.
            const int bad =
                c.speed0 == 0 || c.speed0 == 1 || c.speed0 == 0x80 ? c.speed1 : c.speed0;
            const std::string line =
                " < Return = 0x00000102 >: Invalid Parameter link_speed = " + std::to_string(bad);
            const std::vector<std::string> lines = newLogLines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        }
    }
}

// An address the page cannot take, or one without a NUL in its field, ends
// the write with the page's refusal.
TEST_F(LANInformationExConverterTest, RefusedAddressSendsNothing) {
    startQV700(true);
    LANInformationEx info = {};
    // All 16 bytes are used, so the field has no NUL.
    std::memcpy(info.ctl[0].ip_address, "001.002.003.0004", 16);
    setText(info.ctl[0].subnet, "255.255.255.0");
    setText(info.ctl[0].gateway, "192.168.10.1");
    EXPECT_EQ(write(&info), 258);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(page6A()));
}

// RE500 throws MemoryAllocationError. QV600 and QV700 make the old page-3B converters, with no
// extension bit. The flag argument 5 gives getFlag 0x80.
TEST(LANConverterFactoryTest, ModelChoice) {
    LANInformation info = {};
    LANInformationEx ex = {};
    struct Case {
        int model;
        const char *made;  // nullptr: MemoryAllocationError
    };
    const Case cases[] = {
        {QV_TYPE_RE500, nullptr}, {QV_TYPE_QV600, "QV600"}, {QV_TYPE_QV700, "QV700"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        Unit unit;
        unit.setQVType(c.model);
        if (c.made == nullptr) {
            EXPECT_THROW(LANInformationConverterEx::create(&unit, &info, 0), MemoryAllocationError);
        } else {
            std::unique_ptr<LANInformationConverterEx> conv(
                LANInformationConverterEx::create(&unit, &info, 5));
            const bool qv600 = dynamic_cast<LANInformationConverterQV600 *>(conv.get()) != nullptr;
            const bool qv700 =
                dynamic_cast<LANInformationConverterQV700old *>(conv.get()) != nullptr;
            EXPECT_EQ(qv600, std::string(c.made) == "QV600");
            EXPECT_EQ(qv700, std::string(c.made) == "QV700");
            EXPECT_EQ(conv->getFlag(), 0x80);
            EXPECT_EQ(conv->getPageCode(0), 0x3B);
            EXPECT_EQ(conv->getExtBit(0), 0);
            EXPECT_EQ(conv->getExtCode(0), 0);
        }
        // The 3E/6A converter is made for any unit.
        std::unique_ptr<LANInformationConverterEx2> conv2(
            LANInformationConverterEx2::create(&unit, &ex));
        // For every model, including RE500, LANInformationConverterEx2 makes the QV700 converter
        // of page 3E, extension 0x6A.
        EXPECT_NE(dynamic_cast<LANInformationConverterQV700 *>(conv2.get()), nullptr);
        EXPECT_EQ(conv2->getPageCode(0), 0x3E);
        EXPECT_EQ(conv2->getExtBit(0), 1);
        EXPECT_EQ(conv2->getExtCode(0), 0x6A);
    }
    // Flag 0 gives getFlag 0, while -3 and 5 both give 0x80.
    EXPECT_EQ(LANInformationConverter(&info, 0).getFlag(), 0);
    EXPECT_EQ(LANInformationConverter(&info, -3).getFlag(), 0x80);
}

}  // namespace
