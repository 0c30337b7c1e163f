package plenvor.str.diskarray;

/** The RAID groups of a QV700 and the drive chain of each. */
public class RaidGroupInformation {
    public int rg_count;
    public RgDetail[] rg = new RgDetail[90];
    public RgDriveInfo[][] rgdrv = new RgDriveInfo[30][15];

    public RaidGroupInformation() {
        for (int i = 0; i < rg.length; i++) rg[i] = new RgDetail();
        for (RgDriveInfo[] row : rgdrv)
            for (int i = 0; i < row.length; i++) row[i] = new RgDriveInfo();
    }
}
