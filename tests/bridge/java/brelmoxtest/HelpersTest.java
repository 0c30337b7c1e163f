package brelmoxtest;

import static brelmoxtest.Check.*;

import plenvor.str.diskarray.DiskArrayException;

/** The field-level helpers, called one by one through brelmoxtest.Kit. */
public final class HelpersTest {
    private HelpersTest() {}

    public static void testTextIntoFixedBuffers() {
        Holder h = new Holder();
        h.text = "abcdefgh";
        byte[] five = new byte[5];
        eq(0, Kit.getString(h, "text", five), "5-byte buffer");
        eq(cText("abcd", 5), five, "first four characters and a NUL");
        byte[] twenty = new byte[20];
        java.util.Arrays.fill(twenty, (byte) 'x');
        eq(0, Kit.getString(h, "text", twenty), "20-byte buffer");
        eq(cText("abcdefgh", 20), twenty, "eight characters, NUL and zero bytes");
        h.text = "ab\u00e9";                       // é is two bytes: a 4-byte buffer keeps "ab"
        byte[] four = new byte[4];
        eq(0, Kit.getString(h, "text", four), "cut before a character");
        eq(cText("ab", 4), four, "never inside a character");
        h.text = null;
        eq(2817, Kit.getString(h, "text", twenty), "null field");
        eq(2817, Kit.getString(h, "missing", twenty), "missing field, exception cleared");
    }

    public static void testStringArgumentCopies() {
        byte[] buf = new byte[8];
        java.util.Arrays.fill(buf, (byte) 'x');
        eq(2817, Kit.jstringToCharArray("", buf), "empty string");
        eq(new byte[8], buf, "empty text written");
        eq(0, Kit.jstringToCharArray("unit0123456", buf), "long string");
        eq(cText("unit012", 8), buf, "cut to len-1 and a NUL");
    }

    public static void testIntsAndHundredths() {
        Holder h = new Holder();
        Throwable t = thrown(() -> Kit.getInt(h, "missing"), "missing int field");
        ok(t instanceof NoSuchFieldError, "NoSuchFieldError pending after -1: " + t);
        eq(0, Kit.setInt(h, "n", 77), "set int");
        eq(77, Kit.getInt(h, "n"), "get int");
        eq(2817, Kit.setInt(h, "missing", 1), "set missing int");
        eq(0, Kit.setShortFromDouble(h, "pct", 12.349), "set 12.349");
        eq(1234, h.pct, "12.349 stored as 1234");
        eq(0, Kit.setShortFromDouble(h, "pct", -0.505), "set -0.505");
        eq(-50, h.pct, "-0.505 stored as -50");
        h.pct = 1234;
        ok(Kit.getDoubleFromShort(h, "pct") == 12.34, "1234 read as 12.34");
        eq(2817, Kit.setShortFromDouble(h, "n", 1.0), "wrong field type");
    }

    public static void testByteArrays() {
        Holder h = new Holder();
        byte[] src = new byte[32];
        for (int i = 0; i < 32; i++) src[i] = (byte) (i + 1);
        eq(2817, Kit.setByteArray(h, "bytes", src, 32), "16-element array, n = 32");
        eq(new byte[16], h.bytes, "left unchanged");
        eq(0, Kit.setByteArray(h, "bytes", src, 16), "n = 16");
        eq(java.util.Arrays.copyOf(src, 16), h.bytes, "written into the object's array");
        h.bytes = null;
        eq(2817, Kit.setByteArray(h, "bytes", src, 4), "null array");
        h.bytes = new byte[] {1, 2, 3};
        byte[] dst = new byte[4];
        eq(2817, Kit.getByteArray(h, "bytes", dst, 0), "shorter Java array");
        h.bytes2 = new byte[][] {{1, 2}, null};
        eq(2817, Kit.getByteArray(h, "bytes2", dst, 2), "missing row");
        h.bytes2 = new byte[][] {{1, 2}, {3, 4}};
        eq(0, Kit.getByteArray(h, "bytes2", dst, 2), "two rows");
        eq(new byte[] {1, 2, 3, 4}, dst, "row by row");
    }

    public static void testSmallNumberLists() {
        eq(new int[] {-1, 1, 127, -128}, Kit.createIntArrayFromChar(new byte[] {(byte) 0xFF, 1, 127, (byte) 0x80}),
           "each byte sign-extended");
        Holder h = new Holder();
        byte[] dst = {9, 9, 9};
        eq(0, Kit.charArrayFromIntArray(h, "ints", dst), "empty Java array");
        eq(new byte[] {0, 9, 9}, dst, "one zero byte written");
        h.ints = new int[] {300, -1, 5, 6};
        eq(0, Kit.charArrayFromIntArray(h, "ints", dst), "longer Java array");
        eq(new byte[] {44, (byte) 0xFF, 5}, dst, "low bytes, at most the C length");
        h.ints = null;
        eq(2817, Kit.charArrayFromIntArray(h, "ints", dst), "null field");
    }

    public static void testIntArrays() {
        Holder h = new Holder();
        h.ints = new int[] {1, 2, 3};
        int[] dst = new int[4];
        eq(2817, Kit.getIntArray(h, "ints", dst, 0, 0, 4), "shorter Java array");
        eq(0, Kit.getIntArray(h, "ints", dst, 0, 0, 3), "first n");
        eq(new int[] {1, 2, 3, 0}, dst, "copied");
        h.ints2 = new int[][] {{1, 2}, {3, 4}, {5, 6}};
        eq(0, Kit.getIntArray(h, "ints2", dst, 2, 0, 2), "two rows of two");
        eq(new int[] {1, 2, 3, 4}, dst, "row by row");
        h.ints2 = new int[][] {{1, 2}};
        eq(2817, Kit.getIntArray(h, "ints2", dst, 2, 0, 2), "missing row");
        h.ints3 = new int[][][] {{{1}, {2}}, {{3}, {4}}};
        eq(0, Kit.getIntArray(h, "ints3", dst, 2, 2, 1), "three levels");
        eq(new int[] {1, 2, 3, 4}, dst, "innermost rows in order");
        h.ints3 = new int[][][] {{{1}, null}, {{3}, {4}}};
        eq(2817, Kit.getIntArray(h, "ints3", dst, 2, 2, 1), "null innermost row");
        eq(0, Kit.setIntArray(h, "ints", new int[] {7, 8}), "set");
        eq(new int[] {7, 8}, h.ints, "a new array replaces the field");
    }

    public static void testStringArrays() {
        Holder h = new Holder();
        byte[] table = new byte[2 * 100];
        System.arraycopy(utf8("first"), 0, table, 0, 5);
        System.arraycopy(utf8("second"), 0, table, 100, 6);
        eq(0, Kit.setStrArray(h, "texts", table, 2, 100), "count 2, width 100");
        eq(100, h.texts.length, "a String[width]");
        eq("first", h.texts[0], "row 0");
        eq("second", h.texts[1], "row 1");
        for (int i = 2; i < 100; i++) ok(h.texts[i] == null, "element " + i + " null");
        byte[] full = new byte[4];
        java.util.Arrays.fill(full, (byte) 'z');
        eq(0, Kit.setStrArray(h, "texts", full, 1, 4), "a row without a NUL");
        eq("zzzz", h.texts[0], "read within its width");

        h.texts = new String[25];
        for (int i = 0; i < 25; i++) h.texts[i] = "r" + i;
        byte[] rows = new byte[20 * 4];
        eq(0, Kit.getStrArray(h, "texts", rows, 4, 20), "25 elements into 20 rows");
        eq(cText("r19", 4), java.util.Arrays.copyOfRange(rows, 76, 80), "row 19");
        h.texts[3] = null;
        eq(2817, Kit.getStrArray(h, "texts", rows, 4, 20), "null element");
    }

    public static void testObjectsAndClasses() {
        ok(Kit.newObject("brelmoxtest/Holder") instanceof Holder, "new object");
        Throwable t = thrown(() -> Kit.newObject("brelmoxtest/NoSuchClass"), "missing class");
        ok(t instanceof ClassNotFoundException && "brelmoxtest/NoSuchClass".equals(t.getMessage()),
           "ClassNotFoundException naming the class: " + t);
        Object[] a = Kit.newObjectArray("brelmoxtest/Holder", 3);
        eq(3, a.length, "array length");
        ok(a[0] == null && a[2] == null, "elements null");
        Holder h = new Holder();
        h.other = "x";
        eq("x", Kit.getObject(h, "other", "Ljava/lang/Object;"), "object field");
        Kit.classNotFoundThrow("java/lang/ClassNotFoundException"); // raises nothing
    }

    public static void testTextsFromCBytes() {
        Holder h = new Holder();
        eq(0, Kit.setString(h, "text", utf8("caf\u00e9")), "valid text");
        eq("caf\u00e9", h.text, "modified UTF-8 read");
        eq(0, Kit.setString(h, "text", new byte[] {'a', (byte) 0xFF, 'b'}), "invalid byte");
        eq("a\u00ffb", h.text, "the byte's own character");
        eq(0, Kit.setStringUnicode(h, "text", new byte[] {'n', 'a', 'm', 'e', 0, 'x', 'y'}), "default charset");
        eq("name", h.text, "up to the first NUL");
        eq(2817, Kit.setString(h, "n", utf8("x")), "an int field is no String");
    }

    public static void testErrorThrow() {
        Kit.errorThrow(256); // nothing
        Throwable t = thrown(() -> Kit.errorThrow(0xFFFF), "0xFFFF");
        ok(t instanceof OutOfMemoryError && "".equals(t.getMessage()), "OutOfMemoryError, empty message: " + t);
        for (int code : new int[] {4, 258, 2817, -1}) {
            t = thrown(() -> Kit.errorThrow(code), "code " + code);
            ok(t instanceof DiskArrayException && ((DiskArrayException) t).code == code,
               "DiskArrayException(" + code + "): " + t);
        }
    }
}
