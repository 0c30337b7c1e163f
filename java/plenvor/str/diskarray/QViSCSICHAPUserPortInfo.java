package plenvor.str.diskarray;

/** The CHAP users of one iSCSI port. */
public class QViSCSICHAPUserPortInfo {
    public int port_valid;
    public int security;
    public int user_max_count;
    public int user_count;
    public QViSCSICHAPUserInfo[] user = new QViSCSICHAPUserInfo[512];

    public QViSCSICHAPUserPortInfo() {
        for (int i = 0; i < user.length; i++) user[i] = new QViSCSICHAPUserInfo();
    }
}
