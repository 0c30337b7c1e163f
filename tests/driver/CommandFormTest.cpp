// The command the transfer driver chooses for a page by model and group, the
// vendor commands of QV700 with the converter's values, large pages in 32-bit
// framing, diagnostics in one or two dialogues, the standalone REQUEST SENSE
// and the session block handed over and taken back.
#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "core/param/DiagParam.h"
#include "core/param/PageDispatch.h"
#include "pages/DiagParamBase.h"
#include "tests/driver/DriverTestUtil.h"

using namespace drivertest;

namespace {

struct ReadFormCase {
    const char *name;
    int qvType;
    int dev;
    int page;
    int extBit;
    int subpage;
    bool withInfo;  // the converter's six values 11 .. 16
    const char *cdb;
};

void PrintTo(const ReadFormCase &c, std::ostream *os) {
    *os << c.name;
}

class ReadFormTest : public DriverTest, public ::testing::WithParamInterface<ReadFormCase> {};

TEST_P(ReadFormTest, Cdb) {
    const ReadFormCase &c = GetParam();
    setUpArray(c.qvType, c.dev, "RetryCount=0\n");
    ProperInfo info = {0x11, 0x12, 0x13, 0x14, 0x15, 0x116};
    int rc = -1;
    std::unique_ptr<ModeParam> page(
        util_->modeSense(c.page, 0, c.extBit, c.subpage, &rc, c.withInfo ? &info : nullptr));
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(toHex(d[0].cdb), norm(c.cdb));
    EXPECT_EQ(d[0].startFlags, c.qvType == 4 ? 0x09 : 0x01);
}

const ReadFormCase kReadForms[] = {
    {"QV600Page33", 3, 0, 0x33, 0, 0, false, "5A 00 33 00 00 00 00 80 00 00"},
    {"QV600Page31", 3, 0, 0x31, 0, 0, false, "1A 00 31 00 FF 00 00 00 00 00"},
    {"QV600HPage33", 3, 1, 0x33, 0, 0, false, "5A 00 33 00 00 00 00 FF F0 00"},
    {"RE500Page30Group1", 2, 0, 0x30, 0, 0, false, "1A 00 30 00 FF 00 00 00 00 00"},
    {"QV600HPage30Group2", 3, 1, 0x30, 0, 0, false, "5A 00 30 00 00 00 00 FF F0 00"},
    {"QV700Page30Group2", 4, 0, 0x30, 0, 0, false, "5A 00 30 00 00 00 00 80 00 00"},
    {"QV600Page38IgnoresSubpage", 3, 0, 0x38, 1, 5, false, "5A 00 38 00 00 00 00 80 00 00"},
    {"RE500Page3E12", 2, 0, 0x3E, 1, 0x12, false, "5A 00 3E 12 00 00 00 80 00 80"},
    {"QV600Page3E44", 3, 0, 0x3E, 1, 0x44, false, "5A 00 3E 44 00 00 00 FF F0 80"},
    {"QV600Page3E12NoExtBit", 3, 0, 0x3E, 0, 0x12, false, "5A 00 3E 12 00 00 00 80 00 00"},
    {"QV700Page3EVendor", 4, 0, 0x3E, 1, 0x35, true,
     "E1 00 3E 35 11 12 13 14 15 16 00 FF FF FF 00 00"},
    {"QV700Page3EVendorNoInfo", 4, 0, 0x3E, 1, 0x35, false,
     "E1 00 3E 35 00 00 00 00 00 00 00 FF FF FF 00 00"},
    {"QV700Page39", 4, 0, 0x39, 0, 0, false, "1A 00 39 00 FF 00 00 00 00 00"},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadFormTest, ::testing::ValuesIn(kReadForms),
                         [](const ::testing::TestParamInfo<ReadFormCase> &i) {
                             return std::string(i.param.name);
                         });

class CommandFormTest : public DriverTest {};

// A QV700 converter read and write of a page-3E subpage: vendor commands with
// the converter's values in bytes 4-9, the page as served, written back whole.
// Subpage 3C has no page class: any body is a page.
TEST_F(CommandFormTest, QV700VendorReadAndWrite) {
    setUpArray(4);
    arraysim::Bytes served = vendorBlock(0x3C, 300);
    sim_->setPage(0, 0x3E, 0x3C, served);
    OnePageConverter conv(0x3E, 1, 0x3C, 0);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(&conv, 0, &rc, 0));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), served);

    sim_->clearRecords();
    page->getBody()->set(40, 0x99);
    ProperInfo info = conv.getProperInfo(0, StructConverter::kProperSelect);
    EXPECT_EQ(util_->modeSelect_retry(&conv, page.get(), 0, &info), 0);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(toHex(d[0].cdb), norm("E0 00 3E 3C 11 12 13 14 15 16 00 00 01 2C 00 00"));
    EXPECT_EQ(d[0].dataOut.size(), 300u);
    auto stored = sim_->page(0, 0x3E, 0x3C);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)[56], 0x99);
}

// Group-1 and group-2 writes: MODE SELECT(6) and (10) with the cleared header.
TEST_F(CommandFormTest, SelectForms) {
    setUpArray(3);
    arraysim::Bytes g1 = group1Block(0x39, 16);
    sim_->setPage(0, 0x39, 0, g1);
    arraysim::Bytes g2 = vendorBlock(0x0E, 100);  // a subpage without a page class
    sim_->setPage(0, 0x3E, 0x0E, g2);
    int rc = -1;
    std::unique_ptr<ModeParam> p1(util_->modeSense(0x39, 0, &rc));
    ASSERT_EQ(rc, 0);
    std::unique_ptr<ModeParam> p2(util_->modeSense(0x3E, 0, 1, 0x0E, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    sim_->clearRecords();
    p1->getBytes()->set(12, 0xB9);  // top bits of the page code are cleared before sending
    EXPECT_EQ(util_->modeSelect(p1.get(), 0), 0);
    EXPECT_EQ(util_->modeSelect(p2.get(), 0), 0);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(toHex(d[0].cdb), norm("15 11 00 00 1C 00 00 00 00 00"));
    EXPECT_EQ(d[0].dataOut[3], 8);
    EXPECT_EQ(d[0].dataOut[12], 0x39);
    EXPECT_EQ(toHex(d[1].cdb), norm("55 11 00 00 00 00 00 00 64 80"));
    EXPECT_EQ(d[1].dataOut[7], 8);
    EXPECT_EQ(d[1].startFlags, 0x01);
}

// A QV700 page above 64 KiB comes in 32-bit framing when the controller asks for it.
TEST_F(CommandFormTest, QV700LargePageIn32BitFraming) {
    setUpArray(4);
    sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    arraysim::Bytes served = vendorBlock(0x16, 70000);
    sim_->setPage(0, 0x3E, 0x16, served);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, 0x16, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), served);
    EXPECT_TRUE(sim_->violations(0).empty());
}

// The unit's session block goes out when the controller asks for it, and the
// one the controller returns is taken into the unit.
TEST_F(CommandFormTest, SessionHandedOverAndTakenBack) {
    setUpArray(4);
    sim_->setFunctionFlags(-1, arraysim::kFnPadCdb16 | arraysim::kFnSession);
    QVSessionInfo mine;
    for (int i = 0; i < 32; ++i) {
        reinterpret_cast<unsigned char *>(&mine)[i] = static_cast<unsigned char>(0xA0 + i);
    }
    unit_->setQVSession(&mine);
    arraysim::Bytes back = pattern(32, 0x40);
    sim_->setStatusSession(0, back);
    sim_->setPage(0, 0x39, 0, group1Block(0x39, 16));
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x39, 0, &rc));
    ASSERT_EQ(rc, 0);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_TRUE(d[0].hasSession);
    EXPECT_EQ(d[0].session, arraysim::Bytes(reinterpret_cast<unsigned char *>(&mine),
                                            reinterpret_cast<unsigned char *>(&mine) + 32));
    QVSessionInfo got;
    memset(&got, 0, sizeof got);
    unit_->getRecvQVSession(&got);
    EXPECT_EQ(arraysim::Bytes(reinterpret_cast<unsigned char *>(&got),
                              reinterpret_cast<unsigned char *>(&got) + 32),
              back);
}

// Non-QV700 arrays run SEND DIAGNOSTIC and RECEIVE DIAGNOSTIC RESULTS linked in
// one dialogue; the reply of a code without a class becomes DiagParamBase.
TEST_F(CommandFormTest, LinkedDiagnostic) {
    setUpArray(3);
    arraysim::Bytes reply = pattern(40, 9);
    reply[0] = 0xF5;
    reply[2] = 0;
    reply[3] = 36;
    arraysim::Bytes request;
    sim_->setDiagnosticHandler(0xF5, [&](int, std::uint16_t, const arraysim::Bytes &r) {
        request = r;
        return reply;
    });
    DiagParam *send = new DiagParam();
    send->initialize(0xF5, 12);
    send->getBytes()->set(5, 0x42);
    int rc = -1;
    std::unique_ptr<DiagParam> result(util_->diagnostic(send, 3, &rc));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(toSim(result->getBytes()), reply);
    EXPECT_NE(dynamic_cast<DiagParamBase *>(result.get()), nullptr);
    EXPECT_EQ(request.size(), 12u);
    EXPECT_EQ(request[5], 0x42);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].connection, d[1].connection);
    EXPECT_EQ(d[0].lun, 3);
    EXPECT_EQ(toHex(d[0].cdb), norm("1D 10 00 00 0C 01 00 00 00 00"));
    EXPECT_EQ(toHex(d[1].cdb), norm("1C 00 00 7F E0 00 00 00 00 00"));
}

// QV700 runs them as two dialogues (the controller ends each after the status).
TEST_F(CommandFormTest, QV700DiagnosticInTwoDialogues) {
    setUpArray(4);
    sim_->setFunctionFlags(-1, arraysim::kFnNo38);
    arraysim::Bytes reply = pattern(20, 4);
    reply[0] = 0xF9;
    reply[3] = 16;
    sim_->setDiagnosticResult(0xF9, reply);
    DiagParam *send = new DiagParam();
    send->initialize(0xF9, 8);
    int rc = -1;
    std::unique_ptr<DiagParam> result(util_->diagnostic(send, 0, &rc));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(toSim(result->getBytes()), reply);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].connection, d[1].connection);
    EXPECT_EQ(toHex(d[0].cdb), norm("1D 10 00 00 08 00 00 00 00 00"));
    EXPECT_EQ(toHex(d[1].cdb), norm("1C 00 00 7F E0 00 00 00 00 00"));
    EXPECT_EQ(sim_->connectionCount(0), 2u);
}

// A failed send ends the exchange (the page is consumed); no data is no page, rc 0.
TEST_F(CommandFormTest, DiagnosticFailureAndNoData) {
    setUpArray(4, 0, "RetryCount=0\n");
    sim_->setFunctionFlags(-1, arraysim::kFnNo38);
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(0x1D), 1);
    DiagParam *send = new DiagParam();
    send->initialize(0xF9, 8);
    int rc = -1;
    EXPECT_EQ(util_->diagnostic(send, 0, &rc), nullptr);
    EXPECT_EQ(rc, 0x1052400);
    EXPECT_EQ(dialogues().size(), 1u);

    sim_->setDiagnosticResult(0xF9, arraysim::Bytes());
    send = new DiagParam();
    send->initialize(0xF9, 8);
    rc = -1;
    EXPECT_EQ(util_->diagnostic(send, 0, &rc), nullptr);
    EXPECT_EQ(rc, 0);
}

TEST_F(CommandFormTest, StandaloneRequestSense) {
    setUpArray(3);
    arraysim::Bytes sense = arraysim::senseData(0x02, 0x04, 0x07);
    sense[16] = 0x12;
    sense[17] = 0x34;
    sim_->setPendingSense(0, sense);
    int ssk = -1;
    EXPECT_EQ(util_->reqSense(5, &ssk), 0);
    EXPECT_EQ(ssk, 0x1234);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(toHex(d[0].cdb), norm("03 00 00 00 40 00 00 00 00 00"));
    EXPECT_EQ(d[0].lun, 5);
    EXPECT_EQ(util_->reqSense(0, &ssk), 0);  // "no sense": data without a value
    EXPECT_EQ(ssk, 0);

    sim_->setOffline(0, true);
    ssk = -1;
    EXPECT_EQ(util_->reqSense(0, &ssk), QV_ERR_CONNECT);
    EXPECT_EQ(ssk, 0);
}

// Commands run on the unit's current controller.
TEST_F(CommandFormTest, RunsOnCurrentController) {
    setUpArray(3);
    sim_->setPage(0, 0x39, 0, group1Block(0x39, 16));
    unit_->setCurrentController(1);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x39, 0, &rc));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dialogues(0).size(), 0u);
    EXPECT_EQ(dialogues(1).size(), 1u);
    EXPECT_STREQ(util_->getConnectString(), "LAN");
}

// QV700 vendor reads and writes carry the converter's six qualifier bytes; the array
// answers by them, so a page stored under those qualifiers is the one read and written,
// and the plain page of the same subpage stays as it was.
TEST_F(CommandFormTest, VendorPagesKeyedByQualifiers) {
    setUpArray(4);
    arraysim::Bytes plain = vendorBlock(0x3C, 300);
    arraysim::Bytes keyed = vendorBlock(0x3C, 300);
    keyed[16 + 40] = 0x5A;
    const std::array<std::uint8_t, 6> q = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
    sim_->setPage(0, 0x3E, 0x3C, plain);
    sim_->setVendorPage(0, 0x3E, 0x3C, q, keyed);

    OnePageConverter conv(0x3E, 1, 0x3C, 0);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(&conv, 0, &rc, 0));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), keyed);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(toHex(d[0].cdb).substr(0, 29), norm("E1 00 3E 3C 11 12 13 14 15 16"));

    sim_->clearRecords();
    page->getBody()->set(41, 0x77);
    ProperInfo info = conv.getProperInfo(0, StructConverter::kProperSelect);
    EXPECT_EQ(util_->modeSelect_retry(&conv, page.get(), 0, &info), 0);
    auto stored = sim_->vendorPage(0, 0x3E, 0x3C, q);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)[16 + 40], 0x5A);
    EXPECT_EQ((*stored)[16 + 41], 0x77);
    EXPECT_EQ(sim_->page(0, 0x3E, 0x3C), plain);  // the plain page is untouched

    // A read without the converter's qualifiers gets the plain page.
    std::unique_ptr<ModeParam> other(util_->modeSense(0x3E, 0, 1, 0x3C, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(toSim(other->getBytes()), plain);
}

}  // namespace
