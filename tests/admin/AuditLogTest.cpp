// The audit log of a QV700 array against the simulated array: its settings
// (page 3E/B2, 136 bytes), its clearing (3E/B4, 48 bytes) and the export of
// its log (3E/B3, 262,176 bytes a piece, the piece number in CDB byte 4).
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/admin/AuditLogConverter.h"
#include "tests/admin/AdminArray.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using namespace admintest;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Subpage of the audit-log settings.
constexpr int kSettings = 0xB2;
// Subpage of one piece of the exported log.
constexpr int kLog = 0xB3;
// Subpage that clears the log.
constexpr int kClear = 0xB4;
constexpr std::size_t kSettingsSize = 136;
// One log piece is 262176 bytes: a 32-byte head before the 262144 bytes of data.
constexpr std::size_t kLogSize = 262176;
// Largest data length of one piece, 256 KiB, starting at byte 32.
constexpr std::size_t kLogData = 262144;
constexpr std::size_t kClearSize = 48;

// The settings of the byte table: transfer on, server 1 used (byte 17 bit
// 7), server 1 at 10.1.2.3, server 2 at 172.16.0.9, internal log on; a byte
// after the fields that no write may touch.
Bytes settingsPage(std::initializer_list<Patch> patches = {}) {
    // Byte 16 is the transfer flag, 17 the server-used bits, 20-23 and 24-27 the two IPv4
    // addresses, and 28 the internal-log flag. The 0x5A at 29 lets a whole-page comparison catch a
    // write past the fields.
    Bytes body = vendorBody(kSettings, kSettingsSize,
                            {{16, hex("01 80")},
                             {20, hex("0A 01 02 03 AC 10 00 09")},
                             {28, hex("01")},
                             {29, hex("5A")}});
    return patched(body, patches);
}

// One piece of the log: data length at 16, last-piece flag at 21, data at 32.
Bytes logPiece(std::uint32_t length, bool last, const Bytes &data) {
    // Length written big-endian at 16, so 10 becomes 00 00 00 0A. Data bytes past the length stay
    // in the page, and the export has to ignore them.
    return vendorBody(
        kLog, kLogSize,
        {{16,
          Bytes{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)}},
         {21, Bytes{static_cast<std::uint8_t>(last ? 1 : 0)}},
         {32, data}});
}

// The function-revision bitmap without the audit log (byte 5 bit 0x08).
arraysim::ProfileOptions withoutAuditLog() {
    // Every bitmap byte is 0xFF except byte 5. 0xF7 there clears only bit 0x08 (0xFF ^ 0xF7 =
    // 0x08), the audit-log bit.
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[5] = 0xF7;
    return o;
}

// Fills a settings record from zero. The addresses go through strncpy with limit 16; the
// unterminated case builds its address with memcpy instead.
QVAuditLogInformation record(int setValid, int all, int used1, const char *ip1, int used2,
                             const char *ip2, int internal) {
    QVAuditLogInformation info;
    std::memset(&info, 0, sizeof info);
    info.set_valid = setValid;
    info.auditlog_server.serverall_used = all;
    info.auditlog_server.server[0].server_used = used1;
    std::strncpy(info.auditlog_server.server[0].ip_address, ip1, 16);
    info.auditlog_server.server[1].server_used = used2;
    std::strncpy(info.auditlog_server.server[1].ip_address, ip2, 16);
    info.auditlog_internallog.internallog_used = internal;
    return info;
}

// Fixture starting a QV700 with settings, clear and log pages, and helpers to read back what the
// export asked for and left behind.
class AuditLogTest : public AdminArrayTest {
  protected:
    void startQV700(arraysim::ProfileOptions options = {}) {
        start("QV700", options);
        // A log piece passes 64 KiB: the controller frames with 32-bit lengths.
        arraysim::ControllerConfig cfg = sim_->config(0);
        cfg.functionFlags |= arraysim::kFnLongLengths;
        sim_->configure(-1, cfg);
        putPage(kSettings, settingsPage());
        // 0x5A at byte 17 of the clear page lets the Init test show that only byte 16 changes.
        putPage(kClear, vendorBody(kClear, kClearSize, {{17, hex("5A")}}));
        forgetLog();
    }
    // Stores piece n under its qualifier (CDB byte 4).
    void putPiece(int n, const Bytes &body) {
        // Six-byte qualifier whose first byte is the piece number, so each piece has its own reply
        // chosen by CDB byte 4.
        std::array<std::uint8_t, 6> q = {{static_cast<std::uint8_t>(n), 0, 0, 0, 0, 0}};
        sim_->setVendorPage(0, kVendorPage, kLog, q, arraysim::modeReply10(body));
    }
    // CDB byte 4 of each log read.
    std::vector<int> piecesRead() const {
        std::vector<int> out;
        for (const Dialogue &d : reads(kLog)) {
            // -1 marks a log read whose CDB is too short to hold byte 4.
            out.push_back(d.cdb.size() > 4 ? d.cdb[4] : -1);
        }
        return out;
    }
    bool logHas(const std::string &text) const {
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // The home directory's entries other than the fixture's own files.
    std::vector<std::string> homeEntries() const {
        std::vector<std::string> out;
        DIR *d = ::opendir(home().c_str());
        // A home that cannot be opened gives an empty list.
        if (d == nullptr) {
            return out;
        }
        while (struct dirent *e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != ".." && n != "log" && n.compare(0, 6, "utlprm") != 0 &&
                n != "lanconf.inf") {
                out.push_back(n);
            }
        }
        ::closedir(d);
        return out;
    }
};

// 0xAA everywhere, so each field checked was set by the read. Bytes 0A 01 02 03 and AC 10 00 09
// come back as dotted text, and set_valid reads as 0.
TEST_F(AuditLogTest, ReadFillsTheRecord) {
    startQV700();
    QVAuditLogInformation info;
    std::memset(&info, 0xAA, sizeof info);
    ASSERT_EQ(QV_GetQVAuditLogInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(info.set_valid, 0);
    EXPECT_EQ(info.auditlog_server.serverall_used, 1);
    EXPECT_EQ(info.auditlog_server.server[0].server_used, 1);
    EXPECT_STREQ(info.auditlog_server.server[0].ip_address, "10.1.2.3");
    EXPECT_EQ(info.auditlog_server.server[1].server_used, 0);
    EXPECT_STREQ(info.auditlog_server.server[1].ip_address, "172.16.0.9");
    EXPECT_EQ(info.auditlog_internallog.internallog_used, 1);
    EXPECT_TRUE(writes().empty());

    // Server 2 alone used, transfer and internal log off.
    putPage(kSettings, settingsPage({{16, hex("00 40")}, {28, hex("00")}}));
    ASSERT_EQ(QV_GetQVAuditLogInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(info.auditlog_server.serverall_used, 0);
    EXPECT_EQ(info.auditlog_server.server[0].server_used, 0);
    EXPECT_EQ(info.auditlog_server.server[1].server_used, 1);
    EXPECT_EQ(info.auditlog_internallog.internallog_used, 0);
}

// Fields the mask leaves out keep what the array sent; with transfer off the
// servers are not written at all.
TEST_F(AuditLogTest, SetWritesTheMaskedFields) {
    struct Case {
        const char *what;
        QVAuditLogInformation info;
        Bytes after;
    };
    const Case cases[] = {
        {"servers", record(1, 1, 0, "", 1, "192.168.0.10", 0),
         settingsPage({{17, hex("40")}, {24, hex("C0 A8 00 0A")}})},
        {"server 1", record(1, 1, 1, "192.168.0.10", 0, "1.1.1.1", 0),
         settingsPage({{17, hex("80")}, {20, hex("C0 A8 00 0A")}})},
        {"transfer off writes byte 16 only", record(1, 0, 0, "", 0, "", 0),
         settingsPage({{16, hex("00")}})},
        {"internal log only", record(2, 0, 1, "bad", 1, "bad", 0), settingsPage({{28, hex("00")}})},
        {"both", record(3, 1, 1, "10.9.8.7", 1, "10.9.8.6", 0),
         settingsPage({{17, hex("C0")}, {20, hex("0A 09 08 07 0A 09 08 06")}, {28, hex("00")}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700();
        QVAuditLogInformation info = c.info;
        ASSERT_EQ(QV_SetQVAuditLogInformation("array1", nullptr, &info), 0);
        EXPECT_EQ(toHex(storedBody(kSettings)), toHex(c.after));
        // Each set makes exactly two exchanges besides the controller check: opcode 0xE1, then
        // 0xE0.
        EXPECT_EQ(exchanges(), (std::vector<int>{0xE1, 0xE0}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Value errors are refused before the settings page is read.
TEST_F(AuditLogTest, SetRefusesBadValues) {
    startQV700();
    QVAuditLogInformation unterminated = record(1, 1, 1, "", 0, "", 0);
    std::memcpy(unterminated.auditlog_server.server[0].ip_address, "1111111111111111", 16);
    struct Case {
        const char *what;
        QVAuditLogInformation info;
        int rc;
        const char *message;
    };
    const Case cases[] = {
        {"set_valid 4", record(4, 0, 0, "", 0, "", 0), 258,
         "Parameter Error : set_valid = 0x00000004"},
        {"bit 1 only, transfer on, bad address", record(2, 1, 1, "1.2.3", 0, "", 0), 1408,
         "Parameter Error : server1 ip_address = 1.2.3"},
        {"127 first", record(1, 1, 1, "127.0.0.1", 0, "", 0), 1408,
         "Parameter Error : server1 ip_address = 127.0.0.1"},
        {".255 last", record(1, 1, 0, "", 1, "10.0.0.255", 0), 1408,
         "Parameter Error : server2 ip_address = 10.0.0.255"},
        {"address without NUL", unterminated, 1408,
         "Parameter Error : server1 ip_address = 1111111111111111"},
        {"serverall_used 2", record(1, 2, 0, "", 0, "", 0), 258,
         "Parameter Error : serverall_used = 2"},
        {"server_used -1", record(1, 1, 0, "", -1, "", 0), 258,
         "Parameter Error : server2 server_used = 4294967295"},
        {"internallog_used 2", record(2, 0, 0, "", 0, "", 2), 258,
         "Parameter Error : internallog_used = 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the records of each case, so the read and write checks see only that call.
        clear();
        QVAuditLogInformation info = c.info;
        EXPECT_EQ(QV_SetQVAuditLogInformation("array1", nullptr, &info), c.rc);
        EXPECT_TRUE(logHas(c.message)) << apilog();
        EXPECT_TRUE(reads(kSettings).empty());
        EXPECT_TRUE(writes().empty());
    }
    // After all refusals the stored settings page is still the one the fixture put there.
    EXPECT_EQ(storedBody(kSettings), settingsPage());
}

TEST_F(AuditLogTest, InitWritesTheClearByte) {
    startQV700();
    // The value 0x7777 in the record does not reach the page: byte 16 becomes 01 and byte 17 keeps
    // 0x5A.
    QVAuditLogInit init = {0x7777};
    ASSERT_EQ(QV_InitQVAuditLog("array1", nullptr, &init), 0);
    EXPECT_EQ(toHex(storedBody(kClear)),
              toHex(vendorBody(kClear, kClearSize, {{16, hex("01 5A")}})));
    EXPECT_EQ(exchanges(), (std::vector<int>{0xE1, 0xE0}));
}

// Other models, a QV700 without the function and a missing record: each
// refused before any audit-log page is read, with its frame lines.
TEST_F(AuditLogTest, RefusalsOfTheFrame) {
    // Two refusals in turn. A QV600 gives QV_ERR_UNSUPPORTED_DEVICE (0x117, "device = 3") for all
    // four calls with no frame sent. A null init or export path gives QV_ERR_INVALID_PARAMETER
    // even on that QV600, so the null check comes before the model check.
    const char *name = "array1";
    const char *empty = "";
    QVAuditLogInformation info = {};
    QVAuditLogInit init = {};
    start("QV600");
    forgetLog();
    EXPECT_EQ(QV_GetQVAuditLogInformation(name, nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SetQVAuditLogInformation(name, nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_InitQVAuditLog(name, nullptr, &init), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_QVAuditLogExport(name, nullptr, empty), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_EQ(QV_InitQVAuditLog(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_QVAuditLogExport(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    const std::vector<std::string> expect = {
        " QV_GetQVAuditLogInformation Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_GetQVAuditLogInformation Exit    0x00000117",
        " QV_SetQVAuditLogInformation Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_SetQVAuditLogInformation Exit    0x00000117",
        " QV_InitQVAuditLog         Execute " + word(name) + " 0x00000000 " + word(&init) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_InitQVAuditLog         Exit    0x00000117",
        " QV_QVAuditLogExport       Execute " + word(name) + " 0x00000000 " + word(empty) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_QVAuditLogExport       Exit    0x00000117",
        " QV_InitQVAuditLog         Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_InitQVAuditLog         Exit    0x00000102",
        " QV_QVAuditLogExport       Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : exportfile = NULL",
        " QV_QVAuditLogExport       Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);

    ASSERT_EQ(QV_UnitDelete(name), 0);
    // A QV700 whose bitmap lacks bit 0x08 of byte 5 gives QV_ERR_UNSUPPORTED_MICRO for all four
    // calls, and no audit page is read or written.
    startQV700(withoutAuditLog());
    EXPECT_EQ(QV_GetQVAuditLogInformation(name, nullptr, &info), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_SetQVAuditLogInformation(name, nullptr, &info), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_InitQVAuditLog(name, nullptr, &init), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(QV_QVAuditLogExport(name, nullptr, ""), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_TRUE(logHas("Unsupported Version : Byte=5,Bit=0x08 OFF"));
    EXPECT_TRUE(reads(kSettings).empty());
    EXPECT_TRUE(reads(kClear).empty());
    EXPECT_TRUE(reads(kLog).empty());
    EXPECT_TRUE(writes().empty());
}

// A successful call logs only its Execute and Exit lines, with no Return line between them.
TEST_F(AuditLogTest, SuccessFrame) {
    startQV700();
    const char *name = "array1";
    QVAuditLogInformation info = {};
    ASSERT_EQ(QV_GetQVAuditLogInformation(name, nullptr, &info), 0);
    const std::vector<std::string> expect = {
        " QV_GetQVAuditLogInformation Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_GetQVAuditLogInformation Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);
}

// Pieces 0, 1, 2 asked for by CDB byte 4 up to the last-piece flag; their
// NUL bytes dropped, nothing added.
TEST_F(AuditLogTest, ExportReadsThePiecesInOrder) {
    startQV700();
    // Piece 0 gives "abcd" from its 10 bytes once the six NULs are dropped. Piece 1 gives "\nef",
    // and piece 2's length of 3 keeps "gh\n" and drops the fourth byte.
    putPiece(0, logPiece(10, false, hex("61 62 00 63 64 00 00 00 00 00")));
    putPiece(1, logPiece(4, false, hex("0A 65 00 66")));
    putPiece(2, logPiece(3, true, hex("67 68 0A 69")));  // the byte after the length is not log
    const std::string path = homeFile("export.txt");
    ASSERT_EQ(QV_QVAuditLogExport("array1", nullptr, path.c_str()), 0);
    EXPECT_EQ(readFile(path), "abcd\nefgh\n");
    EXPECT_EQ(piecesRead(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(sim_->violations(0).empty());
    EXPECT_EQ(homeEntries(), (std::vector<std::string>{"export.txt"}));  // "audit" made and removed
}

TEST_F(AuditLogTest, ExportLengthsAndLastFlag) {
    struct Case {
        const char *what;
        Bytes piece;
        std::size_t fileSize;
        std::size_t reads;
    };
    // A length of 0xFFFFFFFF is read as a whole piece of 262144 bytes. Without a last flag the one
    // stored page answers every read, and the export stops after 256 one-byte pieces, giving a
    // 256-byte file.
    const Case cases[] = {
        {"length 0xFFFFFFFF is a whole piece", logPiece(0xFFFFFFFF, true, Bytes(kLogData, 'x')),
         kLogData, 1},
        {"no last flag: 256 pieces", logPiece(1, false, hex("7A")), 256, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700();
        putPage(kLog, c.piece);
        const std::string path = homeFile("export.txt");
        ASSERT_EQ(QV_QVAuditLogExport("array1", nullptr, path.c_str()), 0);
        EXPECT_EQ(readFile(path).size(), c.fileSize);
        EXPECT_EQ(reads(kLog).size(), c.reads);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A failing export keeps the file that was there; nothing partial remains.
TEST_F(AuditLogTest, FailedExportKeepsTheEarlierFile) {
    struct Case {
        const char *what;
        bool busy;
        Bytes piece0;
        int rc;
        std::size_t reads;
        const char *message;
    };
    // Piece 0 holding only NUL bytes counts as an empty log even with the last flag set. A busy
    // reply gives QV_ERR_BUSY after one read, since the fixture starts with no retries. Either way
    // the earlier file survives and no backup is left.
    const Case cases[] = {
        {"empty piece 0, last flag set", false, logPiece(4, true, Bytes(4, 0)), QV_ERR_AUDIT_EMPTY,
         1, "auditlog is empty."},
        {"busy on piece 0", true, logPiece(1, true, hex("41")), QV_ERR_BUSY, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700();
        putPiece(0, c.piece0);
        if (c.busy) {
            sim_->inject(0, arraysim::Fault::busy().forPage(kVendorPage, kLog));
        }
        const std::string path = homeFile("export.txt");
        ASSERT_TRUE(writeFile(path, "earlier export"));
        EXPECT_EQ(QV_QVAuditLogExport("array1", nullptr, path.c_str()), c.rc);
        EXPECT_EQ(readFile(path), "earlier export");
        EXPECT_EQ(reads(kLog).size(), c.reads);
        if (c.message != nullptr) {
            EXPECT_TRUE(logHas(c.message));
        }
        EXPECT_EQ(homeEntries(), (std::vector<std::string>{"export.txt"}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(AuditLogTest, ExportNames) {
    startQV700();
    putPiece(0, logPiece(2, true, hex("6F 6B")));
    // A path of exactly 255 characters in the home directory.
    const std::string longest = home() + "/" + std::string(255 - home().size() - 1, 'n');
    ASSERT_EQ(longest.size(), 255u);
    ASSERT_EQ(QV_QVAuditLogExport("array1", nullptr, longest.c_str()), 0);
    EXPECT_EQ(readFile(longest), "ok");

    clear();
    const std::string tooLong = longest + "n";
    // The 256-character name is refused before any log read.
    EXPECT_EQ(QV_QVAuditLogExport("array1", nullptr, tooLong.c_str()), QV_ERR_AUDIT_NAME_LONG);
    EXPECT_TRUE(logHas("exportfile is to long. length = 256"));
    EXPECT_TRUE(reads(kLog).empty());

    // The default file: "audit" made for it and kept.
    ASSERT_EQ(QV_QVAuditLogExport("array1", nullptr, ""), 0);
    EXPECT_EQ(readFile(homeFile("audit/syslog.txt")), "ok");
    // A second default export replaces it; an earlier backup name is free.
    putPiece(0, logPiece(3, true, hex("6E 65 77")));
    ASSERT_EQ(QV_QVAuditLogExport("array1", nullptr, ""), 0);
    EXPECT_EQ(readFile(homeFile("audit/syslog.txt")), "new");
    EXPECT_FALSE(fileExists(homeFile("audit/syslog.txt.auditlogbackup")));
}

// A default export that fails leaves no "audit" directory it made.
TEST_F(AuditLogTest, FailedDefaultExportRemovesTheNewDirectory) {
    startQV700();
    // Length 0 with the last flag gives QV_ERR_AUDIT_EMPTY, and the "audit" directory this export
    // made is removed.
    putPiece(0, logPiece(0, true, Bytes()));
    EXPECT_EQ(QV_QVAuditLogExport("array1", nullptr, ""), QV_ERR_AUDIT_EMPTY);
    EXPECT_FALSE(fileExists(homeFile("audit")));
    // A leftover backup blocks the export before anything is read or written.
    ASSERT_EQ(::mkdir(homeFile("audit").c_str(), 0755), 0);
    ASSERT_TRUE(writeFile(homeFile("audit/syslog.txt"), "current"));
    ASSERT_TRUE(writeFile(homeFile("audit/syslog.txt.auditlogbackup"), "older"));
    clear();
    // With "syslog.txt.auditlogbackup" already there, the export returns QV_ERR_FILE_OPEN before
    // reading, and both files keep their text.
    EXPECT_EQ(QV_QVAuditLogExport("array1", nullptr, ""), QV_ERR_FILE_OPEN);
    EXPECT_TRUE(reads(kLog).empty());
    EXPECT_EQ(readFile(homeFile("audit/syslog.txt")), "current");
    EXPECT_EQ(readFile(homeFile("audit/syslog.txt.auditlogbackup")), "older");
}

// A home directory so deep that the default file would pass 255
// characters: 1425, and the "audit" directory made for it is removed again.
// An export to a named file from that home still works.
TEST_F(AuditLogTest, DefaultPathTooLong) {
    startQV700();
    putPiece(0, logPiece(2, true, hex("6F 6B")));
    // 240-character home: adding "/audit" and "/syslog.txt" makes 257 characters, past 255.
    const std::string deep = home() + "/" + std::string(240 - home().size() - 1, 'd');
    ASSERT_EQ(deep.size(), 240u);
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
    // The registry and the connection settings move along.
    for (const char *n : {"utlprm.inf", "utlprm2.inf", "lanconf.inf"}) {
        if (fileExists(homeFile(n))) {
            ASSERT_TRUE(writeFile(deep + "/" + n, readFile(homeFile(n))));
        }
    }
    // BRELMOX_HOME points at the deep directory until env leaves scope at the end of the test.
    testsupport::ScopedEnv env("BRELMOX_HOME", deep.c_str());
    clear();
    EXPECT_EQ(QV_QVAuditLogExport("array1", nullptr, ""), QV_ERR_AUDIT_DIR_LONG);
    EXPECT_TRUE(logHas("Making of directory was failed, Dir_name is to long."));
    EXPECT_FALSE(fileExists(deep + "/audit"));
    EXPECT_TRUE(reads(kLog).empty());
    const std::string named = homeFile("named.txt");
    ASSERT_EQ(QV_QVAuditLogExport("array1", nullptr, named.c_str()), 0);
    EXPECT_EQ(readFile(named), "ok");
    EXPECT_FALSE(fileExists(deep + "/audit"));
}

// Fixture building a Unit from a record whose host is an unused loopback address; no array is
// started.
class AuditLogConverterTest : public testsupport::HomeTest {
  protected:
    std::unique_ptr<Unit> unit(int qvType) {
        return testsupport::unitFromRecord(testsupport::UnitRecord("u")
                                               .hosts(testsupport::unusedLoopbackAddress())
                                               .qvType(qvType));
    }
};

// Converters exist for QV700 only; each names its subpage, the export its
// piece number as the first proper value.
TEST_F(AuditLogConverterTest, QV700Only) {
    QVAuditLogInformation info = {};
    QVAuditLogInit init = {};
    // A null export pointer is enough, since the comment says create does not touch it.
    AuditLogExport *piece = nullptr;  // not touched by create
    std::unique_ptr<Unit> qv600 = unit(QV_TYPE_QV600);
    EXPECT_THROW(QVAuditLogInformationConverter::create(qv600.get(), &info), MemoryAllocationError);
    EXPECT_THROW(QVAuditLogInitConverter::create(qv600.get(), &init), MemoryAllocationError);
    EXPECT_THROW(QVAuditLogExportConverter::create(qv600.get(), piece, 0), MemoryAllocationError);
    EXPECT_THROW(QVAuditLogInitConverter::create(nullptr, &init), MemoryAllocationError);

    std::unique_ptr<Unit> qv700 = unit(QV_TYPE_QV700);
    std::unique_ptr<QVAuditLogInformationConverter> settings(
        QVAuditLogInformationConverter::create(qv700.get(), &info));
    std::unique_ptr<QVAuditLogInitConverter> clear(
        QVAuditLogInitConverter::create(qv700.get(), &init));
    std::unique_ptr<QVAuditLogExportConverter> exporter(
        QVAuditLogExportConverter::create(qv700.get(), piece, 200));
    EXPECT_EQ(settings->getExtCode(0), 0xB2);
    EXPECT_EQ(clear->getExtCode(0), 0xB4);
    EXPECT_EQ(exporter->getExtCode(0), 0xB3);
    EXPECT_EQ(exporter->getPageCode(0), 0x3E);
    EXPECT_EQ(exporter->getExtBit(0), 1);
    EXPECT_EQ(exporter->getProper_1(0, StructConverter::kProperSense), 200);
    EXPECT_EQ(exporter->getProper_2(0, StructConverter::kProperSense), 0);
    EXPECT_EQ(settings->getUnit(), qv700.get());
}

}  // namespace
