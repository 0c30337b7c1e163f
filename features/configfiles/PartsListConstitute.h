// The drive and parts list of a QV700 array: the drives (as in the
// RAID-group/LU list) and every replaceable part with its state.
//
//   std::unique_ptr<ConstituteOutput> w(RGConstitute::createPartsList(unit));
//   rc = fileframe::exportWithBackup(*w, name, session, path);
#ifndef BRELMOX_FEATURES_CONFIGFILES_PARTSLISTCONSTITUTE_H
#define BRELMOX_FEATURES_CONFIGFILES_PARTSLISTCONSTITUTE_H

#include <memory>

#include "brelmox/remotecopy.h"
#include "features/configfiles/RGConstitute.h"

class PartsListConstituteQV700 : public RGConstituteQV700 {
  public:
    using ConstituteOutput::outputFile;

    static PartsListConstituteQV700 *create(Unit *unit);
    // withControllerUnit: the H model's layout (below).
    explicit PartsListConstituteQV700(bool withControllerUnit = false);
    ~PartsListConstituteQV700() override;

  protected:
    int outputHeader() override;
    // Unit information, drive status and information, remote paths; then
    // the sections. 0 or the first failing read's code ("no remote path"
    // leaves the remote-path section out).
    int outputFile() override;

    // The fan, AC, enclosure and unit sections; with a controller unit its
    // entries come first and the drive units are numbered after it.
    int outputFanInformation();
    int outputACInformation();
    int outputEnclosureInformation();
    int outputUnitInformation();

    int outputControllerInformation();
    int outputCacheInformation();
    int outputBatteryBackupInformation();
    int outputBatteryInformation();
    int outputHostConnectorInformation();
    int outputLoopInformation();
    int outputRemotePathInformation();
    int outputNNCInformation();

    // "<title>\n<columns>\n" and the section end "\n-- End\n\n".
    void sectionStart(const char *title, const char *columns);
    void sectionEnd();
    bool dual() const;

    std::unique_ptr<RvrfSrcInfo> remote;
    bool remoteRead = false;
    const bool controllerUnit;
    // The units the controller unit takes before the drive units' numbers.
    int ctuUnits() const { return controllerUnit ? 1 : 0; }

  private:
    void outputPlainNode(int n, const NNCPartsStatus &node);
    void outputExtendedNode(int n, const NNCPartsStatus &node);
};

// The H model: the controller unit (CTU) owns fan, power and enclosure
// entries 0 and 1 and heads the unit list.
class PartsListConstituteQV700H : public PartsListConstituteQV700 {
  public:
    static PartsListConstituteQV700H *create(Unit *unit);
    PartsListConstituteQV700H();
};

#endif
