package plenvor.str.diskarray;

/** The rebuild progress of one drive. */
public class DriveReconstructInformation {
    public int valid;
    public int status_code;
    public int progress_ratio;
    public int hdu_no;
    public int unit_no;

    public DriveReconstructInformation() {}
}
