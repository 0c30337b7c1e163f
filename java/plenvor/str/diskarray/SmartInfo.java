package plenvor.str.diskarray;

/** SMART monitoring of SATA drives. */
public class SmartInfo {
    public int smart_valid;
    public int reassign_thres;

    public SmartInfo() {}
}
