// Scrambled forms of secrets: the routines that turn a secret text into the
// fixed block a page or host file carries, and the wipe of buffers that held
// a secret.
//
// Every routine here is this library's own keyless transform, built from
// constant tables of this module. It hides a secret from a casual look at a
// page dump or a file; it is obfuscation, never protection: anyone with this
// source can undo it. Arrays and files written by other software use forms of
// their own and do not accept these.
#ifndef BRELMOX_CORE_FOUNDATION_SCRAMBLE_H
#define BRELMOX_CORE_FOUNDATION_SCRAMBLE_H

#include <cstddef>

// Bytes of the scrambled CHAP-secret field of the iSCSI target and CHAP-user
// pages; a CHAP secret has at most this many characters.
constexpr std::size_t kCHAPSecretBytes = 32;

// Scrambles an iSCSI CHAP secret into the 32-byte field of pages 3E/8E and
// 3E/90. out[0..31] is cleared first; then at most the first 32 characters of
// secret (measured no further, so a text without a NUL within 32 characters
// is never over-read; NULL counts as empty), padded with zero bytes to 32, go
// through the transform below. Exactly 32 bytes of out are written; the same
// secret always gives the same block. Returns out (as text pointer), or NULL
// with nothing written when out is NULL.
//
// Transform: with the 32-byte constant kCHAPKey and the byte permutation
// kCHAPBox (both in Scramble.cpp), carry c = 0x5A and for i = 0 .. 31:
//     out[i] = kCHAPBox[(padded[i] ^ kCHAPKey[i] ^ c) & 0xFF];  c = out[i] + i
// so every byte depends on the ones before it.
const char *cryptCHAPSecret(const char *secret, unsigned char *out);

// Clears n bytes at p in a way the compiler may not leave out (the buffer of
// a secret, or of its scrambled form, before it is freed or goes out of
// scope). NULL or n = 0: nothing.
void wipeSecret(void *p, std::size_t n);

#endif
