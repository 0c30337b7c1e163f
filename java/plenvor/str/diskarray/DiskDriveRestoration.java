package plenvor.str.diskarray;

/** How the array restores a failed drive. */
public class DiskDriveRestoration {
    public int mode;
    public int restoration;
    public int dynamic_sparing;
    public int interval;
    public int unit_size;
    public int sparemode;
    public int no_copyback_allunit;

    public DiskDriveRestoration() {}
}
