// QV_VerifyLU: VERIFY of a range of blocks of one LU on the controller that
// serves it, after its cache is written back, in pieces of 65,535 blocks. A
// recovered error counts as success; a medium error tells where the
// verification can go on.
#include <cstdint>
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

constexpr unsigned long kMaxPiece = 65535;
// Blocks the verification moves on after a medium error at or before the
// piece's start.
constexpr std::uint64_t kSkipBlocks = 512;
// Block numbers are 32-bit: the range ends at 2^32 at most.
constexpr std::uint64_t kBlockSpace = 0x100000000ull;
// RE500 microprograms before this one have no VERIFY of an LU.
constexpr char kVerifyRevision[] = "x5xG/N";
constexpr int kVerifyFlag = 128;

bool isCheckCondition(int r) {
    return (static_cast<unsigned int>(r) & 0xFF000000u) == 0x1000000u;
}

int senseKeyOf(int r) {
    return (r >> 16) & 0x0F;
}

}  // namespace

namespace luapi {

int verifyLU(Unit *unit, int lu, unsigned long start, unsigned long count, int flag,
             SSBInfo *info) {
    std::unique_ptr<LogicalUnitOperation> op(
        LogicalUnitOperation::createLogicalUnitOperation(unit));
    LogicalUnit rec = {};
    int r = op->getLogicalUnit(lu, &rec);
    if (r != 0)
        return r;
    const char *host = unit->getHostName(rec.currentCTL);
    if (host == nullptr || host[0] == '\0')
        return QV_ERR_VERIFY_NO_ADDRESS;
    if (!unit->isValidController(rec.currentCTL))
        return QV_ERR_CONNECT;
    r = unit->setCurrentController(rec.currentCTL);
    if (r == 0)
        r = unit->syncCache2(lu);
    if (r != 0)
        return r;

    const std::uint64_t end = static_cast<std::uint64_t>(start) + count;
    std::uint64_t cur = start;
    std::uint64_t rest = count;
    while (rest > 0) {
        const unsigned long chunk = rest < kMaxPiece ? static_cast<unsigned long>(rest) : kMaxPiece;
        r = op->verifyLU(lu, static_cast<unsigned long>(cur), chunk, flag, info);
        if (isCheckCondition(r) && senseKeyOf(r) == 1) {
            // Recovered: the blocks are good and nothing is reported.
            r = 0;
            std::memset(info, 0, sizeof *info);
        } else if (isCheckCondition(r) && senseKeyOf(r) == 3) {
            std::uint64_t next = cur + chunk;
            if (info->info_valid == 1) {
                next = static_cast<std::uint64_t>(info->info) + 1;
                if (cur >= next)
                    next = cur + kSkipBlocks > end ? end : cur + kSkipBlocks;
            }
            info->next_lba = static_cast<unsigned int>(next);
            if (end >= next) {
                info->remain_valid = 1;
                info->remain_count = static_cast<unsigned int>(end - next);
            }
        }
        if (r != 0)
            break;
        rest -= chunk;
        cur += chunk;
    }
    return r;
}

}  // namespace luapi

int QV_VerifyLU(const char *name, int lu, unsigned long start, unsigned long count, SSBInfo *info) {
    return apiCall(
        "QV_VerifyLU",
        {apiWord(name), apiWord(lu), static_cast<unsigned int>(start),
         static_cast<unsigned int>(count), apiWord(info)},
        [&] {
            if (info == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            std::memset(info, 0, sizeof *info);
            // Past the last 32-bit block the VERIFY command cannot address.
            if (static_cast<std::uint64_t>(start) > kBlockSpace ||
                static_cast<std::uint64_t>(count) > kBlockSpace - start)
                return QV_ERR_INVALID_PARAMETER;
            ApiUnit unit;
            int rc = unit.open(name, nullptr);
            if (rc == 0)
                rc = QV_Initialize(unit.get(), -1);
            if (rc != 0)
                return rc;
            if (unit->getQVType() == QV_TYPE_RE500 && unit->versionCompare(kVerifyRevision) < 0)
                return QV_ERR_UNSUPPORTED_MICRO;
            if (lu < 0 || lu >= unit->getMaxLU())
                return QV_ERR_INVALID_PARAMETER;
            return luapi::verifyLU(unit.get(), lu, start, count, kVerifyFlag, info);
        });
}
