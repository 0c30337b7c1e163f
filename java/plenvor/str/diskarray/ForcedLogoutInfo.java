package plenvor.str.diskarray;

/** The account to log out by force. */
public class ForcedLogoutInfo {
    public String user_id = "";

    public ForcedLogoutInfo() {}
}
