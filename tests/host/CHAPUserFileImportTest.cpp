// The CHAP-user file importer against a simulated dual QV700 whose iSCSI
// ports are 0A and 1A: the port pre-scan, the sections, the add mode, user
// names, secrets and targets (by name and by number), "<Port ALL>", and that
// no secret reaches a log. The importer runs under the configuration-file
// lock, as the file function runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/CHAPUserFileImport.h"
#include "setup/MicroCheck.h"
#include "tests/host/iSCSISlotArray.h"

namespace chapuserfiletest {
namespace {

using namespace iscsitest;
using iscsitest::Bytes;
using testsupport::writeFile;

constexpr char kSecret[] = "abcdefghijkl";

// Target t's entry: control at 40 + 704 t (0x01 defined), name at +96.
Bytes targets(std::initializer_list<std::pair<int, const char *>> defined) {
    Bytes body = vendorBody(0x90, kTargetPageSize);
    for (const auto &d : defined) {
        const std::size_t at = 40 + 704 * static_cast<std::size_t>(d.first);
        body[at] = 0x01;
        const Bytes name = ascii(d.second);
        std::copy(name.begin(), name.end(), body.begin() + static_cast<long>(at + 96));
    }
    return body;
}

// Port 0A: users user-a (slot 0) and user-c (slot 2); slot 1 free.
Bytes chapPage0A() {
    return vendorBody(0x8E, kCHAPUserPageSize,
                      {{8, hex("81")},
                       {34, hex("00 02")},
                       {48, hex("01")},
                       {176, ascii("user-a")},
                       {432, hex("80")},
                       {816, hex("01")},
                       {944, ascii("user-c")}});
}

class CHAPUserFileImportTest : public ISCSISlotArrayTest {
  protected:
    void SetUp() override {
        ISCSISlotArrayTest::SetUp();
        start(qv700("QV700", {{{3, 1, -1, -1}, {3, 1, -1, -1}}}));
        // 0A: targets 0 "default", 2 "5", 3 "three", 5 "five"; 1A: 0 "default", 3 "t3".
        putTargets(0, 0, targets({{0, "default"}, {2, "5"}, {3, "three"}, {5, "five"}}));
        putTargets(1, 0, targets({{0, "default"}, {3, "t3"}}));
        putPortPage(0x8E, 0, 0, chapPage0A());
        putPortPage(0x8E, 1, 0, vendorBody(0x8E, kCHAPUserPageSize, {{8, hex("81")}}));
        record_ = zeroedRecord<QViSCSICHAPUserInformationAll>();
    }

    // The import of text, as the file function runs it.
    int run(const std::string &text) {
        const std::string path = homeFile("chap.txt");
        EXPECT_TRUE(writeFile(path, text));
        std::memset(record_.get(), 0, sizeof *record_);
        std::unique_ptr<Unit> unit = arrayUnit();
        const int rc = QV_Initialize(unit.get(), -1);
        if (rc != 0) {
            return rc;
        }
        forgetLog();
        ThreadLock lock(LOCK_CONFFILE);
        lock.lock();
        std::unique_ptr<QViSCSICHAPUserFileImport> in(
            QViSCSICHAPUserFileImport::create(unit.get(), record_.get()));
        return in->getParamData(path.c_str());
    }

    const QViSCSICHAPUserInfo &user(int ctl, int port, int slot) const {
        return record_->ctl[ctl].port[port].user[slot];
    }
    static std::string bitmapHead(const QViSCSICHAPUserInfo &u) {
        return toHex(Bytes(u.target_bitmap, u.target_bitmap + 2));
    }
    void expectFails(const std::string &text, int rc, const std::string &message,
                     const std::string &trace = "") {
        EXPECT_EQ(run(text), rc) << text;
        EXPECT_TRUE(newLogHas(errorLine(rc, message))) << message << "\n" << apilog();
        if (!trace.empty()) {
            EXPECT_TRUE(newLogHas(trace)) << trace << "\n" << apilog();
        }
    }

    std::unique_ptr<QViSCSICHAPUserInformationAll> record_;
};

TEST_F(CHAPUserFileImportTest, SectionsForEachISCSIPort) {
    ASSERT_EQ(run("# users of both ports\n"
                  "lines before the start are ignored\n"
                  "<CHAP User>\n"
                  "<Port 0A>\n"
                  "alice,abcdefghijkl,default,3\n"
                  "\t# an indented comment\n"
                  "\n"
                  "bob,abcdefghijklmnop\r\n"
                  "<Port 1A>\n"
                  "carol,abcdefghijkl,,t3,\n"
                  "<END>\n"
                  "ignored,after,the,end\n"),
              0)
        << apilog();
    EXPECT_STREQ(user(0, 0, 0).user_name, "alice");
    EXPECT_STREQ(user(0, 0, 0).secret, kSecret);
    EXPECT_EQ(user(0, 0, 0).ctrl_flag, 3);
    EXPECT_EQ(bitmapHead(user(0, 0, 0)), "09 00");  // targets 0 and 3
    EXPECT_STREQ(user(0, 0, 1).user_name, "bob");
    EXPECT_STREQ(user(0, 0, 1).secret, "abcdefghijklmnop");
    EXPECT_EQ(bitmapHead(user(0, 0, 1)), "00 00");
    // Without "<Add CHAP User>" every other slot is deleted, on every port.
    EXPECT_EQ(user(0, 0, 2).ctrl_flag, 2);
    EXPECT_EQ(user(0, 1, 0).ctrl_flag, 2);
    EXPECT_STREQ(user(1, 0, 0).user_name, "carol");
    EXPECT_EQ(bitmapHead(user(1, 0, 0)), "08 00");
    EXPECT_EQ(user(1, 0, 1).ctrl_flag, 2);
}

TEST_F(CHAPUserFileImportTest, PortSectionsMustBeTheArraysISCSIPorts) {
    const std::string user = "alice,abcdefghijkl\n";
    expectFails("<CHAP User>\n<Port 0A>\n" + user + "<END>\n", 1328,
                "A mounting state with subsystem is different.",
                "subsystem mount status = 0x00000011, file mount status = 0x00000001");
    expectFails(
        "<CHAP User>\n<Port 0A>\n" + user + "<Port 0B>\n" + user + "<Port 1A>\n" + user + "<END>\n",
        1328, "A mounting state with subsystem is different.",
        "subsystem mount status = 0x00000011, file mount status = 0x00000013");
    expectFails(
        "<CHAP User>\n<Port 0A>\n" + user + "<Port 0A>\n" + user + "<Port 1A>\n" + "<END>\n", 1328,
        "The same information on CHAP User overlaps.", "iSCSI Port Separator = <Port 0A>");
    expectFails("<CHAP User>\n<Port ALL>\n" + user + "<Port 1A>\n" + user + "<END>\n", 1328,
                "The same information on CHAP User overlaps.", "iSCSI Port Separator = <Port 1A>");
    // Structure: start and end marks, a separator before the start, an
    // unknown separator, a user line before any separator.
    expectFails("<Port 0A>\n" + user + "<END>\n", 261,
                "\"<CHAP User>\" is not found. \"<Port \" is found.");
    expectFails("<Port ALL>\n", 261, "\"<CHAP User>\" is not found. \"<Port \" is found.");
    expectFails("nothing here\n", 261, "\"<CHAP User>\" is not found.");
    expectFails("<CHAP User>\n<Port ALL>\n" + user, 261, "\"<END>\" is not found.");
    expectFails("<CHAP User>\n<Port 2A>\n<Port ALL>\n" + user + "<END>\n", 1095,
                "There is no port separator.", "Port separator = <Port 2A>");
    expectFails("<CHAP User>\n" + user + "<Port ALL>\n<END>\n", 1095, "There is no port separator.",
                "Port separator = alice");

    // A separator that does not begin in the first column is not one: before
    // the start it is ignored, in a section it is a user line without secret.
    EXPECT_EQ(run("  <Port 0B>\n<CHAP User>\n<Port ALL>\n" + user + "<END>\n"), 0) << apilog();
    expectFails("<CHAP User>\n<Port ALL>\n" + user + "  <Port 0B>\n<END>\n", 1091,
                "There is no secret.");
}

TEST_F(CHAPUserFileImportTest, AddModeKeepsTheExistingUsers) {
    ASSERT_EQ(run("<CHAP User>\n<Port 0A>\n<Add CHAP User>\nalice,abcdefghijkl\nbob,"
                  "abcdefghijkl\n<Port 1A>\ncarol,abcdefghijkl\n<END>\n"),
              0)
        << apilog();
    // The stored users are written back with an empty secret (kept as stored).
    EXPECT_STREQ(user(0, 0, 0).user_name, "user-a");
    EXPECT_EQ(user(0, 0, 0).ctrl_flag, 3);
    EXPECT_STREQ(user(0, 0, 0).secret, "");
    EXPECT_STREQ(user(0, 0, 2).user_name, "user-c");
    EXPECT_EQ(user(0, 0, 2).ctrl_flag, 3);
    // The file's users fill the free slots.
    EXPECT_STREQ(user(0, 0, 1).user_name, "alice");
    EXPECT_STREQ(user(0, 0, 1).secret, kSecret);
    EXPECT_STREQ(user(0, 0, 3).user_name, "bob");
    EXPECT_EQ(user(0, 0, 4).ctrl_flag, 2);
    // Port 1A does not add: its file user from slot 0.
    EXPECT_STREQ(user(1, 0, 0).user_name, "carol");

    // Without the add line the stored users are deleted.
    ASSERT_EQ(run("<CHAP User>\n<Port ALL>\nalice,abcdefghijkl\n<END>\n"), 0);
    EXPECT_STREQ(user(0, 0, 0).user_name, "alice");
    EXPECT_EQ(user(0, 0, 2).ctrl_flag, 2);
}

TEST_F(CHAPUserFileImportTest, UserNamesSecretsAndTargets) {
    const std::string head = "<CHAP User>\n<Port 0A>\n";
    const std::string tail = "<Port 1A>\n<END>\n";
    expectFails(head + "alice\n" + tail, 1091, "There is no secret.");
    expectFails(head + "alice,abcdefghijk\n" + tail, 1091, "CTL = 0, Port = 0, Secret length = 11");
    expectFails(head + "alice,\n" + tail, 1091, "CTL = 0, Port = 0, Secret length = 0");
    expectFails(head + ",,,,\n" + tail, 1090, "CTL = 0, Port = 0, UserName = , length = 0");
    expectFails(head + std::string(257, 'n') + ",abcdefghijkl\n" + tail, 1090,
                "CTL = 0, Port = 0, UserName = " + std::string(64, 'n') + ", length = 257");
    expectFails(head + "alice,abcdefghijkl," + std::string(33, 't') + "\n" + tail, 1092,
                "CTL = 0, Port = 0, Alias = " + std::string(32, 't') + ", length = 33");
    expectFails(head + "alice,abcdefghijkl,3a\n" + tail, 1098,
                "Target is not defined or target number is invalid.",
                "CTL = 0, Port = 0, target num = 3a");
    expectFails(head + "alice,abcdefghijkl,4\n" + tail, 1098, "Target is not defined.",
                "CTL = 0, Port = 0, target num = 4");

    // By number, by name, and a name made of a digit before the number.
    ASSERT_EQ(
        run(head + "alice,abcdefghijkl,3\nbob,abcdefghijkl,five\ncarol,abcdefghijkl,5\n" + tail), 0)
        << apilog();
    EXPECT_EQ(bitmapHead(user(0, 0, 0)), "08 00");  // target 3
    EXPECT_EQ(bitmapHead(user(0, 0, 1)), "20 00");  // target 5
    EXPECT_EQ(bitmapHead(user(0, 0, 2)), "04 00");  // target 2, named "5"
}

TEST_F(CHAPUserFileImportTest, AllPortsResolveOnEveryPort) {
    ASSERT_EQ(run("<CHAP User>\n<Port ALL>\nalice,abcdefghijkl,default,3\n<END>\n"), 0) << apilog();
    for (int c = 0; c < 2; ++c) {
        EXPECT_STREQ(user(c, 0, 0).user_name, "alice");
        EXPECT_STREQ(user(c, 0, 0).secret, kSecret);
        EXPECT_EQ(bitmapHead(user(c, 0, 0)), "09 00");
    }
    // "three" names a target of 0A only.
    expectFails("<CHAP User>\n<Port ALL>\nalice,abcdefghijkl,three\n<END>\n", 1098,
                "Target is not defined or target number is invalid.",
                "CTL = 1, Port = 0, target num = three");
}

TEST_F(CHAPUserFileImportTest, NoSecretReachesALog) {
    const std::string head = "<CHAP User>\n<Port ALL>\n";
    EXPECT_EQ(run(head + "alice," + kSecret + "\n<END>\n"), 0);
    EXPECT_EQ(run(head + "alice," + kSecret + "0123456789abcdefghijklm\n<END>\n"), 1091);
    EXPECT_EQ(run(head + kSecret + "\n<END>\n"), 1091);
    // A physical line over 10,000 characters is refused whole.
    EXPECT_EQ(run(head + "alice," + kSecret + "," + std::string(10000, 'x') + "\n<END>\n"), 261);
    EXPECT_EQ(apilog().find(kSecret), std::string::npos) << apilog();
    EXPECT_EQ(svplog().find(kSecret), std::string::npos);
}

TEST_F(CHAPUserFileImportTest, OnlyTheQV700FamilyHasAnImporter) {
    Unit other;
    other.setQVType(QV_TYPE_QV600);
    EXPECT_THROW(QViSCSICHAPUserFileImport::create(&other, record_.get()), MemoryAllocationError);
    // A file that cannot be opened.
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    forgetLog();
    std::unique_ptr<QViSCSICHAPUserFileImport> in(
        QViSCSICHAPUserFileImport::create(unit.get(), record_.get()));
    EXPECT_EQ(in->getParamData(homeFile("missing.txt").c_str()), 260);
    EXPECT_TRUE(newLogHas(errorLine(260, "File open failure. :getFileConfig()"))) << apilog();
}

// The file function: reader under lock 9, then one 3E/8E write per iSCSI
// port, controller then port.
class CHAPUserImportApiTest : public CHAPUserFileImportTest {
  protected:
    int import(const std::string &text) {
        const std::string path = homeFile("chap.txt");
        EXPECT_TRUE(writeFile(path, text));
        clear();
        forgetLog();
        return QV_iSCSICHAPUserImport("array1", nullptr, path.c_str());
    }
    // The port qualifier (CDB byte 4) of each page-3E/8E write.
    std::vector<int> writtenPorts() const {
        std::vector<int> out;
        for (const Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 4 && d.cdb[0] == 0xE0 && d.cdb[3] == 0x8E)
                out.push_back(d.cdb[4]);
        }
        return out;
    }
    static bool holds(const Bytes &body, const char *text) {
        const std::string s(body.begin(), body.end());
        return s.find(text) != std::string::npos;
    }
};

TEST_F(CHAPUserImportApiTest, OneWritePerISCSIPortInOrder) {
    const Bytes before1A = storedPortPage(0x8E, 1, 0);
    ASSERT_EQ(import(std::string("<CHAP User>\n<Port 0A>\nalice,") + kSecret +
                     "\n<Port 1A>\ncarol," + kSecret + "\n<END>\n"),
              0)
        << apilog();
    EXPECT_EQ(writtenPorts(), (std::vector<int>{0x00, 0x10}));
    EXPECT_TRUE(holds(storedPortPage(0x8E, 0, 0), "alice"));
    EXPECT_TRUE(holds(storedPortPage(0x8E, 1, 0), "carol"));
    EXPECT_NE(storedPortPage(0x8E, 1, 0), before1A);
    // The secret reaches neither log.
    EXPECT_EQ(apilog().find(kSecret), std::string::npos);
    EXPECT_EQ(svplog().find(kSecret), std::string::npos);
}

TEST_F(CHAPUserImportApiTest, SecondWriteFailingKeepsTheFirst) {
    const Bytes before1A = storedPortPage(0x8E, 1, 0);
    sim_->inject(0,
                 arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(0xE0).afterPassing(1));
    EXPECT_EQ(import(std::string("<CHAP User>\n<Port ALL>\nalice,") + kSecret + "\n<END>\n"),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(writtenPorts().size(), 2u);
    EXPECT_TRUE(holds(storedPortPage(0x8E, 0, 0), "alice"));
    EXPECT_EQ(storedPortPage(0x8E, 1, 0), before1A);
}

TEST_F(CHAPUserImportApiTest, RefusedFileSendsNothing) {
    EXPECT_EQ(import("<CHAP User>\n<Port 0B>\nalice,abcdefghijkl\n<END>\n"), 1328);
    EXPECT_TRUE(writtenPorts().empty());
    EXPECT_EQ(QV_iSCSICHAPUserImport("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : filename = NULL"));
    EXPECT_EQ(QV_iSCSICHAPUserImport("array1", nullptr, ""), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : There is no file name."));
}

// NUL bytes are bytes of the line: a short run of them is a blank line, a
// list that runs on in NUL bytes (a sparse file of 4 GiB) is refused at the
// line bound, not read to its end, and nothing is written.
TEST_F(CHAPUserImportApiTest, NulBytesCountAgainstTheLineBound) {
    const std::string head = "<CHAP User>\n<Port ALL>\n";
    EXPECT_EQ(import(head + std::string(100, '\0') + "\nalice," + kSecret + "\n<END>\n"), 0)
        << apilog();
    EXPECT_EQ(writtenPorts().size(), 2u);
    const std::string path = homeFile("chap.txt");
    ASSERT_TRUE(writeFile(path, head));
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
    clear();
    forgetLog();
    EXPECT_EQ(QV_iSCSICHAPUserImport("array1", nullptr, path.c_str()), 261);
    EXPECT_TRUE(newLogHas(errorLine(261, "A line is longer than 10000 characters."))) << apilog();
    EXPECT_TRUE(writtenPorts().empty());
}

// Without an iSCSI port the file is never opened: a missing file gives 4213.
TEST_F(CHAPUserImportApiTest, NoISCSIPortIsRefusedBeforeTheFile) {
    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    start(qv700("QV700", {{{1, 1, -1, -1}, {1, 1, -1, -1}}}));
    forgetLog();
    EXPECT_EQ(QV_iSCSICHAPUserImport("array1", nullptr, homeFile("missing.txt").c_str()), 4213);
    EXPECT_TRUE(newLogHas(errorLine(4213, "iSCSI port is not equipped.")));
    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    arraysim::ProfileOptions qv600;
    qv600.model = "QV600";
    start(qv600);
    EXPECT_EQ(QV_iSCSICHAPUserImport("array1", nullptr, homeFile("missing.txt").c_str()), 279);
}

}  // namespace
}  // namespace chapuserfiletest
