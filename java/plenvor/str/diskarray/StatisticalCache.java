package plenvor.str.diskarray;

/** Maintenance statistics: Cache. */
public class StatisticalCache {
    public int wrt_inhcnt;
    public int wrt_outhcnt;
    public int seqwr_bufcnt;
    public int seg_lock_cnt;
    public StatisticalCachePartition[] cachepartition = new StatisticalCachePartition[32];

    public StatisticalCache() {
        for (int i = 0; i < cachepartition.length; i++) cachepartition[i] = new StatisticalCachePartition();
    }
}
