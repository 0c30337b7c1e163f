/*
 * Converts between the maintenance LAN mode pages and the API records. Each create builds the
 * QV700 subclass only for a QV700 unit, and otherwise hands null to null_check. For reads,
 * paramToStruct fills the current controller and NAS node entries and the next address from
 * ModeParam3E71, or the available hosts and networks from ModeParam3E72. For writes, structToParam
 * parses the record's dotted address into ModeParam3E71, and getProper_6 tells the select whether
 * a logout was asked for. The static_asserts fix the record layouts the callers depend on.
 */
#include "features/admin/MainteLanConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/admin/LanPageAccess.h"
#include "pages/ModeParam3E71.h"
#include "pages/ModeParam3E72.h"

// A change to any record's size or field offsets stops the build here.
static_assert(sizeof(MainteLanInfoDetail) == 24, "MainteLanInfoDetail is 24 bytes");
static_assert(offsetof(MainteLanInfoDetail, ip_address) == 4, "ip_address offset");
static_assert(offsetof(MainteLanInfoDetail, connect_status) == 20, "connect_status offset");
static_assert(sizeof(MainteIPAddress) == 20, "MainteIPAddress is 20 bytes");
static_assert(offsetof(MainteIPAddress, logout_instruction) == 16, "logout_instruction offset");
static_assert(sizeof(MainteLanInfo) == 164, "MainteLanInfo is 164 bytes");
static_assert(offsetof(MainteLanInfo, current_nnc) == 48, "current_nnc offset");
static_assert(offsetof(MainteLanInfo, setting_ctl0) == 144, "setting_ctl0 offset");
static_assert(sizeof(MainteHostAddress) == 4, "MainteHostAddress is 4 bytes");
static_assert(sizeof(MainteLanAvailableList) == 128, "MainteLanAvailableList is 128 bytes");
static_assert(offsetof(MainteLanAvailableList, available_network) == 4, "available_network");
static_assert(offsetof(MainteLanAvailableList, available_host_ctl) == 104, "available_host_ctl");
static_assert(offsetof(MainteLanAvailableList, available_host_nnc) == 112, "available_host_nnc");

namespace {

constexpr int kControllers = 2;
constexpr int kNasNodes = 4;
constexpr int kNetworks = 5;
// valid_index marks both the address and the status as present.
constexpr int kFilled = QV_MAINTE_IP_ADDRESS | QV_MAINTE_CONNECT_STATUS;

// The dotted text of a page's 32-bit address (read as int) into a 16-byte field.
void dotted(int value, char (&out)[IPV4_TEXT_SIZE]) {
    // Going through unsigned int avoids sign extension: -1 becomes 0xFFFFFFFF, not an all-ones
    // unsigned long.
    addressToDotNotation(static_cast<unsigned long>(static_cast<unsigned int>(value)), out);
}

void fill(MainteLanInfoDetail &detail, int address, int status) {
    // Entries this never reaches keep whatever the caller left in them.
    detail.valid_index = kFilled;
    dotted(address, detail.ip_address);
    detail.connect_status = status;
}

}  // namespace

MainteLanConverter *MainteLanConverter::create(Unit *unit, MainteLanInfo *info) {
    MainteLanConverter *conv = nullptr;
    // A null unit or any other type leaves conv null.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) MainteLanConverterQV700(info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

MainteLanConverter *MainteLanConverter::create(Unit *unit, MainteIPAddress *address) {
    MainteLanConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) MainteLanConverterQV700(address);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int MainteLanConverter::getProper_6(int, unsigned int mode) {
    // Only a select on a converter built from a MainteIPAddress whose logout_instruction is 1
    // gives 1; converters built for reads have no address and give 0.
    return mode == kProperSelect && address != nullptr && address->logout_instruction == 1 ? 1 : 0;
}

int MainteLanConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E71 *page = pageAs<ModeParam3E71>(pages, 0);
    // The read needs the unit as much as the record.
    const int ready = lanReadReady(unit != nullptr ? info : nullptr, page);
    if (ready != 0) {
        return ready;
    }
    // Configuration 1 fills both controllers; otherwise only controller 0 is filled and the second
    // entry is not touched.
    const int controllers = unit->getConfigure() == 1 ? kControllers : 1;
    for (int c = 0; c < controllers; ++c) {
        fill(info->current_ctl[c], page->getCTLIPAddress(c), page->getCTLStatus(c));
    }
    for (int n = 0; n < kNasNodes; ++n) {
        // Only NAS ports of kind 1 get an entry.
        if (unit->getNASPortKind(n) == 1) {
            fill(info->current_nnc[n], page->getNNCIPAddress(n), page->getNNCStatus(n));
        }
    }
    // The page's next address goes into setting_ctl0 as dotted text.
    dotted(page->getNextIPAddress(), info->setting_ctl0.ip_addr);
    return 0;
}

int MainteLanConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E71 *page = pageAs<ModeParam3E71>(pages, 0);
    const int ready = lanInputsReady(address, page);
    if (ready != 0) {
        return ready;
    }
    // The field need not hold a NUL: it is read within its 16 bytes.
    char text[sizeof address->ip_addr + 1];
    const std::size_t n = strnlen(address->ip_addr, sizeof address->ip_addr);
    std::memcpy(text, address->ip_addr, n);
    text[n] = '\0';
    int err = 0;
    // An address that does not parse fails with the page unchanged.
    const unsigned long value = dotNotationToAddress(text, &err);
    if (err != 0) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return page->setNextIPAddress(value);
}

MainteLanAvailableConverter *MainteLanAvailableConverter::create(Unit *unit,
                                                                 MainteLanAvailableList *list) {
    MainteLanAvailableConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) MainteLanAvailableConverterQV700(list);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// The available list is only read, so any write through this converter fails.
int MainteLanAvailableConverter::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int MainteLanAvailableConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E72 *page = pageAs<ModeParam3E72>(pages, 0);
    const int ready = lanReadReady(list, page);
    if (ready != 0) {
        return ready;
    }
    // The count is copied as read, and all five networks are filled regardless of it.
    list->available_count = page->getAvailCount();
    for (int c = 0; c < kControllers; ++c) {
        list->available_host_ctl[c].host_address = page->getCTLHostAvail(c);
    }
    for (int n = 0; n < kNasNodes; ++n) {
        list->available_host_nnc[n].host_address = page->getNNCHostAvail(n);
    }
    for (int i = 0; i < kNetworks; ++i) {
        dotted(page->getNetAddrAvail(i), list->available_network[i].ip_addr);
    }
    return 0;
}

int checkMainteIPAddressInfoParam(Unit *unit, const MainteIPAddress *address) {
    if (address == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // The cast makes a negative instruction a large unsigned value.
    return checkLogoutInstruction(unit, static_cast<unsigned int>(address->logout_instruction));
}
