// Parameter-data objects: every block of parameter data exchanged with an
// array (mode pages, diagnostic pages, target status, INQUIRY and REQUEST
// SENSE data) is held in an object of the ParamFormat family.
#ifndef BRELMOX_CORE_PARAM_PARAMFORMAT_H
#define BRELMOX_CORE_PARAM_PARAMFORMAT_H

#include "core/foundation/Bytes.h"
#include "core/param/PageField.h"

// The common object: the whole block as received or built, owned.
class ParamFormat {
  public:
    ParamFormat() : raw(nullptr) {}
    // Takes ownership of data (may be null).
    explicit ParamFormat(Bytes *data) : raw(data) {}
    ParamFormat(const ParamFormat &) = delete;
    ParamFormat &operator=(const ParamFormat &) = delete;

    // Least (mode pages) or actual (diagnostic and SCSI data) size of the block.
    virtual int getSize() const = 0;
    virtual ~ParamFormat();

    Bytes *getBytes() const { return raw; }

    // Gives up ownership of the block: the caller owns it again, the object
    // holds none. Factories use it so that data they were given stays with
    // their caller when building the object fails half-way.
    Bytes *releaseBytes();

  protected:
    // A buffer of length 0: every read of it is outside, every write refused,
    // so one instance serves every page that has no data yet.
    static Bytes &emptyBytes();
    // Replaces the block (the old one is deleted).
    void setRaw(Bytes *data);

    Bytes *raw;
};

// A ParamFormat that carries a page code and knows the microprogram revision
// of the controller that sent it (or that it is built for).
class ParamPG : public ParamFormat {
  public:
    ParamPG();
    // Keeps the first six characters of revision (null: none); the caller's
    // text is not changed. The model type comes from its second character.
    ParamPG(Bytes *data, const char *revision);

    virtual int getPageCode() const = 0;
    virtual int getLength() const = 0;

    // 0 VU350, 1 ZI400, 2 RE500, 3 QV600, 4 QV700, -1 unknown or none.
    int getQVType() const { return qvType; }
    const char *getMicroRevision() const { return revision; }
    // QV700, or a revision whose second character is '4' or higher and whose
    // third character is '5'.
    bool isFibreMode() const;
    bool getbatchTransResult() const { return batchTransResult != 0; }
    void setbatchTransResult(bool on) { batchTransResult = on ? 1 : 0; }

    // Debugging aid: page code, length and size, then a hex dump of up to 256 bytes.
    void printInfo() const;

    // The fields of the page's layout (none for a page without one) and the
    // bytes their offsets count from: the body of a mode page, the data of a
    // diagnostic page. Tests, fuzzing and benchmarks walk every field of
    // every family through these two.
    virtual FieldList fieldList() const { return FieldList{}; }
    virtual const Bytes &fieldBytes() const;

  private:
    char revision[8];
    int qvType;
    int batchTransResult;
};

#endif
