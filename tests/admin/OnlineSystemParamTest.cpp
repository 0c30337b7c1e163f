// QV_GetOnlineSystemParam and QV_SetOnlineSystemParam against simulated
// QV600-family and QV700 arrays (page 3E/39, 1,544 bytes: option word at 6
// on QV600 and 52 on QV700, E option word 8, E option 2 word 12, process
// mode 2 at 16, debug mode 17, web title 19-50, per controller c the
// configuration, process mode and process mode 2 at 520 + 512c, +1, +2).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/OnlineSystemParamConverter.h"
#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kSubpage = 0x39;
constexpr std::size_t kBodySize = 1544;
constexpr std::size_t kTitleAt = 19;
constexpr std::size_t kTitleWidth = 32;

Bytes page39(std::initializer_list<Patch> patches) {
    return vendorBody(kSubpage, kBodySize, patches);
}

// Every bit the records stand for set, title "QV ARRAY": drive detach in
// both option words, E option 1A00, E option 2 FEF0, command queue 08,
// shutdown 80; controller 0 configuration 08, process mode 20, process
// mode 2 10 (error output 3, write-verify off); controller 1 configuration
// 08 alone (error output 1).
Bytes allOnPage() {
    return page39({{6, hex("08 00 1A 00 00 00 FE F0 00 00 08 80")},
                   {kTitleAt, ascii("QV ARRAY")},
                   {52, hex("08 00")},
                   {520, hex("08 20 10")},
                   {1032, hex("08 00 00")}});
}
// Every other bit set: no switch on; controller 0 has process mode 2 bit
// 10 alone (error output 0).
Bytes allOffPage() {
    return page39({{6, hex("F7 FF E5 FF FF FF 01 0F FF FF F7 7F")},
                   {52, hex("F7 FF")},
                   {520, hex("F7 DF 10")},
                   {1032, hex("F7 DF EF")}});
}
// Every byte of the option words, modes, title and controller bytes FF.
Bytes allFFPage() {
    return page39({{6, Bytes(45, 0xFF)},
                   {52, hex("FF FF")},
                   {520, hex("FF FF FF")},
                   {1032, hex("FF FF FF")}});
}

OnlineSystemParam filled(unsigned char c) {
    OnlineSystemParam info;
    std::memset(&info, c, sizeof info);
    return info;
}

// Every switch of the record set to v.
OnlineSystemParam switches(char v) {
    OnlineSystemParam info = filled(0);
    char *first = &info.procom;
    std::memset(first, v, static_cast<std::size_t>(&info.drv_detach - first) + 1);
    for (SystemParamCtl &c : info.ctl) {
        c.write_verify = v;
    }
    return info;
}

void setTitle(OnlineSystemParam &info, const char *title) {
    std::memset(info.web_title, 0, sizeof info.web_title);
    std::strncpy(info.web_title, title, sizeof info.web_title);
}

// The switches of a record, in record order, as 0/1 text.
std::string switchText(const OnlineSystemParam &info) {
    std::string out;
    const char *first = &info.procom;
    for (const char *p = first; p <= &info.drv_detach; ++p) {
        out += std::to_string(static_cast<int>(*p));
    }
    return out;
}

arraysim::ProfileOptions withoutDriveDetach() {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[1] = 0xF7;
    return o;
}

class OnlineSystemParamTest : public AdminArrayTest {
  protected:
    void startModel(const std::string &model, arraysim::ProfileOptions options = {}) {
        if (registered_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
        start(model, options);
        registered_ = true;
        forgetLog();
    }
    // QV600AT: a QV600 of device type 4.
    void startQV600AT() {
        arraysim::ProfileOptions o;
        o.deviceType = 4;
        startModel("QV600", o);
    }

    bool logged(const std::string &line) const {
        for (const std::string &l : newLogLines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

  private:
    bool registered_ = false;
};

// QV600 family: each switch from its page bit, index words 0; warning
// report and error output not on QV600H and QV600AT.
TEST_F(OnlineSystemParamTest, QV600FamilyRead) {
    struct Case {
        const char *what;
        const char *model;
        bool at;
        Bytes page;
        const char *switches;  // procom .. drv_detach
        int errorOut0, errorOut1, writeVerify0;
        const char *title;
    };
    // clang-format off
    const Case cases[] = {
        {"QV600 all on", "QV600", false, allOnPage(), "111111111111011111", 3, 1, 1, "QV ARRAY"},
        {"QV600 all off", "QV600", false, allOffPage(), "000000000000000000", 0, 0, 0, ""},
        {"QV600H all on", "QV600H", false, allOnPage(), "101111111111011111", 0, 0, 1, "QV ARRAY"},
        {"QV600AT all on", "QV600", true, allOnPage(), "101111111111011111", 0, 0, 1, "QV ARRAY"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.at) {
            startQV600AT();
        } else {
            startModel(c.model);
        }
        putPage(kSubpage, c.page);
        OnlineSystemParam info = filled(0xAA);
        ASSERT_EQ(QV_GetOnlineSystemParam("array1", nullptr, &info), 0);
        EXPECT_EQ(info.support_index, 0);
        EXPECT_EQ(info.valid_index, 0);
        EXPECT_EQ(switchText(info), c.switches);
        EXPECT_EQ(info.add_bat_unit, 0);
        EXPECT_STREQ(info.web_title, c.title);
        EXPECT_EQ(info.ctl[0].error_out, c.errorOut0);
        EXPECT_EQ(info.ctl[1].error_out, c.errorOut1);
        EXPECT_EQ(info.ctl[0].write_verify, c.writeVerify0);
        EXPECT_EQ(info.ctl[1].write_verify, 0);
        for (const SystemParamCtl &ctl : info.ctl) {
            EXPECT_EQ(ctl.support_index, 0);
            EXPECT_EQ(ctl.valid_index, 0);
        }
        EXPECT_TRUE(writes().empty());
    }
}

// QV600 family: every field written whole from the record (a switch of 2
// is off); QV600H and QV600AT write no warning bit and keep the
// controllers' configuration and process-mode-2 bytes.
TEST_F(OnlineSystemParamTest, QV600FamilyWrite) {
    struct Case {
        const char *what;
        const char *model;
        bool at;
        char value;               // every switch
        std::vector<Patch> page;  // over allOffPage()
    };
    const Bytes title = patched(Bytes(kTitleWidth, 0), {{0, ascii("abc")}});
    // clang-format off
    const Case cases[] = {
        {"QV600 on", "QV600", false, 1,
         {{6, hex("08 00 1A 00")}, {12, hex("FE F0")}, {16, hex("08 80")}, {kTitleAt, title},
          {520, hex("08 20 10")}, {1032, hex("08 20 00")}}},
        {"QV600 a switch of 2 is off", "QV600", false, 2,
         {{6, hex("00 00 00 00")}, {12, hex("00 00")}, {16, hex("00 00")}, {kTitleAt, title},
          {520, hex("08 00 10")}, {1032, hex("08 00 00")}}},
        {"QV600H on", "QV600H", false, 1,
         {{6, hex("08 00 12 00")}, {12, hex("FE F0")}, {16, hex("08 80")}, {kTitleAt, title},
          {521, hex("20")}, {1033, hex("20")}}},
        {"QV600AT on", "QV600", true, 1,
         {{6, hex("08 00 12 00")}, {12, hex("FE F0")}, {16, hex("08 80")}, {kTitleAt, title},
          {521, hex("20")}, {1033, hex("20")}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.at) {
            startQV600AT();
        } else {
            startModel(c.model);
        }
        putPage(kSubpage, allOffPage());
        OnlineSystemParam info = switches(c.value);
        setTitle(info, "abc");
        info.support_index = 0;
        info.valid_index = 0;
        info.ctl[0].error_out = 3;
        info.ctl[1].error_out = 1;
        ASSERT_EQ(QV_SetOnlineSystemParam("array1", nullptr, &info), 0);
        Bytes expect = allOffPage();
        for (const Patch &p : c.page) {
            expect = patched(expect, {p});
        }
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(expect));
        EXPECT_EQ(writes().size(), 1u);
    }
}

// error_out 2 writes neither bit; the index words are not consulted.
TEST_F(OnlineSystemParamTest, QV600ErrorOutputBits) {
    startModel("QV600");
    const struct {
        int errorOut;
        const char *bytes;  // configuration, process mode, process mode 2
    } cases[] = {
        {0, "00 00 00"}, {1, "08 00 00"}, {2, "00 00 00"}, {3, "08 00 10"}, {7, "08 00 10"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.errorOut);
        putPage(kSubpage, allFFPage());
        OnlineSystemParam info = switches(0);
        info.support_index = -1;
        info.valid_index = -1;
        info.ctl[0].error_out = static_cast<char>(c.errorOut);
        ASSERT_EQ(QV_SetOnlineSystemParam("array1", nullptr, &info), 0);
        EXPECT_EQ(hexAt(storedBody(kSubpage), 520, 3), c.bytes);
    }
}

// QV700: index words by the drive-detach function, only the generation's
// switches read; both controllers' index words 0x2.
TEST_F(OnlineSystemParamTest, QV700Read) {
    struct Case {
        const char *what;
        bool detach;
        int valid;
        const char *switches;  // procom .. drv_detach
    };
    const Case cases[] = {
        {"with drive detach", true, 0x6C87C, "001111100001001101"},
        {"without drive detach", false, 0x2C87C, "001111100001001100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startModel("QV700", c.detach ? arraysim::ProfileOptions{} : withoutDriveDetach());
        putPage(kSubpage, allOnPage());
        OnlineSystemParam info = filled(0xAA);
        ASSERT_EQ(QV_GetOnlineSystemParam("array1", nullptr, &info), 0);
        EXPECT_EQ(info.support_index, 0x6C87C);
        EXPECT_EQ(info.valid_index, c.valid);
        EXPECT_EQ(switchText(info), c.switches);
        EXPECT_STREQ(info.web_title, "QV ARRAY");
        for (const SystemParamCtl &ctl : info.ctl) {
            EXPECT_EQ(ctl.support_index, 0x2);
            EXPECT_EQ(ctl.valid_index, 0x2);
            EXPECT_EQ(ctl.error_out, 0);
        }
        EXPECT_EQ(info.ctl[0].write_verify, 1);
        EXPECT_EQ(info.ctl[1].write_verify, 0);
    }
}

// QV700: a write changes only the listed bits of each field; the drive-detach
// bit only with its function.
TEST_F(OnlineSystemParamTest, QV700WriteChangesOnlyListedBits) {
    struct Case {
        const char *what;
        bool detach;
        char value;
        Bytes before;
        std::vector<Patch> changes;
    };
    const Bytes zero = page39({});
    const Bytes title = patched(Bytes(kTitleWidth, 0), {{0, ascii("abc")}});
    // clang-format off
    const Case cases[] = {
        {"on, with drive detach", true, 1, zero,
         {{8, hex("02 00")}, {12, hex("F0 60")}, {17, hex("80")}, {kTitleAt, title}, {52, hex("08 00")},
          {521, hex("20")}, {1033, hex("20")}}},
        {"on, without drive detach", false, 1, zero,
         {{8, hex("02 00")}, {12, hex("F0 60")}, {17, hex("80")}, {kTitleAt, title},
          {521, hex("20")}, {1033, hex("20")}}},
        {"2 is off, with drive detach", true, 2, allFFPage(),
         {{8, hex("FD FF")}, {12, hex("0F 9F")}, {17, hex("7F")}, {kTitleAt, title}, {52, hex("F7 FF")},
          {521, hex("DF")}, {1033, hex("DF")}}},
        {"off, without drive detach", false, 0, allFFPage(),
         {{8, hex("FD FF")}, {12, hex("0F 9F")}, {17, hex("7F")}, {kTitleAt, title},
          {521, hex("DF")}, {1033, hex("DF")}}},
    };
    // clang-format on
    bool detach = false;
    bool started = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!started || detach != c.detach) {
            startModel("QV700", c.detach ? arraysim::ProfileOptions{} : withoutDriveDetach());
            started = true;
            detach = c.detach;
        }
        putPage(kSubpage, c.before);
        clear();
        OnlineSystemParam info = switches(c.value);
        setTitle(info, "abc");
        info.ctl[0].error_out = 3;
        info.ctl[1].error_out = 3;
        ASSERT_EQ(QV_SetOnlineSystemParam("array1", nullptr, &info), 0);
        Bytes expect = c.before;
        for (const Patch &p : c.changes) {
            expect = patched(expect, {p});
        }
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(expect));
        EXPECT_EQ(writes().size(), 1u);
    }
}

// The title: a forbidden character is refused before the unit is looked up;
// at most 32 characters are checked and sent, a shorter title NUL-padded.
TEST_F(OnlineSystemParamTest, WebTitle) {
    startModel("QV700");
    struct Case {
        const char *what;
        const char *name;
        std::string title;  // 33 bytes at most, copied into the field
        int rc;
        const char *sent;  // 32 bytes of the page as hex, when written
    };
    const std::string letters32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // clang-format off
    const Case cases[] = {
        {"double quote", "not registered", "say \"hi\"", 1312, nullptr},
        {"apostrophe", "not registered", "it's", 1312, nullptr},
        {"backslash", "not registered", "a\\b", 1312, nullptr},
        {"32 characters", "array1", letters32, 0,
         "4142434445464748494A4B4C4D4E4F505152535455565758595A303132333435"},
        {"no NUL, a quote in the 33rd byte", "array1", letters32 + "\"", 0,
         "4142434445464748494A4B4C4D4E4F505152535455565758595A303132333435"},
        {"abc", "array1", "abc", 0,
         "6162630000000000000000000000000000000000000000000000000000000000"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, allFFPage());
        clear();
        forgetLog();
        OnlineSystemParam info = switches(0);
        std::memcpy(info.web_title, c.title.data(), c.title.size());
        EXPECT_EQ(QV_SetOnlineSystemParam(c.name, nullptr, &info), c.rc);
        if (c.rc != 0) {
            EXPECT_TRUE(dialogues(0).empty());
            EXPECT_TRUE(
                logged(" < Return = 0x00000520 >: Invalid Parameter : web_title = " + c.title));
            continue;
        }
        EXPECT_EQ(hexAt(storedBody(kSubpage), kTitleAt, kTitleWidth), toHex(hex(c.sent)));
    }
    EXPECT_EQ(OnlineSystemParamConverter::checkWebTitle(nullptr), 0);
    EXPECT_EQ(OnlineSystemParamConverter::checkWebTitle("plain title 1"), 0);
    EXPECT_EQ(OnlineSystemParamConverter::checkWebTitle("\""), 1312);
}

// Refusals by model and revision, each after the unit was resolved.
TEST_F(OnlineSystemParamTest, ModelAndRevisionRefusals) {
    struct Case {
        const char *model;
        const char *revision;
        int rc;
        const char *message;
        bool controllerCheck;
    };
    const Case cases[] = {
        {"RE500", "", 279, "Unsupported Device : QV Type = 2", false},
        {"QV600", "0651/A", 257, "Unsupported Version : Version = 0651/A", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        arraysim::ProfileOptions o;
        if (*c.revision != '\0') {
            o.revision = {{c.revision, c.revision}};
        }
        startModel(c.model, o);
        putPage(kSubpage, allOnPage());
        OnlineSystemParam info = filled(0xAA);
        const OnlineSystemParam copy = info;
        EXPECT_EQ(QV_GetOnlineSystemParam("array1", nullptr, &info), c.rc);
        EXPECT_EQ(std::memcmp(&info, &copy, sizeof info), 0);
        setTitle(info, "ok");
        EXPECT_EQ(QV_SetOnlineSystemParam("array1", nullptr, &info), c.rc);
        EXPECT_TRUE(logged(std::string(" < Return = 0x") + (c.rc == 279 ? "00000117" : "00000101") +
                           " >: " + c.message));
        EXPECT_TRUE(reads(kSubpage).empty());
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(dialogues(0).empty(), !c.controllerCheck);
    }
}

TEST_F(OnlineSystemParamTest, FrameOfEachPath) {
    startModel("QV600");
    putPage(kSubpage, allOnPage());
    const char *name = "array1";
    OnlineSystemParam info = filled(0);
    ASSERT_EQ(QV_GetOnlineSystemParam(name, nullptr, &info), 0);
    EXPECT_EQ(QV_SetOnlineSystemParam(name, nullptr, nullptr), 258);
    const std::vector<std::string> expect = {
        " QV_GetOnlineSystemParam   Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_GetOnlineSystemParam   Exit    0x00000000",
        " QV_SetOnlineSystemParam   Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetOnlineSystemParam   Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

TEST(OnlineSystemParamConverterTest, ModelChoice) {
    OnlineSystemParam info = {};
    for (int model : {QV_TYPE_RE500, QV_TYPE_QV600, QV_TYPE_QV700}) {
        SCOPED_TRACE(model);
        Unit unit;
        unit.setQVType(model);
        if (model == QV_TYPE_RE500) {
            EXPECT_THROW(OnlineSystemParamConverter::create(&unit, &info), MemoryAllocationError);
            continue;
        }
        std::unique_ptr<OnlineSystemParamConverter> conv(
            OnlineSystemParamConverter::create(&unit, &info));
        EXPECT_EQ(dynamic_cast<OnlineSystemParamConverterQV600 *>(conv.get()) != nullptr,
                  model == QV_TYPE_QV600);
        EXPECT_EQ(dynamic_cast<OnlineSystemParamConverterQV700 *>(conv.get()) != nullptr,
                  model == QV_TYPE_QV700);
        EXPECT_EQ(conv->getUnit(), &unit);
        EXPECT_EQ(conv->getExtCode(0), 0x39);
        EXPECT_EQ(conv->getExtBit(0), 1);
    }
}

}  // namespace
