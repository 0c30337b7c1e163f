// The SNMP agent settings against the simulated array (page 3E/06: valid
// flags at body 15, the configuration text at 16-4111, the name text at
// 4112-4366, 4,372 bytes) and the host files they move through.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"
#include "tests/support/TestHome.h"

namespace {

using namespace admintest;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// kNameAt is kConfAt + kConfSize (16 + 4,096 = 4,112), so the two texts sit back to back. The
// 255-byte name then ends at 4,366, and the guard byte that snmpPage puts at 4,367 sits just past
// it, leaving 5 spare bytes up to kBodySize.
constexpr int kSubpage = 0x06;
constexpr std::size_t kBodySize = 4372;
constexpr std::size_t kFlags = 15;
constexpr std::size_t kConfAt = 16;
constexpr std::size_t kConfSize = 4096;
constexpr std::size_t kNameAt = 4112;
constexpr std::size_t kNameSize = 255;

// The page as the array holds it before a write: flags 0x00 (or as given),
// the configuration text "old-conf" and the name text "old-name", and a byte
// after the name text that no write may touch.
Bytes snmpPage(const std::string &flags = "00") {
    // Each test compares a stored body against a fresh call with the same flags. So the page a
    // test starts from and the page it expects are built by the same code.
    return vendorBody(kSubpage, kBodySize,
                      {{kFlags, hex(flags)},
                       {kConfAt, ascii("old-conf")},
                       {kNameAt, ascii("old-name")},
                       {4367, hex("5A")}});
}

// n bytes of a text that never holds 0x00 or 0x1A.
std::string filler(std::size_t n, char first = 'a') {
    // The string is sized to n first and then overwritten in place, so n = 0 gives an empty text.
    std::string s(n, ' ');
    for (std::size_t i = 0; i < n; ++i) {
        // i % 26 keeps the offset within 0-25, so a first of 'a' or 'A' cycles through the
        // alphabet (i = 27 gives 'b'). The result therefore never holds the bytes the texts stop
        // at.
        s[i] = static_cast<char>(first + static_cast<char>(i % 26));
    }
    return s;
}

// A text field of size bytes: text, then zeros.
Bytes field(const std::string &text, std::size_t size) {
    // The text must be no longer than size, as std::copy does not check the bound. The zeros left
    // after it model the padding a short text gets in its field.
    Bytes b(size, 0);
    std::copy(text.begin(), text.end(), b.begin());
    return b;
}

// The function-revision bitmap without the online SNMP set (byte 2 bit 0x20).
arraysim::ProfileOptions withoutOnlineSet() {
    // All other revision bits stay set. 0xDF is 0xFF with only bit 0x20 cleared, so this profile
    // differs from the default only in that one function.
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[2] = 0xDF;
    return o;
}

mode_t modeOf(const std::string &path) {
    struct stat st;
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    // A failed stat gives 0, so a missing file never matches 0600.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class SnmpConfigTest : public AdminArrayTest {
  protected:
    void startWith(const std::string &model, arraysim::ProfileOptions options = {},
                   const std::string &flags = "00") {
        QV_UnitDelete("array1");  // a case before registered its own array
        start(model, options);
        putPage(kSubpage, snmpPage(flags));
        // Dropping the log here leaves only the lines of the call under test for logHas and
        // newLogLines.
        forgetLog();
    }
    std::string file(const std::string &name, const std::string &content) {
        const std::string path = homeFile(name);
        // A failed write is reported but the path is still returned. The call under test then
        // meets a missing or partial file.
        EXPECT_TRUE(writeFile(path, content));
        return path;
    }
    // Names in the home directory that look like a writer's temporary file.
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> out;
        // When the home directory cannot be opened, the list comes back empty.
        DIR *d = ::opendir(home().c_str());
        if (d == nullptr) {
            return out;
        }
        // Any entry whose name contains ".tmp" counts, not only a suffix.
        while (struct dirent *e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.find(".tmp") != std::string::npos) {
                out.push_back(n);
            }
        }
        ::closedir(d);
        return out;
    }
    bool logHas(const std::string &text) const {
        // A substring match on any single line is enough. A text split across two lines is not
        // found.
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Files at and over the limits, on both generations that read the page
// differently: over a limit is refused before the array is contacted (a QV600
// too: a longer file is never cut).
TEST_F(SnmpConfigTest, FileSizeLimitsOnEveryGeneration) {
    struct Case {
        const char *what;
        std::size_t confBytes;  // 0: no configuration file
        std::size_t nameBytes;  // 0: no name file
        int rc;
        const char *message;
    };
    const Case cases[] = {
        {"configuration 4,096", 4096, 0, 0, nullptr},
        {"configuration 4,097", 4097, 0, QV_ERR_SNMP_CONFIG_SIZE,
         "< Return = 0x00001020 >: ConfigFile Size=4097Bytes"},
        {"name 255", 0, 255, 0, nullptr},
        {"name 256", 0, 256, QV_ERR_SNMP_NAME_SIZE,
         "< Return = 0x00001021 >: NameFile Size=256Bytes"},
        {"QV600 5,000 bytes", 5000, 10, QV_ERR_SNMP_CONFIG_SIZE, "ConfigFile Size=5000Bytes"},
    };
    // Both models run every case, since the refusal must come before any model-specific exchange.
    for (const char *model : {"QV700", "QV600"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.what);
            startWith(model);
            // An empty path string stands for "no file". Its c_str() is passed as an empty path,
            // not as nullptr.
            const std::string conf = c.confBytes > 0 ? file("conf", filler(c.confBytes)) : "";
            const std::string name = c.nameBytes > 0 ? file("name", filler(c.nameBytes, 'A')) : "";
            // Clearing the recorded exchanges right before the call lets dialogues(0) and writes()
            // see only this call.
            clear();
            EXPECT_EQ(QV_SetSnmpConfig("array1", nullptr, conf.c_str(), name.c_str()), c.rc);
            const Bytes stored = storedBody(kSubpage);
            if (c.rc != 0) {
                EXPECT_TRUE(dialogues(0).empty());
                EXPECT_TRUE(logHas(c.message)) << apilog();
                // A refused call must leave the stored page byte for byte as snmpPage built it.
                EXPECT_EQ(stored, snmpPage());
                continue;
            }
            EXPECT_EQ(writes().size(), 1u);
            if (c.confBytes > 0) {
                // The 4,096-byte file fills the configuration field exactly, with no terminator,
                // while the other text must keep its earlier bytes.
                EXPECT_EQ(hexAt(stored, kConfAt, kConfSize), toHex(ascii(filler(kConfSize))));
                EXPECT_EQ(hexAt(stored, kNameAt, 9), "6F 6C 64 2D 6E 61 6D 65 00");
            } else {
                // Only nine bytes of the unwritten text are compared here. That is enough to show
                // the write did not clear or overwrite it.
                EXPECT_EQ(hexAt(stored, kConfAt, 9), "6F 6C 64 2D 63 6F 6E 66 00");
                EXPECT_EQ(hexAt(stored, kNameAt, kNameSize), toHex(ascii(filler(kNameSize, 'A'))));
            }
            // The guard byte just past the name text must survive every accepted write.
            EXPECT_EQ(hexAt(stored, 4367, 1), "5A");
        }
    }
}

// A short file replaces the whole text (zero-padded); a name file alone
// leaves the configuration text as sensed; the valid bits are OR-ed into
// body 15 only on an array that sets the texts online.
TEST_F(SnmpConfigTest, SetWritesTheTextsAndTheirValidBits) {
    struct Case {
        const char *what;
        const char *model;
        arraysim::ProfileOptions options;
        const char *flagsBefore;
        bool withConf;
        const char *flagsAfter;
    };
    // The flag bits work out as configuration 0x01 and name 0x02, OR-ed into what the page held.
    // For example, "flag kept" starts at 01 and a name-only write gives 01 | 02 = 03. Without the
    // online set, or on a QV600, the byte stays as sensed.
    const Case cases[] = {
        {"QV700 both texts", "QV700", {}, "00", true, "03"},
        {"QV700 name alone", "QV700", {}, "00", false, "02"},
        {"QV700 flag kept", "QV700", {}, "01", false, "03"},
        {"QV700 without online set", "QV700", withoutOnlineSet(), "00", true, "00"},
        {"QV600", "QV600", {}, "01", true, "01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.model, c.options, c.flagsBefore);
        const std::string conf = c.withConf ? file("conf", "rocommunity s3\n") : "";
        const std::string name = file("name", "agent-7");
        ASSERT_EQ(
            QV_SetSnmpConfig("array1", nullptr, c.withConf ? conf.c_str() : nullptr, name.c_str()),
            0);
        Bytes expect = snmpPage(c.flagsBefore);
        // hex() of the two-digit flags string yields one byte, so [0] is the whole flag value.
        expect[kFlags] = hex(c.flagsAfter)[0];
        if (c.withConf) {
            expect = patched(expect, {{kConfAt, field("rocommunity s3\n", kConfSize)}});
        }
        expect = patched(expect, {{kNameAt, field("agent-7", kNameSize)}});
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(expect));
    }
}

TEST_F(SnmpConfigTest, SetRefusalsBeforeTheArray) {
    startWith("QV700");
    const std::string conf = file("conf", "x");
    const std::string dir = homeFile("adir");
    // The path must not exist yet, so a leftover directory from another case would make this fail.
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string missing = homeFile("missing");
    struct Case {
        const char *what;
        const char *conf;
        const char *name;
        int rc;
    };
    // nullptr and empty paths are both taken as "no file". Giving neither is the invalid-parameter
    // case. A directory, or a missing second file, fails at open, before any exchange.
    const Case cases[] = {
        {"no path", nullptr, nullptr, QV_ERR_INVALID_PARAMETER},
        {"empty paths", "", "", QV_ERR_INVALID_PARAMETER},
        {"directory", dir.c_str(), nullptr, QV_ERR_FILE_OPEN},
        {"missing name file", conf.c_str(), missing.c_str(), QV_ERR_FILE_OPEN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        EXPECT_EQ(QV_SetSnmpConfig("array1", nullptr, c.conf, c.name), c.rc);
        EXPECT_TRUE(dialogues(0).empty());
    }
    // The missing name file is found by stat even though the configuration file before it exists.
    EXPECT_TRUE(logHas("File open error(stat), Filename=" + missing)) << apilog();
    EXPECT_EQ(storedBody(kSubpage), snmpPage());
}

// Each text goes to its file up to its first 0x1A or 0x00 byte (a full
// field without either whole); files are replaced 0600 whatever the umask.
TEST_F(SnmpConfigTest, OutputWritesTheTextsToFiles) {
    struct Case {
        const char *what;
        Bytes conf;
        Bytes name;
        std::string confFile;
        std::string nameFile;
    };
    // The first case stops the configuration at 0x1A and the name at 0x00. The second stops the
    // configuration at 0x00, and a leading 0x1A gives an empty name file. The third has no stop
    // byte, so both fields are written whole.
    const Case cases[] = {
        {"0x1A ends the configuration", hex("41 42 1A 43 00"), hex("4E 00 4F"), "AB", "N"},
        {"0x00 ends the configuration", hex("41 42 00 1A 43"), hex("1A 4E"), "AB", ""},
        {"full fields", ascii(filler(kConfSize)), ascii(filler(kNameSize)), filler(kConfSize),
         filler(kNameSize)},
    };
    // Under umask 022 a plain create would give 0644. Expecting 0600 shows the mode is set
    // explicitly rather than left to the umask.
    const mode_t oldMask = ::umask(022);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startWith("QV700");
        putPage(kSubpage, patched(snmpPage(), {{kConfAt, c.conf}, {kNameAt, c.name}}));
        const std::string conf = file("conf.out", "earlier configuration");
        // The existing 0644 file must come out 0600, so a file is replaced rather than rewritten
        // with its old mode.
        ASSERT_EQ(::chmod(conf.c_str(), 0644), 0);
        const std::string name = homeFile("name.out");
        ::unlink(name.c_str());
        // Output only reads the page into files; writes() must stay empty.
        ASSERT_EQ(QV_SnmpConfigOutput("array1", nullptr, conf.c_str(), name.c_str()), 0);
        EXPECT_EQ(readFile(conf), c.confFile);
        EXPECT_EQ(readFile(name), c.nameFile);
        EXPECT_EQ(modeOf(conf), 0600u);
        EXPECT_EQ(modeOf(name), 0600u);
        EXPECT_TRUE(writes().empty());
    }
    ::umask(oldMask);
    // Only the name concerned: no configuration file is made.
    const std::string name = homeFile("only-name");
    ASSERT_EQ(QV_SnmpConfigOutput("array1", nullptr, "", name.c_str()), 0);
    EXPECT_TRUE(fileExists(name));
    // An empty name path with no configuration path leaves nothing to do, so the call is refused.
    EXPECT_EQ(QV_SnmpConfigOutput("array1", nullptr, nullptr, ""), QV_ERR_INVALID_PARAMETER);
    // A file that cannot be created.
    const std::string nowhere = homeFile("no-such-dir/conf");
    EXPECT_EQ(QV_SnmpConfigOutput("array1", nullptr, nowhere.c_str(), nullptr), QV_ERR_FILE_OPEN);
    EXPECT_TRUE(logHas("< Return = 0x00000104 >: File open error, Filename=" + nowhere))
        << apilog();
}

TEST_F(SnmpConfigTest, LoadReadsTheFilesIntoTheRecord) {
    // The length argument keeps the embedded zero byte, which would otherwise end the literal. The
    // split before "c" stops \x1A from taking c as a third hex digit.
    const std::string conf = file("conf", std::string("ab\0\x1A"
                                                      "c",
                                                      5));
    const std::string name = file("name", "agent");
    SnmpConfigInformation info;
    std::memset(&info, 0xAA, sizeof info);
    ASSERT_EQ(QV_LoadSnmpConfig(conf.c_str(), name.c_str(), &info), 0);
    // set_valid comes back 0 even though both files were loaded.
    EXPECT_EQ(info.set_valid, 0);
    // Loading keeps 0x00 and 0x1A inside the text, unlike output, which stops at them. The 0xAA
    // fill past the five file bytes is cleared to zero.
    EXPECT_EQ(toHex(Bytes(info.conf, info.conf + 8)), "61 62 00 1A 63 00 00 00");
    EXPECT_EQ(toHex(Bytes(info.conf + 5, info.conf + kConfSize)), toHex(Bytes(kConfSize - 5, 0)));
    EXPECT_EQ(toHex(Bytes(info.name, info.name + kNameSize)), toHex(field("agent", kNameSize)));

    // No configuration path: skipped, the text stays zero.
    std::memset(&info, 0xAA, sizeof info);
    // An empty configuration path is skipped like nullptr, and its text is still zeroed.
    ASSERT_EQ(QV_LoadSnmpConfig("", name.c_str(), &info), 0);
    EXPECT_EQ(info.set_valid, 0);
    EXPECT_EQ(toHex(Bytes(info.conf, info.conf + kConfSize)), toHex(Bytes(kConfSize, 0)));
    EXPECT_TRUE(logged("skip : config file load"));
    ASSERT_EQ(QV_LoadSnmpConfig(conf.c_str(), nullptr, &info), 0);
    EXPECT_TRUE(logged("skip : name file load"));

    // Refusals: no record, a missing file, a file over its text's limit.
    const std::string missing = homeFile("missing");
    const std::string longName = file("long-name", filler(256));
    EXPECT_EQ(QV_LoadSnmpConfig(conf.c_str(), name.c_str(), nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : info = NULL"));
    EXPECT_EQ(QV_LoadSnmpConfig(missing.c_str(), name.c_str(), &info), QV_ERR_FILE_OPEN);
    // Error 2 is the errno for a missing file, and it follows the file name on the next line.
    EXPECT_TRUE(logged("File open error, Filename=" + missing + "\n(error=2:"));
    // The size limit is checked even when only the name file is given.
    EXPECT_EQ(QV_LoadSnmpConfig(nullptr, longName.c_str(), &info), QV_ERR_SNMP_NAME_SIZE);
    EXPECT_TRUE(logged("NameFile Size=256Bytes"));
}

TEST_F(SnmpConfigTest, SaveWritesTheRecordToFiles) {
    SnmpConfigInformation info;
    std::memset(&info, 0, sizeof info);
    // The 16 bytes are 11 text bytes, 0x1A and "rest". The saved file stops at the 0x1A, giving
    // "community x".
    std::memcpy(info.conf, "community x\x1Arest", 16);
    // A full 255-byte name with no terminator is saved whole.
    std::memset(info.name, 'n', sizeof info.name);  // no terminator
    const std::string conf = homeFile("conf");
    const std::string name = homeFile("name");
    ASSERT_EQ(QV_SaveSnmpConfig(conf.c_str(), name.c_str(), &info), 0);
    EXPECT_EQ(readFile(conf), "community x");
    EXPECT_EQ(readFile(name), std::string(kNameSize, 'n'));
    EXPECT_EQ(modeOf(conf), 0600u);

    // nullptr and empty paths are both skipped with a log line, and the call still succeeds.
    ASSERT_EQ(QV_SaveSnmpConfig(nullptr, "", &info), 0);
    EXPECT_TRUE(logged("skip : config file save"));
    EXPECT_TRUE(logged("skip : name file save"));

    EXPECT_EQ(QV_SaveSnmpConfig(conf.c_str(), name.c_str(), nullptr), QV_ERR_INVALID_PARAMETER);
    const std::string nowhere = homeFile("no-such-dir/conf");
    EXPECT_EQ(QV_SaveSnmpConfig(nowhere.c_str(), nullptr, &info), QV_ERR_FILE_OPEN);
    EXPECT_TRUE(logged("File open error, Filename=" + nowhere));
    // A directory in the file's place: the rename over it fails, the
    // directory stays and no temporary file is left beside it.
    const std::string dir = homeFile("adir");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    // Opening the temporary file succeeds, but replacing a directory does not. That gives
    // QV_ERR_WRITE rather than QV_ERR_FILE_OPEN.
    EXPECT_EQ(QV_SaveSnmpConfig(dir.c_str(), nullptr, &info), QV_ERR_WRITE);
    EXPECT_TRUE(logged("File write error, Filename=" + dir));
    struct stat st;
    EXPECT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

TEST_F(SnmpConfigTest, RecordWriteOnQV700) {
    struct Case {
        const char *what;
        int setValid;
        arraysim::ProfileOptions options;
        const char *flags;
        bool conf;
        bool name;
    };
    // set_valid selects what is sent: bit 0x01 the configuration, 0x02 the name. The flag byte is
    // written as given only when the online set is present. Without it the texts are still sent
    // but the flags stay 00.
    const Case cases[] = {
        {"name only", 2, {}, "02", false, true},
        {"configuration only", 1, {}, "01", true, false},
        {"both", 3, {}, "03", true, true},
        {"neither", 0, {}, "00", false, false},
        {"both without online set", 3, withoutOnlineSet(), "00", true, true},
    };
    SnmpConfigInformation info;
    // Both fields are filled whole, so set_valid alone decides which bytes reach the page.
    std::memset(info.conf, 'c', sizeof info.conf);  // whole fields, no terminator
    std::memset(info.name, 'n', sizeof info.name);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startWith("QV700", c.options);
        info.set_valid = c.setValid;
        ASSERT_EQ(QV_SetSnmpConfigonMemory("array1", nullptr, &info), 0);
        Bytes expect = snmpPage(c.flags);
        if (c.conf) {
            expect = patched(expect, {{kConfAt, Bytes(kConfSize, 'c')}});
        }
        if (c.name) {
            expect = patched(expect, {{kNameAt, Bytes(kNameSize, 'n')}});
        }
        EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(expect));
        char trace[64];
        // set_valid is traced as eight hex digits, so 3 appears as 0x00000003.
        std::snprintf(trace, sizeof trace, "SNMP set_valid = 0x%08X", c.setValid);
        EXPECT_TRUE(logHas(trace));
    }
}

TEST_F(SnmpConfigTest, RecordWriteFrames) {
    start("QV600");
    putPage(kSubpage, snmpPage());
    const char *name = "array1";
    SnmpConfigInformation info = {};
    info.set_valid = 2;
    forgetLog();
    EXPECT_EQ(QV_SetSnmpConfigonMemory(name, nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());
    // On the QV600 a null record still yields invalid parameter, not unsupported device. The null
    // check therefore comes before the model check.
    EXPECT_EQ(QV_SetSnmpConfigonMemory(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    // The exact list shows each argument traced as a word, with nullptr as 0x00000000. Each
    // refusal is a single Return line between Execute and Exit.
    const std::vector<std::string> expect = {
        " QV_SetSnmpConfigonMemory  Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " < Return = 0x00000117 >: Unsupported Device : QV Type = 3",
        " QV_SetSnmpConfigonMemory  Exit    0x00000117",
        " QV_SetSnmpConfigonMemory  Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetSnmpConfigonMemory  Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
    EXPECT_EQ(storedBody(kSubpage), snmpPage());
}

TEST_F(SnmpConfigTest, SuccessFramesOfTheFileFunctions) {
    startWith("QV700");
    const std::string conf = file("conf", "c");
    SnmpConfigInformation info = {};
    const char *unit = "array1";
    ASSERT_EQ(QV_SetSnmpConfig(unit, nullptr, conf.c_str(), nullptr), 0);
    ASSERT_EQ(QV_SnmpConfigOutput(unit, nullptr, conf.c_str(), nullptr), 0);
    ASSERT_EQ(QV_LoadSnmpConfig(conf.c_str(), nullptr, &info), 0);
    ASSERT_EQ(QV_SaveSnmpConfig(conf.c_str(), nullptr, &info), 0);
    const std::string c = word(conf.c_str());
    // Success adds only the skip lines of the file functions. Set and Output with no name path log
    // no skip line.
    const std::vector<std::string> expect = {
        " QV_SetSnmpConfig          Execute " + word(unit) + " 0x00000000 " + c + " 0x00000000 ",
        " QV_SetSnmpConfig          Exit    0x00000000",
        " QV_SnmpConfigOutput       Execute " + word(unit) + " 0x00000000 " + c + " 0x00000000 ",
        " QV_SnmpConfigOutput       Exit    0x00000000",
        " QV_LoadSnmpConfig         Execute " + c + " 0x00000000 " + word(&info) + " ",
        "skip : name file load",
        " QV_LoadSnmpConfig         Exit    0x00000000",
        " QV_SaveSnmpConfig         Execute " + c + " 0x00000000 " + word(&info) + " ",
        "skip : name file save",
        " QV_SaveSnmpConfig         Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);
    // The file goes to the page, back to the same file, into the record and out again, and it
    // still holds its single byte.
    EXPECT_EQ(readFile(conf), "c");
}

// The page carries community strings: its data is masked in the svplog trace,
// read and written alike.
TEST_F(SnmpConfigTest, CommunityNeverReachesTheSvplog) {
    // The variable is set before the unit starts and is restored when traceMax leaves scope.
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "30000");
    startWith("QV700");
    const std::string community = "s3cr3t-comm";
    SnmpConfigInformation info = {};
    info.set_valid = 1;
    const std::string text = "rocommunity " + community + "\n";
    std::memcpy(info.conf, text.data(), text.size());
    ASSERT_EQ(QV_SetSnmpConfigonMemory("array1", nullptr, &info), 0);
    const std::string out = homeFile("conf.out");
    ASSERT_EQ(QV_SnmpConfigOutput("array1", nullptr, out.c_str(), nullptr), 0);
    EXPECT_EQ(readFile(out), text);

    const std::string log = svplog();
    ASSERT_FALSE(log.empty());
    const Bytes secret = ascii(community);
    // Every 4-byte window of the 11-byte secret is searched for as unspaced hex, eight windows in
    // all. A dump of the data in any alignment is caught.
    for (std::size_t at = 0; at + 4 <= secret.size(); ++at) {
        std::string h = toHex(Bytes(secret.begin() + at, secret.begin() + at + 4));
        h.erase(std::remove(h.begin(), h.end(), ' '), h.end());
        EXPECT_EQ(log.find(h), std::string::npos) << h;
    }
    EXPECT_EQ(log.find(community), std::string::npos);
    // A run of 2,048 asterisks shows that the page data was traced but masked, so the absence
    // checks above are not passing only because nothing was traced.
    EXPECT_NE(log.find(std::string(2 * 1024, '*')), std::string::npos)
        << "the page data is not traced masked";
    // The API log must not carry the community text either.
    EXPECT_EQ(apilog().find(community), std::string::npos);
}

}  // namespace
