// Character-set checks, blank trimming, small values and capacity conversions.
#ifndef BRELMOX_CORE_FOUNDATION_VALUEUTIL_H
#define BRELMOX_CORE_FOUNDATION_VALUEUTIL_H

// Character checks: 1 for an acceptable text, 0 otherwise (also for NULL). Letters
// and digits are the ASCII ones; bytes above 0x7F are refused. An empty text passes.
// Letters, digits, "-", "_".
int is_al_num(const char *text);
// Letters, digits, " ", "-", ".", "@", "_"; neither first nor last character a blank.
int is_al_num_plus(const char *text);
// Letters, digits and the symbols ! # $ % & ' * + - . / = ? @ ^ _ ` { | } ~.
int is_al_num_plus_account_user(const char *text);
// Printable ASCII without the blank (0x21-0x7E).
int is_al_num_plus_account_passwd(const char *text);

// Checks with an API error line (code -1): 0 when the text passes, else -1.
// Length within min..max.
int checkCharLen(const char *text, int min, int max);
// Each of the first n characters (signed byte) within lo..hi; the check stops at the
// end of the text.
int checkCharCode(const char *text, int n, int lo, int hi);
// None of the first n characters among the forbidden ones.
int checkNGChar(const char *text, int n, const char *forbidden);
// checkCharLen, checkCharCode over the whole text, checkNGChar; the first failure ends.
int checkChar(const char *text, int min, int max, const char *forbidden, int lo, int hi);

// Removes leading and trailing blanks in place: 1, or 0 with the text unchanged when
// it is empty or all blanks.
int Cutspace(char *text);
// The trimmed text into out (size bytes with the NUL): 1; 0 when the text is empty or
// all blanks or the trimmed text does not fit (out unchanged).
int CutspaceUnlimited(const char *text, int size, char *out);
// As CutspaceUnlimited, but an empty or all-blank text gives 1 with out unchanged.
int CutspaceUnlimited_Blank_OK(const char *text, int size, char *out);
// 1 when the text is empty or neither begins nor ends with a blank.
int isBackAndForthSpace(const char *text);
// 1 when the text is not empty and neither begins nor ends with a blank.
int isBackAndForthSpace_Blank_NG(const char *text);

long getSmallValue_Signed(long a, long b);
unsigned long getSmallValue_Unsigned(unsigned long a, unsigned long b);

// Capacity unit codes and 512-byte block conversions; each returns 1 on success and
// 0 on failure (outputs unchanged).
enum SizeUnit { SIZE_UNIT_BLOCK = 0, SIZE_UNIT_KB = 1, SIZE_UNIT_MB = 2, SIZE_UNIT_GB = 3 };
// blocks = n x factor; n must be below 2^31 (KB), 2^21 (MB), 2,048 (GB).
int sizetoblocks(int unit, unsigned long n, unsigned long *blocks);
// n = blocks / factor; fails for blocks = 0.
int blockstosize(int unit, unsigned long blocks, unsigned long *n);
// Decimal number optionally followed by one of K, M, G (either case) and nothing else.
int str2size(const char *text, int *unit, unsigned long *n);
// The same syntax, result in blocks (a plain number is taken as blocks); a zero with a
// letter fails.
int str2blocks(const char *text, unsigned long *blocks);

#endif
