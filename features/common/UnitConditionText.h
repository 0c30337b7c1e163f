// Helpers of the unit-condition converters (internal to features/status).
#ifndef BRELMOX_FEATURES_COMMON_UNITCONDITIONTEXT_H
#define BRELMOX_FEATURES_COMMON_UNITCONDITIONTEXT_H

#include <cstddef>

#include "brelmox/status.h"

// Room for any page-33 text a getter copies (at most 8 characters and a NUL).
constexpr int kPageTextBuffer = 32;

// The common start of every conversion: every byte 0xFF, both revision texts
// cleared, add_info_index and unit_count 0.
void clearUnitConditionRecord(UnitCondition *info);
// text into dst of size bytes: at most size - 1 characters, the rest zeros.
void copyPageText(char *dst, std::size_t size, const char *text);
// A page's 32-bit address word as dotted text into dst.
void copyAddressText(char *dst, std::size_t size, int word);

#endif
