package plenvor.str.diskarray;

/** Cache queue usage in hundredths of a percent. */
public class PerformanceCollectGraphCache2 {
    public int valid;
    public short cachecleanusagerate;
    public short cachemiddleusagegrate;
    public short cachephysicalusagerate;
    public short cachetotalusagerate;

    public PerformanceCollectGraphCache2() {}
}
