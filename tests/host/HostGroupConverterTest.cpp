// HostGroupConverter driven as the configuration-file import and the
// all-information read drive it: the class per model, bulk create and delete
// all, modes it does not serve, and single targets outside the page.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/host/HostGroupConverter.h"
#include "features/host/PortCondition.h"
#include "tests/host/HostArray.h"

namespace {

using namespace hosttest;
using hosttest::Bytes;  // not the library's ::Bytes

using HostGroupConverterTest = HostArrayTest;

TEST_F(HostGroupConverterTest, ClassOfEachModel) {
    struct Row {
        const char *model;
        const char *cls;
    };
    const Row rows[] = {{"QV600", "QV600"},   {"QV600H", "QV600H"}, {"QV700", "QV700"},
                        {"QV700H", "QV700H"}, {"QV700S", "QV700"},  {"RE500", "QV600"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.model);
        start(r.model);
        std::unique_ptr<Unit> unit = checkedUnit();
        HGList list;
        std::unique_ptr<HostGroupConverter> conv(
            HostGroupConverter::createHGList(unit.get(), &list));
        const std::string cls = r.cls;
        EXPECT_EQ(dynamic_cast<HostGroupConverterQV700H *>(conv.get()) != nullptr, cls == "QV700H");
        EXPECT_EQ(dynamic_cast<HostGroupConverterQV700 *>(conv.get()) != nullptr,
                  cls.compare(0, 5, "QV700") == 0);
        EXPECT_EQ(dynamic_cast<HostGroupConverterQV600H *>(conv.get()) != nullptr, cls == "QV600H");
        EXPECT_NE(dynamic_cast<HostGroupConverterQV600 *>(conv.get()), nullptr);
        EXPECT_EQ(conv->getMode(), HostGroupConverter::GET_HG_LIST_MODE);
        EXPECT_EQ(conv->getPGCount(), 1);
        EXPECT_EQ(conv->getPageCode(0), 0x3E);
        EXPECT_EQ(conv->getExtBit(0), 1);
        EXPECT_EQ(conv->getExtCode(0), 0x35);
        EXPECT_EQ(conv->getLUN(0), 0);
        // QV700 takes its port and group counts from the unit.
        EXPECT_EQ(conv->getMaxHG(), cls.compare(0, 5, "QV700") == 0 ? unit->getMaxHGCount() : 0);
    }
}

// Bulk create on a QV600H whose port 1 of controller 0 is not mounted: every
// walked entry from the record, the unmounted port left alone, the security
// bytes not written.
TEST_F(HostGroupConverterTest, BulkCreateWritesEveryWalkedEntry) {
    arraysim::ProfileOptions o;
    o.page33Fields = {{1640 + 1, hex("00")}};
    start("QV600H", "", o);
    const HGLayout &l = kQV600HGroups;
    const Bytes before = vendorBody(kHostGroups, l.size,
                                    {{8, hex("0F")},
                                     {l.entryAt(0, 1, 4), hex("01")},
                                     {l.entryAt(0, 1, 4) + 8, ascii("KEPT")},
                                     {l.entryAt(1, 2, 9), hex("01")},
                                     {l.entryAt(1, 2, 9) + 8, ascii("REMOVED")}});
    putPage(kHostGroups, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    UnitCondition cond;
    ASSERT_EQ(getUnitCondition(unit.get(), &cond), 0);

    auto list = std::make_unique<HGList>();
    std::memset(list.get(), 0, sizeof *list);
    list->ctl[0].port[0].security = 0;
    list->ctl[0].port[0].hg[0].valid = 1;
    std::memcpy(list->ctl[0].port[0].hg[0].hgname, "G0", 3);
    list->ctl[0].port[1].hg[4].valid = 0;  // the port is not mounted: kept
    list->ctl[1].port[3].hg[127].valid = 1;
    std::memset(list->ctl[1].port[3].hg[127].hgname, 'N', 17);  // no NUL: 16 written
    std::unique_ptr<HostGroupConverter> conv(
        HostGroupConverter::createHGListCreate(unit.get(), list.get(), &cond));
    ASSERT_EQ(unit->modeSelect(conv.get(), -1), 0);
    EXPECT_EQ(storedBody(kHostGroups),
              patched(before, {{l.entryAt(0, 0, 0), hex("01")},
                               {l.entryAt(0, 0, 0) + 8, ascii("G0")},
                               {l.entryAt(1, 2, 9), hex("00")},
                               {l.entryAt(1, 2, 9) + 8, Bytes(16, 0)},
                               {l.entryAt(1, 3, 127), hex("01")},
                               {l.entryAt(1, 3, 127) + 8, ascii(std::string(16, 'N'))}}));
}

// Delete all on a QV600 clears group 0 too, on ports 0 and 1 of both
// controllers; the security byte and the reserved bytes stay.
TEST_F(HostGroupConverterTest, DeleteAllClearsGroupZero) {
    start("QV600");
    const HGLayout &l = kQV600Groups;
    Bytes before = vendorBody(kHostGroups, l.size, {{8, hex("33")}});
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 2; ++p) {
            for (int g : {0, 1, 127}) {
                const std::size_t e = l.entryAt(c, p, g);
                before = patched(before, {{e, hex("01 AB")}, {e + 8, ascii("NAMENAME")}});
            }
        }
    }
    putPage(kHostGroups, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    std::unique_ptr<HostGroupConverter> conv(HostGroupConverter::createHGAllDelete(unit.get()));
    ASSERT_EQ(unit->modeSelect(conv.get(), -1), 0);
    Bytes want = before;
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 2; ++p) {
            for (int g : {0, 1, 127}) {
                const std::size_t e = l.entryAt(c, p, g);
                want = patched(want, {{e, hex("00")}, {e + 8, Bytes(8, 0)}});
            }
        }
    }
    EXPECT_EQ(storedBody(kHostGroups), want);
}

// A converter asked for what its mode does not serve: 0xFFFE, logged by the
// QV700 classes only, nothing written.
TEST_F(HostGroupConverterTest, ModesItDoesNotServe) {
    for (const char *model : {"QV700", "QV600"}) {
        SCOPED_TRACE(model);
        const bool qv700 = model[2] == '7';
        start(model);
        const Bytes before = vendorBody(kHostGroups, qv700 ? kQV700Groups.size : kQV600Groups.size);
        putPage(kHostGroups, before);
        std::unique_ptr<Unit> unit = checkedUnit();
        HGList list;
        HGConfig config = {"HG"};
        std::unique_ptr<HostGroupConverter> lister(
            HostGroupConverter::createHGList(unit.get(), &list));
        std::unique_ptr<HostGroupConverter> creator(
            HostGroupConverter::createHGCreate(unit.get(), 0, 0, 1, &config));
        forgetLog();
        EXPECT_EQ(unit->modeSelect(lister.get(), -1), 0xFFFE);
        EXPECT_EQ(unit->modeSense(creator.get(), -1), 0xFFFE);
        std::vector<std::string> want;
        if (qv700) {
            want = {" < Return = 0x0000FFFE >: Invalid Parameter : mode = 0",
                    " < Return = 0x0000FFFE >: Invalid Parameter : mode is not "
                    "GET_HG_LIST_MODE, mode = 1"};
        }
        EXPECT_EQ(newLogLines(), want);
        EXPECT_EQ(writes(kHostGroups), 0u);
        EXPECT_EQ(storedBody(kHostGroups), before);
    }
}

// A single target outside the page (a QV700 reporting four ports on the
// two-port layout, a group beyond 127) is refused; it would land in another
// port's entries.
TEST_F(HostGroupConverterTest, TargetsOutsideThePageAreRefused) {
    arraysim::ProfileOptions o;
    o.portsPerController = 4;
    o.page33Fields = {{230, hex("01 2C")}};
    start("QV700", "", o);
    const Bytes before = vendorBody(kHostGroups, kQV700Groups.size);
    putPage(kHostGroups, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_EQ(unit->getMaxPort(), 4);
    const HGConfig config = {"HG"};
    struct Row {
        int ctl, port, hg;
        const char *line;
    };
    const Row rows[] = {{0, 2, 0, "Invalid Parameter : port = 2"},
                        {0, 0, 128, "Invalid Parameter : hgno = 128"},
                        {2, 0, 0, "Invalid Parameter : ctl = 2"},
                        {0, -1, 0, "Invalid Parameter : port = -1"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        for (bool create : {true, false}) {
            std::unique_ptr<HostGroupConverter> conv(
                create
                    ? HostGroupConverter::createHGCreate(unit.get(), r.ctl, r.port, r.hg, &config)
                    : HostGroupConverter::createHGChange(unit.get(), r.ctl, r.port, r.hg, &config));
            forgetLog();
            EXPECT_EQ(unit->modeSelect(conv.get(), -1), 258);
            EXPECT_TRUE(newLogHas(r.line));
        }
    }
    EXPECT_EQ(writes(kHostGroups), 0u);
    EXPECT_EQ(storedBody(kHostGroups), before);
}

}  // namespace
