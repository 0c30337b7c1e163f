package plenvor.str.diskarray;

/** The 256 user LUs of one NNC. */
public class NASUserLU {
    public int[] lu = new int[256];

    public NASUserLU() {}
}
