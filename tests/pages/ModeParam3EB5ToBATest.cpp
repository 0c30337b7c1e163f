// Pages 3E/B5 to 3E/BA, the accounts (QV700): options, the write-only change
// and login requests with 256-byte password blocks, the own account, the
// roles (bitmap stored low byte first) and the 21-entry account list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pages/ModeParam3EB5.h"
#include "pages/ModeParam3EB6.h"
#include "pages/ModeParam3EB7.h"
#include "pages/ModeParam3EB8.h"
#include "pages/ModeParam3EB9.h"
#include "pages/ModeParam3EBA.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::ascii;
using adminpage::filled;
using adminpage::hex;

namespace {

// ACC is only a short alias for PAGE_GET, used in the expectAll tables below; as a macro it stays
// defined to the end of this file.
#define ACC PAGE_GET

// kF turns a create function into a ModePageFactory at compile time, so each test passes its
// factory as kF<&P::createModeParam3EBx>.
template <auto Factory>
constexpr ModePageFactory kF = modePageFactory<Factory>;

// A password block as the scrambling routine hands it over: 256 bytes.
std::vector<unsigned char> passwordBlock(unsigned char seed) {
    // Byte k is seed + 7k taken modulo 256. Because 7 is odd, the 256 bytes of one block are all
    // different, and different seeds give different blocks. A setter that writes at the wrong
    // offset or copies too little therefore shows up. With seed 0x11, byte 37 is (17 + 259) mod
    // 256 = 0x14.
    std::vector<unsigned char> b(256);
    for (size_t k = 0; k < b.size(); ++k) {
        b[k] = static_cast<unsigned char>(seed + 7 * k);
    }
    return b;
}

// ---- 3E/B5 account options ----

TEST(ModeParam3EB5, ReadsTheOptions) {
    using P = ModeParam3EB5;
    // The options page is a 2,048-byte body. The password minimum is at 16, where 00 08 gives 8.
    // The session timeout is four big-endian bytes at 20, where 00 00 07 08 gives 0x708 = 1800.
    auto page = adminpage::make<P>(
        kF<&P::createModeParam3EB5>,
        adminpage::subpageBody(0xB5, 2048, {{16, hex("00 08")}, {20, hex("00 00 07 08")}}),
        "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P>(*page, {
                                      {ACC(getSize()), 2048},
                                      {ACC(getPasswdMinCount()), 8},
                                      {ACC(getSessionTimeout()), 1800},
                                  });
    // With all four timeout bytes set to FF, the getter must return -1, which is 0xFFFFFFFF read
    // as a signed 32-bit int.
    auto ones =
        adminpage::make<P>(kF<&P::createModeParam3EB5>,
                           adminpage::subpageBody(0xB5, 2048, {{20, hex("FF FF FF FF")}}), "QV700");
    EXPECT_EQ(ones->getSessionTimeout(), -1);
    // Checks which class the factory builds for subpage 0xB5 on the QV700 models;
    // ModeParam3EB5QV700 is expected for each of them.
    adminpage::expectChoice(kF<&P::createModeParam3EB5>, 0xB5,
                            adminpage::everyQV700(typeid(ModeParam3EB5QV700)));
}

// ---- 3E/B6 account change ----

TEST(ModeParam3EB6, SettersChangeExactlyTheirBytes) {
    using P = ModeParam3EB6;
    // The three blocks are static because the setter lambdas capture nothing, and a captureless
    // lambda can only use locals with static storage. The 256-character ID fills its field
    // exactly.
    static const std::vector<unsigned char> kNew = passwordBlock(0x11);
    static const std::vector<unsigned char> kOld = passwordBlock(0x80);
    static const std::string kFullID(256, 'u');
    // Every setter row gets a fresh page. Bytes 32 to 287, the user ID field, are preset to 0xEE,
    // so the NULs that setUserID writes as padding count as changed bytes instead of matching
    // zeros already there.
    auto make = [] {
        return adminpage::make<P>(kF<&P::createModeParam3EB6>,
                                  adminpage::subpageBody(0xB6, 1024, {{32, filled(256, 0xEE)}}),
                                  "QV700");
    };
    EXPECT_EQ(make()->getSize(), 1024);
    // The expected ID field is "admin" followed by 251 NULs, 256 bytes in all.
    std::vector<unsigned char> idBytes = ascii("admin");
    idBytes.resize(256, 0);
    // Field layout traced by the rows: change mode at 16, password-change flag at 17, enable at
    // 18, user ID at 32 to 287, new password at 288 to 543, old password at 544 to 799, role at
    // 800, and new-password length at 804. Only the low byte of 0x101 lands at 17. The length 300
    // is written big-endian as 01 2C.
    pagetest::expectSetters<P>(
        make,
        {
            {"setChangeMode", [](P &p) { return p.setChangeMode(2); }, 0, {{16, hex("02")}}},
            {"setPasswdChangeValid",
             [](P &p) { return p.setPasswdChangeValid(0x101); },
             0,
             {{17, hex("01")}}},
            {"setAccountEnable", [](P &p) { return p.setAccountEnable(1); }, 0, {{18, hex("01")}}},
            {"setUserID pads with NULs",
             [](P &p) { return p.setUserID("admin"); },
             0,
             {{32, idBytes}}},
            {"setUserID of 256 characters: no terminator",
             [](P &p) { return p.setUserID(kFullID.c_str()); },
             0,
             {{32, ascii(kFullID.c_str())}}},
            {"setNewPassword 256 bytes",
             [](P &p) { return p.setNewPassword(kNew.data()); },
             0,
             {{288, kNew}}},
            {"setOldPassword 256 bytes",
             [](P &p) { return p.setOldPassword(kOld.data()); },
             0,
             {{544, kOld}}},
            {"setAccountRole", [](P &p) { return p.setAccountRole(3); }, 0, {{800, hex("03")}}},
            {"setNewPasswordLen(300)",
             [](P &p) { return p.setNewPasswordLen(300); },
             0,
             {{804, hex("01 2C")}}},
        });
    // A body that ends inside the old password: that block is refused whole,
    // a text is cut to fit.
    auto shortPage = adminpage::make<P>(
        kF<&P::createModeParam3EB6>,
        adminpage::truncated(adminpage::subpageBody(0xB6, 1024, {}), 600), "QV700");
    // The short page keeps only bytes 0 to 599. The old password needs 544 to 799, so the setter
    // must return -1 and leave every byte as it was.
    pagetest::expectSetter<P>(*shortPage, [](P &p) { return p.setOldPassword(kOld.data()); }, -1,
                              {});
    // The length field at 804 also lies past byte 599, so this setter is refused too.
    pagetest::expectSetter<P>(*shortPage, [](P &p) { return p.setNewPasswordLen(1); }, -1, {});
    adminpage::expectChoice(kF<&P::createModeParam3EB6>, 0xB6,
                            adminpage::everyQV700(typeid(ModeParam3EB6QV700)));
}

// ---- 3E/B7 login ----

TEST(ModeParam3EB7, SettersChangeExactlyTheirBytes) {
    using P = ModeParam3EB7;
    // These are static for the captureless lambdas, as above. The 200-character message is longer
    // than the 127-byte audit field.
    static const std::vector<unsigned char> kPassword = passwordBlock(0x42);
    static const std::string kLongMsg(200, 'm');
    // The 128 bytes of 0xEE from 536 cover the 127-byte message field at 536 to 662 plus the one
    // byte after it.
    auto make = [] {
        return adminpage::make<P>(kF<&P::createModeParam3EB7>,
                                  adminpage::subpageBody(0xB7, 1024, {{536, filled(128, 0xEE)}}),
                                  "QV700");
    };
    // The expected result of the long message is its first 127 'm' characters and nothing more.
    std::vector<unsigned char> msg = ascii(std::string(127, 'm').c_str());
    // "start" padded with 122 NULs fills the 127-byte field.
    std::vector<unsigned char> shortMsg = ascii("start");
    shortMsg.resize(127, 0);
    // The login user ID is at 20 and the 256-byte password follows it at 276 = 20 + 256. For
    // "operator" only its eight characters are listed as changed bytes.
    pagetest::expectSetters<P>(
        make,
        {
            {"setMode", [](P &p) { return p.setMode(2); }, 0, {{16, hex("02")}}},
            {"setAuditLogValid", [](P &p) { return p.setAuditLogValid(2); }, 0, {{17, hex("02")}}},
            {"setUserID",
             [](P &p) { return p.setUserID("operator"); },
             0,
             {{20, ascii("operator")}}},
            {"setPassword 256 bytes",
             [](P &p) { return p.setPassword(kPassword.data()); },
             0,
             {{276, kPassword}}},
            // Cut to its first 127 characters; byte 663 after the field kept.
            {"setAuditLogMsg longer than 127",
             [](P &p) { return p.setAuditLogMsg(kLongMsg.c_str()); },
             0,
             {{536, msg}}},
            {"setAuditLogMsg pads with NULs",
             [](P &p) { return p.setAuditLogMsg("start"); },
             0,
             {{536, shortMsg}}},
        });
    adminpage::expectChoice(kF<&P::createModeParam3EB7>, 0xB7,
                            adminpage::everyQV700(typeid(ModeParam3EB7QV700)));
}

// ---- 3E/B8 own account ----

TEST(ModeParam3EB8, ReadsTheOwnAccount) {
    using P = ModeParam3EB8;
    // The operation-auth bytes run from 16, so getOperationAuth(i) reads byte 16 + i. Index 8
    // gives byte 24 = 09, and index 31 gives byte 47 = 0x1F. The role is at 48 (04). The original
    // auth starts at 52, so index 8 gives byte 60 = 0x19. The timeout 00 00 0E 10 at 84 gives
    // 3600.
    auto page = adminpage::make<P>(kF<&P::createModeParam3EB8>,
                                   adminpage::subpageBody(0xB8, 256,
                                                          {{16, hex("01 02 03 04 05 06 07 08 09")},
                                                           {47, hex("1F 04")},
                                                           {52, hex("11 12 13 14 15 16 17 18 19")},
                                                           {84, hex("00 00 0E 10")}}),
                                   "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P>(*page, {
                                      {ACC(getSize()), 256},
                                      {ACC(getOperationAuth(0)), 1},
                                      {ACC(getOperationAuth(8)), 9},
                                      {ACC(getOperationAuth(31)), 0x1F},
                                      {ACC(getRole()), 4},
                                      {ACC(getOriginalOperationAuth(0)), 0x11},
                                      {ACC(getOriginalOperationAuth(8)), 0x19},
                                      {ACC(getSessionTimeout()), 3600},
                                  });
    adminpage::expectChoice(kF<&P::createModeParam3EB8>, 0xB8,
                            adminpage::everyQV700(typeid(ModeParam3EB8QV700)));
}

// ---- 3E/B9 roles ----

TEST(ModeParam3EB9, BitmapIsStoredLowByteFirst) {
    using P = ModeParam3EB9;
    struct Case {
        const char *bytes;
        int bitmap;
    };
    // The bitmap is the two bytes at 18, with the first byte low. "05 00" gives 5, "00 01" gives
    // 0x0100 = 256, and "FF 80" gives 0x80FF.
    for (const Case &c : {Case{"05 00", 5}, Case{"00 01", 256}, Case{"FF 80", 0x80FF}}) {
        auto page =
            adminpage::make<P>(kF<&P::createModeParam3EB9>,
                               adminpage::subpageBody(0xB9, 5632, {{18, hex(c.bytes)}}), "QV700");
        EXPECT_EQ(page->getRoleValidIndex(), c.bitmap) << c.bytes;
    }
}

TEST(ModeParam3EB9, ReadsRoleNames) {
    using P = ModeParam3EB9;
    const std::string full(256, 'r');
    // Role names are 256-byte slots from 20, so name i starts at 20 + 256 i. Name 20 starts at
    // 5,140.
    auto page = adminpage::make<P>(
        kF<&P::createModeParam3EB9>,
        adminpage::subpageBody(
            0xB9, 5632, {{20, ascii("Storage Admin")}, {20 + 256 * 20, ascii(full.c_str())}}),
        "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getSize(), 5632);
    // The buffer has one byte more than a full name and is filled with 'x'. A 256-character name
    // therefore compares equal only if the getter writes the terminator itself.
    char name[257];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(page->getRoleName(0, name), 0);
    EXPECT_STREQ(name, "Storage Admin");
    EXPECT_EQ(page->getRoleName(20, name), 0);  // the last name ends at 5,395
    EXPECT_EQ(std::string(name), full);
    EXPECT_EQ(page->getRoleName(22, name), -1);  // starts at 5,652, beyond the body
    // On failure the getter leaves an empty string rather than the earlier name.
    EXPECT_STREQ(name, "");
    adminpage::expectChoice(kF<&P::createModeParam3EB9>, 0xB9,
                            adminpage::everyQV700(typeid(ModeParam3EB9QV700)));
}

// ---- 3E/BA account list ----

TEST(ModeParam3EBA, ReadsTwentyOneEntries) {
    using P = ModeParam3EBA;
    // Account entries are 384 bytes apart from 16: entry 20 is at 16 + 20 × 384 = 7,696. Each
    // entry holds a 256-byte ID, then type, valid, role, one unread byte and enable at +256 to
    // +260, then all sessions at +273 and modify sessions at +274. For entry 0, "01 01 02 00 01"
    // gives type 1, valid 1, role 2 and enable 1.
    const std::string full(256, 'a');
    auto page = adminpage::make<P>(
        kF<&P::createModeParam3EBA>,
        adminpage::subpageBody(0xBA, 8080,
                               {
                                   {16, ascii("root")},
                                   {272, hex("01 01 02 00 01")},
                                   {289, hex("03 01")},
                                   {7696, ascii(full.c_str())},  // entry 20
                                   {7952, hex("02 01 05 00 00")},
                                   {7969, hex("04 02")},  // modify sessions at 7,970
                               }),
        "QV700");
    ASSERT_NE(page, nullptr);
    // Entry 21 would start at 16 + 21 × 384 = 8,080, exactly the body size, so it reads -1.
    // getAccountUserIndex(20) gives 20 × 384 = 7,680, the entry's offset without the 16-byte
    // start.
    pagetest::expectAll<P>(*page, {
                                      {ACC(getSize()), 8080},
                                      {ACC(getAccountType(0)), 1},
                                      {ACC(getAccountValid(0)), 1},
                                      {ACC(getAccountRole(0)), 2},
                                      {ACC(getAccountEnable(0)), 1},
                                      {ACC(getAccountAllSession(0)), 3},
                                      {ACC(getAccountModifySession(0)), 1},
                                      {ACC(getAccountValid(1)), 0},
                                      {ACC(getAccountType(20)), 2},
                                      {ACC(getAccountValid(20)), 1},
                                      {ACC(getAccountRole(20)), 5},
                                      {ACC(getAccountAllSession(20)), 4},
                                      {ACC(getAccountModifySession(20)), 2},
                                      {ACC(getAccountValid(21)), -1},  // beyond the 21 entries
                                      {ACC(getAccountUserIndex(20)), 7680},
                                  });
    char id[257];
    // The 257-byte buffer is filled with 'x', the same check as for the role names: the
    // 256-character ID at entry 20 only matches if the getter terminates it.
    std::memset(id, 'x', sizeof id);
    EXPECT_EQ(page->getAccountUserID(0, id), 0);
    EXPECT_STREQ(id, "root");
    EXPECT_EQ(page->getAccountUserID(20, id), 0);  // 256 characters, no terminator in the page
    EXPECT_EQ(std::string(id), full);
    // Entry 21 lies outside the body, so the call returns -1 and leaves an empty string.
    EXPECT_EQ(page->getAccountUserID(21, id), -1);
    EXPECT_STREQ(id, "");
    adminpage::expectChoice(kF<&P::createModeParam3EBA>, 0xBA,
                            adminpage::everyQV700(typeid(ModeParam3EBAQV700)));
}

}  // namespace
