// The initiator, login-initiator and CHAP-user converters on their own: which
// units their factories serve, the page each one names, and what their
// writers do with requests the API checks would have refused (the
// configuration-file import runs the converters without those checks).
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/ThreadLock.h"
#include "features/host/QViSCSICHAPUserConverter.h"
#include "features/host/QViSCSIInitiatorConverter.h"
#include "pages/ModeParam3E8E.h"
#include "pages/ModeParam3E93.h"
#include "tests/support/PageImage.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

// 98344 = 40 + 256 x 384 and 196656 = 48 + 512 x 384; these are page bodies without the 16-byte
// header.
constexpr std::size_t kInitiatorBody = 98344;
constexpr std::size_t kCHAPUserBody = 196656;

TEST(ISCSISlotConverterTest, FactoriesServeQV700AndLoginsOnlyItsListedDeviceTypes) {
    struct Row {
        int qvType, deviceType;
        bool initiators, logins, users;
    };
    // Type 4 serves every listed device type, except that it builds no login converter for device
    // type 3; types 3 and 2 get no converter at all.
    const Row rows[] = {
        {4, 0, true, true, true},    {4, 1, true, true, true},    {4, 2, true, true, true},
        {4, 3, true, false, true},   {4, 4, true, true, true},    {3, 0, false, false, false},
        {3, 1, false, false, false}, {2, 0, false, false, false},
    };
    auto port = std::make_unique<QViSCSIInitiatorPortInfo>();
    auto logins = std::make_unique<QViSCSILoginInitiatorInformationAll>();
    auto users = std::make_unique<QViSCSICHAPUserPortInfo>();
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.qvType) + "/" + std::to_string(r.deviceType));
        Unit unit;
        // Type 4 models get a revision string of the form that the page factories below also take.
        makeModel(unit, r.qvType, r.deviceType, r.qvType == 4 ? "0712/A01" : "0660/A");
        if (r.initiators) {
            std::unique_ptr<QViSCSIInitiatorInfomationConverter> c(
                QViSCSIInitiatorInfomationConverter::create(&unit, 1, 3, port.get()));
            EXPECT_EQ(typeid(*c), typeid(QViSCSIInitiatorInfomationConverterQV700));
            EXPECT_EQ(c->getExtCode(0), 0x93);
            // For create(&unit, 1, 3, ...), the qualifier is 1 x 16 + 3 = 0x13.
            EXPECT_EQ(c->getProper_1(0, 2), 0x13);
        } else {
            // An unsupported model makes the factory throw; it does not return null.
            EXPECT_THROW(QViSCSIInitiatorInfomationConverter::create(&unit, 1, 3, port.get()),
                         MemoryAllocationError);
        }
        if (r.logins) {
            std::unique_ptr<QViSCSILoginInitiatorInformationConverter> c(
                QViSCSILoginInitiatorInformationConverter::create(&unit, 1, 3, logins.get()));
            EXPECT_EQ(typeid(*c), typeid(QViSCSILoginInitiatorInformationConverterQV700));
            EXPECT_EQ(c->getExtCode(0), 0x8F);
            EXPECT_EQ(c->getProper_1(0, 1), 0x13);
            // The login converter refuses any write with 0xFFFE before it touches the page array,
            // which here is null.
            EXPECT_EQ(c->structToParam(nullptr), 0xFFFE) << "the login list is read only";
        } else {
            EXPECT_THROW(
                QViSCSILoginInitiatorInformationConverter::create(&unit, 1, 3, logins.get()),
                MemoryAllocationError);
        }
        if (r.users) {
            std::unique_ptr<QViSCSICHAPUserInfomationConverter> c(
                QViSCSICHAPUserInfomationConverter::create(&unit, 1, 3, users.get()));
            EXPECT_EQ(typeid(*c), typeid(QViSCSICHAPUserInfomationConverterQV700));
            EXPECT_EQ(c->getExtCode(0), 0x8E);
            EXPECT_EQ(c->getProper_1(0, 3), 0x13);
        } else {
            EXPECT_THROW(QViSCSICHAPUserInfomationConverter::create(&unit, 1, 3, users.get()),
                         MemoryAllocationError);
        }
    }
    // A null unit throws the same way as an unsupported model.
    EXPECT_THROW(QViSCSICHAPUserInfomationConverter::create(nullptr, 0, 0, users.get()),
                 MemoryAllocationError);
}

class ISCSISlotWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        makeModel(unit, 4, 0, "0712/A01");
        // Fills every function-revision byte with 0xFF before the converters are built.
        UnitTestPeer::fillFuncRevision(unit, 0xFF);
        UnitTestPeer::setISCSIMaxima(unit, 254, 4, 4, 4);
    }
    Unit unit;
    // Eight characters plus the NUL; it is passed to the page factories.
    char revision[9] = "0712/A01";
};

// A control request the two bits cannot hold is refused whole, never cut to
// another code: the page keeps every byte.
TEST_F(ISCSISlotWriterTest, RequestsOutsideTheControlCodesAreRefused) {
    // Code 3 is accepted, because entry 0 uses it; 1, 5, 7 and -1 must each be refused.
    for (int flag : {1, 5, 7, -1}) {
        SCOPED_TRACE(flag);
        auto port = std::make_unique<QViSCSIInitiatorPortInfo>();
        std::memset(port.get(), 0, sizeof *port);
        port->initiator[0].ctrl_flag = 3;
        std::strcpy(port->initiator[0].iscsi_name, "iqn.zero");
        port->initiator[1].ctrl_flag = flag;
        std::unique_ptr<ModeParam3E93QV700> page(ModeParam3E93QV700::createModeParam3E93QV700(
            pagetest::group2(std::vector<unsigned char>(kInitiatorBody, 0x80)), revision));
        page->initialize();
        ParamPG *pages[1] = {page.get()};
        std::unique_ptr<QViSCSIInitiatorInfomationConverter> conv(
            QViSCSIInitiatorInfomationConverter::create(&unit, 0, 0, port.get()));
        // The initiator converter refuses with 258 because of entry 1 alone; entry 0 is a valid
        // request.
        EXPECT_EQ(conv->structToParam(pages), 258);

        auto users = std::make_unique<QViSCSICHAPUserPortInfo>();
        std::memset(users.get(), 0, sizeof *users);
        users->user[2].ctrl_flag = flag;
        std::unique_ptr<ModeParam3E8EQV700> userPage(ModeParam3E8EQV700::createModeParam3E8EQV700(
            pagetest::group2(std::vector<unsigned char>(kCHAPUserBody, 0x80)), revision));
        userPage->initialize();
        ParamPG *userPages[1] = {userPage.get()};
        std::unique_ptr<QViSCSICHAPUserInfomationConverter> userConv(
            QViSCSICHAPUserInfomationConverter::create(&unit, 0, 0, users.get()));
        EXPECT_EQ(userConv->structToParam(userPages), 258);
        // The refused user slot is not marked valid on the page.
        EXPECT_EQ(userPage->getValid(2), 0);
    }
}

// Texts that fill their record fields without a NUL are stored to the
// page's width, never read past the field.
TEST_F(ISCSISlotWriterTest, FullFieldsWithoutANulStopAtTheirWidth) {
    auto users = std::make_unique<QViSCSICHAPUserPortInfo>();
    std::memset(users.get(), 0, sizeof *users);
    QViSCSICHAPUserInfo &e = users->user[3];
    e.ctrl_flag = 3;
    // These fields are filled to their full size with no NUL, as a configuration import can
    // deliver them.
    std::memset(e.user_name, 'u', sizeof e.user_name);
    std::memset(e.secret, 's', sizeof e.secret);
    std::memset(e.target_bitmap, 0xFF, sizeof e.target_bitmap);
    std::unique_ptr<ModeParam3E8EQV700> page(ModeParam3E8EQV700::createModeParam3E8EQV700(
        pagetest::group2(std::vector<unsigned char>(kCHAPUserBody, 0)), revision));
    page->initialize();
    ParamPG *pages[1] = {page.get()};
    std::unique_ptr<QViSCSICHAPUserInfomationConverter> conv(
        QViSCSICHAPUserInfomationConverter::create(&unit, 0, 0, users.get()));
    ASSERT_EQ(conv->structToParam(pages), 0);
    // 257 bytes hold the 256-byte name plus a terminator.
    char name[257] = {};
    ASSERT_EQ(page->getInitiatorUserName(3, name), 0);
    // The stored name is exactly 256 bytes; nothing from the following secret field is appended.
    EXPECT_EQ(std::string(name), std::string(256, 'u'));
    EXPECT_EQ(page->getValid(3), 1);
    // The next user's control byte (384 x 4 + 48) is untouched.
    EXPECT_EQ(page->getValid(4), 0);
}

}  // namespace
