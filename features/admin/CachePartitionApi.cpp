// QV_GetCachePartition, QV_SetCachePartition, QV_GetLuCachePartition and
// QV_SetLuCachePartition: the cache partitions of a QV700 array and the
// partition of each of its LUs.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/CachePartitionConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The frame the four functions share: null record, the unit with its
// controller chosen, then the model (QV700 only). On a write, check refuses
// the values a page cannot hold before the page is read; make builds the
// converter.
template <typename Record, typename Check, typename Make>
int partitionCall(const char *name, bool set, const char *unitName, QVSessionInfo *session,
                  Record *info, Check check, Make make) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(unitName, session);
        if (rc == 0) {
            rc = unit.initialize();
        }
        if (rc == 0) {
            rc = unit.requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
        }
        if (rc == 0 && set) {
            rc = check(unit.get(), info);
        }
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<StructConverter> conv(make(unit.get(), info));
        return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    });
}

StructConverter *makePartitions(Unit *unit, CachePartition *info) {
    return CachePartitionConverter::create(unit, info);
}

StructConverter *makeLuPartitions(Unit *unit, LuCachePartition *info) {
    return LuCachePartitionConverter::create(unit, info);
}

}  // namespace

int QV_GetCachePartition(const char *unit_name, QVSessionInfo *session, CachePartition *info) {
    return partitionCall("QV_GetCachePartition", false, unit_name, session, info,
                         checkCachePartitionParam, makePartitions);
}

int QV_SetCachePartition(const char *unit_name, QVSessionInfo *session, CachePartition *info) {
    return partitionCall("QV_SetCachePartition", true, unit_name, session, info,
                         checkCachePartitionParam, makePartitions);
}

int QV_GetLuCachePartition(const char *unit_name, QVSessionInfo *session, LuCachePartition *info) {
    return partitionCall("QV_GetLuCachePartition", false, unit_name, session, info,
                         checkLuCachePartitionParam, makeLuPartitions);
}

int QV_SetLuCachePartition(const char *unit_name, QVSessionInfo *session, LuCachePartition *info) {
    return partitionCall("QV_SetLuCachePartition", true, unit_name, session, info,
                         checkLuCachePartitionParam, makeLuPartitions);
}
