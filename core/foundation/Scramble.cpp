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

void wipeSecret(void *p, std::size_t n) {
    if (p != nullptr && n > 0) {
        explicit_bzero(p, n);
    }
}
