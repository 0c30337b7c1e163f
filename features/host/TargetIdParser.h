// The page layouts of the RE500 target-ID tables, seen through one interface
// so that TargetIdConverter moves a TargetId record to and from any of them:
// the running system's pages 3B and 38 (TargetIdParserSystem), its 128-LU
// page 3E/28 (TargetIdParserSystemEx), and the setup wizard's pages 3E/04
// (TargetIdParserWizard, TargetIdParserWizardRE500) and 3E/29
// (TargetIdParserWizardRE500Ex). A parser borrows its pages; the caller
// deletes the parser before the pages.
#ifndef BRELMOX_FEATURES_HOST_TARGETIDPARSER_H
#define BRELMOX_FEATURES_HOST_TARGETIDPARSER_H

class ModeParam38;
class ModeParam3B;
class ModeParam3E04;
class ModeParam3E04RE500;
class ModeParam3E28;
class ModeParam3E29;

class TargetIdParser {
  public:
    TargetIdParser() = default;
    TargetIdParser(const TargetIdParser &) = delete;
    TargetIdParser &operator=(const TargetIdParser &) = delete;
    virtual ~TargetIdParser() = default;

    // The mode of the table: 0, 64 or 128.
    virtual int getMode() = 0;
    // 16-bit map of the target IDs in use on page port port; -1 when the
    // layout has none.
    virtual int getBitmap(int port) = 0;
    // LU at target ID tid (mode 128).
    virtual int getMulti(int port, int tid) = 0;
    // LU at host LUN h of target ID tid (mode 64).
    virtual int getMapping(int port, int tid, int h) = 0;
    // 0 or an error code.
    virtual int setMode(int mode) = 0;
    virtual int setBitmap(int port, int bits) = 0;
    virtual int setMulti(int port, int tid, int lu) = 0;
    virtual int setMapping(int port, int tid, int h, int lu) = 0;
    // 1 when the layout keeps target-ID maps beside the mapping tables.
    virtual int needBitmap() = 0;
    // The page port of record port port; -1 ends the walk over the ports.
    virtual int portConvert(int port) = 0;
};

// Pages 3B (target-ID maps and one LU per target ID) and 38 (mapping tables
// and their mode bits); either may be absent. The table (0 current, 1
// reserve) is chosen with setReserve, 0 at creation.
class TargetIdParserSystem : public TargetIdParser {
  public:
    // The parser of the model type over the pages (borrowed, may be null).
    // MemoryAllocationError when allocation fails.
    static TargetIdParserSystem *createTargetIdParserSystem(int qvType, ModeParam3B *page3B,
                                                            ModeParam38 *page38);
    TargetIdParserSystem(int qvType, ModeParam3B *page3B, ModeParam38 *page38)
        : qvType(qvType), page3B(page3B), page38(page38) {}

    void setReserve(int t) { table = t; }

    // 64 when page 38 maps the table; else 128 when page 3B's port 0 is in
    // multi mode for it; else 0.
    int getMode() override;
    int getBitmap(int port) override;
    int getMulti(int port, int tid) override;
    int getMapping(int port, int tid, int h) override;
    // 0, 64 and 128 (codes 0, 3, 1 split over both pages); any other 258.
    int setMode(int mode) override;
    int setBitmap(int port, int bits) override;
    int setMulti(int port, int tid, int lu) override;
    int setMapping(int port, int tid, int h, int lu) override;
    int needBitmap() override { return page3B != nullptr ? 1 : 0; }
    // RE500: the port itself; the other models port_convert (ZI400 swaps
    // ports 1 and 2).
    int portConvert(int port) override;

  private:
    int qvType;
    ModeParam3B *page3B;
    ModeParam38 *page38;
    int table = 0;
};

// Page 3E/28 of the 128-LU mode: mapping tables only.
class TargetIdParserSystemEx : public TargetIdParser {
  public:
    static TargetIdParserSystemEx *createTargetIdParserSystemEx(int qvType, ModeParam3E28 *page);
    explicit TargetIdParserSystemEx(ModeParam3E28 *page) : page(page) {}

    void setReserve(int t) { table = t; }

    int getMode() override;  // 64 when the table is mapped, else 0
    int getBitmap(int) override { return -1; }
    int getMulti(int, int) override { return -1; }
    int getMapping(int port, int tid, int h) override;
    int setMode(int mode) override;  // as the system parser's, on one page
    int setBitmap(int, int) override { return 0; }
    int setMulti(int, int, int) override { return -1; }
    int setMapping(int port, int tid, int h, int lu) override;
    int needBitmap() override { return 0; }
    int portConvert(int port) override { return port; }

  private:
    ModeParam3E28 *page;
    int table = 0;
};

// The accessors both setup-wizard pages share (3E/04 and 3E/29, the Page
// classes this template is made for). The mode: 64 when bit 0x40 of the
// configuration byte is set, else 128 when bit 0x80 of the first port's
// configuration byte is, else 0; setMode takes any mode and sets those bits
// in the page body.
template <typename Page>
class TargetIdParserWizardPage : public TargetIdParser {
  public:
    explicit TargetIdParserWizardPage(Page *page) : page(page) {}

    int getMode() override;
    int getBitmap(int port) override;
    int getMulti(int port, int tid) override;
    int getMapping(int port, int tid, int h) override;
    int setMode(int mode) override;
    int setBitmap(int port, int bits) override;
    int setMulti(int port, int tid, int lu) override;
    int setMapping(int port, int tid, int h, int lu) override;
    int needBitmap() override { return 0; }

  protected:
    // The page ports whose configuration byte carries the multi bit.
    virtual int modePorts() const = 0;

    Page *page;
};

extern template class TargetIdParserWizardPage<ModeParam3E04>;
extern template class TargetIdParserWizardPage<ModeParam3E29>;

// The setup wizard's page 3E/04 (generic layout, ports by wz_port_convert of
// the device type).
class TargetIdParserWizard : public TargetIdParserWizardPage<ModeParam3E04> {
  public:
    static TargetIdParserWizard *createTargetIdParserWizard(ModeParam3E04 *page, int deviceType);
    TargetIdParserWizard(ModeParam3E04 *page, int deviceType)
        : TargetIdParserWizardPage(page), deviceType(deviceType) {}

    int portConvert(int port) override;

  protected:
    int modePorts() const override { return 4; }

    int deviceType;
};

// The RE500 layout of page 3E/04: ports unchanged, two of them.
class TargetIdParserWizardRE500 : public TargetIdParserWizard {
  public:
    static TargetIdParserWizardRE500 *createTargetIdParserWizard(ModeParam3E04RE500 *page,
                                                                 int deviceType);
    TargetIdParserWizardRE500(ModeParam3E04RE500 *page, int deviceType);

    int portConvert(int port) override { return port; }

  protected:
    int modePorts() const override { return 2; }
};

// Page 3E/29 of the 128-LU mode: as the RE500 wizard parser.
class TargetIdParserWizardRE500Ex : public TargetIdParserWizardPage<ModeParam3E29> {
  public:
    static TargetIdParserWizardRE500Ex *createTargetIdParserWizard(ModeParam3E29 *page,
                                                                   int deviceType);
    explicit TargetIdParserWizardRE500Ex(ModeParam3E29 *page) : TargetIdParserWizardPage(page) {}

    int portConvert(int port) override { return port; }

  protected:
    int modePorts() const override { return 2; }
};

#endif
