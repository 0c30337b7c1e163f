package plenvor.str.diskarray;

/** The cache write-pending rate in hundredths of a percent. */
public class PerformanceCollectGraphCache {
    public int valid;
    public short cachewritependingrate;

    public PerformanceCollectGraphCache() {}
}
