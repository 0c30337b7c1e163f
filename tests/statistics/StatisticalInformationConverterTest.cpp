// StatisticalInformationConverter on its own: parts per model, the request
// page of each part, the LU count and the pages it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "core/foundation/Bytes.h"
#include "core/param/DiagParam.h"
#include "features/statistics/StatisticalInformationConverter.h"
#include "sim/ArraySim.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

// Units are built from a record whose host is an unused loopback address, so the converter can be
// checked on its own without any array answering.
class StatisticalInformationConverterTest : public testsupport::HomeTest {
  protected:
    std::unique_ptr<Unit> unit(int qvType) {
        return testsupport::unitFromRecord(testsupport::UnitRecord("u")
                                               .hosts(testsupport::unusedLoopbackAddress())
                                               .qvType(qvType));
    }
};

// Takes ownership of `page` and deletes it on return, so each getSendDiag result is freed; gives
// "none" when there is no page or the page has no bytes.
std::string hexOf(DiagParam *page) {
    std::unique_ptr<DiagParam> owned(page);
    if (page == nullptr || page->getBytes() == nullptr)
        return "none";
    const Bytes *b = page->getBytes();
    return arraysim::toHex(arraysim::Bytes(b->getBytes(), b->getBytes() + b->getLength()));
}

TEST_F(StatisticalInformationConverterTest, PartsAndRequestsByRevision) {
    std::unique_ptr<Unit> u = unit(QV_TYPE_RE500);
    auto info = stattest::record();
    struct Case {
        const char *revision;
        int controller;
        int parts;
        int part;
        const char *request;
    };
    // Byte 5 is FF for the 64-LU revision 0508/A and FE for the 128-LU revision 3508/A; byte 11 is
    // 80 for controller 1 and 00 for controller 0; the one-part models send a six-byte request
    // whose last byte carries the controller.
    const Case cases[] = {
        {"0508/A", 0, 3, 0, "F7 00 00 08 A5 FF 78 00 00 00 00 00"},
        {"0508/A", 1, 3, 2, "F7 00 00 08 A5 FF 78 00 00 02 00 80"},
        {"3508/A", 1, 3, 1, "F7 00 00 08 A5 FE 78 00 00 01 00 80"},
        {"0356/A", 1, 1, 0, "F7 00 00 02 A5 80"},  // VU350
        {"0456/A", 0, 1, 0, "F7 00 00 02 A5 00"},  // ZI400
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revision) + " ctl " + std::to_string(c.controller));
        std::unique_ptr<StatisticalInformationConverter> conv(
            StatisticalInformationConverter::create(u.get(), info.get(), 0x1A5, c.controller));
        EXPECT_EQ(conv->getPageCode(), 0xF7);
        EXPECT_EQ(conv->getController(), c.controller);
        // The revision is set before the part count and request are asked for, since both depend
        // on it.
        conv->setMicro(c.revision);
        EXPECT_EQ(conv->getSeparateCount(), c.parts);
        EXPECT_EQ(hexOf(conv->getSendDiag(c.part)), c.request);
        // The form without a part number is expected to give no page.
        EXPECT_EQ(conv->getSendDiag(), nullptr);
    }
}

// The LU count comes from the unit, bounded by the record's 4,096 LUs; any
// controller but 1 is controller 0.
TEST_F(StatisticalInformationConverterTest, LUCountAndControllerFlag) {
    std::unique_ptr<Unit> u = unit(QV_TYPE_RE500);
    auto info = stattest::record();
    struct Case {
        int maxLU;
        int controller;
        int luCount;
        int flag;
    };
    // Worked cases: a maxLU of 5000 is clamped to 4096 and -3 gives 0; controllers 2 and -1 both
    // give flag 0.
    const Case cases[] = {{64, 0, 64, 0}, {128, 1, 128, 1}, {5000, 2, 4096, 0}, {-3, -1, 0, 0}};
    for (const Case &c : cases) {
        // Set before create so that each new converter sees this count.
        u->setMaxLU(c.maxLU);
        std::unique_ptr<StatisticalInformationConverter> conv(
            StatisticalInformationConverter::create(u.get(), info.get(), 0, c.controller));
        EXPECT_EQ(conv->getLUCount(), c.luCount) << c.maxLU;
        EXPECT_EQ(conv->getController(), c.flag) << c.controller;
    }
}

// No page, or a page that is not the whole statistics page: 0x40000 and
// nothing stored.
TEST_F(StatisticalInformationConverterTest, PagesOtherThanTheStatisticsPageAreRefused) {
    std::unique_ptr<Unit> u = unit(QV_TYPE_RE500);
    auto info = stattest::record(0x5A);
    std::unique_ptr<StatisticalInformationConverter> conv(
        StatisticalInformationConverter::create(u.get(), info.get(), 0, 0));
    conv->setMicro("0508/A");
    EXPECT_EQ(conv->paramToStruct(nullptr), QV_ERR_INTERFACE);
    // A 64-byte page that starts with F7 is still far shorter than the statistics page, so it is
    // refused too.
    std::unique_ptr<Bytes> data(Bytes::createBytes(64));
    data->set(0, 0xF7);
    // release() empties `data`, so the bytes are not deleted through it once the DiagParam is
    // given them.
    std::unique_ptr<DiagParam> plain(new DiagParam(data.release(), "0508/A"));
    EXPECT_EQ(conv->paramToStruct(plain.get()), QV_ERR_INTERFACE);
    // The record was filled with 0x5A, so this shows neither refused page wrote to it.
    EXPECT_TRUE(stattest::allBytes(*info, 0x5A));
}

}  // namespace
