// Page 34: both layouts from the byte table, the factory's choice per model
// and the page's rule for fields outside a short body.
#include "pages/ModeParam34.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group1;
using pagetest::hex;

namespace {

std::unique_ptr<ModeParam34> make(const std::vector<unsigned char> &b, const char *rev) {
    std::string r = rev;
    return std::unique_ptr<ModeParam34>(ModeParam34::createModeParam34(group1(b), &r[0]));
}

// Status 0x21, progress 0x42, byte 6 = 0x05, byte 7 = 0x3A.
std::vector<unsigned char> reconstruction(int size) {
    return body(size, {{0, hex("34 C6 21 00 00 42 05 3A")}});
}

TEST(ModeParam34, EachLayoutReadsTheDriveItsWay) {
    struct Case {
        const char *revision;
        const std::type_info &type;
        int hdu;
        int unit;
    } cases[] = {
        // One byte: HDU the high nibble, unit the low nibble.
        {"0310/A", typeid(ModeParam34), 3, 10},
        {"0410/A", typeid(ModeParam34), 3, 10},
        {"0510/A", typeid(ModeParam34), 3, 10},
        {"", typeid(ModeParam34), 3, 10},
        // QV600 layout (QV700 arrays send it too): HDU byte 6, unit byte 7.
        {"0652/B", typeid(ModeParam34QV600), 5, 0x3A},
        {"0712/A01", typeid(ModeParam34QV600), 5, 0x3A},
    };
    for (const Case &c : cases) {
        auto page = make(reconstruction(200), c.revision);
        EXPECT_EQ(dynType(*page), c.type) << c.revision;
        expectAll<ModeParam34>(*page,
                               {
                                   {PAGE_GET(getSize()), 200},
                                   {PAGE_GET(getPageCode()), 0x34},
                                   {PAGE_GET(getReconstructStatusCode()), 0x21},
                                   {PAGE_GET(getReconstructProgressRatio()), 0x42},
                                   {PAGE_GET(getHduNumber()), c.hdu},
                                   {PAGE_GET(getUnitNumber()), c.unit},
                               },
                               c.revision);
    }
}

TEST(ModeParam34, OutsideAShortBodyFieldsReadMinusOneThroughTheirMask) {
    auto page = make(body(6, {{0, hex("34 04 21 00 00 42")}}), "0510/A");
    expectAll<ModeParam34>(*page, {
                                      {PAGE_GET(getReconstructProgressRatio()), 0x42},
                                      {PAGE_GET(getHduNumber()), -1},  // shifted only
                                      {PAGE_GET(getUnitNumber()), 0x0F},
                                  });
    auto qv600 = make(body(6, {{0, hex("34 04 21 00 00 42")}}), "0652/B");
    expectAll<ModeParam34>(*qv600, {
                                       {PAGE_GET(getHduNumber()), -1},
                                       {PAGE_GET(getUnitNumber()), -1},
                                   });
}

}  // namespace
