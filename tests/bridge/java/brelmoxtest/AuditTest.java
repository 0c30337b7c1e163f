package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QVSessionInfo;

/**
 * The audit of every native of the bridge over the fake library: the natives the bridge
 * must offer are declared and bind; every native DiskArrayUtilityJNI declares refuses
 * null texts and records before the library is called, and leaves no buffer behind on
 * a success or a library failure; the library exports the builders it must and none
 * it must not. A native added to the bridge joins the walk by itself; its name joins
 * EXPECTED (and leaves NOT_YET) by a line.
 */
public final class AuditTest {
    private AuditTest() {}

    /** The natives the bridge offers, in the order of their topics. */
    static final String[] EXPECTED = {
        "QV_GetRaidGroups", "QV_RaidGroupAdd", "QV_RaidGroupExpand", "QV_RaidGroupDelete", "QV_RaidGroupAllDelete",
        "QV_GetRaidGroupInformation", "QV_GetRGAreaInformation", "QV_CreateRaidGroup",
        "QV_GetRaidGroupCreationCapacity", "QV_DriveReconstructInformation", "QV_GetLogicalUnit",
        "QV_GetLogicalUnit1", "QV_LogicalUnitAdd", "QV_LogicalUnitDelete", "QV_LogicalUnitDeleteAll",
        "QV_LogicalUnitDeleteByLUN", "QV_LogicalUnitExpand", "QV_LogicalUnitChangeStaging", "QV_LogicalUnitChangeCtl",
        "QV_LogicalUnitInvalid", "QV_LogicalUnitRestore", "QV_LogicalUnitRealloc", "QV_GetLastLogicalUnit",
        "QV_LogicalUnitFormat", "QV_LogicalUnitFormatStatus", "QV_LogicalUnitFormatImmediateCTL",
        "QV_LogicalUnitFormatStatusList", "QV_EntryFormatList", "QV_GetFormatStatusList", "QV_GetQuickFormatOption",
        "QV_SetQuickFormatOption", "QV_EntryQuickFormatList", "QV_GetQuickFormatStatusList",
        "QV_EntryParityCorrectionList", "QV_GetParityCorrectionStatusList", "QV_SetIntegrationLU",
        "QV_IntegrationLUInfo", "QV_IntegrationLUInfo2", "QV_GetCouplingInfo", "QV_GetPoolInformation",
        "QV_ChangePoolInformation", "QV_PoolLUAdd", "QV_PoolLUAddList", "QV_PoolLUAllDelete", "QV_CreateVVOL",
        "QV_DeleteVVOL", "QV_GetTurboLU", "QV_SetTurboLU", "QV_GetDMLU", "QV_SetDMLU", "QV_GetHGList", "QV_CreateHG",
        "QV_ChangeHG", "QV_DeleteHGList", "QV_InitHGList", "QV_GetHGOptionAll", "QV_SetHGOptionAll", "QV_GetHGOption",
        "QV_SetHGOption", "QV_GetPortOption", "QV_SetPortOption", "QV_GetLuMappingListAll", "QV_SetLuMappingListAll",
        "QV_SetLuMappingList", "QV_GetLuMappingList", "QV_ChangeMappingMode", "QV_GetMappingGuardList",
        "QV_SetMappingGuardList", "QV_GetHGParameterID", "QV_GetHGParameterList", "QV_GetWWNInformation",
        "QV_SetWWNInformation", "QV_GetWWNHGInformation", "QV_SetWWNHGInformation", "QV_GetFibreInformation",
        "QV_SetFibreInformation", "QV_GetTargetId", "QV_SetTargetId", "QV_GetCommandDevice", "QV_SetCommandDevice",
        "QV_GetPairInformation", "QV_GetKorrithPairInformation", "QV_GetKorrithAsyncPairInformation",
        "QV_GetKorrithAsyncOption", "QV_SetKorrithAsyncOption", "QV_GetRvrfSrcPath", "QV_SetRvrfSrcPath",
        "QV_DelRvrfSrcPath", "QV_GetRemoteDeviceInformation", "QV_SetRemoteDeviceInformation",
        "QV_GetMestrakInformation", "QV_SplitMestrakPair", "QV_GetLuGuardInformation", "QV_SetLuAccessLevel",
        "QV_SetSvolDisableMode", "QV_ExtendRetentionTerm", "QV_SetExpirationLock", "QV_GetLuMigrationInformation",
        "QV_GetLuMigrationState", "QV_AddLuMigrationReserveLU", "QV_DeleteLuMigrationReserveLU",
        "QV_StartLuMigration", "QV_CancelLuMigration", "QV_SplitLuMigration", "QV_SplitLuMigrationFreeOwner",
        "QV_ChangeCopyPace", "QV_GetiSCSIPortInformation", "QV_SetiSCSIPortInformation", "QV_GetiSNSInformation",
        "QV_SetiSNSInformation", "QV_GetiSCSIPingStatus", "QV_RequestiSCSIPing", "QV_GetiSCSITargetInformationAll",
        "QV_CreateiSCSITarget", "QV_ChangeiSCSITarget", "QV_DeleteiSCSITarget", "QV_InitiSCSITarget",
        "QV_ChangeiSCSITargetSecurity", "QV_GetiSCSIInitiatorInformationAll", "QV_SetiSCSIInitiatortInformation",
        "QV_GetiSCSILoginInitiatorInformationAll", "QV_GetiSCSICHAPUserInformationAll",
        "QV_SetiSCSICHAPUserInformation", "QV_GetWizardParam", "QV_SetWizardParam", "QV_TestWizardParam",
        "QV_WZTargetIdImport", "QV_GetNowWZParam", "QV_SetNowWZParam", "QV_LuWizardOutput",
        "QV_GetDiskDriveRestoration", "QV_SetDiskDriveRestoration", "QV_GetThreshold", "QV_SetThreshold",
        "QV_GetWarningInfo", "QV_SetWarningInfo", "QV_GetDriveResponseDiag", "QV_SetDriveResponseDiag",
        "QV_GetSpinDownUpInformation", "QV_SpinDownDriveByRG", "QV_SpinUpDriveByRG", "QV_TestUnitReady",
        "QV_ModeSense", "QV_ModeSelect", "QV_GetStatisticalInformation", "QV_GetPerformanceAll", "QV_GetPfmStatisCfg",
        "QV_SetPfmStatisCfg", "QV_GetPerformance", "QV_PerformanceOutput", "QV_PerformanceOutputLU",
        "QV_PerformanceOutputAll", "QV_PerformanceOutputAllEx", "QV_PerformanceOutputSkip", "QV_GetAllInformation",
        // configuration files
        "QV_RgLuFileOutput", "QV_SystemParamExport", "QV_SystemParamImport", "QV_RaidLuExport",
        "QV_ConfigExport", "QV_OnlineParamExport", "QV_OnlineParamImport", "QV_BootOptionExport",
        "QV_BootOptionImport", "QV_PartsListExport", "QV_NASLuExport", "QV_NASLuImport",
        "QV_iSCSICHAPUserImport", "QV_QVAuditLogExport", "QV_LoadQVUserLANInformation", "QV_TargetIdImport",
        "QV_FibreInfoPermissionImport", "QV_ConfigImport", "QV_ConfigImportEx", "QV_RaidLuImportEx",
        "QV_LANExport", "QV_LANImport", "QV_RaidLuImport",
        // unit status
        "QV_GetUnitCondition", "QV_GetUnitInformation", "QV_GetUnitCTLPortKind", "QV_GetDriveStatus",
        "QV_GetDriveInformation", "QV_GetDriveInformationAll", "QV_GetPartsList", "QV_GetSATADriveInformation",
        "QV_SetSATADriveInformation", "QV_GetSATADriveRestoration", "QV_SetSATADriveRestoration",
        "QV_CreateTraceFile", "QV_CreateTraceFile2", "QV_GetTraceText", "QV_GetWebTrace", "QV_GetAutoDump",
        "QV_OutputAutoDump", "QV_FDDTest", "QV_GetPinInfoGetTime", "QV_GetPinInfo", "QV_GetPinInfo2",
        "QV_GetIntegrationPinInfo",
        // performance graph data, sample store, CSV export
        "QV_PerformanceOutputGraphInfo", "QV_PerformanceDataInitialize", "QV_PerformanceDataOutput",
        "QV_PerformanceInputMngFile", "QV_GetPfmFileMaxCount", "QV_PerformanceOutputCSV", "QV_GetPerformanceCSVNum",
    };

    /** Natives of the bridge whose topics are still to come: printed while they are missing. */
    static final String[] NOT_YET = {
    };

    /** Natives a null argument does not refuse: no argument at all, or a null directory that is valid. */
    static final Set<String> NULL_ACCEPTED = new TreeSet<>(Arrays.asList("QV_GetPfmFileMaxCount",
        "QV_PerformanceInputMngFile"));

    static TreeMap<String, Method> natives() {
        TreeMap<String, Method> m = new TreeMap<>();
        for (Method n : DiskArrayUtilityJNI.class.getDeclaredMethods())
            if (Modifier.isNative(n.getModifiers())) m.put(n.getName(), n);
        return m;
    }

    static boolean takesReferences(Method m) {
        for (Class<?> t : m.getParameterTypes())
            if (!t.isPrimitive()) return true;
        return false;
    }

    /** The cause of an invocation, or null when it returned. */
    static Throwable invoke(Method m, Object[] args) throws IllegalAccessException {
        try {
            m.invoke(null, args);
            return null;
        } catch (InvocationTargetException e) {
            return e.getCause();
        }
    }

    /** The library function a native calls: its own name (the fake counts calls by it). */
    static int calls(Method m) {
        return Fake.calls(m.getName());
    }

    public static void testExpectedNativesAreDeclaredAndBind() throws Exception {
        TreeMap<String, Method> all = natives();
        Set<String> seen = new TreeSet<>();
        for (String name : EXPECTED) {
            ok(seen.add(name), name + " listed once");
            Method m = all.get(name);
            ok(m != null, name + " is declared");
            int mod = m.getModifiers();
            ok(Modifier.isPublic(mod) && Modifier.isStatic(mod), name + " is public static native");
            Object[] args = new Object[m.getParameterCount()];
            Class<?>[] types = m.getParameterTypes();
            for (int i = 0; i < types.length; i++) args[i] = types[i] == int.class ? (Object) 0 : null;
            Throwable t = invoke(m, args);
            ok(!(t instanceof UnsatisfiedLinkError), name + " binds: " + t);
        }
        List<String> missing = new ArrayList<>();
        for (String name : NOT_YET) {
            ok(!seen.contains(name), name + " is either expected or still to come");
            if (!all.containsKey(name)) missing.add(name);
        }
        System.out.println(EXPECTED.length + " natives expected; still to come (" + missing.size() + "): " + missing);
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** Null Strings and null records: 258 or 2817, the library not called. */
    public static void testNullArgumentsAreRefused() throws Exception {
        for (Method m : natives().values()) {
            if (!takesReferences(m) || NULL_ACCEPTED.contains(m.getName())) continue;
            Class<?>[] types = m.getParameterTypes();
            Object[] args = new Object[types.length];
            for (int i = 0; i < types.length; i++) args[i] = types[i] == int.class ? (Object) 0 : null;
            Fake.reset();
            Throwable t = invoke(m, args);
            ok(t instanceof DiskArrayException, m.getName() + " null arguments: " + t);
            int code = ((DiskArrayException) t).code;
            ok(code == 258 || code == 2817, m.getName() + " null arguments: " + code);
            eq(0, calls(m), m.getName() + " not called with null arguments");
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** A complete argument of each type: a unit name, a session, new records and arrays. */
    static Object argument(Class<?> t) throws Exception {
        if (t == int.class) return 0;
        if (t == String.class) return "unit-7";
        if (t == QVSessionInfo.class) return session();
        if (t == byte[].class) return new byte[4096];
        if (t == int[].class) return new int[4096];
        if (t.isArray()) {
            Object a = java.lang.reflect.Array.newInstance(t.getComponentType(), 2);
            for (int i = 0; i < 2; i++) java.lang.reflect.Array.set(a, i, argument(t.getComponentType()));
            return a;
        }
        return t.getConstructor().newInstance();
    }

    /** A success and a library failure each leave the allocation count where it was. */
    public static void testNoBufferOutlivesACall() throws Exception {
        for (Method m : natives().values()) {
            Class<?>[] types = m.getParameterTypes();
            Object[] args = new Object[types.length];
            for (int i = 0; i < types.length; i++) args[i] = argument(types[i]);
            for (int result : new int[] {0, 4164}) {
                Fake.reset();
                Fake.script(m.getName(), result);
                int before = Kit.liveBuffers();
                Throwable t = invoke(m, args);
                ok(!(t instanceof UnsatisfiedLinkError), m.getName() + " binds");
                eq(before, Kit.liveBuffers(), m.getName() + " result " + result + ": allocations balanced");
            }
        }
    }

    /** The library whose exports are checked: the real libbrelmoxj.so where the run names it. */
    static String exportingLibrary() {
        String real = System.getProperty("brelmoxj.real");
        return real != null && !real.isEmpty() ? real : System.getProperty("brelmoxj.lib");
    }

    static Set<String> exported() throws Exception {
        Process p = new ProcessBuilder("nm", "-D", "--defined-only", exportingLibrary())
                        .redirectErrorStream(true).start();
        Set<String> names = new TreeSet<>();
        try (BufferedReader r = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = r.readLine()) != null;) {
                String[] f = line.trim().split("\\s+");
                names.add(f[f.length - 1]);
            }
        }
        eq(0, p.waitFor(), "nm runs");
        return names;
    }

    /** Each native under its JNI name, the builders named, none of the one-way records' other direction. */
    public static void testExports() throws Exception {
        Set<String> names = exported();
        for (String n : natives().keySet())
            ok(names.contains("Java_plenvor_str_diskarray_DiskArrayUtilityJNI_" + n.replace("_", "_1")), n + " exported");
        ok(!names.contains("JNI_OnLoad"), "no JNI_OnLoad");
        ok(names.contains("JNI_OnUnload"), "JNI_OnUnload gives the kept buffers back");
        for (String b : new String[] {"make_ArrayAllInformation", "make_java_ArrayAllInformation"})
            ok(names.contains(b), b + " exported");
        // The identifier names travel C to Java only; the requests Java to C only.
        for (String rec : new String[] {"PlatFormID", "AlternatePathID", "FailOverID", "SpecialModeID", "HGParameterID"})
            ok(!names.contains("make_" + rec), "no make_" + rec);
        for (String rec : new String[] {"PerformanceOutputInfo", "PerformanceOutputInfoEx", "PerformanceOutputSpecifyInfo",
                                        "PerformanceOutputGraphInfo"})
            ok(!names.contains("make_java_" + rec), "no make_java_" + rec);
    }

    /**
     * The builder table (tests/bridge/builders.txt): each record's builders are exported,
     * a one-way record's other builder is not, and no make_ builder is exported beyond
     * the table.
     */
    public static void testBuilderTable() throws Exception {
        Set<String> names = exported();
        Set<String> expected = new TreeSet<>();
        Set<String> unwanted = new TreeSet<>();
        Set<String> records = new TreeSet<>();
        int ways = 0;
        for (String line : Files.readAllLines(Paths.get(System.getProperty("brelmox.builders")))) {
            line = line.trim();
            if (line.isEmpty() || line.startsWith("#")) continue;
            String[] f = line.split("\\s+");
            eq(2, f.length, "table line '" + line + "'");
            ok(records.add(f[0]), f[0] + " listed once");
            String from = "make_" + f[0], to = "make_java_" + f[0];
            switch (f[1]) {
                case "both": expected.add(from); expected.add(to); break;
                case "to_java": expected.add(to); unwanted.add(from); ways++; break;
                case "from_java": expected.add(from); unwanted.add(to); ways++; break;
                default: fail("direction of " + f[0] + ": " + f[1]);
            }
        }
        List<String> missing = new ArrayList<>(), wrong = new ArrayList<>(), extra = new ArrayList<>();
        for (String b : expected)
            if (!names.contains(b)) missing.add(b);
        for (String b : unwanted)
            if (names.contains(b)) wrong.add(b);
        for (String n : names)
            if (n.startsWith("make_") && !expected.contains(n)) extra.add(n);
        eq("[]", missing.toString(), "builders not exported");
        eq("[]", wrong.toString(), "one-way records exporting the other builder");
        eq("[]", extra.toString(), "builders exported beyond the table");
        System.out.println(records.size() + " records, " + expected.size() + " builders exported, " + ways
                           + " records one way");
    }
}
