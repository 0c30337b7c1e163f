// The host-permission file: the LU-list parser on its own, and
// QV_FibreInfoPermissionImport on a simulated RE500 (64 LUs) over the file
// tests/fibre/data/permission.txt and files the tests write.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "features/host/HostPermissionImport.h"
#include "tests/fibre/FibreArray.h"
#include "tests/support/TestHome.h"

namespace {

using namespace fibretest;

const std::string kDataFile = std::string(BRELMOX_SOURCE_DIR) + "/tests/fibre/data/permission.txt";

std::string mapHex(const unsigned char *map, std::size_t n) {
    return toHex(Bytes(map, map + n));
}

TEST(ParseLunBitmap, ListsAndRanges) {
    struct Row {
        const char *field;
        int maxLU;
        int rc;
        const char *head;  // the first 8 map bytes on success
    };
    const Row rows[] = {
        {"LUN=0,2,5-7", 64, 0, "A7 00 00 00 00 00 00 00"},
        {"LUN=3-3", 64, 0, "10 00 00 00 00 00 00 00"},
        {"LUN:63,8-9", 64, 0, "00 C0 00 00 00 00 00 01"},  // any fourth character
        {"LUN=5-3", 64, 261, ""},
        {"LUN=1-2-3", 64, 261, ""},
        {"LUN=,1", 64, 261, ""},
        {"LUN=1,", 64, 261, ""},
        {"LUN=1,,2", 64, 261, ""},
        {"LUN=", 64, 261, ""},
        {"LUN", 64, 261, ""},
        {"LUN=64", 64, 261, ""},
        {"LUN=0-64", 64, 261, ""},
        {"LUN=123456789012", 64, 261, ""},
        {"LUN=-3", 64, 261, ""},
        {"LUN=3-", 64, 261, ""},
        {"LUN=1 2", 64, 261, ""},
        {"LUN=x", 64, 261, ""},
        {"LUN=0", 0, 261, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.field);
        unsigned char map[QV_FIBRE_BITMAP];
        std::memset(map, 0xEE, sizeof map);
        ASSERT_EQ(parseLunBitmap(map, row.field, row.maxLU), row.rc);
        if (row.rc == 0) {
            EXPECT_EQ(mapHex(map, 8), row.head);
            EXPECT_EQ(mapHex(map + 8, 248), toHex(Bytes(248, 0)));
        } else {
            EXPECT_EQ(map[0], 0xEE) << "untouched";
        }
    }
}

// The LU count is taken as at most 2,048: the map holds no more.
TEST(ParseLunBitmap, CountCappedAtTheMap) {
    unsigned char map[QV_FIBRE_BITMAP] = {};
    ASSERT_EQ(parseLunBitmap(map, "LUN=0-2047", 100000), 0);
    EXPECT_EQ(mapHex(map, QV_FIBRE_BITMAP), toHex(Bytes(QV_FIBRE_BITMAP, 0xFF)));
    EXPECT_EQ(parseLunBitmap(map, "LUN=2048", 100000), 261);
    EXPECT_EQ(parseLunBitmap(nullptr, "LUN=1", 64), 258);
    EXPECT_EQ(parseLunBitmap(map, nullptr, 64), 258);
}

class HostPermissionTest : public FibreArrayTest {
  protected:
    void SetUp() override { start("RE500"); }

    // The section of (ctl, port) of path into entries_; the result.
    int import(const std::string &path, int ctl = 0, int port = 0) {
        count_ = -1;
        std::memset(entries_, 0xEE, sizeof entries_);
        return QV_FibreInfoPermissionImport("array1", path.c_str(), ctl, port, &count_, entries_);
    }
    // A file of the given lines (each ended by "\n") after the header of
    // controller 0, port A.
    std::string fileOf(const std::vector<std::string> &lines, const std::string &name = "hp.txt") {
        std::string text = "[CTL0 PORTA Host Permission]\n";
        for (const std::string &l : lines) {
            text += l + "\n";
        }
        const std::string path = homeFile(name);
        EXPECT_TRUE(testsupport::writeFile(path, text));
        return path;
    }
    // A host line with numbered names.
    static std::string host(int n, const std::string &rest = "") {
        char line[64];
        std::snprintf(line, sizeof line, "10000000%08X 20000000%08X", n, n);
        return line + (rest.empty() ? "" : " " + rest);
    }

    int count_ = 0;
    FibreInformationPermission entries_[QV_FIBRE_PERMISSIONS + 1];
};

TEST_F(HostPermissionTest, ReadsTheSectionOfThePort) {
    ASSERT_EQ(import(kDataFile, 0, 0), 0);
    ASSERT_EQ(count_, 5);
    struct Want {
        const char *node, *port, *address, *map;
    };
    const Want want[] = {
        {"10000000C9000001", "20000000C9000001", "000000", "00 00 00 00 00 00 00 00"},
        {"10000000C9000002", "20000000C9000002", "0000EF", "00 00 00 00 00 00 00 00"},
        {"10000000C9000003", "20000000C9000003", "000000", "A7 00 00 00 00 00 00 00"},
        {"10000000C9000004", "20000000C9000004", "0000E8", "10 00 00 00 00 00 00 01"},
        {"10000000c9000005", "20000000c9000005", "000000", "00 00 00 00 00 00 00 00"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const FibreInformationPermission &e = entries_[i];
        EXPECT_STREQ(e.node_name, want[i].node);
        EXPECT_STREQ(e.port_name, want[i].port);
        EXPECT_STREQ(e.n_port_id, want[i].address);
        EXPECT_EQ(mapHex(e.lun_security_bitmap, 8), want[i].map);
        EXPECT_EQ(mapHex(e.lun_security_bitmap + 8, 248), toHex(Bytes(248, 0)));
    }
    EXPECT_EQ(entries_[5].node_name[0], static_cast<char>(0xEE)) << "nothing past the count";

    ASSERT_EQ(import(kDataFile, 1, 1), 0);
    EXPECT_EQ(count_, 1);
    EXPECT_STREQ(entries_[0].node_name, "2000000000000001");
    ASSERT_EQ(import(kDataFile, 0, 1), 0);
    EXPECT_EQ(count_, 1);
    EXPECT_STREQ(entries_[0].node_name, "10000000C9000006");
    EXPECT_EQ(import(kDataFile, 1, 0), 0) << "no section: nothing read";
    EXPECT_EQ(count_, 0);
}

// Bad host lines end the section with 261; the entries before stay filled.
TEST_F(HostPermissionTest, BadLines) {
    const std::vector<std::string> bad = {
        host(2, "000000 LUN=1 extra"),         // five fields
        "10000000C900002 20000000C9000002",    // node name of 15
        "10000000C9000002 20000000C90000021",  // port name of 17
        "10000000C9000002",                    // one field
        host(2, "00000"),                      // address of 5
        host(2, "LUN=1 000000"),               // a fourth field after the LU field
        host(2, "000000 1,2"),                 // a fourth field without "LUN"
        host(2, "LUN=64"),                     // the unit has 64 LUs
        host(2, "LUN=5-3"),
        host(2, "LUN=1,"),
        host(2, "LUN=123456789012"),
    };
    for (const std::string &line : bad) {
        SCOPED_TRACE(line);
        const std::string path = fileOf({host(1, "LUN=1"), line, host(3)});
        EXPECT_EQ(import(path), 261);
        EXPECT_EQ(count_, 1);
        EXPECT_STREQ(entries_[0].node_name, "1000000000000001");
    }
}

TEST_F(HostPermissionTest, DuplicatePortNamesByCase) {
    EXPECT_EQ(import(fileOf({host(0xAB), host(0xCD), "10000000000000EF 20000000000000ab"})), 261);
    EXPECT_EQ(count_, 3);
    EXPECT_EQ(import(fileOf({host(0xAB), "10000000000000ab 20000000000000AC"})), 0);
    EXPECT_EQ(count_, 2) << "node names may repeat";
}

TEST_F(HostPermissionTest, AtMost128Hosts) {
    std::vector<std::string> lines;
    for (int n = 0; n < 128; ++n) {
        lines.push_back(host(n));
    }
    EXPECT_EQ(import(fileOf(lines)), 0);
    EXPECT_EQ(count_, 128);
    lines.push_back(host(128));
    EXPECT_EQ(import(fileOf(lines)), 261);
    EXPECT_EQ(count_, 128);
    EXPECT_STREQ(entries_[127].node_name, "100000000000007F");
    EXPECT_EQ(entries_[128].node_name[0], static_cast<char>(0xEE));

    // Other model types than RE500 keep 32 hosts.
    int count = -1;
    EXPECT_EQ(fibre_info_permission_import(fileOf(lines).c_str(), 0, 0, &count, entries_, 3, 64),
              261);
    EXPECT_EQ(count, 32);
}

// A line holds at most 254 characters with its line end.
TEST_F(HostPermissionTest, LineLength) {
    for (std::size_t total : {254u, 255u}) {
        SCOPED_TRACE(total);
        std::string line = host(1, "LUN=0");
        line += " ;";
        line.resize(total - 1, 'x');  // and "\n"
        EXPECT_EQ(import(fileOf({line})), total == 254 ? 0 : 261);
        EXPECT_EQ(count_, total == 254 ? 1 : 0);
        // Before the header too.
        const std::string path = homeFile("before.txt");
        ASSERT_TRUE(testsupport::writeFile(
            path, line + "\n[CTL0 PORTA Host Permission]\n" + host(2) + "\n"));
        EXPECT_EQ(import(path), total == 254 ? 0 : 261);
    }
}

// What is not a regular file of lines: a pipe or a device in place of the
// file is 260 at once; a NUL byte in a line (a file of zeros) is bad content.
TEST_F(HostPermissionTest, PipesDevicesAndNulBytes) {
    const std::string fifo = homeFile("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(import(fifo), 260);
    const std::string zero = homeFile("zero.txt");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    EXPECT_EQ(import(zero), 260);
    const std::string zeros = homeFile("zeros.txt");
    ASSERT_TRUE(testsupport::writeFile(zeros, std::string(4096, '\0')));
    EXPECT_EQ(import(zeros), 261);
    EXPECT_EQ(import(fileOf({host(1) + std::string(1, '\0') + " LUN=0"})), 261);
    EXPECT_EQ(count_, 0);
}

// Refusals: 258 before the unit is resolved, 279 before the array is
// asked, 260 after the controller check.
TEST_F(HostPermissionTest, Refusals) {
    int count = 7;
    clear();
    forgetLog();
    EXPECT_EQ(QV_FibreInfoPermissionImport("array1", kDataFile.c_str(), 0, 0, nullptr, entries_),
              258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : count = NULL"));
    EXPECT_EQ(QV_FibreInfoPermissionImport("array1", kDataFile.c_str(), 0, 0, &count, nullptr),
              258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : entries = NULL"));
    EXPECT_EQ(QV_FibreInfoPermissionImport("array1", nullptr, 0, 0, &count, entries_), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : file = NULL"));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(exchanges(), 0u);

    EXPECT_EQ(import(homeFile("missing.txt")), 260);
    EXPECT_EQ(count_, 0);

    // Ports outside A-D: refused before the unit or the file is looked at.
    for (int port : {-1, 4, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(port);
        clear();
        EXPECT_EQ(import(kDataFile, 0, port), 258);
        EXPECT_EQ(count_, -1);
        EXPECT_EQ(exchanges(), 0u);
    }

    start("QV600");
    clear();
    EXPECT_EQ(import(kDataFile), 279);
    EXPECT_EQ(exchanges(), 0u);
    EXPECT_EQ(count_, -1);
}

}  // namespace
