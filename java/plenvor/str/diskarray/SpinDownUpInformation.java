package plenvor.str.diskarray;

/** The power saving of the RAID groups and LUs. */
public class SpinDownUpInformation {
    public int rg_count;
    public SpinDownUpRGInfo[] rg = new SpinDownUpRGInfo[90];
    public int lu_count;
    public SpinDownUpLuInfo[] lu = new SpinDownUpLuInfo[4096];

    public SpinDownUpInformation() {
        for (int i = 0; i < rg.length; i++) rg[i] = new SpinDownUpRGInfo();
        for (int i = 0; i < lu.length; i++) lu[i] = new SpinDownUpLuInfo();
    }
}
