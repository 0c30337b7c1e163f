package plenvor.str.diskarray;

import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.IntBuffer;
import java.nio.LongBuffer;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import java.util.concurrent.locks.LockSupport;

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

    /**
     * Reads objects[i] into buffers[i] for every i, several at once (see Together), each in
     * the given number of slices: reader is a codec's static slice reader (object, buffer,
     * slice k, of n), and a slice is a job of its own, so threads that join late still
     * share the work. Result i is 0 when every slice of object i was taken, else 1 (a
     * slice refused it or threw): the engine reads that one again and reports what it
     * meets.
     */
    static int[] readEach(Method reader, Object[] objects, ByteBuffer[] buffers, int slices) {
        int n = Math.max(1, slices);
        int[] results = new int[objects.length];
        new Together(objects.length * n) {
            @Override
            void one(int j) {
                int i = j / n;
                Object got;
                try {
                    got = reader.invoke(null, objects[i], buffers[i], j % n, n);
                } catch (ReflectiveOperationException | RuntimeException | Error e) {
                    got = null;
                }
                if (!(got instanceof Integer) || (Integer) got != 0) results[i] = 1;
            }
        }.run(true);
        return results;
    }

    /**
     * Builds the record of buffers[i] (its block map maps[i], or null) by builder (a codec's
     * static builder into an object: object, buffer, map) for every i, several at once (see
     * Together); one by one, in order, while the test seam counts the objects builds make.
     * into is null or holds the objects to build into (a null element: a new object).
     * Object i is the builder's, or null when the build failed or threw (the virtual
     * machine out of memory).
     */
    static Object[] buildEach(Method builder, ByteBuffer[] buffers, ByteBuffer[] maps, Object[] into) {
        Object[] results = new Object[buffers.length];
        new Together(buffers.length) {
            @Override
            void one(int i) {
                try {
                    results[i] = builder.invoke(null, into != null && i < into.length ? into[i] : null, buffers[i], maps[i]);
                } catch (ReflectiveOperationException | RuntimeException | Error e) {
                    results[i] = null;
                }
            }
        }.run(refuseAt == 0);
        return results;
    }

    /**
     * Begins making n objects of cls (its public no-argument constructor) on the helper
     * threads: the constructors of large records make most of a build's objects and need
     * none of its C bytes, so they run while the native makes its library call. The
     * handle goes to madeAhead. Null when the test seam counts the objects builds make.
     */
    static Object makeAhead(Class<?> cls, int n) throws NoSuchMethodException {
        if (refuseAt != 0) return null;
        Ahead ahead = new Ahead(cls.getConstructor(), n);
        ahead.start();
        return ahead;
    }

    /**
     * The objects of a makeAhead handle, each once made: what no helper has begun, this
     * thread makes now. An object that could not be made is null.
     */
    static Object[] madeAhead(Object ahead) {
        return ahead instanceof Ahead ? ((Ahead) ahead).take() : null;
    }

    /** The objects makeAhead makes. */
    private static final class Ahead extends Together {
        private final Constructor<?> maker;
        private final Object[] made;

        Ahead(Constructor<?> maker, int n) {
            super(n);
            this.maker = maker;
            made = new Object[n];
        }

        @Override
        void one(int i) {
            try {
                made[i] = maker.newInstance();
            } catch (ReflectiveOperationException | RuntimeException | Error e) {
                made[i] = null;
            }
        }

        Object[] take() {
            finish();
            return made;
        }
    }

    /**
     * n jobs done at once: idle helper threads (see Helper) take jobs from the same list as
     * the calling thread, which works too, so busy or late helpers only leave more to the
     * caller. The caller waits only for jobs another thread has begun.
     */
    private abstract static class Together implements Runnable {
        private final int n;
        private final AtomicInteger next = new AtomicInteger();
        private final CountDownLatch done;

        Together(int n) {
            this.n = n;
            done = new CountDownLatch(n);
        }

        /** Job i; never throws. */
        abstract void one(int i);

        @Override
        public final void run() {
            for (int i; (i = next.getAndIncrement()) < n; ) {
                try {
                    one(i);
                } finally {
                    done.countDown();
                }
            }
        }

        /** Does the n jobs, with the helpers' help when shared is true, and waits for them. */
        final void run(boolean shared) {
            if (shared) Helper.offer(this, n - 1);
            finish();
        }

        /** Hands the jobs to idle helpers, while the caller goes on with other work. */
        final void start() {
            Helper.offer(this, n);
        }

        /** Does the jobs no helper has begun and waits for the others. */
        final void finish() {
            run();
            // Helpers not yet awake find nothing left: they are free for other work now.
            Helper.withdraw(this);
            boolean interrupted = false;
            while (true) {
                try {
                    done.await();
                    break;
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
            if (interrupted) Thread.currentThread().interrupt();
        }
    }

    /**
     * The threads that help with Together's jobs: one fewer than the processors (at most
     * seven), daemons made at the first shared job, each parked while it has no work.
     * Work is handed to each idle helper and that helper woken directly, so several wake
     * at once (a pool that wakes one worker per submission, which then wakes the next,
     * starts its second helper only after the first jobs are done).
     */
    private static final class Helper extends Thread {
        private static final Helper[] ALL = startAll();
        // 1 from an offer until the helper has done that work, or the work is withdrawn.
        private final AtomicInteger busy = new AtomicInteger();
        // Work handed over and not yet taken; whoever takes it back to null (the helper,
        // or withdraw) frees the helper afterwards.
        private final AtomicReference<Runnable> work = new AtomicReference<>();

        private Helper(int i) {
            super("brelmoxj-codec-" + i);
            setDaemon(true);
        }

        private static Helper[] startAll() {
            int n = Math.max(0, Math.min(7, Runtime.getRuntime().availableProcessors() - 1));
            Helper[] all = new Helper[n];
            for (int i = 0; i < n; i++) {
                all[i] = new Helper(i);
                all[i].start();
            }
            return all;
        }

        /** Hands work to at most max idle helpers and wakes them. */
        static void offer(Runnable work, int max) {
            for (int i = 0, given = 0; i < ALL.length && given < max; i++) {
                Helper h = ALL[i];
                if (h.busy.compareAndSet(0, 1)) {
                    h.work.set(work);
                    LockSupport.unpark(h);
                    given++;
                }
            }
        }

        /** Takes work back from the helpers that have not taken it yet. */
        static void withdraw(Runnable work) {
            for (Helper h : ALL)
                if (h.work.compareAndSet(work, null)) h.busy.set(0);
        }

        @Override
        public void run() {
            while (true) {
                Runnable w = work.get();
                if (w == null) {
                    LockSupport.park(this);
                    continue;
                }
                if (!work.compareAndSet(w, null)) continue; // withdrawn meanwhile
                try {
                    w.run();
                } catch (RuntimeException | Error e) {
                    // a job never throws; nothing is lost if one did
                } finally {
                    busy.set(0);
                }
            }
        }
    }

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

    /** One read: the C record's bytes and scratch space. */
    static final class Read {
        final ByteBuffer b;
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
         * inside a character (a surrogate pair is one), zero-filled to the end; false for null.
         */
        boolean text(String s, int at, int len) {
            if (s == null) return false;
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
