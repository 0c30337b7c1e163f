// QV_GetUnitIdentifier and QV_SetUnitIdentifier against the simulated QV600
// array (page 3E/34), and the QV700 converter (reached from the all-information
// read only) on a QV700 unit.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/admin/UnitIdentifierConverter.h"
#include "setup/MicroCheck.h"
#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kSubpage = 0x34;
constexpr std::size_t kBodySize = 112;

// The page of the byte table: equipment ID "EQ01"; controller 0 name mode 1
// (under bits F0), front "FRONT-00", rear "R0", then a reserved byte 'Z';
// controller 1 name mode 0, front "CTL1", rear "R1".
Bytes identifierPage(std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kSubpage, kBodySize,
                            {{16, ascii("EQ01")},
                             {48, hex("F1")},
                             {49, ascii("FRONT-00R0Z")},
                             {80, hex("F0")},
                             {81, ascii("CTL1")},
                             {89, ascii("R1")}});
    return patched(body, patches);
}

// The record of the write tests: equipment ID of two characters, name modes
// 2 and 3 (bit 0 only counts), a front part filling its field without a NUL
// and a short one, rear parts that are never written.
UnitIdentifier toWrite() {
    UnitIdentifier info;
    std::memset(&info, 0, sizeof info);
    std::memcpy(info.equipment_id, "AB", 3);
    info.ctl[0].ctrl_name_mode = 2;
    std::memset(info.ctl[0].id_front, 'X', sizeof info.ctl[0].id_front);
    std::memcpy(info.ctl[0].id_rear, "ZZ", 3);
    info.ctl[1].ctrl_name_mode = 3;
    std::memcpy(info.ctl[1].id_front, "AB", 3);
    std::memcpy(info.ctl[1].id_rear, "YY", 3);
    return info;
}

using UnitIdentifierTest = AdminArrayTest;

TEST_F(UnitIdentifierTest, QV600ReadAndWrite) {
    start("QV600");
    putPage(kSubpage, identifierPage());
    UnitIdentifier info;
    std::memset(&info, 0xAA, sizeof info);
    ASSERT_EQ(QV_GetUnitIdentifier("array1", &info), 0);
    EXPECT_STREQ(info.equipment_id, "EQ01");
    EXPECT_EQ(info.ctl[0].ctrl_name_mode, 1);
    EXPECT_STREQ(info.ctl[0].id_front, "FRONT-00");
    EXPECT_STREQ(info.ctl[0].id_rear, "R0");
    EXPECT_EQ(info.ctl[1].ctrl_name_mode, 0);
    EXPECT_STREQ(info.ctl[1].id_front, "CTL1");
    EXPECT_STREQ(info.ctl[1].id_rear, "R1");

    UnitIdentifier set = toWrite();
    clear();
    ASSERT_EQ(QV_SetUnitIdentifier("array1", &set), 0);
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_TRUE(commands(0, kSyncCache).empty());
    const Bytes stored = storedBody(kSubpage);
    EXPECT_EQ(hexAt(stored, 16, 4), "41 42 00 00");
    EXPECT_EQ(hexAt(stored, 48, 12), "F0 58 58 58 58 58 58 58 58 52 30 5A");
    EXPECT_EQ(hexAt(stored, 80, 11), "F1 41 42 00 00 00 00 00 00 52 31");
    EXPECT_EQ(stored, identifierPage({{16, hex("41 42 00 00")},
                                      {48, hex("F0 58 58 58 58 58 58 58 58")},
                                      {80, hex("F1 41 42 00 00 00 00 00 00")}}));
}

TEST_F(UnitIdentifierTest, OnlyTheQV600FamilyIsServed) {
    const char *const models[] = {"QV700", "RE500"};
    for (const char *model : models) {
        SCOPED_TRACE(model);
        start(model);
        putPage(kSubpage, identifierPage());
        UnitIdentifier info = toWrite();
        EXPECT_EQ(QV_GetUnitIdentifier("array1", &info), QV_ERR_UNSUPPORTED_DEVICE);
        EXPECT_EQ(QV_SetUnitIdentifier("array1", &info), QV_ERR_UNSUPPORTED_DEVICE);
        EXPECT_TRUE(
            logged(std::string("Unsupported Device : device = ") + (model[1] == 'V' ? "4" : "2")));
        EXPECT_TRUE(dialogues(0).empty());
        EXPECT_EQ(storedBody(kSubpage), identifierPage());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(UnitIdentifierTest, FrameOfAWriteAndANullRecord) {
    start("QV600");
    putPage(kSubpage, identifierPage());
    forgetLog();
    const char *name = "array1";
    UnitIdentifier info = toWrite();
    ASSERT_EQ(QV_SetUnitIdentifier(name, &info), 0);
    EXPECT_EQ(QV_GetUnitIdentifier(name, nullptr), QV_ERR_INVALID_PARAMETER);
    const std::vector<std::string> expect = {
        " QV_SetUnitIdentifier      Execute " + word(name) + " " + word(&info) + " ",
        " QV_SetUnitIdentifier      Exit    0x00000000",
        " QV_GetUnitIdentifier      Execute " + word(name) + " 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetUnitIdentifier      Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

// The QV700 converter leaves the equipment ID alone: read as empty, never
// written; the controllers' names as on QV600.
TEST_F(UnitIdentifierTest, QV700ConverterOnAQV700Unit) {
    start("QV700");
    putPage(kSubpage, identifierPage());
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);

    UnitIdentifier info;
    std::memset(&info, 0xAA, sizeof info);
    std::unique_ptr<UnitIdentifierConverter> reader(
        UnitIdentifierConverter::create(unit.get(), &info));
    ASSERT_NE(dynamic_cast<UnitIdentifierConverterQV700 *>(reader.get()), nullptr);
    EXPECT_EQ(reader->getExtCode(0), 0x34);
    ASSERT_EQ(unit->modeSense(reader.get(), -1), 0);
    EXPECT_STREQ(info.equipment_id, "");
    EXPECT_EQ(info.ctl[0].ctrl_name_mode, 1);
    EXPECT_STREQ(info.ctl[0].id_front, "FRONT-00");
    EXPECT_STREQ(info.ctl[0].id_rear, "R0");
    EXPECT_EQ(info.ctl[1].ctrl_name_mode, 0);
    EXPECT_STREQ(info.ctl[1].id_front, "CTL1");
    EXPECT_STREQ(info.ctl[1].id_rear, "R1");

    UnitIdentifier set = toWrite();
    std::unique_ptr<UnitIdentifierConverter> writer(
        UnitIdentifierConverter::create(unit.get(), &set));
    ASSERT_EQ(unit->modeSelect(writer.get(), -1), 0);
    EXPECT_EQ(storedBody(kSubpage), identifierPage({{48, hex("F0 58 58 58 58 58 58 58 58")},
                                                    {80, hex("F1 41 42 00 00 00 00 00 00")}}));
}

}  // namespace
