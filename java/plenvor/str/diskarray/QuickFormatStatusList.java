package plenvor.str.diskarray;

/** The quick-format state of every LU. */
public class QuickFormatStatusList {
    public int priority_mode;
    public int format_mode;
    public QuickFormatStatus[] lu = new QuickFormatStatus[4096];

    public QuickFormatStatusList() {
        for (int i = 0; i < lu.length; i++) lu[i] = new QuickFormatStatus();
    }
}
