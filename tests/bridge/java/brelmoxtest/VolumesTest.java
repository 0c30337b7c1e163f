package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.AreaInfo;
import plenvor.str.diskarray.CreateRaidGroup;
import plenvor.str.diskarray.CreateRgDrive;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.DriveReconstructInformation;
import plenvor.str.diskarray.LUReallocInfo;
import plenvor.str.diskarray.LogicalUnit;
import plenvor.str.diskarray.RGAreaInformation;
import plenvor.str.diskarray.RaidGroup;
import plenvor.str.diskarray.RaidGroupInformation;
import plenvor.str.diskarray.RgDetail;
import plenvor.str.diskarray.RgDriveInfo;

/**
 * RAID groups and logical units over the fake library. C sizes: RaidGroup 56,
 * RgDetail 52, RgDriveInfo 16, RaidGroupInformation 11,884 (rg at 4, rgdrv at 4,684),
 * CreateRgDrive 8, CreateRaidGroup 3,628 (rgdrv at 28), AreaInfo 20,
 * RGAreaInformation 163,872 (area at 12), DriveReconstructInformation 20,
 * LogicalUnit 88 (status at 56), LUReallocInfo 12.
 */
public final class VolumesTest {
    private VolumesTest() {}

    static <T> T filled(T o, int first) throws IllegalAccessException {
        fill(o, first);
        return o;
    }

    static Row[] rows() throws Exception {
        RaidGroup rg = filled(new RaidGroup(), 100);
        CreateRaidGroup create = filled(new CreateRaidGroup(), 200);
        LogicalUnit lu = filled(new LogicalUnit(), 300);
        LUReallocInfo realloc = filled(new LUReallocInfo(), 400);
        return new Row[] {
            new Row("QV_GetRaidGroups", (u, s) -> DiskArrayUtilityJNI.QV_GetRaidGroups(u)).array("RaidGroup", 56, 90),
            new Row("QV_RaidGroupAdd", (u, s) -> { DiskArrayUtilityJNI.QV_RaidGroupAdd(u, rg); return null; })
                .inputs(ints(56, 100)),
            new Row("QV_RaidGroupExpand", (u, s) -> { DiskArrayUtilityJNI.QV_RaidGroupExpand(u, rg); return null; })
                .inputs(ints(56, 100)),
            new Row("QV_RaidGroupDelete", (u, s) -> { DiskArrayUtilityJNI.QV_RaidGroupDelete(u, s, 17); return null; })
                .session().ints(17),
            new Row("QV_RaidGroupAllDelete", (u, s) -> { DiskArrayUtilityJNI.QV_RaidGroupAllDelete(u, s); return null; })
                .session(),
            new Row("QV_GetRaidGroupInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetRaidGroupInformation(u, s))
                .session().out("RaidGroupInformation", 11884),
            new Row("QV_GetRGAreaInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetRGAreaInformation(u, s, 5))
                .session().ints(5).out("RGAreaInformation", 163872),
            new Row("QV_CreateRaidGroup", (u, s) -> { DiskArrayUtilityJNI.QV_CreateRaidGroup(u, s, create); return null; })
                .session().inputs(ints(3628, 200)),
            new Row("QV_GetRaidGroupCreationCapacity",
                    (u, s) -> DiskArrayUtilityJNI.QV_GetRaidGroupCreationCapacity(u, s, create))
                .session().inputs(ints(3628, 200)).out("RgDetail", 52),
            new Row("QV_DriveReconstructInformation",
                    (u, s) -> DiskArrayUtilityJNI.QV_DriveReconstructInformation(u, s, 3, 14))
                .session().ints(3, 14).out("DriveReconstructInformation", 20),
            new Row("QV_GetLogicalUnit", (u, s) -> DiskArrayUtilityJNI.QV_GetLogicalUnit(u, s))
                .session().array("LogicalUnit", 88, 4096),
            new Row("QV_GetLogicalUnit1", (u, s) -> DiskArrayUtilityJNI.QV_GetLogicalUnit1(u, s, 4095))
                .session().ints(4095).out("LogicalUnit", 88),
            new Row("QV_LogicalUnitAdd", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitAdd(u, s, lu); return null; })
                .session().inputs(ints(88, 300)),
            new Row("QV_LogicalUnitDelete", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitDelete(u); return null; }),
            new Row("QV_LogicalUnitDeleteAll", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitDeleteAll(u); return null; }),
            new Row("QV_LogicalUnitDeleteByLUN",
                    (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitDeleteByLUN(u, s, 12); return null; })
                .session().ints(12),
            new Row("QV_LogicalUnitExpand", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitExpand(u, 9, 123456); return null; })
                .ints(9, 123456, 0),
            new Row("QV_LogicalUnitChangeStaging",
                    (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitChangeStaging(u, s, 8, 0xFFFF); return null; })
                .session().ints(8, 0xFFFF),
            new Row("QV_LogicalUnitChangeCtl", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitChangeCtl(u, s, 6); return null; })
                .session().ints(6),
            new Row("QV_LogicalUnitInvalid", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitInvalid(u, 4); return null; })
                .ints(4),
            new Row("QV_LogicalUnitRestore", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitRestore(u, 5); return null; })
                .ints(5),
            new Row("QV_LogicalUnitRealloc", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitRealloc(u, realloc); return null; })
                .inputs(ints(12, 400)),
            new Row("QV_GetLastLogicalUnit", (u, s) -> DiskArrayUtilityJNI.QV_GetLastLogicalUnit(u)).outInt(),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
    }

    public static void testOutputsAtNamedFields() throws Exception {
        Fake.script("QV_GetRaidGroupInformation", 0, ints(11884, 0x1000), 0);
        RaidGroupInformation info = DiskArrayUtilityJNI.QV_GetRaidGroupInformation(UNIT, session());
        eq(0x1000, info.rg_count, "rg_count");
        eq(90, info.rg.length, "rg elements");
        eq(0x1001, info.rg[0].valid_index, "rg[0].valid_index");
        eq(0x1000 + 1 + 90 * 13 - 1, info.rg[89].rg_type, "rg[89].rg_type");
        eq(30, info.rgdrv.length, "rgdrv rows");
        for (RgDriveInfo[] row : info.rgdrv) eq(15, row.length, "rgdrv row of 15");
        eq(0x1000 + 1 + 90 * 13, info.rgdrv[0][0].valid_index, "rgdrv[0][0].valid_index");
        eq(0x1000 + 11884 / 4 - 1, info.rgdrv[29][14].paritygroup_no, "rgdrv[29][14].paritygroup_no");

        Fake.script("QV_GetRGAreaInformation", 0, ints(163872, 0x2000), 0);
        RGAreaInformation area = DiskArrayUtilityJNI.QV_GetRGAreaInformation(UNIT, session(), 1);
        eq(0x2000, area.rgnum, "rgnum");
        eq(0x2002, area.area_count, "area_count");
        eq(8193, area.area.length, "area of 8,193 whatever area_count says");
        eq(0x2003, area.area[0].areakind, "area[0].areakind");
        eq(0x2000 + 163872 / 4 - 1, area.area[8192].area_capa_l, "area[8192].area_capa_l");

        Fake.script("QV_DriveReconstructInformation", 0, ints(20, -5), 0);
        DriveReconstructInformation d = DiskArrayUtilityJNI.QV_DriveReconstructInformation(UNIT, session(), 0, 0);
        eq(-5, d.valid, "valid");
        eq(-1, d.unit_no, "unit_no");

        Fake.script("QV_GetRaidGroupCreationCapacity", 0, ints(52, 7), 0);
        RgDetail cap = DiskArrayUtilityJNI.QV_GetRaidGroupCreationCapacity(UNIT, session(), new CreateRaidGroup());
        eq(7, cap.valid_index, "valid_index");
        eq(19, cap.rg_type, "rg_type");
    }

    public static void testArraysHaveTheirCLengths() throws Exception {
        Fake.script("QV_GetRaidGroups", 0, ints(56 * 90, 1), 0);
        RaidGroup[] groups = DiskArrayUtilityJNI.QV_GetRaidGroups(UNIT);
        eq(90, groups.length, "90 RAID groups");
        eq(1, groups[0].rgnum, "first rgnum");
        eq(56 * 90 / 4, groups[89].unit_type_sub_code, "last unit_type_sub_code");

        // No LU defined: every entry zero with status 1.
        byte[] none = new byte[88 * 4096];
        for (int i = 0; i < 4096; i++) le(none).putInt(i * 88 + 56, 1);
        Fake.script("QV_GetLogicalUnit", 0, none, 0);
        LogicalUnit[] lus = DiskArrayUtilityJNI.QV_GetLogicalUnit(UNIT, session());
        eq(4096, lus.length, "4,096 LUs");
        for (LogicalUnit l : lus) ok(l.status == 1 && l.luNumber == 0 && l.capacity == 0, "undefined LU: status 1");
    }

    public static void testElementFailingLeavesLaterElementsNull() throws Exception {
        // Java objects made: the array, then one per element.
        Kit.failJavaObject(1 + 8);
        RaidGroup[] groups = DiskArrayUtilityJNI.QV_GetRaidGroups(UNIT);
        Kit.failJavaObject(0);
        eq(90, groups.length, "array of 90");
        for (int i = 0; i < 90; i++) ok((groups[i] == null) == (i >= 7), "element " + i + (i >= 7 ? " null" : " built"));

        Kit.failJavaObject(1 + 8);
        LogicalUnit[] lus = DiskArrayUtilityJNI.QV_GetLogicalUnit(UNIT, session());
        Kit.failJavaObject(0);
        eq(4096, lus.length, "array of 4,096");
        ok(lus[6] != null && lus[7] == null && lus[4095] == null, "elements 7 on null");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testNullRecordsAreRefusedBeforeTheCall() throws Exception {
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_RaidGroupAdd(UNIT, null), "rg"), "null rg");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_RaidGroupExpand(UNIT, null), "rg"), "null rg");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LogicalUnitAdd(UNIT, session(), null), "lu"), "null lu");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_CreateRaidGroup(UNIT, session(), null), "info"), "null info");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetRaidGroupCreationCapacity(UNIT, session(), null), "info"),
           "null info");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LogicalUnitRealloc(UNIT, null), "info"), "null info");
        for (String fn : new String[] {"QV_RaidGroupAdd", "QV_RaidGroupExpand", "QV_LogicalUnitAdd", "QV_CreateRaidGroup",
                                       "QV_GetRaidGroupCreationCapacity", "QV_LogicalUnitRealloc"})
            eq(0, Fake.calls(fn), fn + " not called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testCreateRaidGroupSendsTheDrivesJavaHas() throws Exception {
        CreateRaidGroup c = new CreateRaidGroup();
        CreateRgDrive[] more = new CreateRgDrive[451];
        for (int i = 0; i < more.length; i++) {
            more[i] = new CreateRgDrive();
            more[i].unit_no = i;
            more[i].hdu_no = -i;
        }
        c.rgdrv = more;
        DiskArrayUtilityJNI.QV_CreateRaidGroup(UNIT, session(), c);
        byte[] sent = Fake.record("QV_CreateRaidGroup", 0);
        eq(3628, sent.length, "one record");
        eq(449, intAt(sent, 28 + 449 * 8), "drive 449 sent");
        eq(-449, intAt(sent, 28 + 449 * 8 + 4), "its hdu_no");

        // A shorter list, or one with null elements, is sent as a C caller's record with
        // those slots zero.
        c.rgdrv = java.util.Arrays.copyOf(more, 449);
        DiskArrayUtilityJNI.QV_CreateRaidGroup(UNIT, session(), c);
        byte[] sent449 = Fake.record("QV_CreateRaidGroup", 0);
        DiskArrayUtilityJNI.QV_GetRaidGroupCreationCapacity(UNIT, session(), c);
        for (byte[] b : new byte[][] {sent449, Fake.record("QV_GetRaidGroupCreationCapacity", 0)}) {
            eq(448, intAt(b, 28 + 448 * 8), "449 drives: drive 448 sent");
            eq(0, intAt(b, 28 + 449 * 8) | intAt(b, 28 + 449 * 8 + 4), "drive 449 zero");
        }
        CreateRgDrive[] holed = java.util.Arrays.copyOf(more, 450);
        holed[5] = null;
        c.rgdrv = holed;
        DiskArrayUtilityJNI.QV_CreateRaidGroup(UNIT, session(), c);
        byte[] sent5 = Fake.record("QV_CreateRaidGroup", 0);
        eq(0, intAt(sent5, 28 + 5 * 8) | intAt(sent5, 28 + 5 * 8 + 4), "null drive 5 zero");
        eq(-6, intAt(sent5, 28 + 6 * 8 + 4), "drive 6 sent");
        CreateRaidGroup three = new CreateRaidGroup();
        three.rgnum = 7;
        three.rgdrv = new CreateRgDrive[3];
        DiskArrayUtilityJNI.QV_CreateRaidGroup(UNIT, session(), three);
        byte[] sent3 = Fake.record("QV_CreateRaidGroup", 0);
        byte[] expected = new byte[3628];
        expected[4] = 7; // rgnum; every drive slot zero
        eq(expected, sent3, "new CreateRgDrive[3]: every drive slot zero");
        eq(0, Kit.read(PKG + "CreateRaidGroup", three, new byte[3628]), "new CreateRgDrive[3]: 0, no gap");
        eq(4, Fake.calls("QV_CreateRaidGroup"), "each list sent");

        // The builder alone fills what it gets and returns 0 without a gap.
        c.rgdrv = java.util.Arrays.copyOf(more, 449);
        byte[] b = new byte[3628];
        eq(0, Kit.read(PKG + "CreateRaidGroup", c, b), "builder: 0, no gap");
        eq(448, intAt(b, 28 + 448 * 8), "drive 448 filled");
    }

    public static void testRaidGroupInformationOf29RowsIsRefusedByItsBuilder() throws Exception {
        RaidGroupInformation info = new RaidGroupInformation();
        info.rgdrv = java.util.Arrays.copyOf(info.rgdrv, 29);
        eq(-1, Kit.read(PKG + "RaidGroupInformation", info, new byte[11884]) >> 1, "29 rows: -1");
        info.rgdrv = new RaidGroupInformation().rgdrv;
        info.rgdrv[3] = null;
        eq(-1, Kit.read(PKG + "RaidGroupInformation", info, new byte[11884]) >> 1, "a null row: -1");
    }

    public static void testUnsignedParametersAreZeroExtended() throws Exception {
        DiskArrayUtilityJNI.QV_LogicalUnitExpand(UNIT, 3, -1);
        eq(new int[] {3, -1, 0}, Fake.ints("QV_LogicalUnitExpand"), "size -1 reaches the library as 4,294,967,295");
        DiskArrayUtilityJNI.QV_LogicalUnitExpand(UNIT, 3, 0x80000000);
        eq(new int[] {3, 0x80000000, 0}, Fake.ints("QV_LogicalUnitExpand"), "2^31 not sign-extended");
        Fake.script("QV_GetRGAreaInformation", 256);
        ok(DiskArrayUtilityJNI.QV_GetRGAreaInformation(UNIT, session(), -1) == null, "256 gives null");
        eq(new int[] {-1}, Fake.ints("QV_GetRGAreaInformation"), "rgnum's 32 bits");
    }

    public static void testDeclaredRecordsConvertBothWays() throws Exception {
        Object[][] recs = {
            {new RaidGroup(), "RaidGroup", 56}, {new RgDetail(), "RgDetail", 52}, {new RgDriveInfo(), "RgDriveInfo", 16},
            {new RaidGroupInformation(), "RaidGroupInformation", 11884}, {new CreateRgDrive(), "CreateRgDrive", 8},
            {new CreateRaidGroup(), "CreateRaidGroup", 3628}, {new AreaInfo(), "AreaInfo", 20},
            {new RGAreaInformation(), "RGAreaInformation", 163872},
            {new DriveReconstructInformation(), "DriveReconstructInformation", 20}, {new LogicalUnit(), "LogicalUnit", 88},
            {new LUReallocInfo(), "LUReallocInfo", 12},
        };
        for (Object[] r : recs) {
            String cls = (String) r[1];
            int size = (Integer) r[2];
            eq(size, Kit.size(PKG + cls), cls + " size");
            fill(r[0], 11);
            eq(ints(size, 11), cBytes(cls, r[0], size), cls + " Java to C in C order");
            Object back = Kit.build(PKG + cls, ints(size, 11));
            eq(ints(size, 11), cBytes(cls, back, size), cls + " C to Java to C");
        }
    }
}
