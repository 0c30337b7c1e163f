// Formatting end to end: FORMAT UNIT on the controller serving the LU (or
// the one named), the revision gates, and the format progress of one LU (TEST
// UNIT READY and the LU's condition) and of every LU.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/luops/LuOpsArray.h"

namespace {

using namespace luopstest;
using luopstest::Bytes;  // not the library's ::Bytes
using arraysim::Fault;

constexpr int kFormatUnit = 0x04;
constexpr int kTestUnitReady = 0x00;

// Table entry of LU 2: current controller ctl, condition.
Patch re500Lu2(int ctl, int condition) {
    Bytes e = hex("02 00 00 01 05 01 00 00 00 00 10 00");
    e[1] = static_cast<std::uint8_t>(ctl << 4);
    e[2] = static_cast<std::uint8_t>(condition);
    return {lutest::re500Entry(2), e};
}
Patch qvLu2(int ctl, int condition) {
    Bytes e = hex("00 02 00 00 01 05 01 00 00 00 10 00");
    e[2] = static_cast<std::uint8_t>(ctl << 4);
    e[3] = static_cast<std::uint8_t>(condition);
    return {lutest::qvEntry(2), e};
}

// Sense data of a LU being formatted with the progress in bytes 16-17.
Bytes formatting(std::uint16_t progress) {
    Bytes s = arraysim::senseData(0x02, 0x04, 0x04);
    s[16] = static_cast<std::uint8_t>(progress >> 8);
    s[17] = static_cast<std::uint8_t>(progress);
    return s;
}

std::string head(const Bytes &cdb) {
    return arraysim::toHex(Bytes(cdb.begin(), cdb.begin() + 6));
}

class LuFormatTest : public LuOpsTest {
  protected:
    void startWithLu2(const VolumeVariant &v, int servingCtl, int condition = 0, bool dual = true) {
        startLU(v, {}, dual);
        const bool re500 = std::string(v.model) == "RE500";
        putTable(3, 2, {re500 ? re500Lu2(servingCtl, condition) : qvLu2(servingCtl, condition)});
    }
};

// Kind 0 waits (04 00, no list), any other kind starts the format (04 10
// with the list header 00 02 00 00), both on the controller serving the LU;
// kind 2 stays on the controller in use.
TEST_F(LuFormatTest, FormatRunsOnTheServingController) {
    struct Row {
        const VolumeVariant *v;
        int kind;
        int ctl;  // controller that receives FORMAT UNIT
        const char *cdb;
        const char *list;
    };
    const Row rows[] = {
        {&variants::kRE500, 0, 1, "04 00 00 00 00 00", ""},
        {&variants::kRE500, 1, 1, "04 10 00 00 00 00", "00 02 00 00"},
        {&variants::kRE500, 2, 0, "04 10 00 00 00 00", "00 02 00 00"},
        {&variants::kQV600, 3, 1, "04 10 00 00 00 00", "00 02 00 00"},
        {&variants::kQV600, 0, 1, "04 00 00 00 00 00", ""},
    };
    for (const Row &row : rows) {
        startWithLu2(*row.v, 1);
        SCOPED_TRACE(testing::Message() << row.v->label << " kind " << row.kind);
        EXPECT_EQ(QV_LogicalUnitFormat("array1", 2, row.kind), 0);
        const std::vector<Sent> f = sent(kFormatUnit);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].ctl, row.ctl);
        EXPECT_EQ(f[0].lun, 2);
        EXPECT_EQ(head(f[0].cdb), row.cdb);
        EXPECT_EQ(arraysim::toHex(f[0].dataOut), row.list);
    }
}

// Refusals before FORMAT UNIT: an owner without an address (269), an LU
// outside the unit (258), an undefined LU (769), QV700 (279 with message).
// (The "0304" gate of kinds other than 1 never refuses a registered RE500 or
// QV600: their revisions' model digits 5 and 6 lie above it.)
TEST_F(LuFormatTest, FormatRefusals) {
    startWithLu2(variants::kRE500, 1, 0, false);
    EXPECT_EQ(QV_LogicalUnitFormat("array1", 2, 1), 269);
    EXPECT_EQ(QV_LogicalUnitFormat("array1", 64, 1), 258);
    EXPECT_EQ(QV_LogicalUnitFormat("array1", 1, 1), 769);
    EXPECT_TRUE(sent(kFormatUnit).empty());

    startLU(variants::kQV700);
    EXPECT_EQ(QV_LogicalUnitFormat("array1", 2, 1), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 4")}));
}

// The immediate format goes to the controller asked for (-1: the first that
// works) and reports it; bad controller numbers and a null answer are refused.
TEST_F(LuFormatTest, ImmediateFormatReportsTheControllerUsed) {
    startWithLu2(variants::kQV600, 0);
    for (int ctl : {-1, 0, 1}) {
        clear();
        int used = 9;
        EXPECT_EQ(QV_LogicalUnitFormatImmediateCTL("array1", 2, ctl, &used), 0) << ctl;
        const int want = ctl == 1 ? 1 : 0;
        EXPECT_EQ(used, want) << ctl;
        const std::vector<Sent> f = sent(kFormatUnit);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].ctl, want);
        EXPECT_EQ(head(f[0].cdb), "04 10 00 00 00 00");
    }
    clear();
    int used = 9;
    EXPECT_EQ(QV_LogicalUnitFormatImmediateCTL("array1", 2, 2, &used), 258);
    EXPECT_EQ(QV_LogicalUnitFormatImmediateCTL("array1", 2, -2, &used), 258);
    EXPECT_EQ(QV_LogicalUnitFormatImmediateCTL("array1", 2, 0, nullptr), 258);
    EXPECT_EQ(QV_LogicalUnitFormatImmediateCTL("array1", 512, 0, &used), 258);
    EXPECT_EQ(used, 9);
    EXPECT_TRUE(sent(kFormatUnit).empty());

    startLU(variants::kQV700);
    EXPECT_EQ(QV_LogicalUnitFormatImmediateCTL("array1", 2, 0, &used), 279);
}

// The direct format waits (04 00) on the controller named; 259 for a
// controller that is none, 258 with both messages outside the unit, 267 on
// QV700.
TEST_F(LuFormatTest, DirectFormatOnTheNamedController) {
    startWithLu2(variants::kRE500, 0);
    EXPECT_EQ(QV_DirectFormat("array1", 2, 1), 0);
    const std::vector<Sent> f = sent(kFormatUnit);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].ctl, 1);
    EXPECT_EQ(head(f[0].cdb), "04 00 00 00 00 00");
    EXPECT_TRUE(f[0].dataOut.empty());

    clear();
    EXPECT_EQ(QV_DirectFormat("array1", 2, 2), 259);
    forgetLog();
    EXPECT_EQ(QV_DirectFormat("array1", 64, 0), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{
                  errorLine(258, "Outside the effective range(LUN = 64), Range = 0 - 63"),
                  errorLine(258, "Invalid Parameter(lun = 64)")}));
    EXPECT_TRUE(sent(kFormatUnit).empty());

    startLU(variants::kQV700);
    EXPECT_EQ(QV_DirectFormat("array1", 2, 0), 267);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(267, "Unsupported Device : QV Type = 4")}));
}

// While formatting, TEST UNIT READY reports the progress (32,768 is 50 %,
// 300 rounds down to 0 and reads 1 %); afterwards the LU's condition: 0 and
// 3 are 100 %, 1 is 769, others 770.
TEST_F(LuFormatTest, StatusOfOneRE500Lu) {
    struct Row {
        int progress;   // -1: the format is over
        int condition;  // of LU 2 in the table
        int want;
        int percent;
    };
    const Row rows[] = {
        {32768, 0, 0, 50}, {300, 0, 0, 1},   {65535, 0, 0, 99}, {-1, 0, 0, 100},
        {-1, 3, 0, 100},   {-1, 1, 769, -5}, {-1, 2, 770, -5},  {-1, 5, 770, -5},
    };
    for (const Row &row : rows) {
        startWithLu2(variants::kRE500, 0, row.condition);
        if (row.progress >= 0)
            sim_->inject(
                -1, Fault::checkConditionSense(formatting(static_cast<std::uint16_t>(row.progress)))
                        .forOpcode(kTestUnitReady));
        int percent = -5;
        SCOPED_TRACE(testing::Message()
                     << "progress " << row.progress << " condition " << row.condition);
        EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 2, &percent), row.want);
        EXPECT_EQ(percent, row.percent);
        const std::vector<Sent> tur = sent(kTestUnitReady);
        ASSERT_EQ(tur.size(), 1u);
        EXPECT_EQ(tur[0].ctl, 0);
        EXPECT_EQ(tur[0].lun, 2);
    }
}

// RE500 dual: a controller 0 that cannot be reached leaves the question to
// controller 1; a 769 from controller 0 is the answer.
TEST_F(LuFormatTest, StatusAsksTheOtherRE500Controller) {
    startWithLu2(variants::kRE500, 0, 0);
    sim_->setOffline(0, true);
    int percent = 0;
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 2, &percent), 0);
    EXPECT_EQ(percent, 100);
    std::vector<Sent> tur = sent(kTestUnitReady);
    ASSERT_EQ(tur.size(), 1u);
    EXPECT_EQ(tur[0].ctl, 1);

    sim_->setOffline(0, false);
    startWithLu2(variants::kRE500, 0, 1);
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 2, &percent), 769);
    tur = sent(kTestUnitReady);
    ASSERT_EQ(tur.size(), 1u);
    EXPECT_EQ(tur[0].ctl, 0);
}

// QV600 reads the progress from its pages; null answer, RE500 LU above 255
// and QV700 are refused.
TEST_F(LuFormatTest, StatusOfOneQV600LuAndRefusals) {
    startWithLu2(variants::kQV600, 0, 0);
    putPage(kVendorPage, vendorBody(0x07, 10248, {{lutest::statusEntry(2), hex("01 00 80 00")}}),
            0x07);
    int percent = 0;
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 2, &percent), 0);
    EXPECT_EQ(percent, 50);
    EXPECT_TRUE(sent(kTestUnitReady).empty());
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 512, &percent), 258);
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 2, nullptr), 258);

    startLU(variants::kRE500);
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 256, &percent), 258);
    EXPECT_TRUE(sent().empty());

    startLU(variants::kQV700);
    EXPECT_EQ(QV_LogicalUnitFormatStatus("array1", 2, &percent), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 4")}));
}

// Every LU's progress: RE500 from 3E/07 (3E/2B in 128-LU mode), QV600 from
// 3E/07 through its own converter; null list and QV700 refused.
TEST_F(LuFormatTest, StatusListOfEveryLu) {
    struct Row {
        const VolumeVariant *v;
        int subpage;
        std::size_t size;
    };
    const Row rows[] = {{&variants::kRE500, 0x07, 1288},
                        {&variants::kRE500LU128, 0x2B, 2568},
                        {&variants::kQV600, 0x07, 10248}};
    std::unique_ptr<LuFormatStatusList> list(new LuFormatStatusList());
    for (const Row &row : rows) {
        startLU(*row.v);
        putPage(kVendorPage,
                vendorBody(row.subpage, row.size,
                           {{lutest::statusEntry(1), hex("01 00 80 00")},
                            {lutest::statusEntry(3), hex("02 00 00 00 70 00 03 00 00 00 00 0A "
                                                         "00 00 00 00 11 02")}}),
                row.subpage);
        SCOPED_TRACE(row.v->label);
        ASSERT_EQ(QV_LogicalUnitFormatStatusList("array1", list.get()), 0);
        EXPECT_EQ(readCdbs(kVendorPage, row.subpage).size(), 1u);
        EXPECT_EQ(list->lu[1].status, 1);
        EXPECT_EQ(list->lu[1].percent, 50);
        EXPECT_EQ(list->lu[3].status, 2);
        EXPECT_EQ(list->lu[3].percent, -1);
        EXPECT_EQ(list->lu[3].err_code_sense_key, 3);
        EXPECT_EQ(list->lu[3].err_code_sense_code, 0x1102);
    }
    EXPECT_EQ(QV_LogicalUnitFormatStatusList("array1", nullptr), 258);

    startLU(variants::kQV700);
    EXPECT_EQ(QV_LogicalUnitFormatStatusList("array1", list.get()), 279);
}

}  // namespace
