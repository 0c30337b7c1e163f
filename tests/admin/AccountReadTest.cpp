// Account reads against the simulated array: the account list (page 3E/BA,
// 8,080 bytes, 21 slots of 384 bytes at 16), the roles (3E/B9, 5,632 bytes,
// bitmap 18-19 low byte first, names of 256 at 20), the own rights (3E/B8,
// 256 bytes: rights 16+i, role 48, original rights 52+i, time-out 84-87) and
// the account options (3E/B5, 2,048 bytes: minimum length 16-17, time-out
// 20-23). The records never fill past their tables whatever the unit page
// reports (AddressSanitizer watches).
#include <string>
#include <vector>

#include "features/admin/QVAccountReadConverters.h"
#include "tests/admin/AccountAdminArray.h"

namespace {

using namespace admintest;

constexpr int kOptionPage = 0xB5;
constexpr int kOwnPage = 0xB8;
constexpr int kRolePage = 0xB9;
constexpr int kListPage = 0xBA;
constexpr std::size_t kOptionSize = 2048;
constexpr std::size_t kOwnSize = 256;
constexpr std::size_t kRoleSize = 5632;
// 8080 is 16 plus 21 times 384: a 16-byte head and the 21 slots.
constexpr std::size_t kListSize = 8080;

// Slot s of the account list: ID, type, valid flag, role, enable and the two
// session counts.
struct Slot {
    int slot;
    std::string id;
    std::uint8_t type, role, enable, all, modify;
};

// Slot s starts at 16 + 384 * s, so slot 5 starts at 1936. The ID takes 256 bytes, followed by the
// type at +256, the valid flag 01 at +257, the role at +258, the enable at +260 and the counts at
// +273 and +274.
Bytes listPage(const std::vector<Slot> &slots, std::vector<int> invalid = {}) {
    Bytes body = vendorBody(kListPage, kListSize);
    for (const Slot &s : slots) {
        const std::size_t at = 16 + 384 * static_cast<std::size_t>(s.slot);
        body = patched(body, {{at, paddedText(s.id, 256)},
                              {at + 256, Bytes{s.type, 0x01, s.role}},
                              {at + 260, Bytes{s.enable}},
                              {at + 273, Bytes{s.all, s.modify}}});
    }
    // Invalid slots get an ID and flag 02 at +257, so data alone does not make a slot count.
    for (int i : invalid) {  // a slot with data but not valid
        const std::size_t at = 16 + 384 * static_cast<std::size_t>(i);
        body = patched(body, {{at, ascii("stale")}, {at + 257, hex("02")}});
    }
    return body;
}

// The own-rights page: rights 1..9 (the original ones 0x11..0x19), role 5,
// the session time-out, right 3 as given.
Bytes ownPage(std::uint8_t right3, const Bytes &timeout = hex("00 00 00 0A")) {
    // Rights are bytes 16-24: 01 02 03, right3 at 19, then 05 to 09, with 0A at 25 past the nine.
    // The originals 0x11-0x19 run from 52, role 05 sits at 48, and the four-byte time-out at 84
    // defaults to 10.
    return vendorBody(kOwnPage, kOwnSize,
                      {{16, hex("01 02 03")}, {19, Bytes{right3}}, {20, hex("05 06 07 08 09 0A")},
                       {48, hex("05")},
                       {52, hex("11 12 13 14 15 16 17 18 19 1A")},
                       {84, timeout}});
}

class AccountReadTest : public AccountArrayTest {};

// The password fields must stay zero, because the list never reports them.
void expectSlot(const QVAccountInfo &e, const Slot &s) {
    EXPECT_EQ(std::string(e.account_base_info.user_id), s.id);
    EXPECT_EQ(e.account_base_info.account_type, s.type);
    EXPECT_EQ(e.account_base_info.role, s.role);
    EXPECT_EQ(e.account_base_info.account_enable, s.enable);
    EXPECT_EQ(e.account_base_info.set_passwd, 0);
    EXPECT_EQ(e.account_base_info.passwd[0], 0);
    EXPECT_EQ(e.number_session, s.all);
    EXPECT_EQ(e.modify_session, s.modify);
}

TEST_F(AccountReadTest, ListFillsValidSlotsInOrder) {
    const std::vector<Slot> slots = {
        {0, "admin", 1, 1, 1, 2, 1},
        {5, "operator5", 2, 3, 0, 0, 0},
        {7, std::string(256, 'x'), 3, 200, 1, 9, 4},
    };
    startQV700();
    putPage(kListPage, listPage(slots, {1, 6}));
    QVSessionInfo session = callerSession();
    QVAccountInfoList list;
    // Filling with 0xEE exposes any entry the read neither clears nor fills.
    std::memset(&list, 0xEE, sizeof list);
    ASSERT_EQ(QV_GetAccountInformation("array1", &session, &list), 0);
    // Slots 0, 5 and 7 are valid, while the stale slots 1 and 6 and the empty slots are skipped;
    // the valid ones pack into entries 0-2 in slot order.
    ASSERT_EQ(list.regist_account_count, 3);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        expectSlot(list.account_info[i], slots[i]);
    }
    EXPECT_EQ(list.account_info[3].account_base_info.user_id[0], 0) << "the rest is cleared";
    EXPECT_EQ(list.account_info[20].number_session, 0);
}

// The account count of the unit page bounds the slots visited; a count past
// the page's 21 slots fills at most 21 entries.
TEST_F(AccountReadTest, ListLimits) {
    std::vector<Slot> all;
    for (int i = 0; i < 21; ++i) {
        all.push_back({i, "user" + std::to_string(i), 1, static_cast<std::uint8_t>(i + 1), 1,
                       static_cast<std::uint8_t>(i), 0});
    }
    // The last slot holds values unlike the others, so reaching entry 20 can be seen.
    const Slot last = {20, "last-slot", 4, 0x7F, 1, 0xFE, 0xFD};
    all[20] = last;
    struct Case {
        int limit;
        int count;
    };
    // accountProfile stores the limit high byte first: 300 as 01 2C, 40 as 00 28. Limits past 21
    // stop at the page's 21 slots, 8 visits slots 0-7, and 0 visits none.
    const Case cases[] = {{40, 21}, {21, 21}, {8, 8}, {0, 0}, {300, 21}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        AccountLimits limits;
        limits.accounts = c.limit;
        startQV700(limits);
        putPage(kListPage, listPage(all));
        QVSessionInfo session = callerSession();
        QVAccountInfoList list;
        ASSERT_EQ(QV_GetAccountInformation("array1", &session, &list), 0);
        EXPECT_EQ(list.regist_account_count, c.count);
        // Entry 20 is filled only when every slot was visited.
        if (c.count == 21) {
            expectSlot(list.account_info[20], last);
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(AccountReadTest, RolesFromTheBitmap) {
    struct Case {
        int roles;
        bool role15;
    };
    // The role limit decides whether index 15 is reached: 16 and 255 reach it, while 15 covers
    // 0-14 only.
    const Case cases[] = {{16, true}, {15, false}, {255, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.roles);
        AccountLimits limits;
        limits.roles = c.roles;
        limits.resources = 200;
        startQV700(limits);
        // The bitmap 05 80, read low byte first, is 0x8005: roles 0, 2 and 15 are valid, and role
        // 1 has a name but no bit.
        putPage(kRolePage, vendorBody(kRolePage, kRoleSize,
                                      {{18, hex("05 80")},
                                       {20, ascii("Administrator")},
                                       {20 + 256, ascii("not defined")},
                                       {20 + 2 * 256, Bytes(256, 'r')},
                                       {20 + 15 * 256, ascii("Monitor")}}));
        QVSessionInfo session = callerSession();
        QVAccountRoleInformation roles;
        std::memset(&roles, 0xEE, sizeof roles);
        ASSERT_EQ(QV_GetQVAccountRoleInformation("array1", &session, &roles), 0);
        EXPECT_EQ(roles.role_valid_index, 0x8005);
        EXPECT_EQ(std::string(roles.role_info[0].role_name), "Administrator");
        EXPECT_EQ(std::string(roles.role_info[1].role_name), "") << "not in the bitmap";
        EXPECT_EQ(std::string(roles.role_info[2].role_name), std::string(256, 'r'));
        EXPECT_EQ(std::string(roles.role_info[15].role_name), c.role15 ? "Monitor" : "");
        // Entry 31 lies past any role put on the page and is cleared despite the 0xEE fill.
        EXPECT_EQ(roles.role_info[31].role_name[0], 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(AccountReadTest, OwnRights) {
    struct Case {
        int resources;
        int filled;
    };
    // The resource limit bounds the rights copied: 9 and 4 fill that many, and 200 fills 9.
    const Case cases[] = {{9, 9}, {4, 4}, {200, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.resources);
        AccountLimits limits;
        limits.resources = c.resources;
        startQV700(limits);
        putPage(kOwnPage, ownPage(0x04));
        QVSessionInfo session = callerSession();
        OwnUserPermission own;
        std::memset(&own, 0xEE, sizeof own);
        ASSERT_EQ(QV_GetOwnUserPermission("array1", &session, &own), 0);
        const int rights[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            // Rights past the filled count read 0, so the read clears them over the 0xEE fill.
            EXPECT_EQ(own.operation_auth[i], i < c.filled ? rights[i] : 0);
            EXPECT_EQ(own.original_operation_auth[i], i < c.filled ? 0x11 + i : 0);
        }
        EXPECT_EQ(own.role, 5);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// 0x1052400 from the page becomes 257; a controller that is not ready lets
// the read go on without the gate.
TEST_F(AccountReadTest, OwnRightsSpecialCodes) {
    startQV700();
    QVSessionInfo session = callerSession();
    OwnUserPermission own;
    std::memset(&own, 0xEE, sizeof own);
    EXPECT_EQ(QV_GetOwnUserPermission("array1", &session, &own), 257) << "no page 3E/B8";
    EXPECT_EQ(own.role, static_cast<int>(0xEEEEEEEE)) << "a failed read leaves the record";
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    startQV700(AccountLimits(), false);
    putPage(kOwnPage, ownPage(0x04));
    // Management is off and the unit page reports not ready, yet the read completes and logs no
    // version refusal.
    sim_->inject(0, arraysim::Fault::notReady29501().forPage(0x33));
    EXPECT_EQ(QV_GetOwnUserPermission("array1", &session, &own), 0);
    EXPECT_EQ(own.role, 5);
    EXPECT_FALSE(logHas("Unsupported Version"));
    EXPECT_EQ(reads(kOwnPage).size(), 1u);
}

TEST_F(AccountReadTest, OptionsFollowRightThree) {
    // Minimum length 00 08 is 8 and time-out 00 00 01 2C is 300, both high byte first.
    const Bytes optionPage =
        vendorBody(kOptionPage, kOptionSize, {{16, hex("00 08")}, {20, hex("00 00 01 2C")}});
    struct Case {
        const char *what;
        std::uint8_t right3;
        Bytes timeout;
        int minLength, sessionTimeout, keepAlive;
        std::size_t optionReads;
    };
    // Without right 3, the minimum length is 0 and the time-out comes from the own page (10,
    // keep-alive 300). With right 3, both come from the option page (8 and 300, keep-alive 9000).
    // In each row the keep-alive is 30 times the time-out.
    const Case cases[] = {
        {"no right 3: own time-out", 0, hex("00 00 00 0A"), 0, 10, 300, 0},
        {"no right 3: zero time-out", 0, hex("00 00 00 00"), 0, 0, 0, 0},
        {"right 3: the option page", 1, hex("00 00 00 0A"), 8, 300, 9000, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700();
        putPage(kOwnPage, ownPage(c.right3, c.timeout));
        putPage(kOptionPage, optionPage);
        QVSessionInfo session = callerSession();
        AccountOption option;
        std::memset(&option, 0xEE, sizeof option);
        ASSERT_EQ(QV_GetAccountOption("array1", &session, &option), 0);
        EXPECT_EQ(option.option_info.password_min_length, c.minLength);
        EXPECT_EQ(option.option_info.session_timeout, c.sessionTimeout);
        EXPECT_EQ(option.additional_info.keep_alive_time, c.keepAlive);
        // The own page is read once in every row; the option page only with right 3.
        EXPECT_EQ(reads(kOwnPage).size(), 1u);
        EXPECT_EQ(reads(kOptionPage).size(), c.optionReads);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A failed own-rights read ends the call with its code unchanged and no
// option read; a failed option read returns its code.
TEST_F(AccountReadTest, OptionFailures) {
    QVSessionInfo session = callerSession();
    AccountOption option;
    std::memset(&option, 0xEE, sizeof option);

    startQV700();
    putPage(kOwnPage, ownPage(0x01));
    putPage(kOptionPage, vendorBody(kOptionPage, kOptionSize));
    // The own-rights read fails with kUnknownRequestCode, which the option call returns as is,
    // whereas QV_GetOwnUserPermission turned a missing own page into 257.
    sim_->inject(0, arraysim::Fault::checkCondition(5, 0x24, 0).forPage(0x3E, 0xB8));
    EXPECT_EQ(QV_GetAccountOption("array1", &session, &option), kUnknownRequestCode);
    EXPECT_TRUE(reads(kOptionPage).empty());
    // The failed call leaves the 0xEE fill in place.
    EXPECT_EQ(option.additional_info.keep_alive_time, static_cast<int>(0xEEEEEEEE));
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    startQV700();
    // Right 3 leads to the option page, whose absence gives kUnknownRequestCode after one read.
    putPage(kOwnPage, ownPage(0x01));  // right 3, but no option page
    EXPECT_EQ(QV_GetAccountOption("array1", &session, &option), kUnknownRequestCode);
    EXPECT_EQ(reads(kOptionPage).size(), 1u);
}

TEST_F(AccountReadTest, KeepAliveHelpers) {
    EXPECT_EQ(QVAccountOptionConverter::computeKeepAliveTime(10), 300);
    EXPECT_EQ(QVAccountOptionConverter::computeKeepAliveTime(0), 0);
    ClosedAccountOption closed = {7};
    AccountOption option;
    std::memset(&option, 0xEE, sizeof option);
    // A closed option gives minimum length 0, its time-out 7 and keep-alive 210, which is 30 times
    // 7.
    QVAccountOptionConverter::setAccountOption(&option, &closed);
    EXPECT_EQ(option.option_info.password_min_length, 0);
    EXPECT_EQ(option.option_info.session_timeout, 7);
    EXPECT_EQ(option.additional_info.keep_alive_time, 210);
}

// NULL records and a QV600 are refused before any exchange.
TEST_F(AccountReadTest, FrameRefusals) {
    QVSessionInfo session = callerSession();
    QVAccountInfoList list;
    QVAccountRoleInformation roles;
    OwnUserPermission own;
    AccountOption option;
    start("QV600");
    forgetLog();
    EXPECT_EQ(QV_GetAccountInformation("array1", &session, &list), 279);
    EXPECT_EQ(QV_GetQVAccountRoleInformation("array1", &session, &roles), 279);
    EXPECT_EQ(QV_GetOwnUserPermission("array1", &session, &own), 279);
    EXPECT_EQ(QV_GetAccountOption("array1", &session, &option), 279);
    EXPECT_TRUE(logHas("Unsupported Device"));
    EXPECT_EQ(QV_GetAccountInformation("array1", &session, nullptr), 258);
    EXPECT_EQ(QV_GetQVAccountRoleInformation("array1", &session, nullptr), 258);
    EXPECT_EQ(QV_GetOwnUserPermission("array1", &session, nullptr), 258);
    EXPECT_EQ(QV_GetAccountOption("array1", &session, nullptr), 258);
    EXPECT_TRUE(logHas(" < Return = 0x00000102 >: Invalid Parameter : info = NULL"));
    // Neither refusal exchanged anything with the array.
    EXPECT_TRUE(dialogues(0).empty());
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    startQV700(AccountLimits(), false);
    // With management off, both calls refuse with 257 before reading the list or the own page.
    EXPECT_EQ(QV_GetAccountInformation("array1", &session, &list), 257);
    EXPECT_EQ(QV_GetAccountOption("array1", &session, &option), 257);
    EXPECT_TRUE(reads(kListPage).empty());
    EXPECT_TRUE(reads(kOwnPage).empty());
}

}  // namespace
