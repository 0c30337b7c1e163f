package plenvor.str.diskarray;

/** The pool of one controller. */
public class PoolCtlCapa {
    public int pool_enable_count;
    public PoolDetailCapa[] pool = new PoolDetailCapa[1];

    public PoolCtlCapa() {
        for (int i = 0; i < pool.length; i++) pool[i] = new PoolDetailCapa();
    }
}
