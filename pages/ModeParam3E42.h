// Page 3E subpage 42: the read length, which depends on the model.
#ifndef BRELMOX_PAGES_MODEPARAM3E42_H
#define BRELMOX_PAGES_MODEPARAM3E42_H

class Unit;

class ModeParam3E42 {
  public:
    // Body bytes to request: 144 on a QV700H unit (model 4, device type 1),
    // 80 on every other unit, and on no unit.
    static int getPageSize(Unit *unit);
};

#endif
