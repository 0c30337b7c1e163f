// The initiator functions against the simulated QV700 array. Page 3E/93, one
// page per port: security byte 8, registered count 26-27, initiator i at 384 i
// with control +40, target bitmap +72 (32), nickname +136 (32), iSCSI name
// +168 (223). Page 3E/8F: count 26-27, login i at 288 i with valid byte +56
// and iSCSI name +88 (223).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/iSCSISlotArray.h"

namespace {

using namespace iscsitest;
using iscsitest::Bytes;  // not the library's ::Bytes


// All zero: flag 0 in every slot and a count of 0.
std::unique_ptr<QViSCSIInitiatorPortInfo> emptyPort() {
    return zeroedRecord<QViSCSIInitiatorPortInfo>();
}

// strcpy needs the nickname to fit 32 characters and the iSCSI name 223, each with its NUL; cases
// that need over-long text overwrite the field with memset afterwards.
void setSlot(QViSCSIInitiatorInfo &e, int flag, const char *nick, const char *iscsiName,
             const Bytes &bitmap = Bytes(32, 0)) {
    e.ctrl_flag = flag;
    std::strcpy(e.initiator_name, nick);
    std::strcpy(e.iscsi_name, iscsiName);
    std::memcpy(e.target_bitmap, bitmap.data(), 32);
}

// Port (1,0): three registered initiators; slot 2 free (control byte 0x80)
// with old contents, slot 3 and 5 registered, slot 4 free with an old
// nickname.
Bytes initiatorPage() {
    // Slot i's control is at 384 i + 40: slot 2 at 808, slot 3 at 1192, slot 4 at 1576 (left 0),
    // slot 5 at 1960. 1288 and 1320 are slot 3's names, 1672 slot 4's nickname and 2056 slot 5's.
    // Byte 8 of 0x80 reads as security 0.
    return vendorBody(0x93, kInitiatorPageSize,
                      {{8, hex("80")},
                       {26, hex("00 03")},
                       {808, hex("80")},
                       {840, kOldBitmap},
                       {904, ascii("old-nick")},
                       {936, ascii("iqn.old")},
                       {1192, hex("81")},
                       {1288, ascii("three")},
                       {1320, ascii("iqn.three")},
                       {1672, ascii("old4")},
                       {1960, hex("01")},
                       {2056, ascii("five")}});
}

class ISCSIInitiatorTest : public ISCSISlotArrayTest {
  protected:
    // A dual QV700 whose ports (0,0), (1,0) and (1,1) are iSCSI, (0,1) fibre
    // channel; the test page on port (1,0).
    void startInitiators(std::vector<std::pair<int, std::uint8_t>> bitmap = {},
                         std::vector<arraysim::ProfileOptions::Field> page33 = {},
                         bool withPage = true) {
        arraysim::ProfileOptions o = qv700("QV700", {{{3, 1, -1, -1}, {3, 3, -1, -1}}}, bitmap);
        o.page33Fields = page33;
        start(o);
        if (withPage) {
            // withPage false leaves port (1,0) without a page, so a read of that port is refused.
            putPortPage(0x93, 1, 0, initiatorPage());
        }
    }
    Bytes stored() const { return storedPortPage(0x93, 1, 0); }
    int set(QViSCSIInitiatorPortInfo *rec, int ctl = 1, int port = 0) {
        // The defaults ctl 1 and port 0 address the page startInitiators puts.
        return QV_SetiSCSIInitiatortInformation("array1", nullptr, ctl, port, rec);
    }
};

TEST_F(ISCSIInitiatorTest, WriteAppliesEachSlotsRequestUnderThePortsQualifier) {
    startInitiators();
    auto rec = emptyPort();
    // Leading and trailing blanks are trimmed: the page gets "web-01" padded to 32 bytes, and the
    // iSCSI name padded to 223.
    setSlot(rec->initiator[2], 3, "  web-01 ", "iqn.2004-01.example:host2", kBitmap);
    setSlot(rec->initiator[3], 2, "", "");
    std::memset(rec->initiator[3].initiator_name, 'x', 33);  // not checked for a delete
    // A nickname of only blanks trims to empty, so slot 4's "old4" is overwritten with zeros while
    // its control goes from 0 to 0x03.
    setSlot(rec->initiator[4], 3, "    ", "iqn.four");
    // Flag 0: nothing of slot 5 changes, although a nickname, name and bitmap are given.
    setSlot(rec->initiator[5], 0, "ignored", "iqn.ignored", kBitmap);
    rec->initiator_count = 99;
    const auto before = std::make_unique<QViSCSIInitiatorPortInfo>(*rec);

    ASSERT_EQ(set(rec.get()), 0);
    EXPECT_EQ(std::memcmp(rec.get(), before.get(), sizeof *rec), 0)
        << "the caller's record is kept";
    // Control bytes take the flag in the low bits and keep 0x80: 0x80 becomes 0x83, 0x81 becomes
    // 0x82, 0x00 becomes 0x03. A delete leaves the slot's names and bitmap as sensed.
    expectChanged(initiatorPage(), stored(),
                  {{808, hex("83")},
                   {840, kBitmap},
                   {904, field("web-01", 32)},
                   {936, field("iqn.2004-01.example:host2", 223)},
                   {1192, hex("82")},
                   {1576, hex("03")},
                   {1672, field("", 32)},
                   {1704, field("iqn.four", 223)}});
    // The single sense and the single select both use qualifier 10 (ctl 1, port 0); in the CDB it
    // follows subpage 93 in bytes 3-4.
    EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"10"}));
    const std::vector<Dialogue> w = writes();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(hexAt(w[0].cdb, 3, 2), "93 10");
    EXPECT_EQ(storedPortPage(0x93, 0, 0), Bytes()) << "no other port's page is written";
}

TEST_F(ISCSIInitiatorTest, SlotChecksRunBeforeAnythingIsSensed) {
    startInitiators();
    // Flag -1 is logged as an unsigned 32-bit value. A nickname may have 0-32 characters (4224
    // beyond), an iSCSI name 1-223 (4225 otherwise); flag 2 passes with both names empty.
    const SlotCase<QViSCSIInitiatorInfo> cases[] = {
        {"flag 0", [](QViSCSIInitiatorInfo &e) { e.ctrl_flag = 0; }, 0, nullptr},
        {"flag 1", [](QViSCSIInitiatorInfo &e) { e.ctrl_flag = 1; }, 258,
         "Invalid Parameter : control = 1"},
        {"flag 4", [](QViSCSIInitiatorInfo &e) { e.ctrl_flag = 4; }, 258,
         "Invalid Parameter : control = 4"},
        {"flag -1", [](QViSCSIInitiatorInfo &e) { e.ctrl_flag = -1; }, 258,
         "Invalid Parameter : control = 4294967295"},
        {"flag 2 with empty names", [](QViSCSIInitiatorInfo &e) { setSlot(e, 2, "", ""); }, 0,
         nullptr},
        {"nickname of 32", [](QViSCSIInitiatorInfo &e) { std::memset(e.initiator_name, 'n', 32); },
         0, nullptr},
        {"nickname of 33 without NUL",
         [](QViSCSIInitiatorInfo &e) { std::memset(e.initiator_name, 'n', 33); }, 4224,
         "Invalid Parameter : initiatorname size = 33"},
        {"empty nickname", [](QViSCSIInitiatorInfo &e) { e.initiator_name[0] = 0; }, 0, nullptr},
        {"empty iSCSI name", [](QViSCSIInitiatorInfo &e) { e.iscsi_name[0] = 0; }, 4225,
         "Invalid Parameter : iscsiname size = 0"},
        {"iSCSI name of 223", [](QViSCSIInitiatorInfo &e) { std::memset(e.iscsi_name, 'i', 223); },
         0, nullptr},
        {"iSCSI name of 224 without NUL",
         [](QViSCSIInitiatorInfo &e) { std::memset(e.iscsi_name, 'i', 224); }, 4225,
         "Invalid Parameter : iscsiname size = 224"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        putPortPage(0x93, 1, 0, initiatorPage());
        clear();
        forgetLog();
        auto rec = emptyPort();
        // The base slot is a valid define, so each case's edit alone decides the result.
        setSlot(rec->initiator[1], 3, "nick", "iqn.one");
        c.edit(rec->initiator[1]);
        EXPECT_EQ(set(rec.get()), c.rc);
        expectSlotCheck(c.rc, c.message, "Invalid Parameter : Initiator number = 1");
    }
    EXPECT_EQ(stored().size(), kInitiatorPageSize);
}

TEST_F(ISCSIInitiatorTest, PortRefusals) {
    startInitiators();
    // ctl 2 and port 4 are out of range; (0,1) is the fibre-channel port.
    expectPortRefusals(
        {
            {2, 0, 258, "Invalid Parameter : ctl = 2"},
            {0, 4, 258, "Invalid Parameter : port = 4"},
            {0, 1, 4213, "Not iSCSI Port : CTL = 0, Port = 1"},
        },
        [this](int ctl, int port) { return set(emptyPort().get(), ctl, port); });
}

TEST_F(ISCSIInitiatorTest, SlotsBeyondTheCountMustBeEmptyWithoutTheExpandedLogin) {
    using Edit = std::function<void(QViSCSIInitiatorInfo &)>;
    struct Case {
        const char *what;
        Edit edit;
        const char *message;
    };
    // Each case makes slot 16 non-empty: flag 3, a three-character nickname, or an iSCSI name with
    // no NUL.
    const Case cases[] = {
        {"flag 3", [](QViSCSIInitiatorInfo &e) { e.ctrl_flag = 3; },
         "Invalid Parameter : control = 3"},
        {"nickname", [](QViSCSIInitiatorInfo &e) { std::strcpy(e.initiator_name, "abc"); },
         "Invalid Parameter : initiatorname size = 3"},
        {"iSCSI name", [](QViSCSIInitiatorInfo &e) { std::memset(e.iscsi_name, 'i', 224); },
         "Invalid Parameter : iscsiname size = 224"},
    };
    // Byte 3 bit 0x40 off: the expanded-login function is missing.
    for (std::uint8_t byte3 : {std::uint8_t(0xBF), std::uint8_t(0xFF)}) {
        SCOPED_TRACE(int(byte3));
        startInitiators({{3, byte3}}, {initiatorSlots(16)});
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            clear();
            forgetLog();
            auto rec = emptyPort();
            // Slot 15 is the last index under the count of 16; its delete gives the accepted case
            // one visible change.
            setSlot(rec->initiator[15], 2, "", "");  // the last slot of the count
            c.edit(rec->initiator[16]);
            if (byte3 == 0xBF) {
                // 258 whichever check's message is logged, as for the CHAP user slots.
                EXPECT_EQ(set(rec.get()), 258);
                expectSlotCheck(258, c.message, "Invalid Parameter : Initiator number = 16");
            } else {
                // Accepted; slot 16 lies beyond the slots and is not written.
                putPortPage(0x93, 1, 0, initiatorPage());
                EXPECT_EQ(set(rec.get()), 0);
                // 40 + 384*15 = 5800 is slot 15's control byte, 0 becoming 0x02; slot 16 writes
                // nothing.
                expectChanged(initiatorPage(), stored(), {{40 + 384 * 15, hex("02")}});
            }
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(ISCSIInitiatorTest, ReadCountsTheValidSlotsOfEachISCSIPort) {
    // Every port gets 4 slots; the default bitmap keeps the expanded login.
    startInitiators({}, {initiatorSlots(4)});
    // Port (0,0): slots 0 and 3 valid, slot 1 not (its names stay unread),
    // slot 5 beyond the 4 slots.
    putPortPage(0x93, 0, 0,
                vendorBody(0x93, kInitiatorPageSize,
                           {{8, hex("81")},
                            {26, hex("00 02")},
                            {40, hex("81")},
                            {72, kBitmap},
                            {136, ascii("host-a")},
                            {168, ascii("iqn.a")},
                            {424, hex("02")},
                            {520, ascii("stale")},
                            {1192, hex("01")},
                            {1320, ascii("iqn.d")},
                            {1960, hex("01")},
                            {2088, ascii("iqn.f")}}));
    // Port (1,1): its count is 0, so no slot is read.
    putPortPage(0x93, 1, 1,
                vendorBody(0x93, kInitiatorPageSize, {{40, hex("01")}, {168, ascii("iqn.x")}}));
    auto info = std::make_unique<QViSCSIInitiatorInformationAll>();
    std::memset(info.get(), 0xAB, sizeof *info);
    ASSERT_EQ(QV_GetiSCSIInitiatorInformationAll("array1", nullptr, info.get()), 0);

    const QViSCSIInitiatorPortInfo &a = info->ctl[0].port[0];
    EXPECT_EQ(a.port_valid, 1);
    EXPECT_EQ(a.security, 1);
    EXPECT_EQ(a.initiator_max_count, 4);
    // Slots 0 (control 0x81) and 3 (0x01) are valid; slot 1 (0x02) is not, and slot 5 lies past
    // the 4 slots.
    EXPECT_EQ(a.initiator_count, 2);
    EXPECT_EQ(a.initiator[0].initiator_valid, 1);
    // Reads as 0, although the control byte is 0x81.
    EXPECT_EQ(a.initiator[0].ctrl_flag, 0);
    EXPECT_STREQ(a.initiator[0].initiator_name, "host-a");
    EXPECT_STREQ(a.initiator[0].iscsi_name, "iqn.a");
    EXPECT_EQ(Bytes(a.initiator[0].target_bitmap, a.initiator[0].target_bitmap + 32), kBitmap);
    EXPECT_EQ(a.initiator[1].initiator_valid, 0);
    // "stale" at 384+136 = 520 is not copied for an invalid slot.
    EXPECT_STREQ(a.initiator[1].initiator_name, "");
    EXPECT_EQ(a.initiator[3].initiator_valid, 1);
    EXPECT_STREQ(a.initiator[3].iscsi_name, "iqn.d");
    EXPECT_EQ(a.initiator[5].initiator_valid, 0);
    EXPECT_STREQ(a.initiator[5].iscsi_name, "");

    const QViSCSIInitiatorPortInfo &b = info->ctl[1].port[1];
    EXPECT_EQ(b.port_valid, 1);
    EXPECT_EQ(b.initiator_max_count, 4);
    // Count bytes 0, so slot 0's valid control is never read.
    EXPECT_EQ(b.initiator_count, 0);
    EXPECT_EQ(b.initiator[0].initiator_valid, 0);
    EXPECT_STREQ(b.initiator[0].iscsi_name, "");

    // Port (1,0): slot 3 of its valid slots 3 and 5 lies below the 4 slots;
    // the fibre-channel port stays cleared.
    EXPECT_EQ(info->ctl[1].port[0].initiator_count, 1);
    // initiatorPage's byte 8 of 0x80 gives security 0; its slot 2 (0x80) is not valid, and slot 5
    // lies past the 4 slots.
    EXPECT_EQ(info->ctl[1].port[0].security, 0);
    auto none = emptyPort();
    // The fibre-channel port is zeroed over the 0xAB fill.
    EXPECT_EQ(std::memcmp(&info->ctl[0].port[1], none.get(), sizeof *none), 0);
    // One sense per iSCSI port, in controller and then port order.
    EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"00", "10", "11"}));
}

TEST_F(ISCSIInitiatorTest, AFailingPortEndsTheReadAndLaterPortsStayCleared) {
    startInitiators({}, {}, false);
    // Pages of this subpage are keyed by the port byte alone: port (1,0) has
    // none, so its read is refused (5/24/00).
    sim_->setVendorKeyBytes(kVendorPage, 0x93, {{true, false, false, false, false, false}});
    // Count 1 with slot 0 valid, so the port read before the failure succeeds.
    putPortPage(0x93, 0, 0,
                vendorBody(0x93, kInitiatorPageSize, {{26, hex("00 01")}, {40, hex("01")}}));
    putPortPage(0x93, 1, 1, initiatorPage());
    auto info = std::make_unique<QViSCSIInitiatorInformationAll>();
    std::memset(info.get(), 0xAB, sizeof *info);
    clear();
    // The check condition of the refusal: 0x1000000 + key 5, ASC 0x24.
    EXPECT_EQ(QV_GetiSCSIInitiatorInformationAll("array1", nullptr, info.get()), 0x1052400);
    // The port read before the failing one keeps its result.
    EXPECT_EQ(info->ctl[0].port[0].port_valid, 1);
    EXPECT_EQ(info->ctl[0].port[0].initiator_count, 1);
    auto none = emptyPort();
    // The failing port and the later one both equal a zeroed record.
    EXPECT_EQ(std::memcmp(&info->ctl[1].port[0], none.get(), sizeof *none), 0);
    EXPECT_EQ(std::memcmp(&info->ctl[1].port[1], none.get(), sizeof *none), 0);
    // "10" is the refused sense; port (1,1) is never asked.
    EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"00", "10"}));
}

TEST_F(ISCSIInitiatorTest, LoginReadTakesTheValidByteWhole) {
    // Each port gets 4 login slots.
    startInitiators({}, {loginSlots(4)});
    // Login slot i sits at 288 i: valid bytes at 56, 344 and 632, and at 56 + 1152 for slot 4;
    // names at 88, 376 and 664.
    putPortPage(0x8F, 0, 0,
                vendorBody(0x8F, kLoginPageSize,
                           {{26, hex("00 02")},
                            {56, hex("01")},
                            {88, ascii("iqn.login0")},
                            {344, hex("03")},
                            {376, ascii("iqn.login1")},
                            {632, hex("01")},
                            {664, ascii(std::string(223, 'n'))},
                            {56 + 288 * 4, hex("01")}}));
    putPortPage(0x8F, 1, 0, vendorBody(0x8F, kLoginPageSize, {{56, hex("01")}}));
    putPortPage(0x8F, 1, 1, vendorBody(0x8F, kLoginPageSize, {{26, hex("00 01")}}));
    auto info = std::make_unique<QViSCSILoginInitiatorInformationAll>();
    std::memset(info.get(), 0xAB, sizeof *info);
    ASSERT_EQ(QV_GetiSCSILoginInitiatorInformationAll("array1", nullptr, info.get()), 0);

    const QViSCSILoginInitiatorPortInfo &a = info->ctl[0].port[0];
    EXPECT_EQ(a.port_valid, 1);
    EXPECT_EQ(a.initiator_max_count, 4);
    // Slots 0 and 2 carry a valid byte of 1 and lie under the 4 slots.
    EXPECT_EQ(a.initiator_count, 2);
    EXPECT_EQ(a.initiator[0].initiator_valid, 1);
    EXPECT_STREQ(a.initiator[0].iscsi_name, "iqn.login0");
    // The valid byte is copied as read, 3 here, but the slot's name is not taken.
    EXPECT_EQ(a.initiator[1].initiator_valid, 3);
    EXPECT_STREQ(a.initiator[1].iscsi_name, "") << "only a byte of 1 is a logged-in initiator";
    // A 223-character name fills the field and reads back whole.
    EXPECT_EQ(std::string(a.initiator[2].iscsi_name), std::string(223, 'n'));
    EXPECT_EQ(a.initiator[4].initiator_valid, 0) << "slot 4 lies beyond the 4 slots";

    // A count of 0 reads no slot.
    EXPECT_EQ(info->ctl[1].port[0].port_valid, 1);
    // Count 0, so slot 0's valid byte of 1 is not read.
    EXPECT_EQ(info->ctl[1].port[0].initiator_count, 0);
    EXPECT_EQ(info->ctl[1].port[0].initiator[0].initiator_valid, 0);
    // Bytes 26-27 say 1 but no slot has a byte of 1, so the count comes out 0: it counts slots and
    // does not copy the bytes.
    EXPECT_EQ(info->ctl[1].port[1].initiator_count, 0);
    // Port (0,1) is fibre channel.
    EXPECT_EQ(info->ctl[0].port[1].port_valid, 0);
    EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"00", "10", "11"}));
}

// A QV700 of device type 3 has no login list (its converter is never made,
// see iSCSISlotConverterTest); end to end the controller check refuses such a
// unit first (279), so no page is asked. The registry is written here, since
// registration would refuse the unit too.
TEST_F(ISCSIInitiatorTest, DeviceType3IsRefusedBeforeAnyPage) {
    arraysim::ProfileOptions o = qv700("QV700", {{{3, 1, -1, -1}, {3, 3, -1, -1}}});
    // Device type 3 on an otherwise iSCSI-capable QV700 profile.
    o.deviceType = 3;
    ASSERT_TRUE(startArray(o, true));
    // The unit line is written directly because registration would refuse this device type.
    writeUnits("array1; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n");
    // A page is present, so the 279 cannot come from a missing page.
    putPortPage(0x8F, 0, 0, vendorBody(0x8F, kLoginPageSize));
    auto info = std::make_unique<QViSCSILoginInitiatorInformationAll>();
    forgetLog();
    EXPECT_EQ(QV_GetiSCSILoginInitiatorInformationAll("array1", nullptr, info.get()), 279);
    EXPECT_TRUE(newLogHas("Device Type=0x00000003"));
    // Not a single exchange reaches the array.
    EXPECT_EQ(exchangeCount(), 0u);
}

}  // namespace
