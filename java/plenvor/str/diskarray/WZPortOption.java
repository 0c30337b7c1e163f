package plenvor.str.diskarray;

/** The option bits of one port. */
public class WZPortOption {
    public int common;
    public int scsi;
    public int fibre;

    public WZPortOption() {}
}
