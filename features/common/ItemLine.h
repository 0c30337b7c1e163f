// The line grammar of every item-file importer (the system-parameter list and
// the other files read through ParamFileImport, the configuration lists, the
// RAID-group/LU lists): one reader turns the tokens of a physical line into an
// item name and an item value.
//
// A line is its tokens (cut at blanks and line feeds) joined by single blanks,
// each token followed by one blank unless the joined text has then reached
// 256 characters; indentation and runs of blanks therefore vanish, however
// long they are (a line indented by 3,000 blanks reads as the same line
// indented by 3), and blanks at the end of a line leave one more blank. The
// 256 characters are those of the joined text. A line whose first byte after
// its indentation is '#', or whose first token begins with '#', is a comment,
// dropped whole whatever it holds (double quotes and
// NUL bytes are ordinary bytes there) up to its line feed, and whatever its
// length up to the bound of TokenCutter::kCommentLineMax. Any other line
// ends at its line feed too: a NUL byte among its text, or a double quote
// still open at its line feed, makes it invalid, and it is never joined with
// the next line; a line of NUL bytes alone is blank. A line that comes out
// empty is skipped. The joined
// text is split at its first '=' that is a character of its own (never the
// second byte of a double-byte character): the name is the text before it
// less its last character, the value the text after it less the closing
// blank (the one the join added, never a blank of the text), and less the
// blank or tab that separates it from the '=' where there is one (a value
// written right after the '=' is read whole; a blank or tab inside a quoted
// string is the value's own). A line without '=' is all name. So
// "  Port A = Ctl0" reads as "Port A" and "Ctl0", "Delay =60" as "Delay"
// and "60", "Delay =<TAB>60" as "Delay" and "60", and "Name=Value" (no
// blank before '=') as "Nam" and "Value", whose name matches nothing.
#ifndef BRELMOX_FEATURES_COMMON_ITEMLINE_H
#define BRELMOX_FEATURES_COMMON_ITEMLINE_H

#include <cstddef>

class TokenCutter;

// Size of the line, name and value buffers (256 characters and the NUL).
constexpr int kItemTextSize = 257;

// Reads the next item line of the file open on cutter into name and value
// (each kItemTextSize bytes, always terminated). With quoteMode 1 a line
// with text is an item whose value is the double-quoted string right after a
// bare "=" token on the same line (a tab next to the "=" in its token stands
// for a blank: 'Title<TAB>=<TAB>"x"' and 'Title<TAB>= "x"' are taken); an
// "=" outside the quotes of any other token ("==", "Title=x", '="x"') and a
// line without the bare "=" ('"=x"') are refused, and a quoted "=" is text.
// 0; 261
// at the end of the file (also for a last line without a line feed), for a
// joined line over 256 characters (its bytes counted as the tokenizer counts
// them, NUL bytes included), for a comment line over its bound, for a line
// holding a NUL byte among its text and for a malformed, missing or unclosed
// quoted string; 265 on a read error. On a non-zero result name and value
// are empty.
int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value);
// The same, with the lengths of name and value in lengths[0] and lengths[1].
int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths);
// The same; a line that is a pair of numbers (joinNumberPairLine, as mapping
// rows are: "  12  345" reads as name "12 345") is read at once,
// with *isPair true and its numbers in pair[0] and pair[1], the numbers
// every scan of that name reads. *isPair is false for any other line.
// *headSeparated (when not null) tells splitHeadLine whether the line's
// first ':' is followed by a blank or tab that separates the value (not one
// inside a quoted string); false on a non-zero result.
int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths,
                 int *pair, bool *isPair, bool *headSeparated = nullptr);

// Whole lines taken at once from the tokenizer's read buffer (its peekLine
// and consumeLine), exactly as the token reads would give them; each reads
// only the bytes of the line, and takes nothing when it does not apply.
//
// The rest of the line when the tokenizer is about to read a piece (at a
// line's start, the whole line) and it is plain (no NUL, double quote or byte
// of 0x80 and above, the line feed a delimiter): its tokens appended to line
// at *len (room for max + 1 bytes), each followed by one blank while *len is
// below max (the token that ends at the line feed, possibly empty, included),
// and the tokenizer left as after the token reads of the line (consumeLine:
// the line's bytes counted, the last token the text between the line's last
// delimiter and its line feed, empty when a delimiter stands right before
// the line feed, cut at the line feed): true. False, with nothing read and
// line as it was, for any other line or when a token would not fit (*len +
// its length > max). The line bound is the caller's to check, on the bytes
// the tokenizer counted (lineTextBytes), as after the token reads. *closed
// (when not null) tells whether the token the line feed ends got its blank,
// the closing blank (a line that reaches max gets none).
bool joinPlainLine(TokenCutter &cutter, char *line, size_t *len, size_t max,
                   bool *closed = nullptr);
// What the line reader gives back as the value of an item whose writer put
// the n bytes at text after "Name = ": its tokens joined by single blanks,
// one blank more where the text ends in delimiters ("ABC  DEF" reads back as
// "ABC DEF", " ABC " as "ABC "), into value (kItemTextSize bytes): true.
// False, with value empty, for a text the reader would not join in one step
// (a NUL, a double quote, a byte of 0x80 and above, over 256 characters).
bool valueAsRead(const TokenCutter &cutter, const char *text, size_t n, char *value);
// The next line when it is a pair of numbers: blanks, a run of digits,
// blanks, a run of digits and the line feed right after it, each run a lone
// 0 or up to eight digits without a leading 0, with ' ' and the line feed
// delimiters that no digit is. Then line (from its start) gets what
// joinPlainLine would give it ("12 345 ", *len 7), pair the two numbers:
// true. False, with nothing read, for any other line.
bool joinNumberPairLine(TokenCutter &cutter, char *line, size_t *len, int *pair);

// Reads the next line of a list file (the RAID-group/LU lists) into line
// (kItemTextSize bytes): its tokens joined by single blanks, without the
// closing blank; comment lines and lines that come out empty are skipped. So
// "Unit0 ,HDU3  Nothing" reads as "Unit0 ,HDU3 Nothing", and a line that ends
// in blanks keeps one. *headSeparated (when not null) is as readItemLine
// gives it, for splitHeadLine. 0; 261 at the end of the file (also for a last line
// without a line feed), for a joined line over 256 characters, for a
// comment line over its bound, for a line holding a NUL byte among its text
// and for a double quote left open at the line feed; 265 on a read error. On
// a non-zero result line is empty.
int readListLine(TokenCutter &cutter, char *line, bool *headSeparated = nullptr);

// Splits a head line ("QV Name : array1"), held whole in name, at its first
// ':' that is a character of its own: the text before it less its last
// character stays in name, the text after it goes to value (both
// kItemTextSize bytes), less the blank or tab after the ':' where separated
// (the reader's headSeparated) says one separates the value: a value
// written right after the ':' is read whole, and a quoted blank after it
// (':" YES"') is the value's own. Later ':' stay in the value ("Date :
// 2026/01/02 03:04:05 " gives "Date" and "2026/01/02 03:04:05 "). A name
// without ':' is left as it is, and value is cleared.
void splitHeadLine(const TokenCutter &cutter, char *name, char *value, bool separated);

#endif
