// QV_GetOnlineTuningParam and QV_SetOnlineTuningParam against the simulated
// array: page 3E/3A of QV600 (512 LU entries) and QV700 (2,048; 4,096 on
// QV700H), page 3E/88 of QV600H (2,048, read and written in pieces).
#include <cstring>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kSubpage3A = 0x3A;
constexpr int kSubpage88 = 0x88;
// Each size is a 48-byte header plus one 32-byte entry per LU, so LU n starts at 48 + 32n: LU 1 at
// 80, LU 511 at 16,400, LU 2047 at 65,552.
constexpr std::size_t kQV600Size = 16432;    // 48 + 512 x 32
constexpr std::size_t kQV700Size = 65584;    // 48 + 2,048 x 32
constexpr std::size_t kQV700HSize = 131120;  // 48 + 4,096 x 32

// Revisions either side of "x6x7/A" and below "0652".
const char kWithMulti[] = "065C/M";
const char kWithoutMulti[] = "0656/A";
// Used only by the refusal test, where a QV600 at this revision answers both calls with an
// unsupported-micro error.
const char kBelowTuning[] = "0651/A";

// The QV600 page of the byte table: setting kind 7 under a high nibble A,
// default LU 5, sweep 11 / 22, reserved byte 18 = 33, multi-stream mode 1,
// prefetch count 5, next mode 2, size 1,024, LU 0, 1 and 511 starts 10, 20, 7F.
Bytes qv600Page(std::initializer_list<Patch> patches = {}) {
    // Body offsets: byte 13 holds the mode nibbles, 14-15 the default LU big-endian, 16-17 the
    // sweep pair, 18 the reserved byte, 32-34 multi-stream mode, count and next mode, 36-37 the
    // size (0x0400 = 1,024), and 48 and 80 the LU 0 and LU 1 starts.
    Bytes body = vendorBody(kSubpage3A, kQV600Size,
                            {{13, hex("A7 00 05 11 22 33")},
                             {32, hex("01 05 02 00 04 00")},
                             {48, hex("10")},
                             {80, hex("20")},
                             {16400, hex("7F")}});
    // Caller patches land on top of this base, so each test states only the bytes it expects to
    // differ.
    return patched(body, patches);
}

// The QV600H page 3E/88: the same fields, 2,048 entries (LU 2047 at 65,552),
// and body bytes 4-7 counting the bytes after body byte 7.
Bytes qv600HPage(std::initializer_list<Patch> patches = {}) {
    // Body bytes 4-7 hold 0x00010028 = 65,576, which is the 65,584-byte body minus the 8 bytes up
    // to and including byte 7.
    Bytes body = vendorBody(kSubpage88, kQV700Size,
                            {{4, hex("00 01 00 28")},
                             {13, hex("A7 00 05 11 22 33")},
                             {32, hex("01 05 02 00 04 00")},
                             {48, hex("10")},
                             {80, hex("20")},
                             {65552, hex("7F")}});
    return patched(body, patches);
}

// The QV700 page: cache control on, detailed trace off (byte 18 = F1).
Bytes qv700Page(std::size_t size, std::initializer_list<Patch> patches = {}) {
    // Byte 18 F1 is what the QV700 writes start from; they change only its low bits (F1 to F2) or
    // keep it whole.
    Bytes body = vendorBody(kSubpage3A, size, {{13, hex("A7 00 05 11 22 F1")}, {48, hex("10")}});
    return patched(body, patches);
}

arraysim::ProfileOptions withRevision(const std::string &revision) {
    arraysim::ProfileOptions o;
    o.revision = {{revision, revision}};
    return o;
}

// A QV700 function-revision bitmap without cache trace (byte 1 bit 0x40).
arraysim::ProfileOptions withoutCacheTrace() {
    arraysim::ProfileOptions o;
    // Every other bit of the 128-byte bitmap stays set, so cache trace is the only function
    // missing: 0xFF with 0x40 cleared is 0xBF.
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[1] = 0xBF;
    return o;
}

// Filling with a byte pattern shows what a call leaves alone: after a read, any field still 0xAA
// was neither read nor cleared.
OnlineTuningParam filled(unsigned char c) {
    OnlineTuningParam info;
    std::memset(&info, c, sizeof info);
    return info;
}

// The record of the write tests: sweep 44 / 55, default LU 300, prefetch
// count 7, next mode 3, size 4,096, LU 0 start 66, LU 511 start 77, LU 2047
// start 78, every other LU 0.
OnlineTuningParam toWrite(int setMode, int defMode) {
    // Starts from zeros, so every LU other than the three set below is written as 0, which is why
    // LU 1 (page value 20) becomes 00 in the write tests.
    OnlineTuningParam info = filled(0);
    info.set_mode = setMode;
    info.def_mode = static_cast<char>(defMode);
    // 300 = 0x012C, the 01 2C that default mode 2 writes at bytes 14-15.
    info.def_lun = 300;
    info.dir_sweep = 0x44;
    info.dir_sweep_stop = 0x55;
    info.multi.pre_count = 7;
    info.multi.next_pre_mode = 3;
    // 4,096 = 0x1000, written big-endian as 10 00 at bytes 36-37.
    info.multi.pre_size = 4096;
    info.lu[0].pre_start = 0x66;
    info.lu[511].pre_start = 0x77;
    info.lu[2047].pre_start = 0x78;
    return info;
}

class OnlineTuningTest : public AdminArrayTest {
  protected:
    // A QV700 array; its controllers announce 32-bit length fields, as they
    // must for a reply above 65,535 bytes.
    void startQV700(const std::string &model, bool trace) {
        // Without trace the function-revision bitmap lacks bit 0x40; the QV700 tests then expect
        // valid_index 0x3 instead of 0xF, cache_control_mode read as 0, and the control and trace
        // modes left unchecked on a write.
        start(model, trace ? arraysim::ProfileOptions{} : withoutCacheTrace());
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    }

    void startQV600(const std::string &revision) {
        start("QV600", withRevision(revision));
        // Every QV600 test starts from the same 3E/3A page; tests that write put it back before
        // each case.
        putPage(kSubpage3A, qv600Page());
    }
};

TEST_F(OnlineTuningTest, QV600ReadByRevision) {
    struct Case {
        const char *revision;
        MultiStreamInfo multi;
    };
    // Below "x6x7/A" the multi-stream fields read as zero although the page holds 1, 5, 2 and
    // 1,024; from that revision they are taken from bytes 32-37.
    const Case cases[] = {
        {kWithoutMulti, {0, 0, 0, 0}},
        {kWithMulti, {1, 5, 2, 1024}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        startQV600(c.revision);
        OnlineTuningParam info = filled(0xAA);
        ASSERT_EQ(QV_GetOnlineTuningParam("array1", nullptr, &info), 0);
        EXPECT_EQ(info.support_index, 0);
        EXPECT_EQ(info.valid_index, 0);
        EXPECT_EQ(info.set_mode, 0);
        EXPECT_EQ(info.dir_sweep, 0x11);
        EXPECT_EQ(info.dir_sweep_stop, 0x22);
        EXPECT_EQ(info.cache_control_mode, 0);
        EXPECT_EQ(info.multi.multistream_mode, c.multi.multistream_mode);
        EXPECT_EQ(info.multi.pre_count, c.multi.pre_count);
        EXPECT_EQ(info.multi.next_pre_mode, c.multi.next_pre_mode);
        EXPECT_EQ(info.multi.pre_size, c.multi.pre_size);
        EXPECT_EQ(info.lu[0].pre_start, 0x10);
        EXPECT_EQ(info.lu[1].pre_start, 0x20);
        EXPECT_EQ(info.lu[2].pre_start, 0);
        EXPECT_EQ(info.lu[511].pre_start, 0x7F);
        EXPECT_EQ(info.lu[512].pre_start, 0);  // beyond the unit's 512 LUs: cleared
        // A read must not write the page back.
        EXPECT_TRUE(writes().empty());
        // Deleting the unit lets the next case start a fresh array with another revision.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Each known pair of set_mode and def_mode writes its default mode (low
// nibble of byte 13) and its fields; any other pair that passes the checks is
// refused by the conversion and nothing is written.
TEST_F(OnlineTuningTest, QV600WritesBySetModeAndDefaultMode) {
    struct Case {
        int setMode;
        int defMode;
        int rc;
        std::vector<Patch> patches;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0, {{13, hex("A0")}, {16, hex("44 55")}, {48, hex("66")}, {80, hex("00")}, {16400, hex("77")}}},
        {0, 1, 0, {{13, hex("A1")}}},
        {0, 2, 0, {{13, hex("A2 01 2C")}}},
        {0, 3, 0, {{13, hex("A3")}}},
        {1, 0, 0, {{13, hex("A4")}, {33, hex("07 03")}, {36, hex("10 00")}}},
        {1, 5, 0, {{13, hex("A5")}}},
        {0, 5, QV_ERR_INVALID_PARAMETER, {}},
        {1, 1, QV_ERR_INVALID_PARAMETER, {}},
        {1, 2, QV_ERR_INVALID_PARAMETER, {}},
        {256, 0, QV_ERR_INVALID_PARAMETER, {}},  // its low byte passes the check
    };
    // clang-format on
    startQV600(kWithMulti);
    // The page is restored and the command record cleared before each case, so writes() and
    // storedBody reflect only this case.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.setMode) + "/" + std::to_string(c.defMode));
        putPage(kSubpage3A, qv600Page());
        clear();
        OnlineTuningParam info = toWrite(c.setMode, c.defMode);
        EXPECT_EQ(QV_SetOnlineTuningParam("array1", nullptr, &info), c.rc);
        // Refused pairs fail after the page is read, so the count of writes, not of exchanges,
        // tells success from refusal.
        EXPECT_EQ(writes().size(), c.rc == 0 ? 1u : 0u);
        // A successful QV600 write is not followed by a kSyncCache command.
        EXPECT_TRUE(commands(0, kSyncCache).empty());
        Bytes want = qv600Page();
        for (const Patch &p : c.patches) {
            want = patched(want, {p});
        }
        EXPECT_EQ(storedBody(kSubpage3A), want);
    }
}

// The checks of a QV600 write, before the page is read.
TEST_F(OnlineTuningTest, QV600Checks) {
    struct Case {
        const char *revision;
        int setMode;
        int defMode;
        int defLun;
        int preCount;
        int preSize;
        int nextMode;
        int rc;
        const char *message;  // nullptr: none
        std::vector<Patch> patches;
    };
    // clang-format off
    const Case cases[] = {
        {kWithoutMulti, 0, 5, 0, 1, 64, 0, 258, "Outside the effective number(def_mode = 5)", {}},
        {kWithoutMulti, 1, 0, 0, 1, 64, 0, 0, nullptr, {{13, hex("A4")}, {33, hex("01 00")}, {36, hex("00 40")}}},
        {kWithMulti, 2, 0, 0, 1, 64, 0, 258, "Outside the effective number(set_mode = 2)", {}},
        {kWithMulti, 0, 4, 0, 1, 64, 0, 258, "Outside the effective number(def_mode = 4)", {}},
        {kWithMulti, 1, 0, 0, 1, 63, 0, 258, "Outside the effective number(PreSize = 63)", {}},
        {kWithMulti, 1, 0, 0, 10, 10240, 255, 0, nullptr, {{13, hex("A4")}, {33, hex("0A FF")}, {36, hex("28 00")}}},
        {kWithMulti, 1, 0, 0, 1, 10241, 0, 258, "Outside the effective number(PreSize = 10241)", {}},
        {kWithMulti, 1, 0, 0, 0, 64, 0, 258, "Outside the effective number(PreCount = 0)", {}},
        {kWithMulti, 1, 0, 0, 11, 64, 0, 258, "Outside the effective number(PreCount = 11)", {}},
        {kWithMulti, 1, 0, 0, 1, 64, 256, 258, "Outside the effective number(NextPreMode = 256)", {}},
        {kWithMulti, 0, 2, -1, 1, 64, 0, 258, nullptr, {}},
        {kWithMulti, 0, 2, 512, 1, 64, 0, 258, nullptr, {}},
        {kWithMulti, 0, 2, 511, 1, 64, 0, 0, nullptr, {{13, hex("A2 01 FF")}}},
    };
    // clang-format on
    std::string revision;
    // The cases bound each check: set_mode 0-1, def_mode 4 refused and 5 refused below "x6x7/A",
    // PreSize 64-10,240, PreCount 1-10, NextPreMode up to 255, def_lun 0-511; 10,240 = 0x2800 and
    // 511 = 0x01FF appear in the written bytes.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revision) + " " + std::to_string(c.setMode) + "/" +
                     std::to_string(c.defMode) + " lun " + std::to_string(c.defLun) + " count " +
                     std::to_string(c.preCount) + " size " + std::to_string(c.preSize));
        // Cases are grouped by revision, so the array restarts only when the revision changes; the
        // empty initial string forces a start on the first case.
        if (revision != c.revision) {
            if (!revision.empty()) {
                ASSERT_EQ(QV_UnitDelete("array1"), 0);
            }
            startQV600(c.revision);
            revision = c.revision;
        }
        putPage(kSubpage3A, qv600Page());
        clear();
        // Dropping earlier log lines leaves newLogLines with only this call's frame: Execute, the
        // optional Return line and Exit.
        forgetLog();
        OnlineTuningParam info = toWrite(c.setMode, c.defMode);
        info.def_lun = c.defLun;
        info.multi.pre_count = c.preCount;
        info.multi.pre_size = c.preSize;
        info.multi.next_pre_mode = c.nextMode;
        EXPECT_EQ(QV_SetOnlineTuningParam("array1", nullptr, &info), c.rc);
        const std::vector<std::string> lines = newLogLines();
        if (c.rc != 0) {
            EXPECT_TRUE(exchanges().empty());  // refused before the page is read
            // An out-of-range def_lun returns 258 (0x102) with no Return line, so its frame has
            // two lines instead of three.
            ASSERT_EQ(lines.size(), c.message != nullptr ? 3u : 2u);
            if (c.message != nullptr) {
                EXPECT_EQ(lines[1], std::string(" < Return = 0x00000102 >: ") + c.message);
            }
        }
        Bytes want = qv600Page();
        for (const Patch &p : c.patches) {
            want = patched(want, {p});
        }
        EXPECT_EQ(storedBody(kSubpage3A), want);
    }
}

// Below "x6x7/A" set_mode is not checked: 2 reaches the conversion, which
// refuses it after the read, nothing written.
TEST_F(OnlineTuningTest, QV600WithoutMultiStreamLeavesSetModeToTheConversion) {
    // Without multi-stream, set_mode 1 also passes the checks and its multi fields are still
    // written, as QV600Checks shows.
    startQV600(kWithoutMulti);
    OnlineTuningParam info = toWrite(2, 0);
    EXPECT_EQ(QV_SetOnlineTuningParam("array1", nullptr, &info), QV_ERR_INVALID_PARAMETER);
    // The single read shows the refusal came after the page was fetched, unlike the range checks,
    // which send nothing.
    EXPECT_EQ(reads(kSubpage3A).size(), 1u);
    EXPECT_TRUE(writes().empty());
}

// QV600H: page 3E/88 with 2,048 LU entries, read and written in pieces.
TEST_F(OnlineTuningTest, QV600HUsesPage88WithAllItsLUs) {
    // No revision is given, and the array has no 3E/3A page; any read of subpage 3A would show in
    // reads(kSubpage3A).
    start("QV600H");
    putPage(kSubpage88, qv600HPage());
    OnlineTuningParam info = filled(0xAA);
    ASSERT_EQ(QV_GetOnlineTuningParam("array1", nullptr, &info), 0);
    EXPECT_EQ(info.dir_sweep, 0x11);
    EXPECT_EQ(info.multi.pre_size, 1024);
    EXPECT_EQ(info.lu[0].pre_start, 0x10);
    EXPECT_EQ(info.lu[1].pre_start, 0x20);
    EXPECT_EQ(info.lu[2047].pre_start, 0x7F);
    EXPECT_TRUE(reads(kSubpage3A).empty());

    OnlineTuningParam set = toWrite(0, 0);
    ASSERT_EQ(QV_SetOnlineTuningParam("array1", nullptr, &set), 0);
    // An empty list shows the simulator found no violations in the pieced transfers of the
    // 65,584-byte page.
    EXPECT_TRUE(sim_->violations(0).empty());
    // Unlike QV600, all 2,048 LUs are written, so LU 2047 at 65,552 takes 78 while LU 511 at
    // 16,400 takes 77.
    EXPECT_EQ(storedBody(kSubpage88), qv600HPage({{13, hex("A0")},
                                                  {16, hex("44 55")},
                                                  {48, hex("66")},
                                                  {80, hex("00")},
                                                  {16400, hex("77")},
                                                  {65552, hex("78")}}));
}

TEST_F(OnlineTuningTest, QV700ReadWithAndWithoutCacheTrace) {
    struct Case {
        const char *model;
        std::size_t size;
        bool trace;
        int valid;
        int control;
    };
    // support_index is 0xF either way; valid_index drops to 0x3 without cache trace, and
    // cache_control_mode then reads as 0 though byte 18 holds F1.
    const Case cases[] = {
        {"QV700", kQV700Size, true, 0xF, 1},
        {"QV700", kQV700Size, false, 0x3, 0},
        {"QV700H", kQV700HSize, true, 0xF, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.trace ? " with" : " without") + " cache trace");
        startQV700(c.model, c.trace);
        // Byte 18 F1 reads as cache control 1 and detailed trace 0.
        putPage(kSubpage3A, qv700Page(c.size, {{18, hex("F1")}}));
        OnlineTuningParam info = filled(0xAA);
        ASSERT_EQ(QV_GetOnlineTuningParam("array1", nullptr, &info), 0);
        EXPECT_EQ(info.support_index, 0xF);
        EXPECT_EQ(info.valid_index, c.valid);
        EXPECT_EQ(info.dir_sweep, 0x11);
        EXPECT_EQ(info.dir_sweep_stop, 0x22);
        EXPECT_EQ(info.cache_control_mode, c.control);
        EXPECT_EQ(info.detailed_trace_mode, 0);
        EXPECT_EQ(info.multi.pre_size, 0);  // not read on QV700
        // LU entries are not read either: the page holds 10 at LU 0, yet the record shows 0.
        EXPECT_EQ(info.lu[0].pre_start, 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(OnlineTuningTest, QV700Writes) {
    struct Case {
        const char *what;
        bool trace;
        int setMode;
        int defMode;
        int control;
        int detail;
        int rc;
        const char *message;
        std::vector<Patch> patches;
    };
    // clang-format off
    const Case cases[] = {
        {"sweep and trace modes", true, 0, 0, 0, 1, 0, nullptr, {{13, hex("A0")}, {16, hex("44 55 F2")}}},
        {"default mode 1 only", true, 0, 1, 0, 0, 0, nullptr, {{13, hex("A1")}}},
        {"control mode 7", true, 0, 0, 7, 0, 258, "Outside the effective number(cache_control_mode = 7)", {}},
        {"detailed trace 2", true, 0, 0, 1, 2, 258, "Outside the effective number(detailed_trace_mode = 2)", {}},
        {"no trace: modes 7 pass, byte 18 kept", false, 0, 0, 7, 7, 0, nullptr, {{13, hex("A0")}, {16, hex("44 55")}}},
        {"no trace: default mode 1", false, 0, 1, 7, 7, 0, nullptr, {{13, hex("A1")}}},
        {"set_mode 1", true, 1, 0, 0, 0, 258, "Outside the effective number(set_mode = 1)", {}},
        {"def_mode 2", true, 0, 2, 0, 0, 258, "Outside the effective number(def_mode = 2)", {}},
        {"set_mode 256 reaches the conversion", true, 256, 0, 0, 0, 258, nullptr, {}},
    };
    // clang-format on
    bool started = false;
    bool trace = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The array restarts only when the trace setting changes; the flag forces a start on the
        // first case.
        if (!started || trace != c.trace) {
            if (started) {
                ASSERT_EQ(QV_UnitDelete("array1"), 0);
            }
            startQV700("QV700", c.trace);
            started = true;
            trace = c.trace;
        }
        putPage(kSubpage3A, qv700Page(kQV700Size));
        clear();
        OnlineTuningParam info = toWrite(c.setMode, c.defMode);
        info.cache_control_mode = c.control;
        info.detailed_trace_mode = c.detail;
        EXPECT_EQ(QV_SetOnlineTuningParam("array1", nullptr, &info), c.rc);
        // Range refusals log a message and send nothing; set_mode 256 has no message because its
        // low byte passes the check and it fails in the conversion, so the empty-exchange check is
        // skipped for it.
        if (c.message != nullptr) {
            EXPECT_TRUE(logged(c.message));
            EXPECT_TRUE(exchanges().empty());
        }
        EXPECT_EQ(writes().size(), c.rc == 0 ? 1u : 0u);
        // LU entries are never written on QV700: toWrite's 66 for LU 0 leaves byte 48 at 10, and
        // without trace byte 18 stays F1 even with both modes at 7.
        Bytes want = qv700Page(kQV700Size);
        for (const Patch &p : c.patches) {
            want = patched(want, {p});
        }
        EXPECT_EQ(storedBody(kSubpage3A), want);
    }
}

TEST_F(OnlineTuningTest, OlderModelsAndRevisionsAreRefused) {
    struct Case {
        const char *model;
        const char *revision;
        int rc;
        const char *message;
        bool controllerCheck;
    };
    // A revision under "0652" is refused after the controller is asked, so a dialogue is recorded,
    // while RE500 is refused from its type alone with no dialogue.
    const Case cases[] = {
        {"QV600", kBelowTuning, QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = 0651/A",
         true},
        {"RE500", "", QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model, withRevision(c.revision));
        putPage(kSubpage3A, qv600Page());
        OnlineTuningParam info = toWrite(0, 1);
        EXPECT_EQ(QV_GetOnlineTuningParam("array1", nullptr, &info), c.rc);
        // Get and Set share the same gate, and neither reaches the page.
        EXPECT_EQ(QV_SetOnlineTuningParam("array1", nullptr, &info), c.rc);
        EXPECT_TRUE(logged(c.message));
        EXPECT_TRUE(exchanges().empty());
        EXPECT_EQ(dialogues(0).empty(), !c.controllerCheck);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(OnlineTuningTest, FrameOfAWriteAndANullRecord) {
    startQV600(kWithMulti);
    forgetLog();
    const char *name = "array1";
    OnlineTuningParam info = toWrite(0, 1);
    ASSERT_EQ(QV_SetOnlineTuningParam(name, nullptr, &info), 0);
    // A null record on Get logs "info = NULL" and returns 258, shown as 0x102 in the Return and
    // Exit lines.
    EXPECT_EQ(QV_GetOnlineTuningParam(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    // Each frame logs the function name, then the name and record pointers as words, with the null
    // second argument as 0x00000000, and the result on Exit.
    const std::vector<std::string> expect = {
        " QV_SetOnlineTuningParam   Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_SetOnlineTuningParam   Exit    0x00000000",
        " QV_GetOnlineTuningParam   Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetOnlineTuningParam   Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
