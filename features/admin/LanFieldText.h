// Address texts of the LAN records, read within their fixed-width fields.
#ifndef BRELMOX_FEATURES_ADMIN_LANFIELDTEXT_H
#define BRELMOX_FEATURES_ADMIN_LANFIELDTEXT_H

#include <cstddef>
#include <cstring>

// True when the field holds a NUL within its width.
template <std::size_t N>
inline bool lanFieldEnds(const char (&field)[N]) {
    return strnlen(field, N) < N;
}

// The field itself when it ends within its width, else "" (which every
// address setter refuses): a field without a NUL is never read past.
template <std::size_t N>
inline const char *lanFieldText(const char (&field)[N]) {
    return lanFieldEnds(field) ? field : "";
}

#endif
