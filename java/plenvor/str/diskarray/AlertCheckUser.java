package plenvor.str.diskarray;

/** The account of the alert check (passwd is never read back). */
public class AlertCheckUser {
    public String user_id = "";
    public String passwd = "";
    public int account_enable;

    public AlertCheckUser() {}
}
