// The wizard functions against the simulated array: the classes the revision
// chooses, the passes of a write, the test that applies nothing, the model
// gates, the argument checks and the API-log lines.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/wizard/WizardParamConverter.h"
#include "tests/support/TestHome.h"
#include "tests/wizard/WizardArray.h"

namespace {

using vendorpage::Bytes;
using Written = std::vector<std::pair<int, int>>;

class WizardApiTest : public wizardtest::WizardArrayTest {
  protected:
    // A dual array of the model and revision with its wizard pages.
    // layout: the model whose page layout the pages have (0: the array's).
    void startWizard(const std::string &model, const std::string &revision, int layout = 0) {
        startModel(model, revision);
        putWizardPages(layout != 0 ? layout : model.compare(0, 5, "QV600") == 0 ? 3 : 2);
        clear();
        forgetLog();
    }
    // A record as the array holds it now (read with the revision).
    std::unique_ptr<WizardParam> current(const char *revision, int deviceType = 0) {
        auto p = std::make_unique<WizardParam>();
        EXPECT_EQ(QV_GetWizardParam("array1", revision, deviceType, p.get()), 0);
        clear();
        forgetLog();
        return p;
    }
    // The number of new API-log lines holding text.
    int count(const std::string &text) const {
        int n = 0;
        for (const std::string &line : newLogLines()) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::vector<int> syncs() const {
        std::vector<int> out;
        for (int op : opcodes(0)) {
            if (op == 0x35) {
                out.push_back(op);
            }
        }
        return out;
    }
};

// The caller's revision chooses the pages and layouts of a read, whatever
// the unit's model; only revisions from "0600" on check the unit first.
TEST_F(WizardApiTest, GetReadsThePagesOfTheCallersRevision) {
    struct Case {
        const char *model;
        int layout;  // of the pages the array holds
        const char *revision;
        std::vector<int> subpages;
        bool initialized;
    };
    const Case cases[] = {
        {"QV600", 2, "0550/A", {0x03, 0x04, 0x05}, false},
        {"RE500", 2, "3553/A", {0x03, 0x29, 0x2A}, false},
        {"RE500", 2, "0553/A", {0x03, 0x04, 0x05}, false},
        {"RE500", 1, "0409/A", {0x03, 0x04, 0x05}, false},
        {"QV600", 3, "065C/M", {0x03, 0x04, 0x05}, true},
    };
    for (const Case &c : cases) {
        startWizard(c.model, "", c.layout);
        auto p = std::make_unique<WizardParam>();
        EXPECT_EQ(QV_GetWizardParam("array1", c.revision, 0, p.get()), 0) << c.revision;
        EXPECT_EQ(readSubpages(), c.subpages) << c.revision;
        // Only the three wizard pages were asked for, unless the unit was checked.
        const std::size_t reads = commands(0, 0x5A).size();
        if (c.initialized) {
            EXPECT_GT(reads, 3u) << c.revision;
        } else {
            EXPECT_EQ(reads, 3u) << c.revision;
            EXPECT_EQ(opcodes(0).size(), 3u) << c.revision;
        }
        EXPECT_STREQ(p->lan_conf[0].ip_address, "10.0.0.1") << c.revision;
        EXPECT_STREQ(p->lan_conf[1].ip_address, "10.0.0.2") << c.revision;
        EXPECT_EQ(count("QV_GetWizardParam"), 2) << c.revision;
    }
}

// A write on a newer microprogram checks the whole record first (check-only
// and all-check bits), then synchronises the cache and writes.
TEST_F(WizardApiTest, SetRunsTheCheckAllPassOnNewerMicroprograms) {
    struct Case {
        const char *model;
        const char *revision;
        bool checkAll;
    };
    const Case cases[] = {
        {"RE500", "0550/A", false},
        {"RE500", "055K/A", true},
        {"QV600", "0677/A", true},
        {"QV600", "0660/A", false},
    };
    for (const Case &c : cases) {
        startWizard(c.model, c.revision);
        auto p = current(c.revision);
        std::strcpy(p->lan_conf[1].ip_address, "10.0.0.7");
        EXPECT_EQ(QV_SetWizardParam("array1", p.get(), c.revision, 0), 0) << c.revision;
        Written want;
        if (c.checkAll) {
            want = {{0x03, 0x60}, {0x04, 0x70}, {0x05, 0x70}};
        }
        want.insert(want.end(), {{0x03, 0x20}, {0x04, 0x20}, {0x05, 0x20}});
        EXPECT_EQ(writtenPages(), want) << c.revision;
        // One cache synchronisation, after the check-all pass and before the write.
        std::vector<int> ops = opcodes(0);
        std::vector<int> selects;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i] == 0x35 || ops[i] == 0x55) {
                selects.push_back(ops[i]);
            }
        }
        std::vector<int> order(c.checkAll ? 3 : 0, 0x55);
        order.push_back(0x35);
        order.insert(order.end(), 3, 0x55);
        EXPECT_EQ(selects, order) << c.revision;
        // The write pass was applied: the array holds the record's LAN address.
        const std::size_t lan = c.model[0] == 'Q' ? 88 : 2152;
        EXPECT_EQ(vendorpage::hexAt(storedBody(0x05), lan, 4), "0A 00 00 07") << c.revision;
        EXPECT_EQ(sim_->violations(0), std::vector<std::string>()) << c.revision;
    }
}

// The caller's record is only read: a target-ID mode other than 0, 64 and
// 128 is written as single mode (no mapping bit, no multi-target bit), and
// the record keeps the mode it was given.
TEST_F(WizardApiTest, SetLeavesTheCallersRecordAsItWas) {
    startWizard("RE500", "0550/A");
    auto p = current("0550/A");
    // Mapping mode first: both mode bits set on each controller page.
    p->target_id[0].target_id_mode = 64;
    p->target_id[1].target_id_mode = 64;
    ASSERT_EQ(QV_SetWizardParam("array1", p.get(), "0550/A", 0), 0) << apilog();
    for (int subpage : {0x04, 0x05}) {
        const Bytes page = storedBody(subpage);
        ASSERT_GT(page.size(), 24u);
        EXPECT_EQ(page[8] & 0x40, 0x40) << subpage;
        EXPECT_EQ(page[24] & 0x80, 0x80) << subpage;
    }
    p->target_id[0].target_id_mode = 5;
    p->target_id[1].target_id_mode = -7;
    const auto given = std::make_unique<WizardParam>(*p);
    ASSERT_EQ(QV_SetWizardParam("array1", p.get(), "0550/A", 0), 0) << apilog();
    EXPECT_EQ(std::memcmp(p.get(), given.get(), sizeof(WizardParam)), 0);
    EXPECT_EQ(p->target_id[0].target_id_mode, 5);
    EXPECT_EQ(p->target_id[1].target_id_mode, -7);
    for (int subpage : {0x04, 0x05}) {
        const Bytes page = storedBody(subpage);
        ASSERT_GT(page.size(), 24u);
        EXPECT_EQ(page[8] & 0x40, 0) << subpage;
        EXPECT_EQ(page[24] & 0x80, 0) << subpage;
    }
}

TEST_F(WizardApiTest, RefusedCheckAllPassWritesNothing) {
    startWizard("RE500", "055K/A");
    auto p = current("055K/A");
    sim_->inject(
        0, arraysim::Fault::checkCondition(0x05, 0x26, 0x00).forOpcode(0x55).forPage(0x3E, 0x04));
    EXPECT_NE(QV_SetWizardParam("array1", p.get(), "055K/A", 0), 0);
    EXPECT_EQ(writtenPages(), (Written{{0x03, 0x60}, {0x04, 0x70}}));
    EXPECT_TRUE(syncs().empty());
}

TEST_F(WizardApiTest, CacheSynchronisationThatReportsTheControllerReadyIsAccepted) {
    startWizard("RE500", "0550/A");
    auto p = current("0550/A");
    sim_->inject(0, arraysim::Fault::notReady29501().forOpcode(0x35));
    EXPECT_EQ(QV_SetWizardParam("array1", p.get(), "0550/A", 0), 0);
    EXPECT_EQ(writtenPages().size(), 3u);
}

// A test sends the pages with the check-only bit and applies nothing.
TEST_F(WizardApiTest, TestChecksEveryPageAndAppliesNothing) {
    for (const char *model : {"RE500", "QV600"}) {
        const char *revision = model[0] == 'R' ? "055K/A" : "0677/A";
        startWizard(model, revision);
        auto p = current(revision);
        std::strcpy(p->lan_conf[1].ip_address, "10.9.9.9");
        const Bytes before = storedBody(0x05);
        EXPECT_EQ(QV_TestWizardParam("array1", p.get(), revision, 0), 0) << model;
        EXPECT_EQ(writtenPages(), (Written{{0x03, 0x60}, {0x04, 0x60}, {0x05, 0x60}})) << model;
        EXPECT_TRUE(syncs().empty()) << model;
        EXPECT_EQ(storedBody(0x05), before) << model;
    }
}

TEST_F(WizardApiTest, QV600HWithoutAStartupModeIsRefusedBeforeAnyPage) {
    startWizard("QV600H", "");
    auto p = std::make_unique<WizardParam>();
    p->dual_conf.startup_attr = 0;
    EXPECT_EQ(QV_TestWizardParam("array1", p.get(), "065C/M", 1), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetWizardParam("array1", p.get(), "065C/M", 1), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(readSubpages().empty());
    EXPECT_TRUE(writes().empty());
}

// A revision of another model than the unit's is refused before any exchange.
TEST_F(WizardApiTest, WriteWithAnotherModelsRevisionIsRefused) {
    struct Case {
        const char *model;
        const char *revision;
    };
    const Case cases[] = {{"RE500", "0650"}, {"QV600", "0550/A"}, {"RE500", "0"}, {"RE500", ""}};
    for (const Case &c : cases) {
        startWizard(c.model, "");
        auto p = std::make_unique<WizardParam>();
        EXPECT_EQ(QV_SetWizardParam("array1", p.get(), c.revision, 0), QV_ERR_INVALID_PARAMETER)
            << c.revision;
        EXPECT_EQ(QV_TestWizardParam("array1", p.get(), c.revision, 0), QV_ERR_INVALID_PARAMETER)
            << c.revision;
        EXPECT_TRUE(dialogues(0).empty()) << c.revision;
        EXPECT_EQ(count(std::string("Invalid Parameter : revision = ") + c.revision), 2)
            << c.revision;
    }
}

TEST_F(WizardApiTest, NullArgumentsAndTheirMessages) {
    startWizard("RE500", "");
    auto p = std::make_unique<WizardParam>();
    WZTargetId tid[2];
    NowWZParameter now;
    struct Case {
        const char *function;
        int rc;
        const char *message;  // nullptr: no error line
    };
    const Case cases[] = {
        {"QV_GetWizardParam", QV_GetWizardParam("array1", "0550", 0, nullptr), nullptr},
        {"QV_SetWizardParam", QV_SetWizardParam("array1", nullptr, "0550", 0), nullptr},
        {"QV_TestWizardParam", QV_TestWizardParam("array1", nullptr, "0550", 0),
         "Parameter Error : param = NULL"},
        {"QV_GetWizardParam", QV_GetWizardParam("array1", nullptr, 0, p.get()),
         "Invalid Parameter : revision = NULL"},
        {"QV_SetWizardParam", QV_SetWizardParam("array1", p.get(), nullptr, 0),
         "Invalid Parameter : revision = NULL"},
        {"QV_WZTargetIdImport", QV_WZTargetIdImport("array1", nullptr, "0550", 0, &tid[0], &tid[1]),
         "Invalid Parameter : path = NULL"},
        {"QV_WZTargetIdImport", QV_WZTargetIdImport("array1", "x", "0550", 0, &tid[0], nullptr),
         "Invalid Parameter : target_id1 = NULL"},
        {"QV_GetNowWZParam", QV_GetNowWZParam("array1", -1, nullptr),
         "Invalid Parameter : param = NULL"},
        {"QV_SetNowWZParam", QV_SetNowWZParam("array1", -1, nullptr),
         "Invalid Parameter : param = NULL"},
    };
    (void)now;
    const std::vector<std::string> lines = newLogLines();
    std::size_t at = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(c.rc, QV_ERR_INVALID_PARAMETER) << c.function;
        // entry line, the error line when there is one, exit line
        ASSERT_LT(at, lines.size());
        EXPECT_NE(lines[at].find(c.function), std::string::npos) << lines[at];
        ++at;
        if (c.message != nullptr) {
            ASSERT_LT(at, lines.size());
            EXPECT_NE(lines[at].find(c.message), std::string::npos) << lines[at];
            ++at;
        }
        ASSERT_LT(at, lines.size());
        EXPECT_NE(lines[at].find(c.function), std::string::npos) << lines[at];
        ++at;
    }
    EXPECT_EQ(at, lines.size());
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(WizardApiTest, ModelGates) {
    auto p = std::make_unique<WizardParam>();
    WZTargetId tid[2];
    NowWZParameter now{};
    startWizard("QV700", "");
    EXPECT_EQ(QV_GetWizardParam("array1", "0712/A01", 0, p.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetWizardParam("array1", p.get(), "0712/A01", 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_TestWizardParam("array1", p.get(), "0712/A01", 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(count("Unsupported Device : device = 4"), 3);
    EXPECT_EQ(QV_GetNowWZParam("array1", -1, &now), QV_ERR_UNSUPPORTED_DEVICE);
    startWizard("QV600", "");
    EXPECT_EQ(QV_WZTargetIdImport("array1", "x", "065C/M", 0, &tid[0], &tid[1]),
              QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_GetNowWZParam("array1", -1, &now), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetNowWZParam("array1", 0, &now), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(count("Unsupported Device"), 0);
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(WizardApiTest, CurrentSettingsFromTheControllerAsked) {
    startWizard("RE500", "");
    arraysim::PageBuilder b(86);
    b.u8(0, 0x3E).u16(1, 86 - 3).u8(3, 0x18).text(76, "CTLNAME", 8, 0);
    putPage(0x18, b.data());
    NowWZParameter now{};
    EXPECT_EQ(QV_GetNowWZParam("array1", 1, &now), 0);
    EXPECT_STREQ(now.ctrl_id.id_front, "CTLNAME");
    bool read1 = false;
    for (const arraysim::Dialogue &d : dialogues(1)) {
        read1 = read1 || (d.cdb.size() > 3 && d.cdb[0] == 0x5A && d.cdb[3] == 0x18);
    }
    EXPECT_TRUE(read1);
    EXPECT_TRUE(readSubpages(0).empty() || readSubpages(0) != std::vector<int>{0x18});
    std::strcpy(now.ctrl_id.id_front, "NEWNAME");
    EXPECT_EQ(QV_SetNowWZParam("array1", 1, &now), 0);
    EXPECT_EQ(count("QV_GetNowWZParam"), 2);
    EXPECT_EQ(count("QV_SetNowWZParam"), 2);
}

// The target-ID import reads the file only: fibre mode from the third
// character of the revision, 128 LUs in the 128-LU mode of a RE500.
TEST_F(WizardApiTest, TargetIdImportFollowsTheRevision) {
    const std::string head =
        "Information file for Target ID configuration\nS-TID,M-LUN : NO\nM-TID,M-LUN : YES\n"
        "Data\nNo Port TID H-LUN LUN\n";
    struct Case {
        const char *revision;
        std::string data;
        int rc;
    };
    const Case cases[] = {
        {"0553/A", "0a -- 1 2\n", 0},     {"0503/A", "0a -- 1 2\n", 261},
        {"0503/A", "0a 3 1 2\n", 0},      {"3553/A", "0a -- 1 100\n", 0},
        {"0553/A", "0a -- 1 100\n", 261},
    };
    startWizard("RE500", "");
    testsupport::TempDir dir;
    const std::string path = dir.file("tid.txt");
    for (const Case &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path, head + c.data));
        WZTargetId tid[2];
        forgetLog();
        EXPECT_EQ(QV_WZTargetIdImport("array1", path.c_str(), c.revision, 0, &tid[0], &tid[1]),
                  c.rc)
            << c.revision << " " << c.data;
        EXPECT_EQ(count("QV_WZTargetIdImport"), 2);
    }
    EXPECT_TRUE(dialogues(0).empty());
}

// An export read through the unit: one failed controller page is let
// through, both failing give the controller-1 page's error.
TEST_F(WizardApiTest, ExportReadThroughTheUnit) {
    struct Case {
        std::vector<int> failing;
        int rc;  // 0: success, else the controller-1 page's code
        const char *lan0;
        const char *lan1;
    };
    const Case cases[] = {
        {{}, 0, "10.0.1.1", "10.0.1.2"},
        {{0x0A}, 0, "10.0.1.2", "10.0.1.2"},
        {{0x0B}, 0, "10.0.1.1", "10.0.1.1"},
        {{0x0A, 0x0B}, 1, "", ""},
    };
    for (const Case &c : cases) {
        startWizard("RE500", "");
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_NE(unit, nullptr);
        for (int subpage : c.failing) {
            // different sense per page: 5/24/00 on 0A, 5/26/00 on 0B
            sim_->inject(0,
                         arraysim::Fault::checkCondition(0x05, subpage == 0x0A ? 0x24 : 0x26, 0x00)
                             .forPage(0x3E, subpage));
        }
        auto p = std::make_unique<WizardParam>();
        std::unique_ptr<WizardParamConverter> conv(WizardParamConverter::create(
            unit.get(), p.get(), 1, WizardParamConverter::kExport, nullptr));
        const int rc = unit->modeSense(conv.get(), -1);
        if (c.rc == 0) {
            EXPECT_EQ(rc, 0);
            EXPECT_STREQ(p->lan_conf[0].ip_address, c.lan0);
            EXPECT_STREQ(p->lan_conf[1].ip_address, c.lan1);
        } else {
            // the controller-1 page's error is the result (not the controller-0 page's)
            EXPECT_NE(rc, 0);
            EXPECT_EQ(conv->getControllerError(1), 0);
            EXPECT_NE(conv->getControllerError(0), 0);
            EXPECT_NE(rc, conv->getControllerError(0));
        }
        EXPECT_EQ(readSubpages(), (std::vector<int>{0x09, 0x0A, 0x0B}));
    }
}

}  // namespace
