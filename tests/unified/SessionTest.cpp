// The QV700 session block: QV_SetIntegrationLU, QV_IntegrationLUInfo2 and
// QV_GetCouplingInfo hand the caller's block to every command they send.
#include <functional>
#include <string>
#include <vector>

#include "tests/unified/UnifiedPages.h"

namespace {

using namespace unifiedtest;

// Shares UnifiedArrayTest's set-up unchanged, so each session case below starts from the same
// simulated array.
class UnifiedSessionTest : public UnifiedArrayTest {};

TEST_F(UnifiedSessionTest, QV700CallsCarryTheCallersBlock) {
    // The QV700 S variant is the model that keeps a session block, so it is the one whose commands
    // can carry it.
    startVariant(variants::kQV700S);
    putVendorPage(0x22, kNoQualifiers, vendorBody(0x22, 16));
    // 16400 bytes is 16 + 32 × 512, room for 512 records of 32 bytes each on page 3E/84; in the
    // same way, 8200 on the next line is 8 + 16 × 512 entries of page 3E/21.
    putVendorPage(0x84, kNoQualifiers, vendorBody(0x84, 16400));
    putVendorPage(0x21, kNoQualifiers, vendorBody(0x21, 8200));
    announceFunctions(false, true);

    QVSessionInfo session;
    // Gives each of the 32 bytes a distinct value from 0x50 to 0x6F, so a block that arrives
    // shifted, cut short or zeroed cannot compare equal to `block`.
    for (int i = 0; i < 32; ++i)
        session.session_id[i] = static_cast<unsigned char>(0x50 + i);
    const Bytes block(session.session_id, session.session_id + 32);

    // A request QV700 accepts: it takes the child from child_lu[0] and refuses any child_count
    // other than 1.
    IntegrationLUSet set = {};
    set.operation = 1;
    set.parent_lun = 1;
    set.child_count = 1;
    set.child_lu[0] = 2;
    // The output records start out zero-filled on the heap; only the session bytes on the wire are
    // checked, not these contents.
    auto info2 = filled<IntegrationLUInfo2>(0);
    auto coupling = filled<CouplingInfo>(0);
    struct Case {
        const char *what;
        std::function<int()> call;
    };
    // The lambdas capture by reference, so every call sends the same `session` object and the
    // results go into the records built above.
    const Case cases[] = {
        {"QV_SetIntegrationLU", [&] { return QV_SetIntegrationLU("array1", &session, &set); }},
        {"QV_IntegrationLUInfo2",
         [&] { return QV_IntegrationLUInfo2("array1", &session, info2.get()); }},
        {"QV_GetCouplingInfo",
         [&] { return QV_GetCouplingInfo("array1", &session, coupling.get()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // `sessions()` and `cdbs()` are compared against each other below, so clearing before each
        // call keeps the two counts to this call's commands.
        clear();
        EXPECT_EQ(c.call(), 0);
        // Without this check, a call that sent no command would pass the next line, because two
        // empty vectors are equal.
        EXPECT_FALSE(sessions().empty());
        // One session entry per command, and every entry equal to the caller's 32 bytes.
        EXPECT_EQ(sessions(), std::vector<Bytes>(cdbs().size(), block));
    }
}

}  // namespace

namespace {

// Shares the array fixture; only the log frame around each call is checked here.
class UnifiedFrameTest : public UnifiedArrayTest {};

// Every function's entry line names its argument words; a null record is
// 258 between the entry and the exit line, with nothing sent.
TEST_F(UnifiedFrameTest, NullRecordsAreRefusedInTheFrame) {
    startVariant(testsupport::volumes::kRE500);
    // `static` lets the capture-less lambdas below name `kName`, because a lambda can use a
    // variable with static storage without capturing it.
    static const char kName[] = "array1";
    const void *none = nullptr;
    // `word` renders a pointer argument the way the entry line prints it; `name` and `null` are
    // the two argument words every case is built from.
    const std::string name = word(static_cast<const void *>(kName));
    const std::string null = word(none);
    struct Case {
        const char *fn;
        std::vector<std::string> words;
        std::function<int()> call;
    };
    // The argument words of each case follow the call's parameter order: the array name, then one
    // null word for each pointer the function takes.
    const Case cases[] = {
        {"QV_SetIntegrationLU",
         {name, null, null},
         [] { return QV_SetIntegrationLU(kName, nullptr, nullptr); }},
        {"QV_IntegrationLUInfo", {name, null}, [] { return QV_IntegrationLUInfo(kName, nullptr); }},
        {"QV_IntegrationLUInfo2",
         {name, null, null},
         [] { return QV_IntegrationLUInfo2(kName, nullptr, nullptr); }},
        {"QV_GetCouplingInfo",
         {name, null, null},
         [] { return QV_GetCouplingInfo(kName, nullptr, nullptr); }},
        {"QV_SetLogicalUnit64", {name, null}, [] { return QV_SetLogicalUnit64(kName, nullptr); }},
        {"QV_SetRG20", {name, null}, [] { return QV_SetRG20(kName, nullptr); }},
        {"QV_SetCouplingLU", {name, null}, [] { return QV_SetCouplingLU(kName, nullptr); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fn);
        // Drops earlier lines, so `newLogLines()` holds only this call's entry and exit lines with
        // nothing between them.
        forgetLog();
        EXPECT_EQ(c.call(), 258);
        EXPECT_EQ(newLogLines(),
                  std::vector<std::string>({entryLine(c.fn, c.words), exitLine(c.fn, 258)}));
    }
    // The loop never calls `clear()`, so this one check covers all seven calls: none of them sent
    // a command.
    EXPECT_TRUE(cdbs().empty());
}

}  // namespace
