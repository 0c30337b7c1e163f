// QV_VerifyLU end to end: SYNCHRONIZE CACHE and VERIFY commands of 65,535
// blocks at most on the controller serving the LU, the outcome record after
// recovered and medium errors, and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/luops/LuOpsArray.h"

namespace {

using namespace luopstest;
using luopstest::Bytes;  // not the library's ::Bytes
using arraysim::Fault;

constexpr int kVerify = 0x2F;
constexpr int kSyncCache = 0x35;
constexpr int kLu = 2;

// Table entry of LU 2 served by controller ctl.
Patch re500Lu2(int ctl) {
    Bytes e = hex("02 00 00 01 05 01 00 00 00 00 10 00");
    e[1] = static_cast<std::uint8_t>(ctl << 4);
    return {lutest::re500Entry(kLu), e};
}
Patch qvLu2(int ctl) {
    Bytes e = hex("00 02 00 00 01 05 01 00 00 00 10 00");
    e[2] = static_cast<std::uint8_t>(ctl << 4);
    return {lutest::qvEntry(kLu), e};
}

// Medium-error sense data: byte 0 as given, the block in bytes 3-6.
Bytes mediumError(std::uint8_t byte0, std::uint32_t block) {
    Bytes s = arraysim::senseData(0x03, 0x11, 0x00);
    s[0] = byte0;
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(3 + i)] = static_cast<std::uint8_t>(block >> (24 - 8 * i));
    s[40] = 0x5A;  // a byte the record keeps too
    return s;
}

std::string verifyCdb(std::uint32_t lba, std::uint16_t length) {
    Bytes cdb = hex("2F 00");
    for (const Bytes &part : {be(lba, 4), hex("00"), be(length, 2), hex("80")})
        cdb.insert(cdb.end(), part.begin(), part.end());
    return arraysim::toHex(cdb);
}

bool allZero(const SSBInfo &s) {
    SSBInfo zero;
    std::memset(&zero, 0, sizeof zero);
    return std::memcmp(&s, &zero, sizeof s) == 0;
}

class LuVerifyTest : public LuOpsTest {
  protected:
    void startWithLu2(const VolumeVariant &v, int servingCtl, bool dual = true) {
        arraysim::ProfileOptions o;
        if (std::string(v.model).rfind("QV700", 0) == 0)
            o.page33Fields = {testsupport::page33At(224, "02 00")};
        startLU(v, o, dual);
        const bool re500 = std::string(v.model) == "RE500";
        putTable(3, kLu, {re500 ? re500Lu2(servingCtl) : qvLu2(servingCtl)});
    }
    // The VERIFY CDBs (first 10 bytes) and the controllers and LUNs they went to.
    std::vector<std::string> verifyCdbs() const {
        std::vector<std::string> out;
        for (const Sent &s : sent(kVerify)) {
            EXPECT_EQ(s.lun, kLu);
            out.push_back(arraysim::toHex(Bytes(s.cdb.begin(), s.cdb.begin() + 10)));
        }
        return out;
    }
};

// 200,000 blocks from 0x100: the cache of the LU written back first, then
// 65,535 x 3 and 3,395, on the controller serving the LU (1) of each model.
TEST_F(LuVerifyTest, VerifiesInPiecesAfterWritingBackTheCache) {
    for (const VolumeVariant *v : {&variants::kRE500, &variants::kQV600, &variants::kQV700S}) {
        startWithLu2(*v, 1);
        SSBInfo info;
        std::memset(&info, 0x5A, sizeof info);
        const char *name = "array1";
        forgetLog();
        SCOPED_TRACE(v->label);
        ASSERT_EQ(QV_VerifyLU(name, kLu, 0x100, 200000, &info), 0);
        EXPECT_TRUE(allZero(info));
        std::vector<Sent> work = this->work();
        ASSERT_GE(work.size(), 5u);
        // The list read, then SYNCHRONIZE CACHE of the LU, then the VERIFYs.
        const std::vector<Sent> sync = sent(kSyncCache);
        ASSERT_EQ(sync.size(), 1u);
        EXPECT_EQ(sync[0].ctl, 1);
        EXPECT_EQ(sync[0].lun, kLu);
        EXPECT_EQ(arraysim::toHex(Bytes(sync[0].cdb.begin(), sync[0].cdb.begin() + 10)),
                  "35 00 00 00 00 00 00 00 00 00");
        EXPECT_EQ(work[work.size() - 5].cdb[0], kSyncCache);
        EXPECT_EQ(verifyCdbs(),
                  (std::vector<std::string>{
                      verifyCdb(0x100, 65535), verifyCdb(0x100 + 65535, 65535),
                      verifyCdb(0x100 + 131070, 65535), verifyCdb(0x100 + 196605, 3395)}));
        for (const Sent &s : sent(kVerify))
            EXPECT_EQ(s.ctl, 1);
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                     entryLine("QV_VerifyLU", {word(name), word(kLu), word(0x100),
                                                               word(200000), word(&info)}),
                                     exitLine("QV_VerifyLU", 0)}));
    }
}

// A recovered error on every piece is no error: every piece is verified and
// the record stays zero.
TEST_F(LuVerifyTest, RecoveredErrorsAreNotReported) {
    startWithLu2(variants::kQV600, 0);
    sim_->inject(-1, Fault::checkCondition(0x01, 0x18, 0x00).forOpcode(kVerify), arraysim::kAlways);
    SSBInfo info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(QV_VerifyLU("array1", kLu, 0, 140000, &info), 0);
    EXPECT_TRUE(allZero(info));
    EXPECT_EQ(verifyCdbs().size(), 3u);
}

// A medium error in the third piece ends the run and says where to go on:
// after the failing block when the sense names it (byte 0 bit 7), after the
// piece when it does not, 512 on when the named block lies before the piece,
// and the end of the range when that would pass it.
TEST_F(LuVerifyTest, MediumErrorTellsWhereToGoOn) {
    struct Row {
        std::uint8_t byte0;
        std::uint32_t block;
        unsigned long start;
        unsigned long count;
        int passing;  // pieces that pass before the error
        int infoValid;
        std::uint32_t next;
        int remainValid;
        std::uint32_t remain;
    };
    const std::uint32_t s = 1000;
    const Row rows[] = {
        {0xF0, s + 131070 + 100, s, 200000, 2, 1, s + 131171, 1, 200000 - 131171},
        {0x70, s + 131070 + 100, s, 200000, 2, 0, s + 196605, 1, 200000 - 196605},
        {0xF0, 5, s, 200000, 2, 1, s + 131070 + 512, 1, 200000 - 131582},
        {0xF0, 5, s, 65535 + 100, 1, 1, s + 65635, 1, 0},
        {0xF0, s + 65535 + 99, s, 65535 + 100, 1, 1, s + 65635, 1, 0},
        {0xF0, 0xFFFFFF00u, s, 70000, 1, 1, 0xFFFFFF01u, 0, 0},
    };
    for (const Row &row : rows) {
        startWithLu2(variants::kRE500, 0);
        const Bytes sense = mediumError(row.byte0, row.block);
        sim_->inject(
            -1, Fault::checkConditionSense(sense).forOpcode(kVerify).afterPassing(row.passing));
        SSBInfo info;
        std::memset(&info, 0x5A, sizeof info);
        SCOPED_TRACE(testing::Message() << "byte 0 " << int(row.byte0) << " block " << row.block
                                        << " count " << row.count);
        EXPECT_EQ(QV_VerifyLU("array1", kLu, row.start, row.count, &info),
                  QV_CHECK_CONDITION(3, 0x11, 0));
        EXPECT_EQ(verifyCdbs().size(), static_cast<std::size_t>(row.passing + 1));
        EXPECT_EQ(info.check_condition, 1);
        EXPECT_EQ(info.info_valid, row.infoValid);
        EXPECT_EQ(info.info, row.infoValid ? row.block : 0u);
        EXPECT_EQ(arraysim::toHex(Bytes(info.sense, info.sense + QV_SENSE_SIZE)),
                  arraysim::toHex(sense));
        EXPECT_EQ(info.next_lba, row.next);
        EXPECT_EQ(info.remain_valid, row.remainValid);
        EXPECT_EQ(info.remain_count, row.remain);
    }
}

// Refusals: a null record; a range past block 2^32 - 1 (before any exchange;
// one that ends exactly there passes); an LU outside the unit; a RE500 below
// "x5xG/N"; an LU whose controller has no address (287).
TEST_F(LuVerifyTest, Refusals) {
    startWithLu2(variants::kQV600, 0);
    SSBInfo info;
    EXPECT_EQ(QV_VerifyLU("array1", kLu, 0, 1, nullptr), 258);
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(QV_VerifyLU("array1", kLu, 0xFFFFFFFFul, 2, &info), 258);
    EXPECT_TRUE(allZero(info));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(QV_VerifyLU("array1", kLu, 0xFFFFFFFFul, 1, &info), 0);
    EXPECT_EQ(verifyCdbs(), (std::vector<std::string>{verifyCdb(0xFFFFFFFFu, 1)}));
    EXPECT_EQ(QV_VerifyLU("array1", 512, 0, 1, &info), 258);
    EXPECT_EQ(QV_VerifyLU("array1", 1, 0, 1, &info), 769);

    const VolumeVariant old = {"RE500 0550/A", "RE500", -1, "0550/A"};
    startWithLu2(old, 0);
    EXPECT_EQ(QV_VerifyLU("array1", kLu, 0, 1, &info), 257);
    EXPECT_TRUE(sent(kVerify).empty());

    startWithLu2(variants::kRE500, 1, false);
    EXPECT_EQ(QV_VerifyLU("array1", kLu, 0, 1, &info), 287);
    EXPECT_TRUE(sent(kSyncCache).empty());
}

}  // namespace
