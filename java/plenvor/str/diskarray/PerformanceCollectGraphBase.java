package plenvor.str.diskarray;

/** Rates of a port, LU, RAID group, back end or drive; valid holds a bit per value, percentages are hundredths. */
public class PerformanceCollectGraphBase {
    public int valid;
    public int iorate;
    public int readrate;
    public int writerate;
    public short readhit;
    public short writehit;
    public int transrate;
    public int readtransrate;
    public int writetransrate;
    public int onverirate;

    public PerformanceCollectGraphBase() {}
}
