// The exporter base end to end against the simulated array: the common header
// of every model byte for byte, the controller the export reads through, and
// the path left as it was by every failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <regex>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "tests/support/ExportKit.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TestExport;
using testsupport::writeFile;

const char kOld[] = "old content\nsecond line\n";

// The golden file with each "<DATE>" line checked by pattern and dropped
// from both texts, then compared byte for byte.
void expectGolden(const std::string &name, std::string actual) {
    std::string golden =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/golden/" + name);
    ASSERT_FALSE(golden.empty()) << name;
    const std::string marker = "Date : <DATE>\n";
    // The Date line: local time, ending in one blank before the line feed.
    static const std::regex date(
        "Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    for (size_t at = golden.find(marker); at != std::string::npos; at = golden.find(marker)) {
        std::smatch m;
        const std::string tail = actual.substr(at < actual.size() ? at : actual.size());
        ASSERT_TRUE(std::regex_search(tail, m, date, std::regex_constants::match_continuous))
            << "no Date line at byte " << at << " in:\n" << actual;
        actual.erase(at, m.length(0));
        golden.erase(at, marker.size());
    }
    EXPECT_EQ(actual, golden) << name;
}

class ExportTest : public testsupport::SimArrayTest {
  protected:
    std::string out() const { return homeFile("export.txt"); }

    // Starts and registers the array ("array1").
    void startRegistered(arraysim::ProfileOptions options, bool dual = true) {
        ASSERT_TRUE(startArray(options, dual));
        registerArray();
    }

    // Exports with a fresh default TestExport.
    int exportTo(const std::string &path, int mode = 0) {
        TestExport e;
        e.setOpenMode(mode);
        return e.outputFile("array1", nullptr, path.c_str());
    }

    // Only the output file, the registry files and the log directory are in
    // the home directory: no temporary file stayed behind.
    void expectNoStrays() const {
        for (const std::string &n : testsupport::listNames(home())) {
            EXPECT_TRUE(n == "export.txt" || n == "log" || n == "utlprm.inf" ||
                        n == "utlprm2.inf" || n == "utlprm.lock" || n == "lanconf.inf")
                << "left behind: " << n;
        }
    }
};

struct HeaderCase {
    const char *model;
    // -1: the default body. Else the body sets the unit's device type to this
    // value (one no array passes the microprogram check with) and writes the
    // common header again.
    int bodyDeviceType;
    const char *golden;
};

void PrintTo(const HeaderCase &c, std::ostream *os) {
    *os << c.golden;
}

class ExportHeaderTest : public ExportTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(ExportHeaderTest, TitleHeaderAndBodyByteForByte) {
    arraysim::ProfileOptions options;
    options.model = GetParam().model;
    ASSERT_NO_FATAL_FAILURE(startRegistered(options));
    TestExport e;
    const int device = GetParam().bodyDeviceType;
    if (device >= 0) {
        e.body = [device](TestExport &x) {
            x.exportUnit()->setDeviceType(device);
            return x.writeCommonHeader();
        };
    }
    ASSERT_EQ(e.outputFile("array1", nullptr, out().c_str()), 0);
    expectGolden(GetParam().golden, readFile(out()));
    expectNoStrays();
}

INSTANTIATE_TEST_SUITE_P(
    Models, ExportHeaderTest,
    ::testing::Values(HeaderCase{"RE500", -1, "header_re500.txt"},
                      HeaderCase{"QV600", -1, "header_qv600.txt"},
                      HeaderCase{"QV600H", -1, "header_qv600h.txt"},
                      HeaderCase{"QV700M", -1, "header_qv700_dev0.txt"},
                      HeaderCase{"QV700H", -1, "header_qv700_dev1.txt"},
                      HeaderCase{"QV700S", -1, "header_qv700_dev2.txt"},
                      HeaderCase{"QV700XS", -1, "header_qv700_dev4.txt"},
                      HeaderCase{"QV700M", 3, "header_qv700_dev3.txt"}),
    [](const ::testing::TestParamInfo<HeaderCase> &info) {
        std::string name = info.param.golden;
        return name.substr(0, name.find('.'));
    });

TEST_F(ExportTest, ControllerZeroOfflineReadsThroughControllerOne) {
    arraysim::ProfileOptions options;
    options.model = "QV700";
    options.revision = {{"0712/A01", "0712/B02"}};
    ASSERT_NO_FATAL_FAILURE(startRegistered(options));
    sim_->setOffline(0, true);
    TestExport e;
    ASSERT_EQ(e.outputFile("array1", nullptr, out().c_str()), 0);
    EXPECT_EQ(e.bodyController, 1);
    EXPECT_EQ(e.bodyRevision, "0712/B02");
    const std::string text = readFile(out());
    EXPECT_NE(text.find("Micro Program Revision : 0712/B02\n"), std::string::npos) << text;
}

TEST_F(ExportTest, NullNameOrPathIsRefusedBeforeAnyConnection) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    TestExport e;
    EXPECT_EQ(e.outputFile(nullptr, nullptr, out().c_str()), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(e.outputFile("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
    EXPECT_FALSE(fileExists(out()));
}

// Every failure leaves an older file byte for byte and no temporary file.
TEST_F(ExportTest, FailuresLeaveTheOldFileAsItWas) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    ASSERT_TRUE(writeFile(out(), kOld));
    // A body that fails part-way, after writing.
    TestExport failing;
    failing.body = [](TestExport &x) {
        x.putLine2(0, "partial");
        return 1234;
    };
    EXPECT_EQ(failing.outputFile("array1", nullptr, out().c_str()), 1234);
    EXPECT_EQ(readFile(out()), kOld);

    // An unregistered unit.
    TestExport other;
    EXPECT_EQ(other.outputFile("nothere", nullptr, out().c_str()), QV_ERR_NOT_REGISTERED);
    EXPECT_EQ(readFile(out()), kOld);

    // The array cannot be reached.
    sim_->setOffline(0, true);
    sim_->setOffline(1, true);
    EXPECT_NE(exportTo(out()), 0);
    EXPECT_EQ(readFile(out()), kOld);
    expectNoStrays();
}

TEST_F(ExportTest, UnusablePathsAre260) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    EXPECT_EQ(exportTo(homeFile("missing/export.txt")), QV_ERR_FILE_OPEN);
    ASSERT_EQ(mkdir(homeFile("adir").c_str(), 0755), 0);
    EXPECT_EQ(exportTo(homeFile("adir")), QV_ERR_FILE_OPEN);
    EXPECT_EQ(exportTo(homeFile("adir"), 1), QV_ERR_FILE_OPEN);
    EXPECT_TRUE(testsupport::listNames(homeFile("adir")).empty());
    ASSERT_EQ(rmdir(homeFile("adir").c_str()), 0);
    // A path over 4,096 characters.
    std::string longPath = home();
    while (longPath.size() <= 4096)
        longPath += "/abcdefghij";
    EXPECT_EQ(exportTo(longPath), QV_ERR_FILE_OPEN);
    expectNoStrays();
}

TEST_F(ExportTest, AFileNameOf250CharactersExports) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    const std::string path = homeFile(std::string(250, 'n'));
    ASSERT_EQ(exportTo(path), 0);
    EXPECT_NE(readFile(path).find(testsupport::testExportBody()), std::string::npos);
}

TEST_F(ExportTest, AppendFollowsTheOldContent) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    ASSERT_TRUE(writeFile(out(), kOld));
    ASSERT_EQ(exportTo(out(), 1), 0);
    const std::string text = readFile(out());
    EXPECT_EQ(text.compare(0, sizeof kOld - 1, kOld), 0) << text;
    EXPECT_EQ(text.compare(sizeof kOld - 1, 12, "Test list.\n\n"), 0) << text;
    // Appending to no file makes one.
    ASSERT_EQ(exportTo(homeFile("new.txt"), 1), 0);
    EXPECT_EQ(readFile(homeFile("new.txt")).compare(0, 12, "Test list.\n\n"), 0);
}

TEST_F(ExportTest, AThrowingBodyLeavesTheOldFileAndPassesOn) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    ASSERT_TRUE(writeFile(out(), kOld));
    TestExport e;
    e.body = [](TestExport &x) -> int {
        x.putLine2(0, "partial");
        throw memoryAllocationError;
    };
    EXPECT_THROW(e.outputFile("array1", nullptr, out().c_str()), MemoryAllocationError);
    EXPECT_EQ(readFile(out()), kOld);
    expectNoStrays();
}

TEST_F(ExportTest, ModeOfANewFileFollowsTheUmaskAndAReplacedOneKeepsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(startRegistered({}));
    const mode_t mask = umask(022);
    ASSERT_EQ(exportTo(out()), 0);
    struct stat st;
    ASSERT_EQ(stat(out().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(chmod(out().c_str(), 0600), 0);
    ASSERT_EQ(exportTo(out()), 0);
    ASSERT_EQ(stat(out().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    umask(mask);
}

}  // namespace
