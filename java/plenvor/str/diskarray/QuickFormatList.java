package plenvor.str.diskarray;

/** The LUs to quick-format: byte i is 1 for LU i. */
public class QuickFormatList {
    public byte[] lu = new byte[4096];

    public QuickFormatList() {}
}
