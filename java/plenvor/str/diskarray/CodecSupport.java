package plenvor.str.diskarray;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.nio.charset.StandardCharsets;

/**
 * What the generated record codecs share. A codec class holds, for each record the
 * native library converts, a builder (a new object from the C record's bytes) and a
 * reader (the C record's bytes from an object), so a record crosses the bridge in one
 * call instead of one JNI call per field. The native library wraps the C record in a
 * direct buffer of its own memory, in the platform's byte order.
 *
 * <p>A build fills the object its class's constructor made, and the objects and arrays
 * that constructor made for its nested records and tables, wherever they have the C
 * record's shape; anything else is made anew.
 *
 * <p>For a large record the native library also passes a map of the record's 64-byte
 * blocks that hold a non-zero byte (one bit a block, in 64-bit words of the platform's
 * order), made as it wrapped the record: the build then finds unused room from the map
 * instead of reading the bytes again.
 */
final class CodecSupport {
    private CodecSupport() {}

    /**
     * Test builds of the native library set this before a build and read it back after:
     * the n-th object, array or string the build makes is refused (0: none), as the
     * virtual machine refuses one it has no memory for.
     */
    static long refuseAt;

    /** Ends a build that cannot be completed: the build gives null. */
    static final class Failed extends RuntimeException {
        private static final long serialVersionUID = 1L;

        Failed() {
            super(null, null, false, false);
        }
    }

    static final Failed FAILED = new Failed();

    private static final byte[] NO_BYTES = new byte[0];
    private static final char[] NO_CHARS = new char[0];

    /** Zero bytes to compare the C bytes with (a direct buffer starts zeroed; never written). */
    private static final ByteBuffer ZEROS = ByteBuffer.allocateDirect(1 << 16).asReadOnlyBuffer();

    /** One build: the C record's bytes, the test seam's count and scratch space. */
    static final class Build {
        final ByteBuffer b;
        private final LongBuffer blocks; // the map of non-zero blocks, or null
        private IntBuffer ints; // made at its first use, as the scratch arrays
        private final boolean armed;
        private long countdown;
        private byte[] bytes = NO_BYTES;
        private char[] chars = NO_CHARS;

        /** map: the record's non-zero 64-byte blocks, or null (the bytes are read). */
        Build(ByteBuffer buffer, ByteBuffer map) {
            b = buffer.order(ByteOrder.nativeOrder());
            blocks = map == null ? null : map.order(ByteOrder.nativeOrder()).asLongBuffer();
            countdown = refuseAt;
            armed = countdown != 0;
        }

        /** Gives the seam's count back to the native library. */
        void end() {
            if (armed) refuseAt = countdown;
        }

        /** False when the seam refuses the object about to be made. */
        boolean mayMake() {
            return countdown <= 0 || --countdown != 0;
        }

        /** Counts an object the build makes; a refused one fails the build. */
        void make() {
            if (!mayMake()) throw FAILED;
        }

        private int skip;
        private int backoff;
        // Per record held in arrays: 0 not yet asked, 1 its constructor makes what a
        // build of zero bytes makes, -1 it does not.
        private byte[] known = new byte[0];

        int known(int id) {
            return id < known.length ? known[id] : 0;
        }

        /** Keeps the answer for the record numbered id; returns it. */
        boolean know(int id, boolean zero) {
            if (id >= known.length) known = java.util.Arrays.copyOf(known, Math.max(id + 1, 2 * known.length));
            known[id] = (byte) (zero ? 1 : -1);
            return zero;
        }

        /**
         * How many elements of size bytes from at on (at most max) hold only zero bytes: a
         * record of zero bytes builds as its constructor makes it, so an element the
         * constructor made needs no filling then. Most of a large result is unused room.
         * After a dense element the next calls do not look (one, then three, seven, ...
         * up to 63 calls), so a dense table pays little for the look; with a map of the
         * non-zero blocks every call looks. 0 while the test seam counts the objects a
         * build makes.
         */
        int zeroElements(int at, int size, int max) {
            if (armed) return 0;
            if (blocks != null) return (firstMarked(at, at + size * max) - at) / size;
            if (skip > 0) {
                skip--;
                return 0;
            }
            int n = (firstNonZero(at, at + size * max) - at) / size;
            if (n == 0) {
                backoff = Math.min(backoff * 2 + 1, 63);
                skip = backoff;
            } else {
                backoff = 0;
            }
            return n;
        }

        private int firstNonZero(int from, int to) {
            while (from < to) {
                int len = Math.min(to - from, ZEROS.capacity());
                int m = b.slice(from, len).mismatch(ZEROS.slice(0, len));
                if (m >= 0) return from + m;
                from += len;
            }
            return to;
        }

        /**
         * The first non-zero byte in [from, to), or to, found through the map: only the
         * first block (it may start before from) and the first marked block after it are
         * read.
         */
        private int firstMarked(int from, int to) {
            if (from >= to) return to;
            int block = from >>> 6;
            int blockEnd = Math.min(to, (block + 1) << 6);
            if (marked(block)) {
                int m = firstByte(from, blockEnd);
                if (m < blockEnd) return m;
            }
            if (blockEnd >= to) return to;
            int next = nextMarked(block + 1, ((to - 1) >>> 6) + 1);
            if (next < 0) return to;
            int start = next << 6;
            return firstByte(start, Math.min(to, start + 64));
        }

        private boolean marked(int block) {
            return (blocks.get(block >>> 6) >>> (block & 63) & 1) != 0;
        }

        /** The first marked block in [from, limit), or -1. */
        private int nextMarked(int from, int limit) {
            int word = from >>> 6;
            long bits = blocks.get(word) & (-1L << (from & 63));
            while (bits == 0) {
                if ((++word << 6) >= limit) return -1;
                bits = blocks.get(word);
            }
            int found = (word << 6) + Long.numberOfTrailingZeros(bits);
            return found < limit ? found : -1;
        }

        /** The first non-zero byte in [from, to), or to. */
        private int firstByte(int from, int to) {
            int i = from;
            for (; i + 8 <= to; i += 8)
                if (b.getLong(i) != 0) break;
            for (; i < to; i++)
                if (b.get(i) != 0) return i;
            return to;
        }

        private void getInts(int at, int[] dst, int n) {
            if ((at & 3) == 0) {
                if (ints == null) ints = b.asIntBuffer();
                ints.get(at >> 2, dst, 0, n);
                return;
            }
            for (int i = 0; i < n; i++) dst[i] = b.getInt(at + 4 * i);
        }

        private byte[] scratch(int n) {
            if (bytes.length < n) bytes = new byte[Math.max(n, 256)];
            return bytes;
        }

        /**
         * The text of the C field at[0..n) up to its first NUL: modified UTF-8 decoded, any
         * other byte taken as its ISO-8859-1 character.
         */
        String text(int at, int n) {
            int end = 0;
            boolean ascii = true;
            for (; end < n; end++) {
                byte v = b.get(at + end);
                if (v == 0) break;
                if (v < 0) ascii = false;
            }
            if (end == 0) return "";
            if (ascii) {
                byte[] s = scratch(end);
                b.get(at, s, 0, end);
                return new String(s, 0, end, StandardCharsets.ISO_8859_1);
            }
            if (chars.length < end) chars = new char[Math.max(end, 256)];
            int count = 0;
            for (int i = 0; i < end; ) {
                int c = b.get(at + i) & 0xFF;
                int left = end - i;
                int len = 0;
                int unit = 0;
                if (c >= 0x01 && c < 0x80) {
                    unit = c;
                    len = 1;
                } else if ((c & 0xE0) == 0xC0 && left >= 2 && continuation(at + i + 1)) {
                    int v = ((c & 0x1F) << 6) | (b.get(at + i + 1) & 0x3F);
                    if (!(v < 0x80 && v != 0)) { // overlong (only the NUL may be written long)
                        unit = v;
                        len = 2;
                    }
                } else if ((c & 0xF0) == 0xE0 && left >= 3 && continuation(at + i + 1) && continuation(at + i + 2)) {
                    int v = ((c & 0x0F) << 12) | ((b.get(at + i + 1) & 0x3F) << 6) | (b.get(at + i + 2) & 0x3F);
                    if (v >= 0x800) {
                        unit = v;
                        len = 3;
                    }
                }
                if (len == 0) {
                    unit = c; // not modified UTF-8: the byte's own character
                    len = 1;
                }
                chars[count++] = (char) unit;
                i += len;
            }
            return new String(chars, 0, count);
        }

        private boolean continuation(int at) {
            return (b.get(at) & 0xC0) == 0x80;
        }

        /** The name at[0..n) up to its first NUL, in the default charset. */
        String name(int at, int n) {
            int end = 0;
            while (end < n && b.get(at + end) != 0) end++;
            byte[] s = scratch(end);
            b.get(at, s, 0, end);
            return new String(s, 0, end);
        }

        /** n bytes into the object's own array; one that is null or short fails the build. */
        void block(byte[] a, int at, int n) {
            if (a == null || a.length < n) throw FAILED;
            b.get(at, a, 0, n);
        }

        /** A list of small numbers, each byte sign-extended. */
        int[] smallInts(int[] a, int at, int n) {
            make();
            if (a == null || a.length != n) a = new int[n];
            for (int i = 0; i < n; i++) a[i] = b.get(at + i);
            return a;
        }

        int[] ints(int[] a, int at, int n) {
            make();
            if (a == null || a.length != n) a = new int[n];
            getInts(at, a, n);
            return a;
        }

        int[][] ints2(int[][] a, int at, int rows, int n) {
            make();
            if (a == null || a.length != rows) a = new int[rows][];
            for (int i = 0; i < rows; i++) a[i] = ints(a[i], at + 4 * n * i, n);
            return a;
        }

        int[][][] ints3(int[][][] a, int at, int planes, int rows, int n) {
            make();
            if (a == null || a.length != planes) a = new int[planes][][];
            for (int i = 0; i < planes; i++) a[i] = ints2(a[i], at + 4 * n * rows * i, rows, n);
            return a;
        }

        byte[] bytes(byte[] a, int at, int n) {
            make();
            if (a == null || a.length != n) a = new byte[n];
            b.get(at, a, 0, n);
            return a;
        }

        byte[][] bytes2(byte[][] a, int at, int rows, int n) {
            make();
            if (a == null || a.length != rows) a = new byte[rows][];
            for (int i = 0; i < rows; i++) a[i] = bytes(a[i], at + n * i, n);
            return a;
        }

        byte[][][] bytes3(byte[][][] a, int at, int planes, int rows, int n) {
            make();
            if (a == null || a.length != planes) a = new byte[planes][][];
            for (int i = 0; i < planes; i++) a[i] = bytes2(a[i], at + n * rows * i, rows, n);
            return a;
        }

        /** A table of texts; a row that cannot be made fails the build. */
        String[] texts(String[] a, int at, int rows, int width) {
            make();
            if (a == null || a.length != rows || a.getClass() != String[].class) a = new String[rows];
            for (int i = 0; i < rows; i++) {
                make();
                a[i] = text(at + width * i, width);
            }
            return a;
        }
    }

    /** One read: the C record's bytes, what it left open and scratch space. */
    static final class Read {
        final ByteBuffer b;
        /** A nested record or element that could not be read, under a rule that goes on. */
        boolean gap;
        private IntBuffer ints; // made at its first use, as the scratch array
        private byte[] bytes = NO_BYTES;

        Read(ByteBuffer buffer) {
            b = buffer.order(ByteOrder.nativeOrder());
        }

        private void putInts(int at, int[] src, int n) {
            if ((at & 3) == 0) {
                if (ints == null) ints = b.asIntBuffer();
                ints.put(at >> 2, src, 0, n);
                return;
            }
            for (int i = 0; i < n; i++) b.putInt(at + 4 * i, src[i]);
        }

        /**
         * The C text of s in len bytes: its modified UTF-8, at most len-1 bytes, never cut
         * inside a character (a surrogate pair is one), zero-filled to the end; false for null
         * (the field then holds an empty text).
         */
        boolean text(String s, int at, int len) {
            if (s == null) {
                b.put(at, (byte) 0);
                return false;
            }
            int max = len - 1;
            int n = s.length();
            byte[] out = bytes.length >= max ? bytes : (bytes = new byte[Math.max(max, 256)]);
            int used = 0;
            for (int i = 0; i < n; i++) {
                char c = s.charAt(i);
                if (c >= 0x01 && c < 0x80) {
                    if (used + 1 > max) break;
                    out[used++] = (byte) c;
                } else if (c < 0x800) {
                    if (used + 2 > max) break;
                    out[used++] = (byte) (0xC0 | (c >> 6));
                    out[used++] = (byte) (0x80 | (c & 0x3F));
                } else if (Character.isHighSurrogate(c) && i + 1 < n && Character.isLowSurrogate(s.charAt(i + 1))) {
                    if (used + 6 > max) break;
                    used = put3(out, used, c);
                    used = put3(out, used, s.charAt(++i));
                } else {
                    if (used + 3 > max) break;
                    used = put3(out, used, c);
                }
            }
            b.put(at, out, 0, used);
            for (int i = used; i < len; i++) b.put(at + i, (byte) 0);
            return true;
        }

        private static int put3(byte[] out, int used, char c) {
            out[used++] = (byte) (0xE0 | (c >> 12));
            out[used++] = (byte) (0x80 | ((c >> 6) & 0x3F));
            out[used++] = (byte) (0x80 | (c & 0x3F));
            return used;
        }

        /** n bytes of a; false when it is null or short. */
        boolean block(byte[] a, int at, int n) {
            if (a == null || a.length < n) return false;
            b.put(at, a, 0, n);
            return true;
        }

        /** The low byte of each number, as many as both hold; an empty list is one 0. */
        boolean smallInts(int[] a, int at, int n) {
            if (a == null) return false;
            if (a.length == 0) {
                b.put(at, (byte) 0);
                return true;
            }
            for (int i = 0; i < a.length && i < n; i++) b.put(at + i, (byte) a[i]);
            return true;
        }

        boolean ints(int[] a, int at, int n) {
            if (a == null || a.length < n) return false;
            putInts(at, a, n);
            return true;
        }

        boolean ints2(int[][] a, int at, int rows, int n) {
            if (a == null || a.length < rows) return false;
            for (int i = 0; i < rows; i++)
                if (!ints(a[i], at + 4 * n * i, n)) return false;
            return true;
        }

        boolean ints3(int[][][] a, int at, int planes, int rows, int n) {
            if (a == null || a.length < planes) return false;
            for (int i = 0; i < planes; i++)
                if (!ints2(a[i], at + 4 * n * rows * i, rows, n)) return false;
            return true;
        }

        boolean bytes2(byte[][] a, int at, int rows, int n) {
            if (a == null || a.length < rows) return false;
            for (int i = 0; i < rows; i++)
                if (!block(a[i], at + n * i, n)) return false;
            return true;
        }

        boolean bytes3(byte[][][] a, int at, int planes, int rows, int n) {
            if (a == null || a.length < planes) return false;
            for (int i = 0; i < planes; i++)
                if (!bytes2(a[i], at + n * rows * i, rows, n)) return false;
            return true;
        }

        /** As many rows as the table and the array both hold. */
        boolean texts(String[] a, int at, int rows, int width) {
            if (a == null) return false;
            for (int i = 0; i < a.length && i < rows; i++)
                if (!text(a[i], at + width * i, width)) return false;
            return true;
        }
    }

    /**
     * Copies into to, an object of a record's class, the fields of from (an object of
     * another class) that have the given names: each found in from's class or a class it
     * derives from, by its name and its type in to's class, as JNI finds a field. False
     * when one is missing or cannot be had.
     */
    static boolean sameFields(Object from, Object to, String[] names) {
        try {
            for (String name : names) {
                Field target = to.getClass().getField(name);
                Field source = instanceField(from.getClass(), name, target.getType());
                if (source == null) return false;
                source.setAccessible(true);
                target.set(to, source.get(from));
            }
            return true;
        } catch (ReflectiveOperationException | RuntimeException e) {
            return false;
        }
    }

    private static Field instanceField(Class<?> c, String name, Class<?> type) {
        for (; c != null; c = c.getSuperclass()) {
            for (Field f : c.getDeclaredFields())
                if (f.getName().equals(name) && f.getType() == type && !Modifier.isStatic(f.getModifiers())) return f;
        }
        return null;
    }

    /** A byte block of at least n bytes whose first n are zero. */
    static boolean zeroBlock(byte[] a, int n) {
        if (a == null || a.length < n) return false;
        for (int i = 0; i < n; i++)
            if (a[i] != 0) return false;
        return true;
    }

    static boolean zeroInts(int[] a, int n) {
        if (a == null || a.length != n) return false;
        for (int v : a)
            if (v != 0) return false;
        return true;
    }

    static boolean zeroInts2(int[][] a, int rows, int n) {
        if (a == null || a.length != rows) return false;
        for (int[] row : a)
            if (!zeroInts(row, n)) return false;
        return true;
    }

    static boolean zeroInts3(int[][][] a, int planes, int rows, int n) {
        if (a == null || a.length != planes) return false;
        for (int[][] plane : a)
            if (!zeroInts2(plane, rows, n)) return false;
        return true;
    }

    static boolean zeroBytes2(byte[][] a, int rows, int n) {
        if (a == null || a.length != rows) return false;
        for (byte[] row : a)
            if (row == null || row.length != n || !zeroBlock(row, n)) return false;
        return true;
    }

    static boolean zeroBytes3(byte[][][] a, int planes, int rows, int n) {
        if (a == null || a.length != planes) return false;
        for (byte[][] plane : a)
            if (!zeroBytes2(plane, rows, n)) return false;
        return true;
    }

    static boolean emptyTexts(String[] a, int rows) {
        if (a == null || a.length != rows || a.getClass() != String[].class) return false;
        for (String s : a)
            if (!"".equals(s)) return false;
        return true;
    }

    /**
     * A percentage in hundredths: truncated toward zero, except that a product within
     * rounding error of a whole number is that number (5.02 times 100 gives 502, not
     * 501); NaN is 0 and a value beyond the int range the nearest int, before the cut to
     * 16 bits.
     */
    static short hundredths(double value) {
        double product = value * 100.0;
        double nearest = Math.rint(product);
        double scaled = Math.abs(product - nearest) < 1e-7 ? nearest : (product < 0 ? Math.ceil(product) : Math.floor(product));
        long whole;
        if (scaled != scaled) whole = 0;
        else if (scaled >= 2147483647.0) whole = 2147483647L;
        else if (scaled <= -2147483648.0) whole = -2147483648L;
        else whole = (long) scaled;
        return (short) whole;
    }
}
