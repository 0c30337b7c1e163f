package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.CreateRaidGroup;
import plenvor.str.diskarray.DiskArrayUtilityJNI;

/**
 * Run by jvm.LackingClasses with a brelmoxj.jar that has no RgDriveInfo and no
 * LuFormatStatus class, a CreateRgDrive without hdu_no, a LANInformation without
 * lan_connect, a PlatFormID whose name array holds 30 bytes, and a
 * StatisticalDriveError_LimitInfo without limit_drive_port.
 */
public final class LackingClassesCheck {
    private LackingClassesCheck() {}

    public static void testResultWithAMissingClassIs2817() throws Exception {
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetRaidGroupInformation(UNIT, session()), "no RgDriveInfo"),
           "RaidGroupInformation without its drive class");
        eq(1, Fake.calls("QV_GetRaidGroupInformation"), "called before the build");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testInputLackingAFieldIsNotSent() throws Exception {
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_CreateRaidGroup(UNIT, session(), new CreateRaidGroup()), "no hdu_no"),
           "CreateRgDrive without hdu_no");
        eq(0, Fake.calls("QV_CreateRaidGroup"), "not called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testFormatStatusListLeavesTheClassNotFoundPending() throws Exception {
        Throwable t = null;
        Object list = null;
        try {
            list = DiskArrayUtilityJNI.QV_LogicalUnitFormatStatusList(UNIT);
        } catch (Throwable e) {
            t = e;
        }
        ok(list == null, "no list");
        ok(t instanceof ClassNotFoundException || t instanceof NoClassDefFoundError, "the class-not-found error: " + t);
        ok(t.getMessage().contains("LuFormatStatus"), "names the class: " + t.getMessage());
        eq(1, Fake.calls("QV_LogicalUnitFormatStatusList"), "called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    /** LANInformation without lan_connect: 2817 with dhcp and the four texts stored; the setter sends nothing. */
    public static void testLanInformationWithoutLanConnect() throws Exception {
        plenvor.str.diskarray.LANInformation l = new plenvor.str.diskarray.LANInformation();
        l.dhcp = -1;
        l.ip_address = "10.1.2.3";
        l.subnet = "255.255.0.0";
        l.gateway = "10.1.0.1";
        l.ether = "00:11:22:33:44:55";
        byte[] out = new byte[Kit.size(PKG + "LANInformation")];
        java.util.Arrays.fill(out, (byte) 0x55);
        eq(2817 * 2, Kit.read(PKG + "LANInformation", l, out), "no readable lan_connect: 2817");
        eq((byte) 0xFF, out[0], "dhcp stored");
        eq(cText("10.1.2.3", 16), java.util.Arrays.copyOfRange(out, 1, 17), "ip_address stored");
        eq(cText("255.255.0.0", 16), java.util.Arrays.copyOfRange(out, 17, 33), "subnet stored");
        eq(cText("10.1.0.1", 16), java.util.Arrays.copyOfRange(out, 33, 49), "gateway stored");
        eq(cText("00:11:22:33:44:55", 18), java.util.Arrays.copyOfRange(out, 49, 67), "ether stored");
        eq((byte) 0x55, out[67], "lan_connect not written");
        Fake.reset();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetLANInformation(UNIT, session(), 0, l, 1), "set"), "setter 2817");
        eq(0, Fake.calls("QV_SetLANInformation"), "not called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testNameArrayShorterThanItsFieldFailsTheBuild() throws Exception {
        Fake.script("QV_GetHGParameterID", 0);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetHGParameterID(UNIT, session(), 0), "30-byte platform_name"),
           "a platform_name of 30 bytes");
        eq(1, Fake.calls("QV_GetHGParameterID"), "called before the build");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testUnreadableDriveErrorLimitLeavesTheDrivesFilled() throws Exception {
        plenvor.str.diskarray.StatisticalDriveError e = new plenvor.str.diskarray.StatisticalDriveError();
        e.drive[0][0].drv_on_time = 5;
        e.drive[29][14].drive_port_limit3[1] = 77;
        byte[] b = new byte[Kit.size(PKG + "StatisticalDriveError")];
        // The engine's result times two (plus one for a gap): 0, the limit not examined.
        eq(0, Kit.read(PKG + "StatisticalDriveError", e, b) >> 1, "the limit cannot be read: 0");
        int drives = b.length - 30 * 15 * 84;
        eq(5, java.nio.ByteBuffer.wrap(b).order(java.nio.ByteOrder.LITTLE_ENDIAN).getInt(drives), "drive (0, 0) filled");
        eq(77, java.nio.ByteBuffer.wrap(b).order(java.nio.ByteOrder.LITTLE_ENDIAN).getInt(b.length - 4), "drive (29, 14) filled");
    }
}
