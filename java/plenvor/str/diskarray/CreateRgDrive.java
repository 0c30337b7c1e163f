package plenvor.str.diskarray;

/** One drive of a RAID group to be created. */
public class CreateRgDrive {
    public int unit_no;
    public int hdu_no;

    public CreateRgDrive() {}
}
