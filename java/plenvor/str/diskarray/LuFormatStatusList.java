package plenvor.str.diskarray;

/** The format state of every LU, element i for LU i. */
public class LuFormatStatusList {
    public LuFormatStatus[] lu = new LuFormatStatus[2048];

    public LuFormatStatusList() {
        for (int i = 0; i < lu.length; i++) lu[i] = new LuFormatStatus();
    }
}
