package plenvor.str.diskarray;

/** Maintenance statistics: DriveDma. */
public class StatisticalDriveDma {
    public int dma_retry;
    public int dma_path_retry;
    public int drr_retry;
    public StatisticalDriveDma_Error[] error = new StatisticalDriveDma_Error[6];

    public StatisticalDriveDma() {
        for (int i = 0; i < error.length; i++) error[i] = new StatisticalDriveDma_Error();
    }
}
