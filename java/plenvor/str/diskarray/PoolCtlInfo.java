package plenvor.str.diskarray;

/** The pool of one controller. */
public class PoolCtlInfo {
    public int pool_enable_count;
    public PoolDetailInfo[] pool = new PoolDetailInfo[1];

    public PoolCtlInfo() {
        for (int i = 0; i < pool.length; i++) pool[i] = new PoolDetailInfo();
    }
}
