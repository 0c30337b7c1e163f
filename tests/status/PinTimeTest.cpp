// QV_GetPinInfoGetTime (the time estimate of RE500 over LAN and the serial
// line), QV_GetPinInfo (refused on every model), and the frame lines of the
// pinned-data functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/status/IntegrationPinInfo.h"
#include "features/status/PINConverter.h"
#include "tests/status/PinPages.h"
#include "tests/unitapi/UnitApiFixture.h"

namespace {

using unitapitest::word;

constexpr int kSendDiagnostic = 0x1D;

// The F3 reply: page code, length 52, the PIN, DRV, DSC and DRVRS lengths at
// 12, 20, 28 and 44 (addresses at 8 and 16 set to show they are not added).
arraysim::Bytes areaTable(std::uint32_t pin, std::uint32_t drv, std::uint32_t dsc,
                          std::uint32_t drvrs, std::size_t size = 56) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0xF3).u16(2, static_cast<std::uint16_t>(size - 4));
    b.u32(8, 0x00200000).u32(12, pin).u32(16, 0x00300000).u32(20, drv);
    b.u32(28, dsc).u32(44, drvrs);
    b.resize(size);
    return b.data();
}

class PinTimeTest : public unitapitest::UnitApiTest {
  protected:
    // A single-controller array of the model registered as "array1" (LAN),
    // or over its serial line.
    void start(const char *model, bool serial = false) {
        arraysim::ProfileOptions options;
        options.model = model;
        ASSERT_TRUE(startArray(options, false));
        if (serial) {
            const std::string tty = sim_->openSerial(0);
            ASSERT_FALSE(tty.empty());
            writeUnits("array1; ; RS; " + std::string(model) + "; SINGLE; ON; " + tty + "; \n");
        } else {
            registerArray();
        }
        sim_->setDiagnosticHandler(0xF3,
                                   [this](int, std::uint16_t lun, const arraysim::Bytes &req) {
                                       std::lock_guard<std::mutex> hold(lock_);
                                       request_ = arraysim::toHex(req);
                                       lun_ = lun;
                                       return reply_;
                                   });
        clear();
    }

    // The answer of the array's handler thread; set between calls.
    void setReply(const arraysim::Bytes &reply) {
        std::lock_guard<std::mutex> hold(lock_);
        reply_ = reply;
    }
    std::string request() {
        std::lock_guard<std::mutex> hold(lock_);
        return request_;
    }
    int lun() {
        std::lock_guard<std::mutex> hold(lock_);
        return lun_;
    }

  private:
    std::mutex lock_;
    arraysim::Bytes reply_ = areaTable(0, 0, 0, 0);
    std::string request_;
    int lun_ = -1;
};

// minutes = (total / R) / 60 + 1 with R 1,250,000 over LAN and 1,200 over the
// serial line; the four 32-bit lengths add up without wrapping.
TEST_F(PinTimeTest, EstimateOverLanAndSerial) {
    struct Case {
        bool serial;
        std::uint32_t pin, drv, dsc, drvrs;
        int minutes;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 0, 1},
        {false, 100000000, 25000000, 20000000, 5000000, 3},  // 150,000,000
        {false, 74999999, 0, 0, 0, 1},                       // 59 s of data
        {false, 75000000, 0, 0, 0, 2},
        {false, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 230},
        {true, 0, 0, 0, 0, 1},
        {true, 100000000, 25000000, 20000000, 5000000, 2084},
        {true, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 238610},
    };
    for (bool serial : {false, true}) {
        start("RE500", serial);
        for (const Case &c : cases) {
            if (c.serial != serial)
                continue;
            SCOPED_TRACE(std::string(serial ? "serial " : "LAN ") + std::to_string(c.minutes));
            setReply(areaTable(c.pin, c.drv, c.dsc, c.drvrs));
            int minutes = -7;
            ASSERT_EQ(QV_GetPinInfoGetTime("array1", 12, &minutes), 0) << apilog();
            EXPECT_EQ(minutes, c.minutes);
        }
        // The request is the bare F3 header, sent with the LU as the command's LUN.
        EXPECT_EQ(request(), "F3 00 00 00");
        EXPECT_EQ(lun(), 12);
        const std::vector<arraysim::Dialogue> sends = commands(0, kSendDiagnostic);
        ASSERT_FALSE(sends.empty());
        EXPECT_EQ(sends.back().lun, 12);
        EXPECT_FALSE(sends.back().hasSession);
    }
}

// A reply without the four lengths is no area table.
TEST_F(PinTimeTest, ShortAreaTableIsRefused) {
    start("RE500");
    setReply(areaTable(1, 1, 1, 1, 47));
    int minutes = -7;
    EXPECT_EQ(QV_GetPinInfoGetTime("array1", 0, &minutes), QV_ERR_INTERFACE);
    EXPECT_EQ(minutes, -7);
    setReply(areaTable(1, 1, 1, 1, 48));
    EXPECT_EQ(QV_GetPinInfoGetTime("array1", 0, &minutes), 0);
    EXPECT_EQ(minutes, 1);
}

// Refusals before any exchange: other models, a LUN the command cannot
// carry, a null output; and QV_GetPinInfo on every model.
TEST_F(PinTimeTest, RefusalsSendNothing) {
    struct Case {
        const char *model;
        int lun;
        bool nullOut;
        int rc;
        const char *message;  // nullptr: no error line
    };
    const Case cases[] = {
        {"QV600", 0, false, QV_ERR_UNSUPPORTED_DEVICE, nullptr},
        {"QV700", 0, false, QV_ERR_UNSUPPORTED_DEVICE, nullptr},
        {"RE500", 256, false, QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lun = 256"},
        {"RE500", -1, false, QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lun = -1"},
        {"RE500", 0, true, QV_ERR_INVALID_PARAMETER, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " lun " + std::to_string(c.lun));
        start(c.model);
        const std::size_t before = apilog().size();
        int minutes = -7;
        EXPECT_EQ(QV_GetPinInfoGetTime("array1", c.lun, c.nullOut ? nullptr : &minutes), c.rc);
        EXPECT_EQ(minutes, -7);
        const std::string lines = apilog().substr(before);
        if (c.message != nullptr) {
            EXPECT_NE(lines.find(c.message), std::string::npos) << lines;
        } else {
            EXPECT_EQ(lines.find("< Return"), std::string::npos) << lines;
        }
        sim_->waitIdle();
        EXPECT_TRUE(dialogues(0).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    // Unknown units are looked up before the output is checked.
    EXPECT_EQ(QV_GetPinInfoGetTime("nosuch", 0, nullptr), QV_ERR_NOT_REGISTERED);
}

TEST_F(PinTimeTest, GetPinInfoRefusesEveryModel) {
    struct Case {
        const char *model;
        int rc;
    };
    const Case cases[] = {
        {"RE500", QV_ERR_UNSUPPORTED_MICRO},
        {"QV600", QV_ERR_UNSUPPORTED_DEVICE},
        {"QV600H", QV_ERR_UNSUPPORTED_DEVICE},
        {"QV700", QV_ERR_UNSUPPORTED_DEVICE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model);
        int count = -7;
        EXPECT_EQ(QV_GetPinInfo("array1", 3, &count), c.rc);
        EXPECT_EQ(count, -7);
        sim_->waitIdle();
        EXPECT_TRUE(dialogues(0).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    // The older models are refused by the unit lookup.
    writeUnits("old; ; LAN; ZI400; SINGLE; ON; " + testsupport::unusedLoopbackAddress() + "; \n");
    int count = -7;
    EXPECT_EQ(QV_GetPinInfo("old", 0, &count), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(logged("Unsupported Device : device = 1"));
    // A null count is refused before the unit is looked up.
    EXPECT_EQ(QV_GetPinInfo("nosuch", 0, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(count, -7);
}

// The microprogram gate of the estimate: older than "0451/A" on any model but
// VU350.
TEST_F(PinTimeTest, PinInfoVersionGate) {
    struct Case {
        int qvType;
        const char *revision;
        int rc;
    };
    const Case cases[] = {
        {QV_TYPE_RE500, "055M/A", 0},
        {QV_TYPE_RE500, "0451/A", 0},
        {QV_TYPE_RE500, "0450/Z", QV_ERR_UNSUPPORTED_MICRO},
        {QV_TYPE_ZI400, "0440/A", QV_ERR_UNSUPPORTED_MICRO},
        {QV_TYPE_VU350, "0350/A", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        std::unique_ptr<Unit> unit =
            testsupport::unitFromRecord(testsupport::UnitRecord("u")
                                            .hosts(testsupport::unusedLoopbackAddress())
                                            .qvType(QV_TYPE_RE500));
        ASSERT_NE(unit, nullptr);
        unit->setQVType(c.qvType);
        unit->setMicro(c.revision);
        EXPECT_EQ(checkPinInfoVersion(unit.get()), c.rc);
    }
}

// The frame: entry line with the three argument words, exit line; a null
// output gives 258 without an error line.
TEST_F(PinTimeTest, FrameLines) {
    start("QV700");
    sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    sim_->setPage(0, 0x3E, 0x17, arraysim::modeReply10(pintest::pinPage(0x17, 2048, {})));
    QVSessionInfo s = {};
    std::vector<int> counts(QV_PIN_LU_COUNT);
    const char *name = "array1";
    const char *other = "nosuch";
    EXPECT_EQ(QV_GetPinInfo2(name, &s, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetPinInfo2(name, &s, counts.data()), 0);
    EXPECT_EQ(QV_GetPinInfo2(other, nullptr, counts.data()), QV_ERR_NOT_REGISTERED);
    int count = 0;
    EXPECT_EQ(QV_GetPinInfo(name, 5, &count), QV_ERR_UNSUPPORTED_DEVICE);
    const std::vector<std::string> expect = {
        " QV_GetPinInfo2            Execute " + word(name) + " " + word(&s) + " 0x00000000 ",
        " QV_GetPinInfo2            Exit    0x00000102",
        " QV_GetPinInfo2            Execute " + word(name) + " " + word(&s) + " " +
            word(counts.data()) + " ",
        " QV_GetPinInfo2            Exit    0x00000000",
        " QV_GetPinInfo2            Execute " + word(other) + " 0x00000000 " + word(counts.data()) +
            " ",
        " < Return = 0x00000004 >: The specified subsystem name is not registered, "
        "name = nosuch",
        " QV_GetPinInfo2            Exit    0x00000004",
        " QV_GetPinInfo             Execute " + word(name) + " 0x00000005 " + word(&count) + " ",
        " QV_GetPinInfo             Exit    0x00000117",
    };
    std::vector<std::string> lines;
    for (const std::string &l : apilogLines()) {
        if (l.rfind(" QV_GetPin", 0) == 0 || l.rfind(" < Return", 0) == 0)
            lines.push_back(l);
    }
    EXPECT_EQ(lines, expect);
}

// The converter classes the factories pick per model and device type; none
// (NULL, which the functions turn into 0xFFFF) for the others.
TEST(PinConverterFactories, ClassPerModel) {
    struct Case {
        int qvType;
        int deviceType;
        const char *revision;
        const std::type_info *counts;       // PINConverter2Ex::create
        const std::type_info *integration;  // IntegrationPinInfo::create
    };
    const Case cases[] = {
        {QV_TYPE_RE500, 0, "055M/A", nullptr, &typeid(IntegrationPinInfo)},
        {QV_TYPE_RE500, 0, "355M/A", nullptr, &typeid(IntegrationPinInfoEx)},
        {QV_TYPE_QV600, 0, "065C/M", &typeid(PINConverter2QV600), &typeid(IntegrationPinInfoQV600)},
        {QV_TYPE_QV600, 1, "065C/M", &typeid(PINConverter2QV600),
         &typeid(IntegrationPinInfoQV600H)},
        {QV_TYPE_QV600, 4, "065C/M", &typeid(PINConverter2QV600), &typeid(IntegrationPinInfoQV600)},
        {QV_TYPE_QV700, 0, "0712/A01", &typeid(PINConverter2QV700),
         &typeid(IntegrationPinInfoQV700)},
        {QV_TYPE_QV700, 1, "0712/A01", &typeid(PINConverter2QV700H),
         &typeid(IntegrationPinInfoQV700H)},
        {QV_TYPE_QV700, 2, "0712/A01", &typeid(PINConverter2QV700S),
         &typeid(IntegrationPinInfoQV700S)},
        {QV_TYPE_QV700, 4, "0712/A01", &typeid(PINConverter2QV700S),
         &typeid(IntegrationPinInfoQV700S)},
        {QV_TYPE_QV700, 3, "0712/A01", nullptr, nullptr},
        {QV_TYPE_ZI400, 0, "0456/A", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.qvType) + "/" + std::to_string(c.deviceType) + " " +
                     c.revision);
        std::unique_ptr<Unit> unit =
            testsupport::unitFromRecord(testsupport::UnitRecord("u")
                                            .hosts(testsupport::unusedLoopbackAddress())
                                            .qvType(QV_TYPE_RE500));
        ASSERT_NE(unit, nullptr);
        unit->setQVType(c.qvType);
        unit->setDeviceType(c.deviceType);
        unit->setMicro(c.revision);
        int counts[QV_PIN_LU_COUNT];
        PINInformation info;
        std::unique_ptr<PINConverter2Ex> a(PINConverter2Ex::create(unit.get(), counts));
        std::unique_ptr<IntegrationPinInfo> b(IntegrationPinInfo::create(unit.get(), &info));
        if (c.counts == nullptr) {
            EXPECT_EQ(a, nullptr);
        } else {
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(typeid(*a), *c.counts);
            EXPECT_EQ(a->getExtCode(0), 0x17);
            EXPECT_EQ(a->structToParam(nullptr), -1);
        }
        if (c.integration == nullptr) {
            EXPECT_EQ(b, nullptr);
        } else {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(typeid(*b), *c.integration);
            EXPECT_EQ(b->structToParam(nullptr), 0);
        }
    }
}

}  // namespace
