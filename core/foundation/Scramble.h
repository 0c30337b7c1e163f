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

// Bytes of the scrambled account password that pages 3E/B6 and 3E/B7 carry
// and the alert-check account file keeps; an account password has at most
// this many characters.
constexpr std::size_t kAccountPasswordBytes = 256;
// Bytes of out that cryptAccountPassword clears: the block and two more.
constexpr std::size_t kAccountPasswordClear = 258;

// Scrambles a clear account password into its 256-byte form. out[0..257] is
// cleared first; then at most the first 256 characters of password (measured
// no further, so a text without a NUL within 256 characters is never
// over-read; NULL counts as empty), padded with zero bytes to 256, go through
// the transform below into out[0..255]. out[256] and out[257] stay 0. The
// same password always gives the same block, and two passwords that differ
// give different blocks (each pass is one to one). No routine turns the block
// back. Returns out (as text pointer), or NULL with nothing written when out
// is NULL.
//
// Transform: with the 256-byte constant kAccountKey and the byte permutation
// kAccountBox (both in Scramble.cpp), a forward pass with carry c = 0xA7,
//     t[i] = kAccountBox[padded[i] ^ kAccountKey[i] ^ c];        c = t[i] + i
// for i = 0 .. 255, then a backward pass with carry c = 0x3C,
//     out[i] = kAccountBox[t[i] ^ kAccountKey[255 - i] ^ c];     c = out[i] + i
// for i = 255 .. 0, so every byte of the block depends on every character.
const char *cryptAccountPassword(const char *password, unsigned char *out);

// Scrambles or restores length bytes (the fields of the alert-check account
// file): out[i] = in[i] ^ kBitMask[(i + i / 256) mod 256], a mask byte that is
// never 0, so no byte comes out as it went in. Applying it twice gives the
// input back; in and out may be the same buffer. NULL in or out, or length 0:
// nothing.
void cryptBitAccountInfo(const unsigned char *in, unsigned char *out, unsigned int length);

// Scrambles or restores length bytes (the fields of the account
// user-information file): with m = kHiddenMask[i mod 256],
//     out[i] = kHiddenSwap[in[i] ^ m] ^ m
// where kHiddenSwap is a 256-entry table that pairs every byte value with
// another one (kHiddenSwap[kHiddenSwap[x]] = x, never x itself), so no byte
// comes out as it went in and applying it twice gives the input back. in and
// out may be the same buffer. NULL in or out, or length 0: nothing.
void cryptHiddenAccountInfo(const char *in, unsigned char *out, unsigned int length);

// Scrambles the local utility password, one byte per character: the first
// characters of password up to its NUL, at most capacity of them (measured no
// further), become out[i] = kAccountBox[password[i] ^ kUtilKey[i mod 256]].
// Each position is one to one, so two texts of one length give equal bytes
// only when they are equal. Returns the number of bytes written (0 for NULL
// password or out).
std::size_t cryptUtilPassword(const char *password, unsigned char *out, std::size_t capacity);
// Bytes of the scrambled user-ID and password fields of the array-user page
// 3E/0C; a user ID has at most 16 characters, a password at most 12 count.
constexpr std::size_t kUserCredentialBytes = 16;
// The byte that fills the scrambled user ID after the end of its text.
constexpr unsigned char kUserIDPad = 0xFF;

// Scrambles a user ID into the 16-byte field of page 3E/0C: one byte per
// character of the first 16 (measured no further; NULL counts as empty), the
// positions from the end of the text on set to kUserIDPad. Character c (1 to
// 255) at position i becomes ((c - 1 + k(i)) mod 255) with
// k(i) = (0x5D + 0x2F i) mod 255, a value 0 to 254, so a scrambled character
// is never the pad byte and restoreUserID undoes it exactly. NULL out:
// nothing.
void cryptUserID(const char *id, unsigned char *out);

// The inverse of cryptUserID: the text of 16 scrambled bytes into out (17
// bytes: at most 16 characters and a NUL). The first pad byte ends the text.
// NULL in or out: nothing.
void restoreUserID(const unsigned char *in, char *out);

// Scrambles a password into the 16-byte field of page 3E/0C. The 16 bytes of
// the text are taken with every byte after its end cleared (the caller's
// buffer is not changed; no byte past the 16th is read); the first 12 of them,
// in four groups of three, become four bytes per group: the 24-bit value
// (b0 << 16 | b1 << 8 | b2) XOR kPasswordTable[group] cut into four 6-bit
// pieces, high first, each stored plus 0x30. One to one, keyless, the same
// for every array. NULL password counts as empty; NULL out: nothing.
void cryptPassword(const char *password, unsigned char *out);

// Clears n bytes at p in a way the compiler may not leave out (the buffer of
// a secret, or of its scrambled form, before it is freed or goes out of
// scope). NULL or n = 0: nothing.
void wipeSecret(void *p, std::size_t n);

#endif
