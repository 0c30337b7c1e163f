// The NNC BIOS API on simulated QV700 arrays: the gates, staging from
// <path>/NAS_BIOS, the update pages 3E/AD, AE, AF and A3 on the NNC's
// controller.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/VendorPageArray.h"

namespace {

using encdelivery::Files;
using microdelivery::pattern;
using microdelivery::snapshot;
using vendorpage::Bytes;
using vendorpage::Patch;
using vendorpage::patched;

Bytes vendorPage(int subpage, std::size_t size, std::initializer_list<Patch> patches) {
    Bytes body(size, 0);
    body[0] = 0x3E;
    body[1] = static_cast<std::uint8_t>((size - 3) >> 8);
    body[2] = static_cast<std::uint8_t>(size - 3);
    body[3] = static_cast<std::uint8_t>(subpage);
    return patched(body, patches);
}

// The page writes (MODE SELECT(10) and the QV700 vendor write) on ctl.
std::vector<arraysim::Dialogue> pageWrites(const std::vector<arraysim::Dialogue> &all) {
    std::vector<arraysim::Dialogue> out;
    for (const arraysim::Dialogue &d : all) {
        if (!d.cdb.empty() && (d.cdb[0] == 0x55 || d.cdb[0] == 0xE0))
            out.push_back(d);
    }
    return out;
}

class NncBiosApiTest : public vendorpage::VendorPageArrayTest {
  protected:
    // A QV700 of the model with the NAS ports given (ctl, port).
    void startNas(const std::string &model, bool dual,
                  std::initializer_list<std::pair<int, int>> nasPorts) {
        arraysim::ProfileOptions o;
        for (const auto &p : nasPorts)
            o.portKind[p.first][p.second] = 2;
        startRegistered(model, dual, o);
    }
};

TEST_F(NncBiosApiTest, Gates) {
    EXPECT_EQ(QV_PreparesNNCBiosDownload("nosuch", nullptr, 4), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : nnc = 4"));
    EXPECT_EQ(QV_GetNNCBiosDownloadStatus("nosuch", nullptr, 0, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_NNCBiosDownload("nosuch", nullptr, -1, 0), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_NNCBiosFileConcat("nosuch", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetNNCBiosRevisionList("nosuch", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);

    startRegistered("QV600");
    EXPECT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(NncBiosApiTest, FunctionBitOff) {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes{0xFF, 0xFD};
    o.portKind[0][0] = 2;
    startRegistered("QV700", true, o);
    EXPECT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 0), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_TRUE(pageWrites(dialogues(0)).empty());
}

TEST_F(NncBiosApiTest, PortsAndControllers) {
    // No NAS port at all: 4164 for the unit-wide calls.
    startNas("QV700", true, {});
    NNCBiosRevisionList list;
    EXPECT_EQ(QV_GetNNCBiosRevisionList("array1", nullptr, &list), QV_ERR_NO_NAS_NODE);
    EXPECT_TRUE(logged("NNC is not Equipped"));
    // NNC 1 and 3 do not exist on the base model: 4165.
    EXPECT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 1), QV_ERR_NNC_NOT_EQUIPPED);
    EXPECT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 3), QV_ERR_NNC_NOT_EQUIPPED);
    EXPECT_TRUE(logged("NNC is not equipped : nnc = 3"));
}

TEST_F(NncBiosApiTest, Nnc3OnTheHModelUsesControllerOne) {
    startNas("QV700H", true, {{1, 2}});
    putPage(0xAD, vendorPage(0xAD, 128, {{12, {0xA5}}}));
    ASSERT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 3), 0);
    EXPECT_TRUE(pageWrites(dialogues(0)).empty());
    const std::vector<arraysim::Dialogue> w = pageWrites(dialogues(1));
    ASSERT_EQ(w.size(), 1u);
    const Bytes &out = w[0].dataOut;
    ASSERT_GT(out.size(), 10u);
    // The body's PCB (bytes 8-9, after the header) is board 1.
    const std::size_t body = out.size() - 128;
    EXPECT_EQ(out[body + 8], 0x00);
    EXPECT_EQ(out[body + 9], 0x01);
    EXPECT_EQ(out[body + 12], 0xA5);  // the rest as read

    sim_->setOffline(1, true);
    EXPECT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 3), QV_ERR_NNC_CONNECT);
    EXPECT_TRUE(logged("Connection error : ctl=1, nnc=3"));
}

TEST_F(NncBiosApiTest, SingleControllerIs4187) {
    startNas("QV700", false, {{0, 0}});
    EXPECT_EQ(QV_PreparesNNCBiosDownload("array1", nullptr, 2), QV_ERR_NNC_CONTROLLER);
    EXPECT_TRUE(logged("Not registered controller : ctl=1, nnc=2"));
}

TEST_F(NncBiosApiTest, StatusAndRevisions) {
    startNas("QV700", true, {{0, 0}});
    putPage(0xAF, vendorPage(0xAF, 128, {{8, {0x01, 0x42, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}}}));
    NNCBiosDownloadStatus st = {7, 7};
    ASSERT_EQ(QV_GetNNCBiosDownloadStatus("array1", nullptr, 0, &st), 0);
    EXPECT_EQ(st.downloadStatus, 0x42);
    EXPECT_EQ(st.errorInfo, 0x01020304);
    putPage(0xAF, vendorPage(0xAF, 128, {{8, {0x00, 0x42, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}}}));
    ASSERT_EQ(QV_GetNNCBiosDownloadStatus("array1", nullptr, 0, &st), 0);
    EXPECT_EQ(st.downloadStatus, -1);
    EXPECT_EQ(st.errorInfo, 0);

    putPage(0xA3, vendorPage(0xA3, 1536,
                             {{1340, vendorpage::ascii("BIOS0000")},
                              {1340 + 48, vendorpage::ascii("BIOS0001")},
                              {1340 + 96, vendorpage::ascii("BIOS0002")}}));
    NNCBiosRevisionList list;
    std::memset(&list, 0x5A, sizeof list);
    ASSERT_EQ(QV_GetNNCBiosRevisionList("array1", nullptr, &list), 0);
    EXPECT_EQ(list.mount[0], 1);
    EXPECT_EQ(list.mount[1], 0);
    EXPECT_EQ(list.mount[2], 0);
    EXPECT_EQ(list.mount[3], 0);
    EXPECT_STREQ(list.nnc[0].nncbiosrevision, "BIOS0000");
    EXPECT_STREQ(list.nnc[1].nncbiosrevision, "");
    EXPECT_STREQ(list.nnc[3].nncbiosrevision, "");
}

TEST_F(NncBiosApiTest, StageAndSendBlocks) {
    startNas("QV700", true, {{0, 0}});
    sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    testsupport::TempDir d("nncroot");
    const std::string bios = pattern(300000, 3);
    ASSERT_TRUE(encdelivery::writeFolder(
        d.path() + "/NAS_BIOS", {{"nas_bios.inf", "bios_fname=b.bin\ndizo6_fname=d.bin\n"},
                                 {"b.bin", bios},
                                 {"d.bin", "0123456789"}}));
    const std::string path = d.path() + "/";
    ASSERT_EQ(QV_NNCBiosFileConcat("array1", nullptr, path.c_str()), 0);
    EXPECT_EQ(path, d.path() + "/");
    EXPECT_EQ(snapshot(home() + "/nncbios").size(), 3u);
    unsigned int count = 0;
    ASSERT_EQ(QV_GetNNCBiosDownloadCount(&count), 0);
    ASSERT_EQ(count, 4u);

    putPage(0xAE, vendorPage(0xAE, 131092, {}));
    clear();
    ASSERT_EQ(QV_NNCBiosDownload("array1", nullptr, 0, 3), 0);
    const std::vector<arraysim::Dialogue> w = pageWrites(dialogues(0));
    ASSERT_EQ(w.size(), 1u);
    const Bytes &out = w[0].dataOut;
    ASSERT_GE(out.size(), 131092u);
    const std::size_t b = out.size() - 131092;
    EXPECT_EQ(vendorpage::hexAt(out, b + 8, 4), "00 00 02 83");
    EXPECT_EQ(vendorpage::hexAt(out, b + 16, 4), "00 00 00 0C");
    EXPECT_EQ(std::string(out.begin() + static_cast<long>(b + 20),
                          out.begin() + static_cast<long>(b + 30)),
              "0123456789");
    EXPECT_EQ(vendorpage::hexAt(out, b + 30, 2), "00 00");

    clear();
    EXPECT_EQ(QV_NNCBiosDownload("array1", nullptr, 0, 4), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : no(4) >= count(4)"));
    EXPECT_TRUE(pageWrites(dialogues(0)).empty());

    // No list: 4183, and the earlier set is gone.
    testsupport::TempDir empty("nncempty");
    ::mkdir((empty.path() + "/NAS_BIOS").c_str(), 0755);
    EXPECT_EQ(QV_NNCBiosFileConcat("array1", nullptr, empty.path().c_str()), QV_ERR_NNC_NOT_FOUND);
    EXPECT_TRUE(snapshot(home() + "/nncbios").empty());
}

// The calls that clear the staged set first: staging (of the delivery folder
// at path) and the cancel.
struct ClearingCall {
    const char *function;
    int (*call)(const char *path);
};
const ClearingCall kClearingCalls[] = {
    {"QV_NNCBiosFileConcat",
     [](const char *path) { return QV_NNCBiosFileConcat("array1", nullptr, path); }},
    {"QV_CancelNNCBiosFileConcat", [](const char *) { return QV_CancelNNCBiosFileConcat(); }},
};

// A staged file that cannot be deleted (a directory in the BIOS file's place)
// fails the clear of the old set: staging stops with the clear's 265 and its
// message before the array is asked, and nothing of the new set is staged;
// the cancel gives the same. The dizo6 file after it is deleted all the same:
// only the file that failed stays.
TEST_F(NncBiosApiTest, AClearThatFailsStopsTheCall) {
    startNas("QV700", true, {{0, 0}});
    testsupport::TempDir d("nncroot");
    ASSERT_TRUE(encdelivery::writeFolder(
        d.path() + "/NAS_BIOS", {{"nas_bios.inf", "bios_fname=b2.bin\ndizo6_fname=d2.bin\n"},
                                 {"b2.bin", pattern(1000, 5)},
                                 {"d2.bin", "new"}}));
    const std::string staged = home() + "/nncbios";
    for (const ClearingCall &c : kClearingCalls) {
        SCOPED_TRACE(c.function);
        ASSERT_TRUE(encdelivery::writeFolder(
            staged, {{"nas_bios.inf", "bios_fname=b.bin\ndizo6_fname=d.bin\n"}, {"d.bin", "old"}}));
        ::mkdir((staged + "/b.bin").c_str(), 0700);
        ASSERT_TRUE(microdelivery::writeBytes(staged + "/b.bin/inside", "x"));
        clear();
        EXPECT_EQ(c.call(d.path().c_str()), QV_ERR_WRITE);
        EXPECT_TRUE(logged("< Return = 0x00000109 >: File delete error, Filename=" + staged +
                           "/b.bin\n(error=" + std::to_string(EISDIR) + ":"));
        const Files now = snapshot(staged);
        EXPECT_EQ(now.count("nas_bios.inf"), 0u);
        EXPECT_EQ(now.count("b2.bin"), 0u);
        EXPECT_EQ(now, (Files{{"b.bin", "<other>"}}));
        EXPECT_TRUE(dialogues(0).empty());
    }
}

// Nothing at the staging directory's place, or a file that is no directory
// there, holds no list: the cancel answers 0 and touches nothing.
TEST_F(NncBiosApiTest, NoStagingDirectoryIsNothingStaged) {
    const std::string staged = home() + "/nncbios";
    EXPECT_EQ(QV_CancelNNCBiosFileConcat(), 0);
    ASSERT_TRUE(microdelivery::writeBytes(staged, "not a directory"));
    EXPECT_EQ(QV_CancelNNCBiosFileConcat(), 0);
    EXPECT_EQ(testsupport::readFile(staged), "not a directory");
}

// A staged list that is there but cannot be read (a directory of its name, a
// bad file name in it, a line over 1,024 bytes) is no "nothing staged": the
// cancel fails with the list read's code, staging stops with it before the
// array is asked, and the old list and files stay as they were.
TEST_F(NncBiosApiTest, AListThatCannotBeReadStopsTheCall) {
    startNas("QV700", true, {{0, 0}});
    testsupport::TempDir d("nncroot");
    ASSERT_TRUE(encdelivery::writeFolder(
        d.path() + "/NAS_BIOS", {{"nas_bios.inf", "bios_fname=b2.bin\ndizo6_fname=d2.bin\n"},
                                 {"b2.bin", "new BIOS"},
                                 {"d2.bin", "new"}}));
    const std::string staged = home() + "/nncbios";
    struct Row {
        bool directory;  // a directory named like the list, else the list's text
        std::string list;
        int rc;
        std::string message;
    };
    const Row rows[] = {
        {true, "", QV_ERR_NNC_OPEN,
         "< Return = 0x00001059 >: File open error(read), Filename=" + staged + "/nas_bios.inf"},
        {false, "bios_fname=../b.bin\ndizo6_fname=d.bin\n", QV_ERR_NNC_FORMAT,
         "< Return = 0x0000105A >: File format error :bios_fname filename is invalid"},
        {false, "bios_fname=b.bin\ndizo6_fname=d.bin" + std::string(1100, ' ') + "\n",
         QV_ERR_FILE_CONTENT, ""},
    };
    for (const Row &r : rows) {
        for (const ClearingCall &c : kClearingCalls) {
            SCOPED_TRACE(std::string(c.function) + ", list " +
                         (r.directory ? "<directory>" : r.list.substr(0, 40)));
            for (const auto &f : snapshot(staged)) {
                const std::string path = staged + "/" + f.first;
                if (::unlink(path.c_str()) != 0)
                    ::rmdir(path.c_str());
            }
            Files old = {{"b.bin", "old BIOS"}, {"d.bin", "old"}};
            ASSERT_TRUE(encdelivery::writeFolder(staged, old));
            if (r.directory) {
                old["nas_bios.inf"] = "<other>";
                ASSERT_EQ(::mkdir((staged + "/nas_bios.inf").c_str(), 0700), 0);
            } else {
                old["nas_bios.inf"] = r.list;
                ASSERT_TRUE(microdelivery::writeBytes(staged + "/nas_bios.inf", r.list));
            }
            clear();
            forgetLog();
            EXPECT_EQ(c.call(d.path().c_str()), r.rc);
            if (!r.message.empty()) {
                EXPECT_TRUE(newLogHas(r.message));
            }
            EXPECT_EQ(snapshot(staged), old);
            EXPECT_TRUE(dialogues(0).empty());
            EXPECT_TRUE(dialogues(1).empty());
        }
    }
}

}  // namespace
