// QV_GetMestrakInformation and QV_SplitMestrakPair end to end: the dense
// pair list of 3E/8B, the changed rate only for states 3 and 4, the partner
// texts at full width, the split request of 3E/53, and the refusals (QV700,
// RE500, below "x6xA", LU out of range) before any page. The QV700
// converter classes, which the API refuses, run through the unit directly.
#include "core/foundation/CallerText.h"
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "features/copy/MestrakInformationConverter.h"
#include "features/copy/MestrakSplitConverter.h"
#include "tests/snapshot/SnapshotPages.h"

namespace {

using namespace snapshottest;

// Record j from +16: status, attribute, changed rate, 0, type (16), serial
// (16), LDEV (4).
Patch record(int j, const char *hexBytes) {
    return {mestrakAt(j) + 16, hex(hexBytes)};
}

// "ABCDEFGHIJKLMNOP", "0123456789ABCDEF", "12AB" (full widths, no NUL).
constexpr char kFullTexts[] =
    "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 "
    "46 31 32 41 42";

// LU 0 no pair (rate byte 9 on the page); LU 1 status 3, rate 40, full
// texts; LU 4 status 2 with rate 50 (not reported); LU 7 status 4,
// attribute 1, rate 60, texts "R5", "77", "9"; LU 511 status 1.
Bytes pairs(std::size_t size) {
    const std::string lu1 = std::string("03 01 28 00 ") + kFullTexts;
    return vendorBody(kMestrakPage, size,
                      {record(0, "00 00 09"), record(1, lu1.c_str()), record(4, "02 00 32"),
                       record(7, "04 01 3C 00 52 35 00 00 00 00 00 00 00 00 00 00 00 00 00 00 37 "
                                 "37 00 00 00 00 00 00 00 00 00 00 00 00 00 00 39"),
                       record(511, "01 02")});
}

MestrakLuInfo entry(int lun, int status, int attr, int rate, const char *type, const char *serial,
                    const char *ldev) {
    MestrakLuInfo e;
    std::memset(&e, 0, sizeof e);
    e.lun = lun;
    e.pair_status = status;
    e.pair_attr = attr;
    e.changed_rate = rate;
    copyText(e.remote_type, sizeof e.remote_type, type);
    copyText(e.remote_serial, sizeof e.remote_serial, serial);
    copyText(e.remote_ldev, sizeof e.remote_ldev, ldev);
    return e;
}

const std::vector<MestrakLuInfo> &wanted() {
    static const std::vector<MestrakLuInfo> want = {
        entry(1, 3, 1, 40, "ABCDEFGHIJKLMNOP", "0123456789ABCDEF", "12AB"),
        entry(4, 2, 0, 0, "", "", ""),
        entry(7, 4, 1, 60, "R5", "77", "9"),
        entry(511, 1, 2, 0, "", "", ""),
    };
    return want;
}

class MestrakTest : public SnapshotTest {
  protected:
    // The record is dense: the wanted entries, then zeros.
    void expectList(const MestrakInformation &info, const std::string &what) {
        const std::vector<MestrakLuInfo> &want = wanted();
        ASSERT_EQ(info.pair_count, static_cast<int>(want.size())) << what;
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(std::memcmp(&info.lu[i], &want[i], sizeof want[i]), 0)
                << what << " entry " << i << " lu " << info.lu[i].lun << " type "
                << std::string(info.lu[i].remote_type, 17);
        const MestrakLuInfo zero = {};
        EXPECT_EQ(std::memcmp(&info.lu[want.size()], &zero, sizeof zero), 0) << what;
    }
};

TEST_F(MestrakTest, DensePairList) {
    startVariant(variants::kQV600);
    putSubpage(kMestrakPage, pairs(kMestrakSize));
    std::unique_ptr<MestrakInformation> info(new MestrakInformation);
    std::memset(info.get(), 0xAB, sizeof *info);
    clear();
    ASSERT_EQ(QV_GetMestrakInformation("array1", info.get()), 0);
    expectList(*info, "QV600");
    EXPECT_EQ(selectCount(), 0u);

    // No pairs: count 0, the record zero.
    putSubpage(kMestrakPage, vendorBody(kMestrakPage, kMestrakSize));
    std::memset(info.get(), 0xAB, sizeof *info);
    ASSERT_EQ(QV_GetMestrakInformation("array1", info.get()), 0);
    std::unique_ptr<MestrakInformation> zero(new MestrakInformation());
    EXPECT_EQ(std::memcmp(info.get(), zero.get(), sizeof *zero), 0);
}

// The read converter of each QV700 class (512 LUs on QV700S, 2,048 and
// 4,096 on the others) over its page size.
TEST_F(MestrakTest, QV700ConverterClasses) {
    struct Row {
        const VolumeVariant *v;
        std::size_t size;
    };
    const Row rows[] = {{&variants::kQV700, kMestrakSize},
                        {&variants::kQV700H, kMestrakSizeH},
                        {&variants::kQV700S, kMestrakSizeS},
                        {&variants::kQV700XS, kMestrakSizeS}};
    for (const Row &r : rows) {
        startVariant(*r.v);
        putSubpage(kMestrakPage, pairs(r.size));
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_TRUE(unit);
        std::unique_ptr<MestrakInformation> info(new MestrakInformation);
        std::unique_ptr<MestrakInformationConverter> conv(
            MestrakInformationConverter::create(unit.get(), info.get()));
        ASSERT_EQ(unit->modeSense(conv.get(), -1), 0) << r.v->label;
        expectList(*info, r.v->label);
    }
}

// The split writes the LU at body 4 on QV600 (through the API) and at 8 on
// QV700 (the converter through the unit); every other byte as read.
TEST_F(MestrakTest, SplitRequest) {
    const Bytes before = vendorBody(kSplitPage, kSplitSize, {{4, hex("AA BB CC DD EE FF 11 22")}});
    startVariant(variants::kQV600);
    putSubpage(kSplitPage, before);
    ASSERT_EQ(QV_SplitMestrakPair("array1", 300), 0);
    EXPECT_EQ(lastSelectedBody(kVendorPage, kSplitPage), patched(before, {{4, hex("01 2C")}}));
    EXPECT_EQ(selectCount(), 1u);

    startVariant(variants::kQV700);
    putSubpage(kSplitPage, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_TRUE(unit);
    std::unique_ptr<MestrakSplitConverter> conv(MestrakSplitConverter::create(unit.get(), 300));
    ASSERT_EQ(unit->modeSelect(conv.get(), -1), 0);
    EXPECT_EQ(lastSelectedBody(kVendorPage, kSplitPage), patched(before, {{8, hex("01 2C")}}));
}

// Refusals, each before any page of 3E, with the frame's lines.
TEST_F(MestrakTest, Refusals) {
    std::unique_ptr<MestrakInformation> info(new MestrakInformation);
    const char *name = "array1";
    struct Row {
        const VolumeVariant *v;
        bool get;  // QV_GetMestrakInformation, else QV_SplitMestrakPair
        int lun;
        int want;
        std::string message;
    };
    const Row rows[] = {
        {&variants::kQV700, true, 0, 279, "Unsupported Device : device = 4"},
        {&variants::kQV700, false, 0, 279, "Unsupported Device : device = 4"},
        {&variants::kRE500, true, 0, 279, "Unsupported Device : device = 2"},
        {&variants::kRE500, false, 0, 279, "Unsupported Device : device = 2"},
        {&kQV600Rev59, true, 0, 257, "Unsupported Version : Version = 0659/M"},
        {&kQV600Rev59, false, 0, 257, "Unsupported Version : Version = 0659/M"},
        // The LU is checked before the revision.
        {&kQV600Rev59, false, 512, 258, "Outside the effective range(LUN = 512), Range = 0 - 511"},
        {&variants::kQV600, false, -1, 258, "Outside the effective range(LUN = -1), Range = 0 - 511"},
        {&variants::kQV600H, false, 2048, 258,
         "Outside the effective range(LUN = 2048), Range = 0 - 2047"},
    };
    for (const Row &r : rows) {
        startVariant(*r.v);
        putSubpage(kMestrakPage, vendorBody(kMestrakPage, kMestrakSize));
        putSubpage(kSplitPage, vendorBody(kSplitPage, kSplitSize));
        clear();
        const std::string fn = r.get ? "QV_GetMestrakInformation" : "QV_SplitMestrakPair";
        const int rc = r.get ? QV_GetMestrakInformation(name, info.get())
                             : QV_SplitMestrakPair(name, r.lun);
        const std::string what = std::string(r.v->label) + " " + fn;
        EXPECT_EQ(rc, r.want) << what;
        EXPECT_TRUE(subpagesRead().empty()) << what;
        EXPECT_EQ(selectCount(), 0u) << what;
        const std::string arg = r.get ? word(info.get()) : word(r.lun);
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{entryLine(fn, {word(name), arg}),
                                                           errorLine(r.want, r.message),
                                                           exitLine(fn, r.want)}))
            << what;
    }
    // A null record: 258 with its message, before the unit is looked up.
    forgetLog();
    EXPECT_EQ(QV_GetMestrakInformation("nosuch", nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              std::vector<std::string>{errorLine(258, "Invalid Parameter : Info = NULL")});
}

}  // namespace
