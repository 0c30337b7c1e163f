// Editing of the raw web-trace areas: message lists, message rings, the ring
// header checks and the fixed text areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/status/WebTraceEdit.h"
#include "sim/ArraySim.h"

namespace {

using arraysim::Bytes;
using arraysim::hex;

Bytes cat(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string text(const std::vector<char> &t, int length) {
    return std::string(t.data(), static_cast<size_t>(length));
}

struct Edited {
    int rc;
    std::string text;
    int length;
    bool terminated;
};

Edited list(const Bytes &raw, int L, int textSize = 4096) {
    std::vector<char> t(static_cast<size_t>(textSize), 'x');
    int length = -1;
    editMessage(reinterpret_cast<const char *>(raw.data()), static_cast<int>(raw.size()), L,
                t.data(), textSize, &length);
    return {0, text(t, length), length, t[static_cast<size_t>(length)] == '\0'};
}

Edited ring(const Bytes &raw, int textSize = 4096) {
    std::vector<char> t(static_cast<size_t>(textSize), 'x');
    int length = -1;
    const int rc = editMessage2(reinterpret_cast<const char *>(raw.data()),
                                static_cast<int>(raw.size()), t.data(), textSize, &length);
    return {rc, text(t, length), length, t[static_cast<size_t>(length)] == '\0'};
}

// A list of 4-byte messages.
TEST(WebTraceEdit, MessageList) {
    struct Case {
        const char *name;
        const char *raw;
        int textSize;
        const char *text;
    };
    const Case cases[] = {
        {"up to the first NUL, blanks after it", "41 42 00 7A 43 44 45 46 00 00 00 00", 4096,
         "AB  \nCDEF\n"},
        {"ends at a message of blanks and NULs", "41 41 41 41 20 00 20 00 42 42 42 42", 4096,
         "AAAA\n"},
        {"a first blank message: empty", "20 20 20 20 41 41 41 41", 4096, ""},
        {"an area full of messages: every one", "31 31 31 31 32 32 32 32 33 33 33 33", 4096,
         "1111\n2222\n3333\n"},
        {"a partial message at the end is no message", "31 31 31 31 32 32", 4096, "1111\n"},
        {"whole lines that fit the text with its NUL", "31 31 31 31 32 32 32 32 33 33 33 33", 11,
         "1111\n2222\n"},
        {"one byte less: one line", "31 31 31 31 32 32 32 32 33 33 33 33", 10, "1111\n"},
    };
    for (const Case &c : cases) {
        const Edited e = list(hex(c.raw), 4, c.textSize);
        EXPECT_EQ(e.text, c.text) << c.name;
        EXPECT_EQ(e.length, static_cast<int>(std::string(c.text).size())) << c.name;
        EXPECT_TRUE(e.terminated) << c.name;
    }
}

// "ABC", a NUL and other bytes: "ABC" and blanks to L characters, then "\n".
TEST(WebTraceEdit, MessageOf128Bytes) {
    Bytes raw = hex("41 42 43 00 58 59 5A");
    raw.resize(128, 'Q');
    raw.resize(256, 0);
    const Edited e = list(raw, 128);
    EXPECT_EQ(e.text, "ABC" + std::string(125, ' ') + "\n");
    EXPECT_EQ(e.length, 129);
}

// Ring of 10 slots of 4 bytes; slot s holds "S<s>" and two blanks.
Bytes tenSlots(const char *header) {
    Bytes raw = hex(header);
    for (int s = 0; s < 10; ++s) {
        raw.push_back('S');
        raw.push_back(static_cast<std::uint8_t>('0' + s));
        raw.push_back(0);
        raw.push_back(0);
    }
    return raw;
}

TEST(WebTraceEdit, RingWalksBackwardsFromTheSlotBeforeTheStart) {
    struct Case {
        const char *name;
        const char *header;  // start, slots, L, messages
        const char *text;
    };
    const Case cases[] = {
        {"start 3, 5 messages: slots 2, 1, 0, 9, 8", "00000003 0000000A 00000004 00000005",
         "S2  \nS1  \nS0  \nS9  \nS8  \n"},
        {"start 0 wraps at once", "00000000 0000000A 00000004 00000002", "S9  \nS8  \n"},
        {"start = slots: the last slot first", "0000000A 0000000A 00000004 00000001", "S9  \n"},
        {"every slot", "00000001 0000000A 00000004 0000000A",
         "S0  \nS9  \nS8  \nS7  \nS6  \nS5  \nS4  \nS3  \nS2  \nS1  \n"},
        {"no messages: empty, whatever the other words", "FFFFFFFF 00000000 00000000 00000000", ""},
    };
    for (const Case &c : cases) {
        const Edited e = ring(tenSlots(c.header));
        EXPECT_EQ(e.rc, 0) << c.name;
        EXPECT_EQ(e.text, c.text) << c.name;
        EXPECT_TRUE(e.terminated) << c.name;
    }
    // Ring messages are not tested for blanks; a text area keeps whole lines.
    const Edited blank = ring(cat(hex("00000001 00000001 00000004 00000001"), hex("20 20 20 20")));
    EXPECT_EQ(blank.text, "    \n");
    const Edited cut = ring(tenSlots("00000003 0000000A 00000004 00000005"), 11);
    EXPECT_EQ(cut.text, "S2  \nS1  \n");
}

// A header that does not describe a ring inside the area: 1394, empty text.
TEST(WebTraceEdit, RingHeadersThatDoNotFitTheArea) {
    const char *const headers[] = {
        "00000000 0000000A 00000000 00000001",  // L 0
        "00000000 00000001 00000101 00000001",  // L 257
        "00000000 00000000 00000004 00000001",  // no slot
        "00000000 0000000B 00000004 00000001",  // 16 + 11 x 4 beyond the 56-byte area
        "00000000 FFFFFFFF 00000100 00000001",  // slots x L beyond any area
        "00000000 0000000A 00000004 0000000B",  // more messages than slots
        "0000000B 0000000A 00000004 00000001",  // start beyond the slots
    };
    for (const char *h : headers) {
        const Edited e = ring(tenSlots(h));
        EXPECT_EQ(e.rc, 1394) << h;
        EXPECT_EQ(e.length, 0) << h;
        EXPECT_TRUE(e.terminated) << h;
    }
    // The largest message length is accepted.
    Bytes big = hex("00000001 00000001 00000100 00000001");
    big.resize(16 + 256, 'M');
    const Edited e = ring(big, 1024);
    EXPECT_EQ(e.rc, 0);
    EXPECT_EQ(e.text, std::string(256, 'M') + "\n");
}

}  // namespace
