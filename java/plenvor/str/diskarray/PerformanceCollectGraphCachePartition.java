package plenvor.str.diskarray;

/** A cache partition's write-pending rate and queue usage in hundredths of a percent. */
public class PerformanceCollectGraphCachePartition {
    public int valid;
    public short cachewritependingrate;
    public short cachecleanusagerate;
    public short cachemiddleusagegrate;
    public short cachephysicalusagerate;
    public short cachetotalusagerate;

    public PerformanceCollectGraphCachePartition() {}
}
