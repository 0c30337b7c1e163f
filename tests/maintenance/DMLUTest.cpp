// The differential-management LUs end to end: the two slots read from 3E/62,
// the set written as read from the array, the slot check, and the models
// refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// Adds nothing to MaintenanceTest; it exists so the tests below get their own fixture name.
class DMLUTest : public MaintenanceTest {};

// Flattens a record into one string so a failing comparison shows mode, count and every slot's
// valid flag, set flag and LU at once.
std::string describe(const DMLUInformation &d) {
    std::string s = "mode " + std::to_string(d.mode) + " count " + std::to_string(d.dmlu_count);
    for (const DMLUDetail &slot : d.dmlu) {
        s += " [" + std::to_string(slot.dmlu_valid) + " " + std::to_string(slot.set_valid) + " " +
             std::to_string(slot.dmlu_lu) + "]";
    }
    return s;
}

// Builds an expected record from its mode, count and two slots; only these fields are compared
// through describe.
DMLUInformation dmlu(int mode, int count, DMLUDetail s0, DMLUDetail s1) {
    DMLUInformation d;
    d.mode = mode;
    d.dmlu_count = count;
    d.dmlu[0] = s0;
    d.dmlu[1] = s1;
    return d;
}

TEST_F(DMLUTest, ReadReportsTheLuOfValidSlotsOnly) {
    struct Case {
        const VolumeVariant *variant;
        Bytes slots;  // body bytes 12-19: per slot valid, reserved, LU
        DMLUInformation want;
    };
    // Only a valid flag of exactly 1 reports the LU: 01 with 01 2C gives LU 300, while 00 with 00
    // 55, 02 with 00 09 and FF with FF FF all give LU 0, the flag itself passing through. Every
    // case expects mode 0 and count 2, although byte 8 holds 07.
    const Case cases[] = {
        {&variants::kQV700, hex("01 00 01 2C 00 00 00 55"), dmlu(0, 2, {1, 0, 300}, {0, 0, 0})},
        {&variants::kQV700H, hex("00 00 07 FF 01 00 0F FF"), dmlu(0, 2, {0, 0, 0}, {1, 0, 4095})},
        {&variants::kQV700S, hex("02 00 00 09 FF 00 FF FF"), dmlu(0, 2, {2, 0, 0}, {255, 0, 0})},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        // Byte 8 is set to 07 and the two 4-byte slots start at body byte 12.
        putPage(kVendorPage, vendorBody(0x62, 128, {{8, hex("07")}, {12, c.slots}}), 0x62);
        DMLUInformation got;
        // Filled with 0x5A so any field the read fails to set cannot match the expected zeroes.
        std::memset(&got, 0x5A, sizeof got);
        EXPECT_EQ(QV_GetDMLU("array1", nullptr, &got), 0) << c.variant->label;
        EXPECT_EQ(describe(got), describe(c.want)) << c.variant->label;
        // A read must not send any MODE SELECT.
        EXPECT_EQ(selectCount(), 0u);
    }
}

// The page as the array holds it: mode 0x0E, slot 0 valid with LU 0x0AAA,
// slot 1 valid with LU 0x0BBB, the rest 0xEE.
Bytes storedDMLU() {
    // Bytes from 4 on are 0xEE so that every byte the write leaves untouched stays visibly 0xEE in
    // the request.
    Bytes b = vendorBody(0x62, 128);
    for (std::size_t i = 4; i < b.size(); ++i)
        b[i] = 0xEE;
    return patched(b, {{8, hex("0E")}, {12, hex("01 EE 0A AA 01 EE 0B BB")}});
}

TEST_F(DMLUTest, SetWritesModeAndFlagsAndTheLusOfSetSlotsOnly) {
    struct Case {
        const char *label;
        DMLUInformation info;
        Bytes request;  // body bytes 8-19 after the write
    };
    // For "set slot 0", mode 3 goes to byte 8, set flag 1 to byte 12 and LU 300 as 01 2C to bytes
    // 14-15; slot 1 with flag 0 writes 00 at byte 16 and keeps the stored 0B BB. Bytes 9-11, 13
    // and 17 stay EE, and the count and valid fields are not written.
    const Case cases[] = {
        {"set slot 0, release slot 1", dmlu(3, 0, {0, 1, 300}, {0, 0, 9999}),
         hex("03 EE EE EE 01 EE 01 2C 00 EE 0B BB")},
        {"release both, LUs unchecked", dmlu(1, 0, {0, 0, -5}, {0, 0, 70000}),
         hex("01 EE EE EE 00 EE 0A AA 00 EE 0B BB")},
        {"set both", dmlu(0, 0, {0, 1, 0}, {0, 1, 2047}),
         hex("00 EE EE EE 01 EE 00 00 01 EE 07 FF")},
        {"a flag other than 1 is written, its LU kept", dmlu(2, 0, {0, 2, 5}, {0, 1, 6}),
         hex("02 EE EE EE 02 EE 0A AA 01 EE 00 06")},
    };
    for (const Case &c : cases) {
        startVariant(variants::kQV700);
        putPage(kVendorPage, storedDMLU(), 0x62);
        DMLUInformation info = c.info;
        EXPECT_EQ(QV_SetDMLU("array1", nullptr, &info), 0) << c.label;
        // The last select of page 0x62 must equal the stored page with bytes 8-19 replaced,
        // leaving everything else as read from the array.
        EXPECT_EQ(tail(lastSelectedBody(kVendorPage, 0x62)),
                  tail(patched(storedDMLU(), {{8, c.request}})))
            << c.label;
        EXPECT_TRUE(newInnerLines().empty()) << c.label;
    }
}

TEST_F(DMLUTest, RefusalsComeBeforeAnyPage) {
    struct Case {
        const char *label;
        const VolumeVariant *variant;
        DMLUInformation info;
        std::vector<std::string> lines;  // API-log error lines
    };
    // The QV700 accepts LUs 0-2047 and the QV700S 0-511. Each refusal logs the range line, then
    // the parameter line naming the slot, and only the first bad slot is reported.
    const Case cases[] = {
        {"slot 0 at the LU count",
         &variants::kQV700,
         dmlu(0, 0, {0, 1, 2048}, {0, 0, 0}),
         {errorLine(258, "Outside the effective range(LUN = 2048), Range = 0 - 2047"),
          errorLine(258, "Invalid Parameter(lu[0] = 2048)")}},
        {"slot 1 negative",
         &variants::kQV700,
         dmlu(0, 0, {0, 1, 1}, {0, 1, -1}),
         {errorLine(258, "Outside the effective range(LUN = -1), Range = 0 - 2047"),
          errorLine(258, "Invalid Parameter(lu[1] = -1)")}},
        {"the first bad slot only",
         &variants::kQV700S,
         dmlu(0, 0, {0, 1, 512}, {0, 1, 600}),
         {errorLine(258, "Outside the effective range(LUN = 512), Range = 0 - 511"),
          errorLine(258, "Invalid Parameter(lu[0] = 512)")}},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        // The page is in place, so expectNoPageExchange shows the refusal happens before any read,
        // not because the page was missing.
        putPage(kVendorPage, storedDMLU(), 0x62);
        DMLUInformation info = c.info;
        EXPECT_EQ(QV_SetDMLU("array1", nullptr, &info), QV_ERR_INVALID_PARAMETER) << c.label;
        EXPECT_EQ(newInnerLines(), c.lines) << c.label;
        expectNoPageExchange(c.label);
    }
    struct Model {
        const VolumeVariant *variant;
        int qvType;
    };
    // RE500 reports QV type 2 and both QV600 models type 3; the read and the write are each
    // refused with the same single line.
    for (const Model &m :
         {Model{&variants::kRE500, 2}, Model{&variants::kQV600, 3}, Model{&variants::kQV600H, 3}}) {
        startVariant(*m.variant);
        DMLUInformation info = dmlu(0, 0, {0, 1, 1}, {0, 0, 0});
        const std::vector<std::string> line = {
            errorLine(QV_ERR_UNSUPPORTED_DEVICE,
                      "Unsupported Device : QV Type = " + std::to_string(m.qvType))};
        EXPECT_EQ(QV_GetDMLU("array1", nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE)
            << m.variant->label;
        EXPECT_EQ(newInnerLines(), line) << m.variant->label;
        // Clearing the log between calls lets the write's error lines be compared on their own.
        forgetLog();
        EXPECT_EQ(QV_SetDMLU("array1", nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE)
            << m.variant->label;
        EXPECT_EQ(newInnerLines(), line) << m.variant->label;
        expectNoPageExchange(m.variant->label);
    }
    startVariant(variants::kQV700);
    // A null record is refused before any CDB, and the API log holds only entry, error and exit.
    EXPECT_EQ(QV_SetDMLU("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_SetDMLU", {word("array1"), word(nullptr), word(nullptr)}),
                  errorLine(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL"),
                  exitLine("QV_SetDMLU", QV_ERR_INVALID_PARAMETER)}));
}

}  // namespace
