// Page F0, the drive command pass-through: both request forms, the reply
// fields, the transfer data that starts at 92 (RE500: 108).
#include "pages/DiagParamF0.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "tests/pages/DiagParamTestData.h"
#include "tests/support/PageChecks.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::body;
using pagetest::Check;
using pagetest::hex;

namespace {

std::unique_ptr<DiagParamF0> reply(const std::vector<unsigned char> &b, const char *revision) {
    return std::unique_ptr<DiagParamF0>(
        DiagParamF0::createDiagParamF0(diagtest::data(b), revision));
}

TEST(DiagParamF0, RequestForms) {
    struct Case {
        int form, port, row;
        const char *bytes;
    } cases[] = {
        // RE500: 32 bytes, port and row in 4 bits each, 1 at 6, 7FFFFFFF at 8,
        // the INQUIRY command at 22.
        {2, 0x13, 0x25,
         "F0 00 00 1C 35 00 01 00 7F FF FF FF 00 00 00 00 00 00 00 00 00 00"
         "12 00 00 00 FF 00 00 00 00 00"},
        {2, 0x0F, 0x0F,
         "F0 00 00 1C FF 00 01 00 7F FF FF FF 00 00 00 00 00 00 00 00 00 00"
         "12 00 00 00 FF 00 00 00 00 00"},
        // Other models: 16 bytes, 3 bits each, bit 7 clear, the command at 6.
        {1, 0x13, 0x25, "F0 00 00 0C 35 00 12 00 00 00 FF 00 00 00 00 00"},
        {1, 0x0F, 0x0F, "F0 00 00 0C 77 00 12 00 00 00 FF 00 00 00 00 00"},
        {0, -1, -1, "F0 00 00 0C 77 00 12 00 00 00 FF 00 00 00 00 00"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<DiagParamF0> page(DiagParamF0::createDiagParamF0(c.form, c.port, c.row));
        EXPECT_EQ(hexOf(page->getBytes()), norm(c.bytes)) << c.form << " " << c.port;
        EXPECT_EQ(page->getQVType(), -1);
        EXPECT_STREQ(page->getMicroRevision(), "");
        EXPECT_EQ(page->getTransferData(), nullptr);  // a request carries none
    }
}

TEST(DiagParamF0, ReplyFields) {
    auto page = reply(body(100, {{0, hex("F0 00 00 60 5A")}, {16, hex("80")}}), "0712/A01");
    std::vector<Check<DiagParamF0>> checks = {
        {PAGE_GET(getDrivePort()), 5},
        {PAGE_GET(getDriveRow()), 2},
        {PAGE_GET(getStatusByteCode()), 0x80},
        {PAGE_GET(getPageCode()), 0xF0},
        {PAGE_GET(getLength()), 0x60},
        {PAGE_GET(getSize()), 100},
        {PAGE_GET(getQVType()), 4},
    };
    pagetest::expectAll(*page, checks);
    // Bit 7 and bit 3 belong to neither field.
    auto high = reply(body(20, {{4, hex("88")}}), "0510/A");
    EXPECT_EQ(high->getDrivePort(), 0);
    EXPECT_EQ(high->getDriveRow(), 0);
}

// Port and row read their mask outside the reply (the masked form of -1);
// the status byte reads -1.
TEST(DiagParamF0, ShortReply) {
    auto page = reply(hex("F0 00 00 00"), "0510/A");
    std::vector<Check<DiagParamF0>> checks = {
        {PAGE_GET(getDrivePort()), 7},
        {PAGE_GET(getDriveRow()), 7},
        {PAGE_GET(getStatusByteCode()), -1},
    };
    pagetest::expectAll(*page, checks);
    EXPECT_EQ(page->getTransferData(), nullptr);
}

TEST(DiagParamF0, TransferDataStartsAt108OnRE500And92Elsewhere) {
    struct Case {
        const char *revision;
        int start;
    } cases[] = {{"0510/A", 108}, {"3510/A", 108}, {"0410/A", 92}, {"0712/A01", 92}, {"", 92}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        auto exact = reply(body(c.start, {}), c.revision);
        EXPECT_EQ(exact->getTransferData(), nullptr);

        auto page = reply(body(c.start + 3, {{c.start, hex("41 42 43")}}), c.revision);
        Bytes *view = page->getTransferData();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(hexOf(view), "41 42 43");
        // A view of the page's own data, made once.
        EXPECT_EQ(view->getBytes(), page->getBytes()->getBytes() + c.start);
        EXPECT_EQ(page->getTransferData(), view);
        delete view;  // the caller's; the data stays with the page
        EXPECT_EQ(page->getBytes()->get(c.start + 2), 0x43);
    }
}

TEST(DiagParamF0, FactoryKeepsTheRevision) {
    auto page = reply(body(20, {}), "0652/B");
    EXPECT_EQ(pagetest::dynType(*page), typeid(DiagParamF0));
    EXPECT_STREQ(page->getMicroRevision(), "0652/B");
    EXPECT_EQ(page->getQVType(), 3);
}

}  // namespace
