package plenvor.str.diskarray;

/** The quick-format state of one LU. */
public class QuickFormatStatus {
    public int entry;
    public int status;
    public int percent;
    public int waiting_number;

    public QuickFormatStatus() {}
}
