package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.CreateRaidGroup;
import plenvor.str.diskarray.DiskArrayUtilityJNI;

/**
 * Run by jvm.LackingClasses with a brelmoxj.jar that has no RgDriveInfo and no
 * LuFormatStatus class, a CreateRgDrive without hdu_no and a PlatFormID whose
 * name array holds 30 bytes.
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

    public static void testNameArrayShorterThanItsFieldFailsTheBuild() throws Exception {
        Fake.script("QV_GetHGParameterID", 0);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetHGParameterID(UNIT, session(), 0), "30-byte platform_name"),
           "a platform_name of 30 bytes");
        eq(1, Fake.calls("QV_GetHGParameterID"), "called before the build");
        eq(0, Kit.liveBuffers(), "no leak");
    }
}
