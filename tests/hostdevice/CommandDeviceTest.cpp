// QV_GetCommandDevice, QV_SetCommandDevice and QV_SetTresspassMode against the
// simulated array: page 3E/20 in its RE500 layout (29 bytes: device i at 12 +
// 4i, valid, LU, security; sequence number at 20-23) and its QV600/QV700
// layout (32 bytes: 16-bit LU at 13 + 4i, security valid and switch at 20 +
// 2i).
#include <cstring>
#include <string>
#include <vector>

#include "tests/hostdevice/DeviceArray.h"

namespace {

using namespace hostdevicetest;
using hostdevicetest::Bytes;  // not the library's ::Bytes

constexpr int kCommandDevice = 0x20;

// The pages of the byte tables. Byte 8 (mode, written only) holds 0x77 and
// the QV600 security-valid bytes 0xAA / 0xBB, so a write shows what it set.
Bytes re500Page() {
    return vendorBody(kCommandDevice, 29,
                      {{8, hex("77")}, {12, hex("01 05 01 00 00 07 02 00 41 42 31 32")}});
}
Bytes qv600Page() {
    return vendorBody(kCommandDevice, 32,
                      {{8, hex("77")}, {12, hex("01 01 23 00 00 04 56 00 AA 01 BB 02")}});
}

CommandDevice garbage() {
    CommandDevice info;
    std::memset(&info, 0x5A, sizeof info);
    return info;
}

class CommandDeviceTest : public DeviceArrayTest {
  protected:
    void startWith(const std::string &model, const std::string &revision = "") {
        start(model, revision);
        putPage(kCommandDevice, model == "RE500" ? re500Page() : qv600Page());
        clear();
        forgetLog();
    }
};

struct ReadCase {
    const char *model;
    const char *revision;
    int valid[2], lu[2], security[2];
    const char *sequence;
    int count;
    CmdDevInfo dev[2];
};

// RE500 reads every field and the sequence number; QV600 the security bytes
// only from "x6x7/A"; QV700 its own form with cmd_count 2 and set_valid 0.
TEST_F(CommandDeviceTest, ReadFillsTheModelsForm) {
    const ReadCase cases[] = {
        {"RE500", "", {1, 0}, {5, 7}, {1, 2}, "AB12", 0, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"QV600", "", {1, 0}, {0x123, 0x456}, {1, 2}, "", 0, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"QV600", "0655/A", {1, 0}, {0x123, 0x456}, {0, 0}, "", 0, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"QV700", "", {0, 0}, {0, 0}, {0, 0}, "", 2, {{1, 0, 0x123, 1}, {0, 0, 0x456, 2}}},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        startWith(c.model, c.revision);
        CommandDevice info = garbage();
        ASSERT_EQ(QV_GetCommandDevice("array1", nullptr, &info), 0);
        EXPECT_EQ(info.mode, 0);
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(info.valid[n], c.valid[n]);
            EXPECT_EQ(info.lu[n], c.lu[n]);
            EXPECT_EQ(info.security[n], c.security[n]);
            EXPECT_EQ(info.cmddev[n].cmd_valid, c.dev[n].cmd_valid);
            EXPECT_EQ(info.cmddev[n].set_valid, 0);
            EXPECT_EQ(info.cmddev[n].cmd_lu, c.dev[n].cmd_lu);
            EXPECT_EQ(info.cmddev[n].rm_security, c.dev[n].rm_security);
        }
        EXPECT_EQ(std::string(info.sequence_no, strnlen(info.sequence_no, 5)), c.sequence);
        EXPECT_EQ(info.sequence_no[4], '\0');
        EXPECT_EQ(info.cmd_count, c.count);
        EXPECT_EQ(reads(kCommandDevice), 1u);
    }
    const char *name = "array1";
    CommandDevice info;
    forgetLog();
    ASSERT_EQ(QV_GetCommandDevice(name, nullptr, &info), 0);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_GetCommandDevice", {word(name), word(nullptr), word(&info)}),
                  exitLine("QV_GetCommandDevice", 0)}));
}

struct WriteCase {
    const char *model;
    int mode;
    const char *bytes8to23;  // the page after the write, body bytes 8-23
};

// Mode 0 writes definition, LU and security; 1 definition and LU; 2
// definition and security, keeping the LU numbers. RE500 writes all fields
// and the sequence number whatever the mode.
TEST_F(CommandDeviceTest, WriteByModeAndModel) {
    const WriteCase cases[] = {
        {"QV600", 0, "00 00 00 00 01 00 0A 00 01 00 14 00 01 00 01 03"},
        {"QV600", 1, "01 00 00 00 01 00 0A 00 01 00 14 00 AA 01 BB 02"},
        {"QV600", 2, "02 00 00 00 01 01 23 00 01 04 56 00 01 00 01 03"},
        {"QV700", 0, "00 00 00 00 01 00 0A 00 01 00 14 00 01 00 01 03"},
        {"QV700", 1, "01 00 00 00 01 00 0A 00 01 00 14 00 AA 01 BB 02"},
        {"QV700", 2, "02 00 00 00 01 01 23 00 01 04 56 00 01 00 01 03"},
        {"RE500", 0, "00 00 00 00 00 09 02 00 01 0B 00 00 57 58 59 5A"},
        {"RE500", 1, "01 00 00 00 00 09 02 00 01 0B 00 00 57 58 59 5A"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " mode " + std::to_string(c.mode));
        startWith(c.model);
        CommandDevice info = {};
        info.mode = c.mode;
        if (std::string(c.model) == "RE500") {
            info.valid[1] = 1;
            info.lu[0] = 9;
            info.lu[1] = 11;
            info.security[0] = 2;
            std::memcpy(info.sequence_no, "WXYZ", 5);
        } else if (std::string(c.model) == "QV700") {
            info.cmddev[0] = {0, 1, 10, 0};
            info.cmddev[1] = {0, 1, 20, 3};
            info.valid[0] = 7;  // not the QV700 form: ignored
        } else {
            info.valid[0] = info.valid[1] = 1;
            info.lu[0] = 10;
            info.lu[1] = 20;
            info.security[1] = 3;
        }
        ASSERT_EQ(QV_SetCommandDevice("array1", nullptr, &info), 0);
        EXPECT_EQ(writes(kCommandDevice), 1u);
        EXPECT_EQ(hexAt(storedBody(kCommandDevice), 8, 16), arraysim::toHex(hex(c.bytes8to23)));
    }
}

// Refusals before anything is written: a bad mode, a defined entry whose LU
// is not the unit's (an undefined one passes), a value its field cannot hold.
TEST_F(CommandDeviceTest, RefusalsSendNothing) {
    struct Case {
        const char *model;
        const char *revision;
        int mode;
        int entry;  // entry changed (-1: none)
        int valid;  // its defined flag
        int lu;     // its LU; -1: the unit's LU count
        int rc;
        std::vector<std::string> messages;  // "%" stands for the unit's LU count
    };
    const Case cases[] = {
        {"RE500", "", 3, -1, 0, 0, 258, {"Invalid Parameter (mode) mode = 3"}},
        {"QV600", "", 3, -1, 0, 0, 258, {"Invalid Parameter (mode) mode = 3"}},
        {"QV700", "", 3, -1, 0, 0, 258, {"Invalid Parameter (mode) mode = 3"}},
        {"RE500", "", 2, -1, 0, 0, 258, {"Invalid Parameter (mode) mode = 2"}},
        {"QV600", "0655/A", 2, -1, 0, 0, 258, {"Invalid Parameter (mode) mode = 2"}},
        {"QV700",
         "",
         0,
         1,
         1,
         -1,
         258,
         {"Outside the effective range(LUN = %), Range = 0 - %-1", "Invalid Parameter(lu[1] = %)"}},
        {"QV600",
         "",
         1,
         0,
         1,
         -1,
         258,
         {"Outside the effective range(LUN = %), Range = 0 - %-1", "Invalid Parameter(lu[0] = %)"}},
        {"QV700", "", 0, 1, 0, 70000, 258, {"Invalid Parameter(cmd_lu[1] = 70000)"}},
        {"QV600", "", 0, 0, 0, 70000, 258, {"Invalid Parameter(lu[0] = 70000)"}},
        {"RE500", "", 0, 1, 0, 256, 258, {"Invalid Parameter(lu[1] = 256)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision + " mode " + std::to_string(c.mode));
        startWith(c.model, c.revision);
        const int maxLU = checkedUnit()->getMaxLU();
        CommandDevice info = {};
        info.mode = c.mode;
        const int lu = c.lu < 0 ? maxLU : c.lu;
        if (c.entry >= 0 && std::string(c.model) == "QV700") {
            info.cmddev[c.entry].set_valid = c.valid;
            info.cmddev[c.entry].cmd_lu = lu;
        } else if (c.entry >= 0) {
            info.valid[c.entry] = c.valid;
            info.lu[c.entry] = lu;
        }
        forgetLog();
        EXPECT_EQ(QV_SetCommandDevice("array1", nullptr, &info), c.rc);
        EXPECT_EQ(writes(kCommandDevice), 0u);
        for (std::string m : c.messages) {
            for (std::size_t at; (at = m.find("%-1")) != std::string::npos;)
                m.replace(at, 3, std::to_string(maxLU - 1));
            for (std::size_t at; (at = m.find('%')) != std::string::npos;)
                m.replace(at, 1, std::to_string(maxLU));
            EXPECT_TRUE(newLogHas(errorLine(c.rc, m))) << m;
        }
    }
}

// Only a defined entry's LU is checked: the same LU with set_valid 0 is
// written as it stands.
TEST_F(CommandDeviceTest, UndefinedEntryKeepsAnyLUOfItsField) {
    startWith("QV700");
    const int maxLU = checkedUnit()->getMaxLU();
    ASSERT_GT(maxLU, 0);
    ASSERT_LT(maxLU, 0x10000);
    CommandDevice info = {};
    info.mode = 1;
    info.cmddev[1].cmd_lu = maxLU;
    ASSERT_EQ(QV_SetCommandDevice("array1", nullptr, &info), 0);
    const Bytes body = storedBody(kCommandDevice);
    ASSERT_GE(body.size(), 19u);
    EXPECT_EQ(body[16], 0);
    EXPECT_EQ(body[17] * 256 + body[18], maxLU);
}

// A QV600 below "x6x1" is 257 without a message, before the page is read;
// a NULL record is 258 before anything is exchanged.
TEST_F(CommandDeviceTest, EarlyRefusals) {
    startWith("QV600", "0650/A");
    CommandDevice info = {};
    for (bool write : {false, true}) {
        SCOPED_TRACE(write ? "set" : "get");
        clear();
        forgetLog();
        const char *fn = write ? "QV_SetCommandDevice" : "QV_GetCommandDevice";
        const int rc = write ? QV_SetCommandDevice("array1", nullptr, &info)
                             : QV_GetCommandDevice("array1", nullptr, &info);
        EXPECT_EQ(rc, 257);
        EXPECT_EQ(reads(kCommandDevice) + writes(kCommandDevice), 0u);
        const std::vector<std::string> lines = newLogLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], exitLine(fn, 257));

        clear();
        forgetLog();
        const int nullRc = write ? QV_SetCommandDevice("array1", nullptr, nullptr)
                                 : QV_GetCommandDevice("array1", nullptr, nullptr);
        EXPECT_EQ(nullRc, 258);
        EXPECT_TRUE(dialogues(0).empty());
        EXPECT_TRUE(dialogues(1).empty());
        const std::vector<std::string> nullLines = newLogLines();
        ASSERT_EQ(nullLines.size(), 3u);
        EXPECT_EQ(nullLines[1], errorLine(258, "Invalid Parameter : info = NULL"));
        EXPECT_EQ(nullLines[2], exitLine(fn, 258));
    }
}

// The trespass mode is kept for old callers only: 0, no log line, no unit.
TEST_F(CommandDeviceTest, TresspassModeDoesNothing) {
    startWith("QV700");
    for (int mode : {0, 1, -1, 0x7FFFFFFF}) {
        EXPECT_EQ(QV_SetTresspassMode("array1", mode), 0);
        EXPECT_EQ(QV_SetTresspassMode(nullptr, mode), 0);
        EXPECT_EQ(QV_SetTresspassMode("not registered", mode), 0);
    }
    EXPECT_TRUE(newLogLines().empty());
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
}

}  // namespace
