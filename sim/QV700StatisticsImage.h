// The QV700-family statistics pages 3E/61 as a test places them: one page
// per (controller, category), each built byte by byte at the positions of its
// category's layout, served as a vendor page under the qualifiers the host
// sends (CDB bytes 4-9: the category, the controller, four zeros).
//
//   arraysim::QV700StatisticsImage image(arraysim::QV700StatisticsImage::Variant::QV700H);
//   image.u16(0, 0x00, 32, 0x1234);             // controller 0: power-on count
//   image.u32(1, 0x01, 32 + 96 * 300, 7);       // controller 1: LU 300 reads
//   image.serve(array);                         // the 30 vendor pages
//
// Positions count from the page-code byte of the page (body byte 0); the page
// header is bytes 0-31 (3E, length, 61). Every page starts zero at a size that
// holds the entries of `Counts` and at least the variant's own layout, whose
// drive rows hold 15 drive units (QV700), 30 (QV700H) or 7 (QV700S):
//   00 80        01 32 + 96 x LUs           04 38   0A 56   0B 46   0D 38   0F 42
//   02 the last cache array (at 288 / 544 / 160) + 4 per partition
//   03 the gather table (at 3680 / 7264 / 1760) + 32 + 32 x units per row x 15
//   05 slot blocks of 64 bytes from 32, the threshold byte at 160 / 288 / 96
//   06 32 + 48 x units per row x 15          40 64 + 48 x units per row x 15
//   08, 09 48 + 16 x 2 / 4 / 1 entries       0E 32 + 608 x ports
// A page of 65,536 bytes or more needs the controller's 32-bit lengths
// (kFnLongLengths).
#ifndef BRELMOX_SIM_QV700STATISTICSIMAGE_H
#define BRELMOX_SIM_QV700STATISTICSIMAGE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "sim/ArraySim.h"

namespace arraysim {

class QV700StatisticsImage {
  public:
    // QV700S pages also serve the QV700XS.
    enum class Variant { QV700, QV700H, QV700S };
    // The entries the pages hold room for.
    struct Counts {
        int lus;
        int partitions;
        int units;
        int hdus;
        int slots;
        int ports;
    };
    // The variant's own: QV700 2,048 LUs, 16 partitions, 15 x 15 drives, 2
    // slots, 2 ports; QV700H 4,096, 32, 30 x 15, 4, 4; QV700S 512, 8, 7 x 15,
    // 1, 2.
    static Counts ownCounts(Variant variant);
    static const int kCategories[15];

    // Zero pages of every category of both controllers, headers set.
    explicit QV700StatisticsImage(Variant variant = Variant::QV700);
    QV700StatisticsImage(Variant variant, const Counts &counts);

    Variant variant() const { return variant_; }
    // The starting size of a category's page (0 for a code that is none).
    std::size_t sizeOf(int category) const;

    // Big-endian values at a position of controller ctl's page of category;
    // a write past the page's end is dropped, an unknown category ignored.
    QV700StatisticsImage &u8(int ctl, int category, std::size_t at, std::uint8_t value);
    QV700StatisticsImage &u16(int ctl, int category, std::size_t at, std::uint16_t value);
    QV700StatisticsImage &u32(int ctl, int category, std::size_t at, std::uint32_t value);
    // Cuts (or grows with zeros) one page: a reply shorter than its layout.
    QV700StatisticsImage &resize(int ctl, int category, std::size_t size);
    // The page body (empty for an unknown category).
    const Bytes &body(int ctl, int category) const;
    // The whole MODE SENSE(10)-form reply block of the page.
    Bytes reply(int ctl, int category) const;
    // Stores all 30 pages in the array under their qualifiers
    // {category, ctl, 0, 0, 0, 0}.
    void serve(Array &array) const;

  private:
    PageBuilder *find(int ctl, int category);
    const PageBuilder *find(int ctl, int category) const;

    Variant variant_;
    Counts counts_;
    std::map<std::pair<int, int>, PageBuilder> pages_;  // (ctl, category)
};

}  // namespace arraysim

#endif  // BRELMOX_SIM_QV700STATISTICSIMAGE_H
