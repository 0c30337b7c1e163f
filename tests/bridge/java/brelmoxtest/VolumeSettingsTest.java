package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.ChgPoolInfo;
import plenvor.str.diskarray.CouplingInfo;
import plenvor.str.diskarray.DMLUInformation;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.FormatList;
import plenvor.str.diskarray.FormatStatusList;
import plenvor.str.diskarray.IntegrationLUInfo;
import plenvor.str.diskarray.IntegrationLUInfo2;
import plenvor.str.diskarray.IntegrationLUSet;
import plenvor.str.diskarray.LuFormatStatusList;
import plenvor.str.diskarray.ParityCorrectionList;
import plenvor.str.diskarray.ParityCorrectionStatusList;
import plenvor.str.diskarray.PoolInfo;
import plenvor.str.diskarray.PoolLuAddList;
import plenvor.str.diskarray.QuickFormatList;
import plenvor.str.diskarray.QuickFormatOption;
import plenvor.str.diskarray.QuickFormatStatusList;
import plenvor.str.diskarray.TurboLu;
import plenvor.str.diskarray.TurboLu_info;

/**
 * LU formatting, quick format, parity correction, unified LUs, pools, cache-resident and
 * differential-management LUs over the fake library. C sizes: LuFormatStatusList
 * 32,768; FormatList 2,048; FormatStatus 20 (entry a byte at 0, ints from 4);
 * FormatStatusList 40,972 (mode a byte at 0, lu at 12); QuickFormatOption 16;
 * QuickFormatList 4,096; QuickFormatStatus 16 (entry a byte at 0);
 * QuickFormatStatusList 65,544 (lu at 8); ParityCorrectionList 16,392;
 * ParityCorrectionStatusList 49,152; IntegrationLUSet 524; IntegrationLUInfo
 * 1,056,768 (UniteLU 2,064); IntegrationLUInfo2 98,308; CouplingInfo 114,692;
 * PoolInfo 592; PoolLuAddList 260; ChgPoolInfo 16; TurboLu 40; DMLUInformation 32.
 */
public final class VolumeSettingsTest {
    private VolumeSettingsTest() {}

    static <T> T filled(T o, int first) throws IllegalAccessException {
        fill(o, first);
        return o;
    }

    /** ints(n, first) with the three padding bytes after each one-byte field at the offsets given zeroed. */
    static byte[] padded(int n, int first, int... byteFields) {
        byte[] b = ints(n, first);
        for (int at : byteFields) b[at + 1] = b[at + 2] = b[at + 3] = 0;
        return b;
    }

    static byte[] formatStatusListBytes() {
        int[] at = new int[2049];
        at[0] = 0;
        for (int i = 0; i < 2048; i++) at[i + 1] = 12 + 20 * i;
        return padded(40972, 0x1000, at);
    }

    static byte[] quickFormatStatusListBytes() {
        int[] at = new int[4096];
        for (int i = 0; i < 4096; i++) at[i] = 8 + 16 * i;
        return padded(65544, 0x1000, at);
    }

    static Row[] rows() throws Exception {
        FormatList formats = new FormatList();
        for (int i = 0; i < 2048; i++) formats.lu[i] = (byte) (i * 7);
        byte[] formatBytes = formats.lu.clone();
        QuickFormatList quick = new QuickFormatList();
        for (int i = 0; i < 4096; i++) quick.lu[i] = (byte) (i * 3);
        byte[] quickBytes = quick.lu.clone();
        QuickFormatOption option = filled(new QuickFormatOption(), 10);
        ParityCorrectionList parity = filled(new ParityCorrectionList(), 20);
        IntegrationLUSet set = filled(new IntegrationLUSet(), 30);
        ChgPoolInfo chg = filled(new ChgPoolInfo(), 40);
        PoolLuAddList add = filled(new PoolLuAddList(), 50);
        TurboLu turbo = filled(new TurboLu(), 60);
        DMLUInformation dmlu = filled(new DMLUInformation(), 70);
        return new Row[] {
            // LU formatting, quick format and parity correction
            new Row("QV_LogicalUnitFormat", (u, s) -> { DiskArrayUtilityJNI.QV_LogicalUnitFormat(u, 5, 1); return null; })
                .ints(5, 1),
            new Row("QV_LogicalUnitFormatStatus", (u, s) -> DiskArrayUtilityJNI.QV_LogicalUnitFormatStatus(u, 6)).ints(6).outInt(),
            new Row("QV_LogicalUnitFormatImmediateCTL", (u, s) -> DiskArrayUtilityJNI.QV_LogicalUnitFormatImmediateCTL(u, 7, -1))
                .ints(7, -1).outInt(),
            new Row("QV_LogicalUnitFormatStatusList", (u, s) -> DiskArrayUtilityJNI.QV_LogicalUnitFormatStatusList(u))
                .out("LuFormatStatusList", 32768),
            new Row("QV_EntryFormatList", (u, s) -> { DiskArrayUtilityJNI.QV_EntryFormatList(u, formats); return null; })
                .inputs(formatBytes),
            new Row("QV_GetFormatStatusList", (u, s) -> DiskArrayUtilityJNI.QV_GetFormatStatusList(u))
                .out("FormatStatusList", 40972).writes(formatStatusListBytes()),
            new Row("QV_GetQuickFormatOption", (u, s) -> DiskArrayUtilityJNI.QV_GetQuickFormatOption(u, s))
                .session().out("QuickFormatOption", 16),
            new Row("QV_SetQuickFormatOption", (u, s) -> { DiskArrayUtilityJNI.QV_SetQuickFormatOption(u, s, option); return null; })
                .session().inputs(ints(16, 10)),
            new Row("QV_EntryQuickFormatList", (u, s) -> { DiskArrayUtilityJNI.QV_EntryQuickFormatList(u, s, quick); return null; })
                .session().inputs(quickBytes),
            new Row("QV_GetQuickFormatStatusList", (u, s) -> DiskArrayUtilityJNI.QV_GetQuickFormatStatusList(u, s))
                .session().out("QuickFormatStatusList", 65544).writes(quickFormatStatusListBytes()),
            new Row("QV_EntryParityCorrectionList",
                    (u, s) -> { DiskArrayUtilityJNI.QV_EntryParityCorrectionList(u, s, parity); return null; })
                .session().inputs(ints(16392, 20)),
            new Row("QV_GetParityCorrectionStatusList", (u, s) -> DiskArrayUtilityJNI.QV_GetParityCorrectionStatusList(u, s))
                .session().out("ParityCorrectionStatusList", 49152),
            // Unified and coupled LUs
            new Row("QV_SetIntegrationLU", (u, s) -> { DiskArrayUtilityJNI.QV_SetIntegrationLU(u, s, set); return null; })
                .session().inputs(ints(524, 30)),
            new Row("QV_IntegrationLUInfo", (u, s) -> DiskArrayUtilityJNI.QV_IntegrationLUInfo(u)).out("IntegrationLUInfo", 1056768),
            new Row("QV_IntegrationLUInfo2", (u, s) -> DiskArrayUtilityJNI.QV_IntegrationLUInfo2(u, s))
                .session().out("IntegrationLUInfo2", 98308),
            new Row("QV_GetCouplingInfo", (u, s) -> DiskArrayUtilityJNI.QV_GetCouplingInfo(u, s)).session().out("CouplingInfo", 114692),
            // Pools and virtual volumes
            new Row("QV_GetPoolInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetPoolInformation(u, s)).session().out("PoolInfo", 592),
            new Row("QV_ChangePoolInformation", (u, s) -> { DiskArrayUtilityJNI.QV_ChangePoolInformation(u, s, chg); return null; })
                .session().inputs(ints(16, 40)),
            new Row("QV_PoolLUAdd", (u, s) -> { DiskArrayUtilityJNI.QV_PoolLUAdd(u, s, 1, 0, 99); return null; })
                .session().ints(1, 0, 99),
            new Row("QV_PoolLUAddList", (u, s) -> { DiskArrayUtilityJNI.QV_PoolLUAddList(u, s, 1, 0, add); return null; })
                .session().ints(1, 0).inputs(ints(260, 50)),
            new Row("QV_PoolLUAllDelete", (u, s) -> { DiskArrayUtilityJNI.QV_PoolLUAllDelete(u, s, 0, 0); return null; })
                .session().ints(0, 0),
            new Row("QV_CreateVVOL", (u, s) -> { DiskArrayUtilityJNI.QV_CreateVVOL(u, s, 0, 12, 13); return null; })
                .session().ints(0, 12, 13),
            new Row("QV_DeleteVVOL", (u, s) -> { DiskArrayUtilityJNI.QV_DeleteVVOL(u, s, 12, 13); return null; })
                .session().ints(12, 13),
            // Cache-resident and differential-management LUs
            new Row("QV_GetTurboLU", (u, s) -> DiskArrayUtilityJNI.QV_GetTurboLU(u, s)).session().out("TurboLu", 40),
            new Row("QV_SetTurboLU", (u, s) -> { DiskArrayUtilityJNI.QV_SetTurboLU(u, s, turbo); return null; })
                .session().inputs(ints(40, 60)),
            new Row("QV_GetDMLU", (u, s) -> DiskArrayUtilityJNI.QV_GetDMLU(u, s)).session().out("DMLUInformation", 32),
            new Row("QV_SetDMLU", (u, s) -> { DiskArrayUtilityJNI.QV_SetDMLU(u, s, dmlu); return null; })
                .session().inputs(ints(32, 70)),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
    }

    public static void testCoreDetailCodesPassOn() throws Exception {
        for (Row r : rows()) {
            Fake.script(r.fn, 1313);
            eq(1313, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 1313 passed on");
        }
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testArraysHaveTheirCLengths() throws Exception {
        Fake.script("QV_GetQuickFormatStatusList", 0, quickFormatStatusListBytes(), 0);
        eq(4096, DiskArrayUtilityJNI.QV_GetQuickFormatStatusList(UNIT, session()).lu.length, "quick-format lu");
        Fake.script("QV_GetParityCorrectionStatusList", 0, ints(49152, 1), 0);
        ParityCorrectionStatusList p = DiskArrayUtilityJNI.QV_GetParityCorrectionStatusList(UNIT, session());
        eq(4096, p.lu.length, "parity lu");
        eq(49152 / 4, p.lu[4095].waiting_number, "last element's last field");
        Fake.script("QV_GetFormatStatusList", 0, formatStatusListBytes(), 0);
        eq(2048, DiskArrayUtilityJNI.QV_GetFormatStatusList(UNIT).lu.length, "format status lu");
        LuFormatStatusList l = DiskArrayUtilityJNI.QV_LogicalUnitFormatStatusList(UNIT);
        eq(2048, l.lu.length, "LU format status lu");

        Fake.script("QV_IntegrationLUInfo", 0, ints(1056768, 1), 0);
        IntegrationLUInfo info = DiskArrayUtilityJNI.QV_IntegrationLUInfo(UNIT);
        eq(512, info.unite_info.length, "512 unified-LU entries");
        for (int i = 0; i < 512; i++) eq(512, info.unite_info[i].child_lun.length, "child_lun of 512");
        eq(1 + 516 * 511 + 4 + 511, info.unite_info[511].child_lun[511], "last child");
        Fake.script("QV_IntegrationLUInfo2", 0, ints(98308, 1), 0);
        IntegrationLUInfo2 info2 = DiskArrayUtilityJNI.QV_IntegrationLUInfo2(UNIT, session());
        eq(4096, info2.parent_lu.length, "parent_lu");
        eq(4096, info2.unite_info.length, "4,096 entries");
        eq(98308 / 4, info2.unite_info[4095].next_lun, "last next_lun");

        byte[] coupling = ints(114692, 1);
        le(coupling).putInt(0, 3);
        Fake.script("QV_GetCouplingInfo", 0, coupling, 0);
        CouplingInfo ci = DiskArrayUtilityJNI.QV_GetCouplingInfo(UNIT, session());
        eq(3, ci.coupling_num, "coupling_num 3");
        eq(4096, ci.coupling.length, "4,096 pairs whatever coupling_num says");

        Fake.script("QV_GetPoolInformation", 0, ints(592, 1), 0);
        PoolInfo pool = DiskArrayUtilityJNI.QV_GetPoolInformation(UNIT, session());
        eq(2, pool.ctl.length, "2 controllers");
        for (int c = 0; c < 2; c++) {
            eq(1, pool.ctl[c].pool.length, "1 pool");
            eq(64, pool.ctl[c].pool[0].lu.length, "lu of 64");
        }
        eq(592 / 4, pool.ctl[1].pool[0].lu[63], "last LU of controller 1");
        Fake.script("QV_GetTurboLU", 0, ints(40, 1), 0);
        TurboLu t = DiskArrayUtilityJNI.QV_GetTurboLU(UNIT, session());
        eq(2, t.ctl.length, "ctl of 2");
        eq(10, t.ctl[1].reserve_lun, "ctl[1].reserve_lun");
        Fake.script("QV_GetDMLU", 0, ints(32, 1), 0);
        eq(2, DiskArrayUtilityJNI.QV_GetDMLU(UNIT, session()).dmlu.length, "dmlu of 2");
    }

    public static void testOneByteFieldsAreZeroExtended() throws Exception {
        byte[] b = formatStatusListBytes();
        b[0] = (byte) 200;
        b[12] = (byte) 200;
        Fake.script("QV_GetFormatStatusList", 0, b, 0);
        FormatStatusList f = DiskArrayUtilityJNI.QV_GetFormatStatusList(UNIT);
        eq(200, f.mode, "mode 200");
        eq(200, f.lu[0].entry, "entry 200");
        byte[] q = quickFormatStatusListBytes();
        q[8] = (byte) 255;
        Fake.script("QV_GetQuickFormatStatusList", 0, q, 0);
        eq(255, DiskArrayUtilityJNI.QV_GetQuickFormatStatusList(UNIT, session()).lu[0].entry, "entry 255");
    }

    public static void testShortArraysAndNullRecordsAreRefused() throws Exception {
        FormatList f = new FormatList();
        f.lu = new byte[2047];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_EntryFormatList(UNIT, f), "2047"), "FormatList.lu of 2,047");
        ParityCorrectionList p = new ParityCorrectionList();
        p.lu = new int[4095];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_EntryParityCorrectionList(UNIT, session(), p), "4095"), "lu of 4,095");
        IntegrationLUSet set = new IntegrationLUSet();
        set.child_lu = new int[126];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetIntegrationLU(UNIT, session(), set), "126"), "child_lu of 126");
        PoolLuAddList add = new PoolLuAddList();
        add.lu = new int[63];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PoolLUAddList(UNIT, session(), 0, 0, add), "63"), "lu of 63");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_EntryFormatList(UNIT, null), "null"), "null list");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_EntryQuickFormatList(UNIT, session(), null), "null"), "null list");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_EntryParityCorrectionList(UNIT, session(), null), "null"), "null list");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_PoolLUAddList(UNIT, session(), 0, 0, null), "null"), "null list");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetQuickFormatOption(UNIT, session(), null), "null"), "null option");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetIntegrationLU(UNIT, session(), null), "null"), "null set");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_ChangePoolInformation(UNIT, session(), null), "null"), "null info");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetDMLU(UNIT, session(), null), "null"), "null info");
        for (String fn : new String[] {"QV_EntryFormatList", "QV_EntryQuickFormatList", "QV_EntryParityCorrectionList",
                                       "QV_SetIntegrationLU", "QV_PoolLUAddList", "QV_SetQuickFormatOption",
                                       "QV_ChangePoolInformation", "QV_SetDMLU"})
            eq(0, Fake.calls(fn), fn + " not called");

        f.lu = new byte[2049];
        for (int i = 0; i < 2049; i++) f.lu[i] = (byte) (i + 1);
        DiskArrayUtilityJNI.QV_EntryFormatList(UNIT, f);
        eq(java.util.Arrays.copyOf(f.lu, 2048), Fake.record("QV_EntryFormatList", 0), "2,049 sends the first 2,048");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testCacheResidentLuNatives() throws Exception {
        int before = Kit.liveBuffers();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetTurboLU(UNIT, session(), null), "null"), "null turbo");
        eq(0, Fake.calls("QV_SetTurboLU"), "not called");
        // A ctl of one element, or a null ctl[1]: sent with controller 1 zero, as a C caller's.
        TurboLu one = new TurboLu();
        one.ctl = new TurboLu_info[] {new TurboLu_info()};
        TurboLu holed = new TurboLu();
        holed.ctl[1] = null;
        for (TurboLu t : new TurboLu[] {one, holed}) {
            DiskArrayUtilityJNI.QV_SetTurboLU(UNIT, session(), t);
            eq(Kit.whole(PKG + "TurboLu", new TurboLu()), Fake.record("QV_SetTurboLU", 0), "sent, controller 1 zero");
        }
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetTurboLU(null, session()), "null unit"), "null unit");
        Fake.script("QV_GetTurboLU", 267);
        eq(267, code(() -> DiskArrayUtilityJNI.QV_GetTurboLU(UNIT, session()), "267"), "267");
        Fake.script("QV_GetTurboLU", 0);
        ok(DiskArrayUtilityJNI.QV_GetTurboLU(UNIT, session()) != null, "read");
        DiskArrayUtilityJNI.QV_SetTurboLU(UNIT, null, new TurboLu());
        eq(before, Kit.liveBuffers(), "allocation count unchanged");

        // Neither flushes stdout, nor does the LU format status list (the record
        // builders they call flush before they build, as every C-to-Java builder does).
        Fake.flushStdout();
        Fake.writeStdout("pending");
        DiskArrayUtilityJNI.QV_GetTurboLU(UNIT, session());
        Fake.writeStdout("pending");
        DiskArrayUtilityJNI.QV_SetTurboLU(UNIT, session(), new TurboLu());
        ok(Fake.pendingStdout() > 0, "no flush on return");
        Fake.writeStdout("pending");
        DiskArrayUtilityJNI.QV_LogicalUnitFormatStatusList(UNIT);
        ok(Fake.pendingAtCall("QV_GetTurboLU") > 0 && Fake.pendingAtCall("QV_SetTurboLU") > 0
               && Fake.pendingAtCall("QV_LogicalUnitFormatStatusList") > 0, "no flush on entry");
        Fake.flushStdout();
        DiskArrayUtilityJNI.QV_GetDMLU(UNIT, session());
        Fake.writeStdout("pending");
        DiskArrayUtilityJNI.QV_GetDMLU(UNIT, session());
        eq(0, Fake.pendingAtCall("QV_GetDMLU"), "the frame flushes");
    }

    public static void testFormatStatusListBuildFailureLeavesTheVmError() throws Exception {
        Kit.failJavaObject(1);
        Throwable t = thrown(() -> DiskArrayUtilityJNI.QV_LogicalUnitFormatStatusList(UNIT), "object not made");
        Kit.failJavaObject(0);
        ok(t instanceof OutOfMemoryError, "the virtual machine's error, no DiskArrayException: " + t);
        eq(0, Kit.liveBuffers(), "no leak");
    }
}
