package plenvor.str.diskarray;

/** The capacity of one pool. */
public class PoolDetailCapa {
    public int pool_no;
    public int poolcapa_h;
    public int poolcapa_l;

    public PoolDetailCapa() {}
}
