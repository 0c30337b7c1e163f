package plenvor.str.diskarray;

/** The password and session options. */
public class AccountOptionInfo {
    public int password_min_length;
    public int session_timeout;

    public AccountOptionInfo() {}
}
