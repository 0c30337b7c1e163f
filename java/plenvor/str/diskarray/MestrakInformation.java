package plenvor.str.diskarray;

/** The Mestrak copy pairs. */
public class MestrakInformation {
    public int pair_count;
    public MestrakLuInfo[] lu = new MestrakLuInfo[4096];

    public MestrakInformation() {
        for (int i = 0; i < lu.length; i++) lu[i] = new MestrakLuInfo();
    }
}
