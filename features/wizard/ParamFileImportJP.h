// The Japanese system-parameter list reader: the English reader's steps,
// items, conditions, patterns and codes over the Japanese labels and words of
// the shared text table, compared as EUC-JP bytes. The title, the head names
// and the texts the table does not hold stay English.
#ifndef BRELMOX_FEATURES_WIZARD_PARAMFILEIMPORTJP_H
#define BRELMOX_FEATURES_WIZARD_PARAMFILEIMPORTJP_H

#include "features/common/ParamFileImport.h"

class ParamFileImportJP : public ParamFileImport {
  public:
    ParamFileImportJP() = default;

  protected:
    int textLanguage() const override { return kSysParamJapanese; }
};

#endif
