package plenvor.str.diskarray;

/** One account. */
public class QVAccountBaseInfo {
    public String user_id = "";
    public int set_passwd;
    public String passwd = "";
    public int account_type;
    public int role;
    public int account_enable;

    public QVAccountBaseInfo() {}
}
