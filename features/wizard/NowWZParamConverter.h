// The current wizard settings of a RE500 controller (page 3E/18): per port
// the host-connection mode, option words 2 and 3, the second-HP-mode flag,
// the controller name and, on a write, the FD-backup request, moved between
// the page and a NowWZParameter record.
//
// Ports 0 up to the unit's port count, at most the record's two, are walked.
// A field outside the page the array sent reads -1 (a mode byte outside gives
// mode -1, texts read empty); a write that reaches such a field ends with
// 0x40000 and nothing is sent; so does a page of another class than the
// RE500 layout.
#ifndef BRELMOX_FEATURES_WIZARD_NOWWZPARAMCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_NOWWZPARAMCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class NowWZParamConverter : public StructConverter {
  public:
    // The caller's record, not owned; the caller deletes the converter after
    // the sense or select.
    explicit NowWZParamConverter(NowWZParameter *record) : nowWZParameter(record) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x18; }
    int getLUN(int) override { return 0; }

    // Clears the record and fills it from the page; 0.
    int paramToStruct(ParamPG **pages) override;
    // Writes modes, option words, name mode, front name and FD backup into
    // the page as received; stops at the first failing setter and returns
    // its code (0x40000 for a field outside the page).
    int structToParam(ParamPG **pages) override;

    // The mode code of an option-1 byte: its highest bit of 0x80, 0x40, 0x20,
    // 0x10, 0x08 gives 16, 24, 4, 2, 1; none of them 0; -1 (outside) -1.
    static int modeOfOption1(int byte);
    // The option-1 byte of a mode code (0, 16, 24, 4, 2, 1), -1 for any
    // other code (the byte is left as it is).
    static int option1OfMode(int mode);

  private:
    int portsWalked() const;

    NowWZParameter *nowWZParameter;
};

#endif
