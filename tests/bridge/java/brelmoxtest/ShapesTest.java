package brelmoxtest;

import static brelmoxtest.Check.*;

import java.util.ArrayList;
import java.util.List;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.ProbeJNI;
import plenvor.str.diskarray.ProbeLoose;
import plenvor.str.diskarray.ProbeMissing;
import plenvor.str.diskarray.ProbeRecord;
import plenvor.str.diskarray.ProbeSub;
import plenvor.str.diskarray.QVSessionInfo;

/** The native shapes, one probe native each, over the fake functions. */
public final class ShapesTest {
    private ShapesTest() {}

    /** A probe native called as Java calls it, with its fake function's name. */
    static final class Shape {
        interface Run {
            Object run() throws Exception;
        }

        final String fn;
        final boolean hasUnit;
        final Run run;
        final Check.Call call;

        Shape(String fn, boolean hasUnit, Run run) {
            this.fn = fn;
            this.hasUnit = hasUnit;
            this.run = run;
            this.call = run::run;
        }
    }

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0xA0 + i);
        return s;
    }

    /** Every probe native with a unit name u (null allowed); void natives give null. */
    static List<Shape> shapes(String u) {
        List<Shape> l = new ArrayList<>();
        l.add(new Shape("QV_ProbeGetS", true, () -> ProbeJNI.QV_ProbeGetS(u, session(), 7)));
        l.add(new Shape("QV_ProbeSetS", true, () -> { ProbeJNI.QV_ProbeSetS(u, session(), 7, new ProbeRecord()); return null; }));
        l.add(new Shape("QV_ProbeActS", true, () -> { ProbeJNI.QV_ProbeActS(u, session(), 7, 8); return null; }));
        l.add(new Shape("QV_ProbeFileS", true, () -> { ProbeJNI.QV_ProbeFileS(u, session(), "/tmp/f", 7); return null; }));
        l.add(new Shape("QV_ProbeIntGetS", true, () -> ProbeJNI.QV_ProbeIntGetS(u, session(), 7)));
        l.add(new Shape("QV_ProbeArrS", true, () -> ProbeJNI.QV_ProbeArrS(u, session())));
        l.add(new Shape("QV_ProbePairS", true, () -> ProbeJNI.QV_ProbePairS(u, session())));
        l.add(new Shape("QV_ProbeGet", true, () -> ProbeJNI.QV_ProbeGet(u, 7)));
        l.add(new Shape("QV_ProbeConvert", true, () -> ProbeJNI.QV_ProbeConvert(u, new ProbeRecord())));
        l.add(new Shape("QV_ProbeSet", true, () -> { ProbeJNI.QV_ProbeSet(u, 7, new ProbeLoose()); return null; }));
        l.add(new Shape("QV_ProbeSetTwo", true, () -> { ProbeJNI.QV_ProbeSetTwo(u, new ProbeSub(), 7, new ProbeSub()); return null; }));
        l.add(new Shape("QV_ProbeAct", true, () -> { ProbeJNI.QV_ProbeAct(u, 7); return null; }));
        l.add(new Shape("QV_ProbeFile", true, () -> { ProbeJNI.QV_ProbeFile(u, "/tmp/a", "/tmp/b"); return null; }));
        l.add(new Shape("QV_ProbeIntGet", true, () -> ProbeJNI.QV_ProbeIntGet(u, 7)));
        l.add(new Shape("QV_ProbeArr", true, () -> ProbeJNI.QV_ProbeArr(u)));
        l.add(new Shape("QV_ProbeRecordSet", false, () -> { ProbeJNI.QV_ProbeRecordSet(new ProbeSub()); return null; }));
        l.add(new Shape("QV_ProbeRecordGet", false, () -> ProbeJNI.QV_ProbeRecordGet()));
        l.add(new Shape("QV_ProbePlain", false, () -> { ProbeJNI.QV_ProbePlain(); return null; }));
        l.add(new Shape("QV_ProbePlainInt", false, () -> ProbeJNI.QV_ProbePlainInt()));
        l.add(new Shape("QV_ProbeText", false, () -> { ProbeJNI.QV_ProbeText(u == null ? "text" : u, 7); return null; }));
        return l;
    }

    static boolean returnsObject(String fn) {
        return fn.endsWith("GetS") && !fn.contains("Int") || fn.equals("QV_ProbeGet") || fn.equals("QV_ProbeConvert")
                || fn.equals("QV_ProbeRecordGet") || fn.contains("Arr") || fn.contains("Pair");
    }

    /**
     * Large buffers (64 KB on, a snapshot's 1.5 MB among them) come back to the
     * process's next allocation of their size, wiped; small ones and those over 16 MB
     * go back to the system. Either way a new buffer is all zero.
     */
    public static void testLargeBuffersKeptWiped() {
        // bytes, kept (the system may also hand a freed buffer back: not checked)
        int[][] cases = {{64, 0}, {65535, 0}, {65536, 1}, {1547404, 1}, {16 << 20, 1}, {(16 << 20) + 1, 0}};
        for (int[] c : cases) {
            int r = Kit.reallocate(c[0]);
            if (c[1] == 1) eq(1, r, c[0] + " bytes kept, all zero");
            else ok(r >= 0, c[0] + " bytes all zero");
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testARecordWrittenBetweenItsBuildAndItsReleaseLeavesNothing() {
        // A snapshot result built (with the map of its non-zero blocks), then written all
        // over before its release: the next call's buffer of that size holds no byte of it.
        eq(1, Kit.writeBetweenBuildAndRelease(), "the next buffer all zero");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testNullStringIs258AndNothingIsCalled() {
        for (Shape s : shapes(null)) {
            if (!s.hasUnit) continue;
            eq(258, code(s.call, s.fn), s.fn + " null unit");
            eq(0, Fake.calls(s.fn), s.fn + " not called");
        }
        eq(258, code(() -> ProbeJNI.QV_ProbeFileS("u", session(), null, 1), "null path"), "FileS null path");
        eq(258, code(() -> ProbeJNI.QV_ProbeFile("u", "/a", null), "null second path"), "File null path");
        eq(258, code(() -> ProbeJNI.QV_ProbeText(null, 1), "null text"), "Text null");
        eq(0, Fake.calls("QV_ProbeFileS") + Fake.calls("QV_ProbeFile") + Fake.calls("QV_ProbeText"), "none called");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testResultCodes() throws Exception {
        for (Shape s : shapes("u")) {
            Fake.script(s.fn, 256);
            Object r = s.run.run();
            if (s.fn.contains("Int")) eq(0, ((Integer) r).intValue(), s.fn + " 256 gives 0");
            else ok(r == null, s.fn + " 256 gives null or nothing");
            eq(1, Fake.calls(s.fn), s.fn + " called");

            Fake.script(s.fn, 0xFFFF);
            Throwable t = thrown(s.call, s.fn + " 0xFFFF");
            ok(t instanceof OutOfMemoryError && "".equals(t.getMessage()), s.fn + " OutOfMemoryError: " + t);

            for (int code : new int[] {4, 258, 2817, 0x40000, -1}) {
                Fake.script(s.fn, code);
                eq(code, code(s.call, s.fn + " " + code), s.fn + " DiskArrayException");
            }
            Fake.script(s.fn, 0);
            Object ok = s.run.run();
            if (returnsObject(s.fn)) ok(ok != null, s.fn + " returns its object");
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testEachAllocationFailingInTurnIsOutOfMemory() throws Exception {
        for (Shape s : shapes("u")) {
            for (int n = 1;; n++) {
                Fake.reset();
                Kit.failAllocation(n);
                Throwable t = null;
                try {
                    s.run.run();
                } catch (Throwable e) {
                    t = e;
                }
                Kit.failAllocation(0);
                eq(0, Kit.liveBuffers(), s.fn + " no leak after allocation " + n);
                if (t == null) {
                    eq(1, Fake.calls(s.fn), s.fn + " called once every allocation succeeds");
                    break;
                }
                ok(t instanceof OutOfMemoryError && "".equals(t.getMessage()), s.fn + " allocation " + n + ": " + t);
                ok(n < 5, s.fn + " has few allocations");
                if (Fake.calls(s.fn) != 0) {
                    // Only the output may fail after the call... never: outputs come first.
                    fail(s.fn + " called although allocation " + n + " failed");
                }
            }
        }
    }

    public static void testEachJavaObjectFailingInTurn() throws Exception {
        ProbeRecord r = new ProbeRecord();
        r.text = "text";
        int refused = 0;
        int textsLeft = 0;
        for (int n = 1; n <= 120; n++) {
            Kit.failJavaObject(n);
            Throwable t = null;
            ProbeRecord out = null;
            try {
                out = ProbeJNI.QV_ProbeConvert("u", r);
            } catch (Throwable e) {
                t = e;
            }
            Kit.failJavaObject(0);
            eq(0, Kit.liveBuffers(), "no leak with object " + n);
            if (n == 1) ok(t instanceof DiskArrayException && ((DiskArrayException) t).code == 2817, "record object: " + t);
            if (t != null) {
                ok(t instanceof DiskArrayException && ((DiskArrayException) t).code == 2817, "object " + n + ": " + t);
                refused++;
            } else if ("".equals(out.text)) {
                textsLeft++; // a text that cannot be made stays as the constructor made it
            }
        }
        ok(refused > 20, "records, arrays and nested objects fail the build: " + refused);
        eq(1, textsLeft, "the text field left as constructed");
    }

    public static void testArrayElementFailingLeavesLaterElementsNull() throws Exception {
        // Objects made: the array, then each element and its tag string.
        Kit.failJavaObject(8);
        Object[] a = ProbeJNI.QV_ProbeArr("u");
        Kit.failJavaObject(0);
        eq(5, a.length, "n elements");
        for (int i = 0; i < 3; i++) ok(a[i] instanceof ProbeSub, "element " + i + " built");
        ok(a[3] == null && a[4] == null, "elements 3 and later null");
        Kit.failJavaObject(1);
        Throwable t = thrown(() -> ProbeJNI.QV_ProbeArr("u"), "array not made");
        ok(t instanceof OutOfMemoryError, "the VM's error reaches the caller: " + t);
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testUnitNamesAndPathsAtTheirLimits() throws Exception {
        String u64 = repeat('u', 64);
        ProbeJNI.QV_ProbeAct(u64, 1);
        eq(utf8(u64), Fake.strings("QV_ProbeAct")[0], "64-byte name passed whole");
        eq(258, code(() -> ProbeJNI.QV_ProbeAct(u64 + "v", 1), "65 bytes"), "65-byte name");
        eq(258, code(() -> ProbeJNI.QV_ProbeAct(repeat('u', 63) + "\u00e9", 1), "65 bytes in 64 chars"),
           "a name measured in bytes");
        eq(1, Fake.calls("QV_ProbeAct"), "refused names not passed");
        String p1023 = "/" + repeat('p', 1022);
        ProbeJNI.QV_ProbeFile("u", p1023, "/b");
        eq(utf8(p1023), Fake.strings("QV_ProbeFile")[1], "1,023-byte path passed whole");
        eq(258, code(() -> ProbeJNI.QV_ProbeFile("u", "/b", p1023 + "q"), "1,024 bytes"), "1,024-byte path");
        eq(1, Fake.calls("QV_ProbeFile"), "refused path not passed");
        ProbeJNI.QV_ProbeAct("", 1);
        eq(new byte[0], Fake.strings("QV_ProbeAct")[0], "an empty name goes on");
    }

    public static void testTextsAreCutAtCharacters() throws Exception {
        ProbeJNI.QV_ProbeText(repeat('t', 1030), 1);
        eq(utf8(repeat('t', 1023)), Fake.strings("QV_ProbeText")[0], "cut to 1,023 bytes");
        ProbeJNI.QV_ProbeText(repeat('t', 1022) + "\u00e9", 1);
        eq(utf8(repeat('t', 1022)), Fake.strings("QV_ProbeText")[0], "never inside a character");
    }

    public static void testSessionBytes() throws Exception {
        ProbeJNI.QV_ProbeActS("u", session(), 1, 2);
        eq(session().session_id, Fake.session("QV_ProbeActS"), "session bytes exact");
        eq(new int[] {1, 2}, Fake.ints("QV_ProbeActS"), "ints in order");
        ProbeJNI.QV_ProbeActS("u", null, 1, 2);
        eq(new byte[32], Fake.session("QV_ProbeActS"), "null session: zero block, call made");
        eq(2, Fake.calls("QV_ProbeActS"), "both called");
        QVSessionInfo shortSession = new QVSessionInfo();
        shortSession.session_id = new byte[16];
        eq(2817, code(() -> ProbeJNI.QV_ProbeActS("u", shortSession, 1, 2), "short"), "short session_id");
        shortSession.session_id = null;
        eq(2817, code(() -> ProbeJNI.QV_ProbeActS("u", shortSession, 1, 2), "null"), "null session_id");
        eq(2, Fake.calls("QV_ProbeActS"), "not called");
    }

    public static void testRecordsThatCannotBeReadOrBuilt() throws Exception {
        eq(2817, code(() -> ProbeJNI.QV_ProbeMissingSet("u", new ProbeMissing()), "input"), "input missing a field");
        eq(0, Fake.calls("QV_ProbeMissingSet"), "not called");
        eq(2817, code(() -> ProbeJNI.QV_ProbeMissingGet("u"), "output"), "output class missing a field");
        eq(1, Fake.calls("QV_ProbeMissingGet"), "called before the build");
        eq(2817, code(() -> ProbeJNI.QV_ProbeNoClassGet("u"), "no class"), "output class not found");
        eq(1, Fake.calls("QV_ProbeNoClassGet"), "called");
        eq(2817, code(() -> ProbeJNI.QV_ProbeRecordSet(null), "null record"), "null record");
        eq(2817, code(() -> ProbeJNI.QV_ProbeSetTwo("u", new ProbeSub(), 1, null), "second null"), "second record");
        ProbeSub noTag = new ProbeSub();
        noTag.tag = null;
        eq(2817, code(() -> ProbeJNI.QV_ProbeSetTwo("u", new ProbeSub(), 1, noTag), "second unreadable"),
           "second record unreadable");
        eq(0, Fake.calls("QV_ProbeRecordSet") + Fake.calls("QV_ProbeSetTwo"), "not called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testArgumentsAndOutputsTravelInOrder() throws Exception {
        ProbeSub x = new ProbeSub(0x01020304, "ab");
        ProbeSub y = new ProbeSub(5, "cd");
        ProbeJNI.QV_ProbeSetTwo("unit", x, 9, y);
        eq(new byte[] {4, 3, 2, 1, 'a', 'b', 0, 0, 0, 0, 0, 0}, Fake.record("QV_ProbeSetTwo", 0), "first record");
        eq(new byte[] {5, 0, 0, 0, 'c', 'd', 0, 0, 0, 0, 0, 0}, Fake.record("QV_ProbeSetTwo", 1), "second record");
        eq(new int[] {9}, Fake.ints("QV_ProbeSetTwo"), "int");

        Fake.script("QV_ProbeIntGetS", 0, null, 4242);
        eq(4242, ProbeJNI.QV_ProbeIntGetS("u", session(), 1), "int result");

        byte[] pair = new byte[24];
        pair[0] = 1;
        pair[4] = 'x';
        pair[12] = 2;
        pair[16] = 'y';
        Fake.script("QV_ProbePairS", 0, pair, 0);
        Object[] p = ProbeJNI.QV_ProbePairS("u", session());
        eq(2, p.length, "a pointer each: two records");
        eq(1, ((ProbeSub) p[0]).id, "controller 0");
        eq("y", ((ProbeSub) p[1]).tag, "controller 1");

        byte[] five = new byte[60];
        for (int i = 0; i < 5; i++) five[i * 12] = (byte) (10 + i);
        Fake.script("QV_ProbeArrS", 0, five, 0);
        Object[] a = ProbeJNI.QV_ProbeArrS("u", session());
        eq(5, a.length, "array of n");
        eq(14, ((ProbeSub) a[4]).id, "element 4");
    }

    public static void testStdoutIsFlushedWhereTheShapeSays() throws Exception {
        Object[][] cases = {
            // native, flushed on entry, flushed before a successful return
            {"QV_ProbeAct", true, true}, {"QV_ProbeLate", false, true}, {"QV_ProbeQuiet", false, false},
        };
        for (Object[] c : cases) {
            String fn = (String) c[0];
            Check.Call call = fn.equals("QV_ProbeAct") ? () -> ProbeJNI.QV_ProbeAct("u", 1)
                    : fn.equals("QV_ProbeLate") ? () -> ProbeJNI.QV_ProbeLate("u", 1) : () -> ProbeJNI.QV_ProbeQuiet("u", 1);
            Fake.flushStdout();
            Fake.writeStdout("x");
            Fake.printDuring(fn, "y");
            call.run();
            eq((Boolean) c[1] ? 0 : 1, Fake.pendingAtCall(fn), fn + " on entry");
            eq((Boolean) c[2] ? 0 : (Boolean) c[1] ? 1 : 2, Fake.pendingStdout(), fn + " on return");
            Fake.flushStdout();
            Fake.script(fn, 4);
            Fake.printDuring(fn, "y");
            eq(4, code(call, fn), fn + " fails");
            eq(1, Fake.pendingStdout(), fn + ": a path that throws does not flush");
            Fake.flushStdout();
        }
    }

    public static void testLongArraysKeepFewLocalReferences() throws Exception {
        byte[] out = new byte[4096 * 12];
        out[4095 * 12] = 7;
        Fake.script("QV_ProbeBig", 0, out, 0);
        Object[] a = ProbeJNI.QV_ProbeBig("u");
        eq(4096, a.length, "4,096 records");
        for (Object o : a) ok(o instanceof ProbeSub, "every element built");
        eq(7, ((ProbeSub) a[4095]).id, "the last one");
        plenvor.str.diskarray.ProbeBig big = new plenvor.str.diskarray.ProbeBig();
        big.entries[4095].id = 9;
        ProbeJNI.QV_ProbeBigSet("u", big);
        byte[] sent = Fake.record("QV_ProbeBigSet", 0);
        eq(4 + 4096 * 12, sent.length, "the whole record");
        eq(9, sent[4 + 4095 * 12], "the last entry");
    }
}
