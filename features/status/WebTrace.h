// The collection of one web-trace part through page F8, for QV_GetWebTrace
// and its tests.
#ifndef BRELMOX_FEATURES_STATUS_WEBTRACE_H
#define BRELMOX_FEATURES_STATUS_WEBTRACE_H

class Unit;

// Collects the part of kind (27 the common part, 28 a controller's) of
// controller controller in F8 pieces (32,000 bytes over LAN; 1,024 bytes
// with a 2-second pause between pieces on the serial line), appending the
// data of each reply to buffer. 1394 when the data exceeds capacity bytes or
// a piece with data comes after as many pieces as capacity holds full ones
// (so a part ends within that many exchanges and one closing piece, however
// little each piece carries); 0x40000 for a short reply or an empty piece
// that says more follows; or a transfer code.
int getWebTrace(Unit *unit, int kind, int controller, char *buffer, int capacity);
// getWebTrace again from piece 0 while the communication tuning retries its
// code, at most its retry count of times.
int getWebTrace_retry(Unit *unit, int kind, int controller, char *buffer, int capacity);

#endif
