// Frames the host builds and reads, checked byte for byte against the
// dialogue's tables: start requests, the three length forms, CDB messages
// under each function flag, status parsing and the MODE SENSE data phase.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "core/param/ParamReqSense.h"
#include "core/protocol/SVPModeSense.h"
#include "core/protocol/SVPOperation.h"
#include "core/protocol/SVPProtocol.h"
#include "tests/protocol/ProtocolTestUtil.h"

using prototest::bytesOf;
using prototest::hexOf;
using prototest::makeUnit;
using prototest::norm;

namespace {

// Feeds one controller frame (hex) to the operation; the answer's frame as hex
// ("" when the operation answers nothing).
std::string feed(SVPOperation *op, const std::string &frameHex, int form = 16) {
    // The form value picks the factory: 32 for the 6-byte header, 20 for the 20-bit length,
    // anything else for the 16-bit header.
    Bytes *frame = bytesOf(frameHex);
    std::unique_ptr<SVPProtocol> reply(form == 32   ? SVPProtocol::createSVPProtocol2(frame)
                                       : form == 20 ? SVPProtocol::createSVPProtocol0(frame)
                                                    : SVPProtocol::createSVPProtocol(frame));
    // A frame the factory refuses is recorded as a failure here, before it is passed to received.
    EXPECT_TRUE(reply);
    // received returns the next host frame, or null when nothing is to be sent; the unique_ptr
    // owns it.
    std::unique_ptr<SVPProtocol> answer(op->received(reply.get()));
    return answer ? hexOf(answer->getBytes()) : std::string();
}

// startReq opens a dialogue and must come before any feed; its 0x91 frame is returned as hex.
std::string startOf(SVPOperation *op) {
    std::unique_ptr<SVPProtocol> msg(op->startReq());
    return hexOf(msg->getBytes());
}

// 64 bytes of sense data with key, ASC, ASCQ and (vendor form) function and detail.
std::string senseHex(int key, int asc, int ascq, int function = 0, int detail = 0) {
    unsigned char s[64] = {};
    s[0] = 0x70;
    s[2] = static_cast<unsigned char>(key);
    s[12] = static_cast<unsigned char>(asc);
    s[13] = static_cast<unsigned char>(ascq);
    s[33] = static_cast<unsigned char>(function);
    s[34] = static_cast<unsigned char>(detail >> 8);
    s[35] = static_cast<unsigned char>(detail);
    return hexOf(s, sizeof(s));
}

// The trailing blank does no harm, because hexBytes keeps only hex digits.
std::string zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "00 ";
    }
    return s;
}

}  // namespace

// The start frame carries the initiator in byte 4 (0x11 for 17), the LUN in bytes 5..6 and a flag
// byte last. QV600 batch skip-auth gives 0x05 where QV700 gives 0x1D, and an RE500 sends skip-auth
// as 0x00.
TEST(SVPFrame, StartRequests) {
    struct Case {
        int initiator, qvType, lun;
        bool batch, skipAuth;
        const char *frame;
    } cases[] = {
        {17, 4, 0x0123, true, true, "91 00 00 04 11 01 23 1D"},    // QV700 LAN batch skip-auth
        {16, 2, 0x0123, false, false, "91 00 00 04 10 00 23 00"},  // RE500 serial
        {16, 2, 0x0123, false, true, "91 00 00 04 10 00 23 00"},   // skip-auth needs QV700
        {17, 3, 0x0000, false, false, "91 00 00 04 11 00 00 01"},  // QV600 LAN
        {17, 3, 0x0456, true, true, "91 00 00 04 11 04 56 05"},    // QV600: 16-bit LUN, no 0x10
        {17, 0, 0x01FF, false, false, "91 00 00 04 11 00 FF 01"},  // VU350: low byte only
        {16, 4, 0x0001, false, true, "91 00 00 04 10 00 01 18"},   // QV700 serial skip-auth
    };
    for (const Case &c : cases) {
        std::unique_ptr<SVPModeSense> op(
            SVPModeSense::createSVPModeSense(c.initiator, 0x33, c.lun));
        op->setQVType(c.qvType);
        op->setbatchTrans(c.batch);
        op->setSkipAccountAuth(c.skipAuth);
        EXPECT_EQ(startOf(op.get()), norm(c.frame)) << c.frame;
        // The status names the frame code awaited next. Across these tests it moves 0x13, 0x25,
        // 0x29, 0x37 and ends at 0x99.
        EXPECT_EQ(op->getStatus(), 0x13);
    }
}

// Flag 0x0002 gives a 6-byte header with a 32-bit length, but 0x36, 0x38 and 0x91 keep the 4-byte
// header. The body is the length's worth of zero bytes.
TEST(SVPFrame, HostMessageForms) {
    struct Case {
        int code, length;
        unsigned long flags;
        const char *frame;
    } cases[] = {
        {0x26, 0, 0x0000, "26 00 00 00"},
        {0x26, 0, 0x0002, "26 00 00 00 00 00"},
        {0x28, 0, 0x0002, "28 00 00 00 00 00"},
        {0x29, 2, 0x0002, "29 00 00 00 00 02 00 00"},
        {0x29, 2, 0x0000, "29 00 00 02 00 00"},
        {0x36, 0, 0x0002, "36 00 00 00"},  // 0x36 and 0x38 keep the 16-bit form
        {0x38, 0, 0x0002, "38 00 00 00"},
        {0x91, 4, 0x0002, "91 00 00 04 00 00 00 00"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<SVPProtocol> m(SVPProtocol::createSVPProtocol(c.code, c.length, c.flags));
        EXPECT_EQ(hexOf(m->getBytes()), norm(c.frame)) << c.frame;
    }
    // 20-bit form: length bits 16-19 in the low nibble of byte 1, the flag above them.
    std::unique_ptr<SVPProtocol> m0(SVPProtocol::createSVPProtocol0(0x29, 0x12345));
    EXPECT_EQ(m0->getBytes()->getLength(), 4 + 0x12345);
    m0->setContinue0(0x80);
    EXPECT_EQ(hexOf(m0->getBytes()->getBytes(), 4), "29 81 23 45");
    // setContinue replaces byte 1.
    std::unique_ptr<SVPProtocol> m1(SVPProtocol::createSVPProtocol(0x29, 1, 0));
    // In the 16-bit form the whole of byte 1 becomes 0x80.
    m1->setContinue(0x80);
    EXPECT_EQ(hexOf(m1->getBytes()), "29 80 00 01 00");
}

// Parsing mirrors building: 29 83 00 10 gives flag 0x80 and length 0x30010. The 32-bit frame's
// body starts at byte 6 and is read through getParam2. A 16-bit header saying 100 bytes with none
// following yields an empty parameter.
TEST(SVPFrame, ReceivedFrameForms) {
    std::unique_ptr<SVPProtocol> p20(SVPProtocol::createSVPProtocol0(bytesOf("29 83 00 10")));
    EXPECT_EQ(p20->getFlag(), 0x80);
    EXPECT_EQ(p20->getLength(), 0x30010);
    std::unique_ptr<SVPProtocol> p32(
        SVPProtocol::createSVPProtocol2(bytesOf("29 80 00 01 00 00 AA")));
    EXPECT_EQ(p32->getFlag(), 0x80);
    EXPECT_EQ(p32->getLength(), 0x10000);
    EXPECT_EQ(hexOf(p32->getParam2()), "AA");
    std::unique_ptr<SVPProtocol> p16(SVPProtocol::createSVPProtocol(bytesOf("25 00 00 64")));
    EXPECT_EQ(p16->getCode(), 0x25);
    EXPECT_EQ(p16->getLength(), 100);
    EXPECT_EQ(p16->getParam()->getLength(), 0);
    // The 16-bit factory refuses frames over 65,535 bytes and short headers.
    EXPECT_EQ(SVPProtocol::createSVPProtocol(Bytes::createBytes(65536)), nullptr);
    EXPECT_NE(
        std::unique_ptr<SVPProtocol>(SVPProtocol::createSVPProtocol(Bytes::createBytes(65535))),
        nullptr);
    EXPECT_EQ(SVPProtocol::createSVPProtocol(bytesOf("37 00")), nullptr);
    EXPECT_EQ(SVPProtocol::createSVPProtocol2(bytesOf("29 00 00 00")), nullptr);
    EXPECT_EQ(SVPProtocol::createSVPProtocol(static_cast<Bytes *>(nullptr)), nullptr);
}

// The CDB message of MODE SENSE(10) page 33 under each function flag.
TEST(SVPFrame, CdbMessageUnderFunctionFlags) {
    const std::string cdb = "5A 00 33 00 00 00 00 80 00 00";
    const std::string session =
        "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "
        "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F";
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i) {
        s.session_id[i] = static_cast<unsigned char>(i);
    }
    struct Case {
        const char *request;
        bool withSession;
        std::string frame;
    } cases[] = {
        {"13 00 00 00", true, "14 00 00 0A " + cdb},
        {"13 00 00 02 00 01", true, "14 00 00 10 " + cdb + zeros(6)},
        {"13 00 00 02 00 09", true, "14 00 00 30 " + cdb + zeros(6) + session},
        {"13 00 00 02 00 09", false, "14 00 00 30 " + cdb + zeros(6) + zeros(32)},
        // Session alone: the area is padded to 16 so that the length field matches.
        {"13 00 00 02 00 08", true, "14 00 00 30 " + cdb + zeros(6) + session},
        {"13 00 00 02 00 06", true, "14 00 00 0A " + cdb},
    };
    auto unit = makeUnit(3, 0, QV_CONNECT_LAN, "127.0.0.1");
    for (const Case &c : cases) {
        std::unique_ptr<SVPModeSense> op(
            SVPModeSense::createSVPModeSense2(17, 0x33, 0, 0, 0, unit.get(), false));
        op->setQVType(3);
        op->setSendQVSession(c.withSession ? &s : nullptr);
        // A fresh start must come first; its frame is not checked here.
        startOf(op.get());
        EXPECT_EQ(feed(op.get(), c.request), norm(c.frame)) << c.request;
        EXPECT_EQ(op->getStatus(), 0x25);
    }
    // The 16-byte vendor read with a session: 16-byte area, then the block.
    std::unique_ptr<SVPModeSense> e1(
        SVPModeSense::createSVPModeSense3(17, 0x3E, 0, 1, 0x16, nullptr));
    e1->setSendQVSession(&s);
    startOf(e1.get());
    EXPECT_EQ(feed(e1.get(), "13 00 00 02 00 08"),
              norm("14 00 00 30 E1 00 3E 16 00 00 00 00 00 00 00 FF FF FF 00 00 " + session));
}

// startReq does not clear the function flag. The earlier 0x0001 still pads the 6-byte MODE SENSE
// CDB to 16 bytes when the next request carries no flag.
TEST(SVPFrame, EmptyCdbRequestKeepsFlagsOfPreviousDialogue) {
    std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    startOf(op.get());
    feed(op.get(), "13 00 00 02 00 01");
    startOf(op.get());
    EXPECT_EQ(op->getSVPFuncFlag(), 0x0001);
    EXPECT_EQ(feed(op.get(), "13 00 00 00"), norm("14 00 00 10 1A 00 39 00 FF 00" + zeros(10)));
}

// With batch set, the start flag byte is 0x05 instead of QV600's 0x01. The long CDB goes out only
// when the operation prepared one.
TEST(SVPFrame, BatchFlagUsesLongCdbOnlyWhenPrepared) {
    auto unit = makeUnit(3, 0, QV_CONNECT_LAN, "127.0.0.1");
    // Page 3E subpage 0x85 with batch: long CDB prepared.
    std::unique_ptr<SVPModeSense> batch(
        SVPModeSense::createSVPModeSense2(17, 0x3E, 0, 1, 0x85, unit.get(), true));
    batch->setQVType(3);
    batch->setbatchTrans(true);
    EXPECT_EQ(startOf(batch.get()), norm("91 00 00 04 11 00 00 05"));
    // The batch reply is the 14-byte long CDB alone (0x0E), with no padding or session though the
    // flag is 0x0009. getSVPFuncFlag0 then reads 0x01.
    EXPECT_EQ(feed(batch.get(), "13 01 00 02 00 09"),
              norm("14 00 00 0E 5A 00 3E 85 00 00 00 80 00 80 00 FF FF FF"));
    EXPECT_EQ(batch->getSVPFuncFlag0(), 0x01);
    // No long CDB (page 33): the batch flag is ignored and the normal CDB goes out.
    std::unique_ptr<SVPModeSense> plain(
        SVPModeSense::createSVPModeSense2(17, 0x33, 0, 0, 0, unit.get(), true));
    startOf(plain.get());
    EXPECT_EQ(feed(plain.get(), "13 01 00 00"), norm("14 00 00 0A 5A 00 33 00 00 00 00 80 00 00"));
    // The request's 0x01 in byte 1 is not kept when no long CDB is used.
    EXPECT_EQ(plain->getSVPFuncFlag0(), 0x00);
}

// Bytes 7..8 hold the allocation: 0xFFF0 (65520) for page 33 on the device type 1 unit and for
// 3E/44, 0x8000 (32768) in the other cases. Byte 9 becomes 0x80 when ext is 1, and page 0x7E is
// sent as 3E.
TEST(SVPFrame, ModeSenseCdbs) {
    auto qv600h = makeUnit(3, 1, QV_CONNECT_LAN, "127.0.0.1");
    auto qv600 = makeUnit(3, 0, QV_CONNECT_LAN, "127.0.0.1");
    auto re500 = makeUnit(2, 0, QV_CONNECT_LAN, "127.0.0.1");
    struct Case {
        Unit *unit;
        int page, ext, sub;
        const char *cdb;
    } cases[] = {
        {qv600h.get(), 0x33, 0, 0x00, "5A 00 33 00 00 00 00 FF F0 00"},
        {re500.get(), 0x33, 0, 0x00, "5A 00 33 00 00 00 00 80 00 00"},
        {qv600.get(), 0x3E, 1, 0x44, "5A 00 3E 44 00 00 00 FF F0 80"},
        {qv600.get(), 0x3E, 1, 0x85, "5A 00 3E 85 00 00 00 80 00 80"},
        {qv600h.get(), 0x3E, 1, 0x85, "5A 00 3E 85 00 00 00 80 00 80"},
        {qv600.get(), 0x7E, 1, 0x03, "5A 00 3E 03 00 00 00 80 00 80"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<SVPModeSense> op(
            SVPModeSense::createSVPModeSense2(17, c.page, 0, c.ext, c.sub, c.unit, false));
        EXPECT_EQ(hexOf(op->getCDBBytes()), norm(c.cdb)) << c.cdb;
        // Without batch no long CDB is prepared.
        EXPECT_EQ(op->getCDB0(), nullptr);
    }
    // The short factory builds MODE SENSE(6): 1A, the page in byte 2, 0xFF in byte 4, padded with
    // zeros to 10 bytes.
    std::unique_ptr<SVPModeSense> six(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    EXPECT_EQ(hexOf(six->getCDBBytes()), norm("1A 00 39 00 FF 00 00 00 00 00"));
    // The short read of 3E/42: the page's length + 16 (80 + 16, 144 + 16 on QV700H).
    auto qv700h = makeUnit(4, 1, QV_CONNECT_LAN, "127.0.0.1");
    std::unique_ptr<SVPModeSense> short42(
        SVPModeSense::createSVPModeSense2(17, 0x3E, 0, 1, 0x42, qv600.get(), false));
    // setLength2 shrinks the allocation to the page length plus 16: 0x60 is 80 + 16 on QV600, 0xA0
    // is 144 + 16 on QV700H.
    short42->setLength2(0x3E, 0x42, qv600.get());
    EXPECT_EQ(hexOf(short42->getCDBBytes()), norm("5A 00 3E 42 00 00 00 00 60 80"));
    short42.reset(SVPModeSense::createSVPModeSense2(17, 0x3E, 0, 1, 0x42, qv700h.get(), false));
    short42->setLength2(0x3E, 0x42, qv700h.get());
    EXPECT_EQ(hexOf(short42->getCDBBytes()), norm("5A 00 3E 42 00 00 00 00 A0 80"));
    std::unique_ptr<SVPModeSense> piece(
        SVPModeSense::createSVPModeSense2(17, 0x3E, 0, 1, 0x85, qv600.get(), false));
    // setCount writes the count into byte 6 and leaves the allocation as it was.
    SVPModeSense::setCount(piece.get(), 2);
    EXPECT_EQ(hexOf(piece->getCDBBytes()), norm("5A 00 3E 85 00 00 02 80 00 80"));
}

using FrameHomeTest = testsupport::HomeTest;

TEST_F(FrameHomeTest, ModeSenseAllocationFollowsSenseSplitLength) {
    // The sense split length caps the allocation: 4096 gives 10 00 in bytes 7..8, where the
    // default gives 80 00.
    testsupport::writeFile(homeFile("lanconf.inf"), "SplitLength(Sense)=4096\n");
    auto qv600 = makeUnit(3, 0, QV_CONNECT_LAN, "127.0.0.1");
    std::unique_ptr<SVPModeSense> op(
        SVPModeSense::createSVPModeSense2(17, 0x3E, 0, 1, 0x85, qv600.get(), false));
    EXPECT_EQ(hexOf(op->getCDBBytes()), norm("5A 00 3E 85 00 00 00 10 00 80"));
}

// The status byte is byte 4. A check condition in a 0x60 frame carries 64 sense bytes, giving an
// SSB of 0x1000000 plus key, ASC and ASCQ (0x1062900). For ASC 9F ASCQ FF it is 0x3000000 plus
// function and detail (0x3123456).
TEST(SVPFrame, StatusParsing) {
    struct Case {
        std::string frame;
        int commandStatus, interfaceError, ssb;
        bool sense, session;
    } cases[] = {
        {"37 00 00 02 00 00", 0, 0, 0, false, false},
        {"37 00 00 02 10 00", 0, 0, 0, false, false},  // 0x10 is taken as GOOD
        {"37 00 00 02 08 00", 8, 0, 0, false, false},
        {"37 00 00 02 02 00", 2, 0, 0, false, false},  // no sense data with it
        {"37 00 00 60 02 00 " + senseHex(6, 0x29, 0x00) + zeros(30), 2, 0, 0x1062900, true, false},
        {"37 00 00 60 02 00 " + senseHex(5, 0x9F, 0xFF, 0x12, 0x3456) + zeros(30), 2, 0, 0x3123456,
         true, false},
        {"37 40 00 02 05 00", 0, 5, 0, false, false},   // interface error code 5
        {"37 40 00 02 00 00", 0, -1, 0, false, false},  // interface error without a code
        {"37 00 00 00", 0, -1, 0, false, false},        // no status byte at all
        {"37 00 00 80 00 00 " + zeros(94) + zeros(31) + "5A", 0, 0, 0, false, true},
        {"37 00 00 60 00 00 " + zeros(94), 0, 0, 0, false, false},
    };
    // Byte 1 0x40 marks an interface error with its code in byte 4; a code of 0, or no status
    // byte, gives -1. A 0x80 frame ends in a 32-byte session block, and the 0x60 frame holds none.
    for (const Case &c : cases) {
        std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
        startOf(op.get());
        // Each status frame is answered 38 00 00 00, and the dialogue ends at 0x99.
        EXPECT_EQ(feed(op.get(), c.frame), "38 00 00 00");
        EXPECT_EQ(op->getCommandStatus(), c.commandStatus) << c.frame.substr(0, 20);
        EXPECT_EQ(op->getInterfaceError(), c.interfaceError) << c.frame.substr(0, 20);
        EXPECT_EQ(op->getSsbReport(), c.ssb) << c.frame.substr(0, 20);
        EXPECT_EQ(op->getReqSenseData() != nullptr, c.sense);
        EXPECT_EQ(op->isSessionReceived() != 0, c.session);
        EXPECT_EQ(op->getStatus(), 0x99);
    }
    // The sense data stays with the operation until handed over.
    std::unique_ptr<SVPModeSense> cc(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    startOf(cc.get());
    feed(cc.get(), "37 00 00 60 02 00 " + senseHex(6, 0x29, 0x01) + zeros(30));
    ASSERT_NE(cc->getReqSense(), nullptr);
    EXPECT_EQ(cc->getReqSense()->getSenseKey(), 6);
    // The sense code joins ASC and ASCQ, 0x29 then 0x01, into 0x2901.
    EXPECT_EQ(cc->getReqSense()->getSenseCode(), 0x2901);
    // removeReqSense hands the parsed sense over and leaves null behind.
    std::unique_ptr<ParamReqSense> taken(cc->removeReqSense());
    EXPECT_EQ(cc->getReqSense(), nullptr);
    EXPECT_EQ(taken->getSize(), 64);
    cc->setReqSenseData(bytesOf(senseHex(5, 0x9F, 0xFF, 1, 2)));
    // senseResult also works on raw bytes: function 1 and detail 2 in the vendor form give
    // 0x3010002.
    EXPECT_EQ(SVPOperation::senseResult(cc->getReqSenseData()), 0x3010002);
    std::unique_ptr<Bytes> raw(cc->removeReqSenseData());
    EXPECT_EQ(raw->getLength(), 64);
    startOf(cc.get());
    feed(cc.get(), "37 00 00 60 02 00 " + senseHex(3, 0x11, 0x00) + zeros(30));
    startOf(cc.get());  // a new start forgets the sense data of the last run
    EXPECT_EQ(cc->getReqSense(), nullptr);
    // The session block of a GOOD status with length 0x80 is handed back.
    std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    startOf(op.get());
    // The session bytes are the first 32 of a sense pattern, 0x70 then zeros; 32*3-1 characters
    // take them without the trailing blank.
    feed(op.get(), "37 00 00 80 00 00 " + zeros(94) + senseHex(0, 0, 0).substr(0, 32 * 3 - 1));
    QVSessionInfo got;
    // The 0xEE fill shows that all 32 session bytes are overwritten.
    memset(&got, 0xEE, sizeof(got));
    op->getRecvQVSession(&got);
    EXPECT_EQ(hexOf(got.session_id, 32), norm("70" + zeros(31)));
    // Function flag 0x0004: no 0x38.
    std::unique_ptr<SVPModeSense> no38(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    startOf(no38.get());
    // Under flag 0x0004 the operation sends nothing after the status frame.
    feed(no38.get(), "13 00 00 02 00 04");
    EXPECT_EQ(feed(no38.get(), "37 00 00 02 00 00"), "");
}

// 0x25 announces the total, each 0x29 piece is appended and answered 0x28, and 0x35 closes with
// 0x36. getParam hands the joined data over once.
TEST(SVPFrame, ModeSenseDataPhase) {
    std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    startOf(op.get());
    EXPECT_EQ(feed(op.get(), "13 00 00 00"), norm("14 00 00 0A 1A 00 39 00 FF 00 00 00 00 00"));
    EXPECT_EQ(feed(op.get(), "25 00 00 06"), "26 00 00 00");
    EXPECT_EQ(op->getStatus(), 0x29);
    EXPECT_EQ(feed(op.get(), "29 00 00 04 01 02 03 04"), "28 00 00 00");
    EXPECT_EQ(feed(op.get(), "29 00 00 02 05 06"), "28 00 00 00");
    EXPECT_EQ(feed(op.get(), "35 00 00 00"), "36 00 00 00");
    EXPECT_EQ(op->getStatus(), 0x37);
    std::unique_ptr<Bytes> data(op->getParam());
    EXPECT_EQ(hexOf(data.get()), "01 02 03 04 05 06");
    EXPECT_EQ(op->getParam(), nullptr);  // handed over once

    // A piece that does not fit is dropped, and every later piece too.
    startOf(op.get());
    feed(op.get(), "13 00 00 00");
    feed(op.get(), "25 00 00 04");
    feed(op.get(), "29 00 00 02 01 02");
    feed(op.get(), "29 00 00 03 03 04 05");
    feed(op.get(), "29 00 00 01 06");
    data.reset(op->getParam());
    EXPECT_EQ(hexOf(data.get()), "01 02 00 00");

    // 32-bit lengths: data from byte 6.
    startOf(op.get());
    // Flag 0x0002 switches to 6-byte headers, so the total and the data are read from byte 6 and
    // the answers carry 6-byte headers too.
    feed(op.get(), "13 00 00 02 00 02");
    EXPECT_EQ(feed(op.get(), "25 00 00 00 00 03", 32), "26 00 00 00 00 00");
    EXPECT_EQ(feed(op.get(), "29 00 00 00 00 03 0A 0B 0C", 32), "28 00 00 00 00 00");
    data.reset(op->getParam());
    EXPECT_EQ(hexOf(data.get()), "0A 0B 0C");

    // An announced total beyond 16 MiB is refused without allocating it.
    startOf(op.get());
    feed(op.get(), "13 00 00 02 00 02");
    // 0x7FFFFFFF is above 16 MiB, so no answer is built and the protocol error becomes
    // QV_ERR_INTERFACE.
    EXPECT_EQ(feed(op.get(), "25 00 7F FF FF FF", 32), "");
    EXPECT_EQ(op->getProtocolError(), QV_ERR_INTERFACE);
}
