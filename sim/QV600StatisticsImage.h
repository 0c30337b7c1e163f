// The QV600-family statistics pages F7 as a test places them: for each
// controller and category the whole page as the host joins it, built byte by
// byte at the positions of the category's layout, and the replies the
// controller cuts it into.
//
//   arraysim::QV600StatisticsImage image(arraysim::QV600StatisticsImage::Variant::QV600H);
//   image.u16(0, 0x00, 16, 0x1234);             // controller 0: power-on count
//   image.u32(1, 0x01, 16 + 96 * 300, 7);       // controller 1: LU 300 reads
//   array.setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
//
// Positions count from byte 0 of the joined page (the page code); bytes 0-15
// are its header. Every page starts zero at the size of its category's layout
// (sizeOf), U drive units (15, 30, 14) and E entries (2, 4, 2) by variant:
//   00 64                        01 16 + 96 x LUs (512; 2,048 on QV600H)
//   02, 04, 0B, 0D, 0F 32        03 write-after: 10,896 / 21,680 / 10,160
//   05 16 + 64E + 16             06 16 + 48U x 15      08, 09 32 + 16E
//   0A 48                        0E 16 + 608E          40 48 + 48U x 15
// Category 01 comes in 2 parts (7 on QV600H), every other category in one.
#ifndef BRELMOX_SIM_QV600STATISTICSIMAGE_H
#define BRELMOX_SIM_QV600STATISTICSIMAGE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "sim/ArraySim.h"

namespace arraysim {

class QV600StatisticsImage {
  public:
    enum class Variant { QV600, QV600H, QV600AT };
    static constexpr std::size_t kHeader = 16;  // before every later reply's data

    // Zero pages of every category of both controllers, headers set.
    explicit QV600StatisticsImage(Variant variant = Variant::QV600);

    Variant variant() const { return variant_; }
    // The layout's size of a category's page (0 for a code that is none).
    std::size_t sizeOf(int category) const;
    // Parts the host asks a category in.
    int parts(int category) const;

    // Big-endian values at a position of controller ctl's page of category;
    // a write past the page's end is dropped, an unknown category ignored.
    QV600StatisticsImage &u8(int ctl, int category, std::size_t at, std::uint8_t value);
    QV600StatisticsImage &u16(int ctl, int category, std::size_t at, std::uint16_t value);
    QV600StatisticsImage &u32(int ctl, int category, std::size_t at, std::uint32_t value);
    // Cuts (or grows with zeros) one page: a reply shorter than its layout.
    QV600StatisticsImage &resize(int ctl, int category, std::size_t size);
    // The joined page (empty for an unknown category).
    const Bytes &page(int ctl, int category) const;

    // The reply to part of the request for category of controller ctl: the
    // page's data after its header cut into parts() even pieces; reply 0 is
    // the page's first bytes, each later one a 16-byte header and its piece.
    // Bytes 2-3 hold the reply's length - 4, bytes 8-15 echo request bytes
    // 4-11. A part or category beyond the page: empty.
    Bytes reply(int ctl, int category, int part, const Bytes &request) const;

  private:
    PageBuilder *find(int ctl, int category);
    const PageBuilder *find(int ctl, int category) const;

    Variant variant_;
    std::map<std::pair<int, int>, PageBuilder> pages_;  // (ctl, category)
};

// A page-F7 handler answering from image: request byte 5 the category,
// bytes 8-9 the part, byte 11 bit 7 the controller (set: controller 1).
DiagnosticHandler qv600StatisticsHandler(const QV600StatisticsImage &image);

}  // namespace arraysim

#endif  // BRELMOX_SIM_QV600STATISTICSIMAGE_H
