package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.NASManageLANInfo;
import plenvor.str.diskarray.NASOSControl;
import plenvor.str.diskarray.NASSystemLU;
import plenvor.str.diskarray.NASSystemLUAll;
import plenvor.str.diskarray.NASUserLU;
import plenvor.str.diskarray.NASUserLUAll;
import plenvor.str.diskarray.NNCBiosRevision;
import plenvor.str.diskarray.NNCLANInformation;
import plenvor.str.diskarray.NNCUpgradeStatusList;
import plenvor.str.diskarray.QVSessionInfo;

/**
 * The NAS node controller natives over the fake library. C sizes:
 * NNCLANInformationDetail 48 (ip_address[16] at 4, subnet[16] at 20), NNCLANInformation
 * 392 (nnclaninfo_valid[4], set_valid, current_info[4] at 8, set_info[4] at 200),
 * NASSystemLU 40, NASSystemLUAll 204 (systemlu_valid[4], systemlu[4] at 4,
 * systemlu_minsize at 164), NASUserLU 1,024, NASUserLUAll 4,100, NNCBiosRevision 9,
 * NNCBiosRevisionList 52 (mount int[4], nnc[4] of 9), NNCBiosDownloadStatus 8,
 * NASOSControl 92 (bootopt[85] at 4), NASOSStatusList 48, NNCUpgradeStatusList 16,
 * NASManageLANInfo 32 (mount, ip_addr[4]).
 */
public final class NasTest {
    private NasTest() {}

    /** The engine's result of reading o into a C record of size bytes (Kit.read gives it doubled, plus the gap bit). */
    static int readResult(String cls, Object o, int size) {
        return Kit.read(PKG + cls, o, new byte[size]) >> 1;
    }

    static void text(ByteBuffer b, int at, String s) {
        byte[] t = s.getBytes(StandardCharsets.US_ASCII);
        for (int i = 0; i < t.length; i++) b.put(at + i, t[i]);
    }

    /** An NNCLANInformation as the library writes it: flags 1, 0, -1, 1, addresses in the text fields. */
    static byte[] lanInformation() {
        byte[] c = new byte[392];
        ByteBuffer b = le(c);
        b.put(0, (byte) 1).put(1, (byte) 0).put(2, (byte) 0xFF).put(3, (byte) 1);
        b.putInt(4, 0x5);
        for (int i = 0; i < 8; i++) {
            int at = 8 + 48 * i;
            b.putInt(at, i < 4 ? 0x1F : 0x0F);
            text(b, at + 4, "192.168." + i + ".10" + i);
            text(b, at + 20, "255.255.255.0");
            b.putInt(at + 36, 1500 + i);
            b.putInt(at + 40, i);
            b.putInt(at + 44, 0x80 + i);
        }
        return c;
    }

    static byte[] biosRevisionList() {
        byte[] c = new byte[52];
        ByteBuffer b = le(c);
        for (int i = 0; i < 4; i++) {
            b.putInt(4 * i, i % 2);
            text(b, 16 + 9 * i, "BIOS000" + i);
        }
        return c;
    }

    static byte[] biosRevision(String rev) {
        byte[] c = new byte[9];
        text(le(c), 0, rev);
        return c;
    }

    static byte[] osControl(int control, String bootopt) {
        byte[] c = new byte[92];
        le(c).putInt(0, control);
        text(le(c), 4, bootopt);
        return c;
    }

    static Row[] rows() throws Exception {
        NNCLANInformation lan = (NNCLANInformation) Kit.build(PKG + "NNCLANInformation", lanInformation());
        NASSystemLU system = new NASSystemLU();
        fill(system, 1);
        NASUserLU user = new NASUserLU();
        fill(user, 2);
        NASOSControl os = new NASOSControl();
        os.control = 0x1000C;
        os.bootopt = "quiet single";
        return new Row[] {
            new Row("QV_GetNNCLANInformation", (u, s) -> DiskArrayUtilityJNI.QV_GetNNCLANInformation(u, s)).session()
                .out("NNCLANInformation", 392).writes(lanInformation()),
            new Row("QV_SetNNCLANInformation", (u, s) -> { DiskArrayUtilityJNI.QV_SetNNCLANInformation(u, s, lan); return null; })
                .session().inputs(lanInformation()),
            new Row("QV_GetNASSystemLU", (u, s) -> DiskArrayUtilityJNI.QV_GetNASSystemLU(u, s)).session()
                .out("NASSystemLUAll", 204),
            new Row("QV_SetNASSystemLU", (u, s) -> { DiskArrayUtilityJNI.QV_SetNASSystemLU(u, s, 1, system); return null; })
                .session().ints(1).inputs(ints(40, 1)),
            new Row("QV_GetNASUserLU", (u, s) -> DiskArrayUtilityJNI.QV_GetNASUserLU(u, s)).session()
                .out("NASUserLUAll", 4100),
            new Row("QV_SetNASUserLU", (u, s) -> { DiskArrayUtilityJNI.QV_SetNASUserLU(u, s, 3, user); return null; })
                .session().ints(3).inputs(ints(1024, 2)),
            new Row("QV_NASOSControl", (u, s) -> { DiskArrayUtilityJNI.QV_NASOSControl(u, s, 2, os); return null; })
                .session().ints(2).inputs(osControl(0x1000C, "quiet single")),
            new Row("QV_GetNASOSStatusList", (u, s) -> DiskArrayUtilityJNI.QV_GetNASOSStatusList(u, s)).session()
                .out("NASOSStatusList", 48),
            new Row("QV_NNCBiosFileConcat", (u, s) -> { DiskArrayUtilityJNI.QV_NNCBiosFileConcat(u, s, "/deliveries/nas"); return null; })
                .session(),
            new Row("QV_GetNNCBiosRevisionList", (u, s) -> DiskArrayUtilityJNI.QV_GetNNCBiosRevisionList(u, s)).session()
                .out("NNCBiosRevisionList", 52).writes(biosRevisionList()),
            new Row("QV_PreparesNNCBiosDownload", (u, s) -> { DiskArrayUtilityJNI.QV_PreparesNNCBiosDownload(u, s, 3); return null; })
                .session().ints(3),
            new Row("QV_NNCBiosDownload", (u, s) -> { DiskArrayUtilityJNI.QV_NNCBiosDownload(u, s, 2, -1); return null; })
                .session().ints(2, -1),
            new Row("QV_GetNNCBiosDownloadStatus", (u, s) -> DiskArrayUtilityJNI.QV_GetNNCBiosDownloadStatus(u, s, 1))
                .session().ints(1).out("NNCBiosDownloadStatus", 8),
            new Row("QV_BackupNASSystemLU", (u, s) -> { DiskArrayUtilityJNI.QV_BackupNASSystemLU(u, s, 16); return null; })
                .session().ints(16),
            new Row("QV_RestoreNASSystemLU", (u, s) -> { DiskArrayUtilityJNI.QV_RestoreNASSystemLU(u, s, 15); return null; })
                .session().ints(15),
            new Row("QV_ClearBackupedNASSystemLU", (u, s) -> { DiskArrayUtilityJNI.QV_ClearBackupedNASSystemLU(u, s, 0); return null; })
                .session().ints(0),
            new Row("QV_GetNNCUpgradeStatusList", (u, s) -> DiskArrayUtilityJNI.QV_GetNNCUpgradeStatusList(u, s)).session()
                .out("NNCUpgradeStatusList", 16),
        };
    }

    public static void testEveryNativeWithAUnitOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 4164);
            eq(4164, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 4164 thrown");
        }
        Fake.reset();
        DiskArrayUtilityJNI.QV_NNCBiosFileConcat(UNIT, session(), "/deliveries/nas");
        eq(utf8("/deliveries/nas"), Fake.strings("QV_NNCBiosFileConcat")[1], "path bytes");
    }

    /** The natives without a unit and session: the call, its result, 256, 4164 and 0xFFFF. */
    public static void testNativesWithoutAUnit() throws Exception {
        Object[][] rows = {
            {"QV_CancelNNCBiosFileConcat", (Check.Call) DiskArrayUtilityJNI::QV_CancelNNCBiosFileConcat},
            {"QV_GetLocalNNCBiosRevision", (Check.Call) DiskArrayUtilityJNI::QV_GetLocalNNCBiosRevision},
            {"QV_GetNNCBiosDownloadCount", (Check.Call) DiskArrayUtilityJNI::QV_GetNNCBiosDownloadCount},
        };
        for (Object[] r : rows) {
            String fn = (String) r[0];
            Check.Call call = (Check.Call) r[1];
            Fake.reset();
            call.run();
            eq(1, Fake.calls(fn), fn + " called");
            eq(0, Fake.strings(fn).length, fn + " no unit");
            ok(Fake.session(fn) == null || Fake.session(fn).length == 0, fn + " no session");
            Fake.script(fn, 4164);
            eq(4164, code(call, fn), fn + " 4164");
            Fake.script(fn, 0xFFFF);
            ok(thrown(call, fn) instanceof OutOfMemoryError, fn + " 0xFFFF");
            Fake.script(fn, 256);
            call.run();
        }
        Fake.script("QV_GetLocalNNCBiosRevision", 0, biosRevision("BIOS0123"), 0);
        NNCBiosRevision r = DiskArrayUtilityJNI.QV_GetLocalNNCBiosRevision();
        eq("BIOS0123", r.nncbiosrevision, "eight characters whole");
        Fake.script("QV_GetNNCBiosDownloadCount", 0, null, 70000);
        eq(70000, DiskArrayUtilityJNI.QV_GetNNCBiosDownloadCount(), "the count");
        Fake.script("QV_GetNNCBiosDownloadCount", 256, null, 70000);
        eq(0, DiskArrayUtilityJNI.QV_GetNNCBiosDownloadCount(), "256: 0");
        // After a throw the native's value is 0 (seen through JNI as the pending exception's return).
        Fake.script("QV_GetNNCBiosDownloadCount", 4185, null, 70000);
        eq(4185, code(DiskArrayUtilityJNI::QV_GetNNCBiosDownloadCount, "4185"), "4185 thrown");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testFlagListsAreSignExtendedIntArrays() throws Exception {
        byte[] all = ints(204, 1);
        all[0] = (byte) 0xFF;
        all[1] = 1;
        all[2] = 0;
        all[3] = (byte) 0x80;
        Fake.script("QV_GetNASSystemLU", 0, all, 0);
        NASSystemLUAll s = DiskArrayUtilityJNI.QV_GetNASSystemLU(UNIT, session());
        eq(new int[] {-1, 1, 0, -128}, s.systemlu_valid, "0xFF, 1, 0, 0x80");
        eq(4, s.systemlu.length, "four NNCs");
        eq(intAt(all, 164), s.systemlu_minsize.systemDisk, "minimum sizes after the list");

        // Six elements: the low bytes of the first four, the same way for all three records.
        int[] six = {0x101, -1, 0x7F, 0x280, 9, 9};
        byte[] four = {1, (byte) 0xFF, 0x7F, (byte) 0x80};
        NNCLANInformation lan = new NNCLANInformation();
        lan.nnclaninfo_valid = six;
        DiskArrayUtilityJNI.QV_SetNNCLANInformation(UNIT, session(), lan);
        eq(four, Arrays.copyOf(Fake.record("QV_SetNNCLANInformation", 0), 4), "nnclaninfo_valid");
        NASSystemLUAll sys = new NASSystemLUAll();
        sys.systemlu_valid = six;
        byte[] c = new byte[204];
        eq(0, Kit.read(PKG + "NASSystemLUAll", sys, c), "systemlu_valid read");
        eq(four, Arrays.copyOf(c, 4), "systemlu_valid");
        NASUserLUAll usr = new NASUserLUAll();
        usr.userlu_valid = six;
        c = new byte[4100];
        eq(0, Kit.read(PKG + "NASUserLUAll", usr, c), "userlu_valid read");
        eq(four, Arrays.copyOf(c, 4), "userlu_valid");
    }

    public static void testNestedAndArrayRefusals() throws Exception {
        // A flag list that cannot be read fails before any array: 2817, not the -1 of a null array.
        NNCLANInformation lan = new NNCLANInformation();
        lan.nnclaninfo_valid = null;
        lan.current_info = null;
        eq(2817, readResult("NNCLANInformation", lan, 392), "null flag list: 2817");
        lan.nnclaninfo_valid = new int[4];
        eq(-1, readResult("NNCLANInformation", lan, 392), "null array: -1");
        NASSystemLUAll sys = new NASSystemLUAll();
        sys.systemlu_minsize = null;
        eq(-1, readResult("NASSystemLUAll", sys, 204), "null systemlu_minsize: -1");
        Fake.reset();
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetNNCLANInformation(UNIT, session(), lan), "set"),
           "the native refuses: 2817");
        eq(0, Fake.calls("QV_SetNNCLANInformation"), "no call");
        // A null element is an element that cannot be read: -1, and the native refuses it.
        NNCLANInformation elem = new NNCLANInformation();
        elem.set_info[3] = null;
        eq(-1, readResult("NNCLANInformation", elem, 392), "null element: -1");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetNNCLANInformation(UNIT, session(), elem), "null element"),
           "a null element refused: 2817");
        eq(0, Fake.calls("QV_SetNNCLANInformation"), "no call");
        // A shorter array is sent with the missing slots zero, as a C caller's.
        NNCLANInformation shortArray = new NNCLANInformation();
        shortArray.current_info = Arrays.copyOf(shortArray.current_info, 3);
        byte[] asNew = Kit.whole(PKG + "NNCLANInformation", new NNCLANInformation());
        DiskArrayUtilityJNI.QV_SetNNCLANInformation(UNIT, session(), shortArray);
        eq(asNew, Fake.record("QV_SetNNCLANInformation", 0), "sent with the missing slots zero");

        // lu of 255: 2817, no call; of 300: the first 256 sent.
        NASUserLU user = new NASUserLU();
        user.lu = new int[255];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetNASUserLU(UNIT, session(), 0, user), "255"), "255 LUs: 2817");
        eq(0, Fake.calls("QV_SetNASUserLU"), "no call");
        user.lu = new int[300];
        for (int i = 0; i < 300; i++) user.lu[i] = 1000 + i;
        DiskArrayUtilityJNI.QV_SetNASUserLU(UNIT, session(), 0, user);
        eq(ints(1024, 1000), Fake.record("QV_SetNASUserLU", 0), "the first 256");
        plenvor.str.diskarray.NASOSStatusList list = new plenvor.str.diskarray.NASOSStatusList();
        list.mount = new int[3];
        eq(2817, readResult("NASOSStatusList", list, 48), "mount of 3: 2817");
    }

    public static void testTextsAndNumbersPassAsTheyStand() throws Exception {
        NASOSControl os = new NASOSControl();
        os.control = 0x80000000;
        os.bootopt = repeat('b', 90);
        DiskArrayUtilityJNI.QV_NASOSControl(UNIT, session(), 7, os);
        eq(osControl(0x80000000, repeat('b', 84)), Fake.record("QV_NASOSControl", 0), "bootopt cut to 84 bytes");
        eq(7, Fake.ints("QV_NASOSControl")[0], "NNC 7 passed on");

        Fake.script("QV_BackupNASSystemLU", 258);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_BackupNASSystemLU(UNIT, session(), 16), "16"), "the library's 258");
        eq(16, Fake.ints("QV_BackupNASSystemLU")[0], "mask 16 reaches the library");

        QVSessionInfo shortSession = new QVSessionInfo();
        shortSession.session_id = new byte[31];
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_NNCBiosFileConcat(UNIT, shortSession, null), "null"),
           "null path: 258 before the session object");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_NNCBiosFileConcat(UNIT, session(), "/" + repeat('p', 1023)), "1024"),
           "1,024-byte path: 258");
        eq(0, Fake.calls("QV_NNCBiosFileConcat"), "not called");

        Fake.script("QV_GetNNCUpgradeStatusList", 0, new byte[16], 0);
        NNCUpgradeStatusList u = DiskArrayUtilityJNI.QV_GetNNCUpgradeStatusList(UNIT, session());
        eq(4, u.nnc_status.length, "always four");
        for (int i = 0; i < 4; i++) ok(u.nnc_status[i] != null, "object " + i);

        // The management LAN record: ip_addr within its four bytes, three bytes written back.
        byte[] manage = new byte[32];
        ByteBuffer b = le(manage);
        b.putInt(0, 1);
        text(b, 4, "ABCD");
        b.putInt(8, 1);
        text(b, 12, "AB");
        NASManageLANInfo m = (NASManageLANInfo) Kit.build(PKG + "NASManageLANInfo", manage);
        eq("ABCD", m.nnc[0].ip_addr, "four bytes without a NUL, never past the field");
        eq(1, m.nnc[0].mount, "mount");
        eq("AB", m.nnc[1].ip_addr, "up to the NUL");
        byte[] back = new byte[32];
        eq(0, Kit.read(PKG + "NASManageLANInfo", m, back), "read");
        eq(new byte[] {'A', 'B', 'C', 0}, Arrays.copyOfRange(back, 4, 8), "three bytes and a NUL");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }
}
