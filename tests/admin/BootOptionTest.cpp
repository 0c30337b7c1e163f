// QV_GetBootOption, QV_SetBootOption and QV_TestBootOption against the
// simulated QV700 array (page 3E/03, checksummed: the array refuses a write
// whose checksum is wrong).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/admin/BootOptionConverter.h"
#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

// Subpage of vendor page 0x3E that holds the boot options; the converter test at the end expects
// the same code from getExtCode.
constexpr int kSubpage = 0x03;
constexpr std::size_t kBodySize = 528;
// The QV700 checksum: flag byte 8 (bit 5), word at 524 over 12-523.
constexpr std::size_t kFlagByte = 8;
// The summed range starts at 12 and runs 512 bytes, so it ends at 523, directly before the
// checksum word at 524; all three values also go into the simulator's checksum rule.
constexpr std::size_t kSumAt = 524;
constexpr std::size_t kSumStart = 12;
constexpr std::size_t kSumCount = 512;

// body with its checksum word stored.
Bytes withSum(Bytes body) {
    // Copies the whole body at offset 0, then stores the checksum computed over
    // kSumStart..kSumStart+kSumCount at kSumAt.
    arraysim::PageBuilder b;
    b.bytes(0, body).checksum(0, kSumAt, kSumStart, kSumCount);
    return b.data();
}

// The QV700 page of the byte table: checksum on; single start-up mode (16
// bit 0x40) and drive detach (32 bit 0x08) set among other bits; delay 45;
// every text full width, each followed by a byte that is not its own.
Bytes qv700Page(std::initializer_list<Patch> patches = {}) {
    // Byte 8 = 0x20 turns the checksum on (bit 5); 16 = 0x45 has bit 0x40; 22 = 0x2D is delay 45;
    // 32 = 0x89 has bit 0x08. The 'Z' after the vendor text and the product text sits just past
    // each field, so a reader or writer that strays beyond the field shows up.
    Bytes body = vendorBody(kSubpage, kBodySize,
                            {{kFlagByte, hex("20")},
                             {16, hex("45")},
                             {22, hex("2D")},
                             {28, ascii("R7M7")},
                             {32, hex("89")},
                             {44, ascii("VENDOR07Z")},
                             {76, ascii("QV700 PRODUCT IDZ")}});
    // Patches go in before the sum is taken, so a case that changes a byte in 12-523 still carries
    // a matching checksum and the array accepts it.
    return withSum(patched(body, patches));
}

class BootOptionTest : public AdminArrayTest {
  protected:
    // Each call starts a fresh array, so a loop must delete the unit between models.
    void startQV700(const std::string &model = "QV700") {
        start(model);
        arraysim::ControllerConfig cfg = sim_->config(0);
        // The rule makes the simulator check writes of 3E/03 against the checksum layout above;
        // the page is installed only after the rule is in place.
        arraysim::ControllerConfig::ChecksumRule rule;
        rule.page = kVendorPage;
        rule.subpage = kSubpage;
        rule.flagByte = kFlagByte;
        rule.at = kSumAt;
        rule.start = kSumStart;
        rule.count = kSumCount;
        cfg.checksumRules.push_back(rule);
        sim_->configure(-1, cfg);
        putPage(kSubpage, qv700Page());
    }
};

// Every byte of the record becomes c, so ints read as 0xAAAAAAAA and texts have no NUL; any field
// the read leaves untouched fails its expectation.
BootOption filled(unsigned char c) {
    BootOption info;
    std::memset(&info, c, sizeof info);
    return info;
}

TEST_F(BootOptionTest, ReadFillsTheRecordFromThePage) {
    startQV700();
    struct Case {
        const char *what;
        Bytes page;
        int startup;
        int detach;
    };
    // 0xBF and 0xF7 clear only bits 0x40 and 0x08 and set every other bit, so the record must
    // follow those two bits alone.
    const Case cases[] = {
        {"both bits set", qv700Page(), 1, 1},
        {"both bits clear", qv700Page({{16, hex("BF")}, {32, hex("F7")}}), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, c.page);
        BootOption info = filled(0xAA);
        ASSERT_EQ(QV_GetBootOption("array1", nullptr, &info), 0);
        EXPECT_EQ(info.support_index, 0xFD);
        EXPECT_EQ(info.valid_index, 0xFD);
        EXPECT_EQ(info.startup_attr, c.startup);
        EXPECT_EQ(info.data_share, 0);
        // Byte 22 = 0x2D gives 45.
        EXPECT_EQ(info.delay_time, 45);
        EXPECT_EQ(info.drvdetachmode, c.detach);
        // Only the eight vendor bytes are taken; the 'Z' that follows is not.
        EXPECT_STREQ(info.vendor, "VENDOR07");
        EXPECT_STREQ(info.product, "QV700 PRODUCT ID");
        // "R7M7" at 28 is split into two two-byte fields, rom first.
        EXPECT_STREQ(info.rom_micro, "R7");
        EXPECT_STREQ(info.ram_micro, "M7");
    }
    // Reads must never send the page back.
    EXPECT_TRUE(writes().empty());
}

TEST_F(BootOptionTest, SessionTravelsWithTheRead) {
    startQV700();
    sim_->setFunctionFlags(-1, arraysim::kFnSession);
    QVSessionInfo session;
    // Distinct bytes 0xC0..0xDF, so a truncated or reordered session id would not compare equal.
    for (int i = 0; i < 32; ++i) {
        session.session_id[i] = static_cast<unsigned char>(0xC0 + i);
    }
    BootOption info = {};
    ASSERT_EQ(QV_GetBootOption("array1", &session, &info), 0);
    std::vector<Dialogue> r = reads(kSubpage);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].hasSession);
    EXPECT_EQ(r[0].session, Bytes(session.session_id, session.session_id + 32));
}

// A set synchronises the cache and sends the page; a test sends it with the
// check-only flag (byte 8 bit 0x40) and no synchronisation. Switches count
// as on only when 1; texts are cut to their fields and NUL-padded.
TEST_F(BootOptionTest, SetAndTestWriteThePage) {
    startQV700();
    struct Case {
        const char *what;
        bool test;
        Bytes before;
        int startup;
        int detach;
        int delay;
        Bytes after;
    };
    // 0x45 without 0x40 is 0x05 and 0x89 without 0x08 is 0x81; other bits stay as the array had
    // them.
    const Bytes cleared = qv700Page({{16, hex("05")}, {32, hex("81")}});
    // First case: startup 0 turns 16 into 0x05, detach 2 is off so 32 becomes 0x81, delay 255 is
    // 0xFF. Third case: 0x20 | 0x40 = 0x60 in the flag byte, delay 45 unchanged.
    const Case cases[] = {
        {"set clears, detach 2 counts as off", false, qv700Page(), 0, 2, 255,
         qv700Page({{16, hex("05")}, {22, hex("FF")}, {32, hex("81")}})},
        {"set sets", false, cleared, 1, 1, 0, qv700Page({{22, hex("00")}})},
        {"test marks check only", true, cleared, 1, 1, 45, qv700Page({{kFlagByte, hex("60")}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, c.before);
        BootOption info = {};
        info.startup_attr = c.startup;
        info.drvdetachmode = c.detach;
        info.delay_time = c.delay;
        std::memcpy(info.vendor, "VENDOR07", 9);
        std::memcpy(info.product, "QV700 PRODUCT ID", 17);
        std::memcpy(info.rom_micro, "R7", 3);
        std::memcpy(info.ram_micro, "M7", 3);
        info.support_index = 0;  // not consulted
        info.valid_index = 0;
        // Forgets earlier exchanges so the sequence below holds only this call.
        clear();
        const int rc = c.test ? QV_TestBootOption("array1", nullptr, &info)
                              : QV_SetBootOption("array1", nullptr, &info);
        ASSERT_EQ(rc, 0);
        // An empty list means the page the library sent carried a checksum that matched the rule.
        EXPECT_TRUE(sim_->violations(0).empty());
        const std::vector<int> sequence =
            c.test ? std::vector<int>{0xE1, 0xE0} : std::vector<int>{0xE1, kSyncCache, 0xE0};
        EXPECT_EQ(exchanges(), sequence);
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(c.after));
    }
}

TEST_F(BootOptionTest, TextsAreReadWithinTheirFieldsAndPadded) {
    startQV700();
    BootOption info = {};
    // No NUL anywhere in the field; the stored bytes show that eight 'A' are sent and the 'Z' at
    // 52 stays.
    std::memset(info.vendor, 'A', sizeof info.vendor);  // no NUL within the field
    std::memcpy(info.product, "NEW PRODUCT", 12);
    std::memcpy(info.rom_micro, "X1", 3);
    std::memcpy(info.ram_micro, "Y", 2);
    info.delay_time = 45;
    info.startup_attr = 1;
    info.drvdetachmode = 1;
    ASSERT_EQ(QV_SetBootOption("array1", nullptr, &info), 0);
    const Bytes stored = storedBody(kSubpage);
    EXPECT_EQ(hexAt(stored, 44, 9), "41 41 41 41 41 41 41 41 5A");
    // "NEW PRODUCT" is 11 bytes, padded with five zeros to the 16-byte field.
    EXPECT_EQ(hexAt(stored, 76, 17), "4E 45 57 20 50 52 4F 44 55 43 54 00 00 00 00 00 5A");
    // "X1" fills its two bytes; "Y" is padded with one zero.
    EXPECT_EQ(hexAt(stored, 28, 4), "58 31 59 00");
}

TEST_F(BootOptionTest, RefusalsBeforeThePageIsRead) {
    struct Case {
        const char *what;
        const char *model;
        bool test;
        int startup;
        int delay;
        const char *message;
    };
    const Case cases[] = {
        {"QV700H single mode, set", "QV700H", false, 1, 0,
         "Unsupported Configuration (Single Mode)"},
        {"QV700H single mode, test", "QV700H", true, 1, 0,
         "Unsupported Configuration (Single Mode)"},
        {"delay 256", "QV700", false, 0, 256, "Invalid Parameter : delay_time = 256"},
        {"delay -1, test", "QV700", true, 0, -1, "Invalid Parameter : delay_time = -1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(c.model);
        BootOption info = {};
        info.startup_attr = c.startup;
        info.delay_time = c.delay;
        const int rc = c.test ? QV_TestBootOption("array1", nullptr, &info)
                              : QV_SetBootOption("array1", nullptr, &info);
        // Both refusals happen before any page exchange, and the stored page keeps its original
        // bytes.
        EXPECT_EQ(rc, QV_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(logged(c.message));
        EXPECT_TRUE(exchanges().empty());  // the controller check only
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(qv700Page()));
        // Deletes the unit so the next case can register "array1" again with another model.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Single mode is refused on a QV700H only; 255 is the largest delay.
TEST_F(BootOptionTest, SingleModeOutsideQV700HAndTheLargestDelay) {
    const char *const models[] = {"QV700H", "QV700S"};
    for (const char *model : models) {
        SCOPED_TRACE(model);
        startQV700(model);
        BootOption info = {};
        // Compared as std::string because model is a char pointer; the QV700H gets startup 0, the
        // QV700S startup 1, and both are accepted.
        info.startup_attr = std::string(model) == "QV700H" ? 0 : 1;
        info.delay_time = 255;
        EXPECT_EQ(QV_TestBootOption("array1", nullptr, &info), 0);
        // A test sends the page too, so the stored delay byte reads 0xFF.
        EXPECT_EQ(hexAt(storedBody(kSubpage), 22, 1), "FF");
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(BootOptionTest, FrameOfEachPath) {
    // A QV600 is not a supported model for these calls.
    start("QV600");
    const char *name = "array1";
    BootOption info = {};
    EXPECT_EQ(QV_GetBootOption(name, nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());  // refused once the unit is resolved
    EXPECT_EQ(QV_SetBootOption(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    // Each call logs an Execute line with its pointer arguments (a null session as 0x00000000), a
    // Return line with the reason when refused, and an Exit line with the code.
    const std::vector<std::string> expect = {
        " QV_GetBootOption          Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_GetBootOption          Exit    0x00000117",
        " QV_SetBootOption          Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : Info = NULL",
        " QV_SetBootOption          Exit    0x00000102",
    };
    // Only the last lines are compared, since starting the array may have logged earlier ones.
    std::vector<std::string> lines = apilogLines();
    ASSERT_GE(lines.size(), expect.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expect.size()), lines.end()),
              expect);
}

TEST_F(BootOptionTest, SuccessFrame) {
    startQV700();
    // Drops earlier log lines so newLogLines holds only this call's.
    forgetLog();
    const char *name = "array1";
    BootOption info = {};
    ASSERT_EQ(QV_GetBootOption(name, nullptr, &info), 0);
    const std::vector<std::string> expect = {
        " QV_GetBootOption          Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_GetBootOption          Exit    0x00000000",
    };
    // A success logs no Return line between Execute and Exit.
    EXPECT_EQ(newLogLines(), expect);
}

// The converter: always the QV700 class; only a set synchronises the cache.
TEST(BootOptionConverterTest, CreateAndSyncByMode) {
    BootOption info = {};
    struct Case {
        int mode;
        int sync;
    };
    // Only mode 1 reports cache synchronisation; modes 0 and 2 do not.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}};
    for (const Case &c : cases) {
        std::unique_ptr<BootOptionConverter> conv(
            BootOptionConverter::create(nullptr, &info, c.mode));
        // Every mode yields the QV700 converter.
        ASSERT_NE(dynamic_cast<BootOptionConverterQV700 *>(conv.get()), nullptr);
        EXPECT_EQ(conv->isSyncCache(), c.sync);
        // One page: code 0x3E, extended bit set, subpage 0x03, the same page the array tests use.
        EXPECT_EQ(conv->getPGCount(), 1);
        EXPECT_EQ(conv->getPageCode(0), 0x3E);
        EXPECT_EQ(conv->getExtBit(0), 1);
        EXPECT_EQ(conv->getExtCode(0), 0x03);
    }
}

}  // namespace
