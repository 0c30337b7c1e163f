/*
 * Provides the QV700 converters behind the NAS OS API. NASOSControlConverter writes a control
 * request to page 3E/A7, and NASOSStatusConverter reads the per-NNC OS status from page 3E/A3.
 * NASOSVersionUpConverter reads the upgrade status of page 3E/C4 and writes backup, restore or
 * clear requests to it. Each factory goes through buildQV700 and then binds the converter to its
 * record, CTL/PCB values or mask. The control and status converters each handle one direction only
 * and return QV_ERR_INTERNAL for the other. Backup and restore rewrite a whole 256-slot table of
 * each selected NNC, so only the slots they name keep values.
 */
#include "features/nas/NASOSConverters.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/nas/NASSystemRoles.h"
#include "pages/ModeParam3EA3.h"
#include "pages/ModeParam3EA7.h"
#include "pages/ModeParam3EC4.h"

// These asserts pin the public record layouts, so a moved field stops the build.
static_assert(sizeof(NASOSControl) == 92, "NASOSControl is 92 bytes");
static_assert(offsetof(NASOSControl, bootopt) == 4, "bootopt offset");
static_assert(sizeof(NASOSStatus) == 8, "NASOSStatus is 8 bytes");
static_assert(sizeof(NASOSStatusList) == 48, "NASOSStatusList is 48 bytes");
static_assert(offsetof(NASOSStatusList, nnc) == 16, "nnc offset");
static_assert(sizeof(NNCUpgradeStatus) == 4, "NNCUpgradeStatus is 4 bytes");
static_assert(sizeof(NNCUpgradeStatusList) == 16, "NNCUpgradeStatusList is 16 bytes");

using nasroles::kNNCs;

namespace {

// The slots of page 3E/C4 the backup work moves: the system disk, the system
// common volume and their two backup slots.
constexpr int kSystemDisk = 0;
constexpr int kSystemVolume = 8;
constexpr int kBackupDisk = 35;
constexpr int kBackupVolume = 36;
constexpr int kSlots = 256;
constexpr int kNone = -1;  // written as 0xFFFF
// The cluster status goes into bits 24 and up of the reported status, but only when the Linux
// status equals kClusterReported.
constexpr int kClusterShift = 24;
constexpr int kClusterReported = 2;

// Builds only for a QV700 unit; any other unit leaves conv null for null_check, just as a failed
// nothrow new would.
template <class Converter>
Converter *buildQV700(Unit *unit) {
    Converter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) Converter();
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// Tests bit n of the mask; for example, mask 5 selects NNC 0 and NNC 2.
bool selected(unsigned int mask, int n) {
    return (mask & (1u << n)) != 0;
}

// The CTL1 system-disk slot of NNC n: 15, 16, 11, 12.
int partnerDiskSlot(int n) {
    // The slot is role 2 of the shared role table, so a change to that table moves it here too.
    return nasroles::slotOf(2, n);
}

// Slots 0-255 of NNC n set to none, then the given slots to their values.
int rewriteTable(ModeParam3EC4 *page, int n, std::initializer_list<std::pair<int, int>> keep) {
    // All slots are set to none first, so each kept value overwrites its slot; if a slot is listed
    // twice the last pair wins, and on the first setter error the slots already written stay
    // changed in the page.
    for (int i = 0; i < kSlots; ++i) {
        const int rc = setterResult(page->setHlu(n, i, kNone));
        if (rc != 0) {
            return rc;
        }
    }
    for (const auto &slot : keep) {
        const int rc = setterResult(page->setHlu(n, slot.first, slot.second));
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

}  // namespace

// ---- Control ----

NASOSControlConverter *NASOSControlConverter::create(Unit *unit, int ctl, int pcb,
                                                     const NASOSControl *info) {
    NASOSControlConverter *conv = buildQV700<NASOSControlConverterQV700>(unit);
    conv->info = info;
    conv->setCTL(ctl);
    conv->setPCB(pcb);
    return conv;
}

int NASOSControlConverterQV700::paramToStruct(ParamPG **) {
    // This converter only writes; a read request always fails.
    return QV_ERR_INTERNAL;
}

int NASOSControlConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EA7 *page = pageAs<ModeParam3EA7>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The boot option goes through a terminated copy of its 85 bytes, so the
    // page never reads past the record.
    char bootopt[sizeof info->bootopt + 1];
    std::memcpy(bootopt, info->bootopt, sizeof info->bootopt);
    bootopt[sizeof info->bootopt] = '\0';
    // The values are written as ctl, pcb, control, then boot option, and each step runs only while
    // the one before succeeded.
    int rc = setterResult(page->setCTL(ctl));
    if (rc == 0) {
        rc = setterResult(page->setPCB(pcb));
    }
    if (rc == 0) {
        rc = setterResult(
            page->setControl(static_cast<unsigned long>(static_cast<unsigned int>(info->control))));
    }
    if (rc == 0) {
        rc = setterResult(page->setBootopt(bootopt));
    }
    return rc;
}

// ---- Status ----

NASOSStatusConverter *NASOSStatusConverter::create(Unit *unit, NASOSStatusList *list) {
    NASOSStatusConverter *conv = buildQV700<NASOSStatusConverterQV700>(unit);
    conv->list = list;
    return conv;
}

int NASOSStatusConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EA3 *page = pageAs<ModeParam3EA3>(pages, 0);
    if (list == nullptr || unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The list is zeroed first, so an NNC without port kind 1 reports mount 0 and status 0.
    std::memset(list, 0, sizeof *list);
    for (int n = 0; n < kNNCs; ++n) {
        if (unit->getNASPortKind(n) != 1) {
            continue;
        }
        list->mount[n] = 1;
        list->nnc[n].valid_index = 1;
        int status = page->getLinuxStatus(n);
        // Example: Linux status 2 with cluster status 3 gives 2 | (3 << 24) = 0x03000002; any
        // other Linux status is stored unchanged.
        if (status == kClusterReported) {
            const unsigned int cluster = static_cast<unsigned int>(page->getClusterStatus(n));
            status =
                static_cast<int>(static_cast<unsigned int>(status) | (cluster << kClusterShift));
        }
        list->nnc[n].nasosstatus = status;
    }
    return 0;
}

int NASOSStatusConverterQV700::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

// ---- Backup, restore, clear ----

NASOSVersionUpConverter *NASOSVersionUpConverter::build(Unit *unit, unsigned int m,
                                                        unsigned int md) {
    NASOSVersionUpConverter *conv = buildQV700<NASOSVersionUpConverterQV700>(unit);
    conv->mask = m;
    conv->mode = md;
    return conv;
}

NASOSVersionUpConverter *NASOSVersionUpConverter::createBackup(Unit *unit, unsigned int mask) {
    return build(unit, mask, kBackup);
}

NASOSVersionUpConverter *NASOSVersionUpConverter::createRestore(Unit *unit, unsigned int mask) {
    return build(unit, mask, kRestore);
}

NASOSVersionUpConverter *NASOSVersionUpConverter::createClearBackuped(Unit *unit,
                                                                      unsigned int mask) {
    return build(unit, mask, kClear);
}

NASOSVersionUpConverter *NASOSVersionUpConverter::createNNCStatus(Unit *unit,
                                                                  NNCUpgradeStatusList *list) {
    // A mask of 0 selects no NNC; the read path needs only list.
    NASOSVersionUpConverter *conv = build(unit, 0, kRestore);
    conv->list = list;
    return conv;
}

int NASOSVersionUpConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EC4 *page = pageAs<ModeParam3EC4>(pages, 0);
    if (list == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Every NNC gets its upgrade status from the page, whether or not it has a port.
    std::memset(list, 0, sizeof *list);
    for (int n = 0; n < kNNCs; ++n) {
        list->nnc_status[n].nncUpgradeStatus = page->getNNCStatus(n);
    }
    return 0;
}

int NASOSVersionUpConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EC4 *page = pageAs<ModeParam3EC4>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // A mode above kClear is logged and rejected before any byte of the page is set.
    if (mode > kClear) {
        apiErrorPut(QV_ERR_INTERNAL, "NASOSVersionUpConverterQV700::structToParam : mode = %d",
                    static_cast<int>(mode));
        return QV_ERR_INTERNAL;
    }
    // The whole mask is written to the page as the NNC byte, before any table is touched.
    int rc = setterResult(page->setMode(static_cast<int>(mode)));
    if (rc == 0) {
        rc = setterResult(page->setNNC(static_cast<int>(mask)));
    }
    if (rc != 0) {
        return rc;
    }
    // Example of a backup: a selected NNC with 4 in slot 0 and 9 in slot 8 ends with 4 in slot 35,
    // 9 in slot 36 and none everywhere else, slots 0 and 8 included.
    if (mode == kBackup) {
        for (int n = 0; n < kNNCs && rc == 0; ++n) {
            if (selected(mask, n)) {
                const int disk = page->getHlu(n, kSystemDisk);
                const int volume = page->getHlu(n, kSystemVolume);
                rc = rewriteTable(page, n, {{kBackupDisk, disk}, {kBackupVolume, volume}});
            }
        }
    } else if (mode == kRestore) {
        // Every backup slot is read before any table changes, so a partner
        // restored in the same request still gives its backed-up disk.
        int disk[kNNCs];
        int volume[kNNCs];
        for (int n = 0; n < kNNCs; ++n) {
            disk[n] = page->getHlu(n, kBackupDisk);
            volume[n] = page->getHlu(n, kBackupVolume);
        }
        // Example of a restore: restoring NNC 0 fills slots 0 and 8 from its own backup slots,
        // fills its partner-disk slot (15) with its partner's backed-up disk, and sets every other
        // slot to none.
        for (int n = 0; n < kNNCs && rc == 0; ++n) {
            if (selected(mask, n)) {
                rc = rewriteTable(page, n,
                                  {{kSystemDisk, disk[n]},
                                   {kSystemVolume, volume[n]},
                                   {partnerDiskSlot(n), disk[nasroles::partnerOf(n)]}});
            }
        }
    } else {
        // A clear sets only the two backup slots to none; the rest of each selected table is left
        // as the page had it.
        for (int n = 0; n < kNNCs && rc == 0; ++n) {
            if (selected(mask, n)) {
                rc = setterResult(page->setHlu(n, kBackupDisk, kNone));
                if (rc == 0) {
                    rc = setterResult(page->setHlu(n, kBackupVolume, kNone));
                }
            }
        }
    }
    return rc;
}
