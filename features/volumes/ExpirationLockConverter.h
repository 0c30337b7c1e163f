// The two further LU guard requests of page 3E/3F: the array-wide expiration
// lock (action 0x40) and the extension of one LU's retention term (action
// 0xA0), and the check of the LU's guard entry before an extension.
#ifndef BRELMOX_FEATURES_VOLUMES_EXPIRATIONLOCKCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_EXPIRATIONLOCKCONVERTER_H

#include "brelmox/luguard.h"
#include "features/volumes/LuGuardConverter.h"

class Unit;

// Expiration lock byte = the lock, operation 1.
class ExpirationLockConverter : public LuGuardRequestConverter {
  public:
    // Model type 4: the QV700 class; 3: the QV600 class; any other model has
    // none (MemoryAllocationError).
    static ExpirationLockConverter *create(Unit *unit, unsigned int lock);

    int paramToStruct(ParamPG **) override { return 0xFFFE; }
    // Action 0x40, expiration lock, operation 1; the first refusal stops.
    int structToParam(ParamPG **pages) override;

  protected:
    explicit ExpirationLockConverter(unsigned int lock) : lock(lock) {}

    unsigned int lock;
};

class ExpirationLockConverterQV600 : public ExpirationLockConverter {
  public:
    explicit ExpirationLockConverterQV600(unsigned int lock) : ExpirationLockConverter(lock) {}
};

class ExpirationLockConverterQV700 : public ExpirationLockConverter {
  public:
    explicit ExpirationLockConverterQV700(unsigned int lock) : ExpirationLockConverter(lock) {}
};

// Guard LU = the LU, operation 1, retention term = the new term.
class ExtendRetentionTermConverter : public LuGuardRequestConverter {
  public:
    // Model type 4: the QV700 class; 3: the QV600 class; any other model has
    // none (MemoryAllocationError).
    static ExtendRetentionTermConverter *create(Unit *unit, int lu, unsigned long term);

    int paramToStruct(ParamPG **) override { return 0xFFFE; }
    // Action 0xA0, guard LU, operation 1, retention term (32 bits); the first
    // refusal stops.
    int structToParam(ParamPG **pages) override;

  protected:
    ExtendRetentionTermConverter(int lu, unsigned int term) : lu(lu), term(term) {}

    int lu;
    unsigned int term;
};

class ExtendRetentionTermConverterQV600 : public ExtendRetentionTermConverter {
  public:
    ExtendRetentionTermConverterQV600(int lu, unsigned int term)
        : ExtendRetentionTermConverter(lu, term) {}
};

class ExtendRetentionTermConverterQV700 : public ExtendRetentionTermConverter {
  public:
    ExtendRetentionTermConverterQV700(int lu, unsigned int term)
        : ExtendRetentionTermConverter(lu, term) {}
};

// The LU's entry of the current guard table before an extension, the first
// failure logged and returned: 769 no LU, 1347 no valid guard entry or an
// unrestricted (read/write) LU, 1348 a current term above the new one
// (unsigned). 258 for an LU outside the record or no record.
int checkLDEVLUStatus(int lu, const LuGuardInformation *current, unsigned int term);

#endif
