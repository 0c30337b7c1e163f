// Page 3E/92 end to end: a ping requested on a port, and its outcome read.
#include "pages/ModeParam3E92.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

class ModeParam3E92Wire : public HostPageWireTest {};

TEST_F(ModeParam3E92Wire, RequestsAPingAndReadsItsOutcome) {
    start("QV700");
    // A page with no field set, so every changed byte comes from the write.
    const arraysim::Bytes idle = pageBlock(0x92, 1168, {});
    sim_->setPage(0, 0x3E, 0x92, idle);

    // Port (0, 1) at 16 + 288.
    PageConverter writer(0x92);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E92>(page);
        // Port (0, 1)'s block is at 304; its target address is 8 bytes in, at 312.
        int rc = p->setIPAddress(0, 1, static_cast<int>(0xC0A80A01u));
        // The execution request 0x02 goes to body byte 8.
        return rc != 0 ? rc : p->setPingExecution(0x02);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 0), 0);
    auto stored = sim_->page(0, 0x3E, 0x92);
    ASSERT_TRUE(stored.has_value());
    expectBodyChanged(bodyOf(idle), bodyOf(*stored), {{8, hex("02")}, {312, hex("C0 A8 0A 01")}});

    // A new page stands for the array after the ping: the same address, and at 304 + 24 = 328 the
    // status 0, 3 replies, 4 sent and 4 scheduled.
    sim_->setPage(0, 0x3E, 0x92,
                  pageBlock(0x92, 1168, {{312, hex("C0 A8 0A 01")}, {328, hex("00 03 04 04")}}));
    PageConverter reader(0x92);
    // Starting values the page's fields cannot take, so each must be overwritten by the read.
    int status = -2, answered = 0, sent = 0, planned = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E92>(page);
        status = p->getPingStatus(0, 1);
        answered = p->getPingResult(0, 1);
        sent = p->getPingExcutionCount(0, 1);
        planned = p->getPingScheduleCount(0, 1);
        return 0;
    };
    ASSERT_EQ(read(reader, kQV700Revision, 0), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(sent, 4);
    EXPECT_EQ(planned, 4);
}

}  // namespace
}  // namespace hostwire
