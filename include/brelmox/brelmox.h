/* libbrelmox: management of two-controller disk arrays. Umbrella header. */
#ifndef BRELMOX_H
#define BRELMOX_H

#include "brelmox/api.h"
#include "brelmox/admin.h"
#include "brelmox/allinfo.h"
#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "brelmox/fibre.h"
#include "brelmox/firmware.h"
#include "brelmox/foundation.h"
#include "brelmox/host.h"
#include "brelmox/hostparams.h"
#include "brelmox/log.h"
#include "brelmox/luguard.h"
#include "brelmox/maintenance.h"
#include "brelmox/nas.h"
#include "brelmox/performance.h"
#include "brelmox/rawpage.h"
#include "brelmox/remotecopy.h"
#include "brelmox/snapshot.h"
#include "brelmox/statistics.h"
#include "brelmox/status.h"
#include "brelmox/text.h"
#include "brelmox/unified.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"
#include "brelmox/wizard.h"

#endif /* BRELMOX_H */
