// QV_ChangePoolInformation, QV_PoolLUAdd, QV_PoolLUAddList and
// QV_PoolLUAllDelete end to end: the exact 3E/3D bytes each selects on QV600
// and QV700 (which writes through the QV600 class), and the refusals, which
// select nothing.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/snapshot/SnapshotPages.h"

namespace {

using namespace snapshottest;

// Both pools as the array reports them: operation byte 0x33 left from an
// earlier request, thresholds 0x50 / 0x46 with their valid bytes 0, every
// slot 0-127 of both pools valid with LU 0x0100 + k.
Bytes before() {
    Bytes b = vendorBody(kPoolPage, kPoolSize,
                         {{12, hex("00 10")},
                          {15, hex("33")},
                          {poolAt(0), hex("00 00 10 00 00 00 00 20 00 00 00 00 05 00 50 01")},
                          {poolAt(1), hex("00 00 20 00 00 00 00 40 00 00 00 00 06 00 46 01")}});
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 128; ++k)
            b = patched(b, {{slotAt(c, k), Bytes{1, 0, 1, static_cast<std::uint8_t>(k)}}});
    }
    return b;
}

// before() with the valid bytes of slots 0-63 of both pools at 0 (slots
// 64-127 keep theirs) and the patches.
Bytes slotsCleared(std::initializer_list<Patch> patches) {
    Bytes b = before();
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 64; ++k)
            b[slotAt(c, k)] = 0;
    }
    return patched(b, patches);
}

ChgPoolInfo change(int ctl, int mask, int threshold) {
    ChgPoolInfo c;
    std::memset(&c, 0, sizeof c);
    c.ctl_no = ctl;
    c.poolinfo_chg_index = mask;
    c.threshold = threshold;
    return c;
}

PoolLuAddList addList(std::initializer_list<int> lus, int count = -1) {
    PoolLuAddList l;
    std::memset(&l, 0, sizeof l);
    int i = 0;
    for (int lu : lus)
        l.lu[i++] = lu;
    l.lu_count = count < 0 ? i : count;
    return l;
}

class PoolWriteTest : public SnapshotTest {
  protected:
    // Stores before(), runs call and checks its code and the one body it
    // selected (none when selected is empty).
    void expectWrite(const std::function<int()> &call, int want, const Bytes &selected,
                     const std::string &what) {
        putSubpage(kPoolPage, before());
        clear();
        EXPECT_EQ(call(), want) << variant().label << ": " << what;
        if (selected.empty()) {
            EXPECT_EQ(selectCount(), 0u) << variant().label << ": " << what;
            return;
        }
        EXPECT_EQ(selectCount(), 1u) << variant().label << ": " << what;
        EXPECT_EQ(lastSelectedBody(kVendorPage, kPoolPage), selected)
            << variant().label << ": " << what;
    }
};

// Each write on QV600 and QV700 alike.
TEST_F(PoolWriteTest, SelectedBytes) {
    for (const VolumeVariant *v : {&variants::kQV600, &variants::kQV700, &variants::kQV700H}) {
        startVariant(*v);
        // Change, pool 1: operation 4, threshold valid 1, threshold 0x5A.
        ChgPoolInfo chg = change(1, 1, 0x5A);
        expectWrite([&] { return QV_ChangePoolInformation("array1", nullptr, &chg); }, 0,
                    slotsCleared({{15, hex("04")}, {poolAt(1) + 13, hex("01 5A")}}), "change");
        // Add LU 0x1FF to pool 0: operation 1, slot 0 of pool 0 valid with it.
        expectWrite([&] { return QV_PoolLUAdd("array1", nullptr, 0, 0, 0x1FF); }, 0,
                    slotsCleared({{15, hex("01")}, {slotAt(0, 0), hex("01 00 01 FF")}}), "add");
        // Add 5, 7, 300 to pool 1: slots 0-2 of pool 1.
        PoolLuAddList list = addList({5, 7, 300});
        expectWrite([&] { return QV_PoolLUAddList("array1", nullptr, 1, 0, &list); }, 0,
                    slotsCleared({{15, hex("01")},
                                  {slotAt(1, 0), hex("01 00 00 05 01 00 00 07 01 00 01 2C")}}),
                    "add list");
        // Delete all of pool 1: operation 2, slot 0 of pool 0 cleared, of
        // pool 1 set; every other slot as read.
        expectWrite([&] { return QV_PoolLUAllDelete("array1", nullptr, 1, 0); }, 0,
                    patched(before(), {{15, hex("02")}, {slotAt(0, 0), hex("00")}}),
                    "delete all");
    }
}

// Change masks: 0 writes nothing and succeeds, a bit other than bit 0 is
// 1313; both read the page first. A threshold a byte cannot hold is 258
// before anything is sent.
TEST_F(PoolWriteTest, ChangeMasksAndThreshold) {
    startVariant(variants::kQV600);
    struct Row {
        int mask;
        int threshold;
        int want;
        bool read;
    };
    const Row rows[] = {
        {0, 0x5A, 0, true}, {3, 0x5A, 1313, true}, {2, 0x5A, 1313, true}, {1, 256, 258, false},
        {1, -1, 258, false}, {1, 255, 0, true},
    };
    for (const Row &r : rows) {
        ChgPoolInfo chg = change(0, r.mask, r.threshold);
        const std::string what = "mask " + std::to_string(r.mask) + " threshold " +
                                 std::to_string(r.threshold);
        const Bytes wrote =
            r.want == 0 && r.mask != 0
                ? slotsCleared({{15, hex("04")}, {poolAt(0) + 13, hex("01 FF")}})
                : Bytes();
        expectWrite([&] { return QV_ChangePoolInformation("array1", nullptr, &chg); }, r.want,
                    wrote, what);
        EXPECT_EQ(subpagesRead().size(), r.read ? 1u : 0u) << what;
    }
}

// Argument refusals: 258, and nothing of 3E/3D read or written. A bad
// controller is refused before the registry is read (an unregistered name
// still gets 258); a pool other than 0, a bad LU and a bad list after the
// gate (the unit's page 33 is read).
TEST_F(PoolWriteTest, ArgumentRefusals) {
    startVariant(variants::kQV600);  // 512 LUs
    PoolLuAddList dup = addList({5, 7, 5});
    PoolLuAddList tooMany = addList({1}, 65);
    PoolLuAddList none = addList({}, 0);
    PoolLuAddList beyond = addList({5, 512});
    PoolLuAddList good = addList({5});
    ChgPoolInfo ctl2 = change(2, 1, 10);
    ChgPoolInfo ctlMinus = change(-1, 1, 10);
    struct Row {
        const char *what;
        std::function<int(const char *)> call;
        bool gate;
    };
    const std::vector<Row> rows = {
        {"change ctl 2", [&](const char *n) { return QV_ChangePoolInformation(n, nullptr, &ctl2); },
         false},
        {"change ctl -1",
         [&](const char *n) { return QV_ChangePoolInformation(n, nullptr, &ctlMinus); }, false},
        {"change null", [&](const char *n) { return QV_ChangePoolInformation(n, nullptr, nullptr); },
         false},
        {"add ctl 2", [&](const char *n) { return QV_PoolLUAdd(n, nullptr, 2, 0, 5); }, false},
        {"add list ctl 2", [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 2, 0, &good); },
         false},
        {"add list null", [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 0, 0, nullptr); },
         false},
        {"delete all ctl 2", [&](const char *n) { return QV_PoolLUAllDelete(n, nullptr, 2, 0); },
         false},
        {"add pool 1", [&](const char *n) { return QV_PoolLUAdd(n, nullptr, 0, 1, 5); }, true},
        {"add lu 512", [&](const char *n) { return QV_PoolLUAdd(n, nullptr, 0, 0, 512); }, true},
        {"add lu -1", [&](const char *n) { return QV_PoolLUAdd(n, nullptr, 0, 0, -1); }, true},
        {"add list pool 1", [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 0, 1, &good); },
         true},
        {"add list 5 7 5", [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 0, 0, &dup); },
         true},
        {"add list count 65",
         [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 0, 0, &tooMany); }, true},
        {"add list count 0", [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 0, 0, &none); },
         true},
        {"add list lu 512",
         [&](const char *n) { return QV_PoolLUAddList(n, nullptr, 0, 0, &beyond); }, true},
        {"delete all pool 1", [&](const char *n) { return QV_PoolLUAllDelete(n, nullptr, 0, 1); },
         true},
    };
    putSubpage(kPoolPage, before());
    for (const Row &r : rows) {
        clear();
        EXPECT_EQ(r.call("array1"), 258) << r.what;
        EXPECT_TRUE(subpagesRead().empty()) << r.what;
        EXPECT_EQ(selectCount(), 0u) << r.what;
        if (r.gate) {
            EXPECT_FALSE(cdbs().empty()) << r.what << ": the gate reads page 33";
        } else {
            EXPECT_TRUE(cdbs().empty()) << r.what;
            EXPECT_EQ(r.call("nosuch"), 258) << r.what << ": before the registry";
        }
    }
}

// On QV700 the caller's session block goes with every command of the call.
TEST_F(PoolWriteTest, SessionBlockOnQV700) {
    startVariant(variants::kQV700);
    announceFunctions(false, true);
    QVSessionInfo session;
    for (int i = 0; i < 32; ++i)
        session.session_id[i] = static_cast<unsigned char>(0x40 + i);
    const Bytes block(session.session_id, session.session_id + 32);
    expectWrite([&] { return QV_PoolLUAllDelete("array1", &session, 0, 0); }, 0,
                patched(before(), {{15, hex("02")}, {slotAt(1, 0), hex("00")}}), "delete all");
    EXPECT_FALSE(sessions().empty());
    EXPECT_EQ(sessions(), std::vector<Bytes>(cdbs().size(), block));
}

// The frame's lines of a write: entry with every argument word, the error
// line of a refusal, exit.
TEST_F(PoolWriteTest, LogLines) {
    startVariant(variants::kQV700);
    putSubpage(kPoolPage, before());
    const char *name = "array1";
    EXPECT_EQ(QV_PoolLUAdd(name, nullptr, 1, 0, 9), 0);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_PoolLUAdd", {word(name), word(nullptr), word(1), word(0), word(9)}),
                  exitLine("QV_PoolLUAdd", 0)}));
    forgetLog();
    EXPECT_EQ(QV_PoolLUAllDelete(name, nullptr, 2, 0), 258);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_PoolLUAllDelete", {word(name), word(nullptr), word(2), word(0)}),
                  errorLine(258, "Invalid Parameter : ctl_no = 2"),
                  exitLine("QV_PoolLUAllDelete", 258)}));
}

}  // namespace
