// IPv4 text conversions: strict dotted decimal, host-name resolution and the
// dotted form of an address. An address is a 32-bit value held in an
// unsigned long, first dotted part in the most significant byte.
#ifndef BRELMOX_CORE_FOUNDATION_IPV4_H
#define BRELMOX_CORE_FOUNDATION_IPV4_H

// The value returned when a text gives no address: -1 as a 32-bit address
// (the same bits as 255.255.255.255, so callers decide by the error word).
constexpr unsigned long IPV4_NO_ADDRESS = 0xFFFFFFFFUL;

// Room for the longest dotted text, "255.255.255.255" and its NUL.
constexpr int IPV4_TEXT_SIZE = 16;

// True for '0' to '9' only (no locale).
bool socket_isdigit(char c);

// Strict dotted decimal: exactly four runs of at least one decimal digit, each
// of value 0-255 (leading zeros allowed), separated by single dots, nothing
// after the fourth. *err = 0 and the address, or *err = -1 and
// IPV4_NO_ADDRESS. err may be NULL.
unsigned long dotNotationToAddress(const char *text, int *err);

// Dotted decimal first, else a host-name lookup (IPv4 entries only). A null
// text, or one that does not begin with an ASCII letter or digit, is refused
// without a lookup. *err = 0 and the address, or *err = -1 and
// IPV4_NO_ADDRESS. err may be NULL.
unsigned long nameToAddress(const char *text, int *err);

// Writes the low 32 bits of address as dotted decimal, most significant byte
// first, without leading zeros, NUL-terminated (at most IPV4_TEXT_SIZE bytes).
// 0, or -1 for a null buffer.
int addressToDotNotation(unsigned long address, char *buf);

#endif
