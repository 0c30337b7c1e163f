package plenvor.str.diskarray;

/** One pool. */
public class PoolDetailInfo {
    public int pool_no;
    public int pool_status;
    public int allcapa_h;
    public int allcapa_l;
    public int usedcapa_h;
    public int usedcapa_l;
    public int used_rate;
    public int threshold;
    public int lu_count;
    public int[] lu = new int[64];

    public PoolDetailInfo() {}
}
