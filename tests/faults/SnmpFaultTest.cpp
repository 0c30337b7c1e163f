// The SNMP text files with each file call failing in turn, from the record
// (QV_SaveSnmpConfig) and from the simulated array (QV_SnmpConfigOutput):
// each file ends with its old or its new content, a success means the new
// content with mode 0600, no temporary file is left and no descriptor leaks.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "sim/ArraySim.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

const std::string kOldConf = "rocommunity old-community\n";
const std::string kOldName = "old-agent";
const std::string kNewConf = "rocommunity new-community\nsyslocation lab\n";
const std::string kNewName = "new-agent";

mode_t modeOf(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Names in dir that look like a writer's temporary file.
std::string temporaries(const std::string &dir) {
    std::string out;
    for (const std::string &n : faulttest::listing(dir)) {
        if (n.find(".tmp") != std::string::npos) {
            out += " " + n;
        }
    }
    return out;
}

class SnmpFaultTest : public testsupport::SimArrayTest {
  protected:
    std::string conf() const { return homeFile("snmpd.conf"); }
    std::string name() const { return homeFile("snmpd.name"); }
    void writeOld() const {
        writeFile(conf(), kOldConf);
        writeFile(name(), kOldName);
    }
    // Each file old or new; a success both new and 0600; nothing left over.
    void checkFiles(int rc) const {
        const std::string c = fileExists(conf()) ? readFile(conf()) : "<missing>";
        const std::string n = fileExists(name()) ? readFile(name()) : "<missing>";
        EXPECT_TRUE(c == kOldConf || c == kNewConf) << "configuration: " << c;
        EXPECT_TRUE(n == kOldName || n == kNewName) << "name: " << n;
        if (rc == 0) {
            EXPECT_EQ(c, kNewConf);
            EXPECT_EQ(n, kNewName);
            EXPECT_EQ(modeOf(conf()), 0600u);
            EXPECT_EQ(modeOf(name()), 0600u);
        }
        EXPECT_EQ(temporaries(home()), "");
    }
};

TEST_F(SnmpFaultTest, SaveLeavesEachFileOldOrNew) {
    SnmpConfigInformation info;
    std::memset(&info, 0, sizeof info);
    std::memcpy(info.conf, kNewConf.data(), kNewConf.size());
    std::memcpy(info.name, kNewName.data(), kNewName.size());
    int faults = faulttest::faultLoop(
        "*", [&] { writeOld(); },
        [&] { return QV_SaveSnmpConfig(conf().c_str(), name().c_str(), &info); },
        [&](int rc, bool, const std::string &) {
            checkFiles(rc);
            if (rc != 0) {
                EXPECT_TRUE(rc == QV_ERR_FILE_OPEN || rc == QV_ERR_WRITE) << rc;
            }
        });
    EXPECT_GT(faults, 6);
    EXPECT_NE(apilog().find("File write error, Filename="), std::string::npos);
}

TEST_F(SnmpFaultTest, OutputLeavesEachFileOldOrNew) {
    writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
    ASSERT_TRUE(startArray("QV700", false));
    registerArray();
    // Page 3E/06 with the new texts: configuration at body 16, name at 4112.
    arraysim::Bytes body(4372, 0);
    body[0] = 0x3E;
    body[1] = static_cast<std::uint8_t>((4372 - 3) >> 8);
    body[2] = static_cast<std::uint8_t>((4372 - 3) & 0xFF);
    body[3] = 0x06;
    std::copy(kNewConf.begin(), kNewConf.end(), body.begin() + 16);
    std::copy(kNewName.begin(), kNewName.end(), body.begin() + 4112);
    sim_->setPage(0, 0x3E, 0x06, arraysim::modeReply10(body));
    int faults = faulttest::faultLoop(
        "*", [&] { writeOld(); },
        [&] { return QV_SnmpConfigOutput("array1", nullptr, conf().c_str(), name().c_str()); },
        [&](int rc, bool, const std::string &) { checkFiles(rc); }, [&] { sim_->waitIdle(); });
    EXPECT_GT(faults, 6);
}

}  // namespace
