package plenvor.str.diskarray;

/** Maintenance statistics: DriveFpc. */
public class StatisticalDriveFpc {
    public StatisticalDriveFpc_Info[] fpc = new StatisticalDriveFpc_Info[4];

    public StatisticalDriveFpc() {
        for (int i = 0; i < fpc.length; i++) fpc[i] = new StatisticalDriveFpc_Info();
    }
}
