// A test record with a field of every kind, declared for the kit.
#ifndef BRELMOX_TESTS_BRIDGEKIT_KITRECORDS_H
#define BRELMOX_TESTS_BRIDGEKIT_KITRECORDS_H

#include "bridge/kit/Declare.h"

namespace kitdecl {

// Two C records, Sub and Every, for KitDeclareTest. Every holds one field of each kind the kit
// supports and a nested Sub, and both are registered with BRELMOXJ_RECORD_OF. The field lists name
// the members in struct order, and Every's name field is exported as displayName.
struct Sub {
    int id;
    char tag[6];
};

struct Every {
    int i32;
    unsigned int u32;
    short s16;
    unsigned short u16;
    signed char s8;
    unsigned char u8;
    double pct;
    char text[8];
    char name[8];
    char block[16];
    char small[4];
    int ints[3];
    int ints2[2][3];
    int ints3[2][2][2];
    char bytes2[2][3];
    char bytes3[2][2][2];
    // Here texts are three texts of six bytes each. The kit declares this as rank 2 with dims 3
    // and 6, mapped to a Java String array.
    char texts[3][6];
    Sub sub;
    Sub subs[3];
    Sub subs2[2][2];
};

} // namespace kitdecl

// clang-format off
BRELMOXJ_RECORD_OF(KitDeclSub, kitdecl::Sub, AtOnce,
    BJ(I32, id), BJ(Text, tag))
BRELMOXJ_RECORD_OF(KitDeclEvery, kitdecl::Every, NotExamined,
    BJ(I32, i32), BJ(U32, u32), BJ(S16, s16), BJ(U16, u16), BJ(S8, s8), BJ(U8, u8), BJ(Hundredths, pct),
    BJ(Text, text), BJ_AS(NameText, name, "displayName"), BJ(Block, block), BJ(SmallInts, small),
    BJ(Ints, ints), BJ(Ints, ints2), BJ(Ints, ints3), BJ(ByteTable, bytes2), BJ(ByteTable, bytes3),
    BJ(TextTable, texts), BJ_SUB(Nested, sub, KitDeclSub), BJ_SUB(Records, subs, KitDeclSub),
    BJ_SUB(Records, subs2, KitDeclSub))
// clang-format on

#endif // BRELMOX_TESTS_BRIDGEKIT_KITRECORDS_H
