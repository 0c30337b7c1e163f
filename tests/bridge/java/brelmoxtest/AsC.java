package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;

/**
 * Comparisons of a Java object with what the same call gives a C caller of the real
 * library (CSide): the object, read back into C bytes by the engine, equals the C
 * record byte for byte, so every field is equal.
 */
public final class AsC {
    private AsC() {}

    static final String PKG = "plenvor/str/diskarray/";

    /** The C caller's record bytes of getter fn; its result must be rc. */
    public static byte[] records(String fn, String unit, int arg, int rc) {
        byte[] all = CSide.get(fn, unit, arg);
        ok(all != null, fn + ": no C getter");
        eq(rc, ByteBuffer.wrap(all).order(ByteOrder.LITTLE_ENDIAN).getInt(0), fn + " C result");
        return Arrays.copyOfRange(all, 4, all.length);
    }

    /** Java object o (class cls) equals c[at, at + size). */
    public static void same(String cls, Object o, byte[] c, int at, int size, String what) {
        ok(o != null, what + ": null object");
        byte[] back = new byte[size];
        eq(0, CSide.read(PKG + cls, o, back), what + " reads whole");
        byte[] want = Arrays.copyOfRange(c, at, at + size);
        if (!Arrays.equals(back, want)) {
            int i = 0;
            while (back[i] == want[i]) i++;
            fail(what + ": Java object differs from the C record at byte " + i + " (Java " + back[i] + ", C " + want[i] + ")");
        }
    }

    /** The Java result of fn equals the C caller's single record (C result 0). */
    public static byte[] same(String fn, String unit, int arg, String cls, Object o) {
        byte[] c = records(fn, unit, arg, 0);
        same(cls, o, c, 0, c.length, fn);
        return c;
    }

    /** Each element of the Java array equals the C caller's record of its index. */
    public static byte[] sameEach(String fn, String unit, int arg, String cls, Object[] o) {
        byte[] c = records(fn, unit, arg, 0);
        ok(o != null && o.length > 0 && c.length % o.length == 0, fn + ": element count");
        int size = c.length / o.length;
        for (int i = 0; i < o.length; i++) same(cls, o[i], c, i * size, size, fn + " element " + i);
        return c;
    }

    public static final String UNIT = "array1";
    public static final int RE500 = 2;
    public static final int QV600 = 3;
    public static final int QV700 = 4;

    /**
     * Starts a simulated array of the model with the pages (null: the profile's only)
     * and registers it as UNIT with the generation qvType for the bridge and the C
     * caller alike (one library, one BRELMOX_HOME); extra "lanconf.inf" lines first.
     */
    public static SimArray start(String model, int qvType, StateFiles pages, String lanconf) throws Exception {
        return start(model, qvType, pages == null ? new String[0] : pages.options(), lanconf);
    }

    /** The same with arraysim options of the caller's. */
    public static SimArray start(String model, int qvType, String[] options, String lanconf) throws Exception {
        SimArray sim = SimArray.start(model, options);
        try {
            if (lanconf != null) {
                java.nio.file.Files.write(sim.home.resolve("lanconf.inf"), lanconf.getBytes(java.nio.charset.StandardCharsets.US_ASCII),
                                          java.nio.file.StandardOpenOption.APPEND);
            }
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, qvType, sim.addr0, sim.addr1), model + " registered");
            return sim;
        } catch (Throwable t) {
            sim.close();
            throw t;
        }
    }

    public static SimArray start(String model, int qvType, StateFiles pages) throws Exception {
        return start(model, qvType, pages, null);
    }

    /**
     * Field for field: Java object o equals the object made from the C record c[at, at +
     * size) (padding and the bytes after a text's end, which a C caller does not read,
     * left out).
     */
    public static void sameFields(String cls, Object o, byte[] c, int at, int size, String what) throws Exception {
        Object want = CSide.build(PKG + cls, Arrays.copyOfRange(c, at, at + size));
        ok(want != null, what + ": the C record builds");
        String diff = differs(want, o, "");
        if (diff != null) fail(what + ": Java object differs from the C record at " + diff);
    }

    /** The Java result of fn equals the C caller's single record field for field (C result 0). */
    public static void sameFields(String fn, String unit, int arg, String cls, Object o) throws Exception {
        byte[] c = records(fn, unit, arg, 0);
        sameFields(cls, o, c, 0, c.length, fn);
    }

    /** Each element field for field. */
    public static void sameFieldsEach(String fn, String unit, int arg, String cls, Object[] o) throws Exception {
        byte[] c = records(fn, unit, arg, 0);
        int size = c.length / o.length;
        for (int i = 0; i < o.length; i++) sameFields(cls, o[i], c, i * size, size, fn + " element " + i);
    }

    /** The path of the first field where a and b differ (null: none). */
    static String differs(Object a, Object b, String path) throws IllegalAccessException {
        if (a == null || b == null) return a == b ? null : path;
        if (a.getClass() != b.getClass()) return path + " (class)";
        if (a instanceof String || a instanceof Integer) return a.equals(b) ? null : path + " (" + a + " / " + b + ")";
        if (a.getClass().isArray()) {
            int n = java.lang.reflect.Array.getLength(a);
            if (n != java.lang.reflect.Array.getLength(b)) return path + " (length)";
            for (int i = 0; i < n; i++) {
                String d = differs(java.lang.reflect.Array.get(a, i), java.lang.reflect.Array.get(b, i), path + "[" + i + "]");
                if (d != null) return d;
            }
            return null;
        }
        if (a instanceof Byte || a instanceof Short || a instanceof Boolean) return a.equals(b) ? null : path;
        for (java.lang.reflect.Field f : a.getClass().getDeclaredFields()) {
            if (java.lang.reflect.Modifier.isStatic(f.getModifiers())) continue;
            String d = differs(f.get(a), f.get(b), path + "." + f.getName());
            if (d != null) return d;
        }
        return null;
    }

    /** A C-side field: the little-endian int at c[at]. */
    public static int intAt(byte[] c, int at) {
        return ByteBuffer.wrap(c).order(ByteOrder.LITTLE_ENDIAN).getInt(at);
    }

    /** The file without its date-time stamps (yyyy/mm/dd hh:mm:ss), which differ between two writes. */
    static String withoutDate(String s) {
        return s.replaceAll("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}", "<date>");
    }
}
