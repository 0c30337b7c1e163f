// The request sequence of the five initiator and CHAP-user functions: a null
// record is refused before the unit is resolved, models other than QV700 with
// 279, a microprogram without the iSCSI function with 257, an array (or port)
// without iSCSI with 4213; none of them reaches the array's pages.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/iSCSISlotArray.h"

namespace {

using namespace iscsitest;

// Owns one heap record per function under test, so each lambda in functions() can hand over a real
// pointer unless the case asks for a null one; the unique_ptrs free them when the Records goes out
// of scope.
struct Records {
    std::unique_ptr<QViSCSIInitiatorInformationAll> initiators{new QViSCSIInitiatorInformationAll};
    std::unique_ptr<QViSCSIInitiatorPortInfo> initiatorPort{new QViSCSIInitiatorPortInfo};
    std::unique_ptr<QViSCSILoginInitiatorInformationAll> logins{
        new QViSCSILoginInitiatorInformationAll};
    std::unique_ptr<QViSCSICHAPUserInformationAll> users{new QViSCSICHAPUserInformationAll};
    std::unique_ptr<QViSCSICHAPUserPortInfo> userPort{new QViSCSICHAPUserPortInfo};
    // Only the two port records that the Set functions take as input are zeroed; the three records
    // given to the Get functions are left as allocated.
    Records() {
        std::memset(initiatorPort.get(), 0, sizeof *initiatorPort);
        std::memset(userPort.get(), 0, sizeof *userPort);
    }
};

// One row of the table: the function name, whether it spans every port, and a lambda that calls
// it.
struct Function {
    const char *name;
    // The flag picks the 4213 message WithoutISCSIPorts expects: the all-port functions report the
    // unequipped message, the one-port Set functions name CTL 0, Port 0.
    bool allPorts;  // runs step 8 ("iSCSI Port is unequipped.")
    // The call on unit `unit`, with a null record when `null`.
    std::function<int(Records &, const char *unit, bool null)> call;
};

// Built once on first use as a function-local static, so every test shares the same five rows;
// each lambda passes nullptr as the second argument, and the Set lambdas pass controller 0 and
// port 0.
const std::vector<Function> &functions() {
    static const std::vector<Function> list = {
        {"QV_GetiSCSIInitiatorInformationAll", true,
         [](Records &r, const char *u, bool null) {
             return QV_GetiSCSIInitiatorInformationAll(u, nullptr,
                                                       null ? nullptr : r.initiators.get());
         }},
        {"QV_SetiSCSIInitiatortInformation", false,
         [](Records &r, const char *u, bool null) {
             return QV_SetiSCSIInitiatortInformation(u, nullptr, 0, 0,
                                                     null ? nullptr : r.initiatorPort.get());
         }},
        {"QV_GetiSCSILoginInitiatorInformationAll", true,
         [](Records &r, const char *u, bool null) {
             return QV_GetiSCSILoginInitiatorInformationAll(u, nullptr,
                                                            null ? nullptr : r.logins.get());
         }},
        {"QV_GetiSCSICHAPUserInformationAll", true,
         [](Records &r, const char *u, bool null) {
             return QV_GetiSCSICHAPUserInformationAll(u, nullptr, null ? nullptr : r.users.get());
         }},
        {"QV_SetiSCSICHAPUserInformation", false,
         [](Records &r, const char *u, bool null) {
             return QV_SetiSCSICHAPUserInformation(u, nullptr, 0, 0,
                                                   null ? nullptr : r.userPort.get());
         }},
    };
    return list;
}

class ISCSISlotFrameTest : public ISCSISlotArrayTest {
  protected:
    // Each function gives rc(f) with message(f) and its exit line, and the
    // array's pages are neither read nor written.
    void expectEach(const char *unit, bool null, std::function<int(const Function &)> rc,
                    std::function<std::string(const Function &)> message) {
        // Hands the table to the base-class template, with Records as the type it builds for each
        // call.
        expectEachGives<Records>(functions(), unit, null, rc, message);
    }
};

// The unit "nosuch" is never registered, so getting 258 for every function, and not a unit error,
// shows that the null check comes first; controller 0 also sees no exchange.
TEST_F(ISCSISlotFrameTest, NullRecordsAreRefusedBeforeTheUnitIsResolved) {
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}));
    expectEach(
        "nosuch", true, [](const Function &) { return 258; },
        [](const Function &) { return std::string("Invalid Parameter : info = NULL"); });
    EXPECT_TRUE(dialogues(0).empty());

    const char *unit = "nosuch";
    // Drops the earlier lines, so newLogLines returns only what this one call logs.
    forgetLog();
    EXPECT_EQ(QV_SetiSCSICHAPUserInformation(unit, nullptr, 1, 3, nullptr), 258);
    // The Execute line gives the unit as a word, then the second argument, ctl 1, port 3 and the
    // null record as eight hex digits each; 0x00000102 is 258.
    const std::vector<std::string> want = {
        " QV_SetiSCSICHAPUserInformation Execute " + word(unit) +
            " 0x00000000 0x00000001 0x00000003 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetiSCSICHAPUserInformation Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), want);
}

TEST_F(ISCSISlotFrameTest, ModelsOtherThanQV700Are279) {
    expectEachRefusedOnQV600<Records>(functions());
}

TEST_F(ISCSISlotFrameTest, WithoutTheISCSIFunction) {
    // Bitmap byte 2 is set to 0xFD, so only bit 0x02 is off, which the 257 message names.
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}, {{2, 0xFD}}));
    expectEach(
        "array1", false, [](const Function &) { return 257; },
        [](const Function &) { return std::string("Unsupported Version : Byte=2,Bit=0x02 OFF"); });
}

TEST_F(ISCSISlotFrameTest, WithoutISCSIPorts) {
    // Port code 1 on every port in place of 3 leaves the array with no iSCSI port.
    start(qv700("QV700", {{{1, 1, -1, -1}, {1, 1, -1, -1}}}));
    expectEach(
        "array1", false, [](const Function &) { return 4213; },
        [](const Function &f) {
            // The all-port functions find no iSCSI port at all, while the one-port Set functions
            // refuse the port they were given, (0,0).
            return std::string(f.allPorts ? "iSCSI Port is unequipped."
                                          : "Not iSCSI Port : CTL = 0, Port = 0");
        });
    // The one-port functions log the port layout with their refusal.
    Records r;
    // Only the one-port refusal is checked for the port-layout line, on a fresh log.
    forgetLog();
    EXPECT_EQ(QV_SetiSCSIInitiatortInformation("array1", nullptr, 0, 0, r.initiatorPort.get()),
              4213);
    EXPECT_TRUE(newLogHas("Port Mount = 0x"));
}

TEST_F(ISCSISlotFrameTest, SuccessFrame) {
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}));
    // Port (0,1) gets a page 0x93 body, so the Set has a page to read and rewrite.
    putPortPage(0x93, 0, 1, vendorBody(0x93, kInitiatorPageSize));
    Records r;
    // Value 2 in initiator 0's ctrl_flag should reach byte 40 of the stored page.
    r.initiatorPort->initiator[0].ctrl_flag = 2;
    forgetLog();
    const char *name = "array1";
    // A call that succeeds logs its Execute and Exit lines with no Return line between them.
    ASSERT_EQ(QV_SetiSCSIInitiatortInformation(name, nullptr, 0, 1, r.initiatorPort.get()), 0);
    const std::vector<std::string> want = {
        " QV_SetiSCSIInitiatortInformation Execute " + word(name) +
            " 0x00000000 0x00000000 0x00000001 " + word(r.initiatorPort.get()) + " ",
        " QV_SetiSCSIInitiatortInformation Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), want);
    EXPECT_EQ(hexAt(storedPortPage(0x93, 0, 1), 40, 1), "02");
}

}  // namespace
