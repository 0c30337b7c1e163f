// Shared pieces of the QV700-family statistics tests: arrays of the four
// models with the limits their page 33 reports, their page-3E/61 images and
// the unified-LU page 3E/84 without unified LUs.
#ifndef BRELMOX_TESTS_STATISTICS_QV700FIXTURE_H
#define BRELMOX_TESTS_STATISTICS_QV700FIXTURE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/QV700StatisticsImage.h"
#include "tests/statistics/QV600Fixture.h"

namespace stattest {

using QV700Variant = arraysim::QV700StatisticsImage::Variant;
using QV700Counts = arraysim::QV700StatisticsImage::Counts;

// A model of the family: the simulator's profile, the page-3E/61 layout its
// statistics come in, the limits page 33 reports and the size of its page
// 3E/84 (2,048, 4,096 or 512 LUs of 32 bytes after 16).
struct QV700Model {
    const char *name;
    QV700Variant variant;
    QV700Counts counts;  // LUs, partitions, drive units, HDUs, slots, ports
    std::size_t unitedSize;
};
// QV700H counts at most 29 drive units (one more unit is counted elsewhere).
const QV700Model kQV700 = {"QV700", QV700Variant::QV700, {2048, 16, 15, 15, 2, 2}, 65552};
const QV700Model kQV700H = {"QV700H", QV700Variant::QV700H, {4096, 32, 29, 15, 4, 4}, 131088};
const QV700Model kQV700S = {"QV700S", QV700Variant::QV700S, {512, 8, 7, 15, 1, 2}, 16400};
const QV700Model kQV700XS = {"QV700XS", QV700Variant::QV700S, {512, 8, 7, 15, 1, 2}, 16400};
const QV700Model kQV700Models[] = {kQV700, kQV700H, kQV700S, kQV700XS};

// The page-33 fields of the limits: drive units (188), HDUs (189), ports
// (191), slots (193), LUs (224, 16-bit), cache partitions (232).
inline std::vector<arraysim::ProfileOptions::Field> limitFields(const QV700Counts &c) {
    auto byte = [](int v) { return arraysim::Bytes{static_cast<std::uint8_t>(v)}; };
    return {{188, byte(c.units), -1},
            {189, byte(c.hdus), -1},
            {191, byte(c.ports), -1},
            {193, byte(c.slots), -1},
            {224, {static_cast<std::uint8_t>(c.lus >> 8), static_cast<std::uint8_t>(c.lus)}, -1},
            {232, byte(c.partitions), -1}};
}

constexpr int kVendorRead = 0xE1;

class QV700Test : public QV600Test {
  protected:
    // A dual array of the model whose page 33 reports `limits`, registered as
    // "array1", answering with 32-bit lengths (pages beyond 65,535 bytes).
    void startQV700(const QV700Model &m, const QV700Counts &limits) {
        arraysim::ProfileOptions o;
        o.model = m.name;
        o.page33Fields = limitFields(limits);
        ASSERT_TRUE(startArray(o, true));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        registerArray();
    }
    void startQV700(const QV700Model &m) { startQV700(m, m.counts); }
    // The model's page 3E/84 with no LU unified.
    void serveNoUnitedLus(const QV700Model &m) {
        const UnitedLayout l = {0x84, m.unitedSize, 32, 28, 2, 0, 0, 30, false};
        sim_->setPage(0, 0x3E, 0x84, UnitedPage(l).reply());
    }
    // CDB bytes 3-9 (subpage and the six qualifiers) of every vendor read
    // (E1) controller ctl received, as hex.
    std::vector<std::string> vendorReads(int ctl) const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : commands(ctl, kVendorRead)) {
            if (d.cdb.size() >= 10)
                out.push_back(
                    arraysim::toHex(arraysim::Bytes(d.cdb.begin() + 3, d.cdb.begin() + 10)));
        }
        return out;
    }
};

}  // namespace stattest

#endif
