package brelmoxtest;

/**
 * Run without brelmoxj.jar on the class path: errorThrow of a code finds no
 * DiskArrayException class and raises ClassNotFoundException naming it. (Its own
 * JVM; uses no class that names DiskArrayException.)
 */
public final class NoExceptionClassCheck {
    private NoExceptionClassCheck() {}

    public static void testMissingExceptionClass() {
        Throwable t = null;
        try {
            Kit.errorThrow(4);
        } catch (Throwable e) {
            t = e;
        }
        if (!(t instanceof ClassNotFoundException)
                || !"plenvor/str/diskarray/DiskArrayException".equals(t.getMessage()))
            throw new AssertionError("expected ClassNotFoundException naming the class, got " + t);
    }
}
