// What the volume tests add to the shared simulated-array fixture: the model
// variants the volume functions serve, page-33 limits, pages stored from
// their byte tables (mode pages and QV700 vendor pages under their request
// qualifiers), the CDBs each controller received, the bodies of the mode
// selects, and the API log without its dates.
//
//   class RaidGroupTest : public testsupport::VolumeArrayTest {};
//   TEST_F(RaidGroupTest, X) {
//       startVariant(testsupport::volumes::kQV600H);   // "array1" registered
//       putPage(0x3A, pageBody(0x3A, 1456, {{4, hex("80 05")}}));
//       forgetLog();
//       EXPECT_EQ(QV_RaidGroupDelete("array1", nullptr, 0), 0);
//       EXPECT_EQ(lastSelectedBody(0x3A)[4], 0xE0);
//       EXPECT_EQ(newLogLines().back(), exitLine("QV_RaidGroupDelete", 0));
//   }
#ifndef BRELMOX_TESTS_SUPPORT_VOLUMEARRAY_H
#define BRELMOX_TESTS_SUPPORT_VOLUMEARRAY_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"

namespace testsupport {

// ---- Model variants ----

struct VolumeVariant {
    const char *label;     // names the variant in failure messages
    const char *model;     // simulator model name
    int deviceType;        // device type the page 33 reports (-1: the model's own)
    const char *revision;  // revision of both controllers ("": the model's own)
};

namespace volumes {
inline const VolumeVariant kRE500 = {"RE500", "RE500", -1, ""};
inline const VolumeVariant kRE500Type1 = {"RE500 device type 1", "RE500", 1, ""};
// The 128-LU mode of RE500: a revision that begins with '3'.
inline const VolumeVariant kRE500LU128 = {"RE500 128-LU", "RE500", -1, "355M/A"};
inline const VolumeVariant kQV600 = {"QV600", "QV600", -1, ""};
inline const VolumeVariant kQV600H = {"QV600H", "QV600H", -1, ""};
inline const VolumeVariant kQV600S = {"QV600 device type 2", "QV600", 2, ""};
inline const VolumeVariant kQV600AT = {"QV600 device type 4", "QV600", 4, ""};
inline const VolumeVariant kQV700 = {"QV700", "QV700", -1, ""};
inline const VolumeVariant kQV700H = {"QV700H", "QV700H", -1, ""};
inline const VolumeVariant kQV700S = {"QV700S", "QV700S", -1, ""};
inline const VolumeVariant kQV700XS = {"QV700XS", "QV700XS", -1, ""};
}  // namespace volumes

// ---- Page-33 fields ----

using Page33Field = arraysim::ProfileOptions::Field;

// Bytes (hex text) at a page-33 body offset, on every controller (ctl -1).
Page33Field page33At(std::size_t offset, const std::string &hexBytes, int ctl = -1);
// QV700 limits: RAID groups (body 204, 16 bits); drive units and HDUs per
// unit (188, 189); drives per parity group of RAID 0, 1, 1+0, 5, 6 as
// {min, max} pairs (208-217).
Page33Field qv700MaxRaidGroups(int groups);
Page33Field qv700DriveUnits(int units, int hdus);
struct RaidLimits {
    int raid0[2];
    int raid1[2];
    int raid10[2];
    int raid5[2];
    int raid6[2];
};
Page33Field qv700RaidLimits(const RaidLimits &limits);

// QV700 limits a test announces, as many as it likes (more than any record
// holds): drive units 188 and drives per unit 189, ports per controller 191,
// back-end paths 197 and loops 198, RAID groups 204 (16-bit), LUs 224
// (16-bit), cache partitions 232. The QV600 family reports none of these on
// page 33 (its unit takes them from the model).
struct QV700Limits {
    int driveUnits;
    int drivesPerUnit;
    int ports;
    int paths;
    int loops;
    int raidGroups;
    int lus;
    int partitions;
};
std::vector<Page33Field> limitFields(const QV700Limits &limits);

// A QV700 function-revision bitmap (ProfileOptions::functionRevision) with
// every bit on but the bits listed (byte, mask).
struct FunctionBit {
    int byte;
    std::uint8_t bits;
};
arraysim::Bytes functionBitsOff(std::initializer_list<FunctionBit> off);

// ---- Page bodies (body byte 0 = page code) ----

using arraysim::Bytes;

// Bytes placed at a body offset.
struct Patch {
    std::size_t offset;
    Bytes bytes;
};
// body with the patches applied (a patch beyond the body fails the test).
Bytes patched(Bytes body, std::initializer_list<Patch> patches);
// A zero group-2 body of size bytes: page code, 16-bit page length (size - 3).
Bytes pageBody(int page, std::size_t size, std::initializer_list<Patch> patches = {});
// The same for page 3E subpage: subpage code at 3.
Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {});
// Big-endian bytes of v, width 1 to 4.
Bytes be(std::uint32_t v, int width);

// ---- API-log lines ----

// "0x%08X" of an argument word.
std::string word(const void *p);
std::string word(int v);
std::string word(unsigned int v);
// The lines apilogPut, apilogExit and apiErrorPut write, without the date.
std::string entryLine(const std::string &fn, const std::vector<std::string> &words);
std::string exitLine(const std::string &fn, int result);
std::string errorLine(int code, const std::string &message);

// ---- The fixture ----

using Qualifiers = std::array<std::uint8_t, 6>;

class VolumeArrayTest : public SimArrayTest {
  protected:
    VolumeArrayTest();

    // Starts an array of the variant (options: limits, function bits, ...;
    // its model, device type and revision come from the variant), registers
    // it as "array1" (again after a restart) and forgets what that sent.
    // Transfers are not retried, so a refused exchange shows at once.
    void startVariant(const VolumeVariant &v, arraysim::ProfileOptions options = {},
                      bool dual = true);
    const VolumeVariant &variant() const { return variant_; }
    // The controllers announce 32-bit lengths (QV700 pages over 64 KiB) and,
    // with session, take the caller's session block after each CDB.
    void announceFunctions(bool longLengths, bool session);
    // The session blocks that came with the commands of both controllers
    // (one per command that carried one).
    std::vector<Bytes> sessions() const;
    // A unit of the registered array after its microprogram check.
    std::unique_ptr<Unit> checkedUnit();

    // Stores a group-2 page (LUN 0) with the body given.
    void putPage(int page, const Bytes &body, int subpage = 0);
    // Stores a QV700 vendor page of 3E under the request qualifiers (CDB
    // bytes 4 to 9); a read with other qualifiers finds no page.
    void putVendorPage(int subpage, const Qualifiers &qualifiers, const Bytes &body);
    // The body the array holds now (empty: none).
    Bytes storedBody(int page, int subpage = 0) const;

    // The CDBs controller ctl received, in order; both controllers (0, then 1).
    std::vector<Bytes> cdbs(int ctl) const;
    std::vector<Bytes> cdbs() const;
    // The CDBs of the reads (MODE SENSE and QV700 vendor reads) of a page;
    // subpage -1: any.
    std::vector<Bytes> readCdbs(int page, int subpage = -1) const;
    // Bodies (header removed) of the mode selects of a page, on both
    // controllers; the last of them (empty: none); selects of any page.
    std::vector<Bytes> selectedBodies(int page, int subpage = 0) const;
    Bytes lastSelectedBody(int page, int subpage = 0) const;
    std::size_t selectCount() const;

    // The API-log lines without their dates; those written after the last
    // forgetLog (startVariant forgets too).
    std::vector<std::string> logLines() const;
    void forgetLog();
    std::vector<std::string> newLogLines() const;
    // The new lines between the entry and the exit line of a call.
    std::vector<std::string> newInnerLines() const;

  private:
    VolumeVariant variant_ = volumes::kQV700;
    std::size_t skip_ = 0;
};

}  // namespace testsupport

#endif
