// The exporter base with each write, fsync and rename of the export failing in
// turn: a failed export is 265 (or the code of the step the fault hit) and
// leaves the old file byte for byte with no temporary file beside it; a
// successful one leaves the whole new file.
#include <gtest/gtest.h>

#include <string>

#include "brelmox/results.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/ExportKit.h"
#include "tests/support/SimArray.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class ExportFaultTest : public testsupport::SimArrayTest {};

TEST_F(ExportFaultTest, OldFileOrWholeNewFile) {
    ASSERT_TRUE(startArray(QV_TYPE_QV700, true));
    registerArray();
    const std::string path = homeFile("export.txt");
    const std::string oldText = "old export\n";
    const std::set<std::string> before = [&] {
        writeFile(path, oldText);
        return faulttest::listing(home());
    }();

    int failed265 = 0;
    int faults = faulttest::faultLoop(
        "write,fsync,rename", [&] { writeFile(path, oldText); },
        [&] {
            testsupport::TestExport e;
            return e.outputFile("array1", nullptr, path.c_str());
        },
        [&](int rc, bool, const std::string &) {
            const std::string now = readFile(path);
            if (rc == 0) {
                EXPECT_EQ(now.compare(0, 12, "Test list.\n\n"), 0) << now;
                EXPECT_NE(now.find(testsupport::testExportBody()), std::string::npos) << now;
            } else {
                EXPECT_EQ(now, oldText);
            }
            if (rc == QV_ERR_WRITE)
                ++failed265;
            EXPECT_EQ(faulttest::listing(home()), before);
        });
    EXPECT_GT(faults, 2);
    EXPECT_GE(failed265, 3);  // the file's write, its fsync and its rename at least
}

}  // namespace
