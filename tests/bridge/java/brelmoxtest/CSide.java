package brelmoxtest;

/** What a C caller of the real libbrelmox gets (libbrelmoxj_cside, its path in -Dbrelmox.cside). */
public final class CSide {
    private CSide() {}

    static {
        System.load(System.getProperty("brelmox.cside"));
    }

    public static native void home(String dir);
    public static native int addUnit(String name, int qvType, String ctl0, String ctl1);
    /** The C result (first 4 bytes, little-endian) and the record(s) the getter fn filled. */
    public static native byte[] get(String fn, String unit, int arg);
    /** Nanoseconds of n calls of getter fn from C (-1: no getter, or a call failed). */
    public static native long time(String fn, String unit, int arg, int n);
    /** The Java object of class cls the engine builds from C record bytes (null: none). */
    public static native Object build(String cls, byte[] in);
    /** The C result of file function fn (QV_RaidLuExport, QV_PartsListExport, ...) writing path. */
    public static native int file(String fn, String unit, String path);
    /** The C bytes of a Java record as the bridge reads it: 0, or the engine's result (-2: not read whole). */
    public static native int read(String cls, Object obj, byte[] out);
}
