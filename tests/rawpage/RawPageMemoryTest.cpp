// QV_ModeSenseonMemory / QV_ModeSelectonMemory and their Direct forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"

namespace {

using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;

// The standard SCSI opcodes of MODE SELECT(6), MODE SELECT(10) and MODE SENSE(10).
constexpr int kModeSelect6 = 0x15;
constexpr int kModeSelect10 = 0x55;
constexpr int kModeSense10 = 0x5A;

// Page 3E/23 (a subpage without a page class of its own, so a page of any
// length is accepted): 16-byte header, then code, 16-bit length, subpage, 8
// data bytes.
const char *const kHeader10 = "00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00";
// The length field 00 08 covers the 8 data bytes 01 to 08, making 12 body bytes in all.
const char *const kBody3E23 = "3E 00 08 23 01 02 03 04 05 06 07 08";
// Page 39 (group 1): 12-byte header, then code, length 14, 14 data bytes.
const char *const kHeader6 = "00 00 00 08 00 00 00 00 00 00 00 00";
// The length 0x0E covers 14 zero data bytes, making 16 body bytes in all.
const char *const kBody39 = "39 0E 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// Concatenates the bytes of two hex strings, header first.
Bytes join(const char *a, const char *b) {
    Bytes x = hex(a);
    Bytes y = hex(b);
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

// Renders the first size bytes of a returned buffer so they can be compared with the body strings.
std::string text(const char *buf, int size) {
    return toHex(Bytes(buf, buf + size));
}

class RawPageMemoryTest : public testsupport::SimArrayTest {
  protected:
    // A QV600 array, with a second controller when dual is set. Both pages are set on controller 0
    // only.
    void start(bool dual = false) {
        startArray(QV_TYPE_QV600, dual);
        sim_->setPage(0, 0x3E, 0x23, join(kHeader10, kBody3E23));
        sim_->setPage(0, 0x39, 0, join(kHeader6, kBody39));
        registerArray();
    }
};

// The memory form is the block without its header: 16 bytes of header on a
// group-2 page, 12 on a group-1 page.
TEST_F(RawPageMemoryTest, SenseHandsOutThePageWithoutItsHeader) {
    start();
    struct Case {
        int page;
        int subpage;
        const char *body;
    };
    const Case cases[] = {{0x3E, 0x23, kBody3E23}, {0x39, 0, kBody39}};
    for (const Case &c : cases) {
        char *buf = nullptr;
        int size = -1;
        // The sizes are 12 for page 3E/23 and 16 for page 39. Each buffer goes back through
        // QV_FreeMemory.
        ASSERT_EQ(QV_ModeSenseonMemory("array1", c.page, c.subpage, -1, &buf, &size), 0);
        ASSERT_NE(buf, nullptr);
        EXPECT_EQ(size, static_cast<int>(hex(c.body).size()));
        EXPECT_EQ(text(buf, size), c.body);
        EXPECT_EQ(QV_FreeMemory(buf), 0);
    }
}

TEST_F(RawPageMemoryTest, SelectPutsTheCallersBytesAfterTheHeader) {
    start();
    const char data[] = {0x3E, 0x00, 0x08, 0x23, 0x55, 0x66};
    // The 6 caller bytes overwrite the first 6 body bytes after the header. The body data bytes 01
    // and 02 become 55 66, and 03 to 08 are kept from the sensed page.
    ASSERT_EQ(QV_ModeSelectonMemory("array1", 0x3E, 0x23, -1, data, sizeof data), 0);
    std::vector<arraysim::Dialogue> sel = commands(0, kModeSelect10);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(toHex(sel[0].dataOut), toHex(join(kHeader10, "3E 00 08 23 55 66 03 04 05 06 07 08")));

    // Size 0 sends the sensed page unchanged; group-1 pages go by MODE SELECT(6).
    clear();
    // The data pointer is passed with size 0.
    ASSERT_EQ(QV_ModeSelectonMemory("array1", 0x39, 0, -1, data, 0), 0);
    sel = commands(0, kModeSelect6);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(toHex(sel[0].dataOut), toHex(join(kHeader6, kBody39)));
}

TEST_F(RawPageMemoryTest, SelectRefusesWhatDoesNotFit) {
    start();
    // The 3E/23 body is 12 bytes, so 13 are refused, and so are 0x7FFFFFFF and -1.
    std::vector<char> data(13, 0x3E);
    // 12 body bytes: 13 do not fit.
    EXPECT_EQ(QV_ModeSelectonMemory("array1", 0x3E, 0x23, -1, data.data(), 13),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : buf size over = 13/12 byte"));
    EXPECT_EQ(QV_ModeSelectonMemory("array1", 0x3E, 0x23, -1, data.data(), 0x7FFFFFFF),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_ModeSelectonMemory("array1", 0x3E, 0x23, -1, data.data(), -1),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : size = -1"));
    // A null data pointer, even with size 0, and ctl 3 are both refused. Nothing is selected.
    EXPECT_EQ(QV_ModeSelectonMemory("array1", 0x3E, 0x23, -1, nullptr, 0),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_ModeSelectonMemory("array1", 0x3E, 0x23, 3, data.data(), 0),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(commands(0, kModeSelect10).empty());
}

TEST_F(RawPageMemoryTest, SenseArgumentChecksHandNothingOut) {
    start();
    // buf and size start at sentinels so the test can see that every refusal leaves them
    // untouched.
    char *buf = reinterpret_cast<char *>(0x1);
    int size = 77;
    EXPECT_EQ(QV_ModeSenseonMemory("array1", 0x3E, 0x23, 5, &buf, &size), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_ModeSenseonMemory("array1", 0x3E, 0x23, 0, nullptr, &size),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : buf = NULL"));
    EXPECT_EQ(QV_ModeSenseonMemory("array1", 0x3E, 0x23, 0, &buf, nullptr),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : size = NULL"));
    // A page the array does not have.
    EXPECT_EQ(QV_ModeSenseonMemory("array1", 0x3E, 0x19, 0, &buf, &size),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(buf, reinterpret_cast<char *>(0x1));
    EXPECT_EQ(size, 77);
    // An array name that is not registered gives QV_ERR_NOT_REGISTERED.
    EXPECT_EQ(QV_ModeSenseonMemory("nosuch", 0x3E, 0x23, 0, &buf, &size), QV_ERR_NOT_REGISTERED);
}

// The Direct forms use the caller's revision and controller: no page-33 read.
TEST_F(RawPageMemoryTest, DirectFormsSkipTheControllerCheck) {
    start(true);
    char *buf = nullptr;
    int size = 0;
    // Controller 1 is named with the given revision string. Controller 0 sees no dialogue at all.
    ASSERT_EQ(QV_ModeSenseonMemoryDirect("array1", 0x3E, 0x23, 1, "065C/M", 0, &buf, &size), 0);
    EXPECT_EQ(text(buf, size), kBody3E23);
    EXPECT_EQ(QV_FreeMemory(buf), 0);

    const char data[] = {0x3E, 0x00, 0x08, 0x23, 0x77};
    ASSERT_EQ(QV_ModeSelectonMemoryDirect("array1", 0x3E, 0x23, 1, "065C/M", 0, data, 5), 0);
    EXPECT_TRUE(dialogues(0).empty());
    std::vector<arraysim::Dialogue> reads = commands(1, kModeSense10);
    for (const arraysim::Dialogue &d : reads)
        EXPECT_NE(d.cdb[2] & 0x3F, 0x33);
    // The single 5 caller bytes overwrite the first 5 body bytes, so data byte 01 becomes 77.
    ASSERT_EQ(commands(1, kModeSelect10).size(), 1u);
    EXPECT_EQ(toHex(commands(1, kModeSelect10)[0].dataOut),
              toHex(join(kHeader10, "3E 00 08 23 77 02 03 04 05 06 07 08")));

    // ctl -1 is no choice in the Direct forms.
    EXPECT_EQ(QV_ModeSenseonMemoryDirect("array1", 0x3E, 0x23, -1, "065C/M", 0, &buf, &size),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_ModeSelectonMemoryDirect("array1", 0x3E, 0x23, -1, "065C/M", 0, data, 5),
              QV_ERR_INVALID_PARAMETER);
}

// With a single-controller array, ctl 1 is refused and logged. buf stays null, and controller 0
// gets no dialogue.
TEST_F(RawPageMemoryTest, DirectFormRefusesAControllerTheArrayHasNot) {
    start(false);
    char *buf = nullptr;
    int size = 0;
    EXPECT_EQ(QV_ModeSenseonMemoryDirect("array1", 0x3E, 0x23, 1, "065C/M", 0, &buf, &size),
              QV_ERR_CONTROLLER_INVALID);
    EXPECT_TRUE(logged("Illegal Controller : ctl = 1"));
    EXPECT_EQ(buf, nullptr);
    EXPECT_TRUE(dialogues(0).empty());
}

}  // namespace
