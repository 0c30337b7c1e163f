// Exhausted memory in every drive and array settings function: 0xFFFF, the
// entry line and no exit line, the caller's record left alone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/status/SettingsSupport.h"
#include "tests/support/NoMemory.h"

namespace {

using namespace settingstest;

using SettingsNoMemoryTest = SettingsTest;

// Runs each of the sixteen settings functions once while large allocations fail. For each call it
// checks three things: the no-memory code comes back, exactly one log line appears, and that line
// is the entry line. After the loop it checks that the spin record was left alone and that no
// command reached controller 0.
TEST_F(SettingsNoMemoryTest, NoExitLine) {
    start("QV700");
    Threshold threshold = {};
    WarningInfo warning = {};
    DiskDriveRestoration restoration = {};
    DriveResponseDiag diag = {};
    SATADriveInformation sata = {{1, 1, 4, 0, 0}, {0, 1, 1}, {0, 30}};
    SATADriveRestoration sataRestoration = {1};
    std::unique_ptr<SpinDownUpInformation> spin(new SpinDownUpInformation);
    // Filling the spin record with 0x5A before any call lets the check after the loop tell whether
    // the failed Get wrote into the caller's record.
    std::memset(spin.get(), 0x5A, sizeof *spin);
    struct Call {
        const char *name;
        std::function<int()> run;
    };
    const char *u = "array1";
    // Each lambda captures the records by reference and passes "array1" with a null session.
    // Nothing runs here; each call runs later inside the failing-allocation scope.
    const std::vector<Call> calls = {
        {"QV_GetThreshold", [&] { return QV_GetThreshold(u, nullptr, &threshold); }},
        {"QV_SetThreshold", [&] { return QV_SetThreshold(u, nullptr, &threshold); }},
        {"QV_GetWarningInfo", [&] { return QV_GetWarningInfo(u, nullptr, &warning); }},
        {"QV_SetWarningInfo", [&] { return QV_SetWarningInfo(u, nullptr, &warning); }},
        {"QV_GetDiskDriveRestoration",
         [&] { return QV_GetDiskDriveRestoration(u, nullptr, &restoration); }},
        {"QV_SetDiskDriveRestoration",
         [&] { return QV_SetDiskDriveRestoration(u, nullptr, &restoration); }},
        {"QV_SetDriveMode", [&] { return QV_SetDriveMode(u, nullptr, 0, 0, 0); }},
        {"QV_GetDriveResponseDiag", [&] { return QV_GetDriveResponseDiag(u, nullptr, &diag); }},
        {"QV_SetDriveResponseDiag", [&] { return QV_SetDriveResponseDiag(u, nullptr, &diag); }},
        {"QV_GetSATADriveInformation",
         [&] { return QV_GetSATADriveInformation(u, nullptr, &sata); }},
        {"QV_SetSATADriveInformation",
         [&] { return QV_SetSATADriveInformation(u, nullptr, &sata); }},
        {"QV_GetSATADriveRestoration",
         [&] { return QV_GetSATADriveRestoration(u, nullptr, &sataRestoration); }},
        {"QV_SetSATADriveRestoration",
         [&] { return QV_SetSATADriveRestoration(u, nullptr, &sataRestoration); }},
        {"QV_GetSpinDownUpInformation",
         [&] { return QV_GetSpinDownUpInformation(u, nullptr, spin.get()); }},
        {"QV_SpinDownDriveByRG", [&] { return QV_SpinDownDriveByRG(u, nullptr, 0); }},
        {"QV_SpinUpDriveByRG", [&] { return QV_SpinUpDriveByRG(u, nullptr, 0); }},
    };
    for (const Call &c : calls) {
        SCOPED_TRACE(c.name);
        // Records the current log length, so linesSinceMark() returns only the lines this one call
        // writes.
        mark();
        int rc;
        {
            // The braces limit the failing allocations to the call itself, so reading the log and
            // building strings afterwards allocate normally.
            testsupport::FailLargeAllocations fail;
            rc = c.run();
        }
        EXPECT_EQ(rc, QV_ERR_NO_MEMORY);
        const std::vector<std::string> lines = linesSinceMark();
        // One line means the entry line alone; an exit line would make two.
        ASSERT_EQ(lines.size(), 1u);
        char head[64];
        // Builds the prefix that entryLine also writes: a space, the name left-justified in 25
        // columns, then Execute. "QV_SetDriveMode" (15 characters) gets 10 padding spaces.
        // "QV_GetSpinDownUpInformation" (27 characters) is longer than 25 and is not cut, giving
        // 37 characters, well inside 64.
        std::snprintf(head, sizeof head, " %-25s Execute ", c.name);
        // compare returns 0 only when the line starts with the prefix; the arguments after it are
        // not checked. The streamed line shows the actual text on failure.
        EXPECT_EQ(lines[0].compare(0, std::strlen(head), head), 0) << lines[0];
    }
    // Only the first byte is checked; 0x5A there means the failed Get did not overwrite it.
    EXPECT_EQ(reinterpret_cast<unsigned char *>(spin.get())[0], 0x5A);
    // start() cleared the records, so an empty list means none of the sixteen calls sent a
    // command.
    EXPECT_TRUE(dialogues(0).empty());
}

}  // namespace
