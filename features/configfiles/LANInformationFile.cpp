// The LAN parameter list of the QV700 family: writer and reader.
#include "features/configfiles/LANInformationFile.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/IPv4Check.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/protocol/Socket.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/LANInformationConverter.h"
#include "features/admin/MainteLanConverter.h"
#include "features/admin/QVUserLANInformationConverter.h"
#include "features/common/UnitConditionConverter.h"

namespace {

// The writer's first line and the reader's expected title; importHeadInfo hands this same text to
// importListHead, so any edit changes both sides at once.
const char kTitle[] = "LAN parameter list.";
const char kUserSeparator[] = "---- User LAN Parameter ----";
const char kMainteSeparator[] = "---- Maintenance LAN Parameter ----";
// The list ends in nullptr. getControllerSeparator maps every nonzero ctl to the CTL1 title, but
// the reader indexes it directly with ctl, which runs up to controllers from Unit::getMaxCTL.
const char *const kCtlSeparators[] = {"---- CTL0 Parameter ----", "---- CTL1 Parameter ----",
                                      nullptr};
const char *const kCommon[] = {"Maintenance Port IP Address Automatic Change Mode", nullptr};
// The enum below indexes this list by name, so the writer can emit Negotiation before Ether
// Address although the list holds them the other way round. Reordering entries here requires
// reordering the enum too.
const char *const kCtlItems[] = {"DHCP",          "IP Address",  "Subnet Mask", "Default Gateway",
                                 "Ether Address", "Negotiation", nullptr};
// Positions in kCtlItems: kEther is 4 and kNegotiation 5.
enum { kDhcp, kIp, kSubnet, kGateway, kEther, kNegotiation };
const char *const kMainteCtl[] = {"CTL0 IP Address", "CTL1 IP Address", nullptr};
const char *const kMainteNnc[] = {"NNC0 IP Address", "NNC1 IP Address", "NNC2 IP Address",
                                  "NNC3 IP Address", nullptr};
// Written for the Ether Address of a controller that Unit::isValidController does not report as 1,
// whose page 3B is never read.
const char kNoEther[] = "--:--:--:--:--:--";
const char kDashes[] = "---";

struct Negotiation {
    int code;
    const char *word;
};
// Used in both directions: getNegotiationString maps a code to a word, and importController maps a
// word back to a code. The reader's loop does not stop at a match, so if two entries shared a
// word, the last one's code would win.
const Negotiation kNegotiations[] = {{QV_LAN_LINK_AUTO, "Auto"},
                                     {QV_LAN_LINK_100_FULL, "100Mbps/Full"},
                                     {QV_LAN_LINK_100_HALF, "100Mbps/Half"},
                                     {QV_LAN_LINK_10_FULL, "10Mbps/Full"},
                                     {QV_LAN_LINK_10_HALF, "10Mbps/Half"}};

// Only zero versus nonzero matters; callers mask with & 1 first. The reader maps "ON" to 1 and
// "OFF" to 0, so a written file reads back to the same bit.
const char *onOff(int bit) {
    return bit != 0 ? "ON" : "OFF";
}

// An address field of a record as text (the field may lack its NUL).
struct FieldText {
    // Always copies kLanAddressField - 1 bytes and then terminates. A field filled to that width
    // without a NUL yields its first kLanAddressField - 1 characters, and the field must have that
    // many readable bytes.
    explicit FieldText(const char *field) {
        std::memcpy(text, field, kLanAddressField - 1);
        text[kLanAddressField - 1] = '\0';
    }
    char text[kLanAddressField];
};

// The model check of both factories: QV700 only.
void requireQV700(const Unit *unit) {
    // A null unit or a model other than QV700 goes to null_check with nullptr, so it fails the
    // same way as an exhausted allocation.
    if (unit == nullptr || unit->getQVType() != QV_TYPE_QV700)
        null_check(nullptr);
}

}  // namespace

const char *getNegotiationString(int code) {
    // Linear search over the five pairs; any unknown code, including a zeroed record's, falls
    // through to "---".
    for (const Negotiation &n : kNegotiations) {
        if (n.code == code)
            return n.word;
    }
    return kDashes;
}

// ---- Writer ----

LANInformationConstitute *LANInformationConstitute::create(Unit *unit) {
    requireQV700(unit);
    // nothrow new lets null_check report exhausted memory. Members built by the constructor use
    // plain new, so their failure throws instead.
    auto *writer = new (std::nothrow) LANInformationConstitute();
    null_check(writer);
    return writer;
}

// Two LANInformation records, value-initialized, serve CTL0 and CTL1. controllers stays 1 until
// outputFile reads Unit::getMaxCTL.
LANInformationConstitute::LANInformationConstitute()
    : userLan(new QVUserLANInformation()),
      lan(new LANInformation[2]()),
      mainteLan(new MainteLanInfo()),
      controllers(1) {}

LANInformationConstitute::~LANInformationConstitute() = default;

const char *LANInformationConstitute::getControllerSeparator(int ctl) {
    // Any ctl other than 0, including a negative one, gets the CTL1 title.
    return kCtlSeparators[ctl == 0 ? 0 : 1];
}
TextList LANInformationConstitute::getQVUserLanInfoArrayCtl() {
    return kCtlItems;
}
TextList LANInformationConstitute::getQVUserLanInfoArrayCommon() {
    return kCommon;
}
TextList LANInformationConstitute::getMainteLanInfoArrayCtl() {
    return kMainteCtl;
}
TextList LANInformationConstitute::getMainteLanInfoArrayNNC() {
    return kMainteNnc;
}
const char *LANInformationConstitute::getQVUserPortSeparator() {
    return kUserSeparator;
}
const char *LANInformationConstitute::getMaintePortSeparator() {
    return kMainteSeparator;
}

int LANInformationConstitute::outputHeader() {
    putLine2(0, kTitle);
    putLine2(0, "");
    return 0;
}

// The lines come out in the order importController expects: DHCP, IP Address, Subnet Mask, Default
// Gateway, optionally Negotiation, then Ether Address. The reader recognises the omitted
// Negotiation line by meeting Ether Address in its place.
void LANInformationConstitute::outputController(int ctl) {
    TextList items = getQVUserLanInfoArrayCtl();
    const QVUserLANDetail &d = userLan->ctl[ctl];
    putLine2(0, getControllerSeparator(ctl));
    putLine(2, items[kDhcp], onOff(d.dhcp & 1));
    putLine(2, items[kIp], FieldText(d.current_ipaddress).text);
    putLine(2, items[kSubnet], FieldText(d.current_subnet).text);
    putLine(2, items[kGateway], FieldText(d.current_gateway).text);
    // The reader applies the same revCheck_OnlineIPChange_trans test, so a file written and read
    // on units that agree on it pairs up line for line.
    if (revCheck_OnlineIPChange_trans(unit, false) == 0)
        putLine(2, items[kNegotiation], getNegotiationString(d.current_linkspeed_duplex));
    // The ether field may fill its width without a NUL. A local copy ends at its last byte, like
    // FieldText does for address fields.
    char ether[sizeof lan[ctl].ether];
    std::memcpy(ether, lan[ctl].ether, sizeof ether - 1);
    ether[sizeof ether - 1] = '\0';
    putLine(2, items[kEther], unit->isValidController(ctl) == 1 ? ether : kNoEther);
}

int LANInformationConstitute::outputFile() {
    // Zeroing first matters because invalid controllers are skipped below. Their records stay all
    // zero, and no values leak from an earlier call on the same writer.
    std::memset(userLan.get(), 0, sizeof *userLan);
    std::memset(lan.get(), 0, 2 * sizeof lan[0]);
    std::memset(mainteLan.get(), 0, sizeof *mainteLan);
    // Bounds both the page reads and the output loop. lan holds only two records.
    controllers = unit->getMaxCTL();
    std::unique_ptr<QVUserLANInformationConverter> user(
        QVUserLANInformationConverter::create(unit, userLan.get(), 1));
    // -1 requests the unit-wide page. The per-controller read below passes ctl instead, and every
    // read precedes the first body line, so a failing read returns before outputFile writes any of
    // the body.
    int rc = unit->modeSense(user.get(), -1);
    if (rc != 0)
        return rc;
    std::unique_ptr<MainteLanConverter> mainte(MainteLanConverter::create(unit, mainteLan.get()));
    rc = unit->modeSense(mainte.get(), -1);
    if (rc != 0)
        return rc;
    for (int ctl = 0; ctl < controllers; ++ctl) {
        // Only valid controllers have their page 3B read. The others keep the zeroed lan entry and
        // are printed with kNoEther.
        if (unit->isValidController(ctl) != 1)
            continue;
        std::unique_ptr<LANInformationConverterEx> page(
            LANInformationConverterEx::create(unit, &lan[ctl], 0));
        rc = unit->modeSense(page.get(), ctl);
        if (rc != 0)
            return rc;
    }
    putLine2(0, getQVUserPortSeparator());
    putLine(2, getQVUserLanInfoArrayCommon()[0], onOff(userLan->mainte_ip_change_mode & 1));
    // Every controller up to controllers gets a section, valid or not, because the reader expects
    // exactly that many sections.
    for (int ctl = 0; ctl < controllers; ++ctl)
        outputController(ctl);
    putLine2(0, "");
    putLine2(0, getMaintePortSeparator());
    TextList mainteCtl = getMainteLanInfoArrayCtl();
    // The CTL0 maintenance address is written unconditionally; importMainteLan refuses a file that
    // lacks it.
    putLine(2, mainteCtl[0], FieldText(mainteLan->current_ctl[0].ip_address).text);
    // CTL1's address is written only when getConfigure returns 1. NNC addresses are written only
    // for ports whose kind is 1, and the reader accepts these names in any combination.
    if (unit->getConfigure() == 1)
        putLine(2, mainteCtl[1], FieldText(mainteLan->current_ctl[1].ip_address).text);
    TextList nnc = getMainteLanInfoArrayNNC();
    // Four iterations, matching the four names in kMainteNnc.
    for (int n = 0; n < 4; ++n) {
        if (unit->getNASPortKind(n) == 1)
            putLine(2, nnc[n], FieldText(mainteLan->current_nnc[n].ip_address).text);
    }
    return 0;
}

// ---- Reader ----

LANInformationFileImport *LANInformationFileImport::create(Unit *unit) {
    requireQV700(unit);
    auto *reader = new (std::nothrow) LANInformationFileImport();
    null_check(reader);
    // Both entry points later assign unit again from their own argument.
    reader->unit = unit;
    return reader;
}

LANInformationFileImport *LANInformationFileImport::create(Unit *unit, QVUserLANInformation *info) {
    LANInformationFileImport *reader = create(unit);
    // Binds the record that copyStructData fills. getLANInformation refuses with
    // QV_ERR_INVALID_PARAMETER while target is still null.
    reader->target = info;
    return reader;
}

LANInformationFileImport::LANInformationFileImport()
    : record(new ConstituteOnLANInformation()), condition(new UnitCondition()) {
    std::memset(file, 0, sizeof file);
    std::memset(mainteIp, 0, sizeof mainteIp);
}

LANInformationFileImport::~LANInformationFileImport() = default;

TextList LANInformationFileImport::getCTLSeparator() {
    return kCtlSeparators;
}

int LANInformationFileImport::importHeadInfo() {
    return importListHead(kTitle);
}

int LANInformationFileImport::checkUnitConfig() {
    const int rc = ParamFileImport::checkUnitConfig(condition.get());
    if (rc == kFileUnitConfigMismatch) {
        // Only bit 0x80 of the array's controller condition is reported. The file's value is
        // logged as that bit flipped: for a condition of 0x83, the trace shows 0x80 for the array
        // and 0x00 for the file.
        const unsigned array = condition->controller_condition & 0x80;
        apiErrorPut(rc, "%s", "A mounting state with subsystem is different.");
        apiTraceOut("subsystem mount status: CTL Configure=0x%02X, file mount status: CTL "
                    "Configure=0x%02X",
                    array, array ^ 0x80);
    }
    if (rc != 0)
        return rc;
    // Checked only after the configuration matches, so a file that is refused for both reasons
    // reports the configuration code.
    if (unit->getNNCConnect() == 1) {
        apiErrorPut(kLanNncConnected, "%s", "NNC is equipped");
        return kLanNncConnected;
    }
    return 0;
}

int LANInformationFileImport::readLine() {
    // held replays the itemName and itemValue already read without consuming a line.
    // importController sets it when the line after Default Gateway turns out to be Ether Address.
    if (held) {
        held = false;
        return 0;
    }
    return getLine();
}

int LANInformationFileImport::expectName(const char *label, int ctl) {
    if (std::strcmp(itemName, label) == 0)
        return 0;
    apiErrorPut(kLanUserItemMismatch, "%s name error. expect = %s, recv = %s [CTL%d]", label, label,
                itemName, ctl);
    return kLanUserItemMismatch;
}

int LANInformationFileImport::takeAddress(char *out, int (*check)(const char *, bool),
                                          const char *message, int ctl) {
    // The checks pass leading zeros: a text the field cannot hold is refused
    // before it is copied.
    if (std::strlen(itemValue) >= static_cast<size_t>(kLanAddressField) ||
        check(itemValue, false) != 0) {
        apiErrorPut(kLanUserItemMismatch, message, itemValue, ctl);
        return kLanUserItemMismatch;
    }
    std::strcpy(out, itemValue);
    return 0;
}

int LANInformationFileImport::importUserLan() {
    int rc = readLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kUserSeparator) != 0) {
        apiErrorPut(kLanUserHeaderMismatch, "User LAN Parameter header error. expect=%s, recv=%s",
                    kUserSeparator, itemName);
        return kLanUserHeaderMismatch;
    }
    rc = readLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kCommon[0]) != 0) {
        apiErrorPut(kLanUserItemMismatch,
                    "Maintenance Port IP Address Automatic Change Mode name error. expect = %s, "
                    "recv = %s",
                    kCommon[0], itemName);
        return kLanUserItemMismatch;
    }
    // nullptr ends words; codes runs parallel to it, so "ON" gives 1 and "OFF" gives 0 in
    // autoChange.
    static const char *const words[] = {"ON", "OFF", nullptr};
    static const int codes[] = {1, 0};
    if (!setParam(itemValue, words, codes, &autoChange)) {
        apiErrorPut(kLanUserItemMismatch,
                    "User LAN Parameter Maintenance Port IP Address Automatic Change Mode Item "
                    "Parameter Error , Maintenance Port IP Address Automatic Change Mode = %s",
                    itemValue);
        return kLanUserItemMismatch;
    }
    // Exactly controllers sections are expected in order. A file with fewer fails at the next
    // separator check, and one with more fails when importMainteLan finds a CTL title where its
    // own header should be.
    for (int ctl = 0; ctl < controllers; ++ctl) {
        rc = importController(ctl);
        if (rc != 0)
            return rc;
    }
    return 0;
}

int LANInformationFileImport::importController(int ctl) {
    CtlValues &v = file[ctl];
    int rc = readLine();
    if (rc != 0)
        return rc;
    // ctl indexes the separator list directly, so a section titled "CTL1" in the CTL0 position is
    // refused with 1412.
    if (std::strcmp(itemName, kCtlSeparators[ctl]) != 0) {
        apiErrorPut(kLanCtlHeaderMismatch, "CTL%d Parameter header error. expect=%s, recv=%s", ctl,
                    kCtlSeparators[ctl], itemName);
        return kLanCtlHeaderMismatch;
    }
    static const char *const words[] = {"ON", "OFF", nullptr};
    static const int codes[] = {1, 0};
    // Each step runs only if the previous one returned 0. The assignment inside the condition
    // leaves rc holding the first failing code.
    if ((rc = readLine()) != 0 || (rc = expectName(kCtlItems[kDhcp], ctl)) != 0)
        return rc;
    if (!setParam(itemValue, words, codes, &v.dhcp)) {
        apiErrorPut(kLanUserItemMismatch, "User LAN Parameter DHCP Item Parameter Error , DHCP = %s [CTL%d]",
                    itemValue, ctl);
        return kLanUserItemMismatch;
    }
    if ((rc = readLine()) != 0 || (rc = expectName(kCtlItems[kIp], ctl)) != 0 ||
        (rc = takeAddress(v.ip, checkIPAddressFormat_3,
                          "User LAN Parameter IP Address Item Parameter Error , IPAddress = %s "
                          "[CTL%d]",
                          ctl)) != 0)
        return rc;
    if ((rc = readLine()) != 0 || (rc = expectName(kCtlItems[kSubnet], ctl)) != 0 ||
        (rc = takeAddress(v.subnet, checkSubnetMaskFormat,
                          "User LAN Parameter Subnet Mask Item Parameter Error , SubNetMask = %s "
                          "[CTL%d]",
                          ctl)) != 0)
        return rc;
    if ((rc = readLine()) != 0 || (rc = expectName(kCtlItems[kGateway], ctl)) != 0 ||
        (rc = takeAddress(v.gateway, checkDefaultGatewayFormat,
                          "User LAN Parameter Default Gateway Item Parameter Error , "
                          "DefaultGateway = %s [CTL%d]",
                          ctl)) != 0)
        return rc;
    // With the gate at 0, the line after Default Gateway may be either Negotiation or Ether
    // Address. With any other result, a Negotiation line there fails the Ether Address name check
    // below.
    if (revCheck_OnlineIPChange_trans(unit, false) == 0) {
        if ((rc = readLine()) != 0)
            return rc;
        // The Ether Address line is kept for the final readLine via held. noNegotiation makes the
        // caller keep the array's own link mode for this controller.
        if (std::strcmp(itemName, kCtlItems[kEther]) == 0) {
            v.noNegotiation = true;
            held = true;
        } else if ((rc = expectName(kCtlItems[kNegotiation], ctl)) != 0) {
            return rc;
        } else {
            bool found = false;
            // The loop runs through every pair. Distinct words mean at most one match sets
            // v.negotiation.
            for (const Negotiation &n : kNegotiations) {
                if (std::strcmp(itemValue, n.word) == 0) {
                    v.negotiation = n.code;
                    found = true;
                }
            }
            if (!found) {
                apiErrorPut(kLanUserItemMismatch,
                            "User LAN Parameter Negotiation Item Parameter Error , Negotiation = "
                            "%s [CTL%d]",
                            itemValue, ctl);
                return kLanUserItemMismatch;
            }
        }
    }
    // The Ether Address value is not used.
    if ((rc = readLine()) != 0 || (rc = expectName(kCtlItems[kEther], ctl)) != 0)
        return rc;
    return 0;
}

// Reads until the end of the file. CTL and NNC names may come in any order and may repeat, but
// only the CTL0 value is kept, and a later CTL0 line overwrites an earlier one.
int LANInformationFileImport::importMainteLan() {
    int rc = readLine();
    if (rc != 0)
        return rc;
    if (std::strcmp(itemName, kMainteSeparator) != 0) {
        apiErrorPut(kLanMainteHeaderMismatch,
                    "Maintenance LAN Parameter header error. expect=%s, recv=%s", kMainteSeparator,
                    itemName);
        return kLanMainteHeaderMismatch;
    }
    bool ctl0 = false;
    for (;;) {
        rc = readLine();
        if (rc != 0) {
            // The end of the file ends the section; any other read result
            // (an over-long line, a read error) is the import's.
            if (rc == 261 && isEOF() != 0)
                break;
            return rc;
        }
        if (std::strcmp(itemName, kMainteCtl[0]) == 0) {
            // The length test guards the strcpy into mainteIp, which has kLanAddressField bytes.
            if (std::strlen(itemValue) >= sizeof mainteIp ||
                checkIPAddressFormat_3(itemValue, false) != 0) {
                apiErrorPut(kLanMainteItemMismatch,
                            "Maintenance LAN Parameter %s Item Parameter Error , %s = %s", itemName,
                            itemName, itemValue);
                return kLanMainteItemMismatch;
            }
            std::strcpy(mainteIp, itemValue);
            ctl0 = true;
        } else if (!nameCompare(itemName, kMainteCtl) && !nameCompare(itemName, kMainteNnc)) {
            apiErrorPut(kLanMainteItemMismatch,
                        "Maintenance LAN Parameter Item Unsupported : Item Name = '%s'", itemName);
            return kLanMainteItemMismatch;
        }
    }
    // At least one CTL0 line is required, since setNetworkAddress builds the address it sends from
    // this value.
    if (!ctl0) {
        apiErrorPut(kLanMainteItemMismatch,
                    "Maintenance LAN Parameter %s Item Parameter Error , %s Nothing", kMainteCtl[0],
                    kMainteCtl[0]);
        return kLanMainteItemMismatch;
    }
    return 0;
}

int LANInformationFileImport::importStructData() {
    // Clears any replay left pending by an earlier failed read, so the first readLine really
    // reads. The user section must precede the maintenance section.
    held = false;
    int rc = importUserLan();
    if (rc == 0)
        rc = importMainteLan();
    return rc;
}

int LANInformationFileImport::readFile(const char *path) {
    // Resets every value the file fills, so one reader can be used for several files.
    // noNegotiation starts false for each controller.
    std::memset(file, 0, sizeof file);
    std::memset(mainteIp, 0, sizeof mainteIp);
    std::memset(record.get(), 0, sizeof *record);
    std::memset(condition.get(), 0, sizeof *condition);
    autoChange = 0;
    held = false;
    controllers = unit->getMaxCTL();
    // The array's current settings are read into record before the file is opened.
    // getOnLANConfigData then overlays the file's values on them, so fields the file lacks are
    // sent back unchanged.
    std::unique_ptr<ConstituteOnLANInformationConverter> current(
        ConstituteOnLANInformationConverter::create(unit, record.get(),
                                                    ConstituteOnLANInformationConverter::kModeRead));
    int rc = unit->modeSense(current.get(), -1);
    if (rc != 0)
        return rc;
    std::unique_ptr<UnitConditionConverterEx> cond(
        UnitConditionConverterEx::create(unit, condition.get()));
    rc = unit->modeSense(cond.get(), -1);
    if (rc != 0)
        return rc;
    // One open file: checked, rewound, read.
    rc = openFile(path);
    if (rc == 0)
        rc = checkUnitConfig();
    if (rc == 0)
        rc = importHeadInfo();
    if (rc == 0)
        rc = importStructData();
    return rc;
}

int LANInformationFileImport::getOnLANConfigData() {
    // The change mode is copied before any DHCP check, but record is sent only when this returns
    // 0.
    record->auto_change_mode = autoChange;
    const bool negotiation = revCheck_OnlineIPChange_trans(unit, false) == 0;
    for (int ctl = 0; ctl < controllers; ++ctl) {
        ConstituteOnLANInformationCtl &c = record->ctl_lan[ctl];
        // An array with DHCP on is refused (1418) before the comparison. DHCP can therefore only
        // match as off, so a file must say OFF to be sent.
        if (c.dhcp_mode == 1) {
            apiErrorPut(kLanArrayDhcpOn, "subsystem DHCP status is DHCP ON. [CTL%d]", ctl);
            return kLanArrayDhcpOn;
        }
        if (c.dhcp_mode != file[ctl].dhcp) {
            apiErrorPut(kLanDhcpMismatch, "%s", "DHCP state with subsystem is different.");
            apiTraceOut("subsystem DHCP status: CTL 0x%02X, file DHCP status: CTL 0x%02X [CTL%d]",
                        static_cast<unsigned>(c.dhcp_mode), static_cast<unsigned>(file[ctl].dhcp),
                        ctl);
            return kLanDhcpMismatch;
        }
        std::memcpy(c.current_ip, file[ctl].ip, sizeof c.current_ip);
        std::memcpy(c.current_subnet, file[ctl].subnet, sizeof c.current_subnet);
        std::memcpy(c.current_gateway, file[ctl].gateway, sizeof c.current_gateway);
        // trans_mode keeps the array's value when the gate is off or the file had no Negotiation
        // line for this controller.
        if (negotiation && !file[ctl].noNegotiation)
            c.trans_mode = file[ctl].negotiation;
    }
    return 0;
}

int LANInformationFileImport::setNetworkAddress() {
    if (autoChange != 0)
        return 0;  // the array's current maintenance address stays
    // The record's field may lack its NUL, so it is read through FieldText.
    const FieldText current(record->current_mainte_ip);
    int err = 0;
    const unsigned long host = Socket::dotNotationToAddress(current.text, &err);
    if (err != 0) {
        apiErrorPut(kLanMainteItemMismatch,
                    "Maintenance LAN Parameter QV %s Item Parameter Error , %s = %s",
                    kMainteCtl[0], kMainteCtl[0], current.text);
        return kLanMainteItemMismatch;
    }
    const unsigned long network = Socket::dotNotationToAddress(mainteIp, &err);
    if (err != 0) {
        apiErrorPut(kLanMainteItemMismatch,
                    "Maintenance LAN Parameter FILE %s Item Parameter Error , %s = %s",
                    kMainteCtl[0], kMainteCtl[0], mainteIp);
        return kLanMainteItemMismatch;
    }
    char text[kLanAddressField];
    // Takes every bit above the low eight from the file's address and the low eight bits from the
    // array's. For a network of 0x0A0102C8 and a host of 0xC0A80005, the result is 0x0A010205.
    Socket::addressToDotNotation((network & 0xFFFFFF00UL) | (host & 0xFFUL), text);
    std::memcpy(record->current_mainte_ip, text, sizeof text);
    return 0;
}

int LANInformationFileImport::setOnLANConfigData() {
    // The whole record goes out in one write: file values merged over the array's, plus the
    // maintenance address from setNetworkAddress.
    std::unique_ptr<ConstituteOnLANInformationConverter> conv(
        ConstituteOnLANInformationConverter::create(unit, record.get(),
                                                    ConstituteOnLANInformationConverter::kModeWrite));
    // logout is 0 unless setLogoutInstruction was called before getConfigData.
    conv->setLogoutInstruction(logout);
    return unit->modeSelect(conv.get(), -1);
}

int LANInformationFileImport::getConfigData(Unit *target, const char *path, unsigned int setMode) {
    if (target == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // unit is assigned before setMode is tested, so even a refused call rebinds the reader.
    unit = target;
    if (setMode != 1) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "%s",
                    "Offline LAN Information Constitute is Unsupported.");
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = readFile(path);
    if (rc == 0)
        rc = getOnLANConfigData();
    if (rc == 0)
        rc = setNetworkAddress();
    // The file is closed on every path before the write, and modeSelect runs only when all reads
    // and checks returned 0.
    tokenCutter->fileClose();
    if (rc == 0)
        rc = setOnLANConfigData();
    return rc;
}

void LANInformationFileImport::copyStructData() {
    // target is cleared first, so its current_* fields and any controllers past controllers stay
    // zero.
    std::memset(target, 0, sizeof *target);
    target->mainte_ip_change_mode = autoChange;
    const bool negotiation = revCheck_OnlineIPChange_trans(unit, false) == 0;
    for (int ctl = 0; ctl < controllers; ++ctl) {
        QVUserLANDetail &d = target->ctl[ctl];
        std::memcpy(d.set_ipaddress, file[ctl].ip, sizeof d.set_ipaddress);
        std::memcpy(d.set_subnet, file[ctl].subnet, sizeof d.set_subnet);
        std::memcpy(d.set_gateway, file[ctl].gateway, sizeof d.set_gateway);
        // Without a Negotiation line, the array's trans_mode from the record read in readFile is
        // used instead.
        if (negotiation)
            d.set_linkspeed_duplex = file[ctl].noNegotiation ? record->ctl_lan[ctl].trans_mode
                                                             : file[ctl].negotiation;
    }
}

int LANInformationFileImport::getLANInformation(Unit *target_, const char *path) {
    // Needs the record bound by the two-argument create. This path runs neither the DHCP checks of
    // getOnLANConfigData nor the address merge of setNetworkAddress.
    if (target_ == nullptr || target == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    unit = target_;
    const int rc = readFile(path);
    // Closed whatever readFile returned. The bound record is filled only on success.
    tokenCutter->fileClose();
    if (rc == 0)
        copyStructData();
    return rc;
}
