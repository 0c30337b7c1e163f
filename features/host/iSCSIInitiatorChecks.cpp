// The argument checks of the initiator write.
#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/ValueUtil.h"
#include "core/unit/RevisionGates.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/QViSCSIInitiatorConverter.h"
#include "features/host/iSCSIRequest.h"

namespace {

// Longest nickname accepted; an empty nickname is allowed.
constexpr int kNicknameMost = 32;
// Longest iSCSI name accepted; unlike the nickname, it may not be empty.
constexpr int kISCSINameMost = 223;

constexpr char kControlMessage[] = "Invalid Parameter : control = %u";
constexpr char kNicknameMessage[] = "Invalid Parameter : initiatorname size = %d";
constexpr char kISCSINameMessage[] = "Invalid Parameter : iscsiname size = %d";

// Runs check on slots [from, to) of info; a failing slot is named by the
// trace line and ends the walk.
template <typename Check>
int checkSlots(QViSCSIInitiatorPortInfo *info, int from, int to, Check &&check) {
    for (int i = from; i < to; ++i) {
        const int rc = check(&info->initiator[i]);
        if (rc != 0) {
            apiTraceOut("Invalid Parameter : Initiator number = %d", i);
            return rc;
        }
    }
    return 0;
}

}  // namespace

int CheckParameter_InitiatorInformation(Unit *unit, int ctl, int port,
                                        QViSCSIInitiatorPortInfo *info) {
    int rc = CheckParameter_CTL_Port(ctl, port);
    if (rc != 0) {
        return rc;
    }
    // Slots below the unit's count are checked fully. The slots above it up to QV_ISCSI_INITIATORS
    // must be empty, but only when the login-expand gate is nonzero.
    const int n = getInitiatorMaxCount(unit);
    rc = checkSlots(info, 0, n, CheckParameter_InitiatorInfo);
    if (rc == 0 && revCheck_iSCSILoginExpand(unit, false) != 0) {
        rc = checkSlots(info, n, QV_ISCSI_INITIATORS, CheckParameter_InitiatorInfoEx);
    }
    return rc;
}

// The record is not const because the nickname check trims it in place. Whatever record is handed
// to CheckParameter_InitiatorInformation is changed by it.
int CheckParameter_InitiatorInfo(QViSCSIInitiatorInfo *info) {
    // The cast makes a negative flag a large unsigned value, which fails the test against 0, 2 and
    // 3.
    int rc = CheckParameter_control(static_cast<unsigned int>(info->ctrl_flag));
    // Only flag 3 has its nickname and iSCSI name checked; flags 0 and 2 pass with both unchecked.
    if (rc != 0 || info->ctrl_flag != 3) {
        return rc;
    }
    rc = CheckParameter_initiatorname(info->initiator_name);
    return rc != 0 ? rc : CheckParameter_iscsiname(info->iscsi_name);
}

int CheckParameter_InitiatorInfoEx(const QViSCSIInitiatorInfo *info) {
    int rc = CheckParameter_controlEx(info->ctrl_flag);
    if (rc == 0) {
        rc = CheckParameter_initiatornameEx(info->initiator_name);
    }
    return rc != 0 ? rc : CheckParameter_iscsinameEx(info->iscsi_name);
}

int CheckParameter_control(unsigned int flag) {
    if (flag == 0 || flag == 2 || flag == 3) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, kControlMessage, flag);
}

// Extra slots must carry flag 0; any other value is refused.
int CheckParameter_controlEx(int flag) {
    if (flag == 0) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, kControlMessage, static_cast<unsigned int>(flag));
}

int CheckParameter_initiatorname(char (&name)[sizeof(QViSCSIInitiatorInfo::initiator_name)]) {
    const int len = iscsi::fieldLength(name);
    // Only the length is bounded here: 32 characters pass and 33 fail. A field with no NUL
    // measures its full width.
    if (len > kNicknameMost) {
        return apiFail(QV_ERR_ISCSI_NICKNAME, kNicknameMessage, len);
    }
    // trimmed has the field's width and starts all zero. The whole buffer is then copied back over
    // name, so any byte the trim call leaves unwritten becomes zero in the record.
    char trimmed[sizeof name] = {};
    CutspaceUnlimited_Blank_OK(name, static_cast<int>(sizeof name), trimmed);
    std::memcpy(name, trimmed, sizeof name);
    return 0;
}

int CheckParameter_initiatornameEx(
    const char (&name)[sizeof(QViSCSIInitiatorInfo::initiator_name)]) {
    const int len = iscsi::fieldLength(name);
    return len == 0 ? 0 : apiFail(QV_ERR_INVALID_PARAMETER, kNicknameMessage, len);
}

int CheckParameter_iscsiname(const char (&name)[sizeof(QViSCSIInitiatorInfo::iscsi_name)]) {
    const int len = iscsi::fieldLength(name);
    // An empty iSCSI name is refused with QV_ERR_ISCSI_NAME, as is one over 223 characters; 223
    // itself passes.
    if (len == 0 || len > kISCSINameMost) {
        return apiFail(QV_ERR_ISCSI_NAME, kISCSINameMessage, len);
    }
    return 0;
}

// In an extra slot, any iSCSI name at all is refused with the general parameter error.
int CheckParameter_iscsinameEx(const char (&name)[sizeof(QViSCSIInitiatorInfo::iscsi_name)]) {
    const int len = iscsi::fieldLength(name);
    return len == 0 ? 0 : apiFail(QV_ERR_INVALID_PARAMETER, kISCSINameMessage, len);
}
