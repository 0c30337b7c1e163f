package plenvor.str.diskarray;

/** The exception of a failed native: the result code of the library or the bridge. */
public class DiskArrayException extends Exception {
    private static final long serialVersionUID = 1L;

    /** The result code (2817: a Java object could not be read or built). */
    public final int code;

    public DiskArrayException(int code) {
        super("result code " + code + " (0x" + Integer.toHexString(code) + ")");
        this.code = code;
    }
}
