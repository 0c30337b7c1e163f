// QV_GetWebTrace against the simulated array of each model: page F8 in
// pieces on RE500 and QV600 (the QV600 common part in one batch exchange),
// page 3E/60 on QV700; the texts it edits, the retries, the pauses of the
// serial line, the frame and the replies the bounds refuse.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/status/WebTraceConverter.h"
#include "pages/DiagParamF8.h"
#include "tests/status/TraceTestFixture.h"

namespace {

using namespace tracetest;
using Bytes = arraysim::Bytes;
using arraysim::PageBuilder;

// Messages of L bytes: each text cut or padded with NULs to L.
Bytes messages(std::initializer_list<const char *> texts, std::size_t L) {
    Bytes out;
    for (const char *t : texts) {
        Bytes m(t, t + std::strlen(t));
        m.resize(L, 0);
        out.insert(out.end(), m.begin(), m.end());
    }
    return out;
}

// The text line of a message: its text, blanks to L characters, a newline.
std::string line(const std::string &text, std::size_t L) {
    return text + std::string(L - text.size(), ' ') + "\n";
}

// The four header words of a ring.
Bytes ringHeader(unsigned start, unsigned slots, unsigned L, unsigned count) {
    PageBuilder b(16);
    b.u32(0, start).u32(4, slots).u32(8, L).u32(12, count);
    return b.data();
}

// A ring: header words (start, slots, L, count) and slot s holding "R<s>".
Bytes ringOf(unsigned start, unsigned slots, unsigned L, unsigned count) {
    PageBuilder b(16);
    b.u32(0, start).u32(4, slots).u32(8, L).u32(12, count);
    for (unsigned s = 0; s < slots; ++s)
        b.bytes(16 + s * L, messages({("R" + std::to_string(s)).c_str()}, L));
    return b.data();
}

// The reply block of page 3E/60 with the message data (the page length word
// says 32 + its size unless given).
Bytes tracePage(const Bytes &data, long pageLength = -1) {
    PageBuilder b(32);
    b.u8(0, 0x3E).u16(1,
                      static_cast<std::uint16_t>(std::min<std::size_t>(28 + data.size(), 0xFFFF)));
    b.u8(3, 0x60).u32(4,
                      static_cast<std::uint32_t>(pageLength >= 0 ? pageLength : 32 + data.size()));
    b.bytes(32, data);
    return arraysim::modeReply10(b.data());
}

const std::array<std::uint8_t, 6> kCommonQualifiers = {0, 0, 0, 0, 0, 0};
const std::array<std::uint8_t, 6> kCtl0Qualifiers = {1, 0, 0, 0, 0, 0};
const std::array<std::uint8_t, 6> kCtl1Qualifiers = {1, 1, 0, 0, 0, 0};

class WebTraceTest : public TraceTest {
  protected:
    WebTraceTest() : info(new WebTrace) { std::memset(info.get(), 'x', sizeof(WebTrace)); }

    // Page F8 of an RE500 or QV600: the common part (kind 27) and each
    // controller's part (kind 28, byte 11 bit 7), each cut into pieces of
    // the size the request asks; byte 14 bit 7 set while more follow.
    void serveF8(const Bytes &common, const Bytes &ctl0, const Bytes &ctl1) {
        serve(0xF8, [=](int, const Bytes &r) {
            const Bytes &part = r[5] == 27 ? common : ((r[11] & 0x80) ? ctl1 : ctl0);
            const std::size_t size = static_cast<std::size_t>(r[6] << 8 | r[7]);
            const std::size_t n = static_cast<std::size_t>(r[8] << 8 | r[9]);
            const std::size_t from = std::min(part.size(), n * size);
            const std::size_t to = std::min(part.size(), from + size);
            return pieceReply(0xF8, Bytes(part.begin() + from, part.begin() + to),
                              to < part.size());
        });
    }
    void serveQV700(const Bytes &common, const Bytes &ctl0, const Bytes &ctl1) {
        sim_->setVendorPage(0, 0x3E, 0x60, kCommonQualifiers, common);
        sim_->setVendorPage(0, 0x3E, 0x60, kCtl0Qualifiers, ctl0);
        sim_->setVendorPage(0, 0x3E, 0x60, kCtl1Qualifiers, ctl1);
    }
    void expectAllZero() const {
        const std::unique_ptr<WebTrace> zero(new WebTrace());
        std::memset(zero.get(), 0, sizeof(WebTrace));
        EXPECT_EQ(std::memcmp(info.get(), zero.get(), sizeof(WebTrace)), 0);
    }
    std::string commonText() const { return std::string(info->common, info->common_len); }
    std::string ctl0Text() const { return std::string(info->ctl0, info->ctl0_len); }
    std::string ctl1Text() const { return std::string(info->ctl1, info->ctl1_len); }

    std::unique_ptr<WebTrace> info;
};

// Each model's texts: lists of 80-byte messages on RE500 and 128 on the
// others; the common part as a ring on QV600H and QV700.
TEST_F(WebTraceTest, TextsOfEachModel) {
    const Bytes ring = ringOf(3, 10, 128, 5);
    const std::string ringText =
        line("R2", 128) + line("R1", 128) + line("R0", 128) + line("R9", 128) + line("R8", 128);
    struct Case {
        const char *model;
        std::size_t L;
        bool ring;
    };
    for (const Case &c : {Case{"RE500", 80, false}, Case{"QV600", 128, false},
                          Case{"QV600H", 128, true}, Case{"QV700", 128, true}}) {
        SCOPED_TRACE(c.model);
        startRegistered(c.model);
        const Bytes list = messages({"COMMON-1", "COMMON-2", ""}, c.L);
        const Bytes ctl0 = messages({"C0-A", "C0-B", ""}, c.L);
        const Bytes ctl1 = messages({"C1-A", ""}, c.L);
        if (std::string(c.model) == "QV700")
            serveQV700(tracePage(ring), tracePage(ctl0), tracePage(ctl1));
        else
            serveF8(c.ring ? ring : list, ctl0, ctl1);
        ASSERT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), 0) << apilog();
        const std::string expectCommon =
            c.ring ? ringText : line("COMMON-1", c.L) + line("COMMON-2", c.L);
        EXPECT_EQ(commonText(), expectCommon);
        EXPECT_EQ(info->common[info->common_len], '\0');
        EXPECT_EQ(ctl0Text(), line("C0-A", c.L) + line("C0-B", c.L));
        EXPECT_EQ(ctl1Text(), line("C1-A", c.L));
        EXPECT_EQ(info->ctl1[info->ctl1_len], '\0');
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
        clearRequests();
    }
}

// The F8 requests of each model: over LAN pieces of 32,000 bytes; the QV600
// common part in one batch exchange of 6 commands (QV600H 21), numbered in
// the requests; RE500 and the controllers' parts piece by piece until the
// last.
TEST_F(WebTraceTest, RequestsOfEachModel) {
    struct Case {
        const char *model;
        int commonRequests;
    };
    for (const Case &c : {Case{"RE500", 1}, Case{"QV600", 6}, Case{"QV600H", 21}}) {
        SCOPED_TRACE(c.model);
        startRegistered(c.model);
        serveF8(Bytes(), messages({"A"}, 128), Bytes());
        ASSERT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), 0) << apilog();
        std::vector<std::string> expect;
        for (int n = 0; n < c.commonRequests; ++n) {
            char text[64];
            std::snprintf(text, sizeof text, "F8 00 00 08 00 1B 7D 00 00 %02X 00 00", n);
            expect.push_back(text);
        }
        expect.push_back("F8 00 00 08 00 1C 7D 00 00 00 00 00");
        expect.push_back("F8 00 00 08 00 1C 7D 00 00 00 00 80");
        EXPECT_EQ(requests(0xF8), expect);
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
        clearRequests();
    }
}

// The QV600 batch reply: every piece's data joined in request order.
TEST_F(WebTraceTest, BatchPiecesAreJoined) {
    startRegistered("QV600");
    serve(0xF8, [](int, const Bytes &r) {
        if (r[5] == 28)
            return pieceReply(0xF8, Bytes(), false);
        const char *const text[] = {"FIRST", "SECOND"};
        return pieceReply(0xF8, r[9] < 2 ? messages({text[r[9]]}, 128) : Bytes(), r[9] < 5);
    });
    ASSERT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), 0) << apilog();
    EXPECT_EQ(commonText(), line("FIRST", 128) + line("SECOND", 128));
    EXPECT_EQ(info->ctl0_len, 0);
}

// QV700: the three reads of page 3E/60 name the part in their qualifiers and
// carry the caller's session block.
TEST_F(WebTraceTest, QV700ReadsCarryQualifiersAndSession) {
    startRegistered("QV700");
    sim_->setFunctionFlags(-1, arraysim::kFnSession);
    serveQV700(tracePage(ringOf(0, 1, 4, 0)), tracePage(Bytes()), tracePage(Bytes()));
    clear();
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i)
        s.session_id[i] = static_cast<unsigned char>(0x40 + i);
    ASSERT_EQ(QV_GetWebTrace("array1", &s, info.get()), 0) << apilog();
    EXPECT_EQ(info->common_len, 0);  // a ring of no messages
    EXPECT_EQ(info->common[0], '\0');
    std::vector<std::string> qualifiers;
    for (const arraysim::Dialogue &d : commands(0, 0xE1)) {
        if (d.cdb[2] != 0x3E || d.cdb[3] != 0x60)
            continue;
        qualifiers.push_back(toHex(Bytes(d.cdb.begin() + 4, d.cdb.begin() + 10)));
        EXPECT_TRUE(d.hasSession);
        EXPECT_EQ(d.session, Bytes(s.session_id, s.session_id + 32));
    }
    EXPECT_EQ(qualifiers, (std::vector<std::string>{"00 00 00 00 00 00", "01 00 00 00 00 00",
                                                    "01 01 00 00 00 00"}));
}

// Over the serial line each part comes in pieces of 1,024 bytes with a
// 2-second pause between them.
TEST_F(WebTraceTest, SerialLinePausesBetweenPieces) {
    startSerial("RE500");
    PauseRecorder pauses;
    const Bytes common = messages({"X"}, 80 * 13);  // 1,040 bytes: two pieces
    serveF8(common, messages({"C0"}, 80), Bytes());
    ASSERT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), 0) << apilog();
    EXPECT_EQ(commonText(), line("X", 80));
    const std::vector<std::string> r = requests(0xF8);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], "F8 00 00 08 00 1B 04 00 00 00 00 00");
    EXPECT_EQ(r[1], "F8 00 00 08 00 1B 04 00 00 01 00 00");
    EXPECT_EQ(pauses.pauses(), std::vector<int>{2});
}

// A part that fails with a retry code is collected again from piece 0.
TEST_F(WebTraceTest, RetriedPartIsCollectedAgain) {
    writeLanConf("BatchTransMode(SendRecvDiag)=0\n");
    startRegistered("QV600");
    serveF8(messages({"AGAIN"}, 128), Bytes(), Bytes());
    sim_->inject(-1, arraysim::Fault::interfaceError().forOpcode(0x1D), 1);
    ASSERT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), 0) << apilog();
    EXPECT_EQ(commonText(), line("AGAIN", 128));
    EXPECT_NE(svplog().find("Retry Information Message[time=1,code=0x00040000]"), std::string::npos)
        << svplog();
}

TEST_F(WebTraceTest, NullRecordAndFrameLines) {
    startRegistered("RE500");
    clear();
    const char *name = "array1";
    EXPECT_EQ(QV_GetWebTrace(name, nullptr, nullptr), 258);
    EXPECT_EQ(commandCount(), 0u);
    const std::vector<std::string> expect = {
        " QV_GetWebTrace            Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetWebTrace            Exit    0x00000102",
    };
    std::vector<std::string> lines = apilogLines();
    ASSERT_GE(lines.size(), expect.size());
    lines.erase(lines.begin(), lines.end() - static_cast<long>(expect.size()));
    EXPECT_EQ(lines, expect);
    // An unknown unit: the record is cleared all the same.
    EXPECT_EQ(QV_GetWebTrace("nosuch", nullptr, info.get()), 4);
    expectAllZero();
}

// Hostile trace data: 1394 (or 0x40000) and a record all zero.
TEST_F(WebTraceTest, HostileTraceDataLeavesTheRecordZero) {
    const Bytes ctl = messages({"C"}, 128);
    struct Case {
        const char *name;
        const char *model;
        Bytes common, ctl0;  // F8 parts, or 3E/60 reply blocks on QV700
        int rc;
        const char *message;
    };
    const Case cases[] = {
        {"RE500 controller part beyond 12,000 bytes", "RE500", Bytes(), Bytes(12001, 'A'), 1394,
         "The acquired page length is inaccurate"},
        {"RE500 common part beyond 1,340,000 bytes", "RE500", Bytes(1340001, 'A'), Bytes(), 1394,
         "The acquired page length is inaccurate"},
        {"QV600H ring slots beyond the area", "QV600H", ringHeader(0, 20000, 128, 1), ctl, 1394,
         "The acquired page length is inaccurate"},
        {"QV700 ring message longer than 256", "QV700", tracePage(ringOf(0, 1, 257, 1)),
         tracePage(ctl), 1394, "The acquired page length is inaccurate"},
        {"QV700 ring of more messages than slots", "QV700", tracePage(ringOf(0, 2, 8, 3)),
         tracePage(ctl), 1394, "The acquired page length is inaccurate"},
        {"QV700 page length below 32", "QV700", tracePage(Bytes(), 31), tracePage(ctl), 1394,
         "The acquired page length is inaccurate"},
        {"QV700 page length beyond the page", "QV700", tracePage(ringOf(0, 1, 8, 1), 60),
         tracePage(ctl), 1394, "The acquired page length is inaccurate"},
        {"QV700 controller part beyond 12,000 bytes", "QV700", tracePage(ringOf(0, 1, 8, 1)),
         tracePage(Bytes(12001, 'A')), 1394, "The acquired page length is inaccurate"},
        {"QV700 common part beyond 1,340,000 bytes", "QV700", tracePage(Bytes(1340001, 0)),
         tracePage(ctl), 1394, "The acquired page length is inaccurate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRegistered(c.model);
        if (std::string(c.model) == "QV700") {
            // 32-bit lengths: a page of any size arrives whole.
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
            serveQV700(c.common, c.ctl0, tracePage(ctl));
        } else {
            serveF8(c.common, c.ctl0, ctl);
        }
        std::memset(info.get(), 'x', sizeof(WebTrace));
        EXPECT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), c.rc);
        sim_->waitIdle();
        for (const std::string &v : sim_->violations(0))
            ADD_FAILURE() << v;
        expectAllZero();
        EXPECT_TRUE(logged(c.message));
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
        clearRequests();
    }
}

// A controller whose every piece carries 64 bytes and says more follows
// never finishes its part: the read ends with 1394 once more pieces came
// than the part's area holds full ones (1,340,000 / 32,000 -> 42 for the
// common part, 12,000 / 32,000 -> 1 for a controller's), one exchange later.
TEST_F(WebTraceTest, EndlessSmallPiecesEndAtTheAreasPieceCount) {
    struct Case {
        const char *name;
        int endlessKind;  // 27 the common part, 28 controller 0's
        std::size_t requests;
    };
    // Common: pieces 0-42. Controller 0: the common part's one piece, then
    // pieces 0 and 1 of its own.
    const Case cases[] = {{"common part", 27, 43}, {"controller part", 28, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRegistered("RE500");
        const Bytes done = messages({"C"}, 80);
        serve(0xF8, [done, kind = c.endlessKind](int, const Bytes &r) {
            const bool ctl1 = (r[11] & 0x80) != 0;
            if (r[5] == kind && !ctl1)
                return pieceReply(0xF8, Bytes(64, 'A'), true);
            return pieceReply(0xF8, done, false);
        });
        forgetLog();
        EXPECT_EQ(QV_GetWebTrace("array1", nullptr, info.get()), 1394);
        EXPECT_EQ(requests(0xF8).size(), c.requests);
        expectAllZero();
        EXPECT_TRUE(logged("The acquired page length is inaccurate"));
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
        clearRequests();
    }
}

// The converters on their own: WebTraceConverter exists for QV600 units
// only, and copies no reply beyond its area.
TEST(WebTraceConverter, ClassesAndBounds) {
    Unit re500, qv600, qv600h, qv700;
    re500.setQVType(QV_TYPE_RE500);
    qv600.setQVType(QV_TYPE_QV600);
    qv600h.setQVType(QV_TYPE_QV600);
    qv600h.setDeviceType(QV_DEVICE_H);
    qv700.setQVType(QV_TYPE_QV700);
    char area[20] = {};
    EXPECT_THROW(WebTraceConverter::create(&re500, 27, 0, area), MemoryAllocationError);
    EXPECT_THROW(WebTraceConverter::create(&qv700, 27, 0, area), MemoryAllocationError);
    std::unique_ptr<WebTraceConverter> base(WebTraceConverter::create(&qv600, 27, 0, area, 4));
    std::unique_ptr<WebTraceConverter> h(WebTraceConverter::create(&qv600h, 27, 0, area, 4));
    EXPECT_EQ(base->getSeparateCount(), 6);
    EXPECT_EQ(h->getSeparateCount(), 21);
    std::unique_ptr<WebTraceConverter> part(WebTraceConverter::create(&qv600h, 28, 1, area, 4));
    EXPECT_EQ(part->getSeparateCount(), 1);
    std::unique_ptr<DiagParam> request(part->getSendDiag(3));
    EXPECT_EQ(toHex(Bytes(request->getBuf(), request->getBuf() + request->getSize())),
              "F8 00 00 08 00 1C 7D 00 00 03 00 80");

    const auto reply = [](const Bytes &b) {
        ::Bytes *raw = ::Bytes::createBytes(static_cast<int>(b.size()));
        std::memcpy(raw->getBytes(), b.data(), b.size());
        return std::unique_ptr<DiagParam>(DiagParamF8::createDiagParamF8(raw));
    };
    EXPECT_EQ(base->paramToStruct(nullptr), 0x40000);
    EXPECT_EQ(base->paramToStruct(reply(hex("F8 00 00 04 00 00 00 00")).get()), 0x40000);
    EXPECT_EQ(base->paramToStruct(reply(pieceReply(0xF8, hex("01 02 03 04 05"), false)).get()),
              1394);
    EXPECT_EQ(area[0], 0);
    EXPECT_EQ(base->paramToStruct(reply(pieceReply(0xF8, hex("01 02 03 04"), false)).get()), 0);
    EXPECT_EQ(toHex(Bytes(area, area + 5)), "01 02 03 04 00");
}

}  // namespace
