// Page 3E/0C against the simulated array: the sensed page is the generic one
// (no dispatch row); the writer builds the QV700 login page over its data,
// sets the operation, user ID and password and writes it through
// Unit::modeSelect. Neither the credentials nor any data of the page reaches
// "svplog": its data messages are traced masked, both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "core/param/ModeParam.h"
#include "pages/ModeParam3E0C.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;

class ModeParam3E0CWireTest : public PageWireTest {};

// Scrambled credentials as the password converter hands them over.
const char kUserID[16] = {'o',  'p',  'e',  'r',  'a',  't',  'o',  'r',
                          0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08};
const char kPassword[16] = {'S', '3', 'c', 'r', '3', 't', '-', 'P',
                            'a', '5', '5', 'w', 'o', 'r', 'd', 0x7F};

// Replaces the generic page it read by the login page over the same data.
class LoginConverter : public SingleStructConverter {
  public:
    LoginConverter() : SingleStructConverter(0x3E, 1, 0x0C, 0) {}
    int paramToStruct(ModeParam *) override { return 0; }
    int structToParam(ModeParam *) override { return 0; }
    int structToParam(ParamPG **pages) override {
        auto *generic = dynamic_cast<ModeParam *>(pages[0]);
        if (generic == nullptr) {
            return -1;
        }
        Bytes *data = generic->releaseBytes();
        delete generic;
        pages[0] = nullptr;
        std::unique_ptr<ModeParam3E0C> login;
        try {
            login.reset(ModeParam3E0C::createModeParam3E0C(data, getMicroRevision(), getUnit()));
        } catch (...) {
            delete data;
            throw;
        }
        int rc = login->setMode(0x80 >> 1);
        rc = rc != 0 ? rc : login->setUserID(kUserID);
        rc = rc != 0 ? rc : login->setPassword(kPassword);
        userCount = login->getUserIDNum();
        pages[0] = login.release();
        return rc;
    }
    int userCount = -1;
};

std::string hexText(const char *bytes, size_t n) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += kDigits[(bytes[i] >> 4) & 0x0F];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

TEST_F(ModeParam3E0CWireTest, CredentialsAreWrittenAndNeverTraced) {
    startModel("QV700");
    arraysim::PageBuilder b(56);
    b.u8(0, 0x3E).u16(1, 53).u8(3, 0x0C).u8(17, 3);
    sim_->setPage(0, 0x3E, 0x0C, reply(b.data()));

    LoginConverter conv;
    ASSERT_EQ(unit_->modeSelect(&conv, micro_.c_str(), deviceType_, -1), 0);
    EXPECT_EQ(conv.userCount, 3);
    arraysim::Bytes stored = storedBody(0x0C);
    ASSERT_EQ(stored.size(), 56u);
    EXPECT_EQ(stored[16], 0x40);
    EXPECT_EQ(std::memcmp(stored.data() + 20, kUserID, 16), 0);
    EXPECT_EQ(std::memcmp(stored.data() + 36, kPassword, 16), 0);

    const std::string log = svplog();
    // Any 4 bytes of either credential would show as 8 hex digits.
    for (size_t at = 0; at + 4 <= 16; ++at) {
        EXPECT_EQ(log.find(hexText(kUserID + at, 4)), std::string::npos) << at;
        EXPECT_EQ(log.find(hexText(kPassword + at, 4)), std::string::npos) << at;
    }
    // The page went both ways as data messages, each traced masked.
    int masked = 0;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        bool data = line.find("  send    29") != std::string::npos ||
                    line.find("  recv    29") != std::string::npos;
        if (data && line.find(std::string(2 * 56, '*')) != std::string::npos) {
            ++masked;
        }
    }
    EXPECT_GE(masked, 2) << log;
}

TEST_F(ModeParam3E0CWireTest, SensedPageIsGeneric) {
    startModel("QV700");
    arraysim::PageBuilder b(56);
    b.u8(0, 0x3E).u16(1, 53).u8(3, 0x0C).u8(17, 5);
    sim_->setPage(0, 0x3E, 0x0C, reply(b.data()));
    int count = -1;
    ASSERT_EQ(readPage(0x0C,
                       [&](ModeParam *p) {
                           EXPECT_EQ(dynamic_cast<ModeParam3E0C *>(p), nullptr);
                           count = p->getBody()->get(17);
                           return 0;
                       }),
              0);
    EXPECT_EQ(count, 5);
}

}  // namespace
