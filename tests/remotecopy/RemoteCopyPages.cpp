/*
 * Builds the remote-copy page bodies that the tests put on the simulated array. Each builder
 * starts from vendorBody for its page code and size, then patches each listed record at the
 * offsets given in the header's byte tables. Records sharing an LU or group patch over earlier
 * ones in list order. text reads fixed-width record fields back as strings.
 */
#include "tests/remotecopy/RemoteCopyPages.h"

#include <cstring>

namespace remotecopytest {

// Each pair-page size is 8 header bytes plus one record per LU. For the QV700, 81,928 = 8 + 40 x
// 2048 and 196,616 = 8 + 96 x 2048. The H and S rows follow the same rule with 4096 and 512 LUs.
const QV700Sizes kQV700Sizes[3] = {
    {&variants::kQV700, 81928, 196616, 2048},
    {&variants::kQV700H, 163848, 393224, 4096},
    {&variants::kQV700S, 20488, 49160, 512},
};

// Truncates or NUL-pads to width: "AB" at width 8 gives A, B and six zero bytes.
Bytes textBytes(const std::string &text, std::size_t width) {
    Bytes out(width, 0);
    for (std::size_t k = 0; k < width && k < text.size(); ++k) {
        out[k] = static_cast<std::uint8_t>(text[k]);
    }
    return out;
}

Bytes syncPairsBody(std::size_t size, const std::vector<SyncPair> &pairs) {
    Bytes body = vendorBody(kSyncPairs, size);
    for (const SyncPair &p : pairs) {
        const std::size_t r = syncRecord(p.lu);
        body = patched(body, {{r, be(static_cast<std::uint32_t>(p.status), 1)},
                              {r + 1, be(static_cast<std::uint32_t>(p.attribute), 1)},
                              {r + 20, textBytes(p.serial, 8)},
                              {r + 28, be(static_cast<std::uint32_t>(p.remoteLu), 2)},
                              {r + 33, be(static_cast<std::uint32_t>(p.changedRate), 1)}});
    }
    return body;
}

Bytes asyncPairsBody(std::size_t size, const std::vector<AsyncPair> &pairs) {
    Bytes body = vendorBody(kAsyncPairs, size);
    for (const AsyncPair &p : pairs) {
        const std::size_t r = asyncRecord(p.lu);
        // timeBcd is written as given, with no BCD conversion here.
        body = patched(body, {{r, be(static_cast<std::uint32_t>(p.status), 1)},
                              {r + 4, be(static_cast<std::uint32_t>(p.attribute), 1)},
                              {r + 5, be(static_cast<std::uint32_t>(p.group), 1)},
                              {r + 6, be(static_cast<std::uint32_t>(p.remoteLu), 2)},
                              {r + 12, textBytes(p.serial, 8)},
                              {r + 64, p.timeBcd},
                              {r + 70, be(static_cast<std::uint32_t>(p.memberValid), 1)},
                              {r + 71, be(static_cast<std::uint32_t>(p.syncRate), 1)},
                              {r + 72, be(p.diffCapacity, 4)},
                              {r + 76, be(static_cast<std::uint32_t>(p.diffRate), 1)},
                              {r + 80, be(p.luSize, 4)}});
    }
    return body;
}

Bytes groupsBody(const std::vector<Group> &groups) {
    Bytes body = vendorBody(kGroups, kGroupSize);
    for (const Group &g : groups) {
        const std::size_t r = groupRecord(g.group, g.ctl);
        // The lapsed and predicted times go in as raw three-byte fields.
        body = patched(body, {{r, be(static_cast<std::uint32_t>(g.valid), 1)},
                              {r + 4, be(g.remains, 4)},
                              {r + 8, g.lapsed},
                              {r + 11, be(static_cast<std::uint32_t>(g.rateStatus), 1)},
                              {r + 12, be(g.transferRate, 4)},
                              {r + 16, be(static_cast<std::uint32_t>(g.predictionStatus), 1)},
                              {r + 17, g.predicted}});
    }
    return body;
}

std::string text(const char *field, std::size_t n) {
    // strnlen stops at the first NUL or after n bytes, so a full 8-byte serial with no terminator
    // is not read past.
    return std::string(field, strnlen(field, n));
}

}  // namespace remotecopytest
