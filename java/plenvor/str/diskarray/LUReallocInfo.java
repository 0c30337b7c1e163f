package plenvor.str.diskarray;

/** An LU re-allocation. */
public class LUReallocInfo {
    public int lun;
    public int lusize;
    public int newlun;

    public LUReallocInfo() {}
}
