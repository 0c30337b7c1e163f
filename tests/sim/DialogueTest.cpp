// The simulator's controller side of the dialogue, driven byte for byte by a plain-socket
// host: the worked MODE SENSE example, the three framings, data phases in pieces, the
// session block, linked diagnostics, target status and the records.
#include <gtest/gtest.h>

#include "sim/ArraySim.h"
#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"

using arraysim::Array;
using arraysim::Bytes;
using arraysim::ControllerConfig;
using arraysim::hex;
using arraysim::toHex;
using simtest::Client;

namespace {

// Two controllers on loopback addresses of the test's own, on the protocol's port.
struct TestArray {
    // Drives a simulated two-controller Array over loopback through a Client that writes and reads
    // raw frames, checking each reply byte for byte, then waits for the array to go idle and reads
    // back its records for each controller: dialogues, host frames, connection counts and
    // violations. Each frame seen here is a code byte, a flag byte and a 16-bit length (32-bit
    // when the 0x0002 function flag is set), then the body. Most tests set pages, function flags,
    // configuration and handlers before start(), but ReadPiecesAndSplitRead reconfigures a running
    // array between dialogues. filled and concat build the page bodies, and goodTail checks the
    // exchange that closes most dialogues.
    TestArray()
        : ctl0(testsupport::loopbackAddress()),
          ctl1(testsupport::loopbackAddress()),
          array(ctl0, ctl1) {}
    // Reports a failure to gtest with the array's error text and still returns the flag, so
    // callers can ASSERT_TRUE on it and stop the test.
    bool start() {
        std::string err;
        bool ok = array.start(&err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }
    // These are declared before array, so they are initialised first and the Array constructor
    // receives the finished addresses; moving array above them would hand it unconstructed
    // strings.
    std::string ctl0, ctl1;
    Array array;
};

// Byte i is seed + 7i modulo 256, e.g. seed 0x40 gives 40 47 4E, so a shifted, dropped or repeated
// byte fails the comparison.
Bytes filled(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return b;
}

Bytes concat(const Bytes &a, const Bytes &b) {
    Bytes r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

// The tail every dialogue shares: 0x35, 0x36, 0x37 GOOD, 0x38, 0x99, then the close.
void goodTail(Client &c) {
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    // 00 02 is the body length, so the frame is six bytes and its two status bytes are zero
    // (GOOD).
    EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "99 00 00 00");
}

}  // namespace

// The worked example: MODE SENSE(10) of page 0x33, LUN 0, LAN, no function flags, 100 bytes.
TEST(SimDialogue, WorkedModeSenseExampleByteForByte) {
    TestArray t;
    // The first two bytes, 0x0062 = 98, are the mode data length: the page's 100 bytes less those
    // two.
    Bytes page = concat(hex("00 62 00 00 00 00 00 08 00 00 00 00 00 00 02 00"
                            "33 00 50 00"),
                        filled(80, 0x40));
    ASSERT_EQ(page.size(), 100u);
    t.array.setPage(0, 0x33, 0x00, page);
    ASSERT_TRUE(t.start());

    Client c;
    ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
    // The four-byte body carries initiator 0x11, LUN 0 and start flags 0x01, which the dialogue
    // record later shows.
    c.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    // Length 0x0A announces a ten-byte CDB; the controller answers with the stored page's size,
    // 0x64 = 100.
    c.sendHex("14 00 00 0A 5A 00 33 00 00 00 00 80 00 00");
    EXPECT_EQ(c.readHex(4), "25 00 00 64");
    c.sendHex("26 00 00 00");
    EXPECT_EQ(c.readHex(4), "29 00 00 64");
    // The page bytes follow the 0x29 header directly, with no framing of their own.
    EXPECT_EQ(c.read(100), page);
    c.sendHex("28 00 00 00");
    goodTail(c);
    c.close();
    EXPECT_TRUE(t.array.waitIdle());

    // Read only after waitIdle has returned true, so the record describes the closed dialogue.
    auto ds = t.array.dialogues(0);
    ASSERT_EQ(ds.size(), 1u);
    const auto &d = ds[0];
    EXPECT_EQ(d.initiator, 0x11);
    EXPECT_EQ(d.lun, 0);
    EXPECT_EQ(d.startFlags, 0x01);
    EXPECT_EQ(toHex(d.cdb), "5A 00 33 00 00 00 00 80 00 00");
    EXPECT_EQ(d.cdbLength, 10);
    EXPECT_FALSE(d.hasSession);
    EXPECT_TRUE(d.completed);
    EXPECT_EQ(d.dataIn, page);
    EXPECT_EQ(t.array.connectionCount(0), 1u);
    EXPECT_EQ(t.array.connectionCount(1), 0u);
    // Host frames of the dialogue: 91, 14, 26, 28, 36, 38.
    auto fs = t.array.frames(0);
    // Only the host's frames are recorded, which gives six here; the controller's replies are not
    // in this list.
    ASSERT_EQ(fs.size(), 6u);
    const std::uint8_t codes[] = {0x91, 0x14, 0x26, 0x28, 0x36, 0x38};
    for (std::size_t i = 0; i < fs.size(); ++i) {
        EXPECT_EQ(fs[i].code, codes[i]) << i;
    }
    EXPECT_TRUE(t.array.violations(0).empty());
}

// The read data phase in each framing the controller can choose.
TEST(SimDialogue, ReadDataPhaseInEachFraming) {
    struct Case {
        const char *name;
        std::uint16_t fn;
        const char *start;
        const char *cdbRequest;
        const char *cdb;
        std::size_t pageSize;
        const char *total;   // the 0x25
        const char *ready;   // host 0x26
        const char *header;  // the 0x29 header
        const char *ack;     // host 0x28
    };
    // 300 = 0x012C fits the 16-bit length. 70,000 = 0x011170 needs the 20-bit batch field (bytes
    // 1-3 of 0x25) or the 32-bit field after 25 00. In the 32-bit case the 0x13 reply's two-byte
    // body echoes the function flags set on the controller.
    const Case cases[] = {
        {"16-bit", 0x0000, "91 00 00 04 11 00 00 01", "13 00 00 00",
         "14 00 00 0A 5A 00 3E 05 00 00 00 80 00 80", 300, "25 00 01 2C", "26 00 00 00",
         "29 00 01 2C", "28 00 00 00"},
        {"20-bit batch", 0x0000, "91 00 00 04 11 00 00 05", "13 01 00 00",
         "14 00 00 0E 5A 00 3E 85 00 00 00 80 00 80 00 FF FF FF", 70000, "25 01 11 70",
         "26 00 00 00", "29 01 11 70", "28 00 00 00"},
        {"32-bit", 0x0002, "91 00 00 04 11 00 00 09", "13 00 00 02 00 02",
         "14 00 00 10 E1 00 3E 16 00 00 00 00 00 00 00 FF FF FF 00 00", 70000, "25 00 00 01 11 70",
         "26 00 00 00 00 00", "29 00 00 01 11 70", "28 00 00 00 00 00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TestArray t;
        // The sub-page must match CDB byte 3 of each case: 0x16 with the 32-bit flag, 0x85 (high
        // bit set) for the batch page, 0x05 otherwise.
        std::uint8_t sub = k.fn ? 0x16 : (k.pageSize > 1000 ? 0x85 : 0x05);
        Bytes page = filled(k.pageSize, 3);
        t.array.setPage(0, 0x3E, sub, page);
        t.array.setFunctionFlags(0, k.fn);
        ASSERT_TRUE(t.start());
        Client c;
        ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
        c.sendHex(k.start);
        EXPECT_EQ(c.readHex(hex(k.cdbRequest).size()), k.cdbRequest);
        c.sendHex(k.cdb);
        EXPECT_EQ(c.readHex(hex(k.total).size()), k.total);
        c.sendHex(k.ready);
        EXPECT_EQ(c.readHex(hex(k.header).size()), k.header);
        EXPECT_EQ(c.read(k.pageSize), page);
        c.sendHex(k.ack);
        goodTail(c);
        c.close();
        EXPECT_TRUE(t.array.waitIdle());
        EXPECT_TRUE(t.array.violations(0).empty()) << t.array.violations(0).front();
    }
}

// Data from the controller in pieces (each answered by 0x28), and the QV600 split read:
// piece n of a MODE SENSE(10) carries bytes [n*L, (n+1)*L) of the whole block.
TEST(SimDialogue, ReadPiecesAndSplitRead) {
    TestArray t;
    Bytes small = filled(300, 9);
    t.array.setPage(0, 0x3E, 0x05, small);
    // 10,000-byte page: 32-bit length 9,976 at reply bytes 20-23.
    Bytes big = filled(10000, 1);
    // 9,976 plus the 24 bytes up to and including this field gives the page's 10,000 bytes, which
    // bounds the split read below.
    big[20] = 0x00, big[21] = 0x00, big[22] = 0x26, big[23] = 0xF8;
    t.array.setPage(0, 0x3E, 0x81, big);
    ControllerConfig cfg;
    cfg.readPiece = 128;
    t.array.configure(0, cfg);
    ASSERT_TRUE(t.start());
    {
        Client c;
        ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex("14 00 00 0A 5A 00 3E 05 00 00 00 80 00 80");
        EXPECT_EQ(c.readHex(4), "25 00 01 2C");
        c.sendHex("26 00 00 00");
        // readPiece 128 cuts the 300 bytes into 128 + 128 + 44 (0x2C), each piece acknowledged
        // with 0x28 before the next header.
        const char *headers[] = {"29 80 00 80", "29 80 00 80", "29 80 00 2C"};
        Bytes got;
        for (const char *h : headers) {
            EXPECT_EQ(c.readHex(4), h);
            // The read size comes from the header's low length byte: 0x80 for 128, otherwise the
            // 44-byte rest.
            Bytes part = c.read(hex(h)[3] == 0x80 ? 128 : 44);
            got.insert(got.end(), part.begin(), part.end());
            c.sendHex("28 00 00 00");
        }
        EXPECT_EQ(got, small);
        goodTail(c);
    }
    cfg.readPiece = 0;
    t.array.configure(0, cfg);
    struct Piece {
        const char *cdb;
        const char *total;
        std::size_t from, count;
    };
    // CDB bytes 7-8 ask for L = 0x1000 = 4096 and the piece index steps 0, 1, 2; the last piece
    // holds only 10,000 − 8,192 = 1,808 = 0x0710 bytes.
    const Piece pieces[] = {
        {"14 00 00 0A 5A 00 3E 81 00 00 00 10 00 80", "25 00 10 00", 0, 4096},
        {"14 00 00 0A 5A 00 3E 81 00 00 01 10 00 80", "25 00 10 00", 4096, 4096},
        {"14 00 00 0A 5A 00 3E 81 00 00 02 10 00 80", "25 00 07 10", 8192, 1808},
    };
    for (const Piece &p : pieces) {
        SCOPED_TRACE(p.cdb);
        Client c;
        ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex(p.cdb);
        EXPECT_EQ(c.readHex(4), p.total);
        c.sendHex("26 00 00 00");
        // The 0x29 header is read and discarded; only the data is compared.
        c.read(4);
        EXPECT_EQ(c.read(p.count), Bytes(big.begin() + p.from, big.begin() + p.from + p.count));
        c.sendHex("28 00 00 00");
        goodTail(c);
    }
    EXPECT_TRUE(t.array.waitIdle());
    EXPECT_TRUE(t.array.violations(0).empty());
}

// MODE SELECT: the controller asks with 0x23 (whole, in pieces, or 20-bit batch); the host's
// block replaces the stored body while the array keeps its own header.
TEST(SimDialogue, ModeSelectUpdatesThePageStore) {
    struct Case {
        const char *name;
        std::uint32_t writePiece;
        const char *start;
        const char *cdbRequest;
        const char *cdb;
        std::vector<std::pair<const char *, const char *>> asks;  // 0x23, host 0x29 header
    };
    // 0x012C = 300 = 16-byte header + 284-byte body. writePiece 100 asks for three 0x64 pieces;
    // 200 under 32-bit framing asks for 0xC8 then the remaining 0x64. The start frame's 00 03 puts
    // the dialogue on LUN 3, where the old page is stored.
    const Case cases[] = {
        {"whole",
         0,
         "91 00 00 04 11 00 03 01",
         "13 00 00 00",
         "14 00 00 0A 55 11 00 00 00 00 00 01 2C 80",
         {{"23 00 01 2C", "29 00 01 2C"}}},
        {"pieces",
         100,
         "91 00 00 04 11 00 03 01",
         "13 00 00 00",
         "14 00 00 0A 55 11 00 00 00 00 00 01 2C 80",
         {{"23 00 00 64", "29 80 00 64"},
          {"23 00 00 64", "29 80 00 64"},
          {"23 00 00 64", "29 80 00 64"}}},
        {"batch",
         0,
         "91 00 00 04 11 00 03 05",
         "13 01 00 00",
         "14 00 00 0E 55 11 00 00 00 00 00 80 00 80 00 00 01 2C",
         {{"23 00 01 2C", "29 00 01 2C"}}},
        {"32-bit pieces",
         200,
         "91 00 00 04 11 00 03 01",
         "13 00 00 02 00 02",
         "14 00 00 0A 55 11 00 00 00 00 00 01 2C 80",
         {{"23 00 00 00 00 C8", "29 80 00 00 00 C8"}, {"23 00 00 00 00 64", "29 80 00 00 00 64"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TestArray t;
        // Stored: 16-byte header with block length 0x000200, body 3E/05.
        Bytes oldPage = concat(hex("01 2A 00 00 00 00 00 08 00 00 00 00 00 00 02 00"),
                               concat(hex("3E 01 1C 05"), Bytes(280, 0x11)));
        t.array.setPage(3, 0x3E, 0x05, oldPage);
        ControllerConfig cfg;
        cfg.writePiece = k.writePiece;
        if (std::string(k.name) == "32-bit pieces") {
            cfg.functionFlags = 0x0002;
        }
        t.array.configure(0, cfg);
        ASSERT_TRUE(t.start());
        // The host's block: zero header with byte 7 = 8, new body.
        Bytes body = concat(hex("3E 01 1C 05"), filled(280, 0x55));
        Bytes block = concat(hex("00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00"), body);
        Client c;
        ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
        c.sendHex(k.start);
        EXPECT_EQ(c.readHex(hex(k.cdbRequest).size()), k.cdbRequest);
        c.sendHex(k.cdb);
        std::size_t pos = 0;
        for (const auto &a : k.asks) {
            EXPECT_EQ(c.readHex(hex(a.first).size()), a.first);
            Bytes h = hex(a.second);
            // Takes the piece length from the header just built: bytes 4-5 of a six-byte 32-bit
            // header (e.g. 00 C8 = 200), else bytes 2-3.
            std::size_t len =
                h.size() == 6 ? std::size_t(h[4]) << 8 | h[5] : std::size_t(h[2]) << 8 | h[3];
            Bytes piece = concat(h, Bytes(block.begin() + pos, block.begin() + pos + len));
            c.send(piece);
            pos += len;
        }
        goodTail(c);
        c.close();
        EXPECT_TRUE(t.array.waitIdle());
        EXPECT_TRUE(t.array.violations(0).empty()) << t.array.violations(0).front();
        auto stored = t.array.page(3, 0x3E, 0x05);
        ASSERT_TRUE(stored.has_value());
        // The host sent a zero header, so an unchanged 01 2A ... 02 00 shows that the store kept
        // its own header and replaced only the body.
        EXPECT_EQ(toHex(Bytes(stored->begin(), stored->begin() + 16)),
                  "01 2A 00 00 00 00 00 08 00 00 00 00 00 00 02 00");
        EXPECT_EQ(Bytes(stored->begin() + 16, stored->end()), body);
        auto ds = t.array.dialogues(0);
        ASSERT_EQ(ds.size(), 1u);
        EXPECT_EQ(ds[0].dataOut, block);
        EXPECT_EQ(ds[0].pieceSizes.size(), k.asks.size());
        EXPECT_EQ(ds[0].lun, 3);
    }
}

// QV600 split write: pieces of L bytes in their own dialogues (index in CDB bytes 5-6);
// the page is stored once the block's own length is complete.
TEST(SimDialogue, SplitWriteJoinsThePieces) {
    TestArray t;
    Bytes block = filled(10000, 4);
    // A zero 16-byte header with byte 7 = 8, page 0x3E/0x81 at bytes 16 and 19, and length 9,976
    // at bytes 20-23, making the block 10,000 bytes long: 4,096 + 4,096 + 1,808.
    for (int i = 0; i < 16; ++i) {
        block[i] = 0;
    }
    block[7] = 8;
    block[16] = 0x3E;
    block[19] = 0x81;
    block[20] = 0x00, block[21] = 0x00, block[22] = 0x26, block[23] = 0xF8;
    ASSERT_TRUE(t.start());
    const char *cdbs[] = {"14 00 00 0A 55 11 00 00 00 00 00 10 00 80",
                          "14 00 00 0A 55 11 00 00 00 00 01 10 00 80",
                          "14 00 00 0A 55 11 00 00 00 00 02 07 10 80"};
    const char *asks[] = {"23 00 10 00", "23 00 10 00", "23 00 07 10"};
    const char *heads[] = {"29 00 10 00", "29 00 10 00", "29 00 07 10"};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Checked before each piece, the third included, so a partly received block is never
        // stored.
        EXPECT_FALSE(t.array.page(0, 0x3E, 0x81).has_value());
        Client c;
        ASSERT_EQ(c.connect(t.ctl1, 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 01");
        EXPECT_EQ(c.readHex(4), "13 00 00 00");
        c.sendHex(cdbs[i]);
        EXPECT_EQ(c.readHex(4), asks[i]);
        std::size_t len = i < 2 ? 4096 : 1808;
        // Each piece travels in its own connection, after its own start and CDB; the connection
        // count at the end comes to three.
        c.send(concat(hex(heads[i]), Bytes(block.begin() + pos, block.begin() + pos + len)));
        pos += len;
        goodTail(c);
    }
    EXPECT_TRUE(t.array.waitIdle());
    auto stored = t.array.page(0, 0x3E, 0x81);
    ASSERT_TRUE(stored.has_value());
    // A new page keeps the host's header with the mode data length of what is stored.
    EXPECT_EQ(toHex(Bytes(stored->begin(), stored->begin() + 2)), "27 0E");
    EXPECT_EQ(Bytes(stored->begin() + 2, stored->end()), Bytes(block.begin() + 2, block.end()));
    EXPECT_EQ(t.array.connectionCount(1), 3u);
}

// Function flags 0x0009: the CDB area padded to 16 and the session block appended; a GOOD
// status then returns the array's session at frame bytes 100-131.
TEST(SimDialogue, SessionBlockInCdbAndStatus) {
    TestArray t;
    // −1 sets both controllers; the 00 09 echoed by controller 1 shows it received the flags.
    t.array.setFunctionFlags(-1, 0x0009);
    Bytes session = filled(32, 0xA0);
    t.array.setStatusSession(1, session);
    ASSERT_TRUE(t.start());
    Bytes hostSession = filled(32, 0x10);
    Client c;
    ASSERT_EQ(c.connect(t.ctl1, 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 09");
    EXPECT_EQ(c.readHex(6), "13 00 00 02 00 09");
    // 0x30 = 48: a zero CDB padded to 16 bytes plus the host's 32-byte session.
    c.send(concat(hex("14 00 00 30 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"), hostSession));
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    // 132 = 4-byte header + 0x80 = 128 body bytes: two status bytes, zeros up to byte 99, then the
    // 32-byte session at 100-131.
    Bytes status = c.read(132);
    ASSERT_EQ(status.size(), 132u);
    EXPECT_EQ(toHex(Bytes(status.begin(), status.begin() + 6)), "37 00 00 80 00 00");
    EXPECT_EQ(Bytes(status.begin() + 6, status.begin() + 100), Bytes(94, 0));
    EXPECT_EQ(Bytes(status.begin() + 100, status.end()), session);
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "99 00 00 00");
    c.close();
    EXPECT_TRUE(t.array.waitIdle());
    auto ds = t.array.dialogues(1);
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_TRUE(ds[0].hasSession);
    EXPECT_EQ(ds[0].session, hostSession);
    EXPECT_EQ(ds[0].cdbLength, 48);
    EXPECT_EQ(ds[0].functionFlags, 0x0009);
    EXPECT_TRUE(t.array.violations(1).empty());
}

// Function flag 0x0004: the dialogue ends with the status; a 0x38 sent anyway is recorded
// as a fault of the host.
TEST(SimDialogue, No38FlagEndsAfterStatus) {
    TestArray t;
    t.array.setFunctionFlags(0, 0x0004);
    ASSERT_TRUE(t.start());
    // Both passes use one array, so the violation count is cumulative: 0 after the clean pass, 1
    // after the stray 0x38.
    for (int wrong = 0; wrong < 2; ++wrong) {
        Client c;
        ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 09");
        EXPECT_EQ(c.readHex(6), "13 00 00 02 00 04");
        c.sendHex("14 00 00 0A 00 00 00 00 00 00 00 00 00 00");
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
        if (wrong) {
            c.sendHex("38 00 00 00");
        }
        // A one-byte read with a short limit must come back empty: the controller sends no 0x99
        // once the status is out.
        EXPECT_TRUE(c.read(1, 200).empty());
        c.close();
        EXPECT_TRUE(t.array.waitIdle());
        EXPECT_EQ(t.array.violations(0).size(), static_cast<std::size_t>(wrong));
    }
    // The first dialogue, without the stray 0x38, still counts as completed.
    EXPECT_TRUE(t.array.dialogues(0).at(0).completed);
}

// Linked SEND DIAGNOSTIC + RECEIVE DIAGNOSTIC RESULTS in one dialogue, answered by a
// handler for the request's page code.
TEST(SimDialogue, LinkedDiagnosticPair) {
    TestArray t;
    Bytes seen;
    // Registered for page code 0xF0, the code at the start of the host's SEND DIAGNOSTIC data; the
    // eight bytes it returns become the RECEIVE DIAGNOSTIC RESULTS data, hence 25 00 00 08.
    t.array.setDiagnosticHandler(0xF0, [&seen](int ctl, std::uint16_t lun, const Bytes &req) {
        seen = req;
        EXPECT_EQ(ctl, 0);
        EXPECT_EQ(lun, 0);
        return hex("F0 00 00 04 AA BB CC DD");
    });
    ASSERT_TRUE(t.start());
    Client c;
    ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    // Parameter length 00 08 matches the 0x23 ask, and the control byte 0x01 sets the link, so
    // after status and 0x38 the controller asks for the next CDB with 0x13 instead of closing with
    // 0x99.
    c.sendHex("14 00 00 0A 1D 10 00 00 08 01 00 00 00 00");
    EXPECT_EQ(c.readHex(4), "23 00 00 08");
    c.sendHex("29 00 00 08 F0 00 00 04 01 02 03 04");
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    // The allocation length 0x7FE0 is larger than the result; the controller announces only the
    // handler's eight bytes.
    c.sendHex("14 00 00 0A 1C 00 00 7F E0 00 00 00 00 00");
    EXPECT_EQ(c.readHex(4), "25 00 00 08");
    c.sendHex("26 00 00 00");
    EXPECT_EQ(c.readHex(12), "29 00 00 08 F0 00 00 04 AA BB CC DD");
    c.sendHex("28 00 00 00");
    goodTail(c);
    c.close();
    EXPECT_TRUE(t.array.waitIdle());
    EXPECT_EQ(toHex(seen), "F0 00 00 04 01 02 03 04");
    auto ds = t.array.dialogues(0);
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_EQ(ds[0].connection, ds[1].connection);
    EXPECT_EQ(ds[0].cdb[0], 0x1D);
    EXPECT_EQ(ds[1].cdb[0], 0x1C);
    EXPECT_TRUE(t.array.violations(0).empty());
}

TEST(SimDialogue, TargetStatusFrame) {
    TestArray t;
    t.array.setTargetStatus(0, hex("01 05 00 03 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    ASSERT_TRUE(t.start());
    Client c;
    ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
    // The target-status request needs no 0x91 start; the 0x42 reply carries the 0x14 = 20 bytes
    // set above.
    c.sendHex("41 00 00 04 00 00 00 00");
    EXPECT_EQ(c.readHex(24),
              "42 00 00 14 01 05 00 03 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    c.close();
    EXPECT_TRUE(t.array.waitIdle());
    auto ds = t.array.dialogues(0);
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_TRUE(ds[0].targetStatus);
    EXPECT_TRUE(ds[0].completed);
}

// A host message with the wrong code ends the dialogue and is recorded as a host fault.
TEST(SimDialogue, WrongHostCodeIsRecorded) {
    TestArray t;
    // The 28-byte page makes the controller announce 0x1C and wait for the host's 0x26.
    t.array.setPage(0, 0x39, 0, Bytes(28, 0));
    ASSERT_TRUE(t.start());
    Client c;
    ASSERT_EQ(c.connect(t.ctl0, 2000), 0);
    c.sendHex("91 00 00 04 11 00 00 01");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    c.sendHex("14 00 00 0A 1A 00 39 00 FF 00 00 00 00 00");
    EXPECT_EQ(c.readHex(4), "25 00 00 1C");
    // 0x28 arrives where 0x26 was due, so the controller closes the connection and records the
    // host's fault.
    c.sendHex("28 00 00 00");
    EXPECT_TRUE(c.closedByPeer());
    auto v = t.array.violations(0);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("expected 0x26, host sent 0x28"), std::string::npos) << v[0];
}

// QV700 diagnostics: SEND DIAGNOSTIC alone (function flag 0x0004, no link), then RECEIVE
// DIAGNOSTIC RESULTS in a dialogue of its own gets the result of that request.
TEST(SimDialogue, SeparateDiagnosticDialogues) {
    TestArray t;
    t.array.setFunctionFlags(-1, 0x0004);
    // Stored under the page code the SEND data names (0xF3), and returned to the later RECEIVE on
    // the same controller.
    t.array.setDiagnosticResult(0xF3, hex("F3 00 00 02 12 34"));
    ASSERT_TRUE(t.start());
    {
        Client c;
        ASSERT_EQ(c.connect(t.ctl1, 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 09");
        EXPECT_EQ(c.readHex(6), "13 00 00 02 00 04");
        c.sendHex("14 00 00 0A 1D 10 00 00 04 00 00 00 00 00");
        EXPECT_EQ(c.readHex(4), "23 00 00 04");
        c.sendHex("29 00 00 04 F3 00 00 00");
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        // Under flag 0x0004 each dialogue ends with the 0x37 status, so no 0x38 follows; the
        // client is dropped at the end of the block.
        EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    }
    {
        Client c;
        ASSERT_EQ(c.connect(t.ctl1, 2000), 0);
        c.sendHex("91 00 00 04 11 00 00 09");
        EXPECT_EQ(c.readHex(6), "13 00 00 02 00 04");
        c.sendHex("14 00 00 0A 1C 00 00 7F E0 00 00 00 00 00");
        EXPECT_EQ(c.readHex(4), "25 00 00 06");
        c.sendHex("26 00 00 00");
        EXPECT_EQ(c.readHex(10), "29 00 00 06 F3 00 00 02 12 34");
        c.sendHex("28 00 00 00");
        EXPECT_EQ(c.readHex(4), "35 00 00 00");
        c.sendHex("36 00 00 00");
        EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    }
    EXPECT_TRUE(t.array.waitIdle());
    // Two records, one per connection, both on controller 1.
    EXPECT_EQ(t.array.dialogues(1).size(), 2u);
    EXPECT_TRUE(t.array.violations(1).empty());
}
