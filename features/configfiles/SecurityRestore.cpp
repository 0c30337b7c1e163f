// The security settings an import puts back after a failed write.
#include "features/configfiles/SecurityRestore.h"

#include <cstring>
#include <new>

#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ZeroedRecord.h"
#include "features/host/WWNHGInformationConverter.h"
#include "features/host/WWNInformationConverter.h"

namespace {

// Takes ownership of created: a null converter goes to null_check before it is wrapped, and the
// converter is freed when the read (modeSense) or write (modeSelect) returns.
int run(Unit *unit, StructConverter *created, bool write) {
    null_check(created);
    std::unique_ptr<StructConverter> converter(created);
    return write ? unit->modeSelect(converter.get(), -1) : unit->modeSense(converter.get(), -1);
}

}  // namespace

SecurityRestore::SecurityRestore(Unit *unit, UnitCondition *condition, unsigned parts)
    : unit_(unit), condition_(condition), parts_(parts) {}

SecurityRestore::~SecurityRestore() = default;

int SecurityRestore::keep() {
    // Cleared first, so a repeat keep() that fails leaves restore() doing nothing.
    kept_ = false;
    int rc = 0;
    if ((parts_ & kLunManagement) != 0) {
        lunManagement_ = zeroRecord<WWNHGInformation>();
        // LUN management is read first; the fibre-security read runs only when that read passed or
        // was not asked for.
        rc = run(unit_,
                 WWNHGInformationConverter::create(unit_, lunManagement_.get(),
                                                   WWNHGInformationConverter::kRead, condition_),
                 false);
    }
    if (rc == 0 && (parts_ & kFibreSecurity) != 0) {
        fibreSecurity_ = zeroRecord<WWNInformation>();
        rc = run(unit_, WWNInformationConverter::create(unit_, fibreSecurity_.get(), condition_),
                 false);
    }
    // A record read before a later failure stays allocated, but restore() checks kept_ first and
    // writes none of it.
    kept_ = rc == 0;
    return rc;
}

int SecurityRestore::restore() {
    if (!kept_)
        return 0;
    int first = 0;
    // Writes happen in the reverse of keep()'s read order, and only for the parts that have a
    // record.
    if (fibreSecurity_) {
        const int rc = run(
            unit_, WWNInformationConverter::create(unit_, fibreSecurity_.get(), condition_), true);
        if (rc != 0) {
            apiTraceOut("fibre security restore failed: code = 0x%08X", static_cast<unsigned>(rc));
            first = rc;
        }
    }
    if (lunManagement_) {
        const int rc = run(unit_,
                           WWNHGInformationConverter::create(unit_, lunManagement_.get(),
                                                             WWNHGInformationConverter::kWrite,
                                                             condition_),
                           true);
        if (rc != 0) {
            apiTraceOut("LUN management restore failed: code = 0x%08X",
                        static_cast<unsigned>(rc));
            // Only the first failure's code is returned: if fibre security fails with X and LUN
            // management with Y, both are logged and X comes back.
            if (first == 0)
                first = rc;
        }
    }
    return first;
}
