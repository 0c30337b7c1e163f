package plenvor.str.diskarray;

/** The RAID groups, LUs and spare drives of a QV700 RAID-group/LU file. */
public class RaidLUInformation {
    public RaidGroupInformation rgparam = new RaidGroupInformation();
    public LogicalUnit[] luparam = new LogicalUnit[4096];
    public int spare_count;
    public SpareDisk[] spareinfo = new SpareDisk[30];

    public RaidLUInformation() {
        for (int i = 0; i < luparam.length; i++) luparam[i] = new LogicalUnit();
        for (int i = 0; i < spareinfo.length; i++) spareinfo[i] = new SpareDisk();
    }
}
