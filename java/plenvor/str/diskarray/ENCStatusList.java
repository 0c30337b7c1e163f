package plenvor.str.diskarray;

/** The enclosure firmware status of a unit; unit is indexed by enclosure unit number. */
public class ENCStatusList {
    public ENCMicroRevision download_rev = new ENCMicroRevision();
    public int exec_status;
    public ENCReplaceTime start_time = new ENCReplaceTime();
    public ENCReplaceTime now_time = new ENCReplaceTime();
    public int replacetime_min;
    public int replacetime_max;
    public int validCTU;
    public ENCCTUStatus ctu = new ENCCTUStatus();
    public ENCUnitStatus[] unit = new ENCUnitStatus[30];

    public ENCStatusList() {
        for (int i = 0; i < unit.length; i++) unit[i] = new ENCUnitStatus();
    }
}
