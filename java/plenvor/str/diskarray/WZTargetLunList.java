package plenvor.str.diskarray;

/** The LUN map of one target: entry h is the LUN host LUN h reaches. */
public class WZTargetLunList {
    public byte[] lun = new byte[128];

    public WZTargetLunList() {}
}
