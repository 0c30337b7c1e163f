// QV_GetCachePartition, QV_SetCachePartition, QV_GetLuCachePartition and
// QV_SetLuCachePartition against the simulated QV700 array: page 3E/63 (the
// partitions, 1,520 bytes) and 3E/64 (one byte per LU and table, 16,400
// bytes). The QV700 profile reports 16 partitions and 2,048 LUs.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kPartitions = 0x63;
constexpr int kLuPartitions = 0x64;
constexpr std::size_t kPartitionSize = 1520;
constexpr std::size_t kLuSize = 16400;

// Body offsets of page 3E/63 for partition p.
constexpr std::size_t currentSize(int p) {
    return 272 + 4 * static_cast<std::size_t>(p);
}
constexpr std::size_t reserveSize(int p) {
    return 400 + 4 * static_cast<std::size_t>(p);
}
constexpr std::size_t currentCtl(int p) {
    return 592 + static_cast<std::size_t>(p);
}
constexpr std::size_t reserveCtl(int p) {
    return 624 + static_cast<std::size_t>(p);
}
constexpr std::size_t minimumSize(int p) {
    return 656 + 4 * static_cast<std::size_t>(p);
}
constexpr std::size_t currentSeg(int p) {
    return 1040 + 4 * static_cast<std::size_t>(p);
}
constexpr std::size_t reserveSeg(int p) {
    return 1168 + 4 * static_cast<std::size_t>(p);
}

// Body offsets of page 3E/64 for LU n.
constexpr std::size_t luCurrent(int n) {
    return 16 + static_cast<std::size_t>(n);
}
constexpr std::size_t luReserve(int n) {
    return 4112 + static_cast<std::size_t>(n);
}
constexpr std::size_t luNow(int n) {
    return 8208 + static_cast<std::size_t>(n);
}
constexpr std::size_t luPair(int n) {
    return 12304 + static_cast<std::size_t>(n);
}

// The partitions of the byte table: capacities 4,096 / 2,048 / 1,024;
// partition 0 current 512 on controller 1 (minimum 256, segment 16),
// reserved 768 on controller 0 (segment 32); partition 1 current size 0 with
// controller 1, minimum 128 and segment 8 on the page, reserved 256;
// partition 15 current 64, reserved 80 on controller 1 (segment 4);
// partitions 16 and 31 with current and reserved values (beyond the 16 the
// unit reports).
Bytes partitionPage(std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kPartitions, kPartitionSize,
                            {{16, hex("00 00 10 00")},
                             {24, hex("00 00 08 00 00 00 04 00")},
                             {currentSize(0), hex("00 00 02 00")},
                             {reserveSize(0), hex("00 00 03 00")},
                             {currentCtl(0), hex("01")},
                             {minimumSize(0), hex("00 00 01 00")},
                             {currentSeg(0), hex("00 00 00 10")},
                             {reserveSeg(0), hex("00 00 00 20")},
                             {reserveSize(1), hex("00 00 01 00")},
                             {currentCtl(1), hex("01")},
                             {minimumSize(1), hex("00 00 00 80")},
                             {currentSeg(1), hex("00 00 00 08")},
                             {currentSize(15), hex("00 00 00 40")},
                             {reserveSize(15), hex("00 00 00 50")},
                             {reserveCtl(15), hex("01")},
                             {reserveSeg(15), hex("00 00 00 04")},
                             {currentSize(16), hex("00 00 00 11")},
                             {reserveSize(16), hex("00 00 00 12")},
                             {reserveCtl(16), hex("01")},
                             {reserveSeg(16), hex("00 00 00 13")},
                             {currentSize(31), hex("00 00 00 21")},
                             {reserveSize(31), hex("00 00 00 22")},
                             {reserveCtl(31), hex("01")},
                             {reserveSeg(31), hex("00 00 00 23")}});
    return patched(body, patches);
}

// The LU assignment of the byte table: LU 0 current 0, reserved none, now 2,
// pair none; LU 1 current none, reserved 3, now none, pair 7; LU 2,047
// current 5, reserved 0x11; LU 2,048 (beyond the unit's LUs) 9 in every table.
Bytes luPage(std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kLuPartitions, kLuSize,
                            {{luCurrent(0), hex("00 FF")},
                             {luCurrent(2047), hex("05 09")},
                             {luReserve(0), hex("FF 03")},
                             {luReserve(2047), hex("11 09")},
                             {luNow(0), hex("02 FF")},
                             {luNow(2048), hex("09")},
                             {luPair(0), hex("FF 07")},
                             {luPair(2048), hex("09")}});
    return patched(body, patches);
}

template <typename T>
std::unique_ptr<T> filledRecord(unsigned char c) {
    std::unique_ptr<T> r(new T);
    std::memset(r.get(), c, sizeof(T));
    return r;
}

constexpr int kFill = static_cast<int>(0xAAAAAAAA);

// A bitmap without the partition-place change function (byte 2 bit 0x01).
arraysim::ProfileOptions withoutPlaceChange() {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[2] = 0xFE;
    return o;
}

// The QV700 profile with its page-33 maximum partition count (body 232).
arraysim::ProfileOptions withPartitionLimit(int limit) {
    arraysim::ProfileOptions o;
    o.page33Fields.push_back({232, Bytes{static_cast<unsigned char>(limit)}, -1});
    return o;
}

class CachePartitionTest : public AdminArrayTest {
  protected:
    // A QV700 array of one or two controllers, registered as "array1".
    void startQV700(bool dual = false, arraysim::ProfileOptions options = {}) {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray("QV700", dual, options));
        registerArray();
        putPage(kPartitions, partitionPage());
        putPage(kLuPartitions, luPage());
        clear();
    }
};

void expectDetail(const CachePartitionDetail &d, std::vector<int> want) {
    const std::vector<int> got = {d.support_index, d.valid_index, d.pt_valid,    d.pt_size_min,
                                  d.pt_size,       d.ctl,         d.segment_size};
    EXPECT_EQ(got, want);
}

TEST_F(CachePartitionTest, ReadByConfiguration) {
    struct Case {
        bool dual;
        int index;
        int freeCtl1;
    };
    // clang-format off
    const Case cases[] = {{false, 0x37, 0}, {true, 0x3F, 1024}};
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dual ? "dual" : "single");
        startQV700(c.dual);
        auto info = filledRecord<CachePartition>(0xAA);
        ASSERT_EQ(QV_GetCachePartition("array1", nullptr, info.get()), 0);
        EXPECT_EQ(info->support_index, c.index);
        EXPECT_EQ(info->valid_index, c.index);
        EXPECT_EQ(info->pt_count, 16);
        EXPECT_EQ(info->user_capacity, 4096);
        EXPECT_EQ(info->free_capa_ctl0, 2048);
        EXPECT_EQ(info->free_capa_ctl1, c.freeCtl1);
        expectDetail(info->current_value[0], {0x1F, 0x1F, 1, 256, 512, 1, 16});
        expectDetail(info->reserve_value[0], {0x1F, 0x1F, 1, 0, 768, 0, 32});
        // Current size 0: not valid, the other values as on the page.
        expectDetail(info->current_value[1], {0x1F, 0x1F, 0, 128, 0, 1, 8});
        expectDetail(info->reserve_value[1], {0x1F, 0x1F, 1, 0, 256, 0, 0});
        expectDetail(info->current_value[15], {0x1F, 0x1F, 1, 0, 64, 0, 0});
        expectDetail(info->reserve_value[15], {0x1F, 0x1F, 1, 0, 80, 1, 4});
        // Beyond the unit's count: cleared.
        expectDetail(info->current_value[16], {0, 0, 0, 0, 0, 0, 0});
        expectDetail(info->reserve_value[31], {0, 0, 0, 0, 0, 0, 0});
        EXPECT_TRUE(writes().empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A count above what the records and the page hold: 32 partitions read and
// written, no more.
TEST_F(CachePartitionTest, LimitAbove32StopsAt32) {
    startQV700(false, withPartitionLimit(40));
    auto info = filledRecord<CachePartition>(0xAA);
    ASSERT_EQ(QV_GetCachePartition("array1", nullptr, info.get()), 0);
    EXPECT_EQ(info->pt_count, 32);
    expectDetail(info->current_value[31], {0x1F, 0x1F, 1, 0, 0x21, 0, 0});
    expectDetail(info->reserve_value[31], {0x1F, 0x1F, 1, 0, 0x22, 1, 0x23});

    info->reserve_value[31] = {0, 0, 1, 0, 0x0102, 0, 0x0304};
    ASSERT_EQ(QV_SetCachePartition("array1", nullptr, info.get()), 0);
    const Bytes stored = storedBody(kPartitions);
    EXPECT_EQ(hexAt(stored, reserveSize(31), 4), "00 00 01 02");
    EXPECT_EQ(hexAt(stored, reserveCtl(31), 1), "00");
    EXPECT_EQ(hexAt(stored, reserveSeg(31), 4), "00 00 03 04");
}

// The reserved entries below the count are written; pt_valid 0 sends and
// leaves zeros; current entries, capacities and partitions from the count on
// keep what the array sent.
TEST_F(CachePartitionTest, WriteOfTheReservedSettings) {
    startQV700();
    auto info = filledRecord<CachePartition>(0xAA);
    for (int n = 0; n < QV_MAX_CACHE_PARTITIONS; ++n) {
        info->reserve_value[n].pt_valid = 0;  // garbage in the other fields
    }
    info->reserve_value[0] = {0, 0, 1, 0, 0x1234, 1, 0x40};
    info->reserve_value[2] = {0, 0, 5, 0, 7, 0, 8};  // any non-zero pt_valid counts
    info->reserve_value[3] = {0, 0, 1, 0, 9, 255, 10};
    info->reserve_value[16] = {0, 0, 1, 0, 99, 1, 99};  // beyond the count: not sent
    ASSERT_EQ(QV_SetCachePartition("array1", nullptr, info.get()), 0);
    EXPECT_EQ(writes().size(), 1u);
    const Bytes want = partitionPage({{reserveSize(0), hex("00 00 12 34")},
                                      {reserveCtl(0), hex("01")},
                                      {reserveSeg(0), hex("00 00 00 40")},
                                      {reserveSize(1), hex("00 00 00 00")},
                                      {reserveSize(2), hex("00 00 00 07")},
                                      {reserveSeg(2), hex("00 00 00 08")},
                                      {reserveSize(3), hex("00 00 00 09")},
                                      {reserveCtl(3), hex("FF")},
                                      {reserveSeg(3), hex("00 00 00 0A")},
                                      {reserveSize(15), hex("00 00 00 00")},
                                      {reserveCtl(15), hex("00")},
                                      {reserveSeg(15), hex("00 00 00 00")}});
    EXPECT_EQ(toHex(storedBody(kPartitions)), toHex(want));
    expectDetail(info->reserve_value[1], {kFill, kFill, 0, kFill, 0, 0, 0});
    expectDetail(info->reserve_value[15], {kFill, kFill, 0, kFill, 0, 0, 0});
    expectDetail(info->reserve_value[17], {kFill, kFill, 0, kFill, kFill, kFill, kFill});
}

// A reserved controller its page byte cannot hold is refused before the page
// is read; one of a partition written with pt_valid 0 is not looked at.
TEST_F(CachePartitionTest, ControllerOutsideAByteIsRefused) {
    startQV700();
    struct Case {
        int ptValid;
        int ctl;
        int rc;
        const char *message;
    };
    // clang-format off
    const Case cases[] = {
        {1, 256, QV_ERR_INVALID_PARAMETER, "Invalid Parameter : reserve_value[2].ctl = 256"},
        {1, -1, QV_ERR_INVALID_PARAMETER, "Invalid Parameter : reserve_value[2].ctl = -1"},
        {0, 256, 0, nullptr},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ctl);
        putPage(kPartitions, partitionPage());
        clear();
        forgetLog();
        auto info = filledRecord<CachePartition>(0);
        info->reserve_value[2] = {0, 0, c.ptValid, 0, 7, c.ctl, 8};
        EXPECT_EQ(QV_SetCachePartition("array1", nullptr, info.get()), c.rc);
        if (c.message != nullptr) {
            EXPECT_EQ(newLogLines().at(1), std::string(" < Return = 0x00000102 >: ") + c.message);
            EXPECT_TRUE(exchanges().empty());
        } else {
            EXPECT_EQ(writes().size(), 1u);
        }
    }
}

TEST_F(CachePartitionTest, LuTablesReadByPlaceChange) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        int valid;
    };
    // clang-format off
    const Case cases[] = {{"with place change", {}, 0x0F},
                          {"without place change", withoutPlaceChange(), 0x03}};
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(false, c.options);
        auto info = filledRecord<LuCachePartition>(0xAA);
        ASSERT_EQ(QV_GetLuCachePartition("array1", nullptr, info.get()), 0);
        EXPECT_EQ(info->support_index, 0x0F);
        EXPECT_EQ(info->valid_index, c.valid);
        EXPECT_EQ(info->current_prt_num[0], 0);
        EXPECT_EQ(info->current_prt_num[1], -1);
        EXPECT_EQ(info->current_prt_num[2], 0);
        EXPECT_EQ(info->current_prt_num[2047], 5);
        EXPECT_EQ(info->reserve_prt_num[0], -1);
        EXPECT_EQ(info->reserve_prt_num[1], 3);
        EXPECT_EQ(info->reserve_prt_num[2047], 0x11);
        // LUs from the unit's count on keep what the caller passed.
        EXPECT_EQ(info->current_prt_num[2048], kFill);
        EXPECT_EQ(info->reserve_prt_num[4095], kFill);
        EXPECT_EQ(info->now_prt_num[2048], kFill);
        EXPECT_EQ(info->pair_prt_num[2048], kFill);
        if (c.valid == 0x0F) {
            EXPECT_EQ(info->now_prt_num[0], 2);
            EXPECT_EQ(info->now_prt_num[1], -1);
            EXPECT_EQ(info->pair_prt_num[0], -1);
            EXPECT_EQ(info->pair_prt_num[1], 7);
            EXPECT_EQ(info->pair_prt_num[2], 0);
        } else {
            EXPECT_EQ(info->now_prt_num[0], kFill);
            EXPECT_EQ(info->pair_prt_num[1], kFill);
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Reserved partitions: -1 keeps the array's byte, anything else its value.
// Pair partitions (with place change only): every LU, -1 sent as 255. LUs
// from the unit's count on are neither checked nor sent.
TEST_F(CachePartitionTest, LuTablesWrite) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        bool pairs;
    };
    // clang-format off
    const Case cases[] = {{"with place change", {}, true},
                          {"without place change", withoutPlaceChange(), false}};
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(false, c.options);
        auto info = filledRecord<LuCachePartition>(0xAA);
        for (int n = 0; n < QV_MAX_PARTITION_LU; ++n) {
            info->reserve_prt_num[n] = -1;
            info->pair_prt_num[n] = -1;
        }
        info->reserve_prt_num[1] = 4;
        info->reserve_prt_num[2] = 255;
        info->reserve_prt_num[2048] = 999;  // beyond the LUs
        info->pair_prt_num[1] = 9;
        info->pair_prt_num[2048] = 999;
        ASSERT_EQ(QV_SetLuCachePartition("array1", nullptr, info.get()), 0);
        EXPECT_EQ(writes().size(), 1u);
        Bytes want = luPage({{luReserve(1), hex("04 FF")}});
        if (c.pairs) {
            Bytes pairs(2048, 0xFF);
            pairs[1] = 0x09;
            want = patched(want, {{luPair(0), pairs}});
        }
        EXPECT_EQ(toHex(storedBody(kLuPartitions)), toHex(want));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(CachePartitionTest, LuPartitionsOutsideAByteAreRefused) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        int reserve;
        int pair;
        int rc;
        const char *message;
    };
    // clang-format off
    const Case cases[] = {
        {"reserve 256", {}, 256, -1, QV_ERR_INVALID_PARAMETER,
         "Invalid Parameter : reserve_prt_num[5] = 256"},
        {"reserve -2", {}, -2, -1, QV_ERR_INVALID_PARAMETER,
         "Invalid Parameter : reserve_prt_num[5] = -2"},
        {"pair 300", {}, -1, 300, QV_ERR_INVALID_PARAMETER,
         "Invalid Parameter : pair_prt_num[5] = 300"},
        {"pair 300 without place change: not sent", withoutPlaceChange(), -1, 300, 0, nullptr},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(false, c.options);
        forgetLog();
        auto info = filledRecord<LuCachePartition>(0xFF);  // -1 everywhere
        info->reserve_prt_num[5] = c.reserve;
        info->pair_prt_num[5] = c.pair;
        EXPECT_EQ(QV_SetLuCachePartition("array1", nullptr, info.get()), c.rc);
        if (c.message != nullptr) {
            EXPECT_EQ(newLogLines().at(1), std::string(" < Return = 0x00000102 >: ") + c.message);
            EXPECT_TRUE(exchanges().empty());
        } else {
            EXPECT_EQ(toHex(storedBody(kLuPartitions)), toHex(luPage()));
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Other models are refused after the controller check, with the model type;
// a null record before anything.
TEST_F(CachePartitionTest, FrameRefusals) {
    start("QV600");
    forgetLog();
    const char *name = "array1";
    auto parts = filledRecord<CachePartition>(0);
    auto lus = filledRecord<LuCachePartition>(0);
    EXPECT_EQ(QV_GetCachePartition(name, nullptr, parts.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetCachePartition(name, nullptr, parts.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_GetLuCachePartition(name, nullptr, lus.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetLuCachePartition(name, nullptr, lus.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_FALSE(pageReads(0, 0x33).empty());  // the controller was checked
    EXPECT_TRUE(exchanges().empty());
    clear();
    EXPECT_EQ(QV_SetLuCachePartition(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
    const std::string refused = " < Return = 0x00000117 >: Unsupported Device : device = 3";
    const std::vector<std::string> expect = {
        " QV_GetCachePartition      Execute " + word(name) + " 0x00000000 " + word(parts.get()) +
            " ",
        refused,
        " QV_GetCachePartition      Exit    0x00000117",
        " QV_SetCachePartition      Execute " + word(name) + " 0x00000000 " + word(parts.get()) +
            " ",
        refused,
        " QV_SetCachePartition      Exit    0x00000117",
        " QV_GetLuCachePartition    Execute " + word(name) + " 0x00000000 " + word(lus.get()) + " ",
        refused,
        " QV_GetLuCachePartition    Exit    0x00000117",
        " QV_SetLuCachePartition    Execute " + word(name) + " 0x00000000 " + word(lus.get()) + " ",
        refused,
        " QV_SetLuCachePartition    Exit    0x00000117",
        " QV_SetLuCachePartition    Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetLuCachePartition    Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

TEST_F(CachePartitionTest, SuccessFrame) {
    startQV700();
    forgetLog();
    const char *name = "array1";
    auto parts = filledRecord<CachePartition>(0);
    ASSERT_EQ(QV_GetCachePartition(name, nullptr, parts.get()), 0);
    const std::vector<std::string> expect = {
        " QV_GetCachePartition      Execute " + word(name) + " 0x00000000 " + word(parts.get()) +
            " ",
        " QV_GetCachePartition      Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
