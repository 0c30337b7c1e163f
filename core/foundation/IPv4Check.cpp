#include "core/foundation/IPv4Check.h"

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/Log.h"

namespace {

unsigned topNumber(unsigned long address) {
    return (address >> 24) & 0xFF;
}
unsigned lastNumber(unsigned long address) {
    return address & 0xFF;
}

// The steps that every check starts with: NULL, blank, dotted decimal. 0 with
// *address set, or code after writing "Invalid Parameter : <label>..." when
// report is set.
int checkDotted(const char *text, bool report, int code, const char *label,
                unsigned long *address) {
    // NULL is tested before blank so that its message names NULL, even though checkLanFormat_blank
    // also reports NULL as blank.
    if (text == nullptr) {
        if (report) {
            apiErrorPut(code, "Invalid Parameter : %s = NULL", label);
        }
        return code;
    }
    if (checkLanFormat_blank(text) != 0) {
        if (report) {
            apiErrorPut(code, "Invalid Parameter : %s = blank", label);
        }
        return code;
    }
    // address is written only when the text parses.
    if (checkLanFormat_char_num(text, address) != 0) {
        if (report) {
            apiErrorPut(code, "Invalid Parameter : %s(char) = %s", label, text);
        }
        return code;
    }
    return 0;
}

// Which range rules an address check applies after the dotted-decimal step.
struct AddressRules {
    // The range rules take the parsed address and return nonzero to reject it.
    bool acceptAllZero;  // 0.0.0.0 passes at once
    int (*top)(unsigned long);
    int (*last)(unsigned long);
};

int checkAddress(const char *text, bool report, const AddressRules &rules) {
    unsigned long address = 0;
    int rc = checkDotted(text, report, QV_ERR_BAD_IP_ADDRESS, "IPAddr", &address);
    if (rc != 0) {
        return rc;
    }
    if (rules.acceptAllZero && address == 0) {
        return 0;
    }
    if (rules.top(address) != 0) {
        if (report) {
            apiErrorPut(QV_ERR_BAD_IP_ADDRESS, "Invalid Parameter : IPAddr(top) = %s", text);
        }
        return QV_ERR_BAD_IP_ADDRESS;
    }
    if (rules.last(address) != 0) {
        if (report) {
            apiErrorPut(QV_ERR_BAD_IP_ADDRESS, "Invalid Parameter : IPAddr(last) = %s", text);
        }
        return QV_ERR_BAD_IP_ADDRESS;
    }
    return 0;
}

}  // namespace

int checkLanFormat_blank(const char *text) {
    return (text == nullptr || text[0] == '\0') ? 1 : 0;
}

int checkLanFormat_char_num(const char *text, unsigned long *address) {
    int err = -1;
    unsigned long value = dotNotationToAddress(text, &err);
    if (err != 0) {
        return 1;
    }
    if (address != nullptr) {
        *address = value;
    }
    return 0;
}

int checkLanFormat_top_range(unsigned long address) {
    unsigned top = topNumber(address);
    return (top == 0 || top == 127 || top == 255) ? 1 : 0;
}

int checkLanFormat_top_range_2(unsigned long address) {
    unsigned top = topNumber(address);
    return (top == 127 || top == 255) ? 1 : 0;
}

int checkLanFormat_last_range(unsigned long address) {
    unsigned last = lastNumber(address);
    return (last == 0 || last == 255) ? 1 : 0;
}

int checkLanFormat_last_range_2(unsigned long address) {
    return lastNumber(address) == 255 ? 1 : 0;
}

int checkIPAddressFormat(const char *text, bool report) {
    return checkAddress(text, report,
                        AddressRules{false, checkLanFormat_top_range, checkLanFormat_last_range});
}

int checkIPAddressFormat_2(const char *text, bool report) {
    return checkAddress(
        text, report, AddressRules{true, checkLanFormat_top_range_2, checkLanFormat_last_range_2});
}

int checkIPAddressFormat_3(const char *text, bool report) {
    return checkAddress(
        text, report, AddressRules{false, checkLanFormat_top_range_2, checkLanFormat_last_range_2});
}

int checkSubnetMaskFormat(const char *text, bool report) {
    unsigned long address = 0;
    return checkDotted(text, report, QV_ERR_BAD_SUBNET_MASK, "Subnet", &address);
}

int checkDefaultGatewayFormat(const char *text, bool report) {
    unsigned long address = 0;
    return checkDotted(text, report, QV_ERR_BAD_GATEWAY, "Gateway", &address);
}

int checkIPAddress(const char *text) {
    // A NULL or empty text is refused before any lookup, and its message carries no value.
    if (checkLanFormat_blank(text) != 0) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : IP Address = ");
        return QV_ERR_INVALID_PARAMETER;
    }
    int err = -1;
    // Only the error word is used; the address is discarded. A non-dotted name can wait on a host
    // lookup here.
    nameToAddress(text, &err);
    if (err != 0) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : IP Address = %s", text);
        return QV_ERR_INVALID_PARAMETER;
    }
    return 0;
}
