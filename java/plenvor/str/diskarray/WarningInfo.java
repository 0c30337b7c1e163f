package plenvor.str.diskarray;

/** How the array reports warnings. */
public class WarningInfo {
    public int report_mode;

    public WarningInfo() {}
}
