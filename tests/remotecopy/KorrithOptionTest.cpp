// The asynchronous Korrith options end to end (page 3E/C1): the read, the
// argument check of the set with its messages, and the bytes the set writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/remotecopy/RemoteCopyPages.h"

namespace {

using namespace remotecopytest;

// Tests the get and set of the asynchronous Korrith options against the simulated 3E/C1 page. The
// read test patches the stored page's cycle time and reads it on the three QV700 models. The set
// test runs a table of option values on the QV700 and compares the logged lines. For a refused
// call it checks that nothing was read or selected. Otherwise it compares the selected body with
// the stored page plus the row's patches.
class KorrithOptionTest : public RemoteCopyTest {
  protected:
    // The page as the array holds it: control flag byte 0x01 (write-only on
    // the array's side), cycle time 300, reserved bytes set.
    Bytes storedOption() const {
        // 01 2C at offset 16 is the cycle time 300. Bytes 9, 10 and 519 lie outside the option
        // fields, and the set rows expect them unchanged in the written body.
        return vendorBody(
            kAsyncOption, kOptionSize,
            {{8, hex("01")}, {9, hex("AA BB")}, {16, hex("01 2C")}, {519, hex("77")}});
    }
};

TEST_F(KorrithOptionTest, ReadGivesTheCycleTime) {
    for (const auto *v : {&variants::kQV700, &variants::kQV700H, &variants::kQV700S}) {
        KorrithAsyncOption info;
        // 0E 10 is 3600. The stored flag byte 01 reads back as ctrl_flag 0.
        ASSERT_NO_FATAL_FAILURE(readPage(*v, patched(storedOption(), {{16, hex("0E 10")}}),
                                         kAsyncOption, "QV_GetKorrithAsyncOption",
                                         QV_GetKorrithAsyncOption, info));
        EXPECT_EQ(info.support_index, 1);
        EXPECT_EQ(info.valid_index, 1);
        EXPECT_EQ(info.ctrl_flag, 0);
        EXPECT_EQ(info.set_index, 0);
        EXPECT_EQ(info.cycle_time, 3600);
    }
}

// Each row: the options given, the result and message, and the bytes the
// page gets (none: nothing is written).
TEST_F(KorrithOptionTest, SetChecksAndWrites) {
    struct Row {
        int flag;
        int setIndex;
        int cycle;
        int result;
        const char *message;
        std::vector<Patch> written;
    };
    // Flags other than 0 and 1 are refused and printed unsigned, so -1 shows as 4294967295. With
    // flag 0, set_index must be 1 and cycle_time must lie in 30..3600. A cycle of -30 prints as
    // 2^32 - 30 = 4294967266.
    const Row rows[] = {
        {2, 1, 300, 258, "Parameter Error : ctrl_flag = 2", {}},
        {-1, 1, 300, 258, "Parameter Error : ctrl_flag = 4294967295", {}},
        // Flag 1 checks nothing else and writes only the flag.
        {1, 7, 5, 0, nullptr, {{8, hex("01")}}},
        {0, 3, 300, 258, "Parameter Error : ctrl_flag = 0, set_index = 0x00000003", {}},
        {0, 0, 300, 258, "Parameter Error : ctrl_flag = 0, set_index = 0x00000000", {}},
        {0,
         static_cast<int>(0x80000001u),
         300,
         258,
         "Parameter Error : ctrl_flag = 0, set_index = 0x80000001",
         {}},
        {0, 1, 29, 258, "Parameter Error : cycle_time = 29", {}},
        {0, 1, 3601, 258, "Parameter Error : cycle_time = 3601", {}},
        {0, 1, -30, 258, "Parameter Error : cycle_time = 4294967266", {}},
        {0, 1, 30, 0, nullptr, {{8, hex("00")}, {16, hex("00 1E")}}},
        {0, 1, 3600, 0, nullptr, {{8, hex("00")}, {16, hex("0E 10")}}},
    };
    startVariant(variants::kQV700);
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.flag) + " " + std::to_string(r.setIndex) + " " +
                     std::to_string(r.cycle));
        // The page is put back before each row, so bytes one row writes never reach the next row's
        // expected body.
        putPage(kVendorPage, storedOption(), kAsyncOption);
        clear();
        forgetLog();
        // The support and valid index of 5 appear in none of the written patches.
        KorrithAsyncOption info = {5, 5, r.flag, r.setIndex, r.cycle};
        const char *name = "array1";
        ASSERT_EQ(QV_SetKorrithAsyncOption(name, nullptr, &info), r.result);
        std::vector<std::string> log = {
            entryLine("QV_SetKorrithAsyncOption", {word(name), word(nullptr), word(&info)})};
        if (r.message != nullptr) {
            log.push_back(errorLine(r.result, r.message));
        }
        log.push_back(exitLine("QV_SetKorrithAsyncOption", r.result));
        EXPECT_EQ(newLogLines(), log);
        // A refused call sends neither a read of the vendor page nor a select.
        if (r.result != 0) {
            EXPECT_TRUE(readCdbs(kVendorPage).empty()) << "refused before the page is read";
            EXPECT_EQ(selectCount(), 0u);
            continue;
        }
        // The expected body is the stored page plus the row's patches. For example, cycle 30
        // writes 00 1E at offset 16 and 00 at the flag byte.
        Bytes want = storedOption();
        for (const Patch &p : r.written) {
            want = patched(want, {p});
        }
        EXPECT_EQ(lastSelectedBody(kVendorPage, kAsyncOption), want);
    }
}

// Models below QV700 get 279 from both get and set, naming device 3 for the QV600 and 2 for the
// RE500, and no command reaches the array.
TEST_F(KorrithOptionTest, OtherModelsRefused) {
    KorrithAsyncOption info = {0, 0, 0, 1, 300};
    startVariant(variants::kQV600);
    EXPECT_EQ(QV_SetKorrithAsyncOption("array1", nullptr, &info), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : device = 3")}));
    startVariant(variants::kRE500);
    EXPECT_EQ(QV_GetKorrithAsyncOption("array1", nullptr, &info), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : device = 2")}));
    EXPECT_TRUE(cdbs().empty());
}

}  // namespace
