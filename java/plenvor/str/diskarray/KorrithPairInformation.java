package plenvor.str.diskarray;

/** The remote-copy pairs. */
public class KorrithPairInformation {
    public int pair_count;
    public KorrithLuInfo[] lu = new KorrithLuInfo[4096];

    public KorrithPairInformation() {
        for (int i = 0; i < lu.length; i++) lu[i] = new KorrithLuInfo();
    }
}
