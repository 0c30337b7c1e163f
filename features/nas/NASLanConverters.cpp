/*
 * Converters for the NAS management-LAN read (ModeParam3EA3) and the NNC LAN settings
 * (ModeParam3EB1). Both are built by buildQV700 for a QV700 unit, and create then binds the
 * caller's record. paramToStruct clears the record and fills the entries of each NNC whose port
 * kind is 1. structToParam copies each NNC selected in set_valid into the page's setting fields,
 * then writes the valid byte of the written NNCs. The management converter only reads.
 */
#include "features/nas/NASLanConverters.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/nas/NASSystemRoles.h"
#include "pages/ModeParam3EA3.h"
#include "pages/ModeParam3EB1.h"

static_assert(sizeof(NASManageLanDetail) == 8, "NASManageLanDetail is 8 bytes");
static_assert(offsetof(NASManageLanDetail, ip_addr) == 4, "ip_addr offset");
static_assert(sizeof(NASManageLANInfo) == 32, "NASManageLANInfo is 32 bytes");
static_assert(sizeof(NNCLANInformationDetail) == 48, "NNCLANInformationDetail is 48 bytes");
static_assert(offsetof(NNCLANInformationDetail, subnet) == 20, "subnet offset");
static_assert(offsetof(NNCLANInformationDetail, mtu) == 36, "mtu offset");
static_assert(offsetof(NNCLANInformationDetail, set_status) == 44, "set_status offset");
static_assert(sizeof(NNCLANInformation) == 392, "NNCLANInformation is 392 bytes");
static_assert(offsetof(NNCLANInformation, set_valid) == 4, "set_valid offset");
static_assert(offsetof(NNCLANInformation, current_info) == 8, "current_info offset");
static_assert(offsetof(NNCLANInformation, set_info) == 200, "set_info offset");

using nasroles::kNNCs;

namespace {

// valid_index values stamped on filled entries: current entries get 0x1F and setting entries get
// 0x0F.
constexpr int kCurrentFilled = 0x1F;
constexpr int kSettingFilled = 0x0F;
// Bit of NNC 0 in the page's valid byte; NNC n uses 0x80 >> n. For example, NNC 2 gives 0x20, the
// reverse order of set_valid's 1 << n.
constexpr int kFirstValidBit = 0x80;
constexpr int kMaxMTU = 0xFFFF;
constexpr int kMaxNegotiation = 0xFF;

template <class Converter>
Converter *buildQV700(Unit *unit) {
    // conv stays null for a null unit, for a model other than QV700, or when allocation fails.
    // null_check sees it before setUnit dereferences it.
    Converter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) Converter();
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

void dotted(int value, char (&out)[16]) {
    // The int is reinterpreted as unsigned before widening, so a negative page word keeps its
    // 32-bit pattern instead of being sign-extended.
    addressToDotNotation(static_cast<unsigned long>(static_cast<unsigned int>(value)), out);
}

// The address of a 16-byte text field, read no further than the field: 0, or
// 258 for a malformed or unterminated text.
int addressOf(const char (&field)[16], unsigned long *address) {
    // The 16 bytes go into a 17-byte buffer that ends in NUL. The parse therefore stops inside the
    // copy even when the caller's text fills the field.
    char text[sizeof field + 1];
    std::memcpy(text, field, sizeof field);
    text[sizeof field] = '\0';
    int err = 0;
    *address = dotNotationToAddress(text, &err);
    // Every parse error becomes QV_ERR_INVALID_PARAMETER, whatever err held.
    return err == 0 ? 0 : QV_ERR_INVALID_PARAMETER;
}

}  // namespace

// ---- Management ports ----

NASManageLANInfoConverter *NASManageLANInfoConverter::create(Unit *unit, NASManageLANInfo *info) {
    NASManageLANInfoConverter *conv = buildQV700<NASManageLANInfoConverterQV700>(unit);
    conv->info = info;
    return conv;
}

int NASManageLANInfoConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EA3 *page = pageAs<ModeParam3EA3>(pages, 0);
    // A missing record or unit gives QV_ERR_INVALID_PARAMETER, and a missing page gives
    // QV_ERR_INTERNAL, in that order of tests.
    if (info == nullptr || unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    for (int n = 0; n < kNNCs; ++n) {
        // mount holds the port kind of every NNC. The four address bytes are fetched and copied
        // only for kind 1; other entries keep zeros.
        info->nnc[n].mount = unit->getNASPortKind(n);
        if (info->nnc[n].mount == 1) {
            unsigned char address[4] = {0, 0, 0, 0};
            page->getNIC2IPAddress(n, address);
            std::memcpy(info->nnc[n].ip_addr, address, sizeof address);
        }
    }
    return 0;
}

int NASManageLANInfoConverterQV700::structToParam(ParamPG **) {
    // This converter only reads: a write through it always returns QV_ERR_INTERNAL.
    return QV_ERR_INTERNAL;
}

// ---- NNC LAN settings ----

NNCLANInformationConverter *NNCLANInformationConverter::create(Unit *unit,
                                                               NNCLANInformation *info) {
    NNCLANInformationConverter *conv = buildQV700<NNCLANInformationConverterQV700>(unit);
    // This overload binds the record both as info and as request, so the same converter can fill
    // the caller's record on a read or be written from it.
    conv->info = info;
    conv->request = info;
    return conv;
}

NNCLANInformationConverter *NNCLANInformationConverter::create(Unit *unit,
                                                               const NNCLANInformation *info) {
    NNCLANInformationConverter *conv = buildQV700<NNCLANInformationConverterQV700>(unit);
    // The const overload binds only request, since the caller's record must not be written; this
    // converter is for writes.
    conv->request = info;
    return conv;
}

int NNCLANInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EB1 *page = pageAs<ModeParam3EB1>(pages, 0);
    // info is set only by the non-const create, so a read through the const-bound converter has no
    // record to fill.
    if (info == nullptr || unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    for (int n = 0; n < kNNCs; ++n) {
        if (unit->getNASPortKind(n) != 1) {
            continue;
        }
        info->nnclaninfo_valid[n] = 1;
        NNCLANInformationDetail &current = info->current_info[n];
        // For each NNC with a NAS port, both the current and the setting entries are filled;
        // nnclaninfo_valid[n] marks which NNCs hold data.
        current.valid_index = kCurrentFilled;
        dotted(page->getCurrentIPAddress(n), current.ip_address);
        dotted(page->getCurrentSubnet(n), current.subnet);
        current.mtu = page->getCurrentMTU(n);
        current.negotiation = page->getCurrentNegotiation(n);
        current.set_status = page->getCurrentStatus(n);
        NNCLANInformationDetail &setting = info->set_info[n];
        setting.valid_index = kSettingFilled;
        dotted(page->getSettingIPAddress(n), setting.ip_address);
        dotted(page->getSettingSubnet(n), setting.subnet);
        setting.mtu = page->getSettingMTU(n);
        setting.negotiation = page->getSettingNegotiation(n);
    }
    return 0;
}

int NNCLANInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EB1 *page = pageAs<ModeParam3EB1>(pages, 0);
    if (request == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int valid = 0;
    for (int n = 0; n < kNNCs; ++n) {
        if ((request->set_valid & (1 << n)) == 0) {
            continue;
        }
        // The NNC's bit goes into valid before its entry is checked, but valid reaches setValid
        // only if every selected NNC succeeds.
        valid |= kFirstValidBit >> n;
        const NNCLANInformationDetail &set = request->set_info[n];
        unsigned long address = 0;
        unsigned long subnet = 0;
        // The order is address, then subnet, then the MTU (0 to 0xFFFF) and negotiation (0 to
        // 0xFF) ranges, then the four setters. The first failure returns at once, and setValid is
        // not reached; NNCs written before it stay in the page.
        int rc = addressOf(set.ip_address, &address);
        if (rc == 0) {
            rc = addressOf(set.subnet, &subnet);
        }
        // A value the page field cannot hold is refused, not cut.
        if (rc == 0 && (set.mtu < 0 || set.mtu > kMaxMTU || set.negotiation < 0 ||
                        set.negotiation > kMaxNegotiation)) {
            rc = QV_ERR_INVALID_PARAMETER;
        }
        if (rc == 0) {
            rc = setterResult(page->setSettingIPAddress(n, address));
        }
        if (rc == 0) {
            rc = setterResult(page->setSettingSubnet(n, subnet));
        }
        if (rc == 0) {
            rc = setterResult(page->setSettingMTU(n, set.mtu));
        }
        if (rc == 0) {
            rc = setterResult(page->setSettingNegotiation(n, set.negotiation));
        }
        if (rc != 0) {
            return rc;
        }
    }
    // Reached only when every selected NNC was written; an empty selection writes a valid byte of
    // 0.
    return setterResult(page->setValid(valid));
}
