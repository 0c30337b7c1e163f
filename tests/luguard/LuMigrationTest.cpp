// The LU migration functions end to end on QV700: reserve LUs and pairs read
// (pairs sorted by P-VOL), reserve LUs added and deleted, pair requests of
// every mode with the owner check of a split, the per-LU state, the unit's
// limits, and the refusals with what they send.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/luguard/LuGuardArray.h"

namespace {

using namespace luguardtest;
using testsupport::page33At;
using testsupport::patched;
using testsupport::vendorBody;

// Fixture shared by the migration tests; it adds only hexOf, and the request tests below derive
// from it.
class LuMigrationTest : public GuardArrayTest {
  protected:
    // Drops the first four bytes before converting, so two bodies that differ only there still
    // compare equal. A body of four bytes or fewer gives an empty string.
    std::string hexOf(const Bytes &b) const {
        return b.size() > 4 ? arraysim::toHex(Bytes(b.begin() + 4, b.end())) : "";
    }
};

// ---------------------------------------------------------------------------
// Information

// QV700S 3E/98 (bitmaps of 64 bytes at 16 and 80): reserve LUs 0, 9, 40 and
// 511; state bits of LUs 9 and 511.
Bytes reservePage() {
    // Each LU n sits in the big-endian 32-bit word n/32 of a bitmap, at bit n%32. LU 9 is 0x02 in
    // byte 18, LU 0 is 0x01 in byte 19, LU 40 is byte 22 and LU 511 is the top bit of byte 76. The
    // state bits of LUs 9 and 511 follow the same rule at 82 and 140.
    return vendorBody(
        0x98, 144,
        {{18, hex("02 01")}, {22, hex("01")}, {76, hex("80")}, {82, hex("02")}, {140, hex("80")}});
}

// QV700S 3E/96 (256 slots of 32 bytes from 16): slot p at 16 + 32 p.
constexpr std::size_t slotAt(int p) {
    // The cast comes before the multiply, so a high slot such as 2047 gives 65520 in size_t
    // arithmetic; slotAt(3) is 112.
    return 16 + 32 * static_cast<std::size_t>(p);
}
// 8208 is 16 + 32 × 256, so the body holds exactly the 256 slots. The test below reads P-VOL 3
// from slot 2, P-VOL 7 from slot 5 and P-VOL 12 from slot 0, so output follows P-VOL order, not
// slot order. Slot 6, whose first byte is 02, gives no pair, and neither does slot 40.
Bytes pairPage() {
    return vendorBody(
        0x96, 8208,
        {{slotAt(0), hex("01 02 05 00 00 00 00 00 00 0C 04 00 00 20 06 00 01 32 00 07")},
         {slotAt(2), hex("01 00 09 00 00 00 00 00 00 03 01 00 00 21 02 00 03 32 12 34")},
         {slotAt(5), hex("01 01 00 00 00 00 00 00 00 07 02 00 00 22 03 00 02 10 00 05")},
         {slotAt(6), hex("02 01 00 00 00 00 00 00 00 01 02 00 00 23 03 00 01 10 00 05")},
         // Beyond the unit's 32 pairs.
         {slotAt(40), hex("01 01 00 00 00 00 00 00 00 01 02 00 00 24 03 00 01 10 00 05")}});
}

// Puts every field of a pair in one string, so a single EXPECT_EQ checks a whole pair and a
// mismatch shows all fields. The 160-byte buffer fits this format; snprintf would truncate rather
// than overrun a longer result.
std::string describe(const LuMigrationPairInfo &p) {
    char b[160];
    std::snprintf(b, sizeof b, "P %d/%d S %d/%d pace %d owner %d state %d %d%% error 0x%X",
                  p.pvol_lun, p.pvol_rg_num, p.svol_lun, p.svol_rg_num, p.copying_pace, p.owner_id,
                  p.migration_state, p.percent, p.migration_error);
    return b;
}

// n may exceed reserve_lu_count, which lets a test see that entries past the count were zeroed
// rather than left as they were.
std::vector<std::string> reserves(const LuMigrationInformation &info, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::to_string(info.reserve_lu[i].lun) + ":" +
                      std::to_string(info.reserve_lu[i].lu_state));
    return out;
}

TEST_F(LuMigrationTest, InformationListsReserveLusAndSortsPairs) {
    startGuard(variants::kQV700S);
    put(0x96, pairPage());
    put(0x98, reservePage());
    clear();
    std::unique_ptr<LuMigrationInformation> info(new LuMigrationInformation);
    // Fills the record with 0x5A, so any entry the call fails to write or clear shows up as 0x5A
    // instead of passing as a zero.
    std::memset(info.get(), 0x5A, sizeof *info);
    ASSERT_EQ(QV_GetLuMigrationInformation("array1", nullptr, info.get()), 0);
    // The pair page is read before the reserve page.
    EXPECT_EQ(subpagesRead(), (std::vector<int>{0x96, 0x98}));
    EXPECT_EQ(info->reserve_lu_count, 4);
    // The fifth entry, past the four reserve LUs, reads 0:0, so the call clears unused entries
    // rather than leaving the fill.
    EXPECT_EQ(reserves(*info, 5), (std::vector<std::string>{"0:0", "9:1", "40:0", "511:1", "0:0"}));
    // Slot 6 and slot 40 are left out, so only three of the five filled slots count as pairs.
    ASSERT_EQ(info->pair_lu_count, 3);
    // In these rows the percent is kept only for state 1 and the error word only for state 3; the
    // other slots carry nonzero bytes there but report 0.
    EXPECT_EQ(describe(info->pair_lu[0]), "P 3/1 S 33/2 pace 0 owner 9 state 3 0% error 0x1234");
    EXPECT_EQ(describe(info->pair_lu[1]), "P 7/2 S 34/3 pace 1 owner 0 state 2 0% error 0x0");
    EXPECT_EQ(describe(info->pair_lu[2]), "P 12/4 S 32/6 pace 2 owner 5 state 1 50% error 0x0");
    // The first unused pair equals a value-initialised pair, so the 0x5A fill was cleared there
    // too.
    EXPECT_EQ(describe(info->pair_lu[3]), describe(LuMigrationPairInfo{}));
}

TEST_F(LuMigrationTest, MoreReserveLusThanTheLimitIsInconsistent) {
    arraysim::ProfileOptions options;
    // Sets the unit's reserve LU limit to 2, the first of the two fields the 3,000 test below sets
    // at 260. The pair limit is left as it was.
    options.page33Fields = {page33At(260, "00 02")};
    startGuard(variants::kQV700S, options);
    put(0x96, pairPage());
    put(0x98, reservePage());
    forgetLog();
    std::unique_ptr<LuMigrationInformation> info(new LuMigrationInformation);
    std::memset(info.get(), 0x5A, sizeof *info);
    // With a limit of 2 the walk finds LUs 0 and 9, counts LU 40 as the third and stops with 1394.
    EXPECT_EQ(QV_GetLuMigrationInformation("array1", nullptr, info.get()), 1394);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{
                  errorLine(1394, "Parameter Error : too many count of reserve LU. count = 3")}));
    // Both counts are zeroed on the refusal, the pair count too, even though the pair page was
    // read without fault.
    EXPECT_EQ(info->reserve_lu_count, 0);
    EXPECT_EQ(info->pair_lu_count, 0);
    // The two entries found before the overflow stay written, while entry 2 is zero rather than
    // 0x5A.
    EXPECT_EQ(reserves(*info, 3), (std::vector<std::string>{"0:0", "9:1", "0:0"}));
}

// Limits the unit reports above 2,047 are 2,047: the 2,048th pair slot is not
// read, and 2,048 reserve LUs are too many.
TEST_F(LuMigrationTest, UnitLimitsAreHeldTo2047) {
    arraysim::ProfileOptions options;
    // 0x0BB8 is 3,000 for each of the two limits.
    options.page33Fields = {page33At(260, "0B B8 0B B8")};  // 3,000 reserve LUs and pairs
    startGuard(variants::kQV700H, options);
    announceFunctions(true, false);
    // 65552 is 16 + 32 × 2048, so the page has room for slot 2047. Slot 2046 has P-VOL 0x64 (100)
    // and slot 2047 has 0x32 (50).
    put(0x96, vendorBody(0x96, 65552,
                         {{slotAt(2046), hex("01 00 00 00 00 00 00 00 00 64")},
                          {slotAt(2047), hex("01 00 00 00 00 00 00 00 00 32")}}));
    // An all-zero reserve page, so only the pair slots matter for the first call.
    put(0x98, vendorBody(0x98, 1040));
    std::unique_ptr<LuMigrationInformation> info(new LuMigrationInformation);
    ASSERT_EQ(QV_GetLuMigrationInformation("array1", nullptr, info.get()), 0);
    // Only slot 2046 is read, because the pair limit is held to 2,047 slots and slot 2047 is the
    // 2,048th.
    ASSERT_EQ(info->pair_lu_count, 1);
    EXPECT_EQ(info->pair_lu[0].pvol_lun, 100);

    std::unique_ptr<LuMigrationReserveLU> reserve(new LuMigrationReserveLU());
    // Marks the first QV_MIGRATION_LIST_MAX LUs, a count the add still accepts.
    std::memset(reserve->reserve_lu, 1, QV_MIGRATION_LIST_MAX);
    EXPECT_EQ(QV_AddLuMigrationReserveLU("array1", nullptr, reserve.get()), 0);
    // One more mark brings the count to 2,048, which the add refuses even though the unit reports
    // 3,000.
    reserve->reserve_lu[4095] = 1;
    forgetLog();
    EXPECT_EQ(QV_AddLuMigrationReserveLU("array1", nullptr, reserve.get()), 258);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(
                                258, "Parameter Error : too many ReserveLU. count = 2048")}));
}

// ---------------------------------------------------------------------------
// Reserve LUs

TEST_F(LuMigrationTest, ReserveRequestCarriesTheModeAndTheWholeBitmap) {
    struct Row {
        bool add;
        const char *mode;
    };
    for (const Row &r : {Row{true, "00"}, Row{false, "01"}}) {
        startGuard(variants::kQV700S);
        // Reserve bits the request clears, a state bitmap it keeps.
        const Bytes stored = vendorBody(
            0x98, 144,
            {{8, hex("7F")}, {17, hex("FF")}, {30, hex("AA")}, {79, hex("FF")}, {82, hex("02")}});
        put(0x98, stored);
        LuMigrationReserveLU reserve = {};
        for (int lu : {0, 9, 40, 511})
            reserve.reserve_lu[lu] = 1;
        // Without this limit, a mark of 7 would be refused as reserve_lu[7] = 2 is below.
        reserve.reserve_lu[600] = 7;  // beyond the unit's 512 LUs: not looked at
        clear();
        const int rc = r.add ? QV_AddLuMigrationReserveLU("array1", nullptr, &reserve)
                             : QV_DeleteLuMigrationReserveLU("array1", nullptr, &reserve);
        EXPECT_EQ(rc, 0) << r.mode;
        // The request is built from the reserve page as read; nothing else is fetched.
        EXPECT_EQ(subpagesRead(), (std::vector<int>{0x98}));
        // The expected body is the stored page with the mode at 8, the reserve bitmap zeroed and
        // then set for LUs 0, 9, 40 and 511 only. The state byte at 82 is untouched.
        const Bytes want = patched(stored, {{8, hex(r.mode)},
                                            {16, Bytes(64, 0)},
                                            {18, hex("02 01")},
                                            {22, hex("01")},
                                            {76, hex("80")}});
        EXPECT_EQ(hexOf(lastSelectedBody(kVendorPage, 0x98)), hexOf(want)) << r.mode;
    }
}

TEST_F(LuMigrationTest, ReserveSelectionRefusals) {
    startGuard(variants::kQV700S);
    put(0x98, reservePage());
    LuMigrationReserveLU reserve = {};
    // Only the first bad mark is reported: LU 7's value 2, not LU 9's value 3.
    reserve.reserve_lu[7] = 2;
    reserve.reserve_lu[9] = 3;
    forgetLog();
    EXPECT_EQ(QV_AddLuMigrationReserveLU("array1", nullptr, &reserve), 258);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{errorLine(258, "Parameter Error : reserve_lu[7] = 2")}));
    // The refusal comes before the reserve page is read.
    EXPECT_TRUE(readCdbs(kVendorPage).empty());

    // The unit's 64 reserve LUs: exactly that many pass, one more is refused.
    reserve = {};
    // Marks LUs 0 to 63, the 64 the QV700S allows.
    std::memset(reserve.reserve_lu, 1, 64);
    EXPECT_EQ(QV_DeleteLuMigrationReserveLU("array1", nullptr, &reserve), 0);
    // LU 100 brings the count to 65, one past the limit, and the refusal is again made before any
    // page read.
    reserve.reserve_lu[100] = 1;
    forgetLog();
    clear();
    EXPECT_EQ(QV_DeleteLuMigrationReserveLU("array1", nullptr, &reserve), 258);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(
                                258, "Parameter Error : too many ReserveLU. count = 65")}));
    EXPECT_TRUE(readCdbs(kVendorPage).empty());
}

// ---------------------------------------------------------------------------
// Requests

using RequestFn = int (*)(const char *, const QVSessionInfo *, const RequestLuMigration *);

// P-VOL 10 to S-VOL 300 at pace 1, owner 6.
std::unique_ptr<RequestLuMigration> request(int pvol = 10, int svol = 300, int pace = 1,
                                            int owner = 6, int count = 1) {
    // Value-initialised, so every lu entry after lu[0] and every other field starts at zero.
    std::unique_ptr<RequestLuMigration> r(new RequestLuMigration());
    r->request_pair_count = count;
    r->owner_id = owner;
    // Assigns P-VOL, S-VOL and pace, in that member order.
    r->lu[0] = {pvol, svol, pace};
    return r;
}

class LuMigrationRequestTest : public LuMigrationTest {
  protected:
    // 3E/97 with a pace the cancel and split keep; 3E/96 with the pair of
    // P-VOL 10 (slot 3) owned by owner.
    void startRequests(const char *owner) {
        startGuard(variants::kQV700S);
        // Byte 20 (07) is a pace the cancel and split requests keep, byte 21 (EE) is replaced by
        // the owner, and byte 24 (5A) is carried into every request.
        put(0x97, vendorBody(0x97, 32, {{20, hex("07 EE")}, {24, hex("5A")}}));
        // The owner text is spliced into the hex string, so it must be two hex digits, e.g. "06"
        // for owner 6. Bytes 8–9 (00 0A) give P-VOL 10 and bytes 12–13 (01 2C) give S-VOL 300.
        put(0x96, vendorBody(0x96, 8208,
                             {{slotAt(3), hex(std::string("01 00 ") + owner +
                                              " 00 00 00 00 00 00 0A 00 00 01 2C")}}));
        clear();
        forgetLog();
    }
};

TEST_F(LuMigrationRequestTest, EachModeWritesItsRequest) {
    struct Row {
        const char *fn;
        RequestFn call;
        std::vector<int> read;
        const char *body;  // bytes 8-24 (the rest stays zero)
    };
    // Byte 8 is the mode, 0 to 3. Bytes 16–17 hold S-VOL 300, 18–19 P-VOL 10, and byte 21 the
    // owner 06. Byte 20 is the request's pace 01 for start and pace change, but the stored 07 for
    // cancel and both splits.
    const Row rows[] = {
        {"start",
         QV_StartLuMigration,
         {0x97},
         "00 00 00 00 00 00 00 00 01 2C 00 0A 01 06 00 00 5A"},
        {"cancel",
         QV_CancelLuMigration,
         {0x97},
         "01 00 00 00 00 00 00 00 01 2C 00 0A 07 06 00 00 5A"},
        {"split",
         QV_SplitLuMigration,
         {0x97, 0x96},
         "02 00 00 00 00 00 00 00 01 2C 00 0A 07 06 00 00 5A"},
        {"free split",
         QV_SplitLuMigrationFreeOwner,
         {0x97},
         "02 00 00 00 00 00 00 00 01 2C 00 0A 07 06 00 00 5A"},
        {"pace", QV_ChangeCopyPace, {0x97}, "03 00 00 00 00 00 00 00 01 2C 00 0A 01 06 00 00 5A"},
    };
    for (const Row &r : rows) {
        startRequests("06");
        EXPECT_EQ(r.call("array1", nullptr, request().get()), 0) << r.fn;
        // Only the owner-checking split reads the pair page; the free-owner split reads just 0x97.
        EXPECT_EQ(subpagesRead(), r.read) << r.fn;
        EXPECT_EQ(selectCount(), 1u) << r.fn;
        const Bytes sent = lastSelectedBody(kVendorPage, 0x97);
        ASSERT_EQ(sent.size(), 32u) << r.fn;
        // Compares bytes 8 to 24 of the 32-byte request.
        EXPECT_EQ(arraysim::toHex(Bytes(sent.begin() + 8, sent.begin() + 25)), r.body) << r.fn;
        // The last seven bytes must be zero.
        EXPECT_EQ(Bytes(sent.begin() + 25, sent.end()), Bytes(7, 0)) << r.fn;
    }
}

TEST_F(LuMigrationRequestTest, SplitChecksTheOwnerOfThePair) {
    startRequests("05");
    // The pair of P-VOL 10 has owner 5 but the request says 6, so the split is refused with 4228
    // and nothing is written.
    EXPECT_EQ(QV_SplitLuMigration("array1", nullptr, request().get()), 4228);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{errorLine(
                  4228,
                  "OwnerID is different.(lu[0]): P-VOL = 10, S-VOL = 300, Request OwnerID "
                  "= 6, Pair OwnerID = 5")}));
    EXPECT_EQ(selectCount(), 0u);

    startRequests("05");
    // The free-owner split skips the pair lookup, so the same owner mismatch passes.
    EXPECT_EQ(QV_SplitLuMigrationFreeOwner("array1", nullptr, request().get()), 0);
    EXPECT_EQ(selectCount(), 1u);

    // A P-VOL without a pair is not refused here.
    startRequests("05");
    // P-VOL 11 has no pair slot, so there is no owner to compare and the split is sent.
    EXPECT_EQ(QV_SplitLuMigration("array1", nullptr, request(11).get()), 0);
    EXPECT_EQ(selectCount(), 1u);
}

TEST_F(LuMigrationRequestTest, RequestArgumentRefusals) {
    struct Row {
        RequestFn call;
        std::unique_ptr<RequestLuMigration> req;
        int want;
        const char *message;  // "": accepted
    };
    // The pair count must be exactly 1, owner 255 passes where 256 is refused, and pace 3 is
    // refused for a start but accepted for a cancel. Negative values are printed as unsigned, so
    // -1 shows as 4294967295. The S-VOL must differ from the P-VOL, and 512 is past the QV700S's
    // LUs 0–511.
    Row rows[] = {
        {QV_StartLuMigration, request(10, 300, 1, 6, 0), 258,
         "Invalid Parameter : request pair count = 0"},
        {QV_CancelLuMigration, request(10, 300, 1, 6, 2), 258,
         "Invalid Parameter : request pair count = 2"},
        {QV_SplitLuMigration, request(10, 300, 1, 256), 258,
         "Invalid Parameter : more than 2 byte. owner id = 256"},
        {QV_StartLuMigration, request(10, 300, 1, 255), 0, ""},
        {QV_StartLuMigration, request(10, 300, 3), 258,
         "Invalid Parameter : lu[0].copying_pace = 3"},
        {QV_ChangeCopyPace, request(10, 300, -1), 258,
         "Invalid Parameter : lu[0].copying_pace = 4294967295"},
        {QV_CancelLuMigration, request(10, 300, 3), 0, ""},
        {QV_SplitLuMigrationFreeOwner, request(5, 5), 258,
         "Invalid Parameter : S-VOL is the same as P-VOL. lu[0].svol_lun = 5"},
        {QV_StartLuMigration, request(-1, -1), 258,
         "Invalid Parameter : lu[0].pvol_lun = 4294967295"},
        {QV_StartLuMigration, request(10, 512), 258, "Invalid Parameter : lu[0].svol_lun = 512"},
        {QV_ChangeCopyPace, request(511, 0, 2), 0, ""},
    };
    for (Row &r : rows) {
        startRequests("06");
        // The message is attached only as trace text, so an accepted row's empty message shows
        // nothing.
        EXPECT_EQ(r.call("array1", nullptr, r.req.get()), r.want) << r.message;
        if (r.want == 0) {
            EXPECT_EQ(selectCount(), 1u);
            continue;
        }
        EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(r.want, r.message)}));
        // Each refusal is made before any vendor page is read, and nothing is selected.
        EXPECT_TRUE(readCdbs(kVendorPage).empty()) << r.message;
        EXPECT_EQ(selectCount(), 0u) << r.message;
    }
}

// ---------------------------------------------------------------------------
// State

TEST_F(LuMigrationTest, StateFilledUpToTheUnitsLuCount) {
    arraysim::ProfileOptions options;
    // Sets the unit's LU count to 0x012C, i.e. 300.
    options.page33Fields = {page33At(224, "01 2C")};  // 300 LUs
    startGuard(variants::kQV700S, options);
    // Two-byte entries from byte 16: LU 0 is 0001, LU 1 is 1234, LU 299 is 5 and LU 300 is 9.
    put(0x9D,
        vendorBody(0x9D, 1040, {{16, hex("00 01 12 34")}, {16 + 2 * 299, hex("00 05 00 09")}}));
    forgetLog();
    std::unique_ptr<LuMigrationState> state(new LuMigrationState);
    std::memset(state.get(), 0x5A, sizeof *state);
    ASSERT_EQ(QV_GetLuMigrationState("array1", nullptr, state.get()), 0);
    EXPECT_EQ(state->lun[0], 1);
    EXPECT_EQ(state->lun[1], 0x1234);
    EXPECT_EQ(state->lun[2], 0);
    EXPECT_EQ(state->lun[299], 5);
    // LU 300 is zero although the page holds 9 there, because only the unit's 300 LUs are copied
    // and the rest are cleared over the 0x5A fill.
    EXPECT_EQ(state->lun[300], 0);
    EXPECT_EQ(state->lun[QV_LU_MAX - 1], 0);
    // A successful call logs only its entry and exit lines.
    EXPECT_EQ(
        newLogLines(),
        (std::vector<std::string>{
            entryLine("QV_GetLuMigrationState", {word("array1"), word(nullptr), word(state.get())}),
            exitLine("QV_GetLuMigrationState", 0)}));
}

// ---------------------------------------------------------------------------
// The steps every migration function shares

// The call of fn on "array1" without a session block, with the record or,
// when null is true, none.
template <class Record, class Given>
std::function<int(bool)> onRecord(int (*fn)(const char *, const QVSessionInfo *, Record *),
                                  Given *record) {
    // Captures fn and record by value. When null is true it passes nullptr, so one table of calls
    // serves both the null-record case and the normal one.
    return [fn, record](bool null) { return fn("array1", nullptr, null ? nullptr : record); };
}

TEST_F(LuMigrationTest, EveryFunctionRefusesNullRecordsOtherModelsAndOldMicroprograms) {
    std::unique_ptr<LuMigrationInformation> info(new LuMigrationInformation());
    std::unique_ptr<LuMigrationReserveLU> reserve(new LuMigrationReserveLU());
    std::unique_ptr<LuMigrationState> state(new LuMigrationState());
    std::unique_ptr<RequestLuMigration> req = request();
    struct Fn {
        const char *name;
        std::function<int(bool)> call;  // null record when true
    };
    const Fn fns[] = {
        {"QV_GetLuMigrationInformation", onRecord(QV_GetLuMigrationInformation, info.get())},
        {"QV_AddLuMigrationReserveLU", onRecord(QV_AddLuMigrationReserveLU, reserve.get())},
        {"QV_DeleteLuMigrationReserveLU", onRecord(QV_DeleteLuMigrationReserveLU, reserve.get())},
        {"QV_StartLuMigration", onRecord(QV_StartLuMigration, req.get())},
        {"QV_CancelLuMigration", onRecord(QV_CancelLuMigration, req.get())},
        {"QV_SplitLuMigration", onRecord(QV_SplitLuMigration, req.get())},
        {"QV_SplitLuMigrationFreeOwner", onRecord(QV_SplitLuMigrationFreeOwner, req.get())},
        {"QV_ChangeCopyPace", onRecord(QV_ChangeCopyPace, req.get())},
        {"QV_GetLuMigrationState", onRecord(QV_GetLuMigrationState, state.get())},
    };
    arraysim::ProfileOptions noMigration;
    // Turns off bit 0x20 of function byte 5, the bit the 257 message names.
    noMigration.functionRevision = testsupport::functionBitsOff({{5, 0x20}});
    struct Case {
        const VolumeVariant *variant;
        arraysim::ProfileOptions options;
        bool null;
        int want;
        const char *message;
        bool checked;  // the controller was checked
    };
    // The null record is refused with the same "info = NULL" text by every function, before the
    // controller is contacted. The QV600 is refused by model, also before contact. The cleared
    // function bit is refused only after the controller was read.
    const Case cases[] = {
        {&variants::kQV700S, {}, true, 258, "Invalid Parameter : info = NULL", false},
        {&kQV600Enhanced, {}, false, 279, "Unsupported Device : QV Type = 3", false},
        {&variants::kQV700S, noMigration, false, 257, "Unsupported Version : Byte=5,Bit=0x20 OFF",
         true},
    };
    for (const Case &c : cases) {
        startGuard(*c.variant, c.options);
        for (const Fn &f : fns) {
            forgetLog();
            clear();
            EXPECT_EQ(f.call(c.null), c.want) << f.name << " " << c.message;
            const std::vector<std::string> log = newLogLines();
            // Each refusal logs exactly three lines: entry, error and exit.
            ASSERT_EQ(log.size(), 3u) << f.name;
            // The entry line must begin with the function name set off by spaces.
            EXPECT_EQ(log[0].find(" " + std::string(f.name) + " "), 0u) << log[0];
            EXPECT_EQ(log[1], errorLine(c.want, c.message)) << f.name;
            EXPECT_EQ(log[2], exitLine(f.name, c.want));
            EXPECT_TRUE(readCdbs(kVendorPage).empty()) << f.name;
            // cdbs() is empty exactly when the controller was not checked.
            EXPECT_EQ(cdbs().empty(), !c.checked) << f.name;
        }
    }
}

}  // namespace

namespace {

// A unit counting more LUs than the state page holds (QV700S: 512): the LUs
// past the page stay 0.
TEST_F(LuMigrationTest, StateEndsWithThePage) {
    arraysim::ProfileOptions options;
    // 0x2000 is 8,192 LUs, far more than the page's 512 two-byte entries (1040 = 16 + 2 × 512).
    options.page33Fields = {page33At(224, "20 00")};  // 8,192 LUs
    startGuard(variants::kQV700S, options);
    // 16 + 2 × 511 is the last entry on the page.
    put(0x9D, vendorBody(0x9D, 1040, {{16 + 2 * 511, hex("00 05")}}));
    std::unique_ptr<LuMigrationState> state(new LuMigrationState);
    std::memset(state.get(), 0x5A, sizeof *state);
    ASSERT_EQ(QV_GetLuMigrationState("array1", nullptr, state.get()), 0);
    EXPECT_EQ(state->lun[511], 5);
    // Every LU past the page reads 0 over the 0x5A fill rather than being read beyond the body.
    for (int i = 512; i < QV_LU_MAX; ++i)
        ASSERT_EQ(state->lun[i], 0) << "LU " << i;
}

}  // namespace
