// Bytes: the one byte container of the library. Pages, diagnostic blocks,
// command blocks and controller frames all travel in a Bytes. Multi-byte
// accessors are big-endian; every accessor is bounds-checked and reports a
// refused access by returning -1 without touching anything.
#ifndef BRELMOX_CORE_FOUNDATION_BYTES_H
#define BRELMOX_CORE_FOUNDATION_BYTES_H

class Bytes {
public:
    explicit Bytes(int n);
    Bytes(unsigned char *data, int n, bool owned);
    ~Bytes();
    Bytes(const Bytes &) = delete;
    Bytes &operator=(const Bytes &) = delete;

    static Bytes *createBytes(int n);
    static Bytes *createBytes(unsigned char *data, int n, bool owned);

    int getLength() const { return length; }
    unsigned char *getBytes() const { return data; }

    int get(int pos) const;
    int operator[](int pos) const { return get(pos); }
    int set(int pos, unsigned char b);
    int getShort(int pos) const;
    int setShort(int pos, int v);
    unsigned int getLong(int pos) const;
    int setLong(int pos, unsigned int v);
    // The n bytes at pos as one big-endian number; -1 outside the data.
    // Inline: page fields read it for every entry of a list.
    int getNByte(int pos, int n) const {
        if (!inRange(pos, n)) {
            return -1;
        }
        unsigned int v = 0;
        for (int i = 0; i < n; ++i) {
            v = (v << 8) + data[pos + i];
        }
        return static_cast<int>(v);
    }
    int setNByte(int pos, int n, int v);
    int getNByte(int pos, int n, char *dst) const;
    int setNByte(int pos, int n, const char *src);
    int getString(int pos, int size, char *dst) const;
    int setString(int pos, int size, const char *src);
    int fillBytes(int pos, const Bytes *src);
    int copyBytes(unsigned char *dst, int n, int from) const;
    Bytes *getRange(int pos, int n) const;
    Bytes *clone() const;
    int getMaskByte(int pos, int mask) const;
    int setMaskByte(int pos, int mask, int v);
    int setMaskShort(int pos, int mask, int v);
    int setMaskLong(int pos, int mask, int v);
    void printBytes(int limit) const;

private:
    // True when [pos, pos + n) lies inside the buffer (overflow-safe).
    bool inRange(int pos, int n) const { return pos >= 0 && n >= 0 && n <= length - pos; }

    unsigned char *data;
    int length;
    bool owned;
};

Bytes *createBytes(int n);
Bytes *createBytes(unsigned char *data, int n, bool owned);

#endif
