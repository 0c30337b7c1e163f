// QV_RaidGroupAdd, QV_RaidGroupExpand, QV_RaidGroupDelete and
// QV_RaidGroupAllDelete end to end: the exact page-3A bytes each selects on
// RE500, QV600 and QV700, and the refusals that send no select.
#include <cstring>
#include <string>
#include <vector>

#include "tests/volumes/RaidGroupPages.h"

namespace {

using namespace voltest;
using voltest::Bytes;  // not the library's ::Bytes
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::VolumeVariant;
using testsupport::word;
namespace variants = testsupport::volumes;

RaidGroup group(int rgnum, int level, int port, int row, int width, int depth) {
    RaidGroup r;
    std::memset(&r, 0, sizeof r);
    r.rgnum = rgnum;
    r.level = level;
    r.port = port;
    r.row = row;
    r.width = width;
    r.depth = depth;
    return r;
}

class RaidGroupWriteTest : public testsupport::VolumeArrayTest {
  protected:
    // Stores the body, runs call, and checks its code and the body it
    // selected (none for a refusal).
    template <typename Call>
    void expectWrite(const Bytes &before, Call call, int want, const Bytes &selected,
                     const std::string &what) {
        putPage(kRaidGroupPage, before);
        clear();
        EXPECT_EQ(call(), want) << variant().label << ": " << what;
        if (selected.empty()) {
            EXPECT_EQ(selectCount(), 0u) << variant().label << ": " << what;
        } else {
            EXPECT_EQ(lastSelectedBody(kRaidGroupPage), selected)
                << variant().label << ": " << what;
            EXPECT_EQ(selectCount(), 1u) << variant().label << ": " << what;
        }
    }
};

// ---------------------------------------------------------------------------
// RE500

// Entry 2 undefined with delete and no-parity flags and stale geometry;
// entry 5 defined (RAID 5, 4 x 1); the initialise-all flag set.
Bytes re500Before() {
    return pageBody(kRaidGroupPage, kRE500Size,
                    {{3, hex("FF")},
                     {entryAt(2), hex("41 07 09 09 00 00 33 05 00 00 00 10 00 00 00 20")},
                     {entryAt(5), hex("80 05 01 00 04 01 00 00 00 00 00 00 00 00 12 34")}});
}

TEST_F(RaidGroupWriteTest, RE500Writes) {
    startVariant(variants::kRE500);
    const Bytes before = re500Before();
    RaidGroup add = group(2, 0, 3, 1, 4, 2);
    RaidGroup expand = group(5, 1, 9, 9, 6, 2);
    // Add: set flag only (delete and no-parity cleared), level 0 as 128,
    // port, row, width, depth; initialise-all cleared.
    expectWrite(
        before, [&] { return QV_RaidGroupAdd("array1", &add); }, 0,
        patched(before, {{3, hex("00")}, {entryAt(2), hex("80 80 03 01 04 02")}}), "add");
    // Expand: width and depth only.
    expectWrite(
        before, [&] { return QV_RaidGroupExpand("array1", &expand); }, 0,
        patched(before, {{3, hex("00")}, {entryAt(5), hex("80 05 01 00 06 02")}}), "expand");
    // Delete from "0509": set, delete and delete-LUs flags.
    expectWrite(
        before, [&] { return QV_RaidGroupDelete("array1", nullptr, 5); }, 0,
        patched(before, {{3, hex("00")}, {entryAt(5), hex("E0")}}), "delete");
    // An add over a defined entry, a group past the unit's 20: 258.
    RaidGroup over = group(5, 5, 0, 0, 3, 1);
    expectWrite(
        before, [&] { return QV_RaidGroupAdd("array1", &over); }, 258, {}, "add defined");
    expectWrite(
        before, [&] { return QV_RaidGroupDelete("array1", nullptr, 20); }, 258, {}, "delete 20");
    // Width 0 on an expand: 258.
    RaidGroup flat = group(5, 0, 0, 0, 0, 1);
    expectWrite(
        before, [&] { return QV_RaidGroupExpand("array1", &flat); }, 258, {}, "expand width 0");

    // All delete: initialise-all set; per entry the set flag, level, port,
    // row, width, depth and free capacity cleared (the other flags, byte 6
    // and the last LBA kept).
    Bytes all = patched(before, {{3, hex("80")}});
    all = patched(all, {{entryAt(2), hex("41 00 00 00 00 00 33 05 00 00 00 10 00 00 00 00")},
                        {entryAt(5), hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")}});
    expectWrite(
        before, [&] { return QV_RaidGroupAllDelete("array1", nullptr); }, 0, all, "all delete");
}

// Before "0509" a delete leaves the group's LUs flag; device type 1 holds
// groups 0 to 5; level 128 travels as 128 in 128-LU mode too.
TEST_F(RaidGroupWriteTest, RE500RevisionsAndDeviceTypes) {
    const VolumeVariant kOld = {"RE500 0508/A", "RE500", -1, "0508/A"};
    const Bytes before = re500Before();
    startVariant(kOld);
    expectWrite(
        before, [&] { return QV_RaidGroupDelete("array1", nullptr, 5); }, 0,
        patched(before, {{3, hex("00")}, {entryAt(5), hex("C0")}}), "delete");

    startVariant(variants::kRE500Type1);
    expectWrite(
        before, [&] { return QV_RaidGroupDelete("array1", nullptr, 6); }, 258, {}, "delete 6");
    expectWrite(
        before, [&] { return QV_RaidGroupDelete("array1", nullptr, 5); }, 0,
        patched(before, {{3, hex("00")}, {entryAt(5), hex("E0")}}), "delete 5");

    startVariant(variants::kRE500LU128);
    RaidGroup add = group(2, 0, 0, 0, 2, 1);
    expectWrite(
        before, [&] { return QV_RaidGroupAdd("array1", &add); }, 0,
        patched(before, {{3, hex("00")}, {entryAt(2), hex("80 80 00 00 02 01")}}), "add");
}

// ---------------------------------------------------------------------------
// QV600

// Entry 3 undefined with the delete and no-parity flags; entry 7 defined
// (RAID 5 at unit 1, HDU 4, 4 x 1); free capacity, minimum capacity and
// type bits that no write touches.
Bytes qv600Before(std::size_t size) {
    return pageBody(kRaidGroupPage, size,
                    {{3, hex("80")},
                     {entryAt(3), hex("41 09 09 09 00 00 00 11 00 00 00 22 00 00 00 33")},
                     {entryAt(7), hex("80 05 04 01 04 01 00 11 00 00 00 22 00 00 00 33")},
                     {size - 12, hex("FF")}});
}

TEST_F(RaidGroupWriteTest, QV600Writes) {
    for (const VolumeVariant *v : {&variants::kQV600, &variants::kQV600H}) {
        startVariant(*v);
        const Bytes before = qv600Before(v == &variants::kQV600 ? kQV600Size : kQV600HSize);
        RaidGroup add = group(3, 0, 5, 2, 3, 2);  // HDU 5 of unit 2
        RaidGroup expand = group(7, 9, 9, 9, 8, 1);
        expectWrite(
            before, [&] { return QV_RaidGroupAdd("array1", &add); }, 0,
            patched(before, {{3, hex("00")}, {entryAt(3), hex("81 80 05 02 03 02")}}), "add");
        expectWrite(
            before, [&] { return QV_RaidGroupExpand("array1", &expand); }, 0,
            patched(before, {{3, hex("00")}, {entryAt(7), hex("80 05 04 01 08 01")}}), "expand");
        expectWrite(
            before, [&] { return QV_RaidGroupDelete("array1", nullptr, 7); }, 0,
            patched(before, {{3, hex("00")}, {entryAt(7), hex("E0")}}), "delete");

        RaidGroup defined = group(7, 5, 0, 1, 3, 1);
        RaidGroup undefined = group(3, 5, 0, 1, 3, 1);
        expectWrite(
            before, [&] { return QV_RaidGroupAdd("array1", &defined); }, 771, {}, "add defined");
        expectWrite(
            before, [&] { return QV_RaidGroupExpand("array1", &undefined); }, 772, {},
            "expand undefined");
        expectWrite(
            before, [&] { return QV_RaidGroupDelete("array1", nullptr, 3); }, 772, {},
            "delete undefined");

        // All delete: set flag, level, HDU, unit, width and depth of every
        // entry cleared; the other bytes kept.
        Bytes all = patched(before, {{3, hex("80")},
                                     {entryAt(3), hex("41 00 00 00 00 00")},
                                     {entryAt(7), hex("00 00 00 00 00 00")}});
        expectWrite(
            before, [&] { return QV_RaidGroupAllDelete("array1", nullptr); }, 0, all, "all delete");
    }
}

// QV600 device type 2 holds groups 0 to 6; the entry count bounds the rest.
TEST_F(RaidGroupWriteTest, QV600GroupNumbers) {
    struct Row {
        const VolumeVariant *v;
        int rgnum;
        int want;
    };
    const Row rows[] = {
        {&variants::kQV600S, 6, 0},   {&variants::kQV600S, 7, 258}, {&variants::kQV600, 44, 0},
        {&variants::kQV600, 45, 258}, {&variants::kQV600H, 89, 0},
    };
    for (const Row &row : rows) {
        startVariant(*row.v);
        const Bytes before = qv600Before(row.v == &variants::kQV600H ? kQV600HSize : kQV600Size);
        RaidGroup add = group(row.rgnum, 1, 0, 1, 2, 1);
        const std::size_t e = entryAt(row.rgnum);
        expectWrite(
            before, [&] { return QV_RaidGroupAdd("array1", &add); }, row.want,
            row.want != 0 ? Bytes()
                          : patched(before, {{3, hex("00")}, {e, hex("80 01 00 01 02 01")}}),
            "add " + std::to_string(row.rgnum));
    }
}

// The start drive of an add goes through ValidDriveCheck (unit = row, HDU =
// port): its code and line, and no select.
TEST_F(RaidGroupWriteTest, AddChecksTheStartDrive) {
    struct Row {
        const VolumeVariant *v;
        int hdu, unitNo;
        int want;
        const char *message;
    };
    const Row rows[] = {
        {&variants::kQV600, 14, 0, 258, "Invalid Parameter : unit = 0, hdu = 14"},
        {&variants::kQV600, 0, 15, 258, "Invalid Parameter : unit = 15, maxunit = 15"},
        {&variants::kQV600AT, 14, 0, 0, nullptr},
        {&variants::kQV600AT, 0, 14, 258, "Invalid Parameter : unit = 14, maxunit = 14"},
        {&variants::kQV600H, 0, 29, 0, nullptr},
        {&variants::kQV600H, 15, 1, 258, "Invalid Parameter : hdu = 15, maxhdu = 15"},
    };
    for (const Row &row : rows) {
        startVariant(*row.v);
        const Bytes before = qv600Before(row.v == &variants::kQV600H ? kQV600HSize : kQV600Size);
        RaidGroup add = group(3, 5, row.hdu, row.unitNo, 3, 1);
        putPage(kRaidGroupPage, before);
        clear();
        forgetLog();
        EXPECT_EQ(QV_RaidGroupAdd("array1", &add), row.want) << row.v->label;
        EXPECT_EQ(selectCount(), row.want == 0 ? 1u : 0u) << row.v->label;
        if (row.message != nullptr) {
            EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(258, row.message)}))
                << row.v->label;
        }
    }
}

// ---------------------------------------------------------------------------
// QV700: delete requests

TEST_F(RaidGroupWriteTest, QV700Deletes) {
    arraysim::ProfileOptions o;
    o.page33Fields = qv700Limits(kQV700Page);
    startVariant(variants::kQV700, o);
    // Request bytes as the array reports them, group 4 defined.
    const Bytes before =
        patched(qv700Body(kQV700Page, {qv700Group(4, 5, 3, 1, {{0, 0}, {0, 1}, {0, 2}})}),
                {{4, hex("80 09 05 01 02 03 04 00 06 07")}});
    // Both carry the caller's session block on every command.
    announceFunctions(false, true);
    QVSessionInfo session;
    for (int i = 0; i < 32; ++i) {
        session.session_id[i] = static_cast<unsigned char>(0xA0 + i);
    }
    const Bytes block(session.session_id, session.session_id + 32);
    expectWrite(
        before, [&] { return QV_RaidGroupDelete("array1", &session, 4); }, 0,
        patched(before, {{4, hex("01 04")}}), "delete");
    EXPECT_EQ(sessions(), std::vector<Bytes>(cdbs().size(), block));
    EXPECT_FALSE(sessions().empty());
    expectWrite(
        before, [&] { return QV_RaidGroupAllDelete("array1", &session); }, 0,
        patched(before, {{4, hex("02")}}), "all delete");
    EXPECT_EQ(sessions(), std::vector<Bytes>(cdbs().size(), block));

    struct Row {
        int rgnum;
        int want;
        const char *message;
    };
    const Row rows[] = {
        {3, 772, "Not Defined RG : RGNumber = 3"},
        {45, 258, "Invalid Parameter : RGNumber = 45"},
    };
    for (const Row &row : rows) {
        forgetLog();
        expectWrite(
            before, [&] { return QV_RaidGroupDelete("array1", nullptr, row.rgnum); }, row.want, {},
            row.message);
        EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(row.want, row.message)}));
    }
}

// ---------------------------------------------------------------------------
// Refusals before the unit is resolved, and the model refusal

TEST_F(RaidGroupWriteTest, ArgumentRefusalsSendNothing) {
    startVariant(variants::kQV600);
    putPage(kRaidGroupPage, qv600Before(kQV600Size));
    const char *name = "array1";
    for (int rgnum : {256, -1, 0x100 | 3}) {
        forgetLog();
        EXPECT_EQ(QV_RaidGroupDelete(name, nullptr, rgnum), 258) << rgnum;
        EXPECT_EQ(newLogLines(),
                  (std::vector<std::string>{
                      entryLine("QV_RaidGroupDelete", {word(name), word(nullptr), word(rgnum)}),
                      exitLine("QV_RaidGroupDelete", 258)}));
    }
    // Each of the six checked fields at 256, and at -1 (a byte cannot hold
    // either), for both writes.
    for (int field = 0; field < 6; ++field) {
        for (int bad : {256, -1}) {
            RaidGroup r = group(3, 5, 0, 1, 3, 1);
            (&r.rgnum)[field] = bad;
            EXPECT_EQ(QV_RaidGroupAdd(name, &r), 258) << field << " " << bad;
            EXPECT_EQ(QV_RaidGroupExpand(name, &r), 258) << field << " " << bad;
        }
    }
    EXPECT_EQ(QV_RaidGroupAdd(name, nullptr), 258);
    EXPECT_EQ(QV_RaidGroupExpand(name, nullptr), 258);
    EXPECT_TRUE(cdbs().empty());

    RaidGroup r = group(3, 5, 0, 1, 3, 1);
    forgetLog();
    EXPECT_EQ(QV_RaidGroupAdd(name, &r), 0);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{entryLine("QV_RaidGroupAdd", {word(name), word(&r)}),
                                        exitLine("QV_RaidGroupAdd", 0)}));

    // QV700 refuses add and expand with 279 before choosing a controller.
    startVariant(variants::kQV700);
    for (auto call : {QV_RaidGroupAdd, QV_RaidGroupExpand}) {
        forgetLog();
        EXPECT_EQ(call(name, &r), 279);
        EXPECT_EQ(newInnerLines(),
                  (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 4")}));
    }
    EXPECT_TRUE(cdbs().empty());
}

}  // namespace
