// The six model-specific values that a converter gives for one page
// (getProper_1 .. getProper_6); the transfer driver puts them into the vendor
// command block of QV700 page-3E commands.
#ifndef BRELMOX_CORE_PARAM_PROPERINFO_H
#define BRELMOX_CORE_PARAM_PROPERINFO_H

struct ProperInfo {
    int proper1;
    int proper2;
    int proper3;
    int proper4;
    int proper5;
    int proper6;
};

#endif
