package plenvor.str.diskarray;

/** Pinned data per LU and per unified LU. */
public class PINInformation {
    public int[] single_lu = new int[4096];
    public int[] unite_lu = new int[4096];

    public PINInformation() {}
}
