// The statistics page F7 end to end: each model's request sent through
// Unit::diagnostic, the RE500 whole page in three pieces joined by the
// driver, and the reply made into the class of the model (and of byte 9).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "pages/DiagParamF7.h"
#include "tests/pagewire/DiagParamExchange.h"

using pagewire::DiagExchange;

namespace {

class DiagParamF7WireTest : public pagewire::DiagWireTest {
  protected:
    // The whole page of the model's form, in `pieces` requests; look reads it.
    int wholePage(int pieces, const std::function<void(const DiagParamF7 &)> &look) {
        const int form = unit_->getQVType();
        DiagExchange x(
            0xF7,
            [form](int piece, const char *revision) {
                return DiagParamF7::createDiagParamF7(form, 0, 0, piece, revision);
            },
            [&](DiagParam &p) {
                auto *f7 = dynamic_cast<DiagParamF7 *>(&p);
                ASSERT_NE(f7, nullptr) << typeid(p).name();
                look(*f7);
            },
            pieces);
        int rc = run(x);
        size_ = x.size;
        return rc;
    }
    int size_ = -1;
};

TEST_F(DiagParamF7WireTest, VU350WholePage) {
    start("VU350");
    ASSERT_EQ(wholePage(1,
                        [](const DiagParamF7 &p) {
                            EXPECT_EQ(p.getPowerOnCount(), 0x0102);
                            EXPECT_EQ(p.getH_SCSIResetCount(), 3);
                            EXPECT_EQ(p.getAccumulationTime(), 1000000);
                            EXPECT_EQ(p.getLUReadCount(15), 0x1000F);
                            EXPECT_EQ(p.getCacheWriteHitCount(15), 0x4000F);
                            EXPECT_EQ(p.getThresholdCount(), 7);
                            EXPECT_EQ(p.getDrvHardRec(24), 0x118);  // the last one inside the page
                        }),
              0);
    EXPECT_EQ(size_, 3736);
    EXPECT_EQ(requests(), std::vector<std::string>{"F7 00 00 02 00 00"});
}

TEST_F(DiagParamF7WireTest, ZI400WholePage) {
    start("ZI400");
    ASSERT_EQ(wholePage(1,
                        [](const DiagParamF7 &p) {
                            EXPECT_EQ(p.getPowerOnTime(), 2000000);
                            EXPECT_EQ(p.getLUWriteCount(63), 0x2003F);
                            EXPECT_EQ(p.getCacheReadHitCount(10), 0x3000A);
                            EXPECT_EQ(p.getDrvHardRec(35), 0x123);  // the last one inside the page
                            EXPECT_EQ(p.getLUReadCount(64), -1);    // beyond the page
                        }),
              0);
    EXPECT_EQ(size_, 7864);
}

// Three requests, pieces 0-2; the later replies lose their headers in the join.
TEST_F(DiagParamF7WireTest, RE500WholePageInThreePieces) {
    start("RE500");
    ASSERT_EQ(wholePage(3,
                        [](const DiagParamF7 &p) {
                            EXPECT_EQ(p.getH_SCSIResetCount(), 3);  // RE500: 4 bytes into the area
                            EXPECT_EQ(p.getLUReadCount(63), 0x1003F);
                            EXPECT_EQ(p.getCacheReadHitCount(5), 0x30005);
                            EXPECT_EQ(p.getThresholdCount(), 7);
                            EXPECT_EQ(p.getDrvHardRec(0), 0x100);
                            EXPECT_EQ(p.getDrvHardRec(99), 0x163);  // third piece
                        }),
              0);
    EXPECT_EQ(size_, 67904);
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "F7 00 00 08 00 FF 78 00 00 00 00 00",
                              "F7 00 00 08 00 FF 78 00 00 01 00 00",
                              "F7 00 00 08 00 FF 78 00 00 02 00 00",
                          }));
}

TEST_F(DiagParamF7WireTest, RE500WholePageIn128LUMode) {
    start("RE500", "355M/A");
    ASSERT_EQ(wholePage(3,
                        [](const DiagParamF7 &p) {
                            EXPECT_EQ(p.getLUReadCount(64), 0x10040);
                            EXPECT_EQ(p.getLUWriteCount(127), 0x2007F);
                            EXPECT_EQ(p.getCacheWriteHitCount(100), 0x40064);
                            EXPECT_EQ(p.getDrvHardRec(0), 0x100);
                            EXPECT_EQ(p.getDrvHardRec(99), 0x163);
                        }),
              0);
    EXPECT_EQ(size_, 70976);
    EXPECT_EQ(requests().at(0), "F7 00 00 08 00 FE 78 00 00 00 00 00");
}

// The LU record requests of RE500 come back as DiagParamF7_01 and _80 (the
// reply's byte 9 names the range).
TEST_F(DiagParamF7WireTest, RE500LURecords) {
    start("RE500");
    int low = -1, high = -1, highWrite = -1;
    DiagExchange first(
        0xF7, [](int, const char *) { return DiagParamF7_01::createDiagParamF7_01(3, 0, 0); },
        [&](DiagParam &p) {
            auto *f = dynamic_cast<DiagParamF7_01 *>(&p);
            ASSERT_NE(f, nullptr);
            low = f->getCacheReadHitCount(7);
        });
    ASSERT_EQ(run(first), 0);
    EXPECT_EQ(*first.type, typeid(DiagParamF7_01));
    EXPECT_EQ(low, 0x30007);
    DiagExchange second(
        0xF7, [](int, const char *) { return DiagParamF7_80::createDiagParamF7_80(3, 0, 0); },
        [&](DiagParam &p) {
            auto *f = dynamic_cast<DiagParamF7_80 *>(&p);
            ASSERT_NE(f, nullptr);
            high = f->getLUReadCount(64);
            highWrite = f->getCacheWriteHitCount(127);
        });
    ASSERT_EQ(run(second), 0);
    EXPECT_EQ(*second.type, typeid(DiagParamF7_80));
    EXPECT_EQ(high, 0x10040);
    EXPECT_EQ(highWrite, 0x4007F);
    EXPECT_EQ(requests(), (std::vector<std::string>{"F7 00 00 08 03 01 78 00 00 00 00 00",
                                                    "F7 00 00 08 03 80 78 00 00 00 00 00"}));
}

// QV600 asks one category; its reply is kept raw. QV700 replies become the
// whole-page class.
TEST_F(DiagParamF7WireTest, QV600CategoryAndQV700) {
    start("QV600");
    int category = -1;
    DiagExchange x(
        0xF7,
        [](int, const char *) { return DiagParamF7QV600::createDiagParamF7QV600(0, 1, 0, 0x40); },
        [&](DiagParam &p) { category = p.getBytes()->get(16); });
    ASSERT_EQ(run(x), 0);
    EXPECT_EQ(*x.type, typeid(DiagParamF7QV600));
    EXPECT_EQ(category, 0x40);
    EXPECT_EQ(requests(), std::vector<std::string>{"F7 00 00 08 00 40 78 00 00 00 00 80"});

    start("QV700");
    DiagExchange y(
        0xF7,
        [](int, const char *revision) {
            return DiagParamF7::createDiagParamF7(2, 0, 0, 0, revision);
        },
        [](DiagParam &) {});
    ASSERT_EQ(run(y), 0);
    EXPECT_EQ(*y.type, typeid(DiagParamF7));
}

}  // namespace
