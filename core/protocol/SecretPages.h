// The pages whose data carries secrets (user IDs, passwords, CHAP secrets,
// SNMP community strings): the svplog traces of their reads and writes show
// the data masked.
#ifndef BRELMOX_CORE_PROTOCOL_SECRETPAGES_H
#define BRELMOX_CORE_PROTOCOL_SECRETPAGES_H

namespace secretpages {

constexpr int kVendorPage = 0x3E;

// Page-3E subpages with secrets: 06 SNMP agent texts (community strings), 0C
// array user IDs and passwords, 8E CHAP users, 90 iSCSI targets, B6 account
// change (user ID, old and new password blocks), B7 account login (user ID and
// password block).
constexpr int kSecretSubpages[] = {0x06, 0x0C, 0x8E, 0x90, 0xB6, 0xB7};

constexpr bool carriesSecrets(int page, int subpage) {
    if (page != kVendorPage) {
        return false;
    }
    for (int s : kSecretSubpages) {
        if (s == subpage) {
            return true;
        }
    }
    return false;
}

}  // namespace secretpages

#endif
