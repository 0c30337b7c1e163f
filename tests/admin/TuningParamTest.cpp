// QV_GetTuningParam and QV_SetTuningParam against the simulated QV600 array
// (page 3E/3B); the read-buffer modes count from revision "x6x7/A" on.
#include <cstring>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

// 0x3B is the subpage the page tests use, 4128 bytes of body.
constexpr int kSubpage = 0x3B;
constexpr std::size_t kBodySize = 4128;

// The reads show that kWithMode returns the modes of bytes 18 and 19 and kWithoutMode returns 0
// for both.
const char kWithMode[] = "065C/M";
const char kWithoutMode[] = "0656/A";

// The page of the byte table: setting kind 0 under a high nibble 5, reserved
// size 21, current size 22, reserved mode 03, current mode 04.
Bytes tuningPage(std::initializer_list<Patch> patches = {}) {
    // Byte 13 holds def_mode in its low nibble under a high nibble 5. Bytes 16 to 19 hold reserved
    // size, current size, reserved mode and current mode.
    return patched(vendorBody(kSubpage, kBodySize, {{13, hex("50")}, {16, hex("21 22 03 04")}}),
                   patches);
}

arraysim::ProfileOptions withRevision(const std::string &revision) {
    arraysim::ProfileOptions o;
    o.revision = {{revision, revision}};
    return o;
}

class TuningParamTest : public AdminArrayTest {
  protected:
    void startQV600(const std::string &revision) {
        start("QV600", withRevision(revision));
        putPage(kSubpage, tuningPage());
    }
};

TEST_F(TuningParamTest, ReadByRevision) {
    struct Case {
        const char *revision;
        int reserveMode;
        int currentMode;
    };
    const Case cases[] = {{kWithoutMode, 0, 0}, {kWithMode, 3, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        startQV600(c.revision);
        TuningParam info;
        // The 0xAA fill shows that every field, def_mode included, is written by the read.
        std::memset(&info, 0xAA, sizeof info);
        ASSERT_EQ(QV_GetTuningParam("array1", &info), 0);
        // The low nibble of 0x50 gives def_mode 0.
        EXPECT_EQ(info.def_mode, 0);
        EXPECT_EQ(info.reserve_rd_buf_mode, c.reserveMode);
        EXPECT_EQ(info.current_rd_buf_mode, c.currentMode);
        EXPECT_EQ(info.reserve_buf_size, 0x21);
        EXPECT_EQ(info.current_buf_size, 0x22);
        // array1 is deleted so that the next revision can be started under the same name.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(TuningParamTest, WritesByDefaultMode) {
    struct Case {
        const char *revision;
        int defMode;
        int reserveMode;
        int rc;
        const char *message;
        std::vector<Patch> patches;
    };
    // clang-format off
    const Case cases[] = {
        {kWithMode, 1, 9, 0, nullptr, {{13, hex("51")}}},
        {kWithMode, 0, 9, 0, nullptr, {{16, hex("30")}, {18, hex("09")}}},
        {kWithMode, 0, 256, 258, "Outside the effective number(reserve_rd_buf_mode = 256)", {}},
        {kWithMode, 2, 9, 258, "Outside the effective number(def_mode = 2)", {}},
        {kWithMode, -1, 9, 258, "Outside the effective number(def_mode = -1)", {}},
        {kWithoutMode, 0, 256, 0, nullptr, {{16, hex("30")}}},  // the mode is not written
    };
    // clang-format on
    std::string revision;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revision) + " def_mode " + std::to_string(c.defMode) + " mode " +
                     std::to_string(c.reserveMode));
        // The unit is restarted only when the revision changes, and the previous unit is deleted
        // first.
        if (revision != c.revision) {
            if (!revision.empty()) {
                ASSERT_EQ(QV_UnitDelete("array1"), 0);
            }
            startQV600(c.revision);
            revision = c.revision;
        }
        // Each case starts from the default page with empty exchange and log records.
        putPage(kSubpage, tuningPage());
        clear();
        forgetLog();
        TuningParam info = {};
        info.def_mode = static_cast<char>(c.defMode);
        info.reserve_rd_buf_mode = c.reserveMode;
        // The current mode and current size are set to values the page does not hold, so writing
        // either would show in the comparison.
        info.current_rd_buf_mode = 0x77;  // read only
        info.reserve_buf_size = 0x30;
        info.current_buf_size = 0x78;  // read only
        EXPECT_EQ(QV_SetTuningParam("array1", &info), c.rc);
        // A refused write exchanges nothing and logs three lines: Execute, the error and Exit.
        if (c.rc != 0) {
            EXPECT_TRUE(exchanges().empty());
            const std::vector<std::string> lines = newLogLines();
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[1], std::string(" < Return = 0x00000102 >: ") + c.message);
        } else {
            EXPECT_EQ(writes().size(), 1u);
        }
        // def_mode 1 only changes byte 13 from 0x50 to 0x51. def_mode 0 writes size 0x30 at 16 and
        // the reserved mode at 18, while 17 and 19 stay 22 and 04. Without the mode revision, a
        // mode of 256 passes and byte 18 keeps 03.
        Bytes want = tuningPage();
        for (const Patch &p : c.patches) {
            want = patched(want, {p});
        }
        EXPECT_EQ(storedBody(kSubpage), want);
    }
}

// A default mode the page does not take is refused before the unit is
// resolved: an unknown name gives 258, not 4, and nothing is exchanged.
TEST_F(TuningParamTest, DefaultModeIsCheckedBeforeTheUnit) {
    startQV600(kWithMode);
    TuningParam info = {};
    info.def_mode = 2;
    // The unknown unit name and the registered name give the same code.
    EXPECT_EQ(QV_SetTuningParam("nosuch", &info), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetTuningParam("array1", &info), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(TuningParamTest, OtherModelsAndOldRevisionsAreRefused) {
    struct Case {
        const char *model;
        const char *revision;
        int rc;
        const char *message;
        bool controllerCheck;
    };
    // Other device types are refused without a controller exchange. An old QV600 revision is
    // refused only after the controller has been asked, which controllerCheck records.
    const Case cases[] = {
        {"QV700", "", QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 4", false},
        {"RE500", "", QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 2", false},
        {"QV600", "0651/A", QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = 0651/A",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model, withRevision(c.revision));
        putPage(kSubpage, tuningPage());
        TuningParam info = {};
        info.def_mode = 1;
        EXPECT_EQ(QV_GetTuningParam("array1", &info), c.rc);
        EXPECT_EQ(QV_SetTuningParam("array1", &info), c.rc);
        EXPECT_TRUE(logged(c.message));
        EXPECT_TRUE(exchanges().empty());
        // dialogues(0) is non-empty exactly for the cases that check the controller's revision.
        EXPECT_EQ(dialogues(0).empty(), !c.controllerCheck);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(TuningParamTest, FrameOfARead) {
    startQV600(kWithMode);
    forgetLog();
    const char *name = "array1";
    TuningParam info = {};
    ASSERT_EQ(QV_GetTuningParam(name, &info), 0);
    EXPECT_EQ(QV_SetTuningParam(name, nullptr), QV_ERR_INVALID_PARAMETER);
    // Unlike the time calls, these lines carry only the name and the record pointer, with no
    // session argument.
    const std::vector<std::string> expect = {
        " QV_GetTuningParam         Execute " + word(name) + " " + word(&info) + " ",
        " QV_GetTuningParam         Exit    0x00000000",
        " QV_SetTuningParam         Execute " + word(name) + " 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetTuningParam         Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
