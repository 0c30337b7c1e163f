// Installed parts of a model profile's page 33 (ProfileOptions::installedParts): power
// supplies, fans and enclosure controllers of each installed drive unit, the back-end
// loops, the cache modules of the controllers present, host connectors, batteries and
// battery backup in good order. Placed by hand from the page-33 layouts, like the rest of
// the profiles.
#ifndef BRELMOX_SIM_PROFILEPARTS_H
#define BRELMOX_SIM_PROFILEPARTS_H

#include "sim/ArraySim.h"

namespace arraysim {

struct PartsShape {
    int generation = 4;          // 2 RE500, 3 QV600, 4 QV700 (others: nothing written)
    int deviceType = 0;          // the byte the page reports
    bool hLayout = false;        // QV600H page layout
    int variant = 0;             // QV700: 0 M, 1 H, 2 S, 3 XS
    bool dual = true;            // controller 1 present
    int driveUnits = 2;          // installed drive units
    int portsPerController = 2;  // QV700 host ports
};

// Writes the parts into the body being built (body offsets). On QV600 and QV700 the
// page's cache-slot maximum is set to the cache modules one controller holds.
void writeInstalledParts(PageBuilder &b, const PartsShape &shape);

}  // namespace arraysim

#endif  // BRELMOX_SIM_PROFILEPARTS_H
