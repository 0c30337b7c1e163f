package plenvor.str.diskarray;

/** The LUs to format: byte i is 1 for LU i. */
public class FormatList {
    public byte[] lu = new byte[2048];

    public FormatList() {}
}
