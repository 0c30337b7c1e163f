package brelmoxtest;

import static brelmoxtest.Check.*;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.ProbeJNI;
import plenvor.str.diskarray.ProbeRecord;
import plenvor.str.diskarray.ProbeSub;

/** Eight Java threads on probe natives at once: every result is the thread's own. */
public final class ThreadsTest {
    private ThreadsTest() {}

    public static void testEightThreads() throws Exception {
        AtomicReference<Throwable> failure = new AtomicReference<>();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < 8; t++) {
            final int id = t;
            Thread th = new Thread(() -> {
                try {
                    for (int i = 0; i < 300; i++) {
                        ProbeRecord r = new ProbeRecord();
                        r.i32 = id * 100000 + i;
                        r.text = "t" + id + "/" + (i % 1000);
                        r.subs[2] = new ProbeSub(id, "x" + id);
                        r.pct = (short) (id * 100 + i % 100);
                        ProbeRecord back = ProbeJNI.QV_ProbeConvert("unit" + id, r);
                        eq(r.i32, back.i32, "i32");
                        eq(r.text, back.text, "text");
                        eq(id, back.subs[2].id, "element");
                        eq(r.pct, back.pct, "pct");
                        ProbeJNI.QV_ProbeAct("u" + id, i);
                        Object[] a = ProbeJNI.QV_ProbeArr("u");
                        eq(5, a.length, "array");
                    }
                } catch (Throwable e) {
                    failure.compareAndSet(null, e);
                }
            });
            threads.add(th);
            th.start();
        }
        for (Thread th : threads) th.join();
        if (failure.get() != null) throw new AssertionError("a thread failed", failure.get());
        eq(8 * 300, Fake.calls("QV_ProbeConvert"), "every call made");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testALargeNativeFromEightThreadsKeepsWithinOneBound() throws Exception {
        // Eight threads each take the all-information record (11,447,796 bytes) at the same
        // moment, again and again: the buffers the process keeps for later calls stay
        // within 32 MiB in all, hold no byte of any record, and serve later calls.
        final long bound = 32L << 20;
        Kit.keptPeak(); // from here on
        AtomicReference<Throwable> failure = new AtomicReference<>();
        java.util.concurrent.CyclicBarrier start = new java.util.concurrent.CyclicBarrier(8);
        byte[] bytes = new byte[Kit.size("plenvor/str/diskarray/ArrayAllInformation")];
        java.util.Arrays.fill(bytes, 0, 4096, (byte) 0x31);
        Fake.script("QV_GetAllInformation", 0, bytes, 0);
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < 8; t++) {
            Thread th = new Thread(() -> {
                try {
                    for (int i = 0; i < 4; i++) {
                        start.await();
                        ok(DiskArrayUtilityJNI.QV_GetAllInformation("u", null) != null, "built");
                    }
                } catch (Throwable e) {
                    failure.compareAndSet(null, e);
                    start.reset();
                }
            });
            threads.add(th);
            th.start();
        }
        for (Thread th : threads) th.join();
        if (failure.get() != null) throw new AssertionError("a thread failed", failure.get());
        eq(32, Fake.calls("QV_GetAllInformation"), "every call made");
        long peak = Kit.keptPeak();
        ok(peak <= bound, "kept at most 32 MiB at any time: " + peak);
        ok(Kit.keptBytes() >= bytes.length, "a record's buffer kept for the next call: " + Kit.keptBytes());
        eq(0, Kit.keptDirty(), "kept buffers all zero");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }
}
