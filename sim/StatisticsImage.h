// The RE500 statistics page F7 as a test places it: the whole page as the host
// joins it, built byte by byte at the page's positions, and the three replies
// the controller cuts it into.
//
//   arraysim::RE500StatisticsImage ctl0, ctl1(false);
//   ctl0.u16(16, 0x1234);                         // power-on count
//   ctl0.u32(arraysim::RE500StatisticsImage::lu(63), 7);  // LU 63 reads
//   array.setDiagnosticHandler(0xF7, arraysim::re500StatisticsHandler(ctl0, ctl1));
//
// Positions count from byte 0 of the joined page (the page code); bytes 0-15
// are the page's header. The two layouts differ only where the drive area
// starts: the 128-LU-mode page (revisions beginning with '3') keeps the 48-byte
// entries of LUs 64-127 at 60,000 + 48n and moves the drive area behind them.
//
//   16  power-on count (16)     20  host SCSI resets (16)
//   24  accumulated time (32)   28  power-on time (32)
//   lu(n)       48-byte LU entry: + 0 reads, + 4 writes, + 12 cache read hits,
//               + 16 cache write hits, + 20 sequential reads, + 24 sequential
//               writes, + 28 prefetches, + 32 write-through, + 36 reassigned
//               blocks (32 each)
//   3136 threshold count (32)   57024/26/28 drive restoration (16 each)
//   57040 cache battery (16)    57042 cache threshold (8)
//   57044 + 4k cache error k (16)                57072 drive error retry (8)
//   pdev(p)     48-byte physical-device entry: + 0 .. + 22 twelve error
//               counts (16 each), + 24, + 28, + 32 on-line counts (32 each)
//   hostPort(k) + 0 retry (8), + 6 threshold (16), + 10 count (16)
//   61952 DSPC retry (8)        61958 DSPC threshold (16)
//   61962 + 4k DSPC count k (16)
//   62000/01/02 DMA, DMA path, DRR retries (8 each)
//   dmaPath(k)  + 0, + 2, + 4, + 6 DMA, DRR, bus, LA errors (16 each)
//   62048 host DMA retry (8)    62064/68/70 host DMA error counts (16 each)
//   62092/94/96/98 main unit MPU, DCTL, PS, fan (16 each)
//   62124/26/28/30 panel, FDD, RS-232C, LAN (16 each)
//   62144/46/48 dual-controller counts (16 each)
//   drive(p)    48-byte drive entry: + 36 .. + 62 fourteen limits (16 each)
#ifndef BRELMOX_SIM_STATISTICSIMAGE_H
#define BRELMOX_SIM_STATISTICSIMAGE_H

#include <cstddef>
#include <cstdint>

#include "sim/ArraySim.h"

namespace arraysim {

class RE500StatisticsImage {
  public:
    static constexpr std::size_t kSize = 67904;     // the page of 64 LUs
    static constexpr std::size_t kSize128 = 70976;  // the page of 128-LU mode
    static constexpr std::size_t kHeader = 16;      // before every later reply's data

    // A zero page of the layout (128-LU mode when lu128), header set.
    explicit RE500StatisticsImage(bool lu128 = false);

    static std::size_t lu(int n) { return n < 64 ? 64 + 48 * n : 60000 + 48 * n; }
    static std::size_t pdev(int p) { return 57120 + 48 * p; }
    static std::size_t hostPort(int k) { return 61920 + 16 * k; }
    static std::size_t dmaPath(int k) { return 62016 + 16 * k; }
    std::size_t drive(int p) const { return (lu128_ ? 66144 : 63072) + 48 * p; }

    // Big-endian values at a page position; a write past the end is dropped.
    RE500StatisticsImage &u8(std::size_t at, std::uint8_t value);
    RE500StatisticsImage &u16(std::size_t at, std::uint16_t value);
    RE500StatisticsImage &u32(std::size_t at, std::uint32_t value);
    // Cuts the page to size bytes (a page shorter than its layout).
    RE500StatisticsImage &resize(std::size_t size);

    const Bytes &data() const { return page_.data(); }
    bool lu128() const { return lu128_; }

    // Where the replies are cut: reply 0 holds the first 30,720 bytes, reply
    // 1 ends at cut(2), inside the first field of physical device 0, so that
    // field straddles the second join. Every reply of either layout stays
    // within the 32,736 bytes the host asks for. Bounded by the size.
    static constexpr std::size_t kFirstReply = 30720;
    std::size_t cut(int k) const;
    // The reply to part 0, 1 or 2 of the request: reply 0 the page's first
    // bytes, each later one a 16-byte header and the next bytes. Bytes 2-3
    // hold the reply's length - 4, bytes 8-15 echo request bytes 4-11. Any
    // other part: empty.
    Bytes reply(int part, const Bytes &request) const;

  private:
    bool lu128_;
    PageBuilder page_;
};

// A page-F7 handler that answers each part (request bytes 8-9) from the image
// of the controller the request names (byte 11 bit 7: ctl1, else ctl0).
DiagnosticHandler re500StatisticsHandler(const RE500StatisticsImage &ctl0,
                                         const RE500StatisticsImage &ctl1);

}  // namespace arraysim

#endif  // BRELMOX_SIM_STATISTICSIMAGE_H
