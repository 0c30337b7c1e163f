package plenvor.str.diskarray;

/**
 * The native methods of libbrelmoxj: method QV_Name calls the library function QV_Name.
 * The application loads the library (System.load or System.loadLibrary("brelmoxj"))
 * before the first call. A failed call throws DiskArrayException with its result code,
 * or OutOfMemoryError when a buffer cannot be allocated; result 256 throws nothing and
 * gives null, 0 or nothing.
 */
public final class DiskArrayUtilityJNI {
    private DiskArrayUtilityJNI() {}
}
