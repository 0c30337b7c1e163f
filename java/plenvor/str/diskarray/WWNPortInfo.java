package plenvor.str.diskarray;

/** The WWN security table of one port. */
public class WWNPortInfo {
    public int lun_security;
    public int permission_count;
    public int security_chk_lv;
    public WWNPermInfo[] permission = new WWNPermInfo[128];

    public WWNPortInfo() {
        for (int i = 0; i < permission.length; i++) permission[i] = new WWNPermInfo();
    }
}
