// Unit: registration data, controller selection, revisions, model predicates,
// limits, port kinds and session blocks.
#include "core/unit/Unit.h"

#include <netdb.h>
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ValueUtil.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPUtil.h"

// The registration record crosses into the bridge at fixed offsets.
static_assert(sizeof(UnitParam) == 256, "UnitParam is 256 bytes");
// The offsets fix the text widths: unit_name 65 bytes, group_name 17, ctl0 and ctl1 80 each, and
// one byte each for connect_type through alert; serial has the rest up to 256.
static_assert(offsetof(UnitParam, unit_name) == 0, "unit_name offset");
static_assert(offsetof(UnitParam, group_name) == 65, "group_name offset");
static_assert(offsetof(UnitParam, connect_type) == 82, "connect_type offset");
static_assert(offsetof(UnitParam, qv_type) == 83, "qv_type offset");
static_assert(offsetof(UnitParam, device_type) == 84, "device_type offset");
static_assert(offsetof(UnitParam, unit_conf) == 85, "unit_conf offset");
static_assert(offsetof(UnitParam, alert) == 86, "alert offset");
static_assert(offsetof(UnitParam, ctl0) == 87, "ctl0 offset");
static_assert(offsetof(UnitParam, ctl1) == 167, "ctl1 offset");
static_assert(offsetof(UnitParam, serial) == 247, "serial offset");
// setQVSession and getRecvQVSession copy sizeof(QVSessionInfo) bytes, which this ties to
// kSessionLen.
static_assert(sizeof(QVSessionInfo) == Unit::kSessionLen, "QVSessionInfo is 32 bytes");

namespace {

constexpr int kDefaultPort = 2000;

// Port of the service "qv-torq-vyx"/tcp, else 2000.
int servicePort() {
    // getservbyname_r fills entry from buf, so the lookup shares no static buffer between threads.
    struct servent entry;
    struct servent *found = nullptr;
    char buf[1024];
    // Both tests are needed: a name that is not found still returns 0, with found left null.
    if (getservbyname_r("qv-torq-vyx", "tcp", &entry, buf, sizeof buf, &found) == 0 &&
        found != nullptr) {
        // s_port is in network byte order. A port of 0 falls back to 2000.
        int port = ntohs(static_cast<uint16_t>(found->s_port));
        if (port > 0)
            return port;
    }
    return kDefaultPort;
}

// Copies at most max characters of src (null: empty) into dst[max + 1], terminated.
void copyText(char *dst, const char *src, size_t max) {
    // strnlen stops at max, so src need not be terminated; e.g. max 9 with "x65B/H1234" copies
    // "x65B/H123".
    size_t n = src != nullptr ? strnlen(src, max) : 0;
    if (n > 0)
        memcpy(dst, src, n);
    dst[n] = '\0';
}

// True when one of the first n characters is a control character (below 0x20).
bool hasControlChar(const char *s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // The cast keeps bytes 0x80 and above, which are negative as plain char, from counting as
        // control characters.
        if (static_cast<unsigned char>(s[i]) < 0x20)
            return true;
    }
    return false;
}

// Length of a fixed-width field that may lack its terminator.
template <size_t N>
size_t fieldLen(const char (&field)[N]) {
    // An unterminated field counts as N characters, its full width.
    return strnlen(field, N);
}

template <size_t N>
bool fieldHasControlChar(const char (&field)[N]) {
    return hasControlChar(field, fieldLen(field));
}

bool isValidCtl(int ctl) {
    return ctl == 0 || ctl == 1;
}

}  // namespace

// connectedPort_ reads port_, and members are set in declaration order, so port_ must be declared
// earlier in the class.
Unit::Unit() : port_(servicePort()), connectedPort_(port_) {}

Unit::~Unit() {
    delete svpUtil_;
    delete lanConf_;
    lanConf_ = nullptr;
    if (sendSession_ != nullptr) {
        // The session is cleared before it is freed, so its bytes do not stay in released memory.
        wipeSecret(sendSession_, sizeof *sendSession_);
    }
    delete sendSession_;
    sendSession_ = nullptr;
    // recvSession_ is held in the object and is cleared in place.
    wipeSecret(&recvSession_, sizeof recvSession_);
}

// ---------------------------------------------------------------------------
// Registration data

void Unit::setHostName(int ctl, const char *text) {
    if (!isValidCtl(ctl))
        return;
    copyText(host_[ctl], text, kHostLen);
    // A controller counts as valid exactly while its host text is non-empty; e.g. setHostName(1,
    // "") marks controller 1 invalid. A ctl other than 0 or 1 is ignored.
    validCtl_[ctl] = host_[ctl][0] != '\0' ? 1 : 0;
}

int Unit::checkUnitParam(const UnitParam *p, unsigned long skip) {
    // A null record cannot be checked at all, whatever the skip bits say.
    if (p == nullptr || !(skip & kSkipFieldCheck)) {
        bool ok = p != nullptr && p->unit_name[0] != '\0' &&
                  (p->connect_type == QV_CONNECT_RS232C || p->connect_type == QV_CONNECT_LAN ||
                   p->connect_type == QV_CONNECT_SCSI) &&
                  p->qv_type >= 0 && p->qv_type <= 4 && p->unit_conf >= 0 && p->unit_conf <= 1;
        if (!ok) {
            apiErrorPut(QV_ERR_INVALID_PARAMETER,
                        "Invalid Parameter : upara->unit_name is NULL or upara->unit_name[0] = "
                        "NULL, upara->connect_type = %d, upara->qv_type = %d, "
                        "upara->unit_conf = %d",
                        p ? p->connect_type : 0, p ? p->qv_type : 0, p ? p->unit_conf : 0);
            return QV_ERR_INVALID_PARAMETER;
        }
    }

    // A control character in any text could start a new registry line.
    if (fieldHasControlChar(p->unit_name) || fieldHasControlChar(p->group_name) ||
        fieldHasControlChar(p->ctl0) || fieldHasControlChar(p->ctl1) ||
        fieldHasControlChar(p->serial)) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER,
                    "Invalid Parameter : a registered text holds a control character");
        return QV_ERR_INVALID_PARAMETER;
    }

    // Texts are printed with a bounded width: a field may lack its terminator.
    const int nameLen = static_cast<int>(fieldLen(p->unit_name));
    const int groupLen = static_cast<int>(fieldLen(p->group_name));
    // The length and character tests run only without kSkipTextCheck; the control-character test
    // above runs even with it.
    if (!(skip & kSkipTextCheck)) {
        if (nameLen > kNameLen || groupLen > kGroupLen) {
            apiErrorPut(QV_ERR_NAME_LENGTH,
                        "Invalid Parameter : The character length is incorrect, "
                        "upara->unit_name = %.*s, upara->group_name = %.*s",
                        nameLen, p->unit_name, groupLen, p->group_name);
            return QV_ERR_NAME_LENGTH;
        }
        // Both texts are terminated within their fields from here on.
        if (!is_al_num_plus(p->unit_name)) {
            apiErrorPut(QV_ERR_UNIT_NAME_CHAR,
                        "Invalid Parameter : Incorrect character in the array unit name, "
                        "upara->unit_name = %.*s",
                        nameLen, p->unit_name);
            return QV_ERR_UNIT_NAME_CHAR;
        }
        // An empty group name is allowed; only a non-empty one must pass is_al_num.
        if (groupLen > 0 && !is_al_num(p->group_name)) {
            apiErrorPut(QV_ERR_GROUP_NAME_CHAR,
                        "Invalid Parameter : Incorrect character in the group name, "
                        "upara->group_name = %.*s",
                        groupLen, p->group_name);
            return QV_ERR_GROUP_NAME_CHAR;
        }
    }

    if (!(skip & kSkipHostCheck)) {
        // Configuration 0 needs ctl0 set and ctl1 empty. Any other configuration needs at least
        // one of the two.
        if (p->unit_conf == 0) {
            if (p->ctl0[0] == '\0' || p->ctl1[0] != '\0') {
                apiErrorPut(QV_ERR_INVALID_PARAMETER,
                            "Invalid Parameter : upara->unit_conf = %d, upara->ctl0[0] is NULL "
                            "or upara->ctl1[0] is not NULL",
                            p->unit_conf);
                return QV_ERR_INVALID_PARAMETER;
            }
        } else if (p->ctl0[0] == '\0' && p->ctl1[0] == '\0') {
            apiErrorPut(QV_ERR_INVALID_PARAMETER,
                        "Invalid Parameter : upara->unit_conf = %d, upara->ctl0[0] is NULL and "
                        "upara->ctl1[0] is NULL",
                        p->unit_conf);
            return QV_ERR_INVALID_PARAMETER;
        }
    }

    // The serial length is checked whatever the skip bits say.
    const int serialLen = static_cast<int>(fieldLen(p->serial));
    if (serialLen > kSerialLen) {
        apiErrorPut(QV_ERR_SERIAL_LENGTH,
                    "Invalid Parameter : The character length is incorrect, upara->serial = %.*s",
                    serialLen, p->serial);
        return QV_ERR_SERIAL_LENGTH;
    }
    return 0;
}

bool Unit::checkAvailableUnitParam(const UnitParam *p) {
    // Models 0 and 1 are refused, as is a null record.
    return p != nullptr && p->qv_type != 0 && p->qv_type != 1;
}

void Unit::updateVersion() {
    // Sets the RG and LU limits from the model; e.g. model 3 gives 45 and 512.
    switch (qvType_) {
        case 0:
            maxRG_ = 4;
            maxLU_ = 16;
            break;
        case 1:
            maxRG_ = 6;
            maxLU_ = 64;
            break;
        case 2:
            maxRG_ = 20;
            maxLU_ = 64;
            break;
        case 3:
            maxRG_ = 45;
            maxLU_ = 512;
            break;
        case 4:
            maxRG_ = 45;
            maxLU_ = 2048;
            break;
        default:
            maxRG_ = 6;
            maxLU_ = 64;
            // Any model outside 0 to 4 is reset to 1 with model 1's limits, so qvType_ is 0 to 4
            // afterwards.
            qvType_ = 1;
            break;
    }
}

// ---------------------------------------------------------------------------
// Controller selection

int Unit::setCurrentController(int ctl) {
    if (!isValidCtl(ctl)) {
        apiErrorPut(QV_ERR_CONTROLLER_INVALID, "Invalid Parameter : ctl = %d", ctl);
        return QV_ERR_CONTROLLER_INVALID;
    }
    // With configure_ 0 only controller 0 may be chosen.
    if (configure_ == 0 && ctl == 1) {
        apiErrorPut(QV_ERR_CONTROLLER_INVALID, "Invalid Parameter : configure = 0 and ctl = 1");
        return QV_ERR_CONTROLLER_INVALID;
    }
    // Only the current controller changes; the validity flags stay as they are.
    currentCtl_ = ctl;
    return 0;
}

int Unit::isValidController(int ctl) const {
    // The stored flag is returned as is; a ctl other than 0 or 1 gives 0.
    return isValidCtl(ctl) ? validCtl_[ctl] : 0;
}

void Unit::setValidController(int ctl, int flag) {
    if (isValidCtl(ctl))
        validCtl_[ctl] = flag;
}

// ---------------------------------------------------------------------------
// Revisions

const char *Unit::getMicro(int ctl) const {
    // Any ctl other than 0 or 1, e.g. -1, means the current controller.
    return micro_[isValidCtl(ctl) ? ctl : currentCtl_];
}

const char *Unit::getNextMicro(int ctl) const {
    return nextMicro_[isValidCtl(ctl) ? ctl : currentCtl_];
}

const char *Unit::getFlashMicro(int ctl) const {
    return flashMicro_[isValidCtl(ctl) ? ctl : currentCtl_];
}

void Unit::setMicro(const char *text) {
    for (int ctl = 0; ctl < 2; ++ctl) {
        // A controller whose bit 0 was set by enableMicroFlag keeps its revision; the other
        // controller gets text.
        if (!(microFreeze_[ctl] & 1))
            copyText(micro_[ctl], text, kMicroLen);
    }
}

int Unit::enableMicroFlag(int ctl) {
    // Always returns 0; an out-of-range ctl changes nothing.
    if (isValidCtl(ctl))
        microFreeze_[ctl] |= 1;
    return 0;
}

bool Unit::isMicroRevisionEnable(int ctl) const {
    // microFreeze_ must equal 1 as a whole, not just have bit 0 set, and the revision must be
    // non-empty.
    return isValidCtl(ctl) && microFreeze_[ctl] == 1 && micro_[ctl][0] != '\0';
}

int Unit::versionCompare(const char *pattern) const {
    return versionCompare(getMicro(-1), pattern);
}

int Unit::versionCompare(const char *pattern, int ctl) const {
    return versionCompare(getMicro(ctl), pattern);
}

int Unit::versionCompare(const char *a, const char *b) {
    // Nine characters of each text, always terminated.
    char bufA[10] = {};
    char bufB[10] = {};
    copyText(bufA, a, 9);
    copyText(bufB, b, 9);
    // The first text's character 1 chooses the mask for both texts, so both are cut the same way.
    const char model = bufA[1];
    for (char *buf : {bufA, bufB}) {
        // Example: "Y65C/K" against "x65B/H" (character '6') become "060C/K" and "060B/H". strcmp
        // meets 'C' above 'B' and returns a positive value. Masked characters never count, so
        // patterns such as "x6xA/V" hold x there.
        if (model > '6') {
            // QV700 and later: characters 1, 2, 3 and 5 count.
            buf[0] = '0';
            buf[4] = '/';
            buf[6] = '0';
            buf[7] = '0';
            buf[8] = '\0';
        } else {
            // Characters 1, 3, 5 and, below QV600, 4 count.
            buf[0] = '0';
            buf[2] = '0';
            if (model == '6')
                buf[4] = '/';
            buf[6] = '\0';
        }
    }
    // The sign follows strcmp on the masked texts: negative, zero or positive.
    return strcmp(bufA, bufB);
}

// ---------------------------------------------------------------------------
// Model predicates on the current revision

bool Unit::isFibreMode() const {
    const char *m = getMicro(-1);
    // The m[0] test keeps an empty revision from being read past its terminator.
    return m[0] != '\0' && (m[1] == '7' || m[2] == '5');
}

bool Unit::is128LUMode() const {
    return is128LUMode(getMicro(-1));
}

bool Unit::is128LUMode(const char *text) {
    return text != nullptr && text[0] == '3';
}

bool Unit::isSNMPMode() const {
    // getMicro returns a stored array, so indexing [0] needs no null test.
    return getMicro(-1)[0] == '4';
}

// ---------------------------------------------------------------------------
// Accessors

const char *Unit::getConnectTypeString() const {
    switch (connectType_) {
        case QV_CONNECT_RS232C:
            return "RS";
        case QV_CONNECT_LAN:
            return "LAN";
        case QV_CONNECT_SCSI:
            return "SCSI";
        default:
            return "UNKNOWON-TYPE";
    }
}

const char *Unit::getHostName(int ctl) const {
    return isValidCtl(ctl) ? host_[ctl] : "";
}

// Drive unit indexes outside 0 to kDriveUnits-1 give -1, as do the other out-of-range getters
// below.
int Unit::getDriveUnitType(int unit) const {
    return unit >= 0 && unit < kDriveUnits ? driveUnitType_[unit] : -1;
}

int Unit::getDriveUnitTypeSub(int unit) const {
    return unit >= 0 && unit < kDriveUnits ? driveUnitSub_[unit] : -1;
}

int Unit::getOptionBoard(int ctl) const {
    return isValidCtl(ctl) ? optionBoard_[ctl] : -1;
}

int Unit::getPortMountStatus(int ctl, int port) const {
    return isValidCtl(ctl) && port >= 0 && port < kPorts ? portMount_[ctl][port] : -1;
}

int Unit::getPortKind(int ctl, int port) const {
    return isValidCtl(ctl) && port >= 0 && port < kPorts ? portKind_[ctl][port] : -1;
}

int Unit::getNNCType(int n) const {
    return n >= 0 && n < kNASPorts ? nncType_[n] : -1;
}

const char *Unit::getCTLIPAddress(int ctl) const {
    return isValidCtl(ctl) ? ctlIPAddress_[ctl] : "";
}

// ---------------------------------------------------------------------------
// Limits

int Unit::getMaxPort() const {
    // Ports per controller by model and device type; e.g. model 3 with device type 1 gives 4, and
    // model 4 takes portsPerCtl_.
    switch (qvType_) {
        case 0:
            return 1;
        case 1:
            return isFibreMode() || deviceType_ == 3 ? 2 : 4;
        case 2:
            return isFibreMode() && deviceType_ != 1 ? 2 : 1;
        case 3:
            if (deviceType_ == 1)
                return 4;
            if (deviceType_ == 2)
                return 1;
            return 2;
        case 4:
            return portsPerCtl_;
        default:
            return 0;
    }
}

int Unit::getMaxUnitCount() const {
    if (qvType_ == 3) {
        switch (deviceType_) {
            case 0:
                return 15;
            case 1:
                return 31;
            case 2:
                return 1;
            case 4:
                return 15;
            default:
                return 0;
        }
    }
    if (qvType_ == 4)
        return driveUnitCount_ + (deviceType_ == 1 ? 1 : 0);
    return 0;
}

int Unit::getMaxDriveUnitCount() const {
    if (qvType_ == 3) {
        switch (deviceType_) {
            case 0:
                return 15;
            case 1:
                return 30;
            case 2:
                return 1;
            case 4:
                return 14;
            default:
                return 0;
        }
    }
    if (qvType_ == 4)
        return driveUnitCount_;
    return 0;
}

int Unit::getRebootTime() const {
    // Indexed by model; outside 0 to kModels-1 the time is 0.
    return qvType_ >= 0 && qvType_ < kModels ? rebootTime_[qvType_] : 0;
}

int Unit::getReplaceTime() const {
    return qvType_ >= 0 && qvType_ < kModels ? replaceTime_[qvType_] : 0;
}

void Unit::setRebootTime(int model, int seconds) {
    if (model >= 0 && model < kModels)
        rebootTime_[model] = seconds;
}

// ---------------------------------------------------------------------------
// Port kinds (QV700)

bool Unit::isPortKindIndex(int ctl, int port) const {
    if (qvType_ != 4 || !isValidCtl(ctl))
        return false;
    // Device type 1 has ports 0 to 3, types 0, 2 and 4 have ports 0 and 1, and any other type has
    // none.
    switch (deviceType_) {
        case 1:
            return port >= 0 && port <= 3;
        case 0:
        case 2:
        case 4:
            return port >= 0 && port <= 1;
        default:
            return false;
    }
}

int Unit::getFibrePortKind(int ctl, int port) const {
    if (!isPortKindIndex(ctl, port))
        return -1;
    // Kind 1 is the kind that getFibreConnect counts; getiSCSIPortKind below tests kind 3 the same
    // way.
    return portKind_[ctl][port] == 1 ? 1 : 0;
}

int Unit::getiSCSIPortKind(int ctl, int port) const {
    if (!isPortKindIndex(ctl, port))
        return -1;
    return portKind_[ctl][port] == 3 ? 1 : 0;
}

int Unit::getNASPortKind(int n) const {
    if (qvType_ != 4)
        return -1;
    bool inRange;
    switch (deviceType_) {
        case 1:
            inRange = n >= 0 && n <= 3;
            break;
        case 0:
        case 2:
        case 4:
            inRange = n == 0 || n == 2;
            break;
        default:
            inRange = false;
            break;
    }
    if (!inRange)
        return -1;
    // NAS port n sits on controller n / 2 at port (n % 2) * 2: n 0 gives [0][0], 1 gives [0][2], 2
    // gives [1][0] and 3 gives [1][2]. Kind 2 marks a NAS port.
    return portKind_[n / 2][(n % 2) * 2] == 2 ? 1 : 0;
}

int Unit::anyPortKind(int kind) const {
    for (int ctl = 0; ctl < 2; ++ctl) {
        // Scans every port of both controllers whatever the model and stops at the first match.
        for (int port = 0; port < kPorts; ++port) {
            if (portKind_[ctl][port] == kind)
                return 1;
        }
    }
    return 0;
}

int Unit::getFibreConnect() const {
    return anyPortKind(1);
}
int Unit::getNNCConnect() const {
    return anyPortKind(2);
}
int Unit::getiSCSIConnect() const {
    return anyPortKind(3);
}

int Unit::outputPortKind() const {
    // Writes a trace line only for model 4; the result is 0 for every model.
    if (qvType_ == 4) {
        apiTraceOut(
            "Port Mount = 0x%02X%02X%02X%02X/0x%02X%02X%02X%02X : "
            "Port Kind = 0x%02X%02X%02X%02X/0x%02X%02X%02X%02X",
            portMount_[0][0], portMount_[0][1], portMount_[0][2], portMount_[0][3],
            portMount_[1][0], portMount_[1][1], portMount_[1][2], portMount_[1][3], portKind_[0][0],
            portKind_[0][1], portKind_[0][2], portKind_[0][3], portKind_[1][0], portKind_[1][1],
            portKind_[1][2], portKind_[1][3]);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Batch-transfer tests: QV600 over LAN with the tuning's switch on

int Unit::isBatchTransMode_ModeSelSns() {
    // Only a QV600 on LAN with a tuning object asks that object; every other unit gives 0.
    if (qvType_ != QV_TYPE_QV600 || connectType_ != QV_CONNECT_LAN || lanConf_ == nullptr)
        return 0;
    return lanConf_->isBatchTransMode_ModeSelSns() ? 1 : 0;
}

int Unit::isBatchTransMode_SendRecvDiag() {
    if (qvType_ != QV_TYPE_QV600 || connectType_ != QV_CONNECT_LAN || lanConf_ == nullptr)
        return 0;
    // The send/receive/diagnose test also needs a revision at or above "x6xA/V".
    if (versionCompare("x6xA/V") < 0)
        return 0;
    return lanConf_->isBatchTransMode_SendRecvDiag() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Session

int Unit::setQVSession(const QVSessionInfo *s) {
    // A null session or a model below 4 is ignored and still gives 0.
    if (s == nullptr || qvType_ < 4)
        return 0;
    // The buffer is made once and reused by later calls.
    if (sendSession_ == nullptr) {
        QVSessionInfo *buf = new (std::nothrow) QVSessionInfo();
        null_check(buf);
        sendSession_ = buf;
    }
    memcpy(sendSession_, s, sizeof(QVSessionInfo));
    return 0;
}

int Unit::getRecvQVSession(QVSessionInfo *out) const {
    // A null out is ignored; the result is 0 either way.
    if (out != nullptr)
        memcpy(out, &recvSession_, sizeof(QVSessionInfo));
    return 0;
}
