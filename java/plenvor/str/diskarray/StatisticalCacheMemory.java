package plenvor.str.diskarray;

/** Maintenance statistics: CacheMemory. */
public class StatisticalCacheMemory {
    public int battery;
    public int threshold;
    public int[] correct_err = new int[32];
    public int[][] segment = new int[32][18];

    public StatisticalCacheMemory() {}
}
