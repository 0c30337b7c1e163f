// The status frame of the drive functions: entry, error and exit lines, the
// refusals before any exchange (a NULL record, VU350 and ZI400), the
// controller selection's 259, exhausted memory with and without the exit
// line; and ValidDriveCheck's codes and messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/common/DriveGrid.h"
#include "setup/MicroCheck.h"
#include "tests/status/DriveFixture.h"
#include "tests/support/NoMemory.h"

namespace {

using namespace drivetest;

// The result as the exit line prints it.
std::string exitWord(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(v));
    return buf;
}

class DriveFrameTest : public DriveTest {
  protected:
    void startQV600() { start(kQV600, DrivePages{}); }
};

// A NULL record: 258 with the function's message between the entry and exit
// lines, before the unit is looked up (the name is not registered).
TEST_F(DriveFrameTest, NullRecordsAreRefusedFirst) {
    const char *name = "nosuch";
    const QVSessionInfo *s = nullptr;
    EXPECT_EQ(QV_GetDriveStatus(name, s, nullptr), 258);
    EXPECT_EQ(QV_GetDriveInformation(name, s, 3, 1, nullptr), 258);
    EXPECT_EQ(QV_GetDriveInformationAll(name, s, nullptr), 258);
    const std::string n = word(name);
    const std::vector<std::string> expect = {
        " QV_GetDriveStatus         Execute " + n + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : drive = NULL",
        " QV_GetDriveStatus         Exit    0x00000102",
        " QV_GetDriveInformation    Execute " + n + " 0x00000000 0x00000003 0x00000001 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : drive = NULL",
        " QV_GetDriveInformation    Exit    0x00000102",
        " QV_GetDriveInformationAll Execute " + n + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : drives = NULL",
        " QV_GetDriveInformationAll Exit    0x00000102",
    };
    EXPECT_EQ(apilogLines(), expect);
}

// The three functions on one array: the entry lines with their argument
// words, an error line before its exit line; then the frame's refusals of the
// unit step, each before any exchange.
TEST_F(DriveFrameTest, UnitRefusals) {
    startQV600();
    sim_->setPage(0, 0x3E, 0x08, page3E08(kQV600, {{0, 0, "V", "P", "R", 0, ""}}));
    std::vector<DiskDrive> status(QV_DRIVE_SLOTS);
    std::vector<DiskDriveInformation> info(QV_DRIVE_SLOTS);
    QVSessionInfo session{};
    const char *name = "array1";
    ASSERT_EQ(QV_GetDriveStatus(name, &session, status.data()), 0) << apilog();
    ASSERT_EQ(QV_GetDriveInformation(name, &session, 14, 2, info.data()), 281);
    ASSERT_EQ(QV_GetDriveInformationAll(name, &session, info.data()), 0);
    const std::string n = word(name) + " " + word(&session) + " ";
    const std::vector<std::string> expect = {
        " QV_GetDriveStatus         Execute " + n + word(status.data()) + " ",
        " QV_GetDriveStatus         Exit    0x00000000",
        " QV_GetDriveInformation    Execute " + n + "0x0000000E 0x00000002 " + word(info.data()) +
            " ",
        " < Return = 0x00000119 >: The specified drive is not mounted : unit = 2, hdu = 14",
        " QV_GetDriveInformation    Exit    0x00000119",
        " QV_GetDriveInformationAll Execute " + n + word(info.data()) + " ",
        " QV_GetDriveInformationAll Exit    0x00000000",
    };
    EXPECT_EQ(apilogLines(), expect);

    const std::string host = host0();
    struct Case {
        const char *what;
        std::string registry;
        const char *name;
        int code;
        const char *message;
    };
    const Case cases[] = {
        {"VU350", "Old; ; LAN; VU350; SINGLE; ON; " + host + "; \n", "Old", 279,
         "Unsupported Device : device = 0"},
        {"ZI400", "Old; ; LAN; ZI400; DUAL; ON; " + host + "; " + host + "\n", "Old", 279,
         "Unsupported Device : device = 1"},
        {"null name", "Old; ; LAN; QV600; SINGLE; ON; " + host + "; \n", nullptr, 258,
         "Invalid Parameter : name = NULL"},
        {"not registered", "Old; ; LAN; QV600; SINGLE; ON; " + host + "; \n", "New", 4,
         "name = New"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeUnits(c.registry);
        clear();
        DiskDrive one{};
        DiskDriveInformation d{};
        EXPECT_EQ(QV_GetDriveStatus(c.name, nullptr, &one), c.code);
        EXPECT_EQ(QV_GetDriveInformation(c.name, nullptr, 0, 0, &d), c.code);
        EXPECT_EQ(QV_GetDriveInformationAll(c.name, nullptr, &d), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        EXPECT_EQ(apilogLines().back(), " QV_GetDriveInformationAll Exit    " + exitWord(c.code));
        EXPECT_TRUE(dialogues(0).empty());
    }
}

// The controller selection's codes pass through: a controller that does not
// answer gives the transport's code, and nothing is read. (259 needs a
// controller argument or a registration without a controller; the drive
// functions take none and the registry admits none.)
TEST_F(DriveFrameTest, ControllerSelectionCodesPassThrough) {
    startQV600();
    sim_->setOffline(0, true);
    std::vector<DiskDrive> status(QV_DRIVE_SLOTS);
    DiskDriveInformation d{};
    EXPECT_EQ(QV_GetDriveStatus("array1", nullptr, status.data()), QV_ERR_CONNECT);
    EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, 0, 0, &d), QV_ERR_CONNECT);
    EXPECT_EQ(QV_GetDriveInformationAll("array1", nullptr, &d), QV_ERR_CONNECT);
    EXPECT_EQ(apilogLines().back(),
              " QV_GetDriveInformationAll Exit    " + exitWord(QV_ERR_CONNECT));
    EXPECT_TRUE(pagesRead().empty());
}

// Exhausted memory: 0xFFFF from each function; QV_GetDriveStatus writes its
// exit line with it, the two information functions return without one.
TEST_F(DriveFrameTest, ExhaustedMemoryAndTheExitLineRule) {
    startQV600();
    std::vector<DiskDrive> status(QV_DRIVE_SLOTS);
    std::vector<DiskDriveInformation> info(QV_DRIVE_SLOTS);
    {
        testsupport::FailLargeAllocations fail;
        EXPECT_EQ(QV_GetDriveStatus("array1", nullptr, status.data()), 0xFFFF);
        EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, 0, 0, info.data()), 0xFFFF);
        EXPECT_EQ(QV_GetDriveInformationAll("array1", nullptr, info.data()), 0xFFFF);
    }
    const std::vector<std::string> lines = apilogLines();
    ASSERT_EQ(lines.size(), 4u) << apilog();
    EXPECT_EQ(lines[0].compare(0, 35, " QV_GetDriveStatus         Execute "), 0);
    EXPECT_EQ(lines[1], " QV_GetDriveStatus         Exit    0x0000ffff");
    EXPECT_EQ(lines[2].compare(0, 35, " QV_GetDriveInformation    Execute "), 0);
    EXPECT_EQ(lines[3].compare(0, 35, " QV_GetDriveInformationAll Execute "), 0);
}

// ValidDriveCheck on units of each model (after the controller selection):
// the first failing check alone is reported; models before QV600 are not
// checked.
TEST_F(DriveFrameTest, ValidDriveCheckTable) {
    struct Case {
        const DriveModel *model;
        int unit;
        int hdu;
        int code;
        const char *message;  // "" none
    };
    const Case cases[] = {
        {&kRE500, 99, -7, 0, ""},
        {&kQV600, 0, 14, 258, "Invalid Parameter : unit = 0, hdu = 14"},
        {&kQV600, 14, 14, 0, ""},
        {&kQV600, 15, 99, 258, "Invalid Parameter : unit = 15, maxunit = 15"},
        {&kQV600, 3, 15, 258, "Invalid Parameter : hdu = 15, maxhdu = 15"},
        {&kQV600AT, 0, 14, 0, ""},
        {&kQV600AT, 14, 0, 258, "Invalid Parameter : unit = 14, maxunit = 14"},
        {&kQV600H, 0, 14, 258, "Invalid Parameter : unit = 0, hdu = 14"},
        {&kQV600H, 29, 14, 0, ""},
        {&kQV600H, -1, 0, 258, "Invalid Parameter : unit = -1, maxunit = 30"},
        {&kQV700, 0, 14, 0, ""},
        {&kQV700, 14, 15, 258, "Invalid Parameter : hdu = 15, maxhdu = 15"},
        {&kQV700XS, 2, 11, 0, ""},
        {&kQV700XS, 3, 0, 258, "Invalid Parameter : unit = 3, maxunit = 3"},
        {&kQV700XS, 0, 12, 258, "Invalid Parameter : hdu = 12, maxhdu = 12"},
    };
    const DriveModel *running = nullptr;
    std::unique_ptr<Unit> unit;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model->name) + " " + std::to_string(c.unit) + " " +
                     std::to_string(c.hdu));
        if (running != c.model) {
            ASSERT_TRUE(startArray(options(*c.model), false));
            unit = selectedUnit();
            running = c.model;
        }
        const size_t before = apilogLines().size();
        EXPECT_EQ(ValidDriveCheck(unit.get(), c.unit, c.hdu), c.code);
        const std::vector<std::string> lines = apilogLines();
        if (c.code == 0) {
            EXPECT_EQ(lines.size(), before);
        } else {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), " < Return = 0x00000102 >: " + std::string(c.message));
        }
    }
    EXPECT_EQ(ValidDriveCheck(nullptr, 0, 0), 0);
}

}  // namespace
