package plenvor.str.diskarray;

/** Maintenance statistics: WriteAfter. */
public class StatisticalWriteAfter {
    public int raid0_stripe_cnt;
    public int[][] raid0_stripe_job = new int[30][15];
    public int raid5_stripe_cnt;
    public int[][] raid5_stripe_job = new int[30][15];
    public int[][] stripe_job_rmw = new int[30][15];
    public int[][] stripe_job_partial = new int[30][15];
    public StatisticalWriteAfter_PDEVInfo[][] pdev = new StatisticalWriteAfter_PDEVInfo[30][15];

    public StatisticalWriteAfter() {
        for (StatisticalWriteAfter_PDEVInfo[] row : pdev)
            for (int i = 0; i < row.length; i++) row[i] = new StatisticalWriteAfter_PDEVInfo();
    }
}
