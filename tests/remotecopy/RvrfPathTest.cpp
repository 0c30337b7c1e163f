// The remote-copy paths end to end: the read of 3E/25 per model, the writes
// into 3E/24 (set, time-out only, delete), the argument checks before the
// registry is read, the port check of QV600H and QV700, and values a byte of
// the page cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/remotecopy/RemoteCopyPages.h"

namespace {

using namespace remotecopytest;

// Formats a path as status/local controller/local port/partner controller/partner port, the field
// order of the RvrfSrcPath initialisers; {7, 0, 1, 1, 3} prints as 7/0/1/1/3.
std::string describe(const RvrfSrcPath &p) {
    return std::to_string(p.path_status) + "/" + std::to_string(p.self_ctl_no) + "/" +
           std::to_string(p.self_port_no) + "/" + std::to_string(p.other_ctl_no) + "/" +
           std::to_string(p.other_port_no);
}

// Only entry 0 is formatted; the read test compares the other entries against zero separately.
std::string describe(const RvrfSrcInfo &info) {
    const RvrfSrcArrayUnit &a = info.arrayunit[0];
    return "self " + std::to_string(info.self_detect_id) + " '" +
           text(info.self_serial_no, sizeof info.self_serial_no) + "' '" +
           text(info.self_sequence_no, sizeof info.self_sequence_no) + "' partner valid " +
           std::to_string(a.valid) + " mode " + std::to_string(a.mode) + " " +
           std::to_string(a.other_detect_id) + " '" +
           text(a.other_serial_no, sizeof a.other_serial_no) + "' '" +
           text(a.other_sequence_no, sizeof a.other_sequence_no) + "' paths " +
           describe(a.path[0]) + " " + describe(a.path[1]) + " timeout " +
           std::to_string(a.timeout_valid) + " " + std::to_string(a.timeout);
}

// A page 3E/24 as the array holds it: every byte after the header 0xEE, so
// what a write leaves alone shows.
Bytes pathSetPage(std::size_t size) {
    Bytes body = vendorBody(kPathSet, size);
    // The loop starts at 4 so the header built by vendorBody is kept, and every byte a write
    // leaves untouched still reads 0xEE in the expected page.
    for (std::size_t k = 4; k < size; ++k) {
        body[k] = 0xEE;
    }
    return body;
}

// Builds the caller's record for a set, with distinct nonzero values so that each value the page
// takes shows up in the written bytes.
RvrfSrcArrayUnit partner(int mode, int timeoutValid, int timeout) {
    RvrfSrcArrayUnit a;
    std::memset(&a, 0, sizeof a);
    a.valid = 9;  // read only: ignored
    a.mode = mode;
    a.other_detect_id = 0x42;
    // Nine bytes carry the NUL as well; the RE500 layout takes only the first 4 characters (ABCD),
    // while the QV600 layout takes all 8.
    std::memcpy(a.other_serial_no, "ABCDEFGH", 9);
    std::memcpy(a.other_sequence_no, "SQ02", 5);
    // A path_status of 7 is never written as such: the set rows expect 01 in its place, so on
    // RE500 this path goes to bytes 20-24 as 01 00 01 01 03.
    a.path[0] = {7, 0, 1, 1, 3};
    a.path[1] = {7, 1, 0, 0, 2};
    a.timeout_valid = timeoutValid;
    a.timeout = timeout;
    return a;
}

class RvrfPathTest : public RemoteCopyTest {};

// Entry 0 by model; entry 1 of the page carries data that is never read,
// and the record's entries 1-7 are zero.
TEST_F(RvrfPathTest, ReadPerModel) {
    // On RE500, byte 7 (0x21) reads as local detect ID 33 and byte 19 (0x42) as partner detect ID
    // 66, and the two five-byte paths at 32 and 37 come out in field order.
    const Bytes re500 = vendorBody(kPathInfo, kPathInfoRE500,
                                   {{7, hex("21")},
                                    {8, textBytes("5001", 4)},
                                    {12, textBytes("S001", 4)},
                                    {16, hex("01")},
                                    {19, hex("42")},
                                    {20, textBytes("9876", 4)},
                                    {24, textBytes("Q123", 4)},
                                    {32, hex("01 00 01 01 00")},
                                    {37, hex("02 01 00 00 01")}});
    // The QV600 layout: byte 7 (the older local detect ID) is not read.
    const Bytes qv600 = vendorBody(kPathInfo, kPathInfoQV600,
                                   {{7, hex("55")},
                                    {8, textBytes("SQ01", 4)},
                                    {12, textBytes("60000001", 8)},
                                    {32, hex("01 01 14 00")},
                                    {36, textBytes("SQ02", 4)},
                                    {40, textBytes("ABCDEFGH", 8)},
                                    {48, hex("03 01 00 01")},
                                    {64, hex("04 00 01 03")},
                                    {80, hex("01 01 09")},
                                    {88, textBytes("ENTRY001", 8)}});
    // Time-out not valid: the time-out byte is not read.
    const Bytes qv700 = patched(qv600, {{33, hex("00")}});
    struct Row {
        const VolumeVariant *v;
        Bytes page;
        std::string want;
    };
    // The QV600 page's byte 33 is the time-out valid flag and byte 34 (0x14) reads as time-out 20;
    // its paths at 48 and 64 read as 3/0/1/0/1 and 4/1/0/1/3. The QV700 models read the same page
    // without either sequence number, and the QV700S row differs only in its cleared valid flag.
    const Row rows[] = {
        {&variants::kRE500, re500,
         "self 33 '5001' 'S001' partner valid 1 mode 0 66 '9876' 'Q123' paths 1/0/1/1/0 "
         "2/1/0/0/1 timeout 0 0"},
        {&variants::kQV600, qv600,
         "self 0 '60000001' 'SQ01' partner valid 1 mode 0 0 'ABCDEFGH' 'SQ02' paths 3/0/1/0/1 "
         "4/1/0/1/3 timeout 1 20"},
        {&variants::kQV600H, qv600,
         "self 0 '60000001' 'SQ01' partner valid 1 mode 0 0 'ABCDEFGH' 'SQ02' paths 3/0/1/0/1 "
         "4/1/0/1/3 timeout 1 20"},
        {&variants::kQV700, qv600,
         "self 0 '60000001' '' partner valid 1 mode 0 0 'ABCDEFGH' '' paths 3/0/1/0/1 "
         "4/1/0/1/3 timeout 1 20"},
        {&variants::kQV700S, qv700,
         "self 0 '60000001' '' partner valid 1 mode 0 0 'ABCDEFGH' '' paths 3/0/1/0/1 "
         "4/1/0/1/3 timeout 0 0"},
    };
    for (const Row &r : rows) {
        RvrfSrcInfo info;
        ASSERT_NO_FATAL_FAILURE(
            readPage(*r.v, r.page, kPathInfo, "QV_GetRvrfSrcPath", QV_GetRvrfSrcPath, info));
        EXPECT_EQ(describe(info), r.want) << r.v->label;
        // The read fills entry 0 only, so the remaining QV_RVRF_ARRAY_UNITS - 1 entries must come
        // back all zero.
        RvrfSrcArrayUnit zero[QV_RVRF_ARRAY_UNITS - 1];
        std::memset(zero, 0, sizeof zero);
        EXPECT_EQ(std::memcmp(&info.arrayunit[1], zero, sizeof zero), 0) << r.v->label;
    }
    forgetLog();
    // A null record is refused with 258 and leaves no inner error line.
    EXPECT_EQ(QV_GetRvrfSrcPath("array1", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(), std::vector<std::string>{});
}

// The bytes of each write: the partner and paths (mode 0), the time-out only
// (mode 1: the time-out as valid whatever timeout_valid says, both paths not
// valid), on the layout of each model.
TEST_F(RvrfPathTest, SetWritesThePage) {
    struct Row {
        const char *what;
        const VolumeVariant *v;
        std::size_t size;
        RvrfSrcArrayUnit in;
        std::vector<Patch> written;
    };
    // On RE500 the partner serial is cut to ABCD, detect ID 0x42 goes to byte 11, and no time-out
    // byte is written. On the QV600 layout, byte 12 is the time-out valid flag and byte 13 the
    // time-out, so 27 goes out as 01 1B. With timeout_valid 0 only 00 goes to byte 12, and 99 is
    // dropped, leaving byte 13 at 0xEE. The QV700 models write no sequence number, so bytes 20-23
    // keep 0xEE. In mode 1 only the first byte of each path entry is cleared to 00.
    const Row rows[] = {
        {"RE500",
         &variants::kRE500,
         kPathSetRE500Whole,
         partner(0, 1, 20),
         {{8, hex("00")},
          {11, hex("42")},
          {12, textBytes("ABCD", 4)},
          {16, textBytes("SQ02", 4)},
          {20, hex("01 00 01 01 03")},
          {25, hex("01 01 00 00 02")}}},
        {"QV600 time-out 27",
         &variants::kQV600,
         kPathSetQV600,
         partner(0, 1, 27),
         {{8, hex("00")},
          {12, hex("01 1B")},
          {20, textBytes("SQ02", 4)},
          {24, textBytes("ABCDEFGH", 8)},
          {32, hex("01 01 01 03")},
          {48, hex("01 00 00 02")}}},
        {"QV600 time-out not valid",
         &variants::kQV600,
         kPathSetQV600,
         partner(0, 0, 99),
         {{8, hex("00")},
          {12, hex("00")},
          {20, textBytes("SQ02", 4)},
          {24, textBytes("ABCDEFGH", 8)},
          {32, hex("01 01 01 03")},
          {48, hex("01 00 00 02")}}},
        {"QV700",
         &variants::kQV700,
         kPathSetQV600,
         partner(0, 1, 9),
         {{8, hex("00")},
          {12, hex("01 09")},
          {24, textBytes("ABCDEFGH", 8)},
          {32, hex("01 01 01 03")},
          {48, hex("01 00 00 02")}}},
        {"QV600 time-out only",
         &variants::kQV600,
         kPathSetQV600,
         partner(1, 0, 15),
         {{8, hex("00")},
          {12, hex("01 0F")},
          {20, textBytes("SQ02", 4)},
          {24, textBytes("ABCDEFGH", 8)},
          {32, hex("00")},
          {48, hex("00")}}},
        {"QV700 time-out only",
         &variants::kQV700H,
         kPathSetQV600,
         partner(1, 0, 0),
         {{8, hex("00")},
          {12, hex("01 00")},
          {24, textBytes("ABCDEFGH", 8)},
          {32, hex("00")},
          {48, hex("00")}}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        startVariant(*r.v);
        const Bytes before = pathSetPage(r.size);
        putPage(kVendorPage, before, kPathSet);
        RvrfSrcArrayUnit in = r.in;
        const char *name = "array1";
        ASSERT_EQ(QV_SetRvrfSrcPath(name, nullptr, &in), 0);
        // The entry line records the three argument values as words, so name and &in must be the
        // exact pointers that were passed.
        EXPECT_EQ(newLogLines(),
                  (std::vector<std::string>{
                      entryLine("QV_SetRvrfSrcPath", {word(name), word(nullptr), word(&in)}),
                      exitLine("QV_SetRvrfSrcPath", 0)}));
        Bytes want = before;
        for (const Patch &p : r.written) {
            want = patched(want, {p});
        }
        // A set makes exactly one select, and that select carries the whole page.
        EXPECT_EQ(selectCount(), 1u);
        EXPECT_EQ(lastSelectedBody(kVendorPage, kPathSet), want);
    }
}

// The delete writes the mode byte 1 into the page it read, nothing else.
TEST_F(RvrfPathTest, DeleteWritesOnlyTheMode) {
    struct Row {
        const VolumeVariant *v;
        std::size_t size;
    };
    const Row rows[] = {{&variants::kRE500, kPathSetRE500Whole},
                        {&variants::kQV600, kPathSetQV600},
                        {&variants::kQV700, kPathSetQV600}};
    for (const Row &r : rows) {
        startVariant(*r.v);
        const Bytes before = pathSetPage(r.size);
        putPage(kVendorPage, before, kPathSet);
        const char *name = "array1";
        ASSERT_EQ(QV_DelRvrfSrcPath(name, nullptr), 0) << r.v->label;
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                     entryLine("QV_DelRvrfSrcPath", {word(name), word(nullptr)}),
                                     exitLine("QV_DelRvrfSrcPath", 0)}));
        // Byte 8 goes from 0xEE to 01 and every other byte stays as the array held it, on the
        // RE500 and QV600 layouts alike.
        EXPECT_EQ(lastSelectedBody(kVendorPage, kPathSet), patched(before, {{8, hex("01")}}))
            << r.v->label;
    }
}

// Mode, timeout_valid and time-out are checked before the registry is read:
// an unregistered name gives the check's 258; values that pass reach the
// registry lookup (4: not registered).
TEST_F(RvrfPathTest, TimeoutChecksComeFirst) {
    struct Row {
        int mode;
        int timeoutValid;
        int timeout;
        int result;
        const char *message;
    };
    // These rows pin the bounds. With timeout_valid 1, time-outs of 8 and 28 are refused while 9
    // and 27 pass; with timeout_valid 0, a time-out of 28 is not checked. Mode is checked first:
    // -1 together with timeout_valid 2 reports the mode.
    const Row rows[] = {
        {2, 0, 0, 258, "Invalid Parameter : mode = 2"},
        {-1, 2, 0, 258, "Invalid Parameter : mode = -1"},
        {0, 2, 20, 258, "Invalid Parameter : timeout_valid = 2"},
        {1, -1, 20, 258, "Invalid Parameter : timeout_valid = -1"},
        {0, 1, 8, 258, "Invalid Parameter : timeout = 8"},
        {1, 1, 28, 258, "Invalid Parameter : timeout = 28"},
        {0, 1, -9, 258, "Invalid Parameter : timeout = -9"},
        {0, 1, 9, 4, nullptr},
        {1, 1, 27, 4, nullptr},
        {0, 0, 28, 4, nullptr},
    };
    startVariant(variants::kQV700);
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.timeoutValid) + " " +
                     std::to_string(r.timeout));
        forgetLog();
        RvrfSrcArrayUnit in = partner(r.mode, r.timeoutValid, r.timeout);
        // The name is never registered, so a row whose values pass stops at the lookup with 4 and
        // nothing reaches the array.
        EXPECT_EQ(QV_SetRvrfSrcPath("nosuch", nullptr, &in), r.result);
        const std::vector<std::string> inner = newInnerLines();
        if (r.message != nullptr) {
            EXPECT_EQ(inner, (std::vector<std::string>{errorLine(258, r.message)}));
        }
    }
    forgetLog();
    // A null record gives 258 without an error line, and no command was sent at any point in this
    // test.
    EXPECT_EQ(QV_SetRvrfSrcPath("nosuch", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(), std::vector<std::string>{});
    EXPECT_TRUE(cdbs().empty());
}

// QV600H and QV700 check each path's local port against the unit condition
// (304, no message, nothing written); a QV600 writes any port.
TEST_F(RvrfPathTest, LocalPortsChecked) {
    struct Row {
        const char *what;
        const VolumeVariant *v;
        std::vector<testsupport::Page33Field> fields;
        bool dual;
        RvrfSrcPath path0;
        RvrfSrcPath path1;
        int result;
    };
    const std::vector<testsupport::Page33Field> qv600hPort1Out = {
        testsupport::page33At(1641, "00")};  // controller 0, port 1
    const std::vector<testsupport::Page33Field> qv700Port1Out = {
        testsupport::page33At(1713, "00")};  // controller 0, port 1
    // Each field set takes port 1 of controller 0 out of the unit condition. A path on that port,
    // port 2 on a QV700 controller, or controller 1 on a single-controller QV700 gives 304.
    const Row rows[] = {
        {"QV600H path 0 unmounted",
         &variants::kQV600H,
         qv600hPort1Out,
         true,
         {0, 0, 1, 0, 0},
         {0, 1, 1, 0, 0},
         304},
        {"QV600H mounted ports",
         &variants::kQV600H,
         qv600hPort1Out,
         true,
         {0, 0, 0, 0, 0},
         {0, 1, 1, 0, 0},
         0},
        {"QV700 path 1 unmounted",
         &variants::kQV700,
         qv700Port1Out,
         true,
         {0, 1, 1, 0, 0},
         {0, 0, 1, 0, 0},
         304},
        {"QV700 port beyond the controller's",
         &variants::kQV700,
         {},
         true,
         {0, 0, 2, 0, 0},
         {0, 1, 1, 0, 0},
         304},
        {"QV700 single controller",
         &variants::kQV700,
         {},
         false,
         {0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0},
         304},
        {"QV600 no check", &variants::kQV600, {}, false, {0, 1, 7, 0, 0}, {0, 3, 9, 0, 0}, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        arraysim::ProfileOptions o;
        o.page33Fields = r.fields;
        startVariant(*r.v, o, r.dual);
        putPage(kVendorPage, pathSetPage(kPathSetQV600), kPathSet);
        RvrfSrcArrayUnit in = partner(0, 0, 0);
        in.path[0] = r.path0;
        in.path[1] = r.path1;
        EXPECT_EQ(QV_SetRvrfSrcPath("array1", nullptr, &in), r.result);
        // Neither the 304 refusal nor a success leaves an error line.
        EXPECT_EQ(newInnerLines(), std::vector<std::string>{});
        // Only a set that passes the port check writes the page.
        EXPECT_EQ(selectCount(), r.result == 0 ? 1u : 0u);
        if (r.v == &variants::kQV600) {
            // The QV600 wrote ports 7 and 9 without a check: byte 33 is the local port of the path
            // entry at 32, and byte 49 that of the entry at 48.
            EXPECT_EQ(lastSelectedBody(kVendorPage, kPathSet)[33], 7);
            EXPECT_EQ(lastSelectedBody(kVendorPage, kPathSet)[49], 9);
        }
    }
}

// Values a page byte cannot hold are refused with 258 and their message
// before the write; a QV700 page too short for the fields of the write gives
// 0x40000; nothing is written in either case.
TEST_F(RvrfPathTest, ValuesThePageCannotHold) {
    struct Row {
        const char *what;
        const VolumeVariant *v;
        std::size_t size;
        RvrfSrcArrayUnit in;
        int result;
        const char *message;
    };
    // Each record differs from a valid one in a single field, set just past what its page byte
    // holds: 256 is one above 255, and -1 and 300 lie outside 0-255.
    RvrfSrcArrayUnit port = partner(0, 0, 0);
    port.path[1].other_port_no = 256;
    RvrfSrcArrayUnit detect = partner(0, 0, 0);
    detect.other_detect_id = -1;
    RvrfSrcArrayUnit selfCtl = partner(0, 0, 0);
    selfCtl.path[0].self_ctl_no = 300;
    // The last two rows store a 29-byte page, too short for the write's fields, so both QV700 and
    // RE500 fail with 0x40000 before writing.
    const Row rows[] = {
        {"QV600 partner port", &variants::kQV600, kPathSetQV600, port, 258,
         "Invalid Parameter : other_port_no = 256"},
        {"RE500 detect ID", &variants::kRE500, kPathSetRE500Whole, detect, 258,
         "Invalid Parameter : other_detect_id = -1"},
        {"RE500 local controller", &variants::kRE500, kPathSetRE500Whole, selfCtl, 258,
         "Invalid Parameter : self_ctl_no = 300"},
        {"QV700 time-out only", &variants::kQV700, kPathSetQV600, partner(1, 0, 300), 258,
         "Invalid Parameter : timeout = 300"},
        {"QV700 page of 29 bytes", &variants::kQV700, kPathSetRE500, partner(0, 0, 0), 0x40000,
         nullptr},
        {"RE500 page of 29 bytes", &variants::kRE500, kPathSetRE500, partner(0, 0, 0), 0x40000,
         nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        startVariant(*r.v);
        putPage(kVendorPage, pathSetPage(r.size), kPathSet);
        RvrfSrcArrayUnit in = r.in;
        EXPECT_EQ(QV_SetRvrfSrcPath("array1", nullptr, &in), r.result);
        if (r.message != nullptr) {
            EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(258, r.message)}));
        }
        // No select is counted and the stored page still equals a freshly built one, so a refused
        // value leaves the array's copy untouched.
        EXPECT_EQ(selectCount(), 0u);
        EXPECT_EQ(storedBody(kVendorPage, kPathSet), pathSetPage(r.size));
    }
}

}  // namespace
