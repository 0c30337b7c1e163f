// Array discovery against simulated arrays: the recognisers fill DiscoverUnit
// from page 33, an unknown page gives 279, the reboot information follows the
// model, and the read is repeated only when retrying.
#include <cstddef>
#include <string>
#include <vector>

#include "core/unit/UnitManager.h"
#include "setup/Discover.h"
#include "tests/discovery/DiscoveryFixture.h"

namespace {

using discoverytest::DiscoveryTest;
using discoverytest::lanEntry;
using discoverytest::profileOf;

TEST(DiscoverRecords, Layout) {
    EXPECT_EQ(sizeof(DiscoverEntry), 81u);
    EXPECT_EQ(offsetof(DiscoverEntry, ip_dev), 1u);
    EXPECT_EQ(sizeof(DiscoverUnit), 94u);
    EXPECT_EQ(offsetof(DiscoverUnit, ip_dev), 1u);
    EXPECT_EQ(offsetof(DiscoverUnit, qv_type), 81u);
    EXPECT_EQ(offsetof(DiscoverUnit, device_type), 82u);
    EXPECT_EQ(offsetof(DiscoverUnit, unit_conf), 83u);
    EXPECT_EQ(offsetof(DiscoverUnit, ctlno), 84u);
    EXPECT_EQ(offsetof(DiscoverUnit, serial), 85u);
}

// What each model's page gives; the page overrides are body offsets of page 33.
TEST_F(DiscoveryTest, RecognisesEachModel) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        bool dual;
        int ctl;  // controller asked
        int qvType, deviceType, unitConf;
        const char *serial;
    };
    auto with = [](arraysim::ProfileOptions o, std::size_t at, const char *hex) {
        o.page33Fields.push_back({at, arraysim::hex(hex), -1});
        return o;
    };
    auto cut = [](arraysim::ProfileOptions o, std::size_t size) {
        o.page33Size = size;
        return o;
    };
    const std::vector<Case> cases = {
        {"QV700 dual, controller 0", profileOf("QV700", "SIM00042"), true, 0, 4, 0, 1, "SIM00042"},
        {"QV700 dual, controller 1", profileOf("QV700H", "SIM00043"), true, 1, 4, 1, 1, "SIM00043"},
        {"QV700XS single", profileOf("QV700XS"), false, 0, 4, 4, 0, "74000001"},
        // QV600H: 0xFF at body 9, the revision at 112.
        {"QV600H behind the 0xFF marker", profileOf("QV600H"), true, 1, 3, 1, 1, "61000001"},
        {"QV600 single", profileOf("QV600", "Q6SERIAL"), false, 0, 3, 0, 0, "Q6SERIAL"},
        // Configuration byte (body 4) 3: bit 0 set, dual.
        {"QV600 configuration 3", with(profileOf("QV600"), 4, "03"), true, 0, 3, 0, 1, "60000001"},
        // A RE500 serial number has 4 characters (body 456).
        {"RE500", with(profileOf("RE500", "5123"), 460, "39 39 39 39"), true, 1, 2, 0, 1, "5123"},
        {"RE500 single, device 1", with(profileOf("RE500"), 385, "01"), false, 0, 2, 1, 0, "5001"},
        // A RE500 page that ends before its serial number (body 456) gives none.
        {"RE500 without serial number", cut(profileOf("RE500"), 456), true, 0, 2, 0, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startArray(c.options, c.dual);
        const std::string asked = sim_.host(c.ctl);
        DiscoverEntry e = lanEntry(asked);
        DiscoverUnit out;
        memset(&out, 0x5A, sizeof out);
        ASSERT_EQ(QV_DiscoverUnitInformation(&e, &out), 0) << apilog();
        EXPECT_EQ(out.connect_type, QV_CONNECT_LAN);
        EXPECT_STREQ(out.ip_dev, asked.c_str());
        EXPECT_EQ(out.qv_type, c.qvType);
        EXPECT_EQ(out.device_type, c.deviceType);
        EXPECT_EQ(out.unit_conf, c.unitConf);
        EXPECT_EQ(out.ctlno, c.ctl);
        EXPECT_STREQ(out.serial, c.serial);

        // One page-33 read, the QV700 start flags with authentication skipped.
        const std::vector<arraysim::Dialogue> reads = pageReads(c.ctl, 0x33);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].startFlags, 0x19);
        EXPECT_EQ(reads[0].lun, 0);
        EXPECT_FALSE(reads[0].hasSession);
    }
}

TEST_F(DiscoveryTest, UnknownPagesGive279) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
    };
    auto with = [](const char *name, std::size_t at, const char *hex) {
        arraysim::ProfileOptions o = profileOf(name);
        o.page33Fields.push_back({at, arraysim::hex(hex), -1});
        return o;
    };
    auto cut = [](arraysim::ProfileOptions o, std::size_t size) {
        o.page33Size = size;
        return o;
    };
    const std::vector<Case> cases = {
        // Device byte 3: not QV700 (0..2, 4), not QV600 (digit), not RE500.
        {"QV700 device 3", with("QV700", 3, "03")},
        {"QV700 configuration 3", with("QV700", 4, "03")},
        {"QV600 device 4", with("QV600", 3, "04")},
        {"QV600 configuration 0", with("QV600", 4, "00")},
        {"RE500 device 2", with("RE500", 385, "02")},
        {"RE500 configuration 4", with("RE500", 386, "04")},
        {"RE500 page cut before its revision", cut(profileOf("RE500"), 300)},
        // Behind the 0xFF marker the revision at 112 decides: "07..." is no QV600.
        {"QV600H with a QV700 revision at 112", with("QV600H", 112, "30 37")},
        {"VU350", profileOf("VU350")},
        {"ZI400", profileOf("ZI400")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startArray(c.options);
        DiscoverEntry e = lanEntry(host0());
        DiscoverUnit out;
        EXPECT_EQ(QV_DiscoverUnitInformation(&e, &out), QV_ERR_UNSUPPORTED_DEVICE);
    }
    EXPECT_EQ(count(apilog(), " < Return = 0x00000117 >: Discovered unit is unsupported."),
              cases.size());
}

TEST_F(DiscoveryTest, ArgumentsAndAddresses) {
    const std::string away = testsupport::unusedLoopbackAddress();
    DiscoverEntry e = lanEntry(away);
    DiscoverUnit out;
    EXPECT_EQ(QV_DiscoverUnitInformation(nullptr, &out), 258);
    EXPECT_TRUE(logged(" < Return = 0x00000102 >: DiscoverEntry : pointer == NULL"));
    EXPECT_EQ(QV_DiscoverUnitInformationEx(&e, nullptr), 258);
    EXPECT_TRUE(logged(" < Return = 0x00000102 >: DiscoverUnit : pointer == NULL"));

    DiscoverEntry empty = lanEntry("");
    EXPECT_EQ(QV_DiscoverUnitInformation(&empty, &out), 258);
    DiscoverEntry unknown = lanEntry("no-such-host.invalid");
    EXPECT_EQ(QV_DiscoverUnitInformation(&unknown, &out), 258);

    // An address that fills its field without a terminator is not overrun.
    DiscoverEntry full;
    full.connect_type = QV_CONNECT_LAN;
    memset(full.ip_dev, '1', sizeof full.ip_dev);
    EXPECT_EQ(QV_DiscoverUnitInformation(&full, &out), 258);

    // A connect type that is neither LAN nor serial line reaches no controller.
    DiscoverEntry odd = lanEntry(away);
    odd.connect_type = 0;
    EXPECT_NE(QV_DiscoverUnitInformation(&odd, &out), 0);

    // Nothing listens here: no connection, and no repeat of the read.
    EXPECT_EQ(QV_DiscoverUnitInformation(&e, &out), QV_ERR_CONNECT);
    EXPECT_TRUE(logged(": Can't get Page 0x33 Parameter. Connect Type = 17, IP/Dev = " + away));
    EXPECT_EQ(svplog().find("Retry Connect test"), std::string::npos);

    // Entry and exit lines with two words.
    EXPECT_EQ(count(apilog(), " QV_DiscoverUnitInformation "), 12u);
    EXPECT_EQ(count(apilog(), " QV_DiscoverUnitInformationEx "), 2u);
}

TEST_F(DiscoveryTest, ExVariantReadsTheSameWay) {
    startArray(profileOf("QV600H"));
    DiscoverEntry e = lanEntry(host0());
    DiscoverUnit out;
    ASSERT_EQ(QV_DiscoverUnitInformationEx(&e, &out), 0) << apilog();
    EXPECT_EQ(out.qv_type, 3);
    EXPECT_EQ(out.device_type, 1);
    EXPECT_EQ(out.ctlno, 0);
    EXPECT_EQ(pageReads(0, 0x33).size(), 1u);
}

// The reboot information of each generation: QV700 the words at body 40 and 44
// (0 → 330, 900), QV600 330 / 900, RE500 120 / 900.
TEST_F(DiscoveryTest, RebootInformationByModel) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        int reboot, maxReboot;
    };
    arraysim::ProfileOptions qv700 = profileOf("QV700");
    qv700.rebootTime = 400;
    qv700.maxRebootTime = 1000;
    arraysim::ProfileOptions qv700zero = profileOf("QV700");
    qv700zero.page33Fields.push_back({40, arraysim::hex("00 00"), -1});
    qv700zero.page33Fields.push_back({44, arraysim::hex("00 00"), -1});
    arraysim::ProfileOptions qv600 = profileOf("QV600");
    qv600.rebootTime = 500;
    const std::vector<Case> cases = {
        {"QV700", qv700, 400, 1000},
        {"QV700 zero words", qv700zero, 330, 900},
        {"QV600", qv600, 330, 900},
        {"RE500", profileOf("RE500"), 120, 900},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startArray(c.options);
        DiscoverEntry e = lanEntry(host0());
        DiscoverUnit out = {};
        RebootInformation reboot = {-1, -1};
        ASSERT_EQ(checkIPConnect(&e, &out, &reboot, 0), 0) << apilog();
        EXPECT_EQ(reboot.reboot_time, c.reboot);
        EXPECT_EQ(reboot.max_reboot_time, c.maxReboot);
    }
}

// With retries the read is repeated after each failure, announced in "svplog";
// a controller back within the retries is found.
TEST_F(DiscoveryTest, RetriesWhenAsked) {
    DiscoverEntry away = lanEntry(testsupport::unusedLoopbackAddress());
    DiscoverUnit out = {};
    RebootInformation reboot = {0, 0};
    // RetryCount=2: three reads, two retry lines.
    EXPECT_EQ(checkIPConnect(&away, &out, &reboot, 1), QV_ERR_CONNECT);
    EXPECT_EQ(count(svplog(), "Retry Connect test[time=1,code=0x"), 1u);
    EXPECT_EQ(count(svplog(), "Retry Connect test[time=2,code=0x"), 1u);
    EXPECT_EQ(count(svplog(), "Retry Connect test"), 2u);

    startArray(profileOf("QV700"));
    sim_->inject(0, arraysim::Fault::reset(arraysim::Stage::Accept), 1);
    DiscoverEntry e = lanEntry(host0());
    ASSERT_EQ(checkIPConnect(&e, &out, &reboot, 1), 0) << apilog();
    EXPECT_EQ(out.qv_type, 4);
    EXPECT_EQ(count(svplog(), "Retry Connect test"), 3u);
    EXPECT_EQ(pageReads(0, 0x33).size(), 1u);
    EXPECT_EQ(sim_->connectionCount(0), 2u);
}

// The all-information form sends the caller's session block instead of
// skipping the account authentication.
TEST_F(DiscoveryTest, AllInfoCarriesTheSession) {
    startArray(profileOf("QV700S"));
    sim_->setFunctionFlags(-1, arraysim::kFnSession);
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i)
        s.session_id[i] = static_cast<unsigned char>(0xA0 + i);
    DiscoverEntry e = lanEntry(host1());
    DiscoverUnit out = {};
    RebootInformation reboot = {0, 0};
    ASSERT_EQ(checkIPConnectAllInfo(&s, &e, &out, &reboot), 0) << apilog();
    EXPECT_EQ(out.device_type, 2);
    EXPECT_EQ(out.ctlno, 1);
    const std::vector<arraysim::Dialogue> reads = pageReads(1, 0x33);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].startFlags, 0x09);
    ASSERT_TRUE(reads[0].hasSession);
    EXPECT_EQ(reads[0].session, arraysim::Bytes(s.session_id, s.session_id + 32));
}

// A serial-line unit: one read, QV700 start flags without the LAN bit.
TEST_F(DiscoveryTest, SerialLine) {
    startArray(profileOf("QV600", "SERIAL01"));
    const std::string device = sim_->openSerial(1);
    ASSERT_FALSE(device.empty());
    DiscoverEntry e;
    memset(&e, 0, sizeof e);
    e.connect_type = QV_CONNECT_RS232C;
    snprintf(e.ip_dev, sizeof e.ip_dev, "%s", device.c_str());
    DiscoverUnit out;
    ASSERT_EQ(QV_DiscoverUnitInformation(&e, &out), 0) << apilog();
    EXPECT_EQ(out.connect_type, QV_CONNECT_RS232C);
    EXPECT_STREQ(out.ip_dev, device.c_str());
    EXPECT_EQ(out.qv_type, 3);
    EXPECT_EQ(out.ctlno, 1);
    EXPECT_STREQ(out.serial, "SERIAL01");
    const std::vector<arraysim::Dialogue> reads = pageReads(1, 0x33);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].startFlags, 0x18);
}

TEST(PingEcho, ReportsNotReachable) {
    bool reached = true;
    char address[] = "127.0.0.1";
    EXPECT_EQ(IPConnect_PingEchoRequest(nullptr, address, &reached), 0);
    EXPECT_FALSE(reached);
    EXPECT_EQ(IPConnect_PingEchoRequest(nullptr, address, nullptr), 0);
}

}  // namespace
