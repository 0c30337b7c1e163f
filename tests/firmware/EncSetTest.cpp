// The fourteen enclosure firmware sets: manage names, tables, the manage files
// a delivery may lack, the revision rules and record values; the revision
// cutters; the class chosen for a unit; and the WRITE BUFFER mode 4 blocks
// and replace command on a simulated dual QV700.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/firmware/ENCMicroUpdate.h"
#include "sim/ArraySim.h"
#include "setup/MicroCheck.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using encdelivery::Files;
using microdelivery::pattern;
using microdelivery::writeBytes;

// These are the manage names used across all fourteen tables. skipsOf probes them in this order,
// so each expected skip string follows this order and not the table's; for the QV700 sets Q6R
// comes before Q60.
const char *const kManageFiles[] = {"Q6H_ENC.INF", "K7ON_ENC.INF", "Q6R_ENC.INF", "Q7R_ENC.INF",
                                    "Q60_ENC.INF", "Q7ON_ENC.INF", "Q7XS_ENC.INF"};

// Walks the download table up to its row with an empty name, writing each row as name/type in
// hex/set size, separated by spaces. For example {"Q7ON_ENC.INF", 0x31, 4} becomes
// "Q7ON_ENC.INF/31/4".
std::string tableOf(const ENCMicroUpdate &m) {
    std::string out;
    for (const EncManageFile *r = m.getDownloadFile(); r->name[0] != '\0'; ++r) {
        // 64 bytes hold any row here, and snprintf would truncate a longer one rather than
        // overflow.
        char row[64];
        std::snprintf(row, sizeof row, "%s%s/%X/%d", out.empty() ? "" : " ", r->name, r->type,
                      r->setSize);
        out += row;
    }
    return out;
}

std::string skipsOf(const ENCMicroUpdate &m) {
    std::string out;
    for (const char *name : kManageFiles) {
        if (m.checkSkipInf(name))
            out += out.empty() ? name : std::string(" ") + name;
    }
    return out;
}

// "<valid_index>:<main>/<boot>/<rtr>/<ses>"
std::string revOf(const ENCRevision &r) {
    // The index bits seen in the cases are main 1, boot 2, RTR 8 and SES 16. For example
    // "27:M30/30/12.045/SES_20" sets all four bits (1 + 2 + 8 + 16).
    return std::to_string(r.valid_index) + ":" + r.rev_main + "/" + r.rev_boot + "/" + r.rev_rtr +
           "/" + r.rev_ses;
}

// The revision text staged for a manage file of type code: main-and-boot
// codes "M<code>(A)/<code>", RTR-and-SES codes 16 hexadecimal digits whose
// last ten give "1<c>.<c>45", then "/SES_<code>".
std::string revisionText(int type) {
    // Two uppercase hex digits and the terminator; type 0x21 gives "21".
    char code[3];
    std::snprintf(code, sizeof code, "%02X", type);
    // Types 0x20, 0x21 and 0x41 take the RTR-and-SES form, and every other type takes the
    // main-and-boot form.
    if (type == 0x20 || type == 0x21 || type == 0x41) {
        char hex[17];
        // The characters '1' and the two code digits are printed as hex pairs after six zeros and
        // before "3435", giving 16 digits. For 0x20 that is "0000003132303435", which the cases
        // expect to cut to RTR "12.045".
        std::snprintf(hex, sizeof hex, "000000%02X%02X%02X3435", '1', code[0], code[1]);
        return std::string(hex) + "/SES_" + code;
    }
    // For 0x30 this gives "M30(A)/30", which cuts to main "M30" and boot "30", the shorthand m30 =
    // "3:M30/30//".
    return std::string("M") + code + "(A)/" + code;
}

class EncSetTest : public testsupport::HomeTest {
  protected:
    // Each test works under its own home, and the staged files sit in its "micro_enc".
    std::string staged() const { return home() + "/micro_enc"; }
    // Stages, by hand, every manage file of table with one revision file.
    void stageRevisions(const EncManageFile *table) {
        ::mkdir(staged().c_str(), 0700);
        // For each row it writes a manage file naming one data file "revXX.bin 0 0", plus that
        // data file. The revision text comes first and is followed by CRLF and "rest", so only the
        // first line can hold the revision. A later row with the same manage name rewrites the
        // same content, because each name maps to one type in every table.
        for (const EncManageFile *r = table; r->name[0] != '\0'; ++r) {
            char data[32];
            std::snprintf(data, sizeof data, "rev%02X.bin", r->type);
            ASSERT_TRUE(writeBytes(staged() + "/" + r->name, std::string(data) + " 0 0\n"));
            ASSERT_TRUE(writeBytes(staged() + "/" + data, revisionText(r->type) + "\r\nrest"));
        }
    }
};

// Every class of the list: manage name, table (name/type/set size), the
// files it may lack, record values and the revision fields its rules fill.
TEST_F(EncSetTest, EveryClassOfTheList) {
    // One row per entry of getEncMicroEntry: the manage name, the table in tableOf form, the skips
    // in kManageFiles order, the qv, device and micro record values, and the base, extended and
    // plus revisions in revOf form.
    struct Case {
        const char *manage;
        const char *table;
        const char *skips;
        int qv, dev, micro;
        const char *bas, *ext, *plus;
    };
    // These shorthand strings are shared by many rows. For example m30e20 combines main and boot
    // from type 0x30 with RTR and SES from type 0x20, and p21 has the RTR and SES of type 0x21
    // only.
    const char *none = "0:///";
    const char *m30 = "3:M30/30//";
    const char *e20 = "24://12.045/SES_20";
    const char *m30e20 = "27:M30/30/12.045/SES_20";
    const char *m31p21 = "25:M31//12.145/SES_21";
    const char *p21 = "24://12.145/SES_21";
    // The rows are matched to the entries by position, so they must keep the entry list's order.
    // In every table here the set size equals its number of rows.
    const Case cases[] = {
        {"qv600_enc", "Q60_ENC.INF/30/1", "", 3, 0, 1, m30, m30, none},
        {"qv600_enc_mx", "Q60_ENC.INF/30/2 Q6R_ENC.INF/20/2", "", 3, 0, 3, m30, m30e20, none},
        {"qv60j_enc", "Q60_ENC.INF/30/1", "", 3, 2, 1, m30, none, none},
        {"qv60h_enc", "Q6H_ENC.INF/10/2 Q60_ENC.INF/30/2", "", 3, 1, 1, "3:M10/10//", m30, none},
        {"qv60h_enc_mx", "Q6H_ENC.INF/10/3 Q60_ENC.INF/30/3 Q6R_ENC.INF/20/3", "", 3, 1, 3,
         "3:M10/10//", m30e20, none},
        {"qv600_T481_enc", "Q60_ENC.INF/30/1", "", 3, 0, 2, m30, none, none},
        {"qv600_T481_enc_mx", "Q60_ENC.INF/30/2 Q6R_ENC.INF/20/2", "", 3, 0, 2, m30, e20, none},
        {"qv600_enc_ex", "Q60_ENC.INF/30/4 Q6R_ENC.INF/20/4 Q7R_ENC.INF/21/4 Q7ON_ENC.INF/31/4",
         "Q7R_ENC.INF Q7ON_ENC.INF", 3, 0, 3, m30, m30e20, m31p21},
        {"qv60h_enc_ex",
         "Q6H_ENC.INF/10/5 Q60_ENC.INF/30/5 Q6R_ENC.INF/20/5 Q7R_ENC.INF/21/5 Q7ON_ENC.INF/31/5",
         "Q7R_ENC.INF Q7ON_ENC.INF", 3, 1, 3, "3:M10/10//", m30e20, m31p21},
        {"qv600_T481_enc_ex", "Q60_ENC.INF/30/3 Q6R_ENC.INF/20/3 Q7R_ENC.INF/21/3", "Q7R_ENC.INF",
         3, 0, 2, m30, e20, p21},
        {"qv700_enc", "Q7ON_ENC.INF/31/4 Q7R_ENC.INF/21/4 Q60_ENC.INF/30/4 Q6R_ENC.INF/20/4",
         "Q6R_ENC.INF Q60_ENC.INF", 4, 0, 3, "1:M31///", m31p21, m30e20},
        {"qv70s_enc", "Q7ON_ENC.INF/31/4 Q7R_ENC.INF/21/4 Q60_ENC.INF/30/4 Q6R_ENC.INF/20/4",
         "Q6R_ENC.INF Q60_ENC.INF", 4, 2, 3, "1:M31///", m31p21, m30e20},
        {"qv70h_enc",
         "K7ON_ENC.INF/11/5 Q7ON_ENC.INF/31/5 Q7R_ENC.INF/21/5 Q60_ENC.INF/30/5 Q6R_ENC.INF/20/5",
         "Q6R_ENC.INF Q60_ENC.INF", 4, 1, 3, "1:M11///", m31p21, m30e20},
        {"qv70x_enc", "Q7XS_ENC.INF/41/3 Q7R_ENC.INF/21/3 Q6R_ENC.INF/20/3",
         "Q6R_ENC.INF Q60_ENC.INF", 4, 4, 2, "24://14.145/SES_41", p21, e20},
    };
    const EncMicroEntry *e = ENCMicroUpdate::getEncMicroEntry();
    std::size_t n = 0;
    // The entry list ends with a qvType of -1.
    for (; e[n].qvType != -1; ++n) {
        // This stops an entry list longer than the cases before cases[n] is read out of range.
        ASSERT_LT(n, sizeof cases / sizeof cases[0]);
        const Case &c = cases[n];
        SCOPED_TRACE(c.manage);
        std::unique_ptr<ENCMicroUpdate> m(
            ENCMicroUpdate::createENCMicroUpdate(e[n].qvType, e[n].type, e[n].kind));
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->getEncMicroManegeName(), c.manage);
        EXPECT_EQ(tableOf(*m), c.table);
        EXPECT_EQ(skipsOf(*m), c.skips);
        // Files from earlier rows stay staged, so qv700_enc finds the Q60 and Q6R files that an
        // earlier set wrote and fills its plus revision with m30e20. The partial test below shows
        // that field empty when those files are absent.
        stageRevisions(m->getDownloadFile());
        ENCMicroInformation info;
        // Zeroing makes the fields a set leaves unfilled read as index 0 and empty strings.
        std::memset(&info, 0, sizeof info);
        ASSERT_EQ(m->getRevision(&info), 0);
        EXPECT_EQ(info.qv_type, c.qv);
        EXPECT_EQ(info.device_type, c.dev);
        EXPECT_EQ(info.micro_type, c.micro);
        EXPECT_EQ(revOf(info.read_rev.bas_rev), c.bas);
        EXPECT_EQ(revOf(info.read_rev.ext_rev), c.ext);
        EXPECT_EQ(revOf(info.read_rev.ext_rev_plus[0]), c.plus);
    }
    // The entry list has exactly fourteen entries, one for each row.
    EXPECT_EQ(n, sizeof cases / sizeof cases[0]);
    // No class for QV600 type 4 (the AT model) or another model.
    EXPECT_THROW(ENCMicroUpdate::createENCMicroUpdate(3, 4, 1), MemoryAllocationError);
    EXPECT_THROW(ENCMicroUpdate::createENCMicroUpdate(4, 3, 3), MemoryAllocationError);
    EXPECT_THROW(ENCMicroUpdate::createENCMicroUpdate(2, 0, 1), MemoryAllocationError);
}

// A set without its skippable files: the QV700 revision passes over Q60 and
// Q6R (P stays empty); without a revision line 4119.
TEST_F(EncSetTest, RevisionsOfAPartialSet) {
    std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(4, 0, 3));
    // This holds only Q7ON and Q7R, the two manage files that skipsOf shows this set cannot lack.
    // The row with an empty name ends the table.
    const EncManageFile partial[] = {{"Q7ON_ENC.INF", 0x31, 4}, {"Q7R_ENC.INF", 0x21, 4}, {"", -1, -1}};
    stageRevisions(partial);
    ENCMicroInformation info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(m->getRevision(&info), 0);
    EXPECT_EQ(revOf(info.read_rev.ext_rev_plus[0]), "0:///");
    // Main comes from Q7ON's text with no boot, and RTR and SES come from Q7R's, so the index is 1
    // + 8 + 16 = 25.
    EXPECT_EQ(revOf(info.read_rev.ext_rev), "25:M31//12.145/SES_21");
    // Only lines with another part code: no revision text.
    ASSERT_TRUE(writeBytes(staged() + "/Q7R_ENC.INF", "rev21.bin 0 3\n"));
    EXPECT_EQ(m->getRevision(&info), QV_ERR_ENC_FORMAT);
    // A missing file the set may not lack: 4118.
    ASSERT_EQ(::unlink((staged() + "/Q7R_ENC.INF").c_str()), 0);
    EXPECT_EQ(m->getRevision(&info), QV_ERR_ENC_OPEN);
}

// The cutters, the short texts included: they never read outside the text.
TEST_F(EncSetTest, RevisionCutters) {
    struct Case {
        const char *text;
        const char *main, *boot, *ses, *rtr;
    };
    // The expected values show each cutter's rule. Main is the first six characters, cut at '('.
    // Boot is the two characters after '/', or the last two when there is no '/'. SES is the last
    // six characters. RTR is filled only from 16 hex digits, with spaces skipped, so 14 digits
    // leave it empty. Texts of one character or none give results of that length, never reading
    // past the end.
    const Case cases[] = {
        {"12AB(C)/xy", "12AB", "xy", "(C)/xy", ""},
        {"12AB", "12AB", "AB", "12AB", ""},
        {"0000003132333435", "000000", "35", "333435", "12.345"},
        {" 0 0 0 0 0 0 3 1 3 2 3 3 3 4 3 5", " 0 0 0", " 5", " 4 3 5", "12.345"},
        {"ABCDEFGH/SESX12", "ABCDEF", "SE", "SESX12", ""},
        {"A", "A", "A", "A", ""},
        {"", "", "", "", ""},
        {"00000031323334", "000000", "34", "323334", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each buffer holds six characters and a terminator, or two for boot; "12.345" is six
        // characters long.
        char mainField[7], bootField[3], sesField[7], rtrField[7];
        EXPECT_EQ(ENCMicroUpdate::getRevision_ENC_MAIN(c.text, mainField), 0);
        EXPECT_EQ(ENCMicroUpdate::getRevision_ENC_BOOT(c.text, bootField), 0);
        EXPECT_EQ(ENCMicroUpdate::getRevision_SENC_SES(c.text, sesField), 0);
        // The RTR cutter's result is not checked; only the field it leaves behind is compared.
        ENCMicroUpdate::getRevision_SENC_RTR(c.text, rtrField);
        EXPECT_STREQ(mainField, c.main);
        EXPECT_STREQ(bootField, c.boot);
        EXPECT_STREQ(sesField, c.ses);
        EXPECT_STREQ(rtrField, c.rtr);
    }
}

// The class for a unit from its model, device type, revision and drive units.
class EncUnitClassTest : public testsupport::SimArrayTest {};

// Each case starts an array from the profile and initialises the unit before asking the factory.
// In the cases, QV600 revision "064A/Z" selects the _ex sets and "0669/Z" the plain ones; a 0x02
// unit type selects _mx; sub device type 1 selects T481; device type 2 selects qv60j; device type
// 4 has no set. QV700 goes by device type alone.
TEST_F(EncUnitClassTest, ClassForAUnit) {
    struct Case {
        const char *model;
        int deviceType;
        int subDeviceType;
        const char *revision;
        arraysim::Bytes unitTypes;
        // A null name means the factory must throw for that unit.
        const char *manage;  // nullptr: no class
    };
    const Case cases[] = {
        {"QV600H", 1, 0, "064A/Z", {0x01, 0x01}, "qv60h_enc_ex"},
        {"QV600H", 1, 0, "0669/Z", {0x01, 0x01}, "qv60h_enc"},
        {"QV600H", 1, 0, "0669/Z", {0x02, 0x02}, "qv60h_enc_mx"},
        {"QV600H", 1, 0, "0669/Z", {0x01, 0x02}, "qv60h_enc_mx"},
        {"QV600", 0, 1, "0669/Z", {0x01, 0x00}, "qv600_T481_enc"},
        {"QV600", 0, 1, "0669/Z", {0x01, 0x02}, "qv600_T481_enc_mx"},
        {"QV600", 0, 1, "064A/Z", {0x01, 0x00}, "qv600_T481_enc_ex"},
        {"QV600", 0, 0, "0669/Z", {0x01, 0x02}, "qv600_enc_mx"},
        {"QV600", 0, 0, "0669/Z", {0x01, 0x01}, "qv600_enc"},
        {"QV600", 0, 0, "064A/Z", {0x01, 0x01}, "qv600_enc_ex"},
        {"QV600", 2, 0, "064A/Z", {0x02, 0x01}, "qv60j_enc"},
        {"QV600", 4, 0, "064A/Z", {0x01, 0x01}, nullptr},
        {"QV700", 0, 0, "", {}, "qv700_enc"},
        {"QV700", 1, 0, "", {}, "qv70h_enc"},
        {"QV700", 2, 0, "", {}, "qv70s_enc"},
        {"QV700", 4, 0, "", {}, "qv70x_enc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.deviceType) + " " +
                     c.revision + " " + std::to_string(c.unitTypes.empty() ? 0 : c.unitTypes[1]));
        arraysim::ProfileOptions o;
        o.model = c.model;
        o.deviceType = c.deviceType;
        o.subDeviceType = c.subDeviceType;
        o.revision = {{c.revision, c.revision}};
        o.unitTypes = c.unitTypes;
        ASSERT_TRUE(startArray(o));
        std::unique_ptr<Unit> unit = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit.get(), 0), 0);
        if (c.manage == nullptr) {
            EXPECT_THROW(ENCMicroUpdate::createENCMicroUpdate(unit.get()), MemoryAllocationError);
            continue;
        }
        std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(unit.get()));
        EXPECT_STREQ(m->getEncMicroManegeName(), c.manage);
        // The set keeps the unit it was created from.
        EXPECT_EQ(m->getUnit(), unit.get());
    }
}

// The Ex tables by the unit's revision: without Q7ON_ENC.INF below "x65B/M",
// the full table from it and without a unit.
TEST_F(EncUnitClassTest, ExTablesFollowTheRevision) {
    struct Case {
        const char *model;
        const char *revision;
        const char *table;
    };
    // Below "065B/M" the Ex tables lack Q7ON_ENC.INF, and each set size drops by one, for example
    // from 4 to 3. QV600H tables begin with Q6H_ENC.INF.
    const Case cases[] = {
        {"QV600", "064A/Z", "Q60_ENC.INF/30/3 Q6R_ENC.INF/20/3 Q7R_ENC.INF/21/3"},
        {"QV600", "065B/M", "Q60_ENC.INF/30/4 Q6R_ENC.INF/20/4 Q7R_ENC.INF/21/4 Q7ON_ENC.INF/31/4"},
        {"QV600H", "064A/Z", "Q6H_ENC.INF/10/4 Q60_ENC.INF/30/4 Q6R_ENC.INF/20/4 Q7R_ENC.INF/21/4"},
        {"QV600H", "065B/M",
         "Q6H_ENC.INF/10/5 Q60_ENC.INF/30/5 Q6R_ENC.INF/20/5 Q7R_ENC.INF/21/5 Q7ON_ENC.INF/31/5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        arraysim::ProfileOptions o;
        o.model = c.model;
        o.revision = {{c.revision, c.revision}};
        ASSERT_TRUE(startArray(o));
        std::unique_ptr<Unit> unit = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit.get(), 0), 0);
        std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(unit.get()));
        EXPECT_EQ(tableOf(*m), c.table);
        // With no unit there is no revision to consult, so the table includes Q7ON_ENC.INF.
        m->setUnit(nullptr);
        EXPECT_NE(tableOf(*m).find("Q7ON_ENC.INF"), std::string::npos);
    }
}

// Reads a big-endian 32-bit word at offset at; the bytes 31 00 00 00 give 0x31000000.
std::uint32_t word(const arraysim::Bytes &b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

class EncDownloadTest : public testsupport::SimArrayTest {
  protected:
    // A dual QV700 is started and initialised, and its records are cleared, so only this test's
    // commands are seen.
    void SetUp() override {
        ASSERT_TRUE(startArray(QV_TYPE_QV700, true));
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), 0), 0);
        clear();
    }
    std::unique_ptr<Unit> unit_;
};

// Blocks 0..3 of the QV700 delivery and the replace: CDB 3B 04 00 00 00 00
// <24-bit length> 00 / 40, the affix words and the data bytes.
TEST_F(EncDownloadTest, BlocksAndReplace) {
    testsupport::TempDir delivery("encdelivery");
    const Files d = encdelivery::qv700Delivery();
    ASSERT_TRUE(encdelivery::writeFolder(delivery.path(), d));
    std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(unit_.get()));
    // Downloading before anything is staged fails with NOT_STAGED and logs the needed set
    // qv700_enc.
    EXPECT_EQ(m->download(0), QV_ERR_ENC_NOT_STAGED);
    EXPECT_TRUE(logged("ENC micro program not exist, need (qv700_enc)."));
    ASSERT_EQ(m->fileConcat(delivery.path().c_str()), 0);
    struct Block {
        std::uint32_t w0, w1, w2, w5;
        std::string data;
    };
    const std::string on = d.at("on.bin");
    // on.bin splits into 30,000 bytes and 1 byte, and the empty r2.bin adds no block. The type
    // sits in word0's top byte, word1 is the block's index within its file, word2 is 1 only on the
    // first of on.bin's two blocks, and word5 is the manage file's position among the staged ones
    // (0, 1, 2).
    const Block blocks[] = {{0x31000000u, 0, 1, 0, on.substr(0, 30000)},
                            {0x31000000u, 1, 0, 0, on.substr(30000)},
                            {0x21000000u, 0, 0, 1, d.at("r1.bin")},
                            {0x20000000u, 0, 0, 2, d.at("q6r.bin")}};
    for (unsigned int b = 0; b < 4; ++b)
        ASSERT_EQ(m->download(b), 0) << b;
    EXPECT_TRUE(logged("Found manage file = qv700_enc"));
    const std::vector<arraysim::Dialogue> sent = commands(0, 0x3B);
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        const arraysim::Dialogue &dl = sent[b];
        // The 32-byte affix precedes the data. For example a 30,000-byte block gives 30,032 =
        // 0x007550 in CDB bytes 6 to 8, and the 1-byte block gives 33.
        const std::size_t length = 32 + blocks[b].data.size();
        const arraysim::Bytes cdb = {0x3B, 0x04, 0x00, 0x00, 0x00, 0x00,
                                     static_cast<std::uint8_t>(length >> 16),
                                     static_cast<std::uint8_t>(length >> 8),
                                     static_cast<std::uint8_t>(length), 0x00};
        EXPECT_EQ(arraysim::Bytes(dl.cdb.begin(), dl.cdb.begin() + 10), cdb);
        ASSERT_EQ(dl.dataOut.size(), length);
        EXPECT_EQ(word(dl.dataOut, 0), blocks[b].w0);
        EXPECT_EQ(word(dl.dataOut, 4), blocks[b].w1);
        EXPECT_EQ(word(dl.dataOut, 8), blocks[b].w2);
        // Word 3 is the data length, word 4 is 3 in every block and words 6 and 7 are zero.
        EXPECT_EQ(word(dl.dataOut, 12), blocks[b].data.size());
        EXPECT_EQ(word(dl.dataOut, 16), 3u);
        EXPECT_EQ(word(dl.dataOut, 20), blocks[b].w5);
        EXPECT_EQ(word(dl.dataOut, 24), 0u);
        EXPECT_EQ(word(dl.dataOut, 28), 0u);
        EXPECT_EQ(std::string(dl.dataOut.begin() + 32, dl.dataOut.end()), blocks[b].data);
    }
    clear();
    // Block 4 is past the last of four, so it is refused before any command is sent.
    EXPECT_EQ(m->download(4), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(commands(0, 0x3B).empty());

    ASSERT_EQ(m->replace(1), 0);
    const std::vector<arraysim::Dialogue> replace = commands(0, 0x3B);
    ASSERT_EQ(replace.size(), 1u);
    EXPECT_EQ(arraysim::Bytes(replace[0].cdb.begin(), replace[0].cdb.begin() + 10),
              (arraysim::Bytes{0x3B, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40}));
    arraysim::Bytes list(16, 0);
    list[0] = 1;
    EXPECT_EQ(replace[0].dataOut, list);
}

}  // namespace
