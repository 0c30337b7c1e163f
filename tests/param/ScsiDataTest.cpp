// Target status (both forms), REQUEST SENSE and INQUIRY data.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/param/ParamInquiry.h"
#include "core/param/ParamReqSense.h"
#include "core/param/ParamTarget.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::hex;

namespace {

// Copies v into a new Bytes, which is handed to the factory below.
Bytes *bytesOf(const std::vector<unsigned char> &v) {
    Bytes *b = Bytes::createBytes(static_cast<int>(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        b->set(static_cast<int>(i), v[i]);
    }
    return b;
}

TEST(ParamTarget, TwentyByteForm) {
    // Page length 20: interface 2, target 5, slot bitmap (ID 8 | IDs 3, 5), slot table.
    std::unique_ptr<ParamTarget> t(ParamTarget::createParamTarget(
        bytesOf(body(24, {{0, hex("00 00 00 14 02 05 01 28 03 05 04 08 00")}}))));
    // A page length of 20 (0x14 at byte 3) selects type 0; getSize is that length plus 4, here 24.
    EXPECT_EQ(t->getQVType(), 0);
    EXPECT_EQ(t->getLength(), 20);
    EXPECT_EQ(t->getSize(), 24);
    // Byte 4 gives the interface (2), and byte 5 gives the target (5), which getLUN(1) also
    // reports here.
    EXPECT_EQ(t->getSCSIInterface(), 2);
    EXPECT_EQ(t->getTargetID(), 5);
    EXPECT_EQ(t->getLUN(1), 5);
    EXPECT_EQ(t->getIDStatus(0, 3), 1);
    EXPECT_EQ(t->getIDStatus(0, 8), 1);
    EXPECT_EQ(t->getIDStatus(0, 4), 0);
    struct Case {
        int slot, id;
    } cases[] = {{0, 3}, {1, 5}, {2, -1}, {3, 0}, {4, -1}};
    // Each row pairs a slot with the ID that port 0 is expected to report for it.
    for (const Case &c : cases) {
        EXPECT_EQ(t->getTargetID(0, c.slot), c.id) << "slot " << c.slot;
    }
    EXPECT_EQ(t->getTargetID(-1, -1), 3);
    EXPECT_EQ(t->getTargetID(3, -1), 3);
}

TEST(ParamTarget, ShortFormGivesTheTargetByteAndTheRevisionText) {
    std::unique_ptr<ParamTarget> t(
        ParamTarget::createParamTarget(bytesOf(hex("00 00 00 02 30 35 31 30 2F 41"))));
    // Page length 2 gives size 6; bytes 4-9 hold six revision characters, read into a 7-byte
    // buffer.
    EXPECT_EQ(t->getQVType(), 0);
    EXPECT_EQ(t->getSize(), 6);
    char rev[7];
    EXPECT_STREQ(t->getRevision(rev), "0510/A");
    EXPECT_EQ(t->getTargetID(2, 7), 0x35);  // page length 19 or less: byte 5
    // A page length of 0x30 matches no form, so the type is -1, the revision is empty and huge
    // indexes give -1.
    std::unique_ptr<ParamTarget> odd(ParamTarget::createParamTarget(bytesOf(hex("00 00 00 30"))));
    EXPECT_EQ(odd->getQVType(), -1);
    EXPECT_STREQ(odd->getRevision(rev), "");
    EXPECT_EQ(odd->getLUN(0x7FFFFFFF), -1);
    EXPECT_EQ(odd->getLUN(0x7FFFFFFF, 0x7FFFFFFF), -1);
}

TEST(ParamTarget, EightyEightByteFormReadsPortRecords) {
    // Ports 0 and 2 present, port 2 with target information; target-ID bitmap
    // IDs 15 and 0 (also port 0's slot bitmap); port 2 record at 52.
    std::unique_ptr<ParamTarget> t(ParamTarget::createParamTarget(
        bytesOf(body(92, {{0, hex("00 00 00 58 01 07 00 00 00 00 05 04 0A 00 80 01")},
                          {52, hex("0B 09 00 40 06 02")}}))));
    // A page length of 0x58 (88) selects type 1 and size 92.
    EXPECT_EQ(t->getQVType(), 1);
    EXPECT_EQ(t->getSize(), 92);
    EXPECT_EQ(t->getPortStatus(0), 1);
    EXPECT_EQ(t->getPortStatus(1), 0);
    EXPECT_EQ(t->getPortStatus(2), 1);
    EXPECT_EQ(t->getTargetStatus(2), 1);
    EXPECT_EQ(t->getTargetStatus(0), 0);
    EXPECT_EQ(t->getTargetIDStatus(15), 1);
    EXPECT_EQ(t->getTargetIDStatus(0), 1);
    EXPECT_EQ(t->getTargetIDStatus(1), 0);
    // Port 2's record starts at byte 52: its first byte is the interface (0x0B), the second the
    // target (0x09) and byte 5 the LUN that getLUN(2, 1) reads (0x02).
    EXPECT_EQ(t->getSCSIInterface(2), 0x0B);
    EXPECT_EQ(t->getSCSIInterface(1), 0);  // port not present
    EXPECT_EQ(t->getTargetID(2), 0x09);
    EXPECT_EQ(t->getTargetID(0), 0x00);
    EXPECT_EQ(t->getLUN(2, 1), 0x02);
    EXPECT_EQ(t->getIDStatus(2, 6), 1);
    EXPECT_EQ(t->getTargetID(2, 0), 6);   // slot 0 holds ID 6, bit 6 set
    EXPECT_EQ(t->getTargetID(2, 1), -1);  // slot 1 holds ID 2, bit clear
    EXPECT_EQ(t->getTargetID(0, 5), 0);   // no target information: the port's byte 13
    EXPECT_EQ(t->getTargetID(1, 0), -1);  // port not present
    EXPECT_EQ(t->getTargetID(-1, -1), 6);
    EXPECT_EQ(t->getTargetID(0, -1), 0);  // nothing above 0 on port 0
}

TEST(ParamReqSense, KeyCodesAndVendorDetail) {
    std::unique_ptr<ParamReqSense> s(
        ParamReqSense::createParamReqSense(bytesOf(body(64, {{2, hex("65")},
                                                             {12, hex("04 01")},
                                                             {16, hex("80 12")},
                                                             {32, hex("C0 21 1F 4E")},
                                                             {36, ascii("admin")}}))));
    EXPECT_EQ(s->getSize(), 64);
    // The sense key is the low nibble of byte 2 (0x65 gives 5); the code is the word at 12-13, and
    // the key-specific word is at 16-17.
    EXPECT_EQ(s->getSenseKey(), 5);
    EXPECT_EQ(s->getSenseCode(), 0x0401);
    EXPECT_EQ(s->getSenseKeySpecific(), 0x8012);
    // Bytes 32-35 serve three getters: byte 33 is the function code, bytes 34-35 the detail code,
    // and all four the login address.
    EXPECT_EQ(s->getFunctionCode(), 0x21);
    EXPECT_EQ(s->getDetailCode(), 0x1F4E);
    EXPECT_EQ(s->getLoginIPAddress(), static_cast<int>(0xC0211F4Eu));
    char user[17];
    // The user name is text from byte 36, read into a 17-byte buffer.
    EXPECT_EQ(s->getLoginUser(user), 0);
    EXPECT_STREQ(user, "admin");

    std::unique_ptr<ParamReqSense> shortData(
        ParamReqSense::createParamReqSense(bytesOf(hex("70 00 06"))));
    // With 3 bytes only the key is present; fields past the end give -1 and an empty user string.
    EXPECT_EQ(shortData->getSenseKey(), 6);
    EXPECT_EQ(shortData->getSenseCode(), -1);
    EXPECT_EQ(shortData->getLoginUser(user), -1);
    EXPECT_STREQ(user, "");
}

TEST(ParamInquiry, TextFields) {
    std::unique_ptr<ParamInquiry> q(ParamInquiry::createParamInquiry(bytesOf(
        body(36, {{8, ascii("PLENVOR ")}, {16, ascii("DF700 ARRAY  ABC")}, {32, ascii("0712")}}))));
    EXPECT_EQ(q->getSize(), 34);
    char vendor[9], product[17], rev[5];
    // Vendor (8 characters), product (16) and revision (4) are read into buffers one byte longer
    // for the terminator.
    EXPECT_EQ(q->getVendor(vendor), 0);
    EXPECT_STREQ(vendor, "PLENVOR ");
    EXPECT_EQ(q->getProduct(product), 0);
    EXPECT_STREQ(product, "DF700 ARRAY  ABC");
    EXPECT_EQ(q->getRevision(rev), 0);
    EXPECT_STREQ(rev, "0712");
    // With no data, getVendor returns -1 and leaves an empty string.
    std::unique_ptr<ParamInquiry> none(ParamInquiry::createParamInquiry(nullptr));
    EXPECT_EQ(none->getVendor(vendor), -1);
    EXPECT_STREQ(vendor, "");
}

}  // namespace
