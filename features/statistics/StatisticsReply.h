// Reading a statistics reply into the StatisticalInformation record: the
// array's counters are unsigned big-endian values of 1, 2 or 4 bytes, stored
// zero-extended into the record's int fields (a 32-bit counter of 2^31 or
// more reads as a negative int).
//
// A field that does not lie wholly inside the reply is not stored: the record
// keeps the 0 it was cleared to, and nothing is read past the reply.
//
//   const statreply::Field<StatisticalDual> kDual[] = {
//       {&StatisticalDual::other_correct, 16, 2}, ...};
//   statreply::storeAll(reply, 0, info->dual[c], kDual);
#ifndef BRELMOX_FEATURES_STATISTICS_STATISTICSREPLY_H
#define BRELMOX_FEATURES_STATISTICS_STATISTICSREPLY_H

#include <cstddef>

#include "core/foundation/Bytes.h"

namespace statreply {

// One field of a record: the member, its offset in the reply (from the start
// of its entry) and its width in bytes (1, 2 or 4).
template <class Rec>
struct Field {
    int Rec::*member;
    int at;
    int width;
};

// The value of width bytes at at, when [at, at + width) lies inside reply.
inline bool read(const Bytes &reply, long long at, int width, int *value) {
    if (at < 0 || width <= 0 || at > reply.getLength() - width)
        return false;
    const int pos = static_cast<int>(at);
    switch (width) {
        case 1:
            *value = reply.get(pos);
            return true;
        case 2:
            *value = reply.getShort(pos);
            return true;
        case 4:
            *value = static_cast<int>(reply.getLong(pos));
            return true;
        default:
            return false;
    }
}

// Stores the value at at into field when the reply covers it.
inline void store(const Bytes &reply, long long at, int width, int &field) {
    int value = 0;
    if (read(reply, at, width, &value))
        field = value;
}

// Every field of fields, each at base + its offset.
template <class Rec, std::size_t N>
void storeAll(const Bytes &reply, long long base, Rec &rec, const Field<Rec> (&fields)[N]) {
    for (const Field<Rec> &f : fields)
        store(reply, base + f.at, f.width, rec.*(f.member));
}

}  // namespace statreply

#endif
