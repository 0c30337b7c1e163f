// Page 3E/8B, Mestrak pairs: 40-byte records from 16 with three texts; the
// QV700 classes differ from the QV600 one only in table length.
#include "pages/ModeParam3E8B.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::ascii;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E8B>;
using TextCheck = pagetest::TextCheck<ModeParam3E8B>;
// Binds createModeParam3E8B into the ModePageFactory form that the volpage helpers take.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E8B::createModeParam3E8B>;

// Record 1 at 40 (fields from 56), the last record.
std::vector<unsigned char> fixture(int size) {
    // Records are 40 bytes from 16, and every size used is 16 + 40n, so the last record starts 40
    // bytes before the end.
    const int last = size - 40;
    // Record 1 starts at 16 + 40 = 56. From the record start, status is at +0, attribute at +1 and
    // changed rate at +2. The RAID type text is at +4, the 16-byte serial at +20 and the LDEV text
    // at +36. The last record uses the same offsets, so its LDEV is at last + 36.
    return volpage::subpageBody(0x8B, size,
                                {
                                    {56, hex("03 02 4B")},
                                    {60, ascii("RAID5(3D+1P)")},
                                    {76, ascii("0123456789ABCDEF")},  // 16 characters, no NUL
                                    {92, ascii("00FF")},
                                    {last, hex("04")},
                                    {last + 36, ascii("L1")},
                                });
}

TEST(ModeParam3E8B, RecordsOfEveryLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
    };
    // 81,936 = 16 + 40 x 2,048 and 163,856 = 16 + 40 x 4,096. 20,496 = 16 + 40 x 512. RE500 shares
    // the QV600 class and size.
    const Case cases[] = {
        {"QV600", typeid(ModeParam3E8BQV600), 81936},
        {"RE500", typeid(ModeParam3E8BQV600), 81936},
        {"QV700", typeid(ModeParam3E8BQV700), 81936},
        {"QV700H", typeid(ModeParam3E8BQV700H), 163856},
        {"QV700S", typeid(ModeParam3E8BQV700S), 20496},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E8B>(kFactory, fixture(c.size), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // The index of the last record, e.g. (81,936 - 16) / 40 - 1 = 2,047, whose record starts
        // at 16 + 40 x 2,047 = 81,896.
        const int last = (c.size - 16) / 40 - 1;
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getPairStatus(1)), 3},
                {PAGE_GET(getVOLAttribute(1)), 2},
                {PAGE_GET(getChangedRate(1)), 0x4B},
                {"last status", [last](const ModeParam3E8B &p) { return p.getPairStatus(last); },
                 4},
                {"past the table",
                 [last](const ModeParam3E8B &p) { return p.getPairStatus(last + 1); }, -1},
            },
            c.model);
        // The serial fills all 16 bytes with no NUL and still reads back whole, so the getter
        // stops at the field width. Record 0 is zeroed and reads "" with 0. Past the table the
        // getter returns -1 and leaves the text empty.
        pagetest::expectTexts(
            *page,
            std::vector<TextCheck>{
                {PAGE_TEXT(getRaidType(1, buf)), 0, "RAID5(3D+1P)"},
                {PAGE_TEXT(getRemoteSerialNo(1, buf)), 0, "0123456789ABCDEF"},
                {PAGE_TEXT(getRemoteLDEVNo(1, buf)), 0, "00FF"},
                {PAGE_TEXT(getRaidType(0, buf)), 0, ""},
                {"last LDEV",
                 [last](const ModeParam3E8B &p, char *buf) { return p.getRemoteLDEVNo(last, buf); },
                 0, "L1"},
                {"past the table",
                 [last](const ModeParam3E8B &p, char *buf) { return p.getRaidType(last + 1, buf); },
                 -1, ""},
            },
            c.model);
    }
}

// Only the QV700 family is told apart, by device type; QV700XS shares the QV700S class. Every
// other model, including an unknown one, gets the QV600 class.
TEST(ModeParam3E8B, FactoryQV700ByDeviceTypeEveryOtherModelQV600) {
    std::map<std::string, std::type_index> want =
        volpage::sameClass({"VU350", "ZI400", "RE500", "QV600", "QV600H", "QV600S", "unknown"},
                           typeid(ModeParam3E8BQV600));
    want.emplace("QV700", typeid(ModeParam3E8BQV700));
    want.emplace("QV700H", typeid(ModeParam3E8BQV700H));
    want.emplace("QV700S", typeid(ModeParam3E8BQV700S));
    want.emplace("QV700XS", typeid(ModeParam3E8BQV700S));
    volpage::expectChoice(kFactory, 0x8B, want);  // QV700-3: none
}

}  // namespace
