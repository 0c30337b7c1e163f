// Inputs a hostile or careless caller can hand the library: texts that run to
// the end of readable memory with no NUL within their limit, home files that
// are one endless line, and an empty home-directory variable. Each gets its
// documented code; nothing is read past the text, nothing hangs, nothing is
// created outside a home directory.
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "brelmox/brelmox.h"
#include "core/protocol/LanConf.h"
#include "tests/support/EdgeText.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::EdgeText;
using testsupport::HomeTest;
using testsupport::ScopedEnv;
using testsupport::writeFile;

class HostileInputTest : public HomeTest {};

TEST_F(HostileInputTest, TextsWithoutANulWithinTheirLimitAreRefused) {
    const EdgeText name65(65);
    const EdgeText name256(256);
    ASSERT_TRUE(name65.ok() && name256.ok());
    UnitParam param;
    std::memset(&param, 0, sizeof param);
    char *text = nullptr;
    char line[64];
    struct Case {
        const char *what;
        std::function<int()> call;
        int expected;
    } cases[] = {
        {"QV_GetUnitParam", [&] { return QV_GetUnitParam(name65.get(), &param); }, 258},
        {"QV_UnitDelete", [&] { return QV_UnitDelete(name65.get()); }, 258},
        {"QV_UnitChange", [&] { return QV_UnitChange(name65.get(), &param); }, 258},
        {"QV_TestUnitReady", [&] { return QV_TestUnitReady(name65.get(), 0); }, 258},
        {"QV_ModeSense name", [&] { return QV_ModeSense(name65.get(), 0x33, 0, 0, "/tmp/x"); }, 258},
        {"QV_ModeSense path", [&] { return QV_ModeSense("array1", 0x33, 0, 0, name256.get()); }, 4105},
        {"QV_ModeSelect path", [&] { return QV_ModeSelect("array1", 0x33, 0, 0, name256.get()); }, 4105},
        {"QV_LogPut", [&] { return QV_LogPut(name256.get(), "text"); }, 0},
        {"QV_GetFileText", [&] { return QV_GetFileText(name256.get(), &text); }, 258},
        {"QV_GetFileLine", [&] { return QV_GetFileLine(name256.get(), sizeof line, line); }, 258},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.what;
    }
}

// A home file that is one endless line ends its reader with the file's
// content code, and releases the registry lock: the registry reads again
// once the file is sound.
TEST_F(HostileInputTest, EndlessHomeFilesGiveTheirCode) {
    // A link to a device is no regular file: refused at the open.
    ASSERT_EQ(symlink("/dev/zero", homeFile("utlprm.inf").c_str()), 0);
    int count = -1;
    EXPECT_EQ(QV_GetUnitCount(&count), QV_ERR_REGISTRY_OPEN);
    ASSERT_EQ(unlink(homeFile("utlprm.inf").c_str()), 0);
    EXPECT_EQ(QV_GetUnitCount(&count), 0);
    EXPECT_EQ(count, 0);

    ASSERT_EQ(symlink("/dev/zero", homeFile("utlprm2.inf").c_str()), 0);
    UnitParam param;
    std::memset(&param, 0, sizeof param);
    EXPECT_EQ(QV_GetUnitParam("array1", &param), QV_ERR_REGISTRY_OPEN);
    ASSERT_EQ(unlink(homeFile("utlprm2.inf").c_str()), 0);

    // A line of far more than any real file, with a newline at the end.
    ASSERT_TRUE(writeFile(homeFile("lanconf.inf"), std::string(3 << 20, 'x') + "\n"));
    std::unique_ptr<LanConf> conf(LanConf::create(nullptr));
    EXPECT_EQ(conf->getLanConf(), QV_ERR_FILE_CONTENT);
    ASSERT_EQ(unlink(homeFile("lanconf.inf").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", homeFile("lanconf.inf").c_str()), 0);
    std::unique_ptr<LanConf> zero(LanConf::create(nullptr));
    EXPECT_EQ(zero->getLanConf(), 0);  // as without the file: the defaults stay

    ASSERT_EQ(symlink("/dev/zero", homeFile("modify").c_str()), 0);
    char value[64];
    EXPECT_EQ(QV_ModifyInfo("QV700", sizeof value, value), 260);
}

TEST_F(HostileInputTest, AnEmptyHomeVariableCountsAsUnset) {
    const bool rootHadRegistry = access("/utlprm.inf", F_OK) == 0 ||
                                 access("/utlprm.lock", F_OK) == 0;
    ScopedEnv empty("BRELMOX_HOME", "");
    int count = -1;
    EXPECT_EQ(QV_GetUnitCount(&count), QV_ERR_PATH);
    UnitParam param;
    std::memset(&param, 0, sizeof param);
    std::strcpy(param.unit_name, "array1");
    std::strcpy(param.ctl0, "127.0.0.1");
    param.qv_type = QV_TYPE_QV700;
    param.device_type = static_cast<char>(QV_DEVICE_NONE);
    EXPECT_EQ(QV_UnitAdd(&param), QV_ERR_PATH);
    if (!rootHadRegistry) {
        EXPECT_NE(access("/utlprm.inf", F_OK), 0);
        EXPECT_NE(access("/utlprm2.inf", F_OK), 0);
        EXPECT_NE(access("/utlprm.lock", F_OK), 0);
    }
}

}  // namespace
