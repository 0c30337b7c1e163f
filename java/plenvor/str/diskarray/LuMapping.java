package plenvor.str.diskarray;

/** The LU mapping of the whole array. */
public class LuMapping {
    public int ctrl_flag;
    public int mapping_mode;
    public LuMappingCtlInfo[] ctl = new LuMappingCtlInfo[2];

    public LuMapping() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new LuMappingCtlInfo();
    }
}
