/*
 * Converts the caller's switch records to and from mode pages 3B, 35 and 0A. Each converter keeps
 * a pointer to the caller's record. paramToStruct zeroes the record and fills it from the page;
 * structToParam writes the record into the page. Both return QV_ERR_INVALID_PARAMETER for a NULL
 * record and QV_ERR_INTERFACE for a missing or mistyped page. Until setUnit binds a unit,
 * SyncControlConverter has maxPort_ 0 and converts no port. OnlineVerifyConverter asks the bound
 * unit's revision whether the skip-verify field exists.
 */
#include "features/admin/SwitchConverters.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam35.h"
#include "pages/ModeParam3B.h"

static_assert(sizeof(SyncPort) == 2, "SyncPort is 2 bytes");
// 8 bytes are exactly the four 2-byte SyncPort entries that kRecordPorts counts.
static_assert(sizeof(SyncControl) == 8, "SyncControl is 8 bytes");
static_assert(sizeof(OnlineVerify) == 12, "OnlineVerify is 12 bytes");
static_assert(sizeof(ModeSelSns_Page0A) == 4, "ModeSelSns_Page0A is 4 bytes");

namespace {

constexpr int kRecordPorts = 4;
// Units whose versionCompare against this string is at least 0 carry the skip-verify field.
constexpr char kSkipVerifyRevision[] = "x6xA/N";

}  // namespace

// ---- Sync control ----

void SyncControlConverter::setUnit(Unit *unit) {
    StructConverter::setUnit(unit);
    // A null unit keeps the previous port count and model type.
    if (unit != nullptr) {
        maxPort_ = unit->getMaxPort();
        modelType_ = unit->getQVType();
    }
}

int SyncControlConverter::portConvert(int index) {
    if (index < 0 || index >= kRecordPorts) {
        return -1;
    }
    // ZI400 swaps record indices 1 and 2 (1→2, 2→1); 0 and 3 map to themselves, and out-of-range
    // indices give -1.
    if (modelType_ == QV_TYPE_ZI400 && (index == 1 || index == 2)) {
        return 3 - index;
    }
    return index;
}

int SyncControlConverter::portCount() const {
    // Clamps to 0..4: maxPort_ 2 gives 2, 6 gives 4, and -1 gives 0.
    return maxPort_ < kRecordPorts ? (maxPort_ < 0 ? 0 : maxPort_) : kRecordPorts;
}

int SyncControlConverter::paramToStruct(ParamPG **pages) {
    ModeParam3B *page = pageAs<ModeParam3B>(pages, 0);
    if (info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    std::memset(info_, 0, sizeof *info_);
    for (int i = 0; i < portCount(); ++i) {
        const int p = portConvert(i);
        if (p < 0) {
            continue;
        }
        SyncPort &port = info_->port_val[i];
        port.board_type = static_cast<char>(page->getPortIFBoard(p));
        // The signed char view makes a board byte above 127 negative, so it fails the 1-3 test.
        const int board = static_cast<signed char>(port.board_type);
        // board_type is kept even when rate stays 0, which happens for a board outside 1-3 or
        // manual set not equal to 1.
        if (board < 1 || board > 3 || page->getSyncControlManualSet(p) != 1) {
            continue;
        }
        int rate = page->getSyncControl(p, board);
        // Boards 1 and 2 report rate 6 or 7 as 5; for example, board 2 at rate 7 reads 5, while
        // board 3 keeps 7.
        if ((board == 1 || board == 2) && (rate == 6 || rate == 7)) {
            rate = 5;
        }
        port.rate = static_cast<char>(rate);
    }
    return 0;
}

int SyncControlConverter::structToParam(ParamPG **pages) {
    ModeParam3B *page = pageAs<ModeParam3B>(pages, 0);
    if (info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    for (int i = 0; i < portCount(); ++i) {
        const int p = portConvert(i);
        const SyncPort &port = info_->port_val[i];
        if (p < 0 || port.board_type < 1 || port.board_type > 3) {
            continue;
        }
        // Rate 0 only clears manual set; the three per-board rates on the page are left as they
        // were.
        if (port.rate == 0) {
            page->setSyncControlManualSet(p, 0);
            continue;
        }
        page->setSyncControlManualSet(p, 1);
        // Example on RE500, board 3 at rate 7: j=1 gets 5, j=2 gets 5, j=3 gets 7. Other models
        // keep the page's rate for foreign boards, replacing a 0 with 7 for board 3 and 5
        // otherwise.
        for (int j = 1; j <= 3; ++j) {
            int v;
            if (j == port.board_type) {
                v = port.rate;
            } else if (modelType_ == QV_TYPE_RE500) {
                v = (j != 3 && (port.rate == 6 || port.rate == 7)) ? 5 : port.rate;
            } else {
                v = page->getSyncControl(p, j);
                if (v == 0) {
                    v = j == 3 ? 7 : 5;
                }
            }
            page->setSyncControl(p, j, v);
        }
    }
    // Written once, whatever ports were converted.
    page->setFDBackup(fdBackup_);
    return 0;
}

// ---- Online verify ----

bool OnlineVerifyConverter::hasSkipVerify() const {
    return getUnit() != nullptr && getUnit()->versionCompare(kSkipVerifyRevision) >= 0;
}

int OnlineVerifyConverter::paramToStruct(ModeParam *generic) {
    // A page of another type casts to null and is refused as an interface error.
    auto *page = dynamic_cast<ModeParam35 *>(generic);
    if (info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    std::memset(info_, 0, sizeof *info_);
    // Only an OV of exactly 0x80 reports on; any other value reads as 0.
    info_->test = page->getOV() == 0x80 ? static_cast<char>(0x80) : 0;
    const int idling = page->getIdlingTime();
    // An idling time of 0 is reported as 10.
    info_->idling_time = idling == 0 ? 10 : idling;
    if (hasSkipVerify()) {
        info_->skip_verify = page->getSkipVerify() != 0 ? 1 : 0;
    }
    return 0;
}

int OnlineVerifyConverter::structToParam(ModeParam *generic) {
    auto *page = dynamic_cast<ModeParam35 *>(generic);
    if (info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // OV is written before the idling check, so an idling refusal leaves OV already set on the
    // page.
    page->setOV(info_->test & 0x80);
    // Accepts 0..127 only: 128 and any negative value have bits outside 0x7F.
    if ((info_->idling_time & ~0x7F) != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : idling_time = %d",
                       info_->idling_time);
    }
    page->setIdlingTime(info_->idling_time);
    // Without the feature, skip_verify is ignored whatever its value.
    if (!hasSkipVerify()) {
        return 0;
    }
    if (info_->skip_verify != 0 && info_->skip_verify != 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : skip_verify = %d",
                       info_->skip_verify);
    }
    page->setSkipVerify(info_->skip_verify);
    return 0;
}

// ---- Page 0A ----

ModeSelectPage0AConverter *ModeSelectPage0AConverter::create(Unit *, unsigned int lun,
                                                             ModeSelSns_Page0A *info) {
    // The unit argument is unused; every call builds the RE500 form.
    ModeSelectPage0AConverter *conv = new (std::nothrow) ModeSelectPage0AConverterRE500(lun, info);
    null_check(conv);
    return conv;
}

int ModeSelectPage0AConverterRE500::paramToStruct(ParamPG **pages) {
    ModeParam0A *page = pageAs<ModeParam0A>(pages, 0);
    if (info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    std::memset(info_, 0, sizeof *info_);
    // Any non-zero QErr reads as 1.
    info_->queue_error = page->getQErr() != 0 ? 1 : 0;
    return 0;
}

int ModeSelectPage0AConverterRE500::structToParam(ParamPG **pages) {
    ModeParam0A *page = pageAs<ModeParam0A>(pages, 0);
    if (info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // Only the low bit is written; on a set, page0ACall has already refused values other than 0
    // and 1.
    page->setQErr(info_->queue_error & 1);
    return 0;
}
