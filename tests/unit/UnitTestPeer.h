// Test access to the unit fields that only the microprogram check loads from an array.
#ifndef BRELMOX_TESTS_UNIT_UNITTESTPEER_H
#define BRELMOX_TESTS_UNIT_UNITTESTPEER_H

#include <cstring>

#include "core/protocol/LanConf.h"
#include "core/unit/Unit.h"

struct UnitTestPeer {
    static void setConnectType(Unit &u, int type) { u.connectType_ = type; }
    static void setConfigure(Unit &u, int conf) { u.configure_ = conf; }
    static void setSubDeviceType(Unit &u, int sub) { u.subDeviceType_ = sub; }
    static void setFuncRevision(Unit &u, int byte, unsigned char value) {
        u.funcRevision_[byte] = value;
    }
    static void fillFuncRevision(Unit &u, unsigned char value) {
        memset(u.funcRevision_, value, sizeof u.funcRevision_);
    }
    static void setPort(Unit &u, int ctl, int port, unsigned char mount, unsigned char kind) {
        u.portMount_[ctl][port] = mount;
        u.portKind_[ctl][port] = kind;
    }
    static void setDriveUnitCount(Unit &u, int n) { u.driveUnitCount_ = n; }
    static void setPortsPerCtl(Unit &u, int n) { u.portsPerCtl_ = n; }
    // The iSCSI slot maxima of page 33: targets, initiators, CHAP users, logins.
    static void setISCSIMaxima(Unit &u, int targets, int initiators, int chapUsers, int logins) {
        u.limitsA_[0] = targets;
        u.limitsA_[1] = initiators;
        u.limitsA_[2] = chapUsers;
        u.limitsA_[3] = logins;
    }
    // Host groups per port (page 33).
    static void setMaxHGCount(Unit &u, int n) { u.limitsC_[2] = n; }
    static void setMicroOf(Unit &u, int ctl, const char *text) {
        strncpy(u.micro_[ctl], text, Unit::kMicroLen);
        u.micro_[ctl][Unit::kMicroLen] = '\0';
    }
    // The unit owns and deletes the tuning object.
    static void setLanConf(Unit &u, LanConf *conf) { u.lanConf_ = conf; }
    static QVSessionInfo *recv(Unit &u) { return u.setRecvQVSession(); }
};

// A unit of the given model generation, variant and current revision.
inline void makeModel(Unit &u, int qvType, int deviceType, const char *micro) {
    u.setQVType(qvType);
    u.setDeviceType(deviceType);
    u.updateVersion();
    u.setMicro(micro);
}

#endif
