// QV_GetMainteLanInfo, QV_GetMainteLanAvailableList and QV_SetMainteIPAddress
// against simulated QV700 arrays (pages 3E/71 and 3E/72), the models and the
// gate they refuse, and the converters as the all-information read builds them.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/admin/MainteLanConverter.h"
#include "setup/MicroCheck.h"
#include "tests/admin/LanArray.h"

namespace {

using namespace admintest;

constexpr int kLanPage = 0x71;
constexpr int kAvailPage = 0x72;
// Both vendor pages are 256-byte bodies; patches give offsets into them.
constexpr std::size_t kBodySize = 256;

// 3E/71: controller addresses 10.1.2.3 and 192.168.0.201 (16, 20), NAS nodes
// 172.16.0.1 to .4 (24-39), next address 10.9.8.7 (64), controller states
// 01 02 (68), node states 11 12 13 14 (70).
Bytes lanPage(std::initializer_list<Patch> patches = {}) {
    Bytes body = vendorBody(kLanPage, kBodySize,
                            {{16, hex("0A 01 02 03 C0 A8 00 C9")},
                             {24, hex("AC 10 00 01 AC 10 00 02 AC 10 00 03 AC 10 00 04")},
                             {64, hex("0A 09 08 07 01 02 11 12 13 14")}});
    // The case patches go on top of the base bytes, so a test can move one field and keep the
    // rest.
    return patched(body, patches);
}

// 3E/72: count 2 (8), controller hosts 0B 0C (16), node hosts 15-18 (18),
// five networks 10.0.0.0, 10.1.0.0, 192.168.1.0, 172.31.0.0, 0.0.0.0 (48).
Bytes availPage() {
    return vendorBody(kAvailPage, kBodySize,
                      {{8, hex("00 02")},
                       {16, hex("0B 0C 15 16 17 18")},
                       {48, hex("0A 00 00 00 0A 01 00 00 C0 A8 01 00 AC 1F 00 00 00 00 00 00")}});
}

// QV700H (four ports a controller): NAS ports at controller 0 port 0 (node
// 0) and controller 1 port 2 (node 3); nodes 1 and 2 are fibre channel.
arraysim::ProfileOptions nasPorts(Bytes bitmap = {}) {
    arraysim::ProfileOptions o;
    // portKind is indexed by controller, then port: 2 is NAS and 1 is fibre channel. So node 0 is
    // controller 0 port 0 and node 3 is controller 1 port 2.
    o.portKind = {{{{2, 1, 1, 1}}, {{1, 1, 2, 1}}}};
    o.functionRevision = bitmap;
    return o;
}

MainteIPAddress addressOf(const char *text, int logout) {
    MainteIPAddress a;
    std::memset(&a, 0, sizeof a);
    // The record is zeroed first, so a text shorter than the field stays NUL-terminated. A
    // 16-character text would fill the field with no NUL.
    std::strncpy(a.ip_addr, text, sizeof a.ip_addr);
    a.logout_instruction = logout;
    return a;
}

using MainteLanTest = LanArrayTest;

TEST_F(MainteLanTest, ReadOfSingleAndDualUnits) {
    for (bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "dual" : "single");
        startUnit("QV700H", dual, nasPorts());
        putPage(kLanPage, lanPage());
        MainteLanInfo info;
        // Filling with 0x55 exposes fields the read skips. In the single case controller 1 must
        // come back all zero, so the read clears it.
        std::memset(&info, 0x55, sizeof info);
        ASSERT_EQ(QV_GetMainteLanInfo("array1", nullptr, &info), 0);

        EXPECT_EQ(info.current_ctl[0].valid_index, 3);
        EXPECT_STREQ(info.current_ctl[0].ip_address, "10.1.2.3");
        EXPECT_EQ(info.current_ctl[0].connect_status, 1);
        if (dual) {
            EXPECT_EQ(info.current_ctl[1].valid_index, 3);
            EXPECT_STREQ(info.current_ctl[1].ip_address, "192.168.0.201");
            EXPECT_EQ(info.current_ctl[1].connect_status, 2);
        } else {
            const MainteLanInfoDetail zero{};
            EXPECT_EQ(std::memcmp(&info.current_ctl[1], &zero, sizeof zero), 0);
        }
        struct Node {
            int valid;
            const char *address;
            int status;
        };
        const Node nodes[4] = {
            {3, "172.16.0.1", 0x11}, {0, "", 0}, {0, "", 0}, {3, "172.16.0.4", 0x14}};
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(info.current_nnc[n].valid_index, nodes[n].valid);
            EXPECT_STREQ(info.current_nnc[n].ip_address, nodes[n].address);
            EXPECT_EQ(info.current_nnc[n].connect_status, nodes[n].status);
        }
        // The next address at byte 64, 0A 09 08 07, comes back as 10.9.8.7. The read form reports
        // logout 0.
        EXPECT_STREQ(info.setting_ctl0.ip_addr, "10.9.8.7");
        EXPECT_EQ(info.setting_ctl0.logout_instruction, 0);
        EXPECT_TRUE(writesOf(0).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(MainteLanTest, AvailabilityFillsAllFiveNetworks) {
    startUnit("QV700", true);
    putPage(kAvailPage, availPage());
    MainteLanAvailableList list;
    std::memset(&list, 0x55, sizeof list);
    ASSERT_EQ(QV_GetMainteLanAvailableList("array1", nullptr, &list), 0);
    EXPECT_EQ(list.available_count, 2);
    const char *const networks[5] = {"10.0.0.0", "10.1.0.0", "192.168.1.0", "172.31.0.0",
                                     "0.0.0.0"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(list.available_network[i].ip_addr, networks[i]);
        EXPECT_EQ(list.available_network[i].logout_instruction, 0);
    }
    EXPECT_EQ(list.available_host_ctl[0].host_address, 0x0B);
    EXPECT_EQ(list.available_host_ctl[1].host_address, 0x0C);
    const int hosts[4] = {0x15, 0x16, 0x17, 0x18};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(list.available_host_nnc[n].host_address, hosts[n]);
    }
    EXPECT_EQ(readsOf(0, kAvailPage).size(), 1u);
}

// Only bytes 64-67 change; the logout request travels in CDB byte 9 of the
// select and never on the read before it.
TEST_F(MainteLanTest, SetWritesTheNextAddressOnly) {
    for (int logout : {0, 1}) {
        SCOPED_TRACE(logout);
        startUnit("QV700", true);
        putPage(kLanPage, lanPage());
        MainteIPAddress address = addressOf("10.0.0.20", logout);
        ASSERT_EQ(QV_SetMainteIPAddress("array1", nullptr, &address), 0);
        EXPECT_EQ(storedBody(kLanPage), lanPage({{64, hex("0A 00 00 14")}}));
        const std::vector<Dialogue> reads = readsOf(0, kLanPage);
        const std::vector<Dialogue> writes = writesOf(0);
        ASSERT_EQ(reads.size(), 1u);
        ASSERT_EQ(writes.size(), 1u);
        // The read is the vendor read 0xE1 and the write is the vendor write 0xE0. Only the write
        // carries the logout value in byte 9.
        EXPECT_EQ(reads[0].cdb[0], 0xE1);
        EXPECT_EQ(reads[0].cdb[9], 0);
        EXPECT_EQ(writes[0].cdb[0], 0xE0);
        EXPECT_EQ(writes[0].cdb[3], kLanPage);
        EXPECT_EQ(writes[0].cdb[9], logout);
        EXPECT_TRUE(writesOf(1).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Addresses the host refuses before contacting the array (the registry
// read only), including a 16-byte field without a NUL.
TEST_F(MainteLanTest, BadAddressesAreRefusedBeforeTheArray) {
    startUnit("QV700", true);
    putPage(kLanPage, lanPage());
    struct Case {
        const char *field;  // 16 bytes copied
        const char *shown;
    };
    // The cases are a 127 address, an empty field, a last octet of 255, a first octet of 255,
    // three parts, an octet of 256, and sixteen digits without a NUL.
    const Case cases[] = {
        {"127.0.0.5", "127.0.0.5"},
        {"", ""},
        {"10.0.0.255", "10.0.0.255"},
        {"255.1.1.1", "255.1.1.1"},
        {"10.0.0", "10.0.0"},
        {"10.0.0.256", "10.0.0.256"},
        {"1111111111111111", "1111111111111111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        MainteIPAddress address;
        std::memset(&address, 0, sizeof address);
        // At most 16 bytes are copied, so the last case fills the field with no terminator. Its
        // logged text shows all sixteen characters.
        std::memcpy(address.ip_addr, c.field, std::min<std::size_t>(16, std::strlen(c.field)));
        EXPECT_EQ(QV_SetMainteIPAddress("array1", nullptr, &address), QV_ERR_BAD_IP_ADDRESS);
        EXPECT_TRUE(logged(std::string(" < Return = 0x00000580 >: Parameter Error : IPAddress = ") +
                           c.shown + "\n"));
        // Each refusal happens before any CDB reaches either controller.
        EXPECT_TRUE(nothingSent());
    }
    EXPECT_EQ(storedBody(kLanPage), lanPage());
}

TEST_F(MainteLanTest, LogoutInstructionIsCheckedAfterTheGate) {
    startUnit("QV700", true);
    putPage(kLanPage, lanPage());
    // A logout value of 2 passes the model and version gate and is refused only afterwards. The
    // controller check has already talked to the array, but page 3E/71 is never read.
    MainteIPAddress address = addressOf("10.0.0.20", 2);
    EXPECT_EQ(QV_SetMainteIPAddress("array1", nullptr, &address), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter(logout_instruction = 2)"));
    EXPECT_FALSE(dialogues(0).empty());  // the controller check ran
    EXPECT_TRUE(readsOf(0, kLanPage).empty());
    EXPECT_TRUE(writesOf(0).empty());

    // Without the gate the version refusal comes first.
    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    arraysim::ProfileOptions o;
    // Clearing bit 0x40 of byte 0 in the function-revision bitmap makes the version refusal win
    // over the bad logout value.
    o.functionRevision = bitmapWithout(0, 0x40);
    startUnit("QV700", true, o);
    EXPECT_EQ(QV_SetMainteIPAddress("array1", nullptr, &address), QV_ERR_UNSUPPORTED_MICRO);
}

TEST_F(MainteLanTest, ModelsAndGate) {
    struct Case {
        const char *model;
        Bytes bitmap;
        int rc;
        const char *message;
    };
    const Case cases[] = {
        {"QV600", {}, QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 3"},
        {"RE500", {}, QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 2"},
        {"QV700", bitmapWithout(0, 0x40), QV_ERR_UNSUPPORTED_MICRO,
         "Unsupported Version : Byte=0,Bit=0x40 OFF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        arraysim::ProfileOptions o;
        o.functionRevision = c.bitmap;
        startUnit(c.model, true, o);
        putPage(kLanPage, lanPage());
        putPage(kAvailPage, availPage());
        forgetLog();
        MainteLanInfo info{};
        MainteLanAvailableList list{};
        MainteIPAddress address = addressOf("10.0.0.20", 0);
        EXPECT_EQ(QV_GetMainteLanInfo("array1", nullptr, &info), c.rc);
        EXPECT_EQ(QV_GetMainteLanAvailableList("array1", nullptr, &list), c.rc);
        EXPECT_EQ(QV_SetMainteIPAddress("array1", nullptr, &address), c.rc);
        int lines = 0;
        for (const std::string &line : newLogLines()) {
            lines += line.find(c.message) != std::string::npos ? 1 : 0;
        }
        // Each of the three calls logs the refusal once, so the message appears on exactly three
        // lines.
        EXPECT_EQ(lines, 3);
        // A device refusal sends nothing at all. A version refusal may already have run the
        // controller check, so only the page reads and writes are checked for every case.
        if (c.rc == QV_ERR_UNSUPPORTED_DEVICE) {
            EXPECT_TRUE(nothingSent());
        }
        EXPECT_TRUE(readsOf(0, kLanPage).empty());
        EXPECT_TRUE(readsOf(0, kAvailPage).empty());
        EXPECT_TRUE(writesOf(0).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(MainteLanTest, FrameLines) {
    startUnit("QV700", false);
    putPage(kLanPage, lanPage());
    forgetLog();
    const char *name = "array1";
    QVSessionInfo session{};
    MainteLanInfo info;
    MainteIPAddress address = addressOf("10.0.0.20", 0);
    ASSERT_EQ(QV_GetMainteLanInfo(name, &session, &info), 0);
    EXPECT_EQ(QV_GetMainteLanAvailableList(name, &session, nullptr), QV_ERR_INVALID_PARAMETER);
    ASSERT_EQ(QV_SetMainteIPAddress(name, &session, &address), 0);
    EXPECT_EQ(QV_SetMainteIPAddress(name, &session, nullptr), QV_ERR_INVALID_PARAMETER);
    // Each call logs an Execute line with its arguments as words, then an Exit line with the
    // return code. A null info adds the 0x102 line in between.
    const std::string args = word(name) + " " + word(&session) + " ";
    const std::vector<std::string> expect = {
        " QV_GetMainteLanInfo       Execute " + args + word(&info) + " ",
        " QV_GetMainteLanInfo       Exit    0x00000000",
        " QV_GetMainteLanAvailableList Execute " + args + "0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetMainteLanAvailableList Exit    0x00000102",
        " QV_SetMainteIPAddress     Execute " + args + word(&address) + " ",
        " QV_SetMainteIPAddress     Exit    0x00000000",
        " QV_SetMainteIPAddress     Execute " + args + "0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetMainteIPAddress     Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

// The converters as other reads build them: QV700 only, the availability
// page never written, the logout value only on the select.
TEST_F(MainteLanTest, Converters) {
    startUnit("QV700", true);
    putPage(kAvailPage, availPage());
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);

    MainteLanAvailableList list{};
    std::unique_ptr<MainteLanAvailableConverter> avail(
        MainteLanAvailableConverter::create(unit.get(), &list));
    ASSERT_NE(dynamic_cast<MainteLanAvailableConverterQV700 *>(avail.get()), nullptr);
    clear();
    // A select on the availability converter returns QV_ERR_INTERNAL, writes nothing, and leaves
    // 3E/72 unchanged.
    EXPECT_EQ(unit->modeSelect(avail.get(), -1), QV_ERR_INTERNAL);
    EXPECT_TRUE(writesOf(0).empty());
    EXPECT_EQ(storedBody(kAvailPage), availPage());

    MainteIPAddress address = addressOf("10.0.0.20", 1);
    std::unique_ptr<MainteLanConverter> writer(MainteLanConverter::create(unit.get(), &address));
    ASSERT_NE(dynamic_cast<MainteLanConverterQV700 *>(writer.get()), nullptr);
    // getProper_6 returns the logout word only for the select. Setting the record to 0 afterwards
    // changes the answer, so the value is read from the record at call time.
    EXPECT_EQ(writer->getProper_6(0, StructConverter::kProperSelect), 1);
    EXPECT_EQ(writer->getProper_6(0, StructConverter::kProperSense), 0);
    EXPECT_EQ(writer->getProper_6(0, StructConverter::kProperSenseForSelect), 0);
    address.logout_instruction = 0;
    EXPECT_EQ(writer->getProper_6(0, StructConverter::kProperSelect), 0);
    MainteLanInfo info{};
    std::unique_ptr<MainteLanConverter> reader(MainteLanConverter::create(unit.get(), &info));
    // A converter built on MainteLanInfo gives 0 even for the select.
    EXPECT_EQ(reader->getProper_6(0, StructConverter::kProperSelect), 0);

    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    startUnit("QV600", true);
    std::unique_ptr<Unit> qv600 = arrayUnit();
    // Each of the three create calls throws for a QV600 unit instead of returning a converter.
    EXPECT_THROW(MainteLanConverter::create(qv600.get(), &info), MemoryAllocationError);
    EXPECT_THROW(MainteLanConverter::create(qv600.get(), &address), MemoryAllocationError);
    EXPECT_THROW(MainteLanAvailableConverter::create(qv600.get(), &list), MemoryAllocationError);
}

}  // namespace
