package plenvor.str.diskarray;

/** The drive response diagnosis. */
public class DriveResponseDiag {
    public int valid;
    public int set_mode;
    public int mode;
    public int threshold;
    public int sata_diag;
    public int autodiag_threshold;

    public DriveResponseDiag() {}
}
