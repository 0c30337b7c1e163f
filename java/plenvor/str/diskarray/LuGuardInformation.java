package plenvor.str.diskarray;

/** The guard of every LU, element i for LU i. */
public class LuGuardInformation {
    public int expirationlock;
    public LuGuard[] lu = new LuGuard[4096];

    public LuGuardInformation() {
        for (int i = 0; i < lu.length; i++) lu[i] = new LuGuard();
    }
}
