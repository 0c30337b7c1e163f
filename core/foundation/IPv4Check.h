// Checks of IPv4 address, subnet-mask and gateway texts before they go to an
// array. Each check returns 0 or its fixed code; with report set, the reason
// goes to the API log.
#ifndef BRELMOX_CORE_FOUNDATION_IPV4CHECK_H
#define BRELMOX_CORE_FOUNDATION_IPV4CHECK_H

// Building blocks, without messages.
// 1 when text is empty (or NULL), else 0.
int checkLanFormat_blank(const char *text);
// 0 and *address (when address is not NULL) for strict dotted decimal, else 1.
int checkLanFormat_char_num(const char *text, unsigned long *address);
// 1 when the first number is 0, 127 or 255.
int checkLanFormat_top_range(unsigned long address);
// 1 when the first number is 127 or 255.
int checkLanFormat_top_range_2(unsigned long address);
// 1 when the last number is 0 or 255.
int checkLanFormat_last_range(unsigned long address);
// 1 when the last number is 255.
int checkLanFormat_last_range_2(unsigned long address);

// 1408: NULL, blank, not dotted decimal, first number 0/127/255, last 0/255.
int checkIPAddressFormat(const char *text, bool report);
// 1408: NULL, blank, not dotted decimal; 0.0.0.0 passes; first number
// 127/255, last 255.
int checkIPAddressFormat_2(const char *text, bool report);
// 1408: as checkIPAddressFormat_2 without the early pass of 0.0.0.0.
int checkIPAddressFormat_3(const char *text, bool report);
// 1409: NULL, blank, not dotted decimal (contiguity is not tested).
int checkSubnetMaskFormat(const char *text, bool report);
// 1410: NULL, blank, not dotted decimal.
int checkDefaultGatewayFormat(const char *text, bool report);

// A controller's host name or address: 258 for an empty text or one that
// resolves to no IPv4 address (dotted decimal first, else a host lookup);
// else 0. The reason is always written to the API log.
int checkIPAddress(const char *text);

#endif
