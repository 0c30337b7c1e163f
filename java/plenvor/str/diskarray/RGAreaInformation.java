package plenvor.str.diskarray;

/** The used and free areas of one RAID group. */
public class RGAreaInformation {
    public int rgnum;
    public int lumaxcapa;
    public int area_count;
    public AreaInfo[] area = new AreaInfo[8193];

    public RGAreaInformation() {
        for (int i = 0; i < area.length; i++) area[i] = new AreaInfo();
    }
}
