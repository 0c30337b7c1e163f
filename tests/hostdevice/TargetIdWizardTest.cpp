// The setup wizard's target-ID parsers under TargetIdConverter, over pages
// built from the byte tables: 3E/29 (128-LU mode: mode bits at byte 8 bit 6
// and port configuration bit 7 at 24 + 1056p, target map at 36 + 1056p, LU
// of target t at 40 + 1056p + t, mapping at 56 + 1056p + 64t + l below host
// LUN 64 and 2168 + 1024p + 64t + (l - 64) above) and 3E/04 in its base
// layout (target map at 28 + 1056p). No array is involved: the wizard's
// converters exchange the pages themselves.
#include <cstring>
#include <memory>
#include <string>

#include "features/host/TargetIdConverter.h"
#include "features/host/TargetIdParser.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E29.h"
#include "tests/hostdevice/TargetIdArray.h"
#include "tests/support/PageImage.h"

namespace {

using hostdevicetest::emptyRecord;
using hostdevicetest::garbageRecord;
using pagetest::body;
using pagetest::group2;
using pagetest::hex;

// A wizard-style converter: its own model type, ports and LU count.
class WizardConverter : public TargetIdConverter {
  public:
    WizardConverter(int modelType, int ports, int luCount) {
        qvType = modelType;
        portCount = ports;
        fibreMode = 0;
        setMaxLU(luCount);
    }
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x29; }
    using TargetIdConverter::paramToStruct;
    using TargetIdConverter::structToParam;
    int paramToStruct(ParamPG **) override { return 0; }
    int structToParam(ParamPG **) override { return 0; }

    // The record and the parser (both borrowed) of the next conversion.
    void bind(TargetId *record, TargetIdParser *parser) {
        setRecord(record);
        setParser(parser);
    }
};

std::unique_ptr<ModeParam3E29> page3E29(std::initializer_list<pagetest::Patch> patches) {
    return std::unique_ptr<ModeParam3E29>(
        ModeParam3E29::createModeParam3E29(group2(body(4548, patches)), "350M/A"));
}

int at(const ModeParam *page, int offset) {
    return page->getBody()->get(offset);
}

// Mapping mode from byte 8 alone; every target read (no map consulted),
// host LUNs 64-127 from the second area.
TEST(TargetIdWizardTest, Read128LUPage) {
    auto page = page3E29({{8, hex("40")}, {120, hex("11")}, {2232, hex("12")}});
    std::unique_ptr<TargetIdParserWizardRE500Ex> parser(
        TargetIdParserWizardRE500Ex::createTargetIdParserWizard(page.get(), 0));
    WizardConverter conv(2, 2, 128);
    TargetId record = garbageRecord();
    conv.bind(&record, parser.get());
    ASSERT_EQ(conv.paramToStruct(), 0);
    EXPECT_EQ(record.target_id_mode, 64);
    EXPECT_EQ(record.target_config[0].mapping[1].lun[0], 0x11);
    EXPECT_EQ(record.target_config[0].mapping[1].lun[64], 0x12);
    EXPECT_EQ(record.target_config[0].mapping[1].lun[1], 0);
    EXPECT_EQ(record.target_config[2].mapping[0].lun[0], 255) << "port 2 is not walked";
    EXPECT_EQ(record.target_config[0].single, 255);

    // Multi from port 0's configuration byte.
    auto multi = page3E29({{24, hex("80")}, {1092, hex("00 05")}, {1096, hex("03 09 04")}});
    std::unique_ptr<TargetIdParserWizardRE500Ex> multiParser(
        TargetIdParserWizardRE500Ex::createTargetIdParserWizard(multi.get(), 0));
    conv.setParser(multiParser.get());
    ASSERT_EQ(conv.paramToStruct(), 0);
    EXPECT_EQ(record.target_id_mode, 128);
    EXPECT_EQ(record.target_config[1].multi[0], 3);
    EXPECT_EQ(record.target_config[1].multi[1], 255);
    EXPECT_EQ(record.target_config[1].multi[2], 4);
}

// A wizard parser takes any mode: 255 writes single mode (both mode bits
// cleared), and the caller's record stays as it was, mode 255 included.
TEST(TargetIdWizardTest, UnknownModeWritesSingle) {
    auto page =
        page3E29({{8, hex("41")}, {24, hex("81")}, {1080, hex("80")}, {1092, hex("FF FF")}});
    std::unique_ptr<TargetIdParserWizardRE500Ex> parser(
        TargetIdParserWizardRE500Ex::createTargetIdParserWizard(page.get(), 0));
    WizardConverter conv(2, 2, 128);
    TargetId record = emptyRecord(255);
    record.target_config[1].single = 2;
    const TargetId given = record;
    conv.bind(&record, parser.get());
    ASSERT_EQ(conv.structToParam(), 0);
    EXPECT_EQ(std::memcmp(&record, &given, sizeof record), 0);
    EXPECT_EQ(record.target_id_mode, 255);
    EXPECT_EQ(at(page.get(), 8), 0x01);
    EXPECT_EQ(at(page.get(), 24), 0x01);
    EXPECT_EQ(at(page.get(), 1080), 0x00);
    EXPECT_EQ(at(page.get(), 1092), 0x00);
    EXPECT_EQ(at(page.get(), 1093), 0x04);
    EXPECT_EQ(at(page.get(), 36), 0x00) << "port 0 has no target";
    EXPECT_EQ(at(page.get(), 40), 0xFF);
}

// The generic 3E/04 parser converts ports by device type (3: record ports 0
// and 1 are page ports 2 and 3, port 2 ends the walk) and sets the multi bit
// of all four ports.
TEST(TargetIdWizardTest, GenericPageConvertsPorts) {
    std::unique_ptr<ModeParam3E04> page(ModeParam3E04::createModeParam3E04(
        group2(body(4548, {{2136, hex("80")}, {2140, hex("00 02")}, {2153, hex("07")}})),
        "0712/A01"));
    std::unique_ptr<TargetIdParserWizard> parser(
        TargetIdParserWizard::createTargetIdParserWizard(page.get(), 3));
    WizardConverter conv(1, 4, 64);
    TargetId record = garbageRecord();
    conv.bind(&record, parser.get());
    ASSERT_EQ(conv.paramToStruct(), 0);
    EXPECT_EQ(record.target_id_mode, 128);
    EXPECT_EQ(record.target_config[0].multi[1], 7);
    EXPECT_EQ(record.target_config[0].multi[0], 255);
    EXPECT_EQ(record.target_config[1].multi[1], 255);

    TargetId mapping = emptyRecord(64);
    mapping.target_config[1].mapping[0].lun[5] = 6;
    conv.setRecord(&mapping);
    ASSERT_EQ(conv.structToParam(), 0);
    EXPECT_EQ(at(page.get(), 8) & 0x40, 0x40);
    for (int port = 0; port < 4; ++port)
        EXPECT_EQ(at(page.get(), 24 + 1056 * port) & 0x80, 0x80) << port;
    EXPECT_EQ(at(page.get(), 3229), 6);                               // page port 3, t 0, l 5
    EXPECT_EQ(at(page.get(), 3208), 0);                               // its LU byte: target 0
    EXPECT_EQ(at(page.get(), 3196) * 256 + at(page.get(), 3197), 1);  // map: target 0
    EXPECT_EQ(at(page.get(), 2153), 0xFF) << "page port 2 cleared";
    EXPECT_EQ(at(page.get(), 2140) * 256 + at(page.get(), 2141), 0);
}

}  // namespace
