// The diagnostic dispatch: the class a received page becomes, by page code
// and model, and the generic page for a code without a class.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <typeinfo>

#include "core/param/DiagParam.h"
#include "pages/DiagParamBase.h"
#include "pages/DiagParamF0.h"
#include "pages/DiagParamF2.h"
#include "pages/DiagParamF3.h"
#include "pages/DiagParamF6.h"
#include "pages/DiagParamF7.h"
#include "pages/DiagParamF8.h"
#include "pages/DiagParamFC.h"
#include "tests/pages/DiagParamTestData.h"

using pagetest::dynType;

namespace {

// One dispatch row: the page code placed at byte 0, the revision string, the value placed at byte
// 9 (read only by the F7 rows) and the expected most-derived class.
struct Case {
    int code;
    const char *revision;
    int byte9;
    const std::type_info *type;  // null: no object
};

TEST(DiagParamDispatch, ClassByCodeAndModel) {
    // F2 picks its class from the revision and gives null for "0210/A"; F7 picks by revision and
    // byte 9; codes F5, F1 and 0x00 have no class of their own and become DiagParamBase.
    const Case cases[] = {
        {0xF0, "0510/A", 0, &typeid(DiagParamF0)},
        {0xF0, "", 0, &typeid(DiagParamF0)},
        {0xF2, "0310/A", 0, &typeid(DiagParamF2VU350)},
        {0xF2, "0410/A", 0, &typeid(DiagParamF2ZI400)},
        {0xF2, "0456/A", 0, &typeid(DiagParamF2ZI400x4x4)},
        {0xF2, "0510/A", 0, &typeid(DiagParamF2RE500)},
        {0xF2, "0712/A01", 0, &typeid(DiagParamF2RE500)},
        {0xF2, "0210/A", 0, nullptr},
        {0xF3, "0652/B", 0, &typeid(DiagParamF3)},
        {0xF6, "0652/B", 0, &typeid(DiagParamF6)},
        {0xF7, "0310/A", 0x01, &typeid(DiagParamF7)},
        {0xF7, "0510/A", 0x01, &typeid(DiagParamF7_01)},
        {0xF7, "0510/A", 0x80, &typeid(DiagParamF7_80)},
        {0xF7, "0510/A", 0x02, &typeid(DiagParamF7)},
        {0xF7, "0652/B", 0x80, &typeid(DiagParamF7QV600)},
        {0xF7, "0712/A01", 0x80, &typeid(DiagParamF7)},
        {0xF8, "0712/A01", 0, &typeid(DiagParamF8)},
        {0xFC, "0410/A", 0, &typeid(DiagParamFC)},
        {0xF5, "0510/A", 0, &typeid(DiagParamBase)},
        {0xF1, "0510/A", 0, &typeid(DiagParamBase)},
        {0x00, "0712/A01", 0, &typeid(DiagParamBase)},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> b(40, 0);
        b[0] = static_cast<unsigned char>(c.code);
        // Bytes 2-3 hold the length after the 4-byte header, so 36 matches the 40-byte buffer.
        b[3] = 36;
        b[9] = static_cast<unsigned char>(c.byte9);
        // The test owns raw until a page is returned; after that the page holds it, so only the
        // null branch deletes it.
        Bytes *raw = diagtest::data(b);
        char revision[16] = {};
        // The last byte of the zeroed array is never copied over, so even a long revision stays
        // terminated.
        std::strncpy(revision, c.revision, sizeof revision - 1);
        std::unique_ptr<DiagParam> page(DiagParam::getDiagParam(raw, revision));
        SCOPED_TRACE(std::to_string(c.code) + " " + c.revision);
        // With no page returned, raw is untouched and still the test's to free.
        if (c.type == nullptr) {
            EXPECT_EQ(page, nullptr);
            EXPECT_EQ(raw->get(0), c.code);  // the caller's still
            delete raw;
            continue;
        }
        ASSERT_NE(page, nullptr);
        // dynType compares the most derived type, so a subclass where the base class is expected
        // fails.
        EXPECT_EQ(dynType(*page), *c.type);
        // The page keeps the caller's Bytes object itself rather than another one.
        EXPECT_EQ(page->getBytes(), raw);
        EXPECT_EQ(page->getSize(), 40);  // a diagnostic page is as long as its data
    }
}

// Pages built without the revision keep none; the generic page drops it.
TEST(DiagParamDispatch, RevisionKeptOnlyWhereTheClassKeepsIt) {
    const struct {
        int code;
        const char *kept;
    } cases[] = {{0xF0, "0510/A"}, {0xF2, "0510/A"}, {0xF3, ""}, {0xF6, ""},
                 {0xF7, "0510/A"}, {0xF8, ""},       {0xFC, ""}, {0xF5, ""}};
    for (const auto &c : cases) {
        // Only the page code is set; byte 9 stays 0, so F7 becomes the whole-page class and F2
        // with "0510/A" becomes RE500, both non-null.
        std::vector<unsigned char> b(16, 0);
        b[0] = static_cast<unsigned char>(c.code);
        char revision[] = "0510/A";
        std::unique_ptr<DiagParam> page(DiagParam::getDiagParam(diagtest::data(b), revision));
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->getMicroRevision(), c.kept) << c.code;
    }
}

}  // namespace
