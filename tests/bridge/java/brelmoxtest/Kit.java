package brelmoxtest;

/** The bridge's kit seen from Java: helpers one by one, the engine by class name, seams. */
public final class Kit {
    private Kit() {}

    public static native String[] declared();
    public static native String[] fields(String cls);
    public static native int size(String cls);
    /** The engine's result times two, plus one when the read left a gap; out receives the C record. */
    public static native int read(String cls, Object obj, byte[] out);
    /** Reads objs[i] into outs[i] for every i at once (large records on several threads); result i as read gives it. */
    public static native int[] readMany(String cls, Object[] objs, byte[][] outs);
    /** Builds every ins[i] at once (large records on several threads, each with its block map). */
    public static native Object[] buildMany(String cls, byte[][] ins);
    /** buildMany into the objects of into. */
    public static native Object[] buildInto(String cls, byte[][] ins, Object[] into);
    /** As read, through the tests' field-by-field reference (probe/FieldReader.cpp), not the codec. */
    public static native int readFields(String cls, Object obj, byte[] out);

    /**
     * The C bytes of a regular object (no null element, no short array) as the tests'
     * reference reads it, over zeros: what a record with the same elements sends.
     */
    public static byte[] whole(String cls, Object obj) {
        byte[] out = new byte[size(cls)];
        int rc = readFields(cls, obj, out);
        if (rc != 0) throw new AssertionError(cls + " not read whole: " + rc);
        return out;
    }
    public static native Object build(String cls, byte[] in);
    /** As build, with the map of non-zero blocks the build of a large result gets (records of 64 KB and more). */
    public static native Object buildMapped(String cls, byte[] in);
    public static native int makeSession(Object obj, byte[] out);
    /** make_ConstiteLanInfo into out (264 bytes). */
    public static native int makeConstiteLanInfo(Object obj, byte[] out);
    /** make_PerformanceCollectGraphInfo into the graphs graph0 and graph1 (383,264 bytes; null: a null pointer). */
    public static native int makeGraphPair(Object obj, byte[] graph0, byte[] graph1);
    /** A buffer of n bytes written and released, then one of n again: 1 the same kept, 0 another, -1 not zero. */
    public static native int reallocate(int n);
    /**
     * A snapshot result built as a native builds it, written all over, released: 1 when
     * the next buffer of its size is all zero (and the release wiped it whole), 0 when
     * not, -1 when it cannot be had.
     */
    public static native int writeBetweenBuildAndRelease();
    /** Bytes the allocator keeps now; the most it kept at once since the last ask; kept buffers not all zero. */
    public static native long keptBytes();
    public static native long keptPeak();
    public static native int keptDirty();
    public static native Object makeJavaSession(byte[] in);

    public static native void failAllocation(int n);
    public static native void failJavaObject(int n);
    // configuration files: element stores
    /** The n-th following element store of the bridge (1 = the next) leaves an ArrayStoreException pending; 0 disarms. */
    public static native void failStore(int n);
    public static native int liveBuffers();
    /** Watches the bridge's releases of n-byte buffers: how many, and how many held a byte other than zero when freed. */
    public static native void watchReleases(int n);
    public static native int watchedReleases();
    public static native int watchedDirty();
    /** The stdout flushes of the C-to-Java builders since the last call (the count starts again). */
    public static native int builderFlushes();

    public static native Class<?> findClass(String name);
    public static native void classNotFoundThrow(String name);
    public static native void errorThrow(int code);
    public static native Object newObject(String cls);
    public static native Object[] newObjectArray(String cls, int n);
    public static native int getInt(Object o, String name);
    public static native int setInt(Object o, String name, int v);
    public static native double getDoubleFromShort(Object o, String name);
    public static native int setShortFromDouble(Object o, String name, double v);
    public static native int getString(Object o, String name, byte[] buf);
    public static native int setString(Object o, String name, byte[] text);
    public static native int jstringToCharArray(String s, byte[] buf);
    public static native int setStringUnicode(Object o, String name, byte[] bytes);
    public static native int setStrArray(Object o, String name, byte[] table, int count, int width);
    public static native int getStrArray(Object o, String name, byte[] table, int width, int rows);
    public static native int getIntArray(Object o, String name, int[] dst, int a, int b, int n);
    public static native int setIntArray(Object o, String name, int[] src);
    public static native int[] createIntArrayFromChar(byte[] src);
    public static native int charArrayFromIntArray(Object o, String name, byte[] dst);
    public static native int getByteArray(Object o, String name, byte[] dst, int rows);
    public static native int setByteArray(Object o, String name, byte[] src, int n);
    public static native Object getObject(Object o, String name, String sig);
}
