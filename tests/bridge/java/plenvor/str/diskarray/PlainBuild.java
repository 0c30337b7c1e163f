package plenvor.str.diskarray;

import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.invoke.MethodType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The benchmark's floor for the natives that make many objects: the same Java objects
 * made in plain Java from the same C bytes, with no JNI in between (the record builders
 * the bridge generates, called from Java over a heap buffer). Each builder takes the
 * bytes CSide.get gives (the 4-byte result first, then the records); readSnapshots
 * reads a request's snapshots into C bytes the same way (the reader the bridge
 * generates, no JNI).
 */
public final class PlainBuild {
    private PlainBuild() {}

    private static final MethodHandle ALL = builder("ArrayAllInformation");
    private static final MethodHandle PAIR = builder("PairInfo");
    private static final MethodHandle STATISTICS = builder("StatisticalInformation");
    private static final MethodHandle SNAPSHOT = builder("PerformanceAll");
    private static final MethodHandle GRAPH = builder("PerformanceCollectGraph");
    private static final MethodHandle READ_SNAPSHOT = reader("PerformanceAll");

    /** The generated builder of record rec: (object to fill or null, C bytes, block map or null). */
    private static MethodHandle builder(String rec) {
        try {
            return MethodHandles.lookup().findStatic(
                Class.forName("plenvor.str.diskarray.RecordCodec_" + rec), "build_" + rec,
                MethodType.methodType(Object.class, Object.class, ByteBuffer.class, ByteBuffer.class));
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    /** The generated reader of record rec: (object, C bytes) to its code times two, plus the gap. */
    private static MethodHandle reader(String rec) {
        try {
            return MethodHandles.lookup().findStatic(Class.forName("plenvor.str.diskarray.RecordCodec_" + rec),
                                                     "read_" + rec,
                                                     MethodType.methodType(int.class, Object.class, ByteBuffer.class));
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    /** The snapshots into c, one after another, each of size bytes: the number not read whole. */
    public static int readSnapshots(PerformanceAll[] snapshots, byte[] c, int size) {
        int refused = 0;
        for (int i = 0; i < snapshots.length; i++) {
            ByteBuffer b = ByteBuffer.wrap(c, i * size, size).slice().order(ByteOrder.nativeOrder());
            try {
                if ((int) READ_SNAPSHOT.invokeExact((Object) snapshots[i], b) != 0) refused++;
            } catch (Throwable e) {
                throw new IllegalStateException(e);
            }
        }
        return refused;
    }

    private static Object build(MethodHandle builder, Object into, byte[] c, int from, int size) {
        ByteBuffer b = ByteBuffer.wrap(c, from, size).slice().order(ByteOrder.nativeOrder());
        try {
            return (Object) builder.invokeExact(into, b, (ByteBuffer) null);
        } catch (Throwable e) {
            throw new IllegalStateException(e);
        }
    }

    public static ArrayAllInformation allInformation(byte[] c) {
        return (ArrayAllInformation) build(ALL, null, c, 4, c.length - 4);
    }

    public static PairInfo pairInformation(byte[] c) {
        return (PairInfo) build(PAIR, null, c, 4, c.length - 4);
    }

    public static StatisticalInformation statisticalInformation(byte[] c) {
        return (StatisticalInformation) build(STATISTICS, null, c, 4, c.length - 4);
    }

    /** Both controllers' snapshots, as the native returns them. */
    public static PerformanceAll[] performanceAll(byte[] c) {
        int size = (c.length - 4) / 2;
        PerformanceAll[] both = new PerformanceAll[2];
        for (int i = 0; i < 2; i++) both[i] = (PerformanceAll) build(SNAPSHOT, null, c, 4 + i * size, size);
        return both;
    }

    /** The graph pair: the holder, whose constructor makes both graphs, filled from the two graphs' bytes. */
    public static PerformanceCollectGraphInfo graphs(byte[] c) {
        int size = (c.length - 4) / 2;
        PerformanceCollectGraphInfo info = new PerformanceCollectGraphInfo();
        for (int i = 0; i < 2; i++)
            info.graphinfo[i] = (PerformanceCollectGraph) build(GRAPH, info.graphinfo[i], c, 4 + i * size, size);
        return info;
    }
}
