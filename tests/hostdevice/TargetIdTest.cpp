// QV_GetTargetId and QV_SetTargetId against a simulated dual RE500, on
// controller 1: table 0 of the pages is read into record 0 and table 1 into
// record 1; a write goes to table 1.
#include <functional>
#include <string>
#include <vector>

#include "tests/hostdevice/TargetIdArray.h"

namespace {

using namespace hostdevicetest;
using hostdevicetest::Bytes;  // not the library's ::Bytes

constexpr int kCtl = 1;

// Every byte of a table is 255 but those listed, and those below readUpTo
// (read from a zero page: 0).
void expectOnly(const unsigned char *bytes, std::size_t n,
                std::initializer_list<std::pair<std::size_t, int>> set, std::size_t readUpTo = 0) {
    for (std::size_t i = 0; i < n; ++i) {
        int want = i < readUpTo ? 0 : 255;
        for (const auto &s : set) {
            if (s.first == i)
                want = s.second;
        }
        EXPECT_EQ(bytes[i], want) << "byte " << i;
    }
}

struct ReadCase {
    const char *name;
    const char *revision;
    Bytes p3B, p38, p3E28;
    std::function<void(const TargetId &, const TargetId &)> check;
};

TEST_F(TargetIdTest, ReadBothTablesOfController1) {
    const ReadCase cases[] = {
        // Single: the lowest target ID of the map; an empty map is 255.
        {"single",
         kPlainRevision,
         page3B({{target3B(0, 0), hex("00 00 28")}}),
         page38(),
         {},
         [](const TargetId &r0, const TargetId &r1) {
             EXPECT_EQ(r0.target_id_mode, 0);
             EXPECT_EQ(r0.target_config[0].single, 3);
             EXPECT_EQ(r1.target_id_mode, 0);
             EXPECT_EQ(r1.target_config[0].single, 255);
             expectOnly(r0.target_config[0].multi, 16, {});
         }},
        // Multi: the LU of each target ID in the map; the others 255.
        {"multi",
         kPlainRevision,
         page3B({{target3B(0, 0), hex("01 00 01 05 09")}}),
         page38(),
         {},
         [](const TargetId &r0, const TargetId &r1) {
             EXPECT_EQ(r0.target_id_mode, 128);
             expectOnly(r0.target_config[0].multi, 16, {{0, 5}});
             EXPECT_EQ(r0.target_config[0].single, 255);
             EXPECT_EQ(r1.target_id_mode, 0);
         }},
        // Mapping without fibre channel: the targets of the map (here 2),
        // host LUNs below the unit's 64.
        {"mapping",
         kPlainRevision,
         page3B({{target3B(0, 1) + 1, hex("00 04")}}),
         page38({{4, hex("01")},
                 {map38(0, 1, 2, 0), hex("07")},
                 {map38(0, 1, 2, 63), hex("08")},
                 {map38(0, 1, 3, 0), hex("09")}}),
         {},
         [](const TargetId &r0, const TargetId &r1) {
             EXPECT_EQ(r0.target_id_mode, 0);
             EXPECT_EQ(r1.target_id_mode, 64);
             expectOnly(r1.target_config[0].mapping[2].lun, 128, {{0, 7}, {63, 8}}, 64);
             for (int t = 0; t < 16; ++t) {
                 if (t != 2)
                     expectOnly(r1.target_config[0].mapping[t].lun, 128, {});
             }
         }},
        // Fibre channel: target 15 only, both ports, no map consulted.
        {"fibre mapping",
         kFibreRevision,
         {},
         page38({{4, hex("02")},
                 {map38(0, 0, 15, 0), hex("03")},
                 {map38(0, 0, 14, 0), hex("04")},
                 {map38(1, 0, 15, 5), hex("06")}}),
         {},
         [](const TargetId &r0, const TargetId &r1) {
             EXPECT_EQ(r0.target_id_mode, 64);
             expectOnly(r0.target_config[0].mapping[15].lun, 128, {{0, 3}}, 64);
             expectOnly(r0.target_config[0].mapping[14].lun, 128, {});
             expectOnly(r0.target_config[1].mapping[15].lun, 128, {{5, 6}}, 64);
             EXPECT_EQ(r1.target_id_mode, 0);
             EXPECT_EQ(r1.target_config[0].single, 255);
         }},
        // 128-LU mode with fibre channel: page 3E/28, 128 host LUNs.
        {"128-LU fibre",
         kFibre128Revision,
         {},
         {},
         page3E28({{7, hex("01")}, {map3E28(1, 1, 15, 100), hex("2A")}}),
         [](const TargetId &r0, const TargetId &r1) {
             EXPECT_EQ(r0.target_id_mode, 0);
             EXPECT_EQ(r1.target_id_mode, 64);
             expectOnly(r1.target_config[1].mapping[15].lun, 128, {{100, 0x2A}}, 128);
         }},
        // 128-LU mode without fibre channel: the page is read, the records
        // stay as they were.
        {"128-LU plain",
         kPlain128Revision,
         {},
         {},
         page3E28({{7, hex("03")}}),
         [](const TargetId &r0, const TargetId &r1) {
             const TargetId g = garbageRecord();
             EXPECT_EQ(std::memcmp(&r0, &g, sizeof g), 0);
             EXPECT_EQ(std::memcmp(&r1, &g, sizeof g), 0);
         }},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        startRE500(c.revision, c.p3B, c.p38, c.p3E28);
        TargetId records[2] = {garbageRecord(), garbageRecord()};
        ASSERT_EQ(QV_GetTargetId("array1", kCtl, &records[0], &records[1]), 0);
        c.check(records[0], records[1]);
        EXPECT_EQ(records[0].ctrl_flag, 0x5A5A5A5A) << "a read leaves ctrl_flag";
        // The pages are read on controller 1 only.
        EXPECT_EQ(senses(kCtl, kPage3B), c.p3B.empty() ? 0u : 1u);
        EXPECT_EQ(senses(kCtl, kPage38), c.p38.empty() ? 0u : 1u);
        EXPECT_EQ(senses(kCtl, 0x3E), c.p3E28.empty() ? 0u : 1u);
        EXPECT_EQ(senses(0, kPage3B) + senses(0, kPage38) + senses(0, 0x3E), 0u);
        EXPECT_EQ(selects(0) + selects(kCtl), 0u);
    }
}

struct WriteCase {
    const char *name;
    const char *revision;
    std::function<void(TargetId &)> fill;
    std::vector<Patch> want3B;    // page 3B after the write (empty: not used)
    std::vector<Patch> want38;    // page 38 after the write
    std::vector<Patch> want3E28;  // page 3E/28 after the write
};

// Table 1 is written whole: every target of the model's ports cleared, then
// the record's mode and table; table 0 keeps what the array held. The FD
// backup flag and the controller mode (ctrl_flag 1) go with it.
TEST_F(TargetIdTest, WriteTable1) {
    // Table 0 and table 1 of both ports hold values first.
    const Bytes before3B = page3B({{target3B(0, 0), hex("01 FF FF 11 12")},
                                   {target3B(0, 1), hex("01 FF FF 21 22")},
                                   {target3B(1, 1), hex("01 00 01 31")}});
    const Bytes before38 = page38({{map38(0, 0, 0, 0), hex("41")},
                                   {map38(0, 1, 0, 0), hex("42")},
                                   {map38(1, 1, 4, 63), hex("43")}});
    const Bytes before3E28 =
        page3E28({{map3E28(0, 0, 0, 0), hex("51")}, {map3E28(1, 1, 3, 127), hex("52")}});
    const std::string ffs16(16 * 3 - 1, ' ');
    const Bytes ff16(16, 0xFF);
    const WriteCase cases[] = {
        {"single",
         kPlainRevision,
         [](TargetId &r) { r.target_config[0].single = 3; },
         {{54, hex("80")},
          {target3B(0, 0), hex("01 FF FF 11 12")},
          {target3B(0, 1), hex("00 00 08")},
          {target3B(0, 1) + 3, ff16},
          {target3B(1, 1), hex("00 00 00")},
          {target3B(1, 1) + 3, ff16}},
         {{3, hex("80 08")},
          {map38(0, 0, 0, 0), hex("41")},
          {map38(0, 1, 0, 0), hex("FF")},
          {map38(1, 1, 4, 63), hex("FF")}},
         {}},
        {"multi",
         kPlainRevision,
         [](TargetId &r) {
             r.target_config[0].multi[0] = 5;
             r.target_config[0].multi[3] = 7;
         },
         {{target3B(0, 1), hex("01 00 09 05 FF FF 07 FF")},
          {target3B(1, 1), hex("01 00 00")},
          {target3B(0, 0), hex("01 FF FF 11 12")}},
         {{4, hex("08")}, {map38(0, 1, 0, 0), hex("FF")}},
         {}},
        // A mapped target takes its own number as its LU byte; a target
        // whose row is all 255 gets 255 and no bit.
        {"mapping",
         kPlainRevision,
         [](TargetId &r) {
             r.target_config[0].mapping[2].lun[0] = 7;
             r.target_config[0].mapping[2].lun[63] = 8;
         },
         {{target3B(0, 1), hex("01 00 04 FF FF 02 FF")}},
         {{4, hex("09")},
          {map38(0, 1, 2, 0), hex("07")},
          {map38(0, 1, 2, 63), hex("08")},
          {map38(0, 1, 0, 0), hex("FF")}},
         {}},
        {"fibre mapping",
         kFibreRevision,
         [](TargetId &r) { r.target_config[1].mapping[15].lun[1] = 9; },
         {},
         {{3, hex("80 09")},
          {map38(1, 1, 15, 1), hex("09")},
          {map38(1, 1, 15, 0), hex("FF")},
          {map38(1, 1, 4, 63), hex("FF")},
          {map38(0, 0, 0, 0), hex("41")}},
         {}},
        {"128-LU fibre mapping",
         kFibre128Revision,
         [](TargetId &r) { r.target_config[0].mapping[15].lun[127] = 0x2A; },
         {},
         {},
         {{6, hex("80 09")},
          {map3E28(0, 1, 15, 127), hex("2A")},
          {map3E28(1, 1, 3, 127), hex("FF")},
          {map3E28(0, 0, 0, 0), hex("51")}}},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        const bool plain = std::string(c.revision) == kPlainRevision;
        const bool ex = c.revision[0] == '3';
        startRE500(c.revision, plain ? before3B : Bytes(), ex ? Bytes() : before38,
                   ex ? before3E28 : Bytes());
        TargetId record = emptyRecord(std::string(c.name).find("mapping") != std::string::npos
                                          ? 64
                                          : (std::string(c.name) == "multi" ? 128 : 0));
        record.ctrl_flag = 1;
        c.fill(record);
        ASSERT_EQ(QV_SetTargetId("array1", kCtl, &record, 1), 0);
        EXPECT_EQ(selects(0), 0u);
        if (!c.want3B.empty()) {
            const Bytes after = stored3B();
            for (const Patch &p : c.want3B)
                EXPECT_EQ(hexAt(after, p.offset, p.bytes.size()), arraysim::toHex(p.bytes))
                    << "3B at " << p.offset;
        }
        if (!c.want38.empty()) {
            const Bytes after = stored38();
            for (const Patch &p : c.want38)
                EXPECT_EQ(hexAt(after, p.offset, p.bytes.size()), arraysim::toHex(p.bytes))
                    << "38 at " << p.offset;
        }
        if (!c.want3E28.empty()) {
            const Bytes after = storedBody(kTargetMap128);
            for (const Patch &p : c.want3E28)
                EXPECT_EQ(hexAt(after, p.offset, p.bytes.size()), arraysim::toHex(p.bytes))
                    << "3E/28 at " << p.offset;
        }
    }
}

// Refusals: nothing is written; those before the exchange send no page at all.
TEST_F(TargetIdTest, RefusedWrites) {
    struct Case {
        const char *name;
        const char *revision;
        int mode;
        std::function<void(TargetId &)> fill;
        int ctl;
        bool pagesRead;       // the refusal comes after the pages were read
        const char *message;  // the error line's message, "" unchecked
    };
    const Case cases[] = {
        {"multi with fibre channel", kFibreRevision, 128, [](TargetId &) {}, kCtl, false,
         "Invalid Parameter (target_id_mode) target_id_mode = 128"},
        {"no mode", kPlainRevision, 255, [](TargetId &) {}, kCtl, true,
         "Invalid Parameter (target_id_mode) target_id_mode = 255"},
        {"target ID 16", kPlainRevision, 0, [](TargetId &r) { r.target_config[0].single = 16; },
         kCtl, true, ""},
        {"multi LU 64 of 64", kPlainRevision, 128,
         [](TargetId &r) { r.target_config[0].multi[2] = 64; }, kCtl, true, ""},
        {"mapping LU 64 of 64", kPlainRevision, 64,
         [](TargetId &r) { r.target_config[0].mapping[1].lun[0] = 64; }, kCtl, true, ""},
        {"mapping at host LUN 64", kFibreRevision, 64,
         [](TargetId &r) { r.target_config[1].mapping[15].lun[64] = 1; }, kCtl, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRE500(c.revision, page3B(), page38());
        TargetId record = emptyRecord(c.mode);
        c.fill(record);
        forgetLog();
        EXPECT_EQ(QV_SetTargetId("array1", c.ctl, &record, 0), 258);
        EXPECT_EQ(selects(0) + selects(kCtl), 0u);
        if (!c.pagesRead) {
            EXPECT_EQ(senses(kCtl, kPage38) + senses(kCtl, kPage3B), 0u);
        }
        if (c.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(errorLine(258, c.message)));
        }
    }
}

// The checks of the frame: NULL records (258, nothing exchanged), a
// controller the unit does not have (259), a model after RE500 (279).
TEST_F(TargetIdTest, FrameRefusals) {
    startRE500(kPlainRevision, page3B(), page38(), {}, /*dual=*/false);
    TargetId r0 = emptyRecord(0), r1 = emptyRecord(0);
    const char *name = "array1";
    EXPECT_EQ(QV_GetTargetId(name, 0, &r0, nullptr), 258);
    EXPECT_EQ(QV_GetTargetId(name, 0, nullptr, &r1), 258);
    EXPECT_EQ(QV_SetTargetId(name, 0, nullptr, 0), 258);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_GetTargetId", {word(name), word(0), word(&r0), word(nullptr)}),
                  exitLine("QV_GetTargetId", 258),
                  entryLine("QV_GetTargetId", {word(name), word(0), word(nullptr), word(&r1)}),
                  exitLine("QV_GetTargetId", 258),
                  entryLine("QV_SetTargetId", {word(name), word(0), word(nullptr), word(0)}),
                  exitLine("QV_SetTargetId", 258),
              }));
    for (int ctl : {1, 2, -1}) {
        SCOPED_TRACE(ctl);
        clear();
        EXPECT_EQ(QV_GetTargetId(name, ctl, &r0, &r1), 259);
        EXPECT_EQ(QV_SetTargetId(name, ctl, &r0, 0), 259);
        EXPECT_EQ(senses(0, kPage3B) + senses(0, kPage38) + selects(0), 0u);
    }
    clear();
    ASSERT_EQ(QV_GetTargetId(name, 0, &r0, &r1), 0);
    EXPECT_EQ(senses(0, kPage3B), 1u);

    start("QV600");
    forgetLog();
    EXPECT_EQ(QV_GetTargetId(name, 0, &r0, &r1), 279);
    EXPECT_EQ(QV_SetTargetId(name, 0, &r0, 0), 279);
    EXPECT_TRUE(newLogHas(errorLine(279, "Unsupported Device : QV Type = 3")));
}

}  // namespace
