// The fibre-channel converter of VU350 and ZI400 units on page 38 (32,736
// bytes) against the simulated array; the API functions refuse those models
// (getUnit), so the converter runs on a unit made from the array's record.
// Page offsets of controller c, page port q: firmware block 8,200 + 128 c +
// 32 q (BIU, sequence manager, operational firmware, ENDEC, FC-PH, POST at
// + 0, 4, 8, 12, 16, 20), names at 8,456 + 128 c + 32 q and + 8, address at
// + 17; security S = 8,712 + 5,184 c + 1,296 q (guard, count at S, S + 1;
// host h at S + 16 + 20 h: node, port, address at + 0, 8, 17); topology at
// 19,080 + 64 c + 16 q; the host's 8-byte map at 19,208 + 2,048 c + 512 q +
// 8 h. A ZI400 numbers its ports 1 and 2 the other way round.
#include <cstring>
#include <memory>
#include <string>

#include "features/host/FibreInformationConverter.h"
#include "tests/fibre/FibreArray.h"

namespace {

using namespace fibretest;

constexpr int kPage = 0x38;
constexpr std::size_t kSize = 32736;

class FibrePage38Test : public FibreArrayTest {
  protected:
    // A single-controller array of the model holding page 38 as given.
    std::unique_ptr<Unit> unitOf(const char *model, const Bytes &body) {
        writeLanConf("RetryCount=0\n");
        EXPECT_TRUE(startArray(model, false));
        sim_->setPage(0, kPage, 0, arraysim::modeReply10(body));
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        clear();
        return unit;
    }
    Bytes stored() const {
        sim_->waitIdle();
        auto p = sim_->page(0, kPage, 0);
        return p ? Bytes(p->begin() + 16, p->end()) : Bytes();
    }
};

TEST_F(FibrePage38Test, ZI400SwapsPortsOneAndTwo) {
    // Page port 2 of controller 0 (record port 1), host 0 and host 63.
    const std::size_t security = 8712 + 1296 * 2;
    const Bytes before = patched(vendorBody(kPage, kSize),
                                 {{0, hex("38 7F DC 00")},
                                  {8200 + 64, hex("01 02 03 04 05 06 07 08 09 0A 0B 0C")},
                                  {8200 + 64 + 12, hex("0D 0E 0F 10 01 20 00 00 AA BB CC DD")},
                                  {8456 + 64, wwn("50060E8000000002")},
                                  {8456 + 64 + 8, wwn("50060E8000000003")},
                                  {8456 + 64 + 17, hex("00 00 E4")},
                                  {security, hex("01 02")},
                                  {security + 16, wwn("10000000ABCD0000")},
                                  {security + 16 + 20 * 63 + 17, hex("00 00 EF")},
                                  {19080 + 32, hex("03")},
                                  {19208 + 1024 + 8 * 63, hex("80 00 00 00 00 00 00 01")}});
    std::unique_ptr<Unit> unit = unitOf("ZI400", before);
    ASSERT_EQ(unit->getQVType(), QV_TYPE_ZI400);
    Records r;
    std::unique_ptr<FibreInformationConverter> reader(
        FibreInformationConverter::create(unit.get(), &r.ctl[0], &r.ctl[1], nullptr));
    EXPECT_EQ(reader->getPageCode(0), 0x38);
    EXPECT_EQ(reader->getExtBit(0), 0);
    ASSERT_EQ(unit->modeSense(reader.get(), -1), 0);
    const FibreInformation &a = r.ctl[0];
    EXPECT_STREQ(a.port[1].node_name, "50060E8000000002");
    EXPECT_STREQ(a.port[1].port_name, "50060E8000000003");
    EXPECT_STREQ(a.port[1].n_port_id, "0000E4");
    EXPECT_EQ(a.topology[1], 3);
    EXPECT_EQ(a.security[1].access_guard, 1);
    EXPECT_EQ(a.security[1].permission_count, 2);
    EXPECT_STREQ(a.security[1].permission[0].node_name, "10000000ABCD0000");
    EXPECT_STREQ(a.security[1].permission[63].n_port_id, "0000EF");
    EXPECT_EQ(toHex(Bytes(a.security[1].permission[63].lun_security_bitmap,
                          a.security[1].permission[63].lun_security_bitmap + 8)),
              "80 00 00 00 00 00 00 01");
    EXPECT_STREQ(a.sfc[1].biu, "01020304");
    EXPECT_STREQ(a.sfc[1].sequence, "05060708");
    EXPECT_STREQ(a.sfc[1].oper_firmware, "090A0B0C");
    EXPECT_STREQ(a.sfc[1].endec, "0D0E0F10");
    EXPECT_STREQ(a.sfc[1].fc_ph, "01/20");
    EXPECT_STREQ(a.sfc[1].post_firmware, "AABBCCDD");
    EXPECT_EQ(a.port[2].node_name[0], '0') << "record port 2 is page port 1 (zeros)";
    EXPECT_EQ(a.security[1].security_chk_lv, 0) << "no check level on page 38";

    r.ctl[0].topology[1] = 4;
    put(r.ctl[0].sfc[1].post_firmware, "11223344");
    r.ctl[0].security[1].permission_count = 64;
    r.ctl[0].security[1].permission[1].lun_security_bitmap[0] = 0x40;
    std::unique_ptr<FibreInformationConverter> writer(
        FibreInformationConverter::create(unit.get(), &r.ctl[0], &r.ctl[1], nullptr));
    ASSERT_EQ(unit->modeSelect(writer.get(), -1), 0);
    EXPECT_EQ(stored(), patched(before, {{19080 + 32, hex("04")},
                                         {8200 + 64 + 20, hex("11 22 33 44")},
                                         {security + 1, hex("40")},
                                         {19208 + 1024 + 8, hex("40")}}));

    // 64 hosts at most; a map bit beyond 64 LUs within 16 bytes.
    r.ctl[0].security[1].permission_count = 65;
    EXPECT_EQ(unit->modeSelect(writer.get(), -1), 258);
    r.ctl[0].security[1].permission_count = 64;
    r.ctl[1].security[3].permission[0].lun_security_bitmap[8] = 0x01;
    EXPECT_EQ(unit->modeSelect(writer.get(), -1), 258);
    r.ctl[1].security[3].permission[0].lun_security_bitmap[8] = 0;
    r.ctl[1].security[3].permission[0].lun_security_bitmap[16] = 0x01;
    EXPECT_EQ(unit->modeSelect(writer.get(), -1), 0);
}

}  // namespace
