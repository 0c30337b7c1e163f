// Editing of the raw web-trace areas into texts. A raw area holds either a
// message list (messages of L bytes one after another, ended by a message of
// blanks and NULs only) or a message ring (a header of four big-endian 32-bit
// words: start index, slots, L, messages stored; then the slots of L bytes).
// Each message becomes one line: its bytes up to the first NUL, blanks from
// there to L characters, then "\n"; the text ends with a NUL.
//
// The texts have fixed areas: a text keeps as many whole lines as fit its
// area together with the NUL, and drops the rest.
#ifndef BRELMOX_FEATURES_STATUS_WEBTRACEEDIT_H
#define BRELMOX_FEATURES_STATUS_WEBTRACEEDIT_H

#include "brelmox/status.h"

class Unit;

namespace webtrace {

// Longest message of a ring (the work line).
constexpr int kMaxMessageLength = 256;
// Ring header: four 32-bit words.
constexpr int kRingHeader = 16;

struct RingHeader {
    unsigned int start;     // the first message edited lies in the slot before it
    unsigned int slots;     // number of slots
    unsigned int length;    // message length L
    unsigned int messages;  // messages stored
};

}  // namespace webtrace

// The four header words of the ring at raw (rawSize bytes; words outside it
// read 0).
void getMsgHeader(const char *raw, int rawSize, unsigned int *start, unsigned int *slots,
                  unsigned int *length, unsigned int *messages);
// Edits the message list of raw (rawSize bytes, messages of L bytes: only
// whole messages inside it) into text (textSize bytes) and stores the number
// of characters in *length.
void editMessage(const char *raw, int rawSize, int L, char *text, int textSize, int *length);
// Edits the ring of raw: M messages from the slot before the start index
// backwards, wrapping from slot 0 to the last slot. No messages gives an
// empty text. 1394 ("The acquired page length is inaccurate", text empty)
// for a header that does not describe a ring inside raw (L of 1-256, at
// least one slot, 16 + slots x L within rawSize, M and the start index at
// most the number of slots); else 0.
int editMessage2(const char *raw, int rawSize, char *text, int textSize, int *length);
// The three texts of info from the raw areas of work: the common part as a
// ring on QV700, QV600H and QV600AT, else as a list; the controllers' parts
// as lists; L 80 on RE500, 128 on the other models. 0 or 1394.
int editWebTrace(Unit *unit, const WebTrace *work, WebTrace *info);

#endif
