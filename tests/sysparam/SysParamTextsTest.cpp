// The shared text table of the system-parameter list: every Japanese entry's
// EUC-JP bytes are iconv's conversion of its UTF-8 text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "features/common/SysParamTexts.h"
#include "tests/sysparam/SysParamSupport.h"

namespace sysparamtest {
namespace {

// Walks every row of the table. Each row's id must equal its index, so a lookup by id lands on its
// own row, and sysParamText must return both language columns of the row unchanged.
TEST(SysParamTextsTest, EucJpColumnIsIconvOfUtf8Column) {
    const SysTextRow *rows = sysParamTextRows();
    std::set<std::string> english;
    for (size_t i = 0; i < kSysTextCount; ++i) {
        SCOPED_TRACE(rows[i].english);
        EXPECT_EQ(static_cast<size_t>(rows[i].id), i);
        EXPECT_EQ(std::string(rows[i].eucjp), eucJp(rows[i].utf8));
        EXPECT_NE(std::string(rows[i].eucjp), rows[i].english);
        // set::insert reports false for a second copy, so an English text used by two rows fails
        // here.
        EXPECT_TRUE(english.insert(rows[i].english).second) << "English text twice";
        EXPECT_STREQ(sysParamText(rows[i].id, kSysParamEnglish), rows[i].english);
        EXPECT_STREQ(sysParamText(rows[i].id, kSysParamJapanese), rows[i].eucjp);
    }
}

TEST(SysParamTextsTest, CommonSectionBytes) {
    // The Japanese heading is checked against literal bytes rather than through eucJp, so this
    // check does not depend on iconv converting correctly.
    const unsigned char expected[] = {0x2D, 0x2D, 0x2D, 0x2D, 0x20, 0xB6, 0xA6, 0xC4, 0xCC, 0xA5, 0xD1,
                                      0xA5, 0xE9, 0xA5, 0xE1, 0xA5, 0xBF, 0x20, 0x2D, 0x2D, 0x2D, 0x2D};
    EXPECT_EQ(std::string(sysParamText(SysText::CommonSection, kSysParamJapanese)),
              std::string(reinterpret_cast<const char *>(expected), sizeof expected));
    EXPECT_STREQ(sysParamText(SysText::CommonSection, kSysParamEnglish),
                 "---- Common Parameter ----");
}

}  // namespace
}  // namespace sysparamtest
