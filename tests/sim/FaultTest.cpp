// Fault injection of the simulator: transport faults at their stage, status faults, counts
// and opcode filters, offline periods, and a prompt stop while a connection hangs.
#include <gtest/gtest.h>

#include <chrono>

#include "sim/ArraySim.h"
#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"

using arraysim::Array;
using arraysim::Bytes;
using arraysim::Fault;
using arraysim::hex;
using arraysim::Stage;
using arraysim::toHex;
using simtest::Client;

namespace {

// Opens a dialogue and sends a TEST UNIT READY CDB; returns after the 0x13.
void startTur(Client &c, const std::string &host) {
    ASSERT_EQ(c.connect(host, 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 01");
    ASSERT_EQ(c.readHex(4), "13 00 00 00");
    c.sendHex("14 00 00 0A 00 00 00 00 00 00 00 00 00 00");
}

// A whole TEST UNIT READY; returns the status frame (6 bytes, or 100 with sense data).
Bytes turStatus(const std::string &host) {
    Client c;
    startTur(c, host);
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    Bytes head = c.read(4);
    if (head.size() < 4) {
        return head;
    }
    Bytes rest = c.read(head[3]);
    head.insert(head.end(), rest.begin(), rest.end());
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "99 00 00 00");
    return head;
}

}  // namespace

TEST(SimFault, StatusFaultsAndTheirFrames) {
    struct Case {
        const char *name;
        Fault fault;
        const char *status;  // first 6 bytes of the 0x37
        std::size_t size;
    };
    const Case cases[] = {
        {"busy", Fault::busy(), "37 00 00 02 08 00", 6},
        {"task set full", Fault::taskSetFull(), "37 00 00 02 28 00", 6},
        {"interface error", Fault::interfaceError(0x05), "37 40 00 02 05 00", 6},
        {"check condition", Fault::checkCondition(0x04, 0x44, 0x00), "37 00 00 60 02 00", 100},
        {"check condition, sense later", Fault::checkCondition(0x04, 0x44, 0x00, false),
         "37 00 00 02 02 00", 6},
    };
    Array a(testsupport::loopbackAddress(), "");
    ASSERT_TRUE(a.start());
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        a.inject(0, k.fault, 1);
        Bytes st = turStatus(a.host(0));
        ASSERT_EQ(st.size(), k.size);
        EXPECT_EQ(toHex(Bytes(st.begin(), st.begin() + 6)), k.status);
        if (k.size == 100) {
            // Sense data at frame bytes 6-69: key 4 (byte 2), ASC/ASCQ 44/00 (bytes 12-13).
            EXPECT_EQ(st[6], 0x70);
            EXPECT_EQ(st[6 + 2], 0x04);
            EXPECT_EQ(st[6 + 12], 0x44);
            EXPECT_EQ(st[6 + 13], 0x00);
        }
        // Once only: the next command is GOOD again.
        EXPECT_EQ(toHex(turStatus(a.host(0))), "37 00 00 02 00 00");
    }
}

// CHECK CONDITION without sense in the status: REQUEST SENSE returns it once.
TEST(SimFault, PendingSenseThroughRequestSense) {
    Array a(testsupport::loopbackAddress(), testsupport::loopbackAddress());
    ASSERT_TRUE(a.start());
    a.inject(1, Fault::vendor(0x12, 0x3456, false), 1);
    EXPECT_EQ(toHex(turStatus(a.host(1))), "37 00 00 02 02 00");
    for (int round = 0; round < 2; ++round) {
        Client c;
        ASSERT_EQ(c.connect(a.host(1), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex("14 00 00 0A 03 00 00 00 40 00 00 00 00 00");
        EXPECT_EQ(c.readHex(4), "25 00 00 40");
        c.sendHex("26 00 00 00");
        EXPECT_EQ(c.readHex(4), "29 00 00 40");
        Bytes sense = c.read(64);
        ASSERT_EQ(sense.size(), 64u);
        if (round == 0) {
            // Vendor detail: key 5, 9F/FF, function 0x12 at 33, detail 0x3456 at 34-35.
            EXPECT_EQ(sense[2], 0x05);
            EXPECT_EQ(sense[12], 0x9F);
            EXPECT_EQ(sense[13], 0xFF);
            EXPECT_EQ(toHex(Bytes(sense.begin() + 33, sense.begin() + 36)), "12 34 56");
        } else {
            EXPECT_EQ(sense[2], 0x00);  // no sense left
        }
        c.sendHex("28 00 00 00");
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
        c.sendHex("38 00 00 00");
        EXPECT_EQ(c.readHex(4), "99 00 00 00");
    }
    EXPECT_EQ(a.connectionCount(1), 3u);
}

// Counts, kAlways and the opcode filter.
TEST(SimFault, CountsAndOpcodeFilter) {
    Array a(testsupport::loopbackAddress(), "");
    ASSERT_TRUE(a.start());
    a.inject(0, Fault::taskSetFull().forOpcode(0x1A), 1);
    a.inject(0, Fault::unitAttention(), arraysim::kAlways);
    for (int i = 0; i < 3; ++i) {
        Bytes st = turStatus(a.host(0));
        ASSERT_EQ(st.size(), 100u);
        EXPECT_EQ(toHex(Bytes(st.begin(), st.begin() + 6)), "37 00 00 60 02 00");
        EXPECT_EQ(st[6 + 2], 0x06);
        EXPECT_EQ(st[6 + 12], 0x29);
    }
    EXPECT_EQ(a.pendingFaults(0), 2u);
    a.clearFaults(0);
    EXPECT_EQ(a.pendingFaults(0), 0u);
    EXPECT_EQ(toHex(turStatus(a.host(0))), "37 00 00 02 00 00");
}

TEST(SimFault, TransportFaultsAtTheirStage) {
    Array a(testsupport::loopbackAddress(), "");
    ASSERT_TRUE(a.start());
    {
        SCOPED_TRACE("unexpected code instead of the first answer to the CDB");
        a.inject(0, Fault::unexpectedCode(Stage::Cdb, 0x77));
        Client c;
        startTur(c, a.host(0));
        EXPECT_EQ(c.readHex(4), "77 00 00 00");
    }
    {
        SCOPED_TRACE("close in the middle of the status frame");
        a.inject(0, Fault::closeMidFrame(Stage::Status));
        Client c;
        startTur(c, a.host(0));
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        EXPECT_EQ(c.readHex(6), "37 00");
        EXPECT_TRUE(c.closedByPeer());
    }
    {
        SCOPED_TRACE("silence instead of the 0x13");
        a.inject(0, Fault::silence(Stage::Start));
        Client c;
        ASSERT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        bool closed = false;
        EXPECT_TRUE(simtest::readExact(c.fd(), 1, 300, &closed).empty());
        EXPECT_FALSE(closed);
    }
    {
        SCOPED_TRACE("delay before the 0x35");
        a.inject(0, Fault::delay(Stage::EndOfData, 150));
        Client c;
        startTur(c, a.host(0));
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(140));
    }
    {
        SCOPED_TRACE("reset on accept");
        a.inject(0, Fault::reset());
        Client c;
        ASSERT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_TRUE(c.read(4, 1000).empty());
    }
    EXPECT_EQ(a.pendingFaults(0), 0u);
    EXPECT_EQ(toHex(turStatus(a.host(0))), "37 00 00 02 00 00");
}

// Offline: connections are refused; a timed offline period ends by itself.
TEST(SimFault, OfflineRefusesConnections) {
    Array a(testsupport::loopbackAddress(), testsupport::loopbackAddress());
    ASSERT_TRUE(a.start());
    a.setOffline(0, true);
    Client c;
    EXPECT_EQ(c.connect(a.host(0), 2000), ECONNREFUSED);
    EXPECT_EQ(c.connect(a.host(1), 2000), 0);
    c.close();
    a.setOffline(0, false);
    EXPECT_EQ(c.connect(a.host(0), 2000), 0);
    c.close();

    a.goOfflineFor(1, 200);
    EXPECT_EQ(c.connect(a.host(1), 2000), ECONNREFUSED);
    int rc = -1;
    for (int i = 0; i < 40 && rc != 0; ++i) {
        usleep(50 * 1000);
        rc = c.connect(a.host(1), 2000);
    }
    EXPECT_EQ(rc, 0);
}

// The reboot command (WRITE BUFFER mode 5, 16 bytes, first byte bit 7) takes the array
// offline for the configured time once its dialogue has ended.
TEST(SimFault, RebootCommandGoesOffline) {
    Array a(testsupport::loopbackAddress(), testsupport::loopbackAddress());
    a.setRebootOfflineMs(300);
    ASSERT_TRUE(a.start());
    Client c;
    ASSERT_EQ(c.connect(a.host(0), 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    c.sendHex("14 00 00 0A 3B 05 00 00 00 00 00 00 10 40");
    EXPECT_EQ(c.readHex(4), "23 00 00 10");
    c.sendHex("29 00 00 10 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "99 00 00 00");
    c.close();
    Client d;
    EXPECT_EQ(d.connect(a.host(1), 2000), ECONNREFUSED);
    auto ds = a.dialogues(0);
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(toHex(ds[0].dataOut), "80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

// Not ready: CHECK CONDITION 2/95/01 with the sense in the status, until the time is up.
TEST(SimFault, NotReadyPeriod) {
    Array a(testsupport::loopbackAddress(), "");
    ASSERT_TRUE(a.start());
    a.setNotReadyFor(0, 300);
    Bytes st = turStatus(a.host(0));
    ASSERT_EQ(st.size(), 100u);
    EXPECT_EQ(toHex(Bytes(st.begin(), st.begin() + 6)), "37 00 00 60 02 00");
    EXPECT_EQ(toHex(Bytes(st.begin() + 6 + 12, st.begin() + 6 + 14)), "95 01");
    EXPECT_EQ(st[6 + 2], 0x02);
    usleep(400 * 1000);
    EXPECT_EQ(toHex(turStatus(a.host(0))), "37 00 00 02 00 00");
}

// stop() ends hanging connections and joins every thread promptly.
TEST(SimFault, StopIsPromptWithHangingConnections) {
    Array a(testsupport::loopbackAddress(), testsupport::loopbackAddress());
    a.configure(-1, [] {
        arraysim::ControllerConfig cfg;
        cfg.syncDelayMs = 600000;
        return cfg;
    }());
    ASSERT_TRUE(a.start());
    a.inject(0, Fault::silence(Stage::Cdb));
    Client c0, c1, c2;
    startTur(c0, a.host(0));
    ASSERT_EQ(c1.connect(a.host(1), 2000), 0);
    c1.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c1.readHex(4), "13 00 00 00");
    c1.sendHex("14 00 00 0A 35 00 00 00 00 00 00 00 00 40");  // waits 600 s
    ASSERT_EQ(c2.connect(a.host(1), 2000), 0);                // says nothing
    usleep(100 * 1000);
    auto t0 = std::chrono::steady_clock::now();
    a.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(c1.closedByPeer(1000));
    EXPECT_EQ(c0.connect(a.host(0), 2000), ECONNREFUSED);
}

// A page filter: MODE SENSE faults match the CDB's page; MODE SELECT faults match the page
// of the host's block, after the data phase, and the block is then not stored.
TEST(SimFault, PageFilter) {
    Array a(testsupport::loopbackAddress(), "");
    a.setPage(0, 0x39, 0, Bytes(28, 0x39));
    a.setPage(0, 0x31, 0, Bytes(28, 0x31));
    ASSERT_TRUE(a.start());
    a.inject(0, Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x39), arraysim::kAlways);
    auto sense6 = [&](const char *cdb) {
        Client c;
        EXPECT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex(cdb);
        return c.readHex(4);
    };
    EXPECT_EQ(sense6("14 00 00 0A 1A 00 31 00 FF 00 00 00 00 00"), "25 00 00 1C");
    EXPECT_EQ(sense6("14 00 00 0A 1A 00 39 00 FF 00 00 00 00 00"), "35 00 00 00");

    // MODE SELECT(6) of page 0x39: data phase, then CHECK CONDITION; page 0x31 is stored.
    for (std::uint8_t page : {0x39, 0x31}) {
        SCOPED_TRACE(static_cast<int>(page));
        Client c;
        ASSERT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex("14 00 00 0A 15 11 00 00 10 00 00 00 00 00");
        EXPECT_EQ(c.readHex(4), "23 00 00 10");
        Bytes block = hex("29 00 00 10 00 00 00 08 00 00 00 00 00 00 00 00 00 02 AB CD");
        block[16] = page;
        c.send(block);
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        EXPECT_EQ(c.readHex(6), page == 0x39 ? "37 00 00 60 02 00" : "37 00 00 02 00 00");
    }
    EXPECT_EQ(a.page(0, 0x39, 0)->size(), 28u);
    // The array keeps its own 12-byte header (mode data length updated) and takes the body.
    EXPECT_EQ(toHex(*a.page(0, 0x31, 0)), "0F 31 31 31 31 31 31 31 31 31 31 31 31 02 AB CD");
}

// A host that announces absurd lengths is refused (no allocation follows) and noted.
TEST(SimFault, AbsurdHostLengthsAreRefused) {
    Array a(testsupport::loopbackAddress(), "");
    a.setFunctionFlags(0, 0x0002);
    a.setPage(0, 0x33, 0, Bytes(100, 0x33));
    ASSERT_TRUE(a.start());
    {
        Client c;
        ASSERT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(6), "13 00 00 02 00 02");
        c.sendHex("14 00 00 0A 5A 00 33 00 00 00 00 80 00 00");
        EXPECT_EQ(c.readHex(6), "25 00 00 00 00 64");
        c.sendHex("26 00 FF FF FF FF");  // 4 GiB announced
        EXPECT_TRUE(c.closedByPeer());
    }
    {
        Client c;
        ASSERT_EQ(c.connect(a.host(0), 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(6), "13 00 00 02 00 02");
        Bytes cdb = hex("14 00 01 00");  // a 256-byte CDB message
        cdb.resize(4 + 256, 0);
        c.send(cdb);
        EXPECT_TRUE(c.closedByPeer());
    }
    auto v = a.violations(0);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("announces 4294967295 bytes"), std::string::npos) << v[0];
    EXPECT_NE(v[1].find("CDB message with length 256"), std::string::npos) << v[1];
}
