package brelmoxtest;

/** Script and inspect the fake library functions (libbrelmox_fake). */
public final class Fake {
    private Fake() {}

    public static native void reset();
    /** The next calls of fn return result, fill their outputs with output (null: untouched) and the int outInt. */
    public static native void script(String fn, int result, byte[] output, int outInt);
    public static native int calls(String fn);
    public static native byte[][] strings(String fn);
    public static native byte[] session(String fn);
    public static native byte[] record(String fn, int i);
    public static native int[] ints(String fn);

    /** fn writes text to the C stdout (without flushing) during its calls. */
    public static native void printDuring(String fn, String text);
    public static native void writeStdout(String text);
    /** Bytes waiting in the C stdout buffer now, and when fn's last call began. */
    public static native int pendingStdout();
    public static native int pendingAtCall(String fn);
    public static native void flushStdout();

    public static void script(String fn, int result) {
        script(fn, result, null, 0);
    }
}
