package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.ENCDownloadOption;
import plenvor.str.diskarray.ENCMicroInformation;
import plenvor.str.diskarray.ENCMicroRevision;
import plenvor.str.diskarray.ENCRevision;
import plenvor.str.diskarray.ENCStatusList;
import plenvor.str.diskarray.MicroFileInformation;
import plenvor.str.diskarray.MicroReplaceInformation;
import plenvor.str.diskarray.QVSessionInfo;

/**
 * The microprogram and enclosure firmware natives over the fake library. C sizes:
 * MicroFileInformation 20 (micro[9], 3 padding bytes), MicroReplaceInformation 12,
 * ENCDownloadOption 4, ENCRevision 32 (valid_index, rev_main[7] at 4, rev_boot[3] at
 * 11, rev_ectl[3] at 14, rev_rtr[7] at 17, rev_ses[7] at 24, one padding byte),
 * ENCMicroRevision 96, ENCMicroInformation 108, ENCStatus 36, ENCStatusList 2,392
 * (ctu at 160, unit[30] of 72 at 232).
 */
public final class FirmwareTest {
    private FirmwareTest() {}

    static void text(ByteBuffer b, int at, String s) {
        byte[] t = s.getBytes(StandardCharsets.US_ASCII);
        for (int i = 0; i < t.length; i++) b.put(at + i, t[i]);
    }

    /** An ENCRevision at offset at of b: revision texts that fill their fields up to the NUL. */
    static void revision(ByteBuffer b, int at, int n) {
        b.putInt(at, 0x1F - (n % 31));
        text(b, at + 4, String.format("M%05d", n));
        text(b, at + 11, String.format("%02d", n % 100));
        text(b, at + 14, "E" + (n % 10));
        text(b, at + 17, String.format("%02d.%03d", n % 100, n % 1000));
        text(b, at + 24, String.format("S%05d", n));
    }

    static void microRevision(ByteBuffer b, int at, int n) {
        for (int i = 0; i < 3; i++) revision(b, at + 32 * i, n + i);
    }

    static void status(ByteBuffer b, int at, int n) {
        b.putInt(at, 0x80 + n);
        revision(b, at + 4, n);
    }

    static byte[] microFile() {
        byte[] c = new byte[20];
        ByteBuffer b = le(c);
        text(b, 0, "0977/A-Z");
        b.putInt(12, 1);
        b.putInt(16, 1);
        return c;
    }

    static byte[] encMicroInformation() {
        byte[] c = new byte[108];
        ByteBuffer b = le(c);
        b.putInt(0, 4);
        b.putInt(4, 1);
        b.putInt(8, 3);
        microRevision(b, 12, 7);
        return c;
    }

    static byte[] encStatusList() {
        byte[] c = new byte[2392];
        ByteBuffer b = le(c);
        microRevision(b, 0, 1);
        b.putInt(96, 1);
        for (int i = 0; i < 12; i++) b.putInt(100 + 4 * i, 2026 + i);
        b.putInt(148, 10);
        b.putInt(152, 40);
        b.putInt(156, 1);
        status(b, 160, 50);
        status(b, 196, 51);
        for (int u = 0; u < 30; u++) {
            status(b, 232 + 72 * u, 100 + 2 * u);
            status(b, 232 + 72 * u + 36, 101 + 2 * u);
        }
        return c;
    }

    static byte[] replaceInfo(int valid, int wait, int ctl) {
        byte[] c = new byte[12];
        le(c).putInt(0, valid).putInt(4, wait).putInt(8, ctl);
        return c;
    }

    static final String PATH = "/deliveries/disk01";

    static Row[] rows() throws Exception {
        ENCDownloadOption option = new ENCDownloadOption();
        option.auto_download_mode = 1;
        return new Row[] {
            new Row("QV_MicroFileConcat", (u, s) -> DiskArrayUtilityJNI.QV_MicroFileConcat(u, s, PATH, 3)).session()
                .ints(3).outInt(),
            new Row("QV_MicroFileConcat2", (u, s) -> { DiskArrayUtilityJNI.QV_MicroFileConcat2(u, s, PATH); return null; })
                .session(),
            new Row("QV_MicroFileConcatEx", (u, s) -> { DiskArrayUtilityJNI.QV_MicroFileConcatEx(u, s, PATH); return null; })
                .session(),
            new Row("QV_GetMicroDownloadCount", (u, s) -> DiskArrayUtilityJNI.QV_GetMicroDownloadCount(u)).outInt(),
            // mode -1 reaches the unsigned long zero-extended: low word -1, high word 0
            new Row("QV_GetMicroDownloadCountEx", (u, s) -> DiskArrayUtilityJNI.QV_GetMicroDownloadCountEx(u, -1))
                .ints(-1, 0).outInt(),
            new Row("QV_MicroDownload", (u, s) -> { DiskArrayUtilityJNI.QV_MicroDownload(u, s, 5, 1, -1); return null; })
                .session().ints(5, 1, -1),
            new Row("QV_MicroDownloadEx", (u, s) -> { DiskArrayUtilityJNI.QV_MicroDownloadEx(u, s, 1, 0, 2, 7); return null; })
                .session().ints(1, 0, 0, 2, 7),
            new Row("QV_MicroReplace", (u, s) -> { DiskArrayUtilityJNI.QV_MicroReplace(u, s, 9); return null; })
                .session().ints(9),
            new Row("QV_MicroReplaceEx", (u, s) -> DiskArrayUtilityJNI.QV_MicroReplaceEx(u, s, 1)).session().ints(1)
                .out("MicroReplaceInformation", 12),
            new Row("QV_CompleteMicroReplace", (u, s) -> { DiskArrayUtilityJNI.QV_CompleteMicroReplace(u, s, 0); return null; })
                .session().ints(0),
            new Row("QV_ENCMicroFileConcat", (u, s) -> { DiskArrayUtilityJNI.QV_ENCMicroFileConcat(u, s, PATH); return null; })
                .session(),
            new Row("QV_ENCMicroFileConcatEx", (u, s) -> { DiskArrayUtilityJNI.QV_ENCMicroFileConcatEx(u, s, PATH, 1); return null; })
                .session().ints(1),
            new Row("QV_GetENCMicroDownloadCount", (u, s) -> DiskArrayUtilityJNI.QV_GetENCMicroDownloadCount(u, s))
                .session().outInt(),
            new Row("QV_ENCMicroDownload", (u, s) -> DiskArrayUtilityJNI.QV_ENCMicroDownload(u, s, 12, -1)).session()
                .ints(12, -1).outInt(),
            new Row("QV_ENCMicroReplace", (u, s) -> { DiskArrayUtilityJNI.QV_ENCMicroReplace(u, s, 1); return null; })
                .session().ints(1),
            new Row("QV_GetENCMicroInformationEx", (u, s) -> DiskArrayUtilityJNI.QV_GetENCMicroInformationEx(u, s))
                .session().out("ENCMicroInformation", 108).writes(encMicroInformation()),
            new Row("QV_GetENCStatusList", (u, s) -> DiskArrayUtilityJNI.QV_GetENCStatusList(u, s)).session()
                .out("ENCStatusList", 2392).writes(encStatusList()),
            new Row("QV_GetENCDownloadOption", (u, s) -> DiskArrayUtilityJNI.QV_GetENCDownloadOption(u, s)).session()
                .out("ENCDownloadOption", 4),
            new Row("QV_SetENCDownloadOption", (u, s) -> { DiskArrayUtilityJNI.QV_SetENCDownloadOption(u, s, option); return null; })
                .session().inputs(ints(4, 1)),
        };
    }

    public static void testEveryNativeWithAUnitOnTheFrame() throws Exception {
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 4101);
            eq(4101, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 4101 thrown");
        }
        for (String fn : new String[] {"QV_MicroFileConcat", "QV_MicroFileConcat2", "QV_MicroFileConcatEx",
                                       "QV_ENCMicroFileConcat", "QV_ENCMicroFileConcatEx"}) {
            Fake.reset();
            for (Row r : rows()) if (r.fn.equals(fn)) r.call(UNIT, session());
            eq(utf8(PATH), Fake.strings(fn)[1], fn + " path bytes");
        }
    }

    /** The natives without a unit: the call, its result, and 256, 4101 and 0xFFFF. */
    public static void testNativesWithoutAUnit() throws Exception {
        Object[][] rows = {
            {"QV_CancelMicroFileConcat", (Check.Call) DiskArrayUtilityJNI::QV_CancelMicroFileConcat},
            {"QV_CancelENCMicroFileConcat", (Check.Call) DiskArrayUtilityJNI::QV_CancelENCMicroFileConcat},
            {"QV_GetMicroFileInformation", (Check.Call) DiskArrayUtilityJNI::QV_GetMicroFileInformation},
            {"QV_GetENCMicroInformation", (Check.Call) DiskArrayUtilityJNI::QV_GetENCMicroInformation},
            {"QV_GetNewMicroRevision", (Check.Call) DiskArrayUtilityJNI::QV_GetNewMicroRevision},
        };
        for (Object[] r : rows) {
            String fn = (String) r[0];
            Check.Call call = (Check.Call) r[1];
            Fake.reset();
            call.run();
            eq(1, Fake.calls(fn), fn + " called");
            eq(0, Fake.strings(fn).length, fn + " no unit");
            Fake.script(fn, 4101);
            eq(4101, code(call, fn), fn + " 4101");
            Fake.script(fn, 0xFFFF);
            ok(thrown(call, fn) instanceof OutOfMemoryError, fn + " 0xFFFF");
            Fake.script(fn, 256);
            call.run();
        }
        Fake.script("QV_GetMicroFileInformation", 0, microFile(), 0);
        MicroFileInformation m = DiskArrayUtilityJNI.QV_GetMicroFileInformation();
        eq("0977/A-Z", m.micro, "8-character revision whole");
        eq(1, m.valid, "valid");
        eq(1, m.booting_wait, "booting_wait");
        Fake.script("QV_GetENCMicroInformation", 0, encMicroInformation(), 0);
        ENCMicroInformation e = DiskArrayUtilityJNI.QV_GetENCMicroInformation();
        eq(4, e.qv_type, "qv_type");
        eq(3, e.micro_type, "micro_type");
        eq("M00009", e.read_rev.ext_rev_plus[0].rev_main, "ext_rev_plus");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testNewMicroRevisionIsAString() throws Exception {
        byte[] rev = new byte[20];
        text(le(rev), 0, "0977/B-Z");
        Fake.script("QV_GetNewMicroRevision", 0, rev, 0);
        eq("0977/B-Z", DiskArrayUtilityJNI.QV_GetNewMicroRevision(), "the staged revision");
        Fake.script("QV_GetNewMicroRevision", 256);
        ok(DiskArrayUtilityJNI.QV_GetNewMicroRevision() == null, "256: null, nothing thrown");
        Fake.script("QV_GetNewMicroRevision", 4111);
        final String[] got = {"x"};
        eq(4111, code(() -> got[0] = DiskArrayUtilityJNI.QV_GetNewMicroRevision(), "4111"), "4111 thrown");
        // A String that cannot be made: null with the VM's error.
        Fake.script("QV_GetNewMicroRevision", 0, rev, 0);
        Kit.failJavaObject(1);
        Throwable t = thrown(DiskArrayUtilityJNI::QV_GetNewMicroRevision, "no String");
        Kit.failJavaObject(0);
        ok(t instanceof OutOfMemoryError, "the VM's error: " + t);
    }

    public static void testReplaceThroughTheRebootWaitIsNoFailure() throws Exception {
        Object[][] cases = {
            // result, valid, WaitCancelreq, ReplaceCTL
            {4109, 2, 0, 1},
            {0, 1, 1, 0},
        };
        for (Object[] c : cases) {
            int rc = (Integer) c[0];
            Fake.script("QV_MicroReplaceEx", rc, replaceInfo((Integer) c[1], (Integer) c[2], (Integer) c[3]), 0);
            MicroReplaceInformation i = DiskArrayUtilityJNI.QV_MicroReplaceEx(UNIT, session(), 1);
            ok(i != null, rc + ": the object");
            eq((int) (Integer) c[1], i.valid, rc + ": valid");
            eq((int) (Integer) c[2], i.WaitCancelreq, rc + ": WaitCancelreq");
            eq((int) (Integer) c[3], i.ReplaceCTL, rc + ": ReplaceCTL");
        }
        Fake.script("QV_MicroReplaceEx", 4102, replaceInfo(2, 0, 1), 0);
        eq(4102, code(() -> DiskArrayUtilityJNI.QV_MicroReplaceEx(UNIT, session(), 0), "4102"), "4102 thrown");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testPathsAndTheirOrder() throws Exception {
        QVSessionInfo shortSession = new QVSessionInfo();
        shortSession.session_id = new byte[31];
        Fake.reset();
        // Staging of a microprogram: the path before the session object.
        eq(258, code(() -> DiskArrayUtilityJNI.QV_MicroFileConcat(UNIT, shortSession, null, 1), "m"), "microprogram null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_MicroFileConcat2(UNIT, shortSession, null), "m2"), "null path");
        // Staging of enclosure firmware: the session object first, then the path.
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_ENCMicroFileConcat(UNIT, shortSession, null), "e"), "session first");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ENCMicroFileConcat(UNIT, session(), null), "e"), "then null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ENCMicroFileConcatEx(UNIT, session(), null, 0), "ex"), "Ex null path");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ENCMicroFileConcatEx(UNIT, session(), "/" + repeat('p', 1023), 0),
                     "1024"), "1,024-byte path");
        eq(0, Kit.liveBuffers(), "the session blocks freed");
        // A null unit: before anything else.
        eq(258, code(() -> DiskArrayUtilityJNI.QV_ENCMicroFileConcat(null, shortSession, null), "u"), "null unit");
        for (String fn : new String[] {"QV_MicroFileConcat", "QV_MicroFileConcat2", "QV_ENCMicroFileConcat",
                                       "QV_ENCMicroFileConcatEx"})
            eq(0, Fake.calls(fn), fn + " not called");
        String path = "/" + repeat('p', 1022);
        DiskArrayUtilityJNI.QV_ENCMicroFileConcatEx(UNIT, session(), path, 0);
        eq(utf8(path), Fake.strings("QV_ENCMicroFileConcatEx")[1], "a 1,023-byte path whole");
        // The allocation of the session block failing: nothing called, nothing left.
        Kit.failAllocation(1);
        ok(thrown(() -> DiskArrayUtilityJNI.QV_ENCMicroFileConcat(UNIT, session(), null), "oom")
               instanceof OutOfMemoryError, "no session block: OutOfMemoryError before the path");
        Kit.failAllocation(0);
        eq(0, Kit.liveBuffers(), "nothing left");
    }

    public static void testEnclosureListsHaveTheirFixedLengths() throws Exception {
        // Whatever the library filled, the arrays have their C lengths.
        Fake.script("QV_GetENCStatusList", 0, new byte[2392], 0);
        ENCStatusList z = DiskArrayUtilityJNI.QV_GetENCStatusList(UNIT, session());
        eq(30, z.unit.length, "30 units");
        for (int u = 0; u < 30; u++) eq(2, z.unit[u].enc.length, "unit " + u + ": 2 sides");
        eq(2, z.ctu.enc.length, "ctu: 2 sides");
        eq(1, z.download_rev.ext_rev_plus.length, "ext_rev_plus of 1");
        eq("", z.unit[29].enc[1].enc_rev.rev_main, "empty text");

        Fake.script("QV_GetENCStatusList", 0, encStatusList(), 0);
        ENCStatusList l = DiskArrayUtilityJNI.QV_GetENCStatusList(UNIT, session());
        eq("M00001", l.download_rev.bas_rev.rev_main, "bas_rev");
        eq("M00002", l.download_rev.ext_rev.rev_main, "ext_rev");
        ENCRevision plus = l.download_rev.ext_rev_plus[0];
        eq("M00003", plus.rev_main, "6-character rev_main whole");
        eq("03", plus.rev_boot, "2-character rev_boot whole");
        eq("03.003", plus.rev_rtr, "rev_rtr");
        eq("S00003", plus.rev_ses, "rev_ses");
        eq(2026, l.start_time.year, "start year");
        eq(2037, l.now_time.second, "now second");
        eq(0x80 + 51, l.ctu.enc[1].status, "ctu side 1");
        eq(0x80 + 159, l.unit[29].enc[1].status, "last unit's side 1");
        eq("M00159", l.unit[29].enc[1].enc_rev.rev_main, "its revision");
        eq(40, l.replacetime_max, "replacetime_max");
        eq(1, l.validCTU, "validCTU");

        // A nested object that cannot be made: the whole result is 2817.
        for (int n : new int[] {1, 2, 40}) {
            Fake.script("QV_GetENCStatusList", 0, encStatusList(), 0);
            Kit.failJavaObject(n);
            eq(2817, code(() -> DiskArrayUtilityJNI.QV_GetENCStatusList(UNIT, session()), "nested " + n),
               "object " + n + " failing: 2817");
            Kit.failJavaObject(0);
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testDownloadReportsTheControllerUsed() throws Exception {
        Fake.script("QV_ENCMicroDownload", 0, null, 1);
        eq(1, DiskArrayUtilityJNI.QV_ENCMicroDownload(UNIT, session(), 0, 0), "controller 1 used for 0 asked");
        eq(0, Fake.ints("QV_ENCMicroDownload")[1], "0 asked");
        // The block number is unsigned: -1 reaches the library as 4,294,967,295.
        DiskArrayUtilityJNI.QV_ENCMicroDownload(UNIT, session(), -1, -1);
        eq(-1, Fake.ints("QV_ENCMicroDownload")[0], "all 32 bits");
        Fake.script("QV_GetENCMicroDownloadCount", 0, null, 70000);
        eq(70000, DiskArrayUtilityJNI.QV_GetENCMicroDownloadCount(UNIT, session()), "count");
        ENCDownloadOption o = new ENCDownloadOption();
        o.auto_download_mode = 0x1234;
        DiskArrayUtilityJNI.QV_SetENCDownloadOption(UNIT, session(), o);
        eq(ints(4, 0x1234), Fake.record("QV_SetENCDownloadOption", 0), "mode as given");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetENCDownloadOption(UNIT, session(), null), "null"), "null option");
        eq(1, Fake.calls("QV_SetENCDownloadOption"), "not called for a null option");
    }
}
