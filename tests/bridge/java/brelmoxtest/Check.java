package brelmoxtest;

import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayException;

/** Assertions of the JVM tests. */
public final class Check {
    private Check() {}

    public static void fail(String what) {
        throw new AssertionError(what);
    }

    public static void ok(boolean condition, String what) {
        if (!condition) fail(what);
    }

    public static void eq(long expected, long actual, String what) {
        if (expected != actual) fail(what + ": expected " + expected + ", got " + actual);
    }

    public static void eq(Object expected, Object actual, String what) {
        boolean same = expected == null ? actual == null
                : expected instanceof byte[] && actual instanceof byte[] ? Arrays.equals((byte[]) expected, (byte[]) actual)
                : expected instanceof int[] && actual instanceof int[] ? Arrays.equals((int[]) expected, (int[]) actual)
                : expected instanceof Object[] && actual instanceof Object[]
                        ? Arrays.deepEquals((Object[]) expected, (Object[]) actual)
                        : expected.equals(actual);
        if (!same) fail(what + ": expected " + show(expected) + ", got " + show(actual));
    }

    static String show(Object o) {
        if (o instanceof byte[]) return Arrays.toString((byte[]) o);
        if (o instanceof int[]) return Arrays.toString((int[]) o);
        if (o instanceof Object[]) return Arrays.deepToString((Object[]) o);
        return String.valueOf(o);
    }

    /** A call that must throw. */
    public interface Call {
        void run() throws Exception;
    }

    /** Runs call and returns what it threw (fails when nothing was thrown). */
    public static Throwable thrown(Call call, String what) {
        try {
            call.run();
        } catch (Throwable t) {
            return t;
        }
        fail(what + ": nothing thrown");
        return null;
    }

    /** The code of the DiskArrayException call throws. */
    public static int code(Call call, String what) {
        Throwable t = thrown(call, what);
        if (!(t instanceof DiskArrayException)) fail(what + ": threw " + t);
        return ((DiskArrayException) t).code;
    }

    /** Bytes of a C text: the string's ISO-8859-1 bytes, zero-padded to n. */
    public static byte[] cText(String s, int n) {
        byte[] b = new byte[n];
        byte[] t = s.getBytes(java.nio.charset.StandardCharsets.ISO_8859_1);
        System.arraycopy(t, 0, b, 0, Math.min(t.length, n));
        return b;
    }

    public static byte[] utf8(String s) {
        return s.getBytes(java.nio.charset.StandardCharsets.UTF_8);
    }

    public static String repeat(char c, int n) {
        char[] a = new char[n];
        Arrays.fill(a, c);
        return new String(a);
    }
}
