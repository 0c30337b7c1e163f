/*
 * Moves the two SNMP texts of page 3E/06 between the page and either two files or an
 * SnmpConfigInformation record, depending on which constructor built the converter. The page code,
 * extension bit and subpage stay -1/0/0 until setUnit chooses 3E/1/06, so the converter must be
 * bound to a unit before its page is requested; create does this for record mode. Reads work only
 * in file mode, and writes work in both modes. Each text copied in is followed by markValid, which
 * sets its valid bit only when the online-set revision gate allows. The first non-zero result ends
 * each sequence.
 */
#include "features/admin/SNMPConfigConverter.h"

#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "features/admin/SnmpFiles.h"
#include "pages/ModeParam3E06.h"

namespace {

constexpr int kVendorPage = 0x3E;
constexpr int kSnmpSubpage = 0x06;

// The valid-flag bit of each text.
constexpr int kValidBit[] = {0x01, 0x02};

int sizeOf(SNMPConfigConverter::Text which) {
    // The buffer size used for each text when it moves between the page and a file.
    return which == SNMPConfigConverter::kConfigText ? snmpfile::kConfSize : snmpfile::kNameSize;
}

}  // namespace

SNMPConfigConverter::SNMPConfigConverter(const char *conf, const char *name)
    : confPath(conf),
      namePath(name),
      pageCode(-1),
      extBit(0),
      subpageCode(0),
      mode(kFileMode),
      info(nullptr) {}

SNMPConfigConverter::SNMPConfigConverter(SnmpConfigInformation *record)
    : confPath(nullptr),
      namePath(nullptr),
      pageCode(-1),
      extBit(0),
      subpageCode(0),
      mode(kRecordMode),
      info(record) {}

SNMPConfigConverter *SNMPConfigConverter::create(Unit *unit, SnmpConfigInformation *info) {
    SNMPConfigConverter *conv = new (std::nothrow) SNMPConfigConverter(info);
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

void SNMPConfigConverter::setUnit(Unit *u) {
    StructConverter::setUnit(u);
    // These values replace the -1/0/0 set by both constructors, so getPageCode gives 0x3E only
    // after this call.
    pageCode = kVendorPage;
    extBit = 1;
    subpageCode = kSnmpSubpage;
}

int SNMPConfigConverter::paramToStruct(ParamPG **pages) {
    ModeParam3E06 *page = pageAs<ModeParam3E06>(pages, 0);
    // A record-mode converter cannot read; it gets QV_ERR_INTERNAL.
    if (page == nullptr || mode != kFileMode) {
        return QV_ERR_INTERNAL;
    }
    int rc = 0;
    // A path that is not given leaves that text untouched; with neither path given, the result is
    // 0.
    if (snmpfile::pathGiven(confPath)) {
        rc = page_to_file(confPath, page, kConfigText);
    }
    if (rc == 0 && snmpfile::pathGiven(namePath)) {
        rc = page_to_file(namePath, page, kNameText);
    }
    return rc;
}

int SNMPConfigConverter::structToParam(ParamPG **pages) {
    ModeParam3E06 *page = pageAs<ModeParam3E06>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    if (mode == kRecordMode) {
        return structToParam_Memory(page);
    }
    int rc = 0;
    if (snmpfile::pathGiven(confPath)) {
        rc = file_to_page(confPath, page, kConfigText);
    }
    if (rc == 0 && snmpfile::pathGiven(namePath)) {
        rc = file_to_page(namePath, page, kNameText);
    }
    return rc;
}

int SNMPConfigConverter::structToParam_Memory(ModeParam3E06 *page) {
    if (info == nullptr || page == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    apiTraceOut("SNMP set_valid = 0x%08X", static_cast<unsigned int>(info->set_valid));
    int rc = 0;
    // The set_valid bits choose which record fields are written; with neither bit set, the page is
    // left as read and 0 is returned.
    if ((info->set_valid & QV_SNMP_SET_CONF) != 0) {
        rc = setText(page, kConfigText, info->conf);
        if (rc == 0) {
            rc = markValid(page, kConfigText);
        }
    }
    if (rc == 0 && (info->set_valid & QV_SNMP_SET_NAME) != 0) {
        rc = setText(page, kNameText, info->name);
        if (rc == 0) {
            rc = markValid(page, kNameText);
        }
    }
    return rc;
}

int SNMPConfigConverter::file_to_page(const char *path, ModeParam3E06 *page, Text which) {
    const int size = sizeOf(which);
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(size)]);
    int rc = snmpfile::load_file(path, text.get(), size);
    if (rc == 0) {
        rc = setText(page, which, text.get());
    }
    if (rc == 0) {
        rc = markValid(page, which);
    }
    return rc;
}

int SNMPConfigConverter::page_to_file(const char *path, ModeParam3E06 *page, Text which) {
    const int size = sizeOf(which);
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(size)]);
    const int got =
        which == kConfigText ? page->getConfigImage(text.get()) : page->getNameImage(text.get());
    if (got != 0) {
        return QV_ERR_INTERFACE;  // a page too short for its text
    }
    return snmpfile::save_file(path, text.get(), size);
}

int SNMPConfigConverter::setText(ModeParam3E06 *page, Text which, const char *text) {
    const int rc = which == kConfigText ? page->setConfigImage(text) : page->setNameImage(text);
    // The page setter's return passes through setterResult before reaching the caller.
    return setterResult(rc);
}

int SNMPConfigConverter::markValid(ModeParam3E06 *page, Text which) {
    // A non-zero gate result means the valid flags stay as read, but 0 is returned, so the text is
    // still sent.
    if (revCheck_OnlineSNMPSet(getUnit(), false) != 0) {
        return 0;
    }
    return setterResult(page->setValidFlag(kValidBit[which]));
}
