package plenvor.str.diskarray;

/** A change of the logged-in user's own password. */
public class OwnUserPassword {
    public String user_id = "";
    public String old_passwd = "";
    public String new_passwd = "";

    public OwnUserPassword() {}
}
