// The security settings a configuration-list import puts back when one of
// its writes fails. Before its first write an import keeps what the array
// holds: the LUN-management security of every port with its WWN entries
// (WWNHGInformation) and, on the QV600 family, the fibre security with its
// permission lists (WWNInformation). When a later write fails, restore()
// writes them back, best effort: a failing restore is logged and the import
// returns its first failure's code. Nothing else is undone.
//
//   SecurityRestore keep(unit, condition, SecurityRestore::kLunManagement |
//                                         SecurityRestore::kFibreSecurity);
//   int rc = keep.keep();             // reads, before any write
//   ... writes ...
//   if (rc != 0) keep.restore();      // after a failed write
#ifndef BRELMOX_FEATURES_CONFIGFILES_SECURITYRESTORE_H
#define BRELMOX_FEATURES_CONFIGFILES_SECURITYRESTORE_H

#include <memory>

#include "brelmox/fibre.h"
#include "brelmox/status.h"
#include "features/configfiles/ZeroedRecord.h"

class Unit;

class SecurityRestore {
  public:
    // The settings to keep (bits).
    static constexpr unsigned kLunManagement = 0x1;  // WWNHGInformation
    static constexpr unsigned kFibreSecurity = 0x2;  // WWNInformation (QV600 family)

    // The unit and condition stay the caller's and must outlive this object.
    SecurityRestore(Unit *unit, UnitCondition *condition, unsigned parts);
    ~SecurityRestore();
    SecurityRestore(const SecurityRestore &) = delete;
    SecurityRestore &operator=(const SecurityRestore &) = delete;

    // Reads the settings of the parts: 0 or the first failing read's code
    // (nothing is kept then).
    int keep();
    // Writes the kept settings back: the fibre security first, then the
    // LUN management. A failure is logged and the rest still written;
    // nothing happens when nothing was kept. Returns the first failure's
    // code (0 when every write passed) for the caller's log or tests only.
    int restore();
    // True once keep() succeeded.
    bool kept() const { return kept_; }

    // The kept records (null for a part not kept).
    const WWNHGInformation *lunManagement() const { return lunManagement_.get(); }
    const WWNInformation *fibreSecurity() const { return fibreSecurity_.get(); }

  private:
    Unit *unit_;
    UnitCondition *condition_;
    unsigned parts_;
    bool kept_ = false;
    ZeroedRecord<WWNHGInformation> lunManagement_;
    ZeroedRecord<WWNInformation> fibreSecurity_;
};

#endif
