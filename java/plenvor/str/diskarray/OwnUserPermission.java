package plenvor.str.diskarray;

/** The rights of the logged-in user. */
public class OwnUserPermission {
    public int[] operation_auth = new int[9];
    public int role;
    public int[] original_operation_auth = new int[9];

    public OwnUserPermission() {}
}
