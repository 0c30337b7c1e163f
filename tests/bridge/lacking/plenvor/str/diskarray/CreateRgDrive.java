package plenvor.str.diskarray;

/** A CreateRgDrive of an application built against an older class: no hdu_no. */
public class CreateRgDrive {
    public int unit_no;

    public CreateRgDrive() {}
}
