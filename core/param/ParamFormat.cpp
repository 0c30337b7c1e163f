/*
 * Implements the owned-block base and the page base. ParamFormat deletes its block on destruction
 * and on replacement, and can hand the block back. ParamPG copies at most six revision characters
 * into a zeroed array and derives the model type from them.
 */
#include "core/param/ParamFormat.h"

#include <cstdio>
#include <cstring>

#include "core/foundation/ModelTable.h"

ParamFormat::~ParamFormat() {
    delete raw;
}

Bytes *ParamFormat::releaseBytes() {
    Bytes *data = raw;
    raw = nullptr;
    return data;
}

Bytes &ParamFormat::emptyBytes() {
    static Bytes empty(nullptr, 0, false);
    return empty;
}

void ParamFormat::setRaw(Bytes *data) {
    // Setting the block already held must not delete it, or raw would point at freed memory.
    if (data != raw) {
        delete raw;
        raw = data;
    }
}

ParamPG::ParamPG() : revision{}, qvType(-1), batchTransResult(0) {}

ParamPG::ParamPG(Bytes *data, const char *text)
    : ParamFormat(data), revision{}, qvType(-1), batchTransResult(0) {
    if (text != nullptr) {
        // At most six characters: the page never reads past the caller's text.
        for (int i = 0; i < 6 && text[i] != '\0'; ++i) {
            revision[i] = text[i];
        }
        qvType = microToQVType(revision);
    }
}

bool ParamPG::isFibreMode() const {
    // Characters beyond those copied stay 0, so a revision shorter than three characters always
    // fails the character test.
    return qvType == 4 || (revision[1] >= '4' && revision[2] == '5');
}

const Bytes &ParamPG::fieldBytes() const {
    return raw != nullptr ? *raw : emptyBytes();
}

void ParamPG::printInfo() const {
    int length = getLength();
    int size = getSize();
    std::printf("param: pg = 0x%02x, length = 0x%02x(%d), size = 0x%02x(%d)\n", getPageCode(),
                length, length, size, size);
    if (raw != nullptr) {
        raw->printBytes(256);
    }
}
