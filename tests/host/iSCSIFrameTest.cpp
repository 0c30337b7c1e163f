// The request sequence of the twelve iSCSI functions: a null record (or a bad
// controller, port or security value) is refused before the unit is resolved,
// models other than QV700 with 279, a microprogram without the iSCSI function
// with 257, an array (or port) without iSCSI with 4213; none of them reaches
// the array's pages.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/iSCSIArray.h"

namespace {

using namespace iscsitest;

// The records of the calls, valid for every check the frame makes.
struct Records {
    QViSCSIPortInformation ports;
    std::unique_ptr<QViSCSITargetInformationAll> all{new QViSCSITargetInformationAll};
    QViSCSITargetInfo target;
    DeleteiSCSITarget del;
    QViSNSInformation isns;
    QViSCSIPing ping;
    Records() {
        std::memset(&ports, 0, sizeof ports);
        std::memset(&target, 0, sizeof target);
        std::strcpy(target.target_name, "t1");
        std::strcpy(target.iscsi_name, "iqn.t1");
        target.authmethod = 2;
        std::memset(&del, 0, sizeof del);
        std::memset(&isns, 0, sizeof isns);
        std::memset(&ping, 0, sizeof ping);
    }
};

struct Function {
    const char *name;
    bool allPorts;  // runs step 8 ("iSCSI Port is unequipped.")
    // The call on unit `unit`; `bad` passes a null record, or for the two
    // functions without one a controller of 2 / a security of 2.
    std::function<int(Records &, const char *unit, bool bad)> call;
    const char *badMessage;
};

const std::vector<Function> &functions() {
    static const std::vector<Function> list = {
        {"QV_GetiSCSIPortInformation", true,
         [](Records &r, const char *u, bool bad) {
             return QV_GetiSCSIPortInformation(u, nullptr, bad ? nullptr : &r.ports);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_SetiSCSIPortInformation", true,
         [](Records &r, const char *u, bool bad) {
             return QV_SetiSCSIPortInformation(u, nullptr, bad ? nullptr : &r.ports);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_GetiSCSITargetInformationAll", true,
         [](Records &r, const char *u, bool bad) {
             return QV_GetiSCSITargetInformationAll(u, nullptr, bad ? nullptr : r.all.get());
         },
         "Invalid Parameter : info = NULL"},
        {"QV_CreateiSCSITarget", false,
         [](Records &r, const char *u, bool bad) {
             return QV_CreateiSCSITarget(u, nullptr, 0, 0, 1, bad ? nullptr : &r.target);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_ChangeiSCSITarget", false,
         [](Records &r, const char *u, bool bad) {
             return QV_ChangeiSCSITarget(u, nullptr, 0, 0, 1, bad ? nullptr : &r.target);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_DeleteiSCSITarget", false,
         [](Records &r, const char *u, bool bad) {
             return QV_DeleteiSCSITarget(u, nullptr, 0, 0, bad ? nullptr : &r.del);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_InitiSCSITarget", false,
         [](Records &, const char *u, bool bad) {
             return QV_InitiSCSITarget(u, nullptr, bad ? 2 : 0, 0);
         },
         "Invalid Parameter : ctl = 2"},
        {"QV_ChangeiSCSITargetSecurity", false,
         [](Records &, const char *u, bool bad) {
             return QV_ChangeiSCSITargetSecurity(u, nullptr, 0, 0, bad ? 2 : 1);
         },
         "Invalid Parameter : security = 2"},
        {"QV_GetiSNSInformation", true,
         [](Records &r, const char *u, bool bad) {
             return QV_GetiSNSInformation(u, nullptr, bad ? nullptr : &r.isns);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_SetiSNSInformation", true,
         [](Records &r, const char *u, bool bad) {
             return QV_SetiSNSInformation(u, nullptr, bad ? nullptr : &r.isns);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_RequestiSCSIPing", true,
         [](Records &r, const char *u, bool bad) {
             return QV_RequestiSCSIPing(u, nullptr, bad ? nullptr : &r.ping);
         },
         "Invalid Parameter : info = NULL"},
        {"QV_GetiSCSIPingStatus", true,
         [](Records &r, const char *u, bool bad) {
             return QV_GetiSCSIPingStatus(u, nullptr, bad ? nullptr : &r.ping);
         },
         "Invalid Parameter : info = NULL"},
    };
    return list;
}


class ISCSIFrameTest : public ISCSIArrayTest {
  protected:
    // Each of the twelve functions gives rc with message and its exit line,
    // and no page of the array is read or written.
    void expectEach(const char *unit, bool bad, std::function<int(const Function &)> rc,
                    std::function<std::string(const Function &)> message) {
        expectEachGives<Records>(functions(), unit, bad, rc, message);
    }
};

TEST_F(ISCSIFrameTest, BadArgumentsAreRefusedBeforeTheUnitIsResolved) {
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}));
    // "nosuch" is not registered: the refusal comes first (not 4).
    expectEach(
        "nosuch", true, [](const Function &) { return 258; },
        [](const Function &f) { return std::string(f.badMessage); });
    EXPECT_TRUE(dialogues(0).empty());

    const char *unit = "nosuch";
    forgetLog();
    EXPECT_EQ(QV_GetiSNSInformation(unit, nullptr, nullptr), 258);
    const std::vector<std::string> want = {
        " QV_GetiSNSInformation     Execute " + word(unit) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetiSNSInformation     Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), want);
}

TEST_F(ISCSIFrameTest, ModelsOtherThanQV700Are279) {
    expectEachRefusedOnQV600<Records>(functions());
}

TEST_F(ISCSIFrameTest, WithoutTheISCSIFunction) {
    // Byte 2 bit 0x02 off: 257. Creating and changing check the target first,
    // and without the function the array reports no target slots.
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}, {{2, 0xFD}}));
    auto targetCheck = [](const Function &f) {
        return std::string(f.name) == "QV_CreateiSCSITarget" ||
               std::string(f.name) == "QV_ChangeiSCSITarget";
    };
    expectEach(
        "array1", false, [&](const Function &f) { return targetCheck(f) ? 258 : 257; },
        [&](const Function &f) {
            return targetCheck(f) ? std::string("Invalid Parameter : target = 1")
                                  : std::string("Unsupported Version : Byte=2,Bit=0x02 OFF");
        });
}

TEST_F(ISCSIFrameTest, WithoutISCSIPorts) {
    start(qv700("QV700", {{{1, 1, -1, -1}, {1, 1, -1, -1}}}));
    expectEach(
        "array1", false, [](const Function &) { return 4213; },
        [](const Function &f) {
            return std::string(f.allPorts ? "iSCSI Port is unequipped."
                                          : "Not iSCSI Port : ctl = 0, port = 0");
        });
    // The one-port functions log the port layout with their refusal.
    forgetLog();
    EXPECT_EQ(QV_InitiSCSITarget("array1", nullptr, 0, 0), 4213);
    EXPECT_TRUE(newLogHas("Port Mount = 0x"));
}

TEST_F(ISCSIFrameTest, SuccessFrame) {
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}));
    putTargets(0, 1, vendorBody(0x90, kTargetPageSize, {{40, hex("01")}}));
    forgetLog();
    const char *name = "array1";
    ASSERT_EQ(QV_InitiSCSITarget(name, nullptr, 0, 1), 0);
    const std::vector<std::string> want = {
        " QV_InitiSCSITarget        Execute " + word(name) + " 0x00000000 0x00000000 0x00000001 ",
        " QV_InitiSCSITarget        Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), want);
    EXPECT_EQ(hexAt(storedTargets(0, 1), 40, 1), "02");
}

}  // namespace
