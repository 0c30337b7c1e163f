package brelmoxtest;

import static brelmoxtest.Check.*;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.QVSessionInfo;

/**
 * The frame checks every native of DiskArrayUtilityJNI shares, run over a table of rows
 * (one per native, over the fake library): what the fake function receives (unit
 * bytes, session bytes, ints, input records byte for byte), what the native returns
 * for results 0, 256, 0x60000 and 0xFFFF, the refusals of the frame, and every
 * allocation failing in turn.
 */
final class NativeTable {
    private NativeTable() {}

    static final String PKG = "plenvor/str/diskarray/";
    static final String UNIT = "unit-7";

    interface Run {
        Object run(String unit, QVSessionInfo session) throws Exception;
    }

    /** One native: how to call it and what its fake function must see. */
    static final class Row {
        final String fn;
        final Run run;
        boolean session;       // the native passes a session block
        int[] ints = {};       // the ints the function receives
        byte[][] inputs = {};  // the input records' bytes the function receives
        String outCls;         // the output record's class (null: none)
        int outSize;           // its C size
        int outCount;          // 1: a record; n: an array of n records
        boolean outInt;        // the native returns the int the function filled
        byte[] written;        // the output bytes the function writes (null: ints(size, 0x1000))

        Row(String fn, Run run) {
            this.fn = fn;
            this.run = run;
        }

        Row session() {
            session = true;
            return this;
        }

        Row ints(int... v) {
            ints = v;
            return this;
        }

        Row inputs(byte[]... v) {
            inputs = v;
            return this;
        }

        Row out(String cls, int size) {
            return array(cls, size, 1);
        }

        Row array(String cls, int size, int n) {
            outCls = PKG + cls;
            outSize = size;
            outCount = n;
            return this;
        }

        /** The output bytes the function writes, where the default would fill padding. */
        Row writes(byte[] bytes) {
            written = bytes;
            return this;
        }

        Row outInt() {
            outInt = true;
            return this;
        }

        Object call(String unit, QVSessionInfo s) throws Exception {
            return run.run(unit, s);
        }
    }

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0xC0 + i);
        return s;
    }

    static ByteBuffer le(byte[] b) {
        return ByteBuffer.wrap(b).order(ByteOrder.LITTLE_ENDIAN);
    }

    /** n bytes holding the ints first, first + 1, ... (a distinct value per int field). */
    static byte[] ints(int n, int first) {
        byte[] b = new byte[n];
        ByteBuffer bb = le(b);
        for (int i = 0; i + 4 <= n; i += 4) bb.putInt(i, first + i / 4);
        return b;
    }

    /** The int at byte offset at of b. */
    static int intAt(byte[] b, int at) {
        return le(b).getInt(at);
    }

    /**
     * Sets every int field of o (nested records and record arrays included, in field
     * order, which is the C order) to first, first + 1, ...; returns the next value. The
     * C bytes of such a record of int fields are ints(size, first).
     */
    static int fill(Object o, int first) throws IllegalAccessException {
        int v = first;
        for (Field f : o.getClass().getDeclaredFields()) {
            if (Modifier.isStatic(f.getModifiers())) continue;
            Class<?> t = f.getType();
            if (t == int.class) f.setInt(o, v++);
            else if (t.isArray()) v = fillArray(f.get(o), v);
            else if (!t.isPrimitive() && t != String.class) v = fill(f.get(o), v);
        }
        return v;
    }

    private static int fillArray(Object a, int v) throws IllegalAccessException {
        for (int i = 0; i < Array.getLength(a); i++) {
            Object e = Array.get(a, i);
            if (a instanceof int[]) ((int[]) a)[i] = v++;
            else if (e != null && e.getClass().isArray()) v = fillArray(e, v);
            else if (e != null) v = fill(e, v);
        }
        return v;
    }

    /** The C bytes of a Java record as the engine reads it (its result must be 0, whole). */
    static byte[] cBytes(String cls, Object o, int size) {
        byte[] b = new byte[size];
        int rc = Kit.read(PKG + cls, o, b);
        eq(0, rc, cls + " read whole");
        return b;
    }

    /** Checks a result against the output bytes the fake function wrote: C to Java to C gives them back. */
    static void checkOutput(Row r, Object result, byte[] written) {
        if (r.outCount == 1) {
            ok(result != null, r.fn + " returns its object");
            byte[] back = new byte[r.outSize];
            eq(0, Kit.read(r.outCls, result, back), r.fn + " object reads back");
            eq(written, back, r.fn + " C to Java to C");
            return;
        }
        Object[] a = (Object[]) result;
        eq(r.outCount, a.length, r.fn + " elements");
        byte[] back = new byte[r.outSize];
        for (int i = 0; i < a.length; i++) {
            eq(0, Kit.read(r.outCls, a[i], back), r.fn + " element " + i + " reads back");
            if (!Arrays.equals(back, Arrays.copyOfRange(written, i * r.outSize, (i + 1) * r.outSize)))
                fail(r.fn + " element " + i + " C to Java to C");
        }
    }

    /** Every check of the frame on every row. */
    static void checkAll(Row... rows) throws Exception {
        for (Row r : rows) {
            checkCall(r);
            checkResults(r);
            checkRefusals(r);
            checkAllocations(r);
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /** The call as the function receives it, and its output back through the native. */
    static void checkCall(Row r) throws Exception {
        Fake.reset();
        byte[] written = r.outCls == null ? null : r.written != null ? r.written : ints(r.outSize * r.outCount, 0x1000);
        Fake.script(r.fn, 0, written, 0x7ABC);
        Object result = r.call(UNIT, session());
        eq(1, Fake.calls(r.fn), r.fn + " called once");
        eq(utf8(UNIT), Fake.strings(r.fn)[0], r.fn + " unit bytes");
        if (r.session) eq(session().session_id, Fake.session(r.fn), r.fn + " session bytes");
        eq(r.ints, Fake.ints(r.fn), r.fn + " ints");
        for (int i = 0; i < r.inputs.length; i++) eq(r.inputs[i], Fake.record(r.fn, i), r.fn + " input record " + i);
        if (r.outInt) eq(0x7ABC, ((Integer) result).intValue(), r.fn + " returns the int");
        else if (written != null) checkOutput(r, result, written);
        else ok(result == null, r.fn + " returns nothing");
    }

    /** Results 256, 0x60000 and 0xFFFF. */
    static void checkResults(Row r) throws Exception {
        Fake.reset();
        Fake.script(r.fn, 256);
        Object none = r.call(UNIT, session());
        if (r.outInt) eq(0, ((Integer) none).intValue(), r.fn + " 256 gives 0");
        else ok(none == null, r.fn + " 256 gives null or nothing");
        Fake.script(r.fn, 0x60000);
        eq(0x60000, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 0x60000");
        Fake.script(r.fn, 0xFFFF);
        Throwable t = thrown(() -> r.call(UNIT, session()), r.fn + " 0xFFFF");
        ok(t instanceof OutOfMemoryError && "".equals(t.getMessage()), r.fn + " OutOfMemoryError: " + t);
        eq(3, Fake.calls(r.fn), r.fn + " called for each result");
    }

    /** Null and 65-byte unit names; for session natives a 31-byte session_id and a null session. */
    static void checkRefusals(Row r) throws Exception {
        Fake.reset();
        eq(258, code(() -> r.call(null, session()), r.fn + " null unit"), r.fn + " null unit");
        eq(258, code(() -> r.call(repeat('u', 65), session()), r.fn + " 65 bytes"), r.fn + " 65-byte unit");
        eq(0, Fake.calls(r.fn), r.fn + " not called for a refused unit");
        if (!r.session) return;
        QVSessionInfo shortSession = new QVSessionInfo();
        shortSession.session_id = new byte[31];
        eq(2817, code(() -> r.call(UNIT, shortSession), r.fn + " short session"), r.fn + " 31-byte session_id");
        eq(0, Fake.calls(r.fn), r.fn + " not called for a short session");
        Fake.script(r.fn, 256);
        r.call(UNIT, null);
        eq(1, Fake.calls(r.fn), r.fn + " called with a null session");
        eq(new byte[32], Fake.session(r.fn), r.fn + " null session: 32 zero bytes");
    }

    /** Each allocation failing in turn: OutOfMemoryError, the function not called, nothing left. */
    static void checkAllocations(Row r) throws Exception {
        for (int n = 1;; n++) {
            Fake.reset();
            Kit.failAllocation(n);
            Throwable t = null;
            try {
                r.call(UNIT, session());
            } catch (Throwable e) {
                t = e;
            }
            Kit.failAllocation(0);
            eq(0, Kit.liveBuffers(), r.fn + " no leak after allocation " + n);
            if (t == null) {
                eq(1, Fake.calls(r.fn), r.fn + " called once every allocation succeeds");
                return;
            }
            ok(t instanceof OutOfMemoryError && "".equals(t.getMessage()), r.fn + " allocation " + n + ": " + t);
            eq(0, Fake.calls(r.fn), r.fn + " not called when allocation " + n + " fails");
            ok(n < 6, r.fn + " has few allocations");
        }
    }

    /** The DiskArrayException code of a call, or 0 when it returned. */
    static int codeOf(Check.Call c) throws Exception {
        try {
            c.run();
            return 0;
        } catch (DiskArrayException e) {
            return e.code;
        }
    }
}
