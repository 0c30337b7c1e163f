#include "core/param/PageField.h"

#include "core/foundation/IPv4.h"

int readField(const Bytes &b, const PageField &f, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    int v = b.getNByte(f.at(i, j), f.width);
    v = shiftRight(v, f.shift);
    if (f.mask != 0) {
        v &= f.mask;
    }
    return v;
}

int writeField(Bytes &b, const PageField &f, int v, int i, int j) {
    if (!f.present()) {
        return -1;
    }
    int pos = f.at(i, j);
    if (f.mask == 0) {
        return b.setNByte(pos, f.width, v);
    }
    int shift = (f.shift > 0 && f.shift < 31) ? f.shift : 0;
    int mask = f.mask << shift;
    int value = static_cast<int>(static_cast<unsigned int>(v) << shift);
    switch (f.width) {
        case 1:
            return b.setMaskByte(pos, mask, value);
        case 2:
            return b.setMaskShort(pos, mask, value);
        case 4:
            return b.setMaskLong(pos, mask, value);
        case 3: {
            int old = b.getNByte(pos, 3);  // never negative inside the data
            if (old < 0) {
                return -1;
            }
            return b.setNByte(pos, 3, (value & mask) | (old & ~mask));
        }
        default:
            return -1;
    }
}

int readBit(const Bytes &b, const PageField &f, int bit, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    return bitOf(b.getNByte(f.at(i, j), f.width), bit);
}

int readText(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    return b.getString(f.at(i, j), f.width + 1, buf);
}

int writeText(Bytes &b, const PageField &f, const char *src, int i, int j) {
    if (!f.present()) {
        return -1;
    }
    int pos = f.at(i, j);
    if (pos < 0 || pos >= b.getLength()) {
        return -1;
    }
    return b.setString(pos, f.width + 1, src);
}

int readBlock(const Bytes &b, const PageField &f, void *buf, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    return b.getNByte(f.at(i, j), f.width, static_cast<char *>(buf));
}

int readAddress(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    buf[0] = '\0';
    if (!f.present()) {
        return f.absent;
    }
    int pos = f.at(i, j);
    if (pos < 0 || pos > b.getLength() - 4) {
        return -1;
    }
    return addressToDotNotation(b.getLong(pos), buf);
}

int writeAddress(Bytes &b, const PageField &f, const char *text, int i, int j) {
    if (!f.present() || text == nullptr) {
        return -1;
    }
    int err = 0;
    unsigned long address = dotNotationToAddress(text, &err);
    if (err != 0) {
        return -1;
    }
    return b.setLong(f.at(i, j), static_cast<unsigned int>(address));
}
