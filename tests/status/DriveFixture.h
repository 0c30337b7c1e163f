// Shared pieces of the drive tests: the drive-page layouts of each model
// (written from the byte tables of pages 30, 33, 3E/12 and 3E/08), builders of
// those pages for the simulated array, and the fixture that starts a model
// with them and registers it as "array1".
#ifndef BRELMOX_TESTS_STATUS_DRIVEFIXTURE_H
#define BRELMOX_TESTS_STATUS_DRIVEFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"
#include "tests/support/VendorPageArray.h"

namespace drivetest {

using arraysim::Bytes;
using arraysim::PageBuilder;

// One model as the drive pages lay it out (body offsets, byte 0 = page code).
struct DriveModel {
    const char *name;
    const char *profile;  // simulator profile
    int deviceType;       // -1: the profile's own
    // Records: unit x stride + HDU.
    int stride;
    // Page 30: group 1 (MODE SENSE(6)) or 2; body size; spare byte; rows byte
    // (-1 none); drive-count byte (-1 none); configuration byte of (0, 0) and
    // the step per row.
    int page30Group;
    int page30Size;
    int spareByte;
    int rowsByte;
    int drivesByte;
    int cfgBase;
    int cfgRow;
    // Page 33: drive status nibbles (row step) and 16-bit data status (row step).
    int statusBase;
    int statusRow;
    int dataBase;
    int dataRow;
    // Page 3E/12: body size, count byte, entry 0.
    int spareSize;
    int spareCount;
    int spareEntry;
    // Page 3E/08: body size (entry i at 8 + 48 i).
    int drivesSize;
};

// clang-format off
constexpr DriveModel kRE500   {"RE500",   "RE500",   -1, 10, 1, 112,  4, -1, -1,  8, 10, 48, 5, 104, 20,  48,  7,  8,  4816};
constexpr DriveModel kQV600   {"QV600",   "QV600",   -1, 15, 1, 240,  4,  5, -1,  8, 15, 304, 8, 432, 30, 128,  7,  8, 10816};
constexpr DriveModel kQV600AT {"QV600AT", "QV600",    4, 15, 1, 240,  4,  5, -1,  8, 15, 304, 8, 432, 30, 128,  7,  8, 10816};
constexpr DriveModel kQV600H  {"QV600H",  "QV600H",  -1, 15, 2, 480, 12, 13, 10, 16, 15, 400, 8, 656, 30, 248,  7,  8, 21616};
constexpr DriveModel kQV700   {"QV700",   "QV700",   -1, 15, 2, 480, 12, 13, 10, 16, 15, 528, 8, 784, 30, 256, 15, 16, 21616};
constexpr DriveModel kQV700XS {"QV700XS", "QV700XS", -1, 15, 2, 480, 12, 13, 10, 16, 15, 528, 8, 784, 30, 256, 15, 16, 21616};
// clang-format on

// A spare-table entry of page 3E/12.
struct Spare {
    int status;
    int hdu;
    int unit;
    int recoveryHDU;
    int recoveryUnit;
};

// The drive pages of one array: page 30, the drive fields of page 33, 3E/12.
struct DrivePages {
    int spareMode = 1;
    int spareCount = 5;
    int rows = 0;
    int drives = 0;
    std::map<std::pair<int, int>, int> cfg;     // (unit, HDU) -> configuration byte
    std::map<std::pair<int, int>, int> status;  // (unit, HDU) -> 4-bit drive status
    std::map<std::pair<int, int>, int> data;    // (unit, HDU) -> 16-bit data status
    std::vector<Spare> spares;

    // One slot: configuration byte, drive status, data status.
    DrivePages &slot(int u, int h, int c, int st, int ds = 0) {
        cfg[{u, h}] = c;
        status[{u, h}] = st;
        data[{u, h}] = ds;
        return *this;
    }
};

// A MODE SENSE reply block around body (group 1: 12-byte header, else 16).
inline Bytes reply(int group, const Bytes &body) {
    return group == 1 ? arraysim::modeReply6(body) : arraysim::modeReply10(body);
}

inline Bytes page30(const DriveModel &m, const DrivePages &d) {
    PageBuilder b(static_cast<size_t>(m.page30Size));
    b.u8(0, 0x30);
    if (m.page30Group == 1) {
        b.u8(1, static_cast<std::uint8_t>(m.page30Size - 2));
    } else {
        b.u16(1, static_cast<std::uint16_t>(m.page30Size - 3));
    }
    b.u8(m.spareByte, static_cast<std::uint8_t>(d.spareMode << 5 | d.spareCount));
    if (m.rowsByte >= 0)
        b.u8(m.rowsByte, static_cast<std::uint8_t>(d.rows));
    if (m.drivesByte >= 0)
        b.u8(m.drivesByte, static_cast<std::uint8_t>(d.drives));
    for (const auto &c : d.cfg) {
        b.u8(m.cfgBase + m.cfgRow * c.first.first + c.first.second,
             static_cast<std::uint8_t>(c.second));
    }
    return reply(m.page30Group, b.data());
}

// The page-33 bytes of the drive and data status of every slot given.
inline std::vector<arraysim::ProfileOptions::Field> page33Fields(const DriveModel &m,
                                                                 const DrivePages &d) {
    std::map<size_t, std::uint8_t> nibbles;
    for (const auto &s : d.status) {
        const int u = s.first.first;
        const int h = s.first.second;
        const size_t at = static_cast<size_t>(m.statusBase + m.statusRow * u + h / 2);
        const int v = h % 2 == 0 ? (s.second & 0x0F) << 4 : (s.second & 0x0F);
        nibbles[at] = static_cast<std::uint8_t>(nibbles[at] | v);
    }
    std::vector<arraysim::ProfileOptions::Field> out;
    for (const auto &n : nibbles)
        out.push_back({n.first, Bytes{n.second}, -1});
    for (const auto &s : d.data) {
        const size_t at =
            static_cast<size_t>(m.dataBase + m.dataRow * s.first.first + 2 * s.first.second);
        out.push_back(
            {at,
             Bytes{static_cast<std::uint8_t>(s.second >> 8), static_cast<std::uint8_t>(s.second)},
             -1});
    }
    return out;
}

inline Bytes page3E12(const DriveModel &m, const std::vector<Spare> &spares) {
    PageBuilder b(static_cast<size_t>(m.spareSize));
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(m.spareSize - 3)).u8(3, 0x12);
    b.u8(m.spareCount, static_cast<std::uint8_t>(spares.size()));
    for (size_t i = 0; i < spares.size(); ++i) {
        const size_t e = static_cast<size_t>(m.spareEntry) + 8 * i;
        b.u8(e, static_cast<std::uint8_t>(spares[i].status));
        b.u8(e + 2, static_cast<std::uint8_t>(spares[i].hdu));
        b.u8(e + 3, static_cast<std::uint8_t>(spares[i].unit));
        b.u8(e + 4, static_cast<std::uint8_t>(spares[i].recoveryHDU));
        b.u8(e + 5, static_cast<std::uint8_t>(spares[i].recoveryUnit));
    }
    return arraysim::modeReply10(b.data());
}

// One drive of page 3E/08.
struct Drive {
    int unit;
    int hdu;
    std::string vendor;
    std::string product;
    std::string revision;
    std::uint32_t lastLBA;
    std::string serial;
};

// Page 3E/08 with an entry for every slot of the grid (entry i is drive
// (i / stride, i % stride), its texts empty) and the drives given in the
// entries of their slots.
inline Bytes page3E08(const DriveModel &m, const std::vector<Drive> &drives) {
    PageBuilder b(static_cast<size_t>(m.drivesSize));
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(m.drivesSize - 3)).u8(3, 0x08);
    const int entries = (m.drivesSize - 8) / 48;
    for (int i = 0; i < entries; ++i) {
        b.u8(8 + 48 * i, static_cast<std::uint8_t>(i % m.stride));
        b.u8(9 + 48 * i, static_cast<std::uint8_t>(i / m.stride));
    }
    for (const Drive &d : drives) {
        const size_t e = 8 + 48 * static_cast<size_t>(d.unit * m.stride + d.hdu);
        b.text(e + 8, d.vendor, 8, 0).text(e + 16, d.product, 16, 0).text(e + 32, d.revision, 4, 0);
        b.u32(e + 36, d.lastLBA);
        if (m.drivesSize > 4816)
            b.text(e + 40, d.serial, 8, 0);
    }
    return arraysim::modeReply10(b.data());
}

using vendorpage::word;

class DriveTest : public vendorpage::VendorPageArrayTest {
  protected:
    // The model's options with the slots' page-33 bytes.
    static arraysim::ProfileOptions options(const DriveModel &m, const DrivePages &d = {}) {
        arraysim::ProfileOptions o = testsupport::profileOf(m.profile);
        o.deviceType = m.deviceType;
        o.page33Fields = page33Fields(m, d);
        return o;
    }
    // A single-controller array of the model with the drive pages, registered
    // as "array1", the records forgotten.
    void start(const DriveModel &m, const DrivePages &d) { startWith(m, options(m, d), d); }
    void startWith(const DriveModel &m, const arraysim::ProfileOptions &o, const DrivePages &d) {
        writeUnits("");
        startRegistered(o.model, false, o);
        sim_->setPage(0, 0x30, 0, page30(m, d));
        sim_->setPage(0, 0x3E, 0x12, page3E12(m, d.spares));
        forgetLog();
    }
    // The array's unit after the controller selection, the records forgotten.
    std::unique_ptr<Unit> selectedUnit() {
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        clear();
        return unit;
    }
    // The API-log lines since the array was registered, without their date
    // prefix.
    std::vector<std::string> apilogLines() const { return newLogLines(); }

    // Page codes (and subpages of page 3E) of the MODE SENSE reads controller
    // 0 received, as "30", "33", "3E/12".
    std::vector<std::string> pagesRead() const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.empty())
                continue;
            const int op = d.cdb[0];
            if (op != 0x1A && op != 0x5A && op != 0xE1)
                continue;
            char buf[8];
            const int page = d.cdb[2] & 0x3F;
            if (page == 0x3E)
                std::snprintf(buf, sizeof buf, "3E/%02X", d.cdb[3]);
            else
                std::snprintf(buf, sizeof buf, "%02X", page);
            out.push_back(buf);
        }
        return out;
    }
};

}  // namespace drivetest

#endif
