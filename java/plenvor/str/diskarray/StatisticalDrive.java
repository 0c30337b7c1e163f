package plenvor.str.diskarray;

/** Maintenance statistics: Drive. */
public class StatisticalDrive {
    public int err_rtry;
    public StatisticalDrive_Info[][] drive = new StatisticalDrive_Info[30][15];

    public StatisticalDrive() {
        for (StatisticalDrive_Info[] row : drive)
            for (int i = 0; i < row.length; i++) row[i] = new StatisticalDrive_Info();
    }
}
