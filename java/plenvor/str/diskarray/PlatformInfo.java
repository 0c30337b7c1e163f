package plenvor.str.diskarray;

/** The alternate paths of one platform. */
public class PlatformInfo {
    public int platform_id;
    public int alternate_path_count;
    public AlternatePathInfo[] altpathinfo = new AlternatePathInfo[20];

    public PlatformInfo() {
        for (int i = 0; i < altpathinfo.length; i++) altpathinfo[i] = new AlternatePathInfo();
    }
}
