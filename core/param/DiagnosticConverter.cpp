/*
 * Supplies the converters' defaults: logical unit 0, one piece, the same send page for every
 * piece, and the stored revision with the model type derived from it.
 */
#include "core/param/DiagnosticConverter.h"

#include "core/unit/Unit.h"

DiagnosticConverter::DiagnosticConverter(int page) : pageCode(page), qvType(-1), revision{} {}

int DiagnosticConverter::getLUN() {
    return 0;
}

void DiagnosticConverter::setMicro(const char *text) {
    int n = 0;
    for (; text != nullptr && n < 8 && text[n] != '\0'; ++n) {
        revision[n] = text[n];
    }
    // Pads through index 8, so revision is always terminated.
    for (; n < 9; ++n) {
        revision[n] = '\0';
    }
    // Revisions before QV700 have six significant characters.
    if (revision[1] < '7') {
        revision[6] = '\0';
        revision[7] = '\0';
    }
    qvType = microToQVType(revision);
}

DiagParam *DiagnosticConverter::getSendDiag(int) {
    return getSendDiag();
}

int DiagnosticConverter::getSeparateCount() {
    return 1;
}
