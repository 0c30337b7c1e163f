// HostGroupSecurityConverter against the simulated array: the switch byte of
// each port on page 3E/81 (QV600 family: body 19 + 32,800 c + 16,400 p) and
// page 3E/83 (QV700: 147 + 20,512 c + 10,256 p; QV700H: 275 + 41,024 c +
// 10,256 p), read and written with the previous settings.
#include <cstring>
#include <memory>
#include <string>

#include "features/host/HostGroupSecurityConverter.h"
#include "tests/host/HostArray.h"

namespace {

using namespace hosttest;
using hosttest::Bytes;  // not the library's ::Bytes

constexpr int kWWNSecurity = 0x81;
constexpr int kFibrePorts = 0x83;

HGSecyrityInformation filled(unsigned char v) {
    HGSecyrityInformation r;
    std::memset(&r, v, sizeof r);
    return r;
}

std::string hexOf(const HGSecyrityInformation &r) {
    return toHex(Bytes(reinterpret_cast<const unsigned char *>(&r),
                       reinterpret_cast<const unsigned char *>(&r) + sizeof r));
}

using HostGroupSecurityTest = HostArrayTest;

// QV600 (two ports): a write changes ports 0 and 1 of both controllers,
// never settings[c][2..3]; the previous record gets ports 0 and 1 only. The
// read zeroes the record first.
TEST_F(HostGroupSecurityTest, QV600WritesItsTwoPorts) {
    start("QV600", "", {}, true, "BatchTransMode(ModeSelSns)=0\n");
    const std::size_t size = 65616;
    // Switches (0,0) 0, (0,1) 1, (1,0) 1, (1,1) 0; the LUN-security byte
    // beside each (pi + 16) set to show it is kept.
    const Bytes before = vendorBody(kWWNSecurity, size,
                                    {{16, hex("01 05 02 00")},
                                     {16416, hex("01 05 02 01")},
                                     {32816, hex("01 05 02 01")},
                                     {49216, hex("01 05 02 00")}},
                                    true);
    putPage(kWWNSecurity, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_EQ(unit->getMaxPort(), 2);

    HGSecyrityInformation settings = filled(0);
    settings.security[0][0] = 1;
    settings.security[0][1] = 0;
    settings.security[1][0] = 1;
    settings.security[1][1] = 1;
    settings.security[0][2] = settings.security[0][3] = 1;  // beyond the ports
    settings.security[1][2] = settings.security[1][3] = 1;
    HGSecyrityInformation previous = filled(0xEE);
    std::unique_ptr<HostGroupSecurityConverter> writer(HostGroupSecurityConverter::create(
        unit.get(), &settings, &previous, HostGroupSecurityConverter::kWrite));
    ASSERT_NE(dynamic_cast<HostGroupSecurityConverterQV600 *>(writer.get()), nullptr);
    EXPECT_EQ(writer->getExtCode(0), 0x81);
    ASSERT_EQ(unit->modeSelect(writer.get(), -1), 0);
    EXPECT_EQ(hexOf(previous), "EE 00 01 EE EE 01 00 EE EE");
    EXPECT_EQ(
        storedBody(kWWNSecurity),
        patched(before,
                {{19, hex("01")}, {16419, hex("00")}, {32819, hex("01")}, {49219, hex("01")}}));

    HGSecyrityInformation read = filled(0xAA);
    std::unique_ptr<HostGroupSecurityConverter> reader(HostGroupSecurityConverter::create(
        unit.get(), &read, nullptr, HostGroupSecurityConverter::kRead));
    ASSERT_EQ(unit->modeSense(reader.get(), -1), 0);
    EXPECT_EQ(hexOf(read), "00 01 00 00 00 01 01 00 00");
}

// QV700 on a single-controller unit: controller 1's switches are read and
// written too.
TEST_F(HostGroupSecurityTest, QV700SingleControllerWritesBothControllers) {
    start("QV700", "", {}, /*dual=*/false);
    const Bytes before = vendorBody(kFibrePorts, 43424,
                                    {{144, hex("00 03 00 01")},
                                     {10403, hex("00")},
                                     {20659, hex("01")},
                                     {30912, hex("00 02 00 00")}});
    putPage(kFibrePorts, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    HGSecyrityInformation settings = filled(0);
    settings.security[0][0] = 0;
    settings.security[0][1] = 1;
    settings.security[1][0] = 0;
    settings.security[1][1] = 1;
    HGSecyrityInformation previous = filled(0xEE);
    std::unique_ptr<HostGroupSecurityConverter> writer(HostGroupSecurityConverter::create(
        unit.get(), &settings, &previous, HostGroupSecurityConverter::kWrite));
    ASSERT_NE(dynamic_cast<HostGroupSecurityConverterQV700 *>(writer.get()), nullptr);
    EXPECT_EQ(dynamic_cast<HostGroupSecurityConverterQV700H *>(writer.get()), nullptr);
    EXPECT_EQ(writer->getExtCode(0), 0x83);
    ASSERT_EQ(unit->modeSelect(writer.get(), -1), 0);
    EXPECT_EQ(hexOf(previous), "EE 01 00 EE EE 01 00 EE EE");
    EXPECT_EQ(
        storedBody(kFibrePorts),
        patched(before,
                {{147, hex("00")}, {10403, hex("01")}, {20659, hex("00")}, {30915, hex("01")}}));
}

// QV700H (four ports, a page over 64 KiB): settings equal to the array's
// rewrite the page unchanged and come back as the previous settings.
TEST_F(HostGroupSecurityTest, QV700HUnchangedSettings) {
    start("QV700H", "", {}, true, "", /*longLengths=*/true);
    Bytes before = vendorBody(kFibrePorts, 86816);
    HGSecyrityInformation settings = filled(0);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            const unsigned char v = (c + p) % 2;
            settings.security[c][p] = v;
            before = patched(before, {{275 + 41024u * c + 10256u * p, Bytes{v}}});
        }
    }
    putPage(kFibrePorts, before);
    std::unique_ptr<Unit> unit = checkedUnit();
    HGSecyrityInformation previous = filled(0);
    std::unique_ptr<HostGroupSecurityConverter> writer(HostGroupSecurityConverter::create(
        unit.get(), &settings, &previous, HostGroupSecurityConverter::kWrite));
    ASSERT_NE(dynamic_cast<HostGroupSecurityConverterQV700H *>(writer.get()), nullptr);
    ASSERT_EQ(unit->modeSelect(writer.get(), -1), 0);
    EXPECT_EQ(writes(kFibrePorts), 1u);
    EXPECT_EQ(hexOf(previous), hexOf(settings));
    EXPECT_EQ(storedBody(kFibrePorts), before);
}

}  // namespace
