package plenvor.str.diskarray;

/** The role table (always 32 entries). */
public class QVAccountRoleInformation {
    public int role_valid_index;
    public QVAccountRole[] role_info = new QVAccountRole[32];

    public QVAccountRoleInformation() {
        for (int i = 0; i < 32; i++) role_info[i] = new QVAccountRole();
    }
}
