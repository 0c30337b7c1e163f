// Converter framework: construction defaults, binding a unit, page errors,
// the REQUEST SENSE data, the single-page converter and the diagnostic base.
#include <gtest/gtest.h>

#include <memory>

#include "core/param/DiagParam.h"
#include "core/param/DiagnosticConverter.h"
#include "core/param/ModeParam.h"
#include "core/param/ParamReqSense.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"

namespace {

// Two page-3E subpages (03 and 04) whose conversions do nothing, so the default tests see only
// what StructConverter itself supplies.
class TwoPages : public StructConverter {
  public:
    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i == 0 ? 0x03 : 0x04; }
    int paramToStruct(ParamPG **) override { return 0; }
    int structToParam(ParamPG **) override { return 0; }
};

// Returns 7 on read and 9 on write and records the page it was given, so a test can tell which
// override a table call reached. The using declarations keep the base's table overloads visible
// beside these single-page overrides.
class OnePage : public SingleStructConverter {
  public:
    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::SingleStructConverter;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override {
        seen = page;
        return 7;
    }
    int structToParam(ModeParam *page) override {
        seen = page;
        return 9;
    }
    ModeParam *seen = nullptr;
};

// The smallest ModeParam2 that can sit in a page table: no bytes, an empty name and a size of 1.
class Page : public ModeParam2 {
  public:
    Page() : ModeParam2(nullptr, "") {}
    int getSize() const override { return 1; }
};

// A page class derived from Page (a model's page over its family's base).
class ModelPage : public Page {};

// A diagnostic converter of page F2 whose send-diagnostic page is its own member, so a test can
// compare the pointer the base hands back.
class Diag : public DiagnosticConverter {
  public:
    Diag() : DiagnosticConverter(0xF2) {}
    DiagParam *getSendDiag() override { return &page; }
    int paramToStruct(DiagParam *) override { return 0; }
    DiagParam page;
};

// A fresh converter reads sense mode 1, has no request-sense data, unit or revision, and a zero
// error in every slot. The getters that take an index or mode still answer zero whatever they are
// passed.
TEST(StructConverter, NewConverterDefaults) {
    TwoPages c;
    EXPECT_EQ(c.getSenseMode(), 1);
    EXPECT_EQ(c.getReqSense(), nullptr);
    for (int i = 0; i < StructConverter::kMaxPages; ++i) {
        EXPECT_EQ(c.getError(i), 0) << i;
    }
    EXPECT_STREQ(c.getMicroRevision(), "");
    EXPECT_EQ(c.getUnit(), nullptr);
    EXPECT_EQ(c.getLUN(3), 0);
    EXPECT_EQ(c.errorThrough(0, 0x40000), 0);
    EXPECT_EQ(c.setLength(0), 0);
    EXPECT_EQ(c.isSyncCache(), 0);
    EXPECT_EQ(c.getPGCount_Select(), 0);
    ProperInfo info = c.getProperInfo(1, StructConverter::kProperSelect);
    EXPECT_EQ(
        info.proper1 | info.proper2 | info.proper3 | info.proper4 | info.proper5 | info.proper6, 0);
    EXPECT_EQ(c.setSenseMode(2), 0);
    EXPECT_EQ(c.getSenseMode(), 2);
}

// setError ignores indices outside [0, kMaxPages). Index 59 keeps its value and 60 does not, so
// the table here holds 60 slots; out-of-range reads give 0.
TEST(StructConverter, PageErrorsStayInsideTheTable) {
    TwoPages c;
    c.setError(0, 0x40000);
    c.setError(59, 5);
    c.setError(60, 6);
    c.setError(-1, 7);
    EXPECT_EQ(c.getError(0), 0x40000);
    EXPECT_EQ(c.getError(59), 5);
    EXPECT_EQ(c.getError(60), 0);
    EXPECT_EQ(c.getError(-1), 0);
}

TEST(StructConverter, ReqSenseIsOwned) {
    auto c = std::make_unique<TwoPages>();
    // Both buffers are 64 bytes, so the later size check works whichever of the two the converter
    // kept.
    ParamReqSense *first = ParamReqSense::createParamReqSense(Bytes::createBytes(64));
    ParamReqSense *second = ParamReqSense::createParamReqSense(Bytes::createBytes(64));
    c->setReqSense(first);  // the sanitizer reports a leak if either is not deleted
    c->setReqSense(second);
    EXPECT_EQ(c->getReqSense(), second);
    c->setReqSense(second);  // the same data again is kept, not deleted
    EXPECT_EQ(c->getReqSense()->getSize(), 64);
}

// setUnit binds the converter to the unit, so the revision, QV type, device type and port count
// read through the converter match the unit. In these cases portConvert(1) gives 2 for QV type 1
// and 1 for types 2 and 4, while port 3 stays 3. Only the device-type-1 unit reports fibre mode.
TEST(StructConverter, SetUnitBindsTheUnitsRevisionAndModel) {
    struct Case {
        const char *micro;
        int deviceType;
        int qvType;
        const char *revision;
        int fibre;
        int port1;  // portConvert(1)
    } cases[] = {
        {"0410/A", 0, 1, "0410/A", 0, 2},
        {"0510/A", 0, 2, "0510/A", 0, 1},
        {"0712/A01", 1, 4, "0712/A01", 1, 1},
    };
    for (const Case &c : cases) {
        Unit unit;
        unit.setQVType(c.qvType);
        unit.setDeviceType(c.deviceType);
        unit.setMicro(c.micro);
        TwoPages conv;
        conv.setUnit(&unit);
        EXPECT_EQ(conv.getUnit(), &unit);
        EXPECT_STREQ(conv.getMicroRevision(), c.revision);
        EXPECT_EQ(conv.getQVType(), c.qvType) << c.micro;
        EXPECT_EQ(conv.getDeviceType(), c.deviceType);
        EXPECT_EQ(conv.getFibreMode(), c.fibre) << c.micro;
        EXPECT_EQ(conv.getPortCount(), unit.getMaxPort());
        EXPECT_EQ(conv.portConvert(1), c.port1) << c.micro;
        EXPECT_EQ(conv.portConvert(3), 3);
    }
}

TEST(SingleStructConverter, GivesItsPageForAnyIndexAndPassesPageZero) {
    // The four arguments are page, ext bit, subpage and LUN; getPageCode, getExtCode and getLUN
    // ignore their index.
    OnePage c(0x3E, 0, 0x18, 5);
    EXPECT_EQ(c.getPGCount(), 1);
    EXPECT_EQ(c.getPageCode(3), 0x3E);
    EXPECT_EQ(c.getExtCode(7), 0x18);
    EXPECT_EQ(c.getExtBit(0), 0);
    EXPECT_EQ(c.getLUN(0), 5);
    // With two arguments the second is the LUN, and the ext bit and subpage default to 0.
    OnePage g1(0x3B, 2);
    EXPECT_EQ(g1.getExtBit(0), 0);
    EXPECT_EQ(g1.getExtCode(0), 0);
    EXPECT_EQ(g1.getLUN(9), 2);

    Page page;
    ParamPG *pages[StructConverter::kMaxPages] = {&page};
    // Calling through the base reaches the table overload, which passes entry 0 to the single-page
    // override. A null table reaches the override as a null page and still returns 7.
    StructConverter &base = c;
    EXPECT_EQ(base.paramToStruct(pages), 7);
    EXPECT_EQ(c.seen, &page);
    c.seen = nullptr;
    EXPECT_EQ(base.structToParam(pages), 9);
    EXPECT_EQ(c.seen, &page);
    EXPECT_EQ(base.paramToStruct(nullptr), 7);
    EXPECT_EQ(c.seen, nullptr);
}

// pageAs dynamic-casts entry i of the table to T. A class derived from T is accepted. A null
// table, a null entry or an unrelated class all give null.
TEST(ConverterKit, PageAsTakesThePageOfTheClassOrItsModels) {
    Page plain;
    ModelPage model;
    ParamPG *table[] = {&plain, nullptr, &model};
    EXPECT_EQ(pageAs<Page>(table, 0), &plain);
    EXPECT_EQ(pageAs<const Page>(table, 0), &plain);
    EXPECT_EQ(pageAs<Page>(table, 2), &model);
    EXPECT_EQ(pageAs<ModelPage>(table, 0), nullptr);  // the base is not the model
    EXPECT_EQ(pageAs<Page>(table, 1), nullptr);       // an error let through
    EXPECT_EQ(pageAs<DiagParam>(table, 0), nullptr);  // another kind of page
    EXPECT_EQ(pageAs<Page>(nullptr, 0), nullptr);     // no table
}

// exactPageAs accepts only an entry whose dynamic type is T itself, so a model page is refused as
// its base. The single-pointer overload applies the same rule to one page.
TEST(ConverterKit, ExactPageAsTakesOnlyThePageOfTheClassItself) {
    Page plain;
    ModelPage model;
    ParamPG *table[] = {&plain, nullptr, &model};
    EXPECT_EQ(exactPageAs<Page>(table, 0), &plain);
    EXPECT_EQ(exactPageAs<Page>(table, 2), nullptr);  // derived from Page: refused
    EXPECT_EQ(exactPageAs<ModelPage>(table, 2), &model);
    EXPECT_EQ(exactPageAs<Page>(table, 1), nullptr);
    EXPECT_EQ(exactPageAs<Page>(nullptr, 0), nullptr);
    EXPECT_EQ(exactPageAs<ModelPage>(static_cast<ParamPG *>(&model)), &model);
    EXPECT_EQ(exactPageAs<Page>(static_cast<ParamPG *>(nullptr)), nullptr);
}

// A setter's -1 (a field beyond the page the array sent) is an unusable
// reply, 0x40000; every other code passes as it is (258: a value the field
// cannot hold).
TEST(ConverterKit, SetterResultTurnsOnlyMinusOneIntoTheInterfaceCode) {
    const struct {
        int setter;
        int result;
    } cases[] = {{0, 0}, {-1, 0x40000}, {258, 258}, {1, 1}, {-2, -2}, {0x40000, 0x40000}};
    for (const auto &c : cases) {
        EXPECT_EQ(setterResult(c.setter), c.result) << c.setter;
    }
}

// setMicro keeps all eight characters only for a revision of QV type 4. "0651/MXY" and "0510/AB"
// are cut to six characters with types 3 and 2. An empty or null revision gives "" and type -1,
// the value every new Diag starts with.
TEST(DiagnosticConverter, SetMicroKeepsEightCharactersOnlyOnQV700) {
    struct Case {
        const char *micro;
        const char *kept;
        int type;
    } cases[] = {
        {"0712/A01", "0712/A01", 4},
        {"0651/M", "0651/M", 3},
        {"0651/MXY", "0651/M", 3},
        {"0510/AB", "0510/A", 2},
        {"", "", -1},
        {nullptr, "", -1},
    };
    for (const Case &c : cases) {
        Diag d;
        EXPECT_EQ(d.getQVType(), -1);
        d.setMicro(c.micro);
        EXPECT_STREQ(d.getMicroRevision(), c.kept);
        EXPECT_EQ(d.getQVType(), c.type);
    }
    Diag d;
    EXPECT_EQ(d.getPageCode(), 0xF2);
    EXPECT_EQ(d.getLUN(), 0);
    // A new diagnostic converter reads LUN 0 and a separate count of 1.
    EXPECT_EQ(d.getSeparateCount(), 1);
    DiagnosticConverter &base = d;  // the driver calls through the base
    EXPECT_EQ(base.getSendDiag(2), &d.page);
}

}  // namespace
