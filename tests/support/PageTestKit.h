// The names the page-driven test folders share (remote copy, snapshot, LU
// operations, unified LUs, LU guard, maintenance): the
// page-byte builders, the log-line builders and the model variants, in one
// namespace each folder's page header takes in with a using-directive.
//
//   namespace remotecopytest {
//   using namespace testsupport::pagekit;
//   }
#ifndef BRELMOX_TESTS_SUPPORT_PAGETESTKIT_H
#define BRELMOX_TESTS_SUPPORT_PAGETESTKIT_H

#include "tests/support/VolumeArray.h"

namespace testsupport {
namespace pagekit {

using arraysim::hex;
using testsupport::be;
using testsupport::Bytes;
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::functionBitsOff;
using testsupport::Patch;
using testsupport::patched;
using testsupport::vendorBody;
using testsupport::VolumeVariant;
using testsupport::word;
namespace variants = testsupport::volumes;

// The vendor page whose subpages the copy functions read and write.
constexpr int kVendorPage = 0x3E;

}  // namespace pagekit
}  // namespace testsupport

#endif
