package plenvor.str.diskarray;

/** Enhanced system option bits. */
public class WZEnhancedOption {
    public int common;
    public int scsi;
    public int fibre;

    public WZEnhancedOption() {}
}
