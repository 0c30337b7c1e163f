package plenvor.str.diskarray;

/** The format status list. */
public class FormatStatusList {
    public int mode;
    public int totalpercent;
    public int resttime;
    public FormatStatus[] lu = new FormatStatus[2048];

    public FormatStatusList() {
        for (int i = 0; i < lu.length; i++) lu[i] = new FormatStatus();
    }
}
