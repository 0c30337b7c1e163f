package plenvor.str.diskarray;

/** Maintenance statistics: DriveError. */
public class StatisticalDriveError {
    public StatisticalDriveError_LimitInfo limit = new StatisticalDriveError_LimitInfo();
    public StatisticalDriveError_Info[][] drive = new StatisticalDriveError_Info[30][15];

    public StatisticalDriveError() {
        for (StatisticalDriveError_Info[] row : drive)
            for (int i = 0; i < row.length; i++) row[i] = new StatisticalDriveError_Info();
    }
}
