// QV_GetTimeZoneList, QV_GetTimeInfo and QV_SetTimeInfo against the simulated
// QV700 array (page 3E/B0, 17,344 bytes): the zone table, the zone in use,
// the NTP servers and the checks of a write.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/admin/TimezoneNTPInfoConverter.h"
#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kSubpage = 0xB0;
// The body is a 544-byte head followed by a zone table of 100 entries of 168 bytes each, so the
// size must cover zone 99, which the count-100 case reads.
constexpr std::size_t kBodySize = 17344;  // 544 + 100 x 168

// Body offsets of the byte table.
constexpr std::size_t kValidByte = 8;
// Server 1 and server 2 start 256 bytes apart, but the tests place and compare only the first 16
// bytes of each.
constexpr std::size_t kServer1 = 16;
constexpr std::size_t kServer2 = 272;
// The default page sets bytes 528, 529 and 530 in one patch: zone number 1, switch 0x05 and zone
// count 3.
constexpr std::size_t kZoneNumber = 528;
constexpr std::size_t kDstSwitch = 529;
constexpr std::size_t kZoneCount = 530;
// Entry z starts with its daylight-saving byte. For example, z = 2 gives 544 + 336 = 880, and z =
// 99 gives 17176.
constexpr std::size_t zoneDst(int z) {
    return 544 + 168 * static_cast<std::size_t>(z);
}
// The name sits 24 bytes after the entry's daylight-saving byte. For example, z = 1 gives 568 +
// 168 = 736.
constexpr std::size_t zoneName(int z) {
    return 568 + 168 * static_cast<std::size_t>(z);
}

// The server text of a 16-byte page slot: the text, NUL-padded.
Bytes slot(const std::string &text) {
    Bytes b = ascii(text);
    b.resize(16, 0);
    return b;
}

// The page of the byte table: three zones (Tokyo without daylight saving,
// Paris 0x00, Denver 0x01 with a name filling all 127 bytes), zone 1 in use,
// switch 0x05, the valid byte 0x3F, servers 192.168.0.1 and 192.168.0.2.
const std::string kLongName(127, 'D');
// Callers pass patches to override single fields of this base page. The count, zone-number and
// server cases all start from it, so the unpatched fields stay the same across cases.
Bytes timePage(std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kSubpage, kBodySize,
                            {{kValidByte, hex("3F")},
                             {kServer1, slot("192.168.0.1")},
                             {kServer2, slot("192.168.0.2")},
                             {kZoneNumber, hex("01 05 03")},
                             {zoneDst(0), hex("10")},
                             {zoneName(0), ascii("Asia/Tokyo")},
                             {zoneDst(1), hex("00")},
                             {zoneName(1), ascii("Europe/Paris")},
                             {zoneDst(2), hex("01")},
                             {zoneName(2), ascii(kLongName)}});
    // The patches are laid over the finished body, so a case's patch replaces the default bytes at
    // the same offset.
    return patched(body, patches);
}

// The record is filled with the byte c so that the tests can tell fields a call leaves alone from
// fields it writes. With 0xAA, an untouched int reads 0xAAAAAAAA and an untouched character reads
// 0xAA.
template <typename T>
std::unique_ptr<T> filledRecord(unsigned char c) {
    std::unique_ptr<T> r(new T);
    std::memset(r.get(), c, sizeof(T));
    return r;
}

// A write of zone 7, switch 1 and the two servers.
TimeInfo toWrite(int set1, const char *server1, int set2, const char *server2) {
    // Zeroing the record first leaves timezoneinfo and both texts zero beyond what strncpy copies.
    // strncpy stops at the field size, so a text as long as the field keeps no NUL.
    TimeInfo info = {};
    info.tzentryno = 7;
    info.dst_valid = 1;
    info.ntpinfo[0].set_valid = set1;
    std::strncpy(info.ntpinfo[0].ntpserver, server1, sizeof info.ntpinfo[0].ntpserver);
    info.ntpinfo[1].set_valid = set2;
    std::strncpy(info.ntpinfo[1].ntpserver, server2, sizeof info.ntpinfo[1].ntpserver);
    return info;
}

// A function-revision bitmap with everything but byte 0 bit 0x20.
arraysim::ProfileOptions withoutTimeZone() {
    // All 128 bytes are set, so the only missing function is the one that GateRefusals reports as
    // Byte=0,Bit=0x20 OFF.
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    // 0xDF is 0xFF with bit 0x20 cleared.
    o.functionRevision[0] = 0xDF;
    return o;
}

class TimeInfoTest : public AdminArrayTest {
  protected:
    // The page is stored right after start, so every test that calls this reads and writes the
    // default page unless it puts another one.
    void startQV700(arraysim::ProfileOptions options = {}) {
        start("QV700", options);
        putPage(kSubpage, timePage());
    }
};

TEST_F(TimeInfoTest, ZoneListByCount) {
    startQV700();
    struct Case {
        const char *what;
        Bytes page;
        int count;
    };
    // clang-format off
    const Case cases[] = {
        {"three zones", timePage(), 3},
        {"count 101 is none", timePage({{kZoneCount, hex("65")}}), 0},
        {"count 100 reads zone 99", timePage({{kZoneCount, hex("64")}, {zoneDst(99), hex("10")},
                                             {zoneName(99), ascii("Pacific/Apia")}}),
         100},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The case name appears in any failure message raised inside the loop.
        SCOPED_TRACE(c.what);
        putPage(kSubpage, c.page);
        // The 0xAA fill shows which entries the call leaves untouched, because they keep
        // 0xAAAAAAAA and 0xAA.
        auto list = filledRecord<TimeZoneList>(0xAA);
        ASSERT_EQ(QV_GetTimeZoneList("array1", nullptr, list.get()), 0);
        EXPECT_EQ(list->tzcount, c.count);
        // A count of 101 yields tzcount 0 and leaves even entry 0 as it was, so no entry is
        // copied.
        if (c.count == 0) {
            EXPECT_EQ(list->timezoneinfo[0].dst_enable, static_cast<int>(0xAAAAAAAA));
            continue;
        }
        // Daylight-saving byte 0x10 reads as 0, while 0x00 and 0x01 both read as 1.
        EXPECT_EQ(list->timezoneinfo[0].dst_enable, 0);  // 0x10
        EXPECT_STREQ(list->timezoneinfo[0].placename, "Asia/Tokyo");
        EXPECT_EQ(list->timezoneinfo[1].dst_enable, 1);  // 0x00
        EXPECT_STREQ(list->timezoneinfo[1].placename, "Europe/Paris");
        EXPECT_EQ(list->timezoneinfo[2].dst_enable, 1);  // 0x01
        // The 127-character name comes back as 126 characters, so one byte of the 128-byte
        // placename is left for the NUL.
        EXPECT_EQ(std::string(list->timezoneinfo[2].placename), std::string(126, 'D'));
        EXPECT_EQ(list->timezoneinfo[2].placename[127], '\0');  // the rest NUL-filled
        if (c.count == 3) {
            // Entries from the count on are left as they were.
            EXPECT_EQ(list->timezoneinfo[3].dst_enable, static_cast<int>(0xAAAAAAAA));
            EXPECT_EQ(static_cast<unsigned char>(list->timezoneinfo[3].placename[0]), 0xAA);
        } else {
            // With a count of 100, entry 3 is read from zero bytes of the page. Its
            // daylight-saving byte 0x00 gives 1 and its name is empty.
            EXPECT_EQ(list->timezoneinfo[3].dst_enable, 1);
            EXPECT_STREQ(list->timezoneinfo[3].placename, "");
            // Zone 99 at offset 17176 shows that a count of 100 reaches the last entry of the
            // table.
            EXPECT_EQ(list->timezoneinfo[99].dst_enable, 0);
            EXPECT_STREQ(list->timezoneinfo[99].placename, "Pacific/Apia");
        }
    }
    // Reading the zone list never writes the page.
    EXPECT_TRUE(writes().empty());
}

// The zone in use is copied from the table only when the table has it; the
// servers are cut to 15 characters; set_valid keeps what the caller passed.
TEST_F(TimeInfoTest, TimeInfoRead) {
    startQV700();
    struct Case {
        const char *what;
        Bytes page;
        // The zone number is returned as it stands on the page, even when it is beyond the count
        // or the table.
        int zone;
        // The record is filled with 0xAA, so an expected 0 and an empty name mean the call clears
        // the zone entry when it cannot copy it, rather than leaving it as it was.
        int dstEnable;
        const char *place;
    };
    // clang-format off
    const Case cases[] = {
        {"zone 1", timePage(), 1, 1, "Europe/Paris"},
        {"zone 0", timePage({{kZoneNumber, hex("00")}}), 0, 0, "Asia/Tokyo"},
        {"zone 3, beyond the count", timePage({{kZoneNumber, hex("03")}}), 3, 0, ""},
        {"zone 120", timePage({{kZoneNumber, hex("78")}}), 120, 0, ""},
        {"zone 255", timePage({{kZoneNumber, hex("FF")}}), 255, 0, ""},
        {"zone 1 of a count of 101", timePage({{kZoneCount, hex("65")}}), 1, 0, ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, c.page);
        auto info = filledRecord<TimeInfo>(0xAA);
        ASSERT_EQ(QV_GetTimeInfo("array1", nullptr, info.get()), 0);
        EXPECT_EQ(info->tzentryno, c.zone);
        // dst_valid is the switch byte 0x05 at 529, whichever zone is in use.
        EXPECT_EQ(info->dst_valid, 5);
        EXPECT_EQ(info->timezoneinfo.dst_enable, c.dstEnable);
        EXPECT_STREQ(info->timezoneinfo.placename, c.place);
        EXPECT_STREQ(info->ntpinfo[0].ntpserver, "192.168.0.1");
        EXPECT_STREQ(info->ntpinfo[1].ntpserver, "192.168.0.2");
        // The read leaves both set_valid fields untouched, so they keep the 0xAA fill.
        EXPECT_EQ(info->ntpinfo[0].set_valid, static_cast<int>(0xAAAAAAAA));
        EXPECT_EQ(info->ntpinfo[1].set_valid, static_cast<int>(0xAAAAAAAA));
    }

    // A slot filled to its 16 bytes without a NUL: its first 15 characters.
    putPage(kSubpage,
            timePage({{kServer2, ascii("123.123.123.1234")}, {kServer2 + 16, hex("39")}}));
    // Server 2 is filled with 16 non-NUL bytes, and the byte after the slot is also non-NUL. The
    // result therefore shows that the reader stops at 15 characters and does not run on.
    auto info = filledRecord<TimeInfo>(0xAA);
    ASSERT_EQ(QV_GetTimeInfo("array1", nullptr, info.get()), 0);
    EXPECT_EQ(std::string(info->ntpinfo[1].ntpserver), "123.123.123.123");
    EXPECT_TRUE(writes().empty());
}

// The valid byte from both set_valid; server texts only where set_valid is
// 1; zone number at 528, switch at 529; nothing else of the page changes.
TEST_F(TimeInfoTest, WritesByServerRequest) {
    startQV700();
    struct Case {
        const char *what;
        TimeInfo info;
        std::vector<Patch> patches;
    };
    // This is tzentryno 7 at 528 and dst_valid 1 at 529, and every successful write stores it.
    const Bytes zone = hex("07 01");
    // clang-format off
    const Case cases[] = {
        {"server 1", toWrite(1, "10.0.0.1", 0, "junk"),
         {{kValidByte, hex("80")}, {kServer1, slot("10.0.0.1")}, {kZoneNumber, zone}}},
        {"server 2", toWrite(0, "", 1, "172.16.254.254"),
         {{kValidByte, hex("40")}, {kServer2, slot("172.16.254.254")}, {kZoneNumber, zone}}},
        {"both", toWrite(1, "10.0.0.1", 1, "10.0.0.2"),
         {{kValidByte, hex("C0")},
          {kServer1, slot("10.0.0.1")},
          {kServer2, slot("10.0.0.2")},
          {kZoneNumber, zone}}},
        {"neither: texts kept", toWrite(0, "10.0.0.1", 0, "10.0.0.2"),
         {{kValidByte, hex("00")}, {kZoneNumber, zone}}},
        {"empty server 1 clears it", toWrite(1, "", 0, ""),
         {{kValidByte, hex("80")}, {kServer1, slot("")}, {kZoneNumber, zone}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default page and an empty exchange record, so it sees only its
        // own write.
        putPage(kSubpage, timePage());
        clear();
        TimeInfo info = c.info;
        ASSERT_EQ(QV_SetTimeInfo("array1", nullptr, &info), 0);
        // The whole change goes out in a single page write.
        EXPECT_EQ(writes().size(), 1u);
        // The expected page is the default page with the case's patches. Byte 8 is replaced as a
        // whole: 0x80 for server 1, 0x40 for server 2 and 0xC0 for both, and the 0x3F of the
        // default page is dropped. Comparing hex strings gives a readable difference on failure.
        Bytes want = timePage();
        for (const Patch &p : c.patches) {
            want = patched(want, {p});
        }
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(want));
    }
}

// Refused by the checks before the unit is resolved: nothing is sent at all.
TEST_F(TimeInfoTest, ChecksRefuseBeforeAnyExchange) {
    startQV700();
    struct Case {
        const char *what;
        TimeInfo info;
        int rc;
        std::vector<std::string> messages;
    };
    // Server 1 is set but holds sixteen '1' bytes and no NUL; the log line shows all 16
    // characters.
    TimeInfo unterminated = toWrite(1, "", 0, "");
    std::memset(unterminated.ntpinfo[0].ntpserver, '1', 16);
    TimeInfo zone256 = toWrite(1, "10.0.0.1", 0, "");
    zone256.tzentryno = 256;
    TimeInfo zoneMinus = toWrite(1, "10.0.0.1", 0, "");
    zoneMinus.tzentryno = -1;
    TimeInfo dst300 = toWrite(1, "10.0.0.1", 0, "");
    dst300.dst_valid = 300;
    // Both servers are set to the same malformed address. The invalid-address line is logged
    // before the same-server result, and the same-server code is returned even though zone 256 is
    // also out of range.
    TimeInfo sameButInvalid = toWrite(1, "1.2.3", 1, "1.2.3");
    sameButInvalid.tzentryno = 256;  // the server result comes first
    // clang-format off
    const Case cases[] = {
        {"same server", toWrite(1, "10.0.0.1", 1, "10.0.0.1"), QV_ERR_NTP_SAME_SERVER,
         {" < Return = 0x00001047 >: Specification of the NTP server is the same."}},
        {"same invalid server", sameButInvalid, QV_ERR_NTP_SAME_SERVER,
         {" < Return = 0x00000102 >: Invalid Parameter : IP Address = 1.2.3",
          " < Return = 0x00001047 >: Specification of the NTP server is the same."}},
        {"set_valid 2", toWrite(1, "10.0.0.1", 2, "10.0.0.2"), QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: timeinfo->ntpinfo[1].set_valid = 2"}},
        {"set_valid -1 on server 1", toWrite(-1, "10.0.0.1", 1, "10.0.0.2"),
         QV_ERR_INVALID_PARAMETER, {" < Return = 0x00000102 >: timeinfo->ntpinfo[0].set_valid = -1"}},
        {"part above 255", toWrite(0, "", 1, "10.0.0.256"), QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: Invalid Parameter : IP Address = 10.0.0.256"}},
        {"host name", toWrite(1, "ntp.example", 0, ""), QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: Invalid Parameter : IP Address = ntp.example"}},
        {"16 bytes without a NUL", unterminated, QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: Invalid Parameter : IP Address = 1111111111111111"}},
        {"zone 256", zone256, QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: Invalid Parameter : tzentryno = 256"}},
        {"zone -1", zoneMinus, QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: Invalid Parameter : tzentryno = -1"}},
        {"switch 300", dst300, QV_ERR_INVALID_PARAMETER,
         {" < Return = 0x00000102 >: Invalid Parameter : dst_valid = 300"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // The log is cleared so that newLogLines holds only this call's lines.
        forgetLog();
        TimeInfo info = c.info;
        EXPECT_EQ(QV_SetTimeInfo("array1", nullptr, &info), c.rc);
        std::vector<std::string> lines = newLogLines();
        // Two lines frame each call, the Execute line first and the Exit line last, with the check
        // messages between them.
        ASSERT_EQ(lines.size(), c.messages.size() + 2);
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(lines[1 + i], c.messages[i]);
        }
        // No exchange reaches controller 0.
        EXPECT_TRUE(dialogues(0).empty());
    }
    // After all the refused writes, the stored page is still the default page.
    EXPECT_EQ(storedBody(kSubpage), timePage());

    // Servers that are not set are not looked at; a set empty server passes.
    TimeInfo info = toWrite(1, "", 0, "garbage text");
    // Server 2 is not set, so its 16 'x' bytes without a NUL are never checked, and the empty set
    // server 1 is accepted.
    std::memset(info.ntpinfo[1].ntpserver, 'x', 16);
    EXPECT_EQ(QV_SetTimeInfo("array1", nullptr, &info), 0);
}

TEST_F(TimeInfoTest, NasArrayKeepsServer1) {
    arraysim::ProfileOptions nas;
    // Starting with this option, which the test names nas, makes cancelling server 1 an error.
    nas.portKind[0][1] = 2;
    startQV700(nas);
    clear();
    TimeInfo info = toWrite(1, "", 1, "10.0.0.2");
    // Server 1 set with an empty text is refused here, although the same request passes on the
    // default QV700.
    EXPECT_EQ(QV_SetTimeInfo("array1", nullptr, &info), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("A setup of the NTP server 1 cannot be canceled"));
    // The refusal happens before the page is read, so nothing is exchanged for subpage 0xB0.
    EXPECT_TRUE(reads(kSubpage).empty());
    EXPECT_TRUE(writes().empty());

    // Setting server 1, or leaving it alone, is allowed.
    info = toWrite(0, "", 1, "10.0.0.2");
    // The first write leaves server 1 alone (set_valid 0); the second sets it.
    EXPECT_EQ(QV_SetTimeInfo("array1", nullptr, &info), 0);
    info = toWrite(1, "10.0.0.1", 0, "");
    EXPECT_EQ(QV_SetTimeInfo("array1", nullptr, &info), 0);
}

// Other models and QV700 microprograms without the function: the gate's code
// and message, no page read.
TEST_F(TimeInfoTest, GateRefusals) {
    struct Case {
        const char *model;
        arraysim::ProfileOptions options;
        int rc;
        const char *message;
    };
    // clang-format off
    const Case cases[] = {
        {"QV700", withoutTimeZone(), QV_ERR_UNSUPPORTED_MICRO,
         " < Return = 0x00000101 >: Unsupported Version : Byte=0,Bit=0x20 OFF"},
        {"QV600", {}, QV_ERR_UNSUPPORTED_DEVICE,
         " < Return = 0x00000117 >: Unsupported Device : device = 3"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        // Each model starts under the name array1, with its options deciding whether the gate
        // opens.
        start(c.model, c.options);
        forgetLog();
        // All three calls are made with valid records, so the refusal comes from the gate alone.
        auto list = filledRecord<TimeZoneList>(0);
        auto info = filledRecord<TimeInfo>(0);
        TimeInfo set = toWrite(1, "10.0.0.1", 0, "");
        EXPECT_EQ(QV_GetTimeZoneList("array1", nullptr, list.get()), c.rc);
        EXPECT_EQ(QV_GetTimeInfo("array1", nullptr, info.get()), c.rc);
        EXPECT_EQ(QV_SetTimeInfo("array1", nullptr, &set), c.rc);
        const std::vector<std::string> lines = newLogLines();
        ASSERT_EQ(lines.size(), 9u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[1 + 3 * i], c.message);
        }
        EXPECT_TRUE(reads(kSubpage).empty());
        EXPECT_TRUE(writes().empty());
        // array1 is deleted so that the next case can start another model under the same name.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(TimeInfoTest, SessionTravelsWithTheWrite) {
    startQV700();
    sim_->setFunctionFlags(-1, arraysim::kFnSession);
    QVSessionInfo session;
    // Bytes 0x40 to 0x5F are all different, so the comparison below also catches a shifted or
    // reordered session ID.
    for (int i = 0; i < 32; ++i) {
        session.session_id[i] = static_cast<unsigned char>(0x40 + i);
    }
    TimeInfo info = toWrite(1, "10.0.0.1", 0, "");
    ASSERT_EQ(QV_SetTimeInfo("array1", &session, &info), 0);
    const std::vector<Dialogue> w = writes();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_TRUE(w[0].hasSession);
    // The write carries all 32 session bytes in order.
    EXPECT_EQ(w[0].session, Bytes(session.session_id, session.session_id + 32));
}

// The factory builds the QV700 class for a QV700 unit and nothing for any
// other model, which it reports as exhausted memory.
TEST_F(TimeInfoTest, FactoryByModel) {
    auto list = filledRecord<TimeZoneList>(0);
    TimeInfo info = {};
    startQV700();
    std::unique_ptr<Unit> qv700 = arrayUnit();
    std::unique_ptr<TimezoneNTPInfoConverter> conv(
        TimezoneNTPInfoConverter::create(qv700.get(), list.get(), &info));
    EXPECT_NE(dynamic_cast<TimezoneNTPInfoConverterQV700 *>(conv.get()), nullptr);
    // Extension code 0xB0 is the subpage that the page tests use.
    EXPECT_EQ(conv->getExtCode(0), 0xB0);

    ASSERT_TRUE(startArray("QV600", false));
    std::unique_ptr<Unit> qv600 = arrayUnit();
    // Both a QV600 unit and a null unit make create throw MemoryAllocationError instead of
    // returning null.
    EXPECT_THROW(TimezoneNTPInfoConverter::create(qv600.get(), list.get(), &info),
                 MemoryAllocationError);
    EXPECT_THROW(TimezoneNTPInfoConverter::create(nullptr, list.get(), &info),
                 MemoryAllocationError);
}

TEST_F(TimeInfoTest, FrameLines) {
    startQV700();
    forgetLog();
    const char *name = "array1";
    auto list = filledRecord<TimeZoneList>(0);
    TimeInfo info = toWrite(1, "10.0.0.1", 0, "");
    ASSERT_EQ(QV_GetTimeZoneList(name, nullptr, list.get()), 0);
    ASSERT_EQ(QV_SetTimeInfo(name, nullptr, &info), 0);
    EXPECT_EQ(QV_GetTimeZoneList(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetTimeInfo(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetTimeInfo(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    // The same error line appears for each of the three calls that receive a null record.
    const std::string null = " < Return = 0x00000102 >: Invalid Parameter : info = NULL";
    // Each Execute line carries the name, the session pointer (0x00000000 for nullptr) and the
    // record pointer. The Exit line carries the return code, and a refused call has its error line
    // between the two.
    const std::vector<std::string> expect = {
        " QV_GetTimeZoneList        Execute " + word(name) + " 0x00000000 " + word(list.get()) +
            " ",
        " QV_GetTimeZoneList        Exit    0x00000000",
        " QV_SetTimeInfo            Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_SetTimeInfo            Exit    0x00000000",
        " QV_GetTimeZoneList        Execute " + word(name) + " 0x00000000 0x00000000 ",
        null,
        " QV_GetTimeZoneList        Exit    0x00000102",
        " QV_GetTimeInfo            Execute " + word(name) + " 0x00000000 0x00000000 ",
        null,
        " QV_GetTimeInfo            Exit    0x00000102",
        " QV_SetTimeInfo            Execute " + word(name) + " 0x00000000 0x00000000 ",
        null,
        " QV_SetTimeInfo            Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
