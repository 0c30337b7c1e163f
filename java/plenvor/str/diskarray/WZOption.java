package plenvor.str.diskarray;

/** System option bits. */
public class WZOption {
    public int common;
    public int scsi;
    public int fibre;

    public WZOption() {}
}
