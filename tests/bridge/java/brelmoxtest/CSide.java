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
    /** The C bytes of a Java record as the bridge reads it: 0, or the engine's result (-2: not read whole). */
    public static native int read(String cls, Object obj, byte[] out);
    // setup wizard
    /** QV_LuWizardOutput of the text to path, as a C caller makes it; its result. */
    public static native int luWizardOutput(String unit, String path, String contents);
}
