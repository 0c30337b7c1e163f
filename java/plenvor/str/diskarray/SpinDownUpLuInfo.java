package plenvor.str.diskarray;

/** The power saving of one LU. */
public class SpinDownUpLuInfo {
    public int lun;
    public int lu_power_saving;
    public int lu_power_saving_detail;

    public SpinDownUpLuInfo() {}
}
