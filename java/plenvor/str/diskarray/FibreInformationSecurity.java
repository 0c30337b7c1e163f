package plenvor.str.diskarray;

/** The security of one port. */
public class FibreInformationSecurity {
    public int access_guard;
    public int all_lun_security;
    public int permission_count;
    public int security_chk_lv;
    public FibreInformationPermission[] permission = new FibreInformationPermission[128];

    public FibreInformationSecurity() {
        for (int i = 0; i < permission.length; i++) permission[i] = new FibreInformationPermission();
    }
}
