package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.PartsList;
import plenvor.str.diskarray.QVUserLANInformation;
import plenvor.str.diskarray.RaidLUInformation;
import plenvor.str.diskarray.TargetId;
import plenvor.str.diskarray.VendorInfo;

/**
 * Configuration files, the target-ID import and the parts list over the fake library:
 * the path passed as its bytes after the unit name, the session where the function
 * takes one. PartsList 26,948 bytes (VendorInfo 48).
 */
public final class ConfigFilesTest {
    private ConfigFilesTest() {}

    static final String PATH = "/tmp/config.txt";
    static final int PARTS = 26948;
    static final int RAID_LU = 372576;

    interface FileCall {
        void run(String unit, plenvor.str.diskarray.QVSessionInfo s, String path) throws Exception;
    }

    static Row fileS(String fn, FileCall c) {
        return new Row(fn, (u, s) -> { c.run(u, s, PATH); return null; }).session();
    }

    static Row[] rows() throws Exception {
        int lan = Kit.size(PKG + "QVUserLANInformation");
        byte[] lanBytes = cBytes("QVUserLANInformation", UnitStatusTest.distinct(new QVUserLANInformation(), 1), lan);
        byte[] parts = cBytes("PartsList", UnitStatusTest.distinct(new PartsList(), 1), PARTS);
        plenvor.str.diskarray.ConstiteLanInfo info = new plenvor.str.diskarray.ConstiteLanInfo();
        info.set_mode = 1;
        info.logout_instruction = 1;
        info.filename = "/tmp/lan.txt";
        byte[] infoBytes = cBytes("ConstiteLanInfo", info, 264);
        byte[] raidLu = cBytes("RaidLUInformation", UnitStatusTest.distinct(new RaidLUInformation(), 1), RAID_LU);
        return new Row[] {
            new Row("QV_RgLuFileOutput", (u, s) -> { DiskArrayUtilityJNI.QV_RgLuFileOutput(u, PATH); return null; }),
            new Row("QV_SystemParamExport", (u, s) -> { DiskArrayUtilityJNI.QV_SystemParamExport(u, PATH, 2, -1); return null; })
                .ints(2, -1),
            new Row("QV_SystemParamImport", (u, s) -> { DiskArrayUtilityJNI.QV_SystemParamImport(u, PATH, 1); return null; }).ints(1),
            fileS("QV_RaidLuExport", DiskArrayUtilityJNI::QV_RaidLuExport),
            fileS("QV_ConfigExport", DiskArrayUtilityJNI::QV_ConfigExport),
            fileS("QV_OnlineParamExport", DiskArrayUtilityJNI::QV_OnlineParamExport),
            fileS("QV_OnlineParamImport", DiskArrayUtilityJNI::QV_OnlineParamImport),
            fileS("QV_BootOptionExport", DiskArrayUtilityJNI::QV_BootOptionExport),
            fileS("QV_BootOptionImport", DiskArrayUtilityJNI::QV_BootOptionImport),
            fileS("QV_PartsListExport", DiskArrayUtilityJNI::QV_PartsListExport),
            fileS("QV_NASLuExport", DiskArrayUtilityJNI::QV_NASLuExport),
            fileS("QV_NASLuImport", DiskArrayUtilityJNI::QV_NASLuImport),
            fileS("QV_iSCSICHAPUserImport", DiskArrayUtilityJNI::QV_iSCSICHAPUserImport),
            fileS("QV_QVAuditLogExport", DiskArrayUtilityJNI::QV_QVAuditLogExport),
            fileS("QV_ConfigImport", DiskArrayUtilityJNI::QV_ConfigImport),
            new Row("QV_ConfigImportEx", (u, s) -> { DiskArrayUtilityJNI.QV_ConfigImportEx(u, s, PATH, 0x00C08080); return null; })
                .session().ints(0x00C08080, 0),
            new Row("QV_LoadQVUserLANInformation", (u, s) -> DiskArrayUtilityJNI.QV_LoadQVUserLANInformation(u, s, PATH)).session()
                .out("QVUserLANInformation", lan).writes(lanBytes),
            new Row("QV_RaidLuImportEx", (u, s) -> DiskArrayUtilityJNI.QV_RaidLuImportEx(u, s, PATH)).session()
                .out("RaidLUInformation", RAID_LU).writes(raidLu),
            new Row("QV_LANExport", (u, s) -> { DiskArrayUtilityJNI.QV_LANExport(u, s, info); return null; }).session()
                .inputs(infoBytes),
            new Row("QV_LANImport", (u, s) -> { DiskArrayUtilityJNI.QV_LANImport(u, s, info); return null; }).session()
                .inputs(infoBytes),
            new Row("QV_TargetIdImport", (u, s) -> DiskArrayUtilityJNI.QV_TargetIdImport(u, PATH))
                .array("TargetId", FibrePortsTest.TARGET, 2).writes(FibrePortsTest.targetBytes()),
            new Row("QV_GetPartsList", (u, s) -> DiskArrayUtilityJNI.QV_GetPartsList(u)).out("PartsList", PARTS).writes(parts),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            for (int code : new int[] {260, 279}) {
                Fake.script(r.fn, code);
                eq(code, code(() -> r.call(UNIT, session()), r.fn), r.fn + " " + code + " passed on");
            }
            // the parts list takes no file; the LAN list's name travels inside its record
            if (r.fn.equals("QV_GetPartsList") || r.fn.startsWith("QV_LAN")) continue;
            Fake.reset();
            r.call(UNIT, session());
            eq(utf8(PATH), Fake.strings(r.fn)[1], r.fn + " path bytes");
        }
    }

    public static void testPaths() throws Exception {
        String longest = "/tmp/" + repeat('p', 1018);
        Fake.reset();
        DiskArrayUtilityJNI.QV_RgLuFileOutput(UNIT, longest);
        DiskArrayUtilityJNI.QV_ConfigExport(UNIT, session(), longest);
        eq(utf8(longest), Fake.strings("QV_RgLuFileOutput")[1], "a 1,023-byte path passes");
        eq(utf8(longest), Fake.strings("QV_ConfigExport")[1], "a 1,023-byte path passes with a session");
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_RgLuFileOutput(UNIT, longest + "q"), "1024"), "1,024 bytes");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ConfigExport(UNIT, session(), longest + "q"), "1024 S"), "1,024 bytes");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SystemParamImport(UNIT, null, 0), "null"), "null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_TargetIdImport(UNIT, null), "null T"), "null path");
        Kit.failAllocation(1);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_QVAuditLogExport(UNIT, session(), null), "null S"),
           "null path: 258 before any allocation");
        Kit.failAllocation(0);
        for (String fn : new String[] {"QV_RgLuFileOutput", "QV_ConfigExport", "QV_SystemParamImport", "QV_TargetIdImport",
                                       "QV_QVAuditLogExport"})
            eq(0, Fake.calls(fn), fn + " not called");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** The section mask's 32 bits reach the library zero-extended: -1 is 0xFFFFFFFF, bit 31 alone 0x80000000. */
    public static void testSectionMaskIsZeroExtended() throws Exception {
        for (int mask : new int[] {-1, 0x80000000, 0}) {
            Fake.reset();
            DiskArrayUtilityJNI.QV_ConfigImportEx(UNIT, session(), PATH, mask);
            eq(new int[] {mask, 0}, Fake.ints("QV_ConfigImportEx"), "mask " + Integer.toHexString(mask));
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** The record read back has every element whatever spare_count says: 90 groups, 30x15 drives, 4,096 LUs, 30 spares. */
    public static void testRaidLuInformationHasEveryElement() throws Exception {
        Fake.reset();
        byte[] b = new byte[RAID_LU];
        java.nio.ByteBuffer w = java.nio.ByteBuffer.wrap(b).order(java.nio.ByteOrder.LITTLE_ENDIAN);
        w.putInt(RAID_LU - 4 - 30 * 8, 2); // spare_count
        w.putInt(RAID_LU - 8, 7);          // spareinfo[29].unit_no
        Fake.script("QV_RaidLuImportEx", 0, b, 0);
        RaidLUInformation r = DiskArrayUtilityJNI.QV_RaidLuImportEx(UNIT, session(), PATH);
        eq(90, r.rgparam.rg.length, "rg");
        eq(30, r.rgparam.rgdrv.length, "rgdrv rows");
        eq(15, r.rgparam.rgdrv[29].length, "rgdrv columns");
        eq(4096, r.luparam.length, "luparam");
        eq(30, r.spareinfo.length, "spareinfo");
        eq(2, r.spare_count, "spare_count");
        eq(7, r.spareinfo[29].unit_no, "the last spare built although past spare_count");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** The LAN natives refuse a null record and a file name they would cut (2817), the library not called. */
    public static void testLanListRecordRefused() throws Exception {
        plenvor.str.diskarray.ConstiteLanInfo longName = new plenvor.str.diskarray.ConstiteLanInfo();
        longName.filename = "/tmp/" + "n".repeat(251);
        plenvor.str.diskarray.ConstiteLanInfo longest = new plenvor.str.diskarray.ConstiteLanInfo();
        longest.filename = "/tmp/" + "n".repeat(250);
        Fake.reset();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LANExport(UNIT, session(), null), "null export"), "null info");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LANImport(UNIT, session(), null), "null import"), "null info");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LANExport(UNIT, session(), longName), "256 bytes"), "a 256-byte name");
        eq(0, Fake.calls("QV_LANExport"), "export not called");
        eq(0, Fake.calls("QV_LANImport"), "import not called");
        DiskArrayUtilityJNI.QV_LANImport(UNIT, session(), longest);
        eq(1, Fake.calls("QV_LANImport"), "a 255-byte name passes");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** QV_RaidLuImport: 4,186 elements, 90 RaidGroup then 4,096 LogicalUnit; a core failure throws its code. */
    public static void testRaidLuImportLayout() throws Exception {
        int rgSize = Kit.size(PKG + "RaidGroup"), luSize = Kit.size(PKG + "LogicalUnit");
        byte[] rg = new byte[rgSize * 90];
        java.nio.ByteBuffer.wrap(rg).order(java.nio.ByteOrder.LITTLE_ENDIAN).putInt(rgSize * 89, 89);
        Fake.reset();
        Fake.script("QV_RaidLuImport", 0, rg, 0);
        Object[] all = DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, PATH);
        eq(4186, all.length, "4,186 elements");
        ok(all[89] instanceof plenvor.str.diskarray.RaidGroup, "element 89 the last RaidGroup");
        ok(all[90] instanceof plenvor.str.diskarray.LogicalUnit, "element 90 the first LogicalUnit");
        ok(all[4185] instanceof plenvor.str.diskarray.LogicalUnit, "element 4185 the last LogicalUnit");
        eq(utf8(PATH), Fake.strings("QV_RaidLuImport")[1], "path bytes after the unit name");
        Fake.script("QV_RaidLuImport", 260);
        eq(260, code(() -> DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, PATH), "260"), "the core's code, no array");
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, null), "null"), "null path");
        eq(0, Fake.calls("QV_RaidLuImport"), "not called");
        // RaidGroup 10 cannot be made (the 12th Java object after the array and groups 0 to 9):
        // groups 10 to 89 stay null, the LUs are still built.
        Fake.script("QV_RaidLuImport", 0, rg, 0);
        Kit.failJavaObject(12);
        Object[] cut = DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, PATH);
        Kit.failJavaObject(0);
        ok(cut[9] != null, "group 9 built");
        for (int i = 10; i < 90; i++) ok(cut[i] == null, "group " + i + " null");
        ok(cut[90] instanceof plenvor.str.diskarray.LogicalUnit && cut[4185] != null, "the LU loop ran");
        for (int n = 1; n <= 2; n++) {
            Kit.failAllocation(n);
            boolean oom = false;
            try {
                DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, PATH);
            } catch (OutOfMemoryError e) {
                oom = true;
            }
            Kit.failAllocation(0);
            ok(oom, "allocation " + n + " failing: OutOfMemoryError");
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /**
     * QV_RaidLuImport: a store after which an exception is pending (of the first group, the
     * last group, the first LU, the last LU) throws 2817 and no array, with both buffers
     * freed; the next call builds its array again.
     */
    public static void testRaidLuImportStoreLeavingAnExceptionPending() throws Exception {
        byte[] rg = new byte[Kit.size(PKG + "RaidGroup") * 90];
        for (int n : new int[] {1, 90, 91, 4186}) {
            Fake.reset();
            Fake.script("QV_RaidLuImport", 0, rg, 0);
            Kit.failStore(n);
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, PATH), "store " + n), "store " + n + " leaving an exception");
            Kit.failStore(0);
            eq(1, Fake.calls("QV_RaidLuImport"), "the core called once");
            eq(0, Kit.liveBuffers(), "store " + n + ": no buffer left");
        }
        Fake.script("QV_RaidLuImport", 0, rg, 0);
        Object[] all = DiskArrayUtilityJNI.QV_RaidLuImport(UNIT, PATH);
        ok(all[0] != null && all[4185] != null, "the next call builds every element");
    }

    public static void testPartsListOfZeros() throws Exception {
        Fake.reset();
        PartsList p = DiskArrayUtilityJNI.QV_GetPartsList("not registered");
        int n = 0;
        for (VendorInfo[] row : p.drive) n += row.length;
        eq(450, n, "450 drives");
        n = 0;
        for (VendorInfo[][] c : p.connector)
            for (VendorInfo[] q : c) n += q.length;
        eq(16, n, "16 connectors");
        eq(2, p.controller.length, "2 controllers");
        eq(31, p.unit.length, "31 units");
        n = 0;
        for (VendorInfo[] row : p.enc) n += row.length;
        eq(62, n, "62 enclosures");
        VendorInfo last = p.enc[30][1];
        eq("", last.vendor, "empty vendor");
        eq(0, last.support_index, "zero");
        eq("", p.drive[29][14].serial, "empty serial");

        PartsList holed = new PartsList();
        holed.connector[1] = null;
        eq(-1, Kit.read(PKG + "PartsList", holed, new byte[PARTS]) >> 1, "a null connector row: -1");
    }

    public static void testTargetIdImportControllerZeroFirst() throws Exception {
        Fake.script("QV_TargetIdImport", 0, FibrePortsTest.targetBytes(), 0);
        TargetId[] t = DiskArrayUtilityJNI.QV_TargetIdImport(UNIT, PATH);
        eq(2, t.length, "two records");
        eq(1, t[0].ctrl_flag, "controller 0 first");
        eq(2, t[1].ctrl_flag, "controller 1 second");
    }

    public static void testFibrePermissionImportTakesTheCount() throws Exception {
        int size = Kit.size(PKG + "FibreInformationPermission");
        byte[] hosts = new byte[size * 128];
        for (int h = 0; h < 128; h++) {
            byte[] name = String.format("%016X", 0x1000000000000000L + h).getBytes(java.nio.charset.StandardCharsets.US_ASCII);
            System.arraycopy(name, 0, hosts, h * size, 16);
        }
        for (int count : new int[] {0, 3, 128}) {
            Fake.script("QV_FibreInfoPermissionImport", 0, hosts, count);
            plenvor.str.diskarray.FibreInformationPermission[] p = DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, PATH, 1, 1);
            eq(count, p.length, "count " + count);
            if (count > 2) eq("1000000000000002", p[2].node_name, "host 2");
        }
        eq(new int[] {1, 1}, Fake.ints("QV_FibreInfoPermissionImport"), "ctl and port unchanged");
        eq(utf8(PATH), Fake.strings("QV_FibreInfoPermissionImport")[1], "path bytes");
        for (int count : new int[] {129, -1}) {
            Fake.script("QV_FibreInfoPermissionImport", 0, hosts, count);
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, PATH, 0, 0), "count"), "count " + count);
        }
        Fake.script("QV_FibreInfoPermissionImport", 256, hosts, 3);
        ok(DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, PATH, 0, 0) == null, "256: null");
        Fake.script("QV_FibreInfoPermissionImport", 260, hosts, 3);
        eq(260, code(() -> DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, PATH, 0, 0), "260"), "260 thrown");
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, null, 0, 0), "null"), "null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(null, PATH, 0, 0), "null unit"), "null unit");
        for (int n = 1; n <= 2; n++) {
            Kit.failAllocation(n);
            final int k = n;
            ok(thrown(() -> DiskArrayUtilityJNI.QV_FibreInfoPermissionImport(UNIT, PATH, 0, 0), "alloc " + k)
                       instanceof OutOfMemoryError, "allocation " + n + " failing");
            Kit.failAllocation(0);
        }
        eq(0, Fake.calls("QV_FibreInfoPermissionImport"), "not called");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }
}
