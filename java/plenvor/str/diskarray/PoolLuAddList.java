package plenvor.str.diskarray;

/** The LUs to add to a pool. */
public class PoolLuAddList {
    public int lu_count;
    public int[] lu = new int[64];

    public PoolLuAddList() {}
}
