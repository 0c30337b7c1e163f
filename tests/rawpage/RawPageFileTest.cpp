// QV_ModeSense / QV_ModeSelect: a page's whole block to a file and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;

constexpr int kModeSelect10 = 0x55;
constexpr int kModeSense10 = 0x5A;

// Body of page 3E subpage 18: code, 16-bit length, subpage, then data.
Bytes body3E18() {
    Bytes b = hex("3E 00 1C 18");
    for (int i = 0; i < 28; ++i)
        b.push_back(static_cast<std::uint8_t>(0xA0 + i));
    return b;
}

// The block as the array keeps it: a cleared 16-byte header (block descriptor
// length 8 at byte 7) and the body.
Bytes block3E18() {
    Bytes b = hex("00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00");
    Bytes body = body3E18();
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

std::string asString(const Bytes &b) {
    return std::string(b.begin(), b.end());
}

class RawPageFileTest : public testsupport::SimArrayTest {
  protected:
    // A RE500: its 3E/18 page (the older layout, page size 29) fits in the
    // few bytes the tests compare.
    void SetUp() override {
        startArray(QV_TYPE_RE500, false);
        sim_->setPage(0, 0x3E, 0x18, block3E18());
        registerArray();
    }

    std::vector<arraysim::Dialogue> selects() const { return commands(0, kModeSelect10); }
};

TEST_F(RawPageFileTest, SensedFileIsTheWholeBlockAndSelectSendsItBack) {
    const std::string path = homeFile("page3e18.bin");
    ASSERT_EQ(QV_ModeSense("array1", 0x3E, 0x18, -1, path.c_str()), 0);
    EXPECT_EQ(testsupport::readFile(path), asString(block3E18()));
    // The read of page 3E asked for the vendor page with its subpage.
    std::vector<arraysim::Dialogue> reads = commands(0, kModeSense10);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(toHex(Bytes(reads.back().cdb.begin(), reads.back().cdb.begin() + 4)), "5A 00 3E 18");

    clear();
    ASSERT_EQ(QV_ModeSelect("array1", 0x3E, 0x18, -1, path.c_str()), 0);
    std::vector<arraysim::Dialogue> sel = selects();
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(toHex(sel[0].dataOut), toHex(block3E18()));
}

TEST_F(RawPageFileTest, FileBytesReplaceTheBlockUpToItsLength) {
    const std::string path = homeFile("edited.bin");
    // A shorter file replaces only its own bytes: header and the first four
    // body bytes as they are, then two changed data bytes.
    Bytes edited = block3E18();
    edited.resize(16 + 6);
    edited[20] = 0x11;
    edited[21] = 0x22;
    ASSERT_TRUE(testsupport::writeFile(path, asString(edited)));
    ASSERT_EQ(QV_ModeSelect("array1", 0x3E, 0x18, -1, path.c_str()), 0);
    Bytes expected = block3E18();
    expected[20] = 0x11;
    expected[21] = 0x22;
    ASSERT_EQ(selects().size(), 1u);
    EXPECT_EQ(toHex(selects()[0].dataOut), toHex(expected));

    // A longer file is read only up to the block's length.
    clear();
    Bytes longer = block3E18();
    longer.push_back(0x99);
    longer.push_back(0x98);
    ASSERT_TRUE(testsupport::writeFile(path, asString(longer)));
    ASSERT_EQ(QV_ModeSelect("array1", 0x3E, 0x18, -1, path.c_str()), 0);
    ASSERT_EQ(selects().size(), 1u);
    EXPECT_EQ(toHex(selects()[0].dataOut), toHex(block3E18()));
}

TEST_F(RawPageFileTest, FileAndArgumentErrorsSendNothing) {
    const std::string longPath = home() + "/" + std::string(300, 'p');
    const std::string missing = homeFile("missing.bin");
    const std::string noDir = homeFile("no/such/dir.bin");
    struct Case {
        bool select;
        int ctl;
        const char *path;
        int expected;
    };
    const Case cases[] = {
        {false, 2, missing.c_str(), QV_ERR_INVALID_PARAMETER},
        {true, -2, missing.c_str(), QV_ERR_INVALID_PARAMETER},
        {false, 0, nullptr, QV_ERR_INVALID_PARAMETER},
        {true, 0, nullptr, QV_ERR_INVALID_PARAMETER},
        {false, 0, longPath.c_str(), QV_ERR_PATH_TOO_LONG},
        {true, 0, longPath.c_str(), QV_ERR_PATH_TOO_LONG},
        {true, 0, missing.c_str(), QV_ERR_FILE_OPEN},
        {false, 0, noDir.c_str(), QV_ERR_FILE_OPEN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path != nullptr ? c.path : "NULL");
        const int rc = c.select ? QV_ModeSelect("array1", 0x3E, 0x18, c.ctl, c.path)
                                : QV_ModeSense("array1", 0x3E, 0x18, c.ctl, c.path);
        EXPECT_EQ(rc, c.expected);
    }
    EXPECT_TRUE(selects().empty());
    EXPECT_TRUE(logged("Invalid Parameter : ctl = 2"));
    EXPECT_EQ(QV_ModeSense("nosuch", 0x3E, 0x18, 0, missing.c_str()), QV_ERR_NOT_REGISTERED);
    EXPECT_FALSE(testsupport::fileExists(missing));
}

TEST_F(RawPageFileTest, WriteFailureLeavesNoFileAndTransferCodesPassThrough) {
    // A page the array does not have: its check condition comes back as it is.
    const std::string path = homeFile("absent.bin");
    const int rc = QV_ModeSense("array1", 0x3E, 0x19, 0, path.c_str());
    EXPECT_EQ(rc, QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_FALSE(testsupport::fileExists(path));

    // /dev/full takes the open but refuses the data.
    if (testsupport::fileExists("/dev/full")) {
        EXPECT_EQ(QV_ModeSense("array1", 0x3E, 0x18, 0, "/dev/full"), QV_ERR_WRITE);
    }
}

}  // namespace
