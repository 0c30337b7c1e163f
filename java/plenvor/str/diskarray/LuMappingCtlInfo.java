package plenvor.str.diskarray;

/** The LU mapping of one controller. */
public class LuMappingCtlInfo {
    public LuMappingPortInfo[] port = new LuMappingPortInfo[4];

    public LuMappingCtlInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new LuMappingPortInfo();
    }
}
