// Unit-condition converters: the factories, the parts shared by every model
// and the RE500 conversion.
#include "features/common/UnitConditionConverter.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/common/UnitConditionText.h"
#include "pages/ModeParam33.h"

// The record layouts are asserted once, in setup/MicroCheck.cpp.

namespace {

// Page 33 of RE500 at the positions its unit-condition conversion reads and
// the page family names no accessor for (body offsets). Outside the body a
// byte reads -1 through its mask, as every page-33 field does.
constexpr PageField kRE500MaxSlot = u8(384).outsideMasked();
// Cache bytes run forward (slot i at 8 + i), while the by(-1) fields count down, so the j-th byte
// of a power-supply field sits at 19 - j.
constexpr PageField kRE500Cache = u8(8).by(1).outsideMasked();  // slot i at 8 + i
// Power supplies and enclosures: equipment and condition bytes counting down
// from their first byte, eight parts each.
constexpr PageField kRE500PSEquip = u8(19).by(-1).outsideMasked();
constexpr PageField kRE500PSCondition = u8(23).by(-1).outsideMasked();
constexpr PageField kRE500ENCEquip = u8(27).by(-1).outsideMasked();
constexpr PageField kRE500ENCCondition = u8(31).by(-1).outsideMasked();
// The fan, battery and loop fields have no stride, so every part of them comes from bits of a
// single byte.
constexpr PageField kRE500FanEquip = u8(6).outsideMasked();
constexpr PageField kRE500FanCondition = u8(7).outsideMasked();
constexpr PageField kRE500Battery = u8(4).outsideMasked();
constexpr PageField kRE500LoopEquip = u8(32).outsideMasked();
constexpr PageField kRE500LoopCondition = u8(33).outsideMasked();
// LAN words: controller 0 and 1 IP addresses, subnet masks, gateways.
constexpr PageField kRE500LanWord = u32(432).by(4).outsideMasked();

// Twenty entries need three bytes counting down: entries 0 to 7 from byte 19, 8 to 15 from byte
// 18, and 16 to 19 from bits 0 to 3 of byte 17.
constexpr int kRE500PSEntries = 20;
constexpr int kRE500ENCEntries = 20;
constexpr int kRE500CacheSlots = 4;
constexpr int kRE500Loops = 4;

// Entries 0 .. n-1 of a status table from byte pairs of eight parts each.
void partsFromBytes(const Bytes &body, const PageField &equip, const PageField &condition,
                    char *out, int n) {
    for (int k = 0; k < n; ++k) {
        // Entry k uses bit k % 8 of the (k / 8)-th byte of each field; for example, entry 10 uses
        // bit 2 of the second byte.
        const int e = readBit(body, equip, k % 8, k / 8);
        const int c = readBit(body, condition, k % 8, k / 8);
        out[k] = static_cast<char>(partsStatusCode(e, c));
    }
}

}  // namespace

int partsStatusCode(int equip, int condition) {
    // Only bit 0 of each argument counts: equip 1, condition 0 gives 2; equip 1, condition 1 gives
    // 3; equip 0, condition 0 gives 0; equip 0, condition 1 gives 1, which is turned into 3.
    const int code = (equip & 1) * 2 + (condition & 1);
    return code == 1 ? 3 : code;
}

void clearUnitConditionRecord(UnitCondition *info) {
    // The whole record is filled with 0xFF first, so the revision texts have to be zeroed after
    // it.
    std::memset(info, 0xFF, sizeof *info);
    std::memset(info->micro, 0, sizeof info->micro);
    std::memset(info->micro_pair, 0, sizeof info->micro_pair);
    info->add_info_index = 0;
    info->unit_count = 0;
}

void copyPageText(char *dst, std::size_t size, const char *text) {
    std::memset(dst, 0, size);
    // At most size - 1 bytes are copied into a zeroed field, so a longer text is cut and dst
    // always ends in NUL; size must be at least 1.
    std::memcpy(dst, text, strnlen(text, size - 1));
}

void copyAddressText(char *dst, std::size_t size, int word) {
    char text[IPV4_TEXT_SIZE] = {};
    // Going through unsigned int keeps the word's 32 bits without sign extension, so a negative
    // word still yields its own bit pattern.
    addressToDotNotation(static_cast<unsigned long>(static_cast<unsigned int>(word)), text);
    copyPageText(dst, size, text);
}

// ---------------------------------------------------------------------------
// RE500 and older

UnitConditionConverter::UnitConditionConverter(UnitCondition *info, int modelType)
    : SingleStructConverter(0x33, 0), info_(info), modelType_(modelType) {}

UnitConditionConverter *UnitConditionConverter::create(UnitCondition *info, int modelType) {
    // Only the RE500 type converts; any other type gets the base class, which leaves the record as
    // the caller gave it.
    UnitConditionConverter *conv = modelType == QV_TYPE_RE500
                                       ? new (std::nothrow) UnitConditionConverterRE500(info)
                                       : new (std::nothrow) UnitConditionConverter(info, modelType);
    // Nothrow new gives null when memory is exhausted, and null_check deals with that before the
    // pointer is handed out.
    null_check(conv);
    return conv;
}

int UnitConditionConverter::paramToStruct(ModeParam *) {
    return 0;
}

int UnitConditionConverter::structToParam(ModeParam *) {
    return 0;
}

UnitConditionConverterRE500::UnitConditionConverterRE500(UnitCondition *info)
    : UnitConditionConverter(info, QV_TYPE_RE500) {}

int UnitConditionConverterRE500::paramToStruct(ModeParam *param) {
    // A page of any other class, or a missing record, fails before the record is touched.
    const ModeParam33 *page = dynamic_cast<ModeParam33 *>(param);
    if (info_ == nullptr || page == nullptr)
        return QV_ERR_INTERNAL;
    UnitCondition *c = info_;
    clearUnitConditionRecord(c);
    // The RE500 page has no sub code, function revision or option-board data, so these fields are
    // zeroed rather than left at 0xFF.
    c->device_type_QV600_sub_code = 0;
    std::memset(c->function_revision, 0, sizeof c->function_revision);
    std::memset(c->optionBoard_2port, 0, sizeof c->optionBoard_2port);

    char text[kPageTextBuffer];
    c->max_slot = readField(page->fieldBytes(), kRE500MaxSlot);
    // Each getter writes into a freshly zeroed buffer, so a short text is still terminated before
    // copyPageText cuts it to the field.
    std::memset(text, 0, sizeof text);
    page->getCurrentSystemVersion(text);
    copyPageText(c->micro, sizeof c->micro, text);
    std::memset(text, 0, sizeof text);
    page->getFlashMicrocodeVersion(0, text);
    copyPageText(c->ctl0_flush, sizeof c->ctl0_flush, text);
    std::memset(text, 0, sizeof text);
    page->getFlashMicrocodeVersion(1, text);
    copyPageText(c->ctl1_flush, sizeof c->ctl1_flush, text);
    c->controller_condition = static_cast<unsigned char>(page->getControllerCondition());

    getCacheInformation(*page);
    getPSInformation(*page);
    getFANInformation(*page);
    getBatteryInformation(*page);
    c->device_type = static_cast<signed char>(page->getDeviceType());
    getIPInformation(*page);
    getENCInformation(*page);
    getLOOPInformation(*page);

    std::memset(c->serial, 0, sizeof c->serial);
    std::memset(text, 0, sizeof text);
    page->getSerialNumber(text);
    copyPageText(c->serial, sizeof c->serial, text);
    c->ctl_num = page->getControllerNumber();
    return 0;
}

void UnitConditionConverterRE500::getCacheInformation(const ModeParam33 &page) {
    for (int i = 0; i < kRE500CacheSlots; ++i) {
        const int v = readField(page.fieldBytes(), kRE500Cache, i);
        // Bits 7 to 5 give the option and bits 4 and 3 the condition; for example, 0xB8 gives
        // option 5 and condition 3.
        info_->cache[i].option = shiftRight(v, 5) & 0x07;
        info_->cache[i].condition = shiftRight(v, 3) & 0x03;
    }
}

void UnitConditionConverterRE500::getPSInformation(const ModeParam33 &page) {
    partsFromBytes(page.fieldBytes(), kRE500PSEquip, kRE500PSCondition, info_->ps, kRE500PSEntries);
}

void UnitConditionConverterRE500::getFANInformation(const ModeParam33 &page) {
    std::memset(info_->fan, 0, sizeof info_->fan);
    // The fan count comes from the page's own device type. Entries past it stay 0 (not installed),
    // not 0xFF.
    const int fans = page.getDeviceType() == 1 ? 2 : 1;
    partsFromBytes(page.fieldBytes(), kRE500FanEquip, kRE500FanCondition, info_->fan, fans);
}

void UnitConditionConverterRE500::getBatteryInformation(const ModeParam33 &page) {
    const int v = readField(page.fieldBytes(), kRE500Battery);
    // Any bit of the low nibble marks the main battery as alarm (3), otherwise normal (2); bits 4
    // and 5 set the two backup batteries the same way, so 0x21 gives 3, 2 and 3.
    info_->batt[0] = static_cast<char>((v & 0x0F) != 0 ? 3 : 2);
    info_->batt_bk[0] = static_cast<char>(2 + bitOf(v, 4));
    info_->batt_bk[1] = static_cast<char>(2 + bitOf(v, 5));
}

void UnitConditionConverterRE500::getIPInformation(const ModeParam33 &page) {
    char *const fields[] = {info_->ctl0_ip,     info_->ctl1_ip,      info_->ctl0_subnet,
                            info_->ctl1_subnet, info_->ctl0_gateway, info_->ctl1_gateway};
    // The six fields follow the page's word order, so word k sits at 432 + 4k; for example,
    // ctl0_subnet is k = 2, at offset 440.
    for (int k = 0; k < 6; ++k) {
        copyAddressText(fields[k], sizeof info_->ctl0_ip,
                        readField(page.fieldBytes(), kRE500LanWord, k));
    }
}

void UnitConditionConverterRE500::getENCInformation(const ModeParam33 &page) {
    partsFromBytes(page.fieldBytes(), kRE500ENCEquip, kRE500ENCCondition, info_->enclosure,
                   kRE500ENCEntries);
}

void UnitConditionConverterRE500::getLOOPInformation(const ModeParam33 &page) {
    partsFromBytes(page.fieldBytes(), kRE500LoopEquip, kRE500LoopCondition, info_->loop,
                   kRE500Loops);
}

// ---------------------------------------------------------------------------
// QV600 and QV700: shared parts

UnitConditionConverterEx::UnitConditionConverterEx(Unit *unit, UnitCondition *info)
    : owner_(unit), info_(info) {}

UnitConditionConverterEx *UnitConditionConverterEx::create(Unit *unit, UnitCondition *info) {
    UnitConditionConverterEx *conv;
    // A null unit falls through to the QV600 converter.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = UnitConditionConverterQV700::createQV700(unit, info);
    else if (unit != nullptr && unit->isQV600H())
        conv = UnitConditionConverterQV600H::createQV600H(unit, info);
    else
        conv = UnitConditionConverterQV600::createQV600(unit, info);
    null_check(conv);
    return conv;
}

Unit *UnitConditionConverterEx::owner() const {
    // owner_ comes from the constructor; when it is null, the unit the base class holds is used
    // instead.
    return owner_ != nullptr ? owner_ : unit;
}

int UnitConditionConverterEx::getPGCount() {
    // One page (33) when the drive-unit count is on page 33; otherwise three pages (33, 30 and
    // 3E).
    return isGetDriveUnitCount(owner()) ? 1 : 3;
}

int UnitConditionConverterEx::getPageCode(int i) {
    static const int kPages[] = {0x33, 0x30, 0x3E};
    // An index outside 0 to 2 gives -1.
    return i >= 0 && i < 3 ? kPages[i] : -1;
}

int UnitConditionConverterEx::getExtBit(int i) {
    return i == 2 ? 1 : 0;
}

int UnitConditionConverterEx::getExtCode(int i) {
    return i == 2 ? 0x12 : 0;
}

int UnitConditionConverterEx::getLUN(int) {
    return 0;
}

int UnitConditionConverterEx::structToParam(ParamPG **) {
    return 0;
}

void UnitConditionConverterEx::clearOptionBoard() {
    std::memset(info_->optionBoard_2port, 0, sizeof info_->optionBoard_2port);
}

void UnitConditionConverterEx::prepareRecord() {
    clearUnitConditionRecord(info_);
}

void UnitConditionConverterEx::getRevisionInformation() {
    char text[kPageTextBuffer];
    // page33_ is set only during paramToStruct, so this and the other page-33 readers may be
    // called only from inside a conversion.
    info_->max_slot = page33_->getMaxSlotNumber();
    std::memset(text, 0, sizeof text);
    page33_->getCurrentSystemVersion(text);
    copyPageText(info_->micro, sizeof info_->micro, text);
    std::memset(text, 0, sizeof text);
    page33_->getPairCTLCurrentSystemVersion(text);
    copyPageText(info_->micro_pair, sizeof info_->micro_pair, text);
    std::memset(text, 0, sizeof text);
    page33_->getFlashMicrocodeVersion(0, text);
    copyPageText(info_->ctl0_flush, sizeof info_->ctl0_flush, text);
    std::memset(text, 0, sizeof text);
    page33_->getFlashMicrocodeVersion(1, text);
    copyPageText(info_->ctl1_flush, sizeof info_->ctl1_flush, text);
    info_->controller_condition = static_cast<unsigned char>(page33_->getControllerCondition());
}

void UnitConditionConverterEx::getIPInformation() {
    copyAddressText(info_->ctl0_ip, sizeof info_->ctl0_ip, page33_->getCurrentIPAddress(0));
    copyAddressText(info_->ctl1_ip, sizeof info_->ctl1_ip, page33_->getCurrentIPAddress(1));
    copyAddressText(info_->ctl0_subnet, sizeof info_->ctl0_subnet,
                    page33_->getCurrentSubNetMask(0));
    copyAddressText(info_->ctl1_subnet, sizeof info_->ctl1_subnet,
                    page33_->getCurrentSubNetMask(1));
    copyAddressText(info_->ctl0_gateway, sizeof info_->ctl0_gateway, page33_->getDefaultGateway(0));
    copyAddressText(info_->ctl1_gateway, sizeof info_->ctl1_gateway, page33_->getDefaultGateway(1));
}

void UnitConditionConverterEx::getSerialInformation() {
    char text[kPageTextBuffer] = {};
    page33_->getSerialNumber(text);
    copyPageText(info_->serial, sizeof info_->serial, text);
}

// ---------------------------------------------------------------------------

int getUnitCondition(Unit *unit, UnitCondition *cond) {
    // Null arguments fail before any converter is made or any page is read.
    if (unit == nullptr || cond == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::unique_ptr<StructConverter> conv;
    // The split depends on the numeric order of the model-type constants: every type up to and
    // including RE500 takes the older converter.
    if (unit->getQVType() <= QV_TYPE_RE500)
        conv.reset(UnitConditionConverter::create(cond, unit->getQVType()));
    else
        conv.reset(UnitConditionConverterEx::create(unit, cond));
    // The unique_ptr deletes the converter after the read, whatever its result.
    return unit->modeSense(conv.get(), -1);
}
