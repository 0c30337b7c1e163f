package plenvor.str.diskarray;

/** The quick-format option; change_index 0 changes nothing. */
public class QuickFormatOption {
    public int valid_index;
    public int change_index;
    public int priority_mode;
    public int format_mode;

    public QuickFormatOption() {}
}
