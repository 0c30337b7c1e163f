package plenvor.str.diskarray;

/** Maintenance statistics: HostDma. */
public class StatisticalHostDma {
    public int err_rtry;
    public int dma_errcnt;
    public int bus_errcnt;
    public int la_errcnt;

    public StatisticalHostDma() {}
}
