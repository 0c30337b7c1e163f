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
    /** The C bytes of a Java record as the bridge reads it, written over out (padding keeps out's bytes): 0, or the engine's result (-2: not read whole). */
    public static native int read(String cls, Object obj, byte[] out);
    // setup wizard
    /** QV_LuWizardOutput of the text to path, as a C caller makes it; its result. */
    public static native int luWizardOutput(String unit, String path, String contents);
    // ---- performance reports
    /** A C caller's snapshot report from record bytes (four snapshots; one selection, or two when ex). */
    public static native int outputReport(boolean ex, String unit, byte[] ctl, byte[] snapshots, byte[] selection,
                                          String path, int count, int mode);
    public static native int outputSkip(String path, int count, int mode, byte[] time);
    // ---- end of performance reports
    // ---- bridge benchmark on a simulated array
    /** n calls of a row's library function from C: the elapsed nanoseconds, -1 unknown row, -2 - i call i failed. */
    public static native long loop(String row, String unit, int n);
    // ---- end of bridge benchmark
    // ---- performance graph data, sample store, CSV export
    /** The result, then both graphs of the four snapshots' bytes. */
    public static native byte[] graph(String unit, byte[] snapshots);
    public static native int storeInitialize(String dir, byte[] mng);
    public static native int storeOutput(String dir, byte[] graphs);
    /** The result, then the management record. */
    public static native byte[] storeManagement(String dir);
    /** {result, count}: the count for a null dirname, else the CSV files written into dirname. */
    public static native int[] csv(String dir, byte[] request, String dirname);
    // ---- end of performance graph data
}
