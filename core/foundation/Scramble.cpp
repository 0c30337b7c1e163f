// The scrambling routines and their constant tables (see Scramble.h).
#include "core/foundation/Scramble.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The 32 key bytes of the CHAP-secret transform, one per position.
constexpr unsigned char kCHAPKey[kCHAPSecretBytes] = {
    0x9E, 0x37, 0x79, 0xB9, 0x7F, 0x4A, 0x7C, 0x15, 0xF3, 0x9C, 0xC0, 0x60, 0x5C, 0xED, 0xC8, 0x34,
    0x10, 0x82, 0x27, 0x6B, 0xF3, 0xA2, 0x72, 0x37, 0x0B, 0x5A, 0x1E, 0x94, 0xD1, 0x6E, 0x2F, 0xC5,
};

// The byte permutation of the transform: x -> (167 x + 91) mod 256, rotated
// left by 3. An odd factor and a rotation keep it one to one.
constexpr std::array<unsigned char, 256> makeCHAPBox() {
    std::array<unsigned char, 256> box{};
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned v = (167u * x + 91u) & 0xFFu;
        box[x] = static_cast<unsigned char>(((v << 3) | (v >> 5)) & 0xFFu);
    }
    return box;
}
constexpr std::array<unsigned char, 256> kCHAPBox = makeCHAPBox();

// A fixed pseudo-random byte sequence (xorshift32 from seed, the high byte of
// each state): the source of the account tables below.
constexpr std::array<unsigned char, 256> makeSequence(std::uint32_t seed) {
    std::array<unsigned char, 256> out{};
    std::uint32_t x = seed;
    for (unsigned i = 0; i < 256; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = static_cast<unsigned char>(x >> 24);
    }
    return out;
}

// The 256 key bytes of the account-password transform, one per position.
constexpr std::array<unsigned char, 256> kAccountKey = makeSequence(0x9E3779B9u);

// The byte permutation of the account-password transform: x -> (77 x + 13)
// mod 256, rotated left by 5.
constexpr std::array<unsigned char, 256> makeAccountBox() {
    std::array<unsigned char, 256> box{};
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned v = (77u * x + 13u) & 0xFFu;
        box[x] = static_cast<unsigned char>(((v << 5) | (v >> 3)) & 0xFFu);
    }
    return box;
}
constexpr std::array<unsigned char, 256> kAccountBox = makeAccountBox();

// The mask of the alert-check file scramble; a zero from the sequence becomes
// 0xA5, so every byte is changed.
constexpr std::array<unsigned char, 256> makeBitMask() {
    std::array<unsigned char, 256> mask = makeSequence(0x85EBCA6Bu);
    for (unsigned char &m : mask) {
        if (m == 0) {
            m = 0xA5;
        }
    }
    return mask;
}
constexpr std::array<unsigned char, 256> kBitMask = makeBitMask();

// The position mask of the user-information file scramble.
constexpr std::array<unsigned char, 256> kHiddenMask = makeSequence(0xC2B2AE35u);

// The pairing table of the user-information file scramble: the values of the
// permutation p(k) = (167 k + 91) mod 256 are taken two by two, and each of a
// pair maps to the other. A pair holds two different values, so no value maps
// to itself.
constexpr std::array<unsigned char, 256> makeHiddenSwap() {
    std::array<unsigned char, 256> swap{};
    for (unsigned k = 0; k < 256; k += 2) {
        const unsigned a = (167u * k + 91u) & 0xFFu;
        const unsigned b = (167u * (k + 1) + 91u) & 0xFFu;
        swap[a] = static_cast<unsigned char>(b);
        swap[b] = static_cast<unsigned char>(a);
    }
    return swap;
}
constexpr std::array<unsigned char, 256> kHiddenSwap = makeHiddenSwap();

// Key of the local utility password.
constexpr std::array<unsigned char, 256> kUtilKey = makeSequence(0x27D4EB2Fu);

constexpr bool isPairing(const std::array<unsigned char, 256> &t) {
    for (unsigned x = 0; x < 256; ++x) {
        if (t[x] == x || t[t[x]] != x) {
            return false;
        }
    }
    return true;
}
static_assert(isPairing(kHiddenSwap), "every value pairs with another one");

constexpr bool noZero(const std::array<unsigned char, 256> &t) {
    for (unsigned char v : t) {
        if (v == 0) {
            return false;
        }
    }
    return true;
}
static_assert(noZero(kBitMask), "every mask byte changes its byte");

}  // namespace

const char *cryptCHAPSecret(const char *secret, unsigned char *out) {
    if (out == nullptr) {
        return nullptr;
    }
    std::memset(out, 0, kCHAPSecretBytes);
    unsigned char padded[kCHAPSecretBytes] = {};
    if (secret != nullptr) {
        std::memcpy(padded, secret, strnlen(secret, kCHAPSecretBytes));
    }
    unsigned carry = 0x5A;
    for (std::size_t i = 0; i < kCHAPSecretBytes; ++i) {
        out[i] = kCHAPBox[(padded[i] ^ kCHAPKey[i] ^ carry) & 0xFFu];
        carry = (out[i] + static_cast<unsigned>(i)) & 0xFFu;
    }
    wipeSecret(padded, sizeof padded);
    return reinterpret_cast<const char *>(out);
}

const char *cryptAccountPassword(const char *password, unsigned char *out) {
    if (out == nullptr) {
        return nullptr;
    }
    std::memset(out, 0, kAccountPasswordClear);
    unsigned char padded[kAccountPasswordBytes] = {};
    if (password != nullptr) {
        std::memcpy(padded, password, strnlen(password, kAccountPasswordBytes));
    }
    unsigned carry = 0xA7;
    for (std::size_t i = 0; i < kAccountPasswordBytes; ++i) {
        padded[i] = kAccountBox[(padded[i] ^ kAccountKey[i] ^ carry) & 0xFFu];
        carry = (padded[i] + static_cast<unsigned>(i)) & 0xFFu;
    }
    carry = 0x3C;
    for (std::size_t i = kAccountPasswordBytes; i-- > 0;) {
        out[i] =
            kAccountBox[(padded[i] ^ kAccountKey[kAccountPasswordBytes - 1 - i] ^ carry) & 0xFFu];
        carry = (out[i] + static_cast<unsigned>(i)) & 0xFFu;
    }
    wipeSecret(padded, sizeof padded);
    return reinterpret_cast<const char *>(out);
}

void cryptBitAccountInfo(const unsigned char *in, unsigned char *out, unsigned int length) {
    if (in == nullptr || out == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < length; ++i) {
        out[i] = static_cast<unsigned char>(in[i] ^ kBitMask[(i + i / 256u) & 0xFFu]);
    }
}

void cryptHiddenAccountInfo(const char *in, unsigned char *out, unsigned int length) {
    if (in == nullptr || out == nullptr) {
        return;
    }
    const unsigned char *from = reinterpret_cast<const unsigned char *>(in);
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned m = kHiddenMask[i & 0xFFu];
        out[i] = static_cast<unsigned char>(kHiddenSwap[(from[i] ^ m) & 0xFFu] ^ m);
    }
}

std::size_t cryptUtilPassword(const char *password, unsigned char *out, std::size_t capacity) {
    if (password == nullptr || out == nullptr) {
        return 0;
    }
    const std::size_t n = strnlen(password, capacity);
    const unsigned char *from = reinterpret_cast<const unsigned char *>(password);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = kAccountBox[(from[i] ^ kUtilKey[i & 0xFFu]) & 0xFFu];
    }
    return n;
}

void wipeSecret(void *p, std::size_t n) {
    if (p != nullptr && n > 0) {
        explicit_bzero(p, n);
    }
}

namespace {

// One 24-bit mask per three-character group of a password.
constexpr unsigned int kPasswordTable[4] = {0x5A3C96, 0xC3A51E, 0x2D7B48, 0x96E1D7};

unsigned int userIDShift(std::size_t i) {
    return static_cast<unsigned int>((0x5D + 0x2F * i) % 255);
}

}  // namespace

void cryptUserID(const char *id, unsigned char *out) {
    if (out == nullptr) {
        return;
    }
    bool ended = id == nullptr;
    for (std::size_t i = 0; i < kUserCredentialBytes; ++i) {
        const unsigned int c = ended ? 0 : static_cast<unsigned char>(id[i]);
        if (c == 0) {
            ended = true;
            out[i] = kUserIDPad;
            continue;
        }
        out[i] = static_cast<unsigned char>((c - 1 + userIDShift(i)) % 255);
    }
}

void restoreUserID(const unsigned char *in, char *out) {
    if (in == nullptr || out == nullptr) {
        return;
    }
    std::size_t i = 0;
    for (; i < kUserCredentialBytes && in[i] != kUserIDPad; ++i) {
        const unsigned int b = in[i];
        out[i] = static_cast<char>((b + 255 - userIDShift(i)) % 255 + 1);
    }
    out[i] = '\0';
}

void cryptPassword(const char *password, unsigned char *out) {
    if (out == nullptr) {
        return;
    }
    unsigned char clear[kUserCredentialBytes] = {};
    for (std::size_t i = 0; password != nullptr && i < kUserCredentialBytes && password[i]; ++i) {
        clear[i] = static_cast<unsigned char>(password[i]);
    }
    for (std::size_t g = 0; g < 4; ++g) {
        const unsigned int v =
            ((clear[3 * g] << 16) | (clear[3 * g + 1] << 8) | clear[3 * g + 2]) ^ kPasswordTable[g];
        for (std::size_t k = 0; k < 4; ++k) {
            out[4 * g + k] = static_cast<unsigned char>(0x30 + ((v >> (18 - 6 * k)) & 0x3F));
        }
    }
    wipeSecret(clear, sizeof clear);
}
