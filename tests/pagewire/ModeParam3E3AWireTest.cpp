// Page 3E/3A against the simulated array: each of the four layouts, up to
// the 131,120 bytes of QV700H, read at its last LU entry and written back.
// The QV700 controllers announce 32-bit length fields, as a controller must
// for a reply above 65,535 bytes.
#include "pages/ModeParam3E3A.h"

#include "tests/pagewire/SubpageWire.h"

using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E3AWire : public pagewire::SubpageWireTest {};

// One page layout: the model and revision the simulated unit reports, and the last LU number its
// table holds.
struct Layout {
    const char *model;
    const char *revision;
    int lastLu;
};

TEST_F(ModeParam3E3AWire, EachLayoutReadAndWritten) {
    const Layout layouts[] = {
        {"QV600", "0652/B", 511},    {"QV700", "0712/A01", 2047},  {"QV700H", "0712/A01", 4095},
        {"QV700S", "0712/A01", 511}, {"QV700XS", "0712/A01", 511},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.model);
        // 32 bytes per LU after a 48-byte head: QV600 with LUs 0 to 511 gives 16,432 bytes, and
        // QV700H with 4,096 LUs gives 131,120.
        const int size = 48 + 32 * (l.lastLu + 1);
        // The last LU's entry, 48 + 32 * lastLu, filling the final 32 bytes of the page.
        const int last = size - 32;
        // Bytes 16 and 18 start at 1 so that the writes below show as changes; 0x04 at 33 is read
        // as the pre count, and 0xEE marks the final byte.
        const auto body = body3E(0x3A, size,
                                 {{13, hex("A0 00 05 01 00 01")},
                                  {33, hex("04")},
                                  {last, hex("6B")},
                                  {size - 1, hex("EE")}});
        start(l.model, l.revision, 0x3A, body);
        // Only the 0712 revisions, the QV700 family, get 32-bit lengths; the 131,120-byte QV700H
        // reply would not fit a 16-bit length.
        if (l.revision[1] == '7') {
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        }
        EXPECT_EQ(read<ModeParam3E3A>([&](ModeParam3E3A &p) {
                      EXPECT_EQ(p.getSize(), size);
                      EXPECT_EQ(p.getIndex(l.lastLu), last);
                      EXPECT_EQ(p.getPreStart(l.lastLu), 0x6B);
                      EXPECT_EQ(p.getDirSweep(), 1);
                      EXPECT_EQ(p.getPreCount(), 4);
                  }),
                  0);
        const bool qv700 = l.revision[1] == '7';
        EXPECT_EQ(write<ModeParam3E3A>([&](ModeParam3E3A &p) {
                      int rc = p.setDefaultMode(0) | p.setDirSweep(0) | p.setDirSweepStop(1) |
                               p.setPreStart(l.lastLu, 0x11);
                      // The reference cast to ModeParam3E3AQV700 throws std::bad_cast if a
                      // QV700-family page is not of that class.
                      if (qv700) {
                          rc |= dynamic_cast<ModeParam3E3AQV700 &>(p).setDetailedTraceMode(1);
                      }
                      return rc;
                  }),
                  0);
        // On every model byte 16 goes from 01 to 00 and byte 17 from 00 to 01; only the QV700
        // pages also turn byte 18 from 01 to 03.
        if (qv700) {
            pagewire::expectChanged(body, storedBody(), {{16, hex("00 01 03")}, {last, hex("11")}});
        } else {
            pagewire::expectChanged(body, storedBody(), {{16, hex("00 01")}, {last, hex("11")}});
        }
    }
}

}  // namespace
