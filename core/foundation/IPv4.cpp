#include "core/foundation/IPv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Work buffer of the reentrant host lookup.
constexpr size_t HOST_LOOKUP_BUFFER = 2048;

void setError(int *err, int value) {
    if (err != nullptr) {
        *err = value;
    }
}

bool isAsciiAlnum(char c) {
    return socket_isdigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first IPv4 address of the host entry of name, or false.
bool lookupHost(const char *name, unsigned long *address) {
    struct hostent entry;
    struct hostent *result = nullptr;
    char buffer[HOST_LOOKUP_BUFFER];
    int herr = 0;
    // Success needs both a zero return and a non-null result, because a name with no entry can
    // return 0 while leaving result null.
    if (::gethostbyname_r(name, &entry, buffer, sizeof buffer, &result, &herr) != 0 ||
        result == nullptr) {
        return false;
    }
    // Only a 4-byte AF_INET entry with at least one address is taken, so an IPv6-only host fails
    // here.
    if (result->h_addrtype != AF_INET || result->h_length != 4 || result->h_addr_list == nullptr ||
        result->h_addr_list[0] == nullptr) {
        return false;
    }
    uint32_t net;
    // The entry is copied byte-wise because it is a char pointer with no alignment promise. ntohl
    // then moves its first byte into the top byte.
    std::memcpy(&net, result->h_addr_list[0], sizeof net);
    *address = ntohl(net);
    return true;
}

}  // namespace

bool socket_isdigit(char c) {
    return c >= '0' && c <= '9';
}

unsigned long dotNotationToAddress(const char *text, int *err) {
    setError(err, -1);
    if (text == nullptr) {
        return IPV4_NO_ADDRESS;
    }
    unsigned long address = 0;
    const char *p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (*p != '.') {
                return IPV4_NO_ADDRESS;
            }
            ++p;
        }
        if (!socket_isdigit(*p)) {
            return IPV4_NO_ADDRESS;
        }
        unsigned value = 0;
        while (socket_isdigit(*p)) {
            value = value * 10 + static_cast<unsigned>(*p - '0');
            // The limit is tested after every digit, so "256" fails at its third digit, while
            // "0001" passes as 1.
            if (value > 255) {
                return IPV4_NO_ADDRESS;  // also stops before a long run can overflow
            }
            ++p;
        }
        address = address * 256 + value;
    }
    if (*p != '\0') {
        return IPV4_NO_ADDRESS;
    }
    setError(err, 0);
    return address;
}

unsigned long nameToAddress(const char *text, int *err) {
    setError(err, -1);
    // A text starting with '.', '-' or a blank never reaches the resolver.
    if (text == nullptr || !isAsciiAlnum(text[0])) {
        return IPV4_NO_ADDRESS;
    }
    int derr = -1;
    unsigned long address = dotNotationToAddress(text, &derr);
    if (derr == 0) {
        setError(err, 0);
        return address;
    }
    if (!lookupHost(text, &address)) {
        return IPV4_NO_ADDRESS;
    }
    setError(err, 0);
    return address;
}

int addressToDotNotation(unsigned long address, char *buf) {
    if (buf == nullptr) {
        return -1;
    }
    // Each part is masked to 0-255, so the text is at most 15 characters and fits the bound. Bits
    // above the low 32 are ignored.
    std::snprintf(buf, IPV4_TEXT_SIZE, "%u.%u.%u.%u", static_cast<unsigned>((address >> 24) & 0xFF),
                  static_cast<unsigned>((address >> 16) & 0xFF),
                  static_cast<unsigned>((address >> 8) & 0xFF),
                  static_cast<unsigned>(address & 0xFF));
    return 0;
}
