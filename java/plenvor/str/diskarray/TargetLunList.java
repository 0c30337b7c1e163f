package plenvor.str.diskarray;

/** The LUN table of one target ID: 0xFF marks an empty entry. */
public class TargetLunList {
    public byte[] lun = new byte[128];

    public TargetLunList() {}
}
