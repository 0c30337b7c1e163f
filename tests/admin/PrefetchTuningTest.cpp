// QV_GetPrefetchTuning and QV_SetPrefetchTuning against the simulated QV700
// array: page 3E/6C with a 52-byte head and one 16-byte record per LU, 2,048
// records on the base model (32,820 bytes), 4,096 on QV700H (65,588) and 512
// on QV700S and QV700XS (8,244).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kSubpage = 0x6C;

constexpr std::size_t pageSize(int lus) {
    return 52 + 16 * static_cast<std::size_t>(lus);
}
constexpr std::size_t record(int n) {
    return 52 + 16 * static_cast<std::size_t>(n);
}

// The page of the byte table for lus records: default-mode byte 0xA5; multi
// stream read 1, write 0, sequential count 7, next mode 1, standard 0,
// setting range 1; LU 0 sizes 0x1234 / 0x0010 with settings 1 0 1 1 and 0xEE
// at 60 (no field); LU 1 sizes 0xFFFF / 0 with settings 0 1 0 0; the last LU
// sizes 5 / 6 with settings 1 1 1 1.
Bytes tuningPage(int lus, std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kSubpage, pageSize(lus),
                            {{8, hex("A5")},
                             {12, hex("01 00 07 01 00 01")},
                             {record(0), hex("12 34 00 10 01 00 01 01 EE")},
                             {record(1), hex("FF FF 00 00 00 01 00 00")},
                             {record(lus - 1), hex("00 05 00 06 01 01 01 01")}});
    return patched(body, patches);
}

std::unique_ptr<PrefetchTuning> filledRecord(unsigned char c) {
    std::unique_ptr<PrefetchTuning> r(new PrefetchTuning);
    std::memset(r.get(), c, sizeof(PrefetchTuning));
    return r;
}

// A valid write: count 10, switches 1 0 1 0, range 1; LU 0 sizes 0x0102 /
// 0x0304 with settings 1 0 1 0; LU 3 sizes 65,535 / 0 with settings 0 1 0 1;
// every other LU 0.
std::unique_ptr<PrefetchTuning> toWrite() {
    std::unique_ptr<PrefetchTuning> r = filledRecord(0);
    r->multi_stream_read = 1;
    r->next_pre_mode = 1;
    r->seq_count = 10;
    r->setting_range = 1;
    r->lu[0] = {0x0102, 0x0304};
    r->lu_range[0] = {1, 0, 1, 0};
    r->lu[3] = {65535, 0};
    r->lu_range[3] = {0, 1, 0, 1};
    return r;
}

// A function-revision bitmap without per-LU multi-stream settings (byte 1
// bit 0x80).
arraysim::ProfileOptions withoutMultiStreamLu() {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[1] = 0x7F;
    return o;
}

// The unit's LU count (page 33 body 224).
arraysim::ProfileOptions withLuCount(int lus) {
    arraysim::ProfileOptions o;
    o.page33Fields.push_back(
        {224, Bytes{static_cast<unsigned char>(lus >> 8), static_cast<unsigned char>(lus)}, -1});
    return o;
}

class PrefetchTuningTest : public AdminArrayTest {
  protected:
    // A QV700 array serving the page of lus records; its controllers announce
    // 32-bit length fields, as a reply above 65,535 bytes needs.
    void startQV700(const std::string &model, int lus, arraysim::ProfileOptions options = {}) {
        start(model, options);
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        putPage(kSubpage, tuningPage(lus));
    }
};

TEST_F(PrefetchTuningTest, ReadBySizeAndMultiStreamGate) {
    struct Case {
        const char *model;
        int lus;
        bool gate;
    };
    const Case cases[] = {
        {"QV700", 2048, true},  {"QV700H", 4096, true}, {"QV700S", 512, true},
        {"QV700XS", 512, true}, {"QV700", 2048, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.gate ? "" : " without the gate"));
        startQV700(c.model, c.lus, c.gate ? arraysim::ProfileOptions{} : withoutMultiStreamLu());
        auto info = filledRecord(0xAA);
        ASSERT_EQ(QV_GetPrefetchTuning("array1", nullptr, info.get()), 0);
        EXPECT_EQ(info->support_index, 0x01031B1F);
        EXPECT_EQ(info->valid_index, c.gate ? 0x01031B1F : 0x0003001F);
        EXPECT_EQ(info->set_mode, 0);
        EXPECT_EQ(info->multi_stream_read, 1);
        EXPECT_EQ(info->multi_stream_write, 0);
        EXPECT_EQ(info->seq_count, 7);
        EXPECT_EQ(info->next_pre_mode, 1);
        EXPECT_EQ(info->pre_std, 0);
        EXPECT_EQ(info->setting_range, c.gate ? 1 : 0);
        const int last = c.lus - 1;
        EXPECT_EQ(info->lu[0].pre_size_basis, 0x1234);
        EXPECT_EQ(info->lu[0].pre_size_fixation, 0x10);
        EXPECT_EQ(info->lu[1].pre_size_basis, 0xFFFF);
        EXPECT_EQ(info->lu[last].pre_size_basis, 5);
        EXPECT_EQ(info->lu[last].pre_size_fixation, 6);
        const std::vector<int> lu0 = {info->lu_range[0].multi_stream_read,
                                      info->lu_range[0].multi_stream_write,
                                      info->lu_range[0].next_pre_mode, info->lu_range[0].pre_std};
        const std::vector<int> lu1 = {info->lu_range[1].multi_stream_read,
                                      info->lu_range[1].multi_stream_write,
                                      info->lu_range[1].next_pre_mode, info->lu_range[1].pre_std};
        EXPECT_EQ(lu0, c.gate ? std::vector<int>({1, 0, 1, 1}) : std::vector<int>({0, 0, 0, 0}));
        EXPECT_EQ(lu1, c.gate ? std::vector<int>({0, 1, 0, 0}) : std::vector<int>({0, 0, 0, 0}));
        EXPECT_EQ(info->lu_range[last].pre_std, c.gate ? 1 : 0);
        if (c.lus < QV_MAX_PREFETCH_LU) {
            EXPECT_EQ(info->lu[c.lus].pre_size_basis, 0);  // cleared
        }
        EXPECT_TRUE(writes().empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// An LU count above the record and the page: the loops stop at the page's
// records (and the record's 4,096), also over a body longer than the layout.
TEST_F(PrefetchTuningTest, LuCountAboveThePageAndTheRecord) {
    startQV700("QV700H", 4096, withLuCount(5000));
    auto info = filledRecord(0xAA);
    ASSERT_EQ(QV_GetPrefetchTuning("array1", nullptr, info.get()), 0);
    EXPECT_EQ(info->lu[4095].pre_size_basis, 5);
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    startQV700("QV700", 2048, withLuCount(5000));
    putPage(kSubpage, tuningPage(4096));  // 2,048 records more than the layout
    ASSERT_EQ(QV_GetPrefetchTuning("array1", nullptr, info.get()), 0);
    EXPECT_EQ(info->lu[2047].pre_size_basis, 0);
    EXPECT_EQ(info->lu[4095].pre_size_basis, 0);  // not read

    // Sizes of LUs beyond the page's records are neither checked nor sent.
    clear();
    std::unique_ptr<PrefetchTuning> set = toWrite();
    set->lu[2048].pre_size_basis = 70000;
    set->lu[4095].pre_size_basis = 1;
    ASSERT_EQ(QV_SetPrefetchTuning("array1", nullptr, set.get()), 0);
    EXPECT_EQ(hexAt(storedBody(kSubpage), record(4095), 2), "00 05");
    set->lu[2047].pre_size_basis = 70000;
    forgetLog();
    EXPECT_EQ(QV_SetPrefetchTuning("array1", nullptr, set.get()), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(newLogLines().at(1),
              " < Return = 0x00000102 >: Outside the effective number(pre_size_basis = 70000, "
              "lu = 2047), Range :1 - 65535");
}

// The writes of a QV700S page: set_mode 0 sends the values and every LU's
// sizes (and with the gate the range and every LU's settings); set_mode 1
// only the default-mode nibble.
TEST_F(PrefetchTuningTest, WritesBySetModeAndGate) {
    struct Case {
        const char *what;
        bool gate;
        int setMode;
    };
    const Case cases[] = {
        {"values with the gate", true, 0},
        {"values without the gate", false, 0},
        {"default mode", true, 1},
    };
    constexpr int kLUs = 512;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700("QV700S", kLUs, c.gate ? arraysim::ProfileOptions{} : withoutMultiStreamLu());
        std::unique_ptr<PrefetchTuning> info = toWrite();
        info->set_mode = c.setMode;
        ASSERT_EQ(QV_SetPrefetchTuning("array1", nullptr, info.get()), 0);
        EXPECT_EQ(writes().size(), 1u);
        Bytes want = tuningPage(kLUs, {{8, hex(c.setMode == 1 ? "A1" : "A0")}});
        if (c.setMode == 0) {
            want = patched(want, {{12, hex("01 00 0A 01 00")}});
            for (int n = 0; n < kLUs; ++n) {
                want = patched(want, {{record(n), hex("00 00 00 00")}});
            }
            want =
                patched(want, {{record(0), hex("01 02 03 04")}, {record(3), hex("FF FF 00 00")}});
            if (c.gate) {
                for (int n = 0; n < kLUs; ++n) {
                    want = patched(want, {{record(n) + 4, hex("00 00 00 00")}});
                }
                want = patched(want, {{record(0) + 4, hex("01 00 01 00")},
                                      {record(3) + 4, hex("00 01 00 01")}});
            }
        }
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(want));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Every check refuses before the page is read, whatever set_mode says.
TEST_F(PrefetchTuningTest, ChecksOfAWrite) {
    startQV700("QV700", 2048);
    struct Case {
        const char *what;
        void (*change)(PrefetchTuning *);
        const char *message;  // nullptr: accepted
    };
    // clang-format off
    const Case cases[] = {
        {"set_mode 2", [](PrefetchTuning *r) { r->set_mode = 2; }, "Invalid Parameter : set_mode = 2"},
        {"read 2", [](PrefetchTuning *r) { r->multi_stream_read = 2; }, "Invalid Parameter : multi_stream_read = 2"},
        {"write -1", [](PrefetchTuning *r) { r->multi_stream_write = -1; }, "Invalid Parameter : multi_stream_write = -1"},
        {"count 10", [](PrefetchTuning *r) { r->seq_count = 10; }, nullptr},
        {"count 0", [](PrefetchTuning *r) { r->seq_count = 0; }, nullptr},
        {"count 11", [](PrefetchTuning *r) { r->seq_count = 11; }, "Outside the effective number(seq_count = 11), MaxSeqCount = 10"},
        {"count -1", [](PrefetchTuning *r) { r->seq_count = -1; }, "Outside the effective number(seq_count = -1), MaxSeqCount = 10"},
        {"set_mode 1, count 11", [](PrefetchTuning *r) { r->set_mode = 1; r->seq_count = 11; }, "Outside the effective number(seq_count = 11), MaxSeqCount = 10"},
        {"next mode 2", [](PrefetchTuning *r) { r->next_pre_mode = 2; }, "Invalid Parameter : next_pre_mode = 2"},
        {"standard 3", [](PrefetchTuning *r) { r->pre_std = 3; }, "Invalid Parameter : pre_std = 3"},
        {"basis 0", [](PrefetchTuning *r) { r->lu[3].pre_size_basis = 0; }, nullptr},
        {"basis 65535", [](PrefetchTuning *r) { r->lu[3].pre_size_basis = 65535; }, nullptr},
        {"basis 65536", [](PrefetchTuning *r) { r->lu[3].pre_size_basis = 65536; }, "Outside the effective number(pre_size_basis = 65536, lu = 3), Range :1 - 65535"},
        {"fixation -1", [](PrefetchTuning *r) { r->lu[2047].pre_size_fixation = -1; }, "Outside the effective number(pre_size_fixation = -1, lu = 2047), Range :1 - 65535"},
        {"range 5", [](PrefetchTuning *r) { r->setting_range = 5; }, "Invalid Parameter : setting_range = 5"},
        {"LU read -1", [](PrefetchTuning *r) { r->lu_range[4].multi_stream_read = -1; }, "Invalid Parameter : multi_stream_read(LU = 4), value = 4294967295"},
        {"LU write 2", [](PrefetchTuning *r) { r->lu_range[4].multi_stream_write = 2; }, "Invalid Parameter : multi_stream_write(LU = 4), value = 2"},
        {"LU next mode 2", [](PrefetchTuning *r) { r->lu_range[4].next_pre_mode = 2; }, "Invalid Parameter : next_pre_mode(LU = 4), value = 2"},
        {"LU standard 2", [](PrefetchTuning *r) { r->lu_range[2047].pre_std = 2; }, "Invalid Parameter : pre_std(LU = 2047), value = 2"},
        {"LU 2048 beyond the LUs", [](PrefetchTuning *r) { r->lu_range[2048].pre_std = 2; }, nullptr},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, tuningPage(2048));
        clear();
        forgetLog();
        std::unique_ptr<PrefetchTuning> info = toWrite();
        c.change(info.get());
        const int rc = QV_SetPrefetchTuning("array1", nullptr, info.get());
        if (c.message == nullptr) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(writes().size(), 1u);
            continue;
        }
        EXPECT_EQ(rc, QV_ERR_INVALID_PARAMETER);
        const std::vector<std::string> lines = newLogLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], std::string(" < Return = 0x00000102 >: ") + c.message);
        EXPECT_TRUE(exchanges().empty());
    }
}

// Without per-LU multi-stream settings the range and the LU settings are
// neither checked nor sent.
TEST_F(PrefetchTuningTest, WithoutTheGateRangeAndLuSettingsPassUnsent) {
    startQV700("QV700", 2048, withoutMultiStreamLu());
    std::unique_ptr<PrefetchTuning> info = toWrite();
    info->setting_range = 5;
    info->lu_range[4].multi_stream_read = 9;
    ASSERT_EQ(QV_SetPrefetchTuning("array1", nullptr, info.get()), 0);
    const Bytes stored = storedBody(kSubpage);
    EXPECT_EQ(hexAt(stored, 17, 1), "01");
    EXPECT_EQ(hexAt(stored, record(0) + 4, 4), "01 00 01 01");
    EXPECT_EQ(hexAt(stored, record(4) + 4, 4), "00 00 00 00");
}

// Other models are refused before the controller check: nothing is sent.
TEST_F(PrefetchTuningTest, FrameRefusals) {
    start("QV600");
    forgetLog();
    const char *name = "array1";
    std::unique_ptr<PrefetchTuning> info = toWrite();
    EXPECT_EQ(QV_GetPrefetchTuning(name, nullptr, info.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetPrefetchTuning(name, nullptr, info.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetPrefetchTuning(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
    const std::string refused = " < Return = 0x00000117 >: Unsupported Device : QV Type = 3";
    const std::vector<std::string> expect = {
        " QV_GetPrefetchTuning      Execute " + word(name) + " 0x00000000 " + word(info.get()) +
            " ",
        refused,
        " QV_GetPrefetchTuning      Exit    0x00000117",
        " QV_SetPrefetchTuning      Execute " + word(name) + " 0x00000000 " + word(info.get()) +
            " ",
        refused,
        " QV_SetPrefetchTuning      Exit    0x00000117",
        " QV_SetPrefetchTuning      Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetPrefetchTuning      Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
