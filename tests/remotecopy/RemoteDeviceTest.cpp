// The remote device identity end to end (page 3E/4A): the read and the
// write per model, and the model and revision gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "features/copy/RemoteDeviceInfoConverter.h"
#include "tests/remotecopy/RemoteCopyPages.h"

namespace {

using namespace remotecopytest;

// A page 3E/4A as the array holds it: bytes after the header 0xEE but the
// two texts given.
Bytes devicePage(const std::string &equipment, const std::string &serial) {
    Bytes body = vendorBody(kRemoteDevice, kRemoteDeviceSize);
    for (std::size_t k = 4; k < body.size(); ++k) {
        body[k] = 0xEE;
    }
    return patched(body, {{8, textBytes(equipment, 4)}, {12, textBytes(serial, 8)}});
}

std::string describe(const RemoteDeviceInformation &info) {
    return std::to_string(info.valid) + " '" + text(info.equipment_id, sizeof info.equipment_id) +
           "' '" + text(info.serial, sizeof info.serial) + "'";
}

class RemoteDeviceTest : public RemoteCopyTest {};

// valid follows the equipment ID on the QV600 family and the serial on
// QV700, which never fills the equipment ID.
TEST_F(RemoteDeviceTest, ReadPerModel) {
    struct Row {
        const VolumeVariant *v;
        Bytes page;
        std::string want;
    };
    const Row rows[] = {
        {&variants::kQV600, devicePage("", "SERIAL01"), "0 '' 'SERIAL01'"},
        {&variants::kQV600, devicePage("EQ01", "12345678"), "1 'EQ01' '12345678'"},
        {&variants::kQV600H, devicePage("E", ""), "1 'E' ''"},
        {&variants::kQV700, devicePage("EQ01", "70000009"), "1 '' '70000009'"},
        {&variants::kQV700S, devicePage("EQ01", ""), "0 '' ''"},
    };
    for (const Row &r : rows) {
        RemoteDeviceInformation info;
        ASSERT_NO_FATAL_FAILURE(readPage(*r.v, r.page, kRemoteDevice,
                                         "QV_GetRemoteDeviceInformation",
                                         QV_GetRemoteDeviceInformation, info));
        EXPECT_EQ(describe(info), r.want) << r.v->label;
    }
}

// Texts are cut to their fields (4 and 8 characters) and NUL-padded, never
// read past an unterminated caller field; QV700 leaves the equipment ID.
TEST_F(RemoteDeviceTest, WritePerModel) {
    struct Row {
        const char *what;
        const VolumeVariant *v;
        const char *equipment;  // copied without its NUL where 5 characters long
        const char *serial;
        std::vector<Patch> written;
    };
    const Row rows[] = {
        {"QV600 short texts",
         &variants::kQV600,
         "EQ9",
         "S1",
         {{8, textBytes("EQ9", 4)}, {12, textBytes("S1", 8)}}},
        {"QV600 unterminated",
         &variants::kQV600,
         "WXYZV",
         "ABCDEFGHI",
         {{8, textBytes("WXYZ", 4)}, {12, textBytes("ABCDEFGH", 8)}}},
        {"QV700 serial only", &variants::kQV700, "EQ01", "S7", {{12, textBytes("S7", 8)}}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        startVariant(*r.v);
        const Bytes before = devicePage("OLD1", "OLDSERIA");
        putPage(kVendorPage, before, kRemoteDevice);
        RemoteDeviceInformation info;
        std::memset(&info, 0, sizeof info);
        info.valid = 7;
        std::memcpy(info.equipment_id, r.equipment,
                    std::min(std::strlen(r.equipment), sizeof info.equipment_id));
        std::memcpy(info.serial, r.serial, std::min(std::strlen(r.serial), sizeof info.serial));
        ASSERT_EQ(QV_SetRemoteDeviceInformation("array1", nullptr, &info), 0);
        Bytes want = before;
        for (const Patch &p : r.written) {
            want = patched(want, {p});
        }
        EXPECT_EQ(lastSelectedBody(kVendorPage, kRemoteDevice), want);
    }
}

// A caller's serial of 10 characters is stored as its first 8.
TEST_F(RemoteDeviceTest, LongSerialCut) {
    startVariant(variants::kQV700H);
    putPage(kVendorPage, devicePage("", ""), kRemoteDevice);
    RemoteDeviceInformation info;
    std::memset(&info, 0, sizeof info);
    char longSerial[] = "0123456789";
    std::memcpy(info.serial, longSerial, sizeof info.serial);  // 9 bytes, no NUL
    ASSERT_EQ(QV_SetRemoteDeviceInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(lastSelectedBody(kVendorPage, kRemoteDevice),
              patched(devicePage("", ""), {{12, textBytes("01234567", 8)}}));
}

// The gate on a QV600 unit below x6x6 by device type: 0-2 refused, 3 and 4
// pass. (Registration does not take device type 3, so the unit of a checked
// array gets it set.)
TEST_F(RemoteDeviceTest, QV600DeviceTypesAtTheGate) {
    const VolumeVariant oldQV600 = {"QV600 0655", "QV600", -1, "0655/A"};
    startVariant(oldQV600);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    const int want[] = {257, 257, 257, 0, 0};
    for (int type = 0; type <= 4; ++type) {
        unit->setDeviceType(type);
        EXPECT_EQ(validRemoteDeviceInfoVersion(unit.get()), want[type]) << "device type " << type;
    }
    EXPECT_TRUE(cdbs().empty()) << "the gate does not ask the array";
}

// Models below QV600; QV600 device types 0-2 below x6x6 (4 passes
// whatever their revision); QV700 without the system-upgrade bit. A get
// that fails after the record check leaves the record cleared; nothing of
// page 3E/4A is read.
TEST_F(RemoteDeviceTest, Gates) {
    const VolumeVariant oldQV600 = {"QV600 0655", "QV600", -1, "0655/A"};
    const VolumeVariant oldQV600H = {"QV600H 0655", "QV600H", -1, "0655/A"};
    const VolumeVariant oldType2 = {"QV600 type 2 0655", "QV600", 2, "0655/A"};
    const VolumeVariant oldType4 = {"QV600 type 4 0655", "QV600", 4, "0655/A"};
    const VolumeVariant newQV600 = {"QV600 0666", "QV600", -1, "0666/A"};
    struct Row {
        const VolumeVariant *v;
        std::vector<testsupport::FunctionBit> bitsOff;
        int result;
        std::string message;
    };
    const Row rows[] = {
        {&variants::kRE500, {}, 279, "Unsupported Device : device = 2"},
        {&oldQV600, {}, 257, "Unsupported Version : Version = 0655/A"},
        {&oldQV600H, {}, 257, "Unsupported Version : Version = 0655/A"},
        {&oldType2, {}, 257, "Unsupported Version : Version = 0655/A"},
        {&oldType4, {}, 0, ""},
        {&newQV600, {}, 0, ""},
        {&variants::kQV700, {{2, 0x08}}, 257, "Unsupported Version : Byte=2,Bit=0x08 OFF"},
        {&variants::kQV700, {{2, 0xF7}}, 0, ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.v->label);
        arraysim::ProfileOptions o;
        if (!r.bitsOff.empty()) {
            o.functionRevision = functionBitsOff({r.bitsOff[0]});
        }
        startVariant(*r.v, o);
        putPage(kVendorPage, devicePage("EQ01", "SERIAL01"), kRemoteDevice);
        RemoteDeviceInformation info;
        std::memset(&info, 0x5A, sizeof info);
        EXPECT_EQ(QV_GetRemoteDeviceInformation("array1", nullptr, &info), r.result);
        if (r.result != 0) {
            EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(r.result, r.message)}));
            EXPECT_EQ(describe(info), "0 '' ''");
            EXPECT_EQ(QV_SetRemoteDeviceInformation("array1", nullptr, &info), r.result);
            EXPECT_TRUE(readCdbs(kVendorPage).empty());
            EXPECT_EQ(selectCount(), 0u);
        }
    }
    forgetLog();
    EXPECT_EQ(QV_GetRemoteDeviceInformation("array1", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : info = NULL")}));
    forgetLog();
    EXPECT_EQ(QV_SetRemoteDeviceInformation("array1", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : info = NULL")}));
}

}  // namespace
