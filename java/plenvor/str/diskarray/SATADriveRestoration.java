package plenvor.str.diskarray;

/** Collection copies of SATA drive restoration. */
public class SATADriveRestoration {
    public int collect_copy_times;

    public SATADriveRestoration() {}
}
