// What the initiator and CHAP-user tests add to the iSCSI array fixture: the
// per-port pages 3E/93, 3E/8F and 3E/8E stored under the port's qualifier
// (controller x 16 + port), their sizes, the page-33 slot maxima and small
// record and log helpers.
#ifndef BRELMOX_TESTS_HOST_ISCSISLOTARRAY_H
#define BRELMOX_TESTS_HOST_ISCSISLOTARRAY_H

#include <cstdio>
#include <functional>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "tests/host/iSCSIArray.h"

namespace iscsitest {

// Body sizes (16-byte header not counted).
constexpr std::size_t kInitiatorPageSize = 98344;  // 3E/93: 40 + 256 x 384
constexpr std::size_t kLoginPageSize = 73784;      // 3E/8F: 56 + 256 x 288
constexpr std::size_t kCHAPUserPageSize = 196656;  // 3E/8E: 48 + 512 x 384

// Page-33 slot maxima (16 bits each): CHAP users 1914, logins 1916,
// initiators 1920.
inline arraysim::ProfileOptions::Field page33Count(std::size_t offset, std::uint16_t n) {
    return {offset, Bytes{static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)}, -1};
}
inline arraysim::ProfileOptions::Field chapUserSlots(std::uint16_t n) {
    return page33Count(1914, n);
}
inline arraysim::ProfileOptions::Field loginSlots(std::uint16_t n) {
    return page33Count(1916, n);
}
inline arraysim::ProfileOptions::Field initiatorSlots(std::uint16_t n) {
    return page33Count(1920, n);
}

// A slot's target bitmap as written, and the old one a free slot keeps.
inline const Bytes kBitmap =
    hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E "
        "1F 20");
inline const Bytes kOldBitmap(32, 0xEE);

// A port record of all zero bytes (no slot requested).
template <class PortRecord>
std::unique_ptr<PortRecord> zeroedRecord() {
    auto rec = std::make_unique<PortRecord>();
    std::memset(rec.get(), 0, sizeof *rec);
    return rec;
}

// A text field of width bytes: the text, then NULs.
inline Bytes field(const std::string &text, std::size_t width) {
    Bytes b = ascii(text);
    b.resize(width, 0);
    return b;
}

// One slot-check case: an edit of a valid slot request, the result it gets
// and the message a refusal logs (nullptr: accepted).
template <class Entry>
struct SlotCase {
    const char *what;
    std::function<void(Entry &)> edit;
    int rc;
    const char *message;
};

// A port a request names that is refused, and why.
struct PortRefusal {
    int ctl, port, rc;
    const char *message;
};

class ISCSISlotArrayTest : public ISCSIArrayTest {
  protected:
    // Page 3E/<subpage> of port (ctl, port).
    void putPortPage(int subpage, int ctl, int port, const Bytes &body) {
        sim_->setVendorPage(0, kVendorPage, static_cast<std::uint8_t>(subpage),
                            portQualifier(ctl, port), arraysim::modeReply10(body));
    }
    Bytes storedPortPage(int subpage, int ctl, int port) const {
        sim_->waitIdle();
        const std::optional<Bytes> block = sim_->vendorPage(
            0, kVendorPage, static_cast<std::uint8_t>(subpage), portQualifier(ctl, port));
        if (!block || block->size() < kGroup2Header) {
            return Bytes();
        }
        return Bytes(block->begin() + kGroup2Header, block->end());
    }

    // The qualifier byte (CDB byte 4) of each page-3E read of controller 0.
    std::vector<std::string> readQualifiers() const {
        std::vector<std::string> out;
        for (const Dialogue &d : reads()) {
            out.push_back(hexAt(d.cdb, 4, 1));
        }
        return out;
    }

    // After a set of one slot-check case: a refusal logs its message and the
    // slot line and senses nothing; an accepted request reads and writes the
    // page once.
    void expectSlotCheck(int rc, const char *message, const std::string &slotLine) {
        if (message != nullptr) {
            EXPECT_TRUE(newLogHas(errorLine(rc, message))) << message;
            EXPECT_TRUE(newLogHas(slotLine));
            EXPECT_EQ(exchangeCount(), 0u) << "nothing is sensed after a failed check";
        } else {
            EXPECT_EQ(reads().size(), 1u);
            EXPECT_EQ(writes().size(), 1u);
        }
    }

    // Each refused port: setOn(ctl, port) gives the case's result, logs its
    // message and senses nothing.
    void expectPortRefusals(std::initializer_list<PortRefusal> cases,
                            const std::function<int(int, int)> &setOn) {
        for (const PortRefusal &c : cases) {
            SCOPED_TRACE(c.message);
            clear();
            forgetLog();
            EXPECT_EQ(setOn(c.ctl, c.port), c.rc);
            EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message)));
            EXPECT_EQ(exchangeCount(), 0u);
        }
    }
};

}  // namespace iscsitest

#endif
