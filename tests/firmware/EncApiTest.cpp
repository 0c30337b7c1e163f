// The enclosure firmware API on simulated arrays: the gates and argument
// checks, staging by the Ex paths, counting and sending the blocks on either
// controller, the replace, the unit-less calls and cancelling.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/firmware/ENCMicroUpdate.h"
#include "sim/ArraySim.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/VendorPageArray.h"

namespace {

using encdelivery::Files;
using microdelivery::snapshot;

class EncApiTest : public vendorpage::VendorPageArrayTest {
  protected:
    std::string staged() const { return home() + "/micro_enc"; }
    // Stages the QV700 delivery (without Q60_ENC.INF) as the QV700 set.
    void stageQV700() {
        // The delivery goes into a temporary folder and is staged directly by a set made for QV
        // type 4, device type 0 and kind 3, which EncSetTest shows to be the "qv700_enc" set.
        testsupport::TempDir d("encdelivery");
        ASSERT_TRUE(encdelivery::writeFolder(d.path(), encdelivery::qv700Delivery()));
        std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(4, 0, 3));
        // A failed ASSERT inside this void helper ends only the helper, so the calling test keeps
        // running and reports the later mismatches as well.
        ASSERT_EQ(m->fileConcat(d.path().c_str()), 0);
    }
};

// Argument checks come before the unit is looked up (an unregistered name).
TEST_F(EncApiTest, ArgumentsBeforeTheUnit) {
    // The count starts at 7 so that the last check proves the not-registered path writes 0 into
    // it.
    unsigned int count = 7;
    // Auto download mode 2 lies outside the accepted range, as the last expected message shows.
    ENCDownloadOption option = {2};
    struct Case {
        int rc;
        const char *message;
    };
    // Every call runs while the array is built, before any check, and each uses the unregistered
    // name "nosuch". An INVALID_PARAMETER result therefore shows that the argument check comes
    // before the unit lookup. logged must still find each message after the later calls have added
    // theirs. Enc numbers 2 and -1 are both refused, while 0 and 1 pass this check in the later
    // tests.
    const Case cases[] = {
        {QV_ENCMicroFileConcat("nosuch", nullptr, nullptr), "Invalid Parameter : path = NULL"},
        {QV_ENCMicroFileConcatEx("nosuch", nullptr, nullptr, 0), "Invalid Parameter : path = NULL"},
        {QV_ENCMicroFileConcatEx("nosuch", nullptr, "x", 2),
         "Invalid Parameter : mode is outside of the range \n"},
        {QV_GetENCMicroInformation(nullptr), "Invalid Parameter : info = NULL"},
        {QV_GetENCMicroInformationEx("nosuch", nullptr, nullptr), "Invalid Parameter : info = NULL"},
        {QV_GetENCMicroDownloadCount("nosuch", nullptr, nullptr), "Invalid Parameter : count = NULL"},
        {QV_ENCMicroDownload("nosuch", nullptr, 0, -1, nullptr),
         "Invalid Parameter : executed_ctl = NULL"},
        {QV_ENCMicroReplace("nosuch", nullptr, 2), "Invalid ENC No : enc_no = 2"},
        {QV_ENCMicroReplace("nosuch", nullptr, -1), "Invalid ENC No : enc_no = -1"},
        {QV_GetENCStatusList("nosuch", nullptr, nullptr), "Invalid Parameter : info = NULL"},
        {QV_GetENCDownloadOption("nosuch", nullptr, nullptr), "Invalid Parameter : info = NULL"},
        {QV_SetENCDownloadOption("nosuch", nullptr, nullptr), "Invalid Parameter : info = NULL"},
        {QV_SetENCDownloadOption("nosuch", nullptr, &option),
         "Invalid Parameter : auto_download_mode = 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.rc, QV_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(logged(c.message));
    }
    // With the arguments in order, the unknown unit is reported.
    EXPECT_EQ(QV_GetENCMicroDownloadCount("nosuch", nullptr, &count), QV_ERR_NOT_REGISTERED);
    // The count is reset from 7 to 0 even on the not-registered path.
    EXPECT_EQ(count, 0u);
}

// RE500: 279 before any exchange.
TEST_F(EncApiTest, RE500IsRefusedBeforeAnyExchange) {
    startRegistered("RE500");
    EXPECT_EQ(QV_ENCMicroFileConcat("array1", nullptr, "x"), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());
}

// QV600 AT (device type 4): the gate's device-type refusal.
TEST_F(EncApiTest, QV600ATIsRefused) {
    arraysim::ProfileOptions at;
    at.deviceType = 4;
    // "066A/Z" is above the "x6xA" gate used below, so only the device-type check is left to
    // refuse this unit.
    at.revision = {{"066A/Z", "066A/Z"}};
    startRegistered("QV600", true, at);
    ENCStatusList list;
    EXPECT_EQ(QV_GetENCStatusList("array1", nullptr, &list), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(logged("Unsupported Device Type: deviceType = 4"));
}

// QV600 below "x6x8": 257 everywhere but the count.
TEST_F(EncApiTest, OldQV600IsRefusedButCounts) {
    arraysim::ProfileOptions old;
    // "0667/Z" is below "x6x8", so every call except the count is refused with UNSUPPORTED_MICRO.
    old.revision = {{"0667/Z", "0667/Z"}};
    startRegistered("QV600", true, old);
    ENCMicroInformation info;
    ENCStatusList list;
    // It starts at -5 so the check below proves that a refused download never writes the executed
    // controller.
    int executed = -5;
    EXPECT_EQ(QV_ENCMicroFileConcat("array1", nullptr, "x"), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_TRUE(logged("Unsupported Version : Version = 0667/Z"));
    EXPECT_EQ(QV_GetENCMicroInformationEx("array1", nullptr, &info), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_ENCMicroDownload("array1", nullptr, 0, -1, &executed), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_ENCMicroReplace("array1", nullptr, 0), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_GetENCStatusList("array1", nullptr, &list), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(executed, -5);
    // The count is not version-gated: with nothing staged it returns ENC_NONE_STAGED and still
    // zeroes the count, from 9 to 0.
    unsigned int count = 9;
    EXPECT_EQ(QV_GetENCMicroDownloadCount("array1", nullptr, &count), QV_ERR_ENC_NONE_STAGED);
    EXPECT_EQ(count, 0u);
    // The Ex staging serves the QV700 family alone.
    EXPECT_EQ(QV_ENCMicroFileConcatEx("array1", nullptr, "x", 0), QV_ERR_UNSUPPORTED_DEVICE);
    // The logged device 3 is QV600's QV type, the qv_type that EncSetTest records for every QV600
    // set.
    EXPECT_TRUE(logged("Unsupported Device : device = 3"));
}

// The download option needs "x6xA" (1-chip).
TEST_F(EncApiTest, DownloadOptionNeedsOneChipRevision) {
    arraysim::ProfileOptions mid;
    // "0669/Z" passes the "x6x8" gate but not "x6xA", so only the two download-option calls are
    // refused.
    mid.revision = {{"0669/Z", "0669/Z"}};
    startRegistered("QV600", true, mid);
    // Mode 1 is a valid value, so the Set call gets past its argument check and reaches the
    // version gate.
    ENCDownloadOption option = {1};
    EXPECT_EQ(QV_GetENCDownloadOption("array1", nullptr, &option), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_SetENCDownloadOption("array1", nullptr, &option), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_TRUE(logged("ENC Micro Download for 1Chip, Unsupported Version : Version = 0669/Z"));
}

// A single controller: 4112 after the version gate, nothing sent.
TEST_F(EncApiTest, SingleControllerIs4112) {
    int executed = -5;
    // The false argument registers a single-controller QV700, while the other tests use a dual
    // unit.
    startRegistered("QV700", false);
    EXPECT_EQ(QV_ENCMicroDownload("array1", nullptr, 0, -1, &executed), QV_ERR_ENC_SINGLE);
    EXPECT_EQ(QV_ENCMicroReplace("array1", nullptr, 1), QV_ERR_ENC_SINGLE);
    EXPECT_TRUE(logged("Unsupported Configuration (Single Mode)"));
    EXPECT_TRUE(commands(0, 0x3B).empty());
}

// A dual QV700: the Ex staging paths, the count, the blocks on either
// controller, the block after the last and the replace.
TEST_F(EncApiTest, StageCountSendReplace) {
    startRegistered("QV700");
    testsupport::TempDir d("encroot");
    // Mode 0 reads the delivery from <path>/ENC/online/update, and mode 1 (further down) reads
    // from .../overwrite. So the files go there and not into path itself.
    const std::string update = d.path() + "/ENC/online/update";
    ::mkdir((d.path() + "/ENC").c_str(), 0755);
    ::mkdir((d.path() + "/ENC/online").c_str(), 0755);
    ASSERT_TRUE(encdelivery::writeFolder(update, encdelivery::qv700Delivery()));
    const std::string path = d.path() + "/";
    ASSERT_EQ(QV_ENCMicroFileConcatEx("array1", nullptr, path.c_str(), 0), 0);
    // The call must leave the caller's path string as it was.
    EXPECT_EQ(path, d.path() + "/");
    EXPECT_EQ(snapshot(staged()).count("completed_qv700_enc"), 1u);

    unsigned int count = 0;
    ASSERT_EQ(QV_GetENCMicroDownloadCount("array1", nullptr, &count), 0);
    // The count of 4 comes from the delivery: on.bin's 30,001 bytes make 2 LAN blocks, r1.bin
    // makes 1, the empty r2.bin makes none and q6r.bin makes 1.
    ASSERT_EQ(count, 4u);
    // Earlier records are dropped, so the counts below cover these downloads only.
    clear();
    for (unsigned int b = 0; b < count; ++b) {
        int executed = -7;
        // With controller -1 the library picks one: executed reports 0, and all four blocks reach
        // controller 0.
        ASSERT_EQ(QV_ENCMicroDownload("array1", nullptr, b, -1, &executed), 0) << b;
        EXPECT_EQ(executed, 0);
    }
    EXPECT_EQ(commands(0, 0x3B).size(), 4u);
    EXPECT_TRUE(commands(1, 0x3B).empty());
    clear();
    for (unsigned int b = 0; b < count; ++b) {
        int executed = -7;
        // When controller 1 is named, executed is 1 and controller 0 records nothing.
        ASSERT_EQ(QV_ENCMicroDownload("array1", nullptr, b, 1, &executed), 0) << b;
        EXPECT_EQ(executed, 1);
    }
    EXPECT_TRUE(commands(0, 0x3B).empty());
    EXPECT_EQ(commands(1, 0x3B).size(), 4u);
    int executed = -7;
    // Block 4, equal to the count, is one past the last block; it is refused, and executed keeps
    // its -7.
    EXPECT_EQ(QV_ENCMicroDownload("array1", nullptr, count, -1, &executed),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(executed, -7);
    EXPECT_TRUE(logged("Invalid parameter, no=4"));

    clear();
    ASSERT_EQ(QV_ENCMicroReplace("array1", nullptr, 1), 0);
    const std::vector<arraysim::Dialogue> sent = commands(0, 0x3B);
    ASSERT_EQ(sent.size(), 1u);
    // The CDB has opcode 0x3B and mode 0x04. Bytes 6 to 8 hold the 24-bit length 0x000010 = 16,
    // which fits the 16-byte list below. The last byte is 0x40 here, where the block sends carry
    // 0x00.
    EXPECT_EQ(arraysim::Bytes(sent[0].cdb.begin(), sent[0].cdb.begin() + 10),
              (arraysim::Bytes{0x3B, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40}));
    arraysim::Bytes list(16, 0);
    list[0] = 1;
    EXPECT_EQ(sent[0].dataOut, list);

    // "" and mode 1: ./ENC/online/overwrite; the old set is cleared first.
    const std::string overwrite = d.path() + "/ENC/online/overwrite";
    // Adding Q60_ENC.INF and its data file makes the second staged set distinguishable from the
    // first.
    Files second = encdelivery::qv700Delivery();
    second["Q60_ENC.INF"] = "q60.bin 0 0\n";
    second["q60.bin"] = "Q60REV";
    ASSERT_TRUE(encdelivery::writeFolder(overwrite, second));
    // Changing on.bin in the update folder proves that mode 1 read overwrite. Because the snapshot
    // must equal second exactly, it also shows the earlier set was replaced rather than merged.
    ASSERT_TRUE(microdelivery::writeBytes(update + "/on.bin", "changed"));
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // An empty path resolves against the working directory. The old directory is restored before
    // rc is asserted, so a failure cannot leave the process inside the temporary folder.
    ASSERT_EQ(::chdir(d.path().c_str()), 0);
    const int rc = QV_ENCMicroFileConcatEx("array1", nullptr, "", 1);
    ASSERT_EQ(::chdir(cwd), 0);
    ASSERT_EQ(rc, 0);
    Files expected = second;
    expected["completed_qv700_enc"] = "";
    EXPECT_EQ(snapshot(staged()), expected);
}

// The unit-less calls and cancelling.
TEST_F(EncApiTest, UnitlessCallsAndCancel) {
    ENCMicroInformation info;
    // Filling with 0x5A lets the memcmp below prove that the failing call zeroes the whole
    // structure.
    std::memset(&info, 0x5A, sizeof info);
    // Cancelling with nothing staged still succeeds.
    EXPECT_EQ(QV_CancelENCMicroFileConcat(), 0);
    EXPECT_EQ(QV_GetENCMicroInformation(&info), QV_ERR_ENC_NONE_STAGED);
    const ENCMicroInformation zero = {};
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
    EXPECT_TRUE(logged("ENC micro program not exist"));

    stageQV700();
    ASSERT_EQ(QV_GetENCMicroInformation(&info), 0);
    // No unit is named, so the fields come from the staged set, matching the 4, 0, 3 that
    // stageQV700 passed to the factory.
    EXPECT_EQ(info.qv_type, 4);
    EXPECT_EQ(info.device_type, 0);
    EXPECT_EQ(info.micro_type, 3);
    // q6r.bin holds 14 hexadecimal digits: no router revision, its bit clear.
    EXPECT_EQ(info.read_rev.ext_rev_plus[0].valid_index, 16);
    EXPECT_STREQ(info.read_rev.ext_rev_plus[0].rev_rtr, "");
    EXPECT_STREQ(info.read_rev.ext_rev_plus[0].rev_ses, "SES123");
    EXPECT_TRUE(logged("Found manage file = qv700_enc"));

    // An H unit's set is another: 4116 naming it.
    arraysim::ProfileOptions h;
    startRegistered("QV700H", true, h);
    // The Ex call compares the staged qv700_enc set with the set this unit needs and refuses the
    // mismatch.
    EXPECT_EQ(QV_GetENCMicroInformationEx("array1", nullptr, &info), QV_ERR_ENC_NOT_STAGED);
    EXPECT_TRUE(logged("ENC micro program not exist, need (qv70h_enc)."));
    // The count takes the staged set whatever the unit.
    unsigned int count = 0;
    EXPECT_EQ(QV_GetENCMicroDownloadCount("array1", nullptr, &count), 0);
    // It is the same 4 blocks as on the QV700, since the count ignores the unit's model.
    EXPECT_EQ(count, 4u);

    // Cancel removes the set's files and marker only.
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/keep.txt", "mine"));
    // keep.txt is listed by no manage file, so the cancel leaves it behind.
    EXPECT_EQ(QV_CancelENCMicroFileConcat(), 0);
    EXPECT_EQ(snapshot(staged()), (Files{{"keep.txt", "mine"}}));
}

}  // namespace
