package plenvor.str.diskarray;

/** The NAS OS state of one NNC. */
public class NASOSStatus {
    public int valid_index;
    public int nasosstatus;

    public NASOSStatus() {}
}
