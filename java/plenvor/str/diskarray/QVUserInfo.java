package plenvor.str.diskarray;

/** A user of the array's own user table: user ID and password. */
public class QVUserInfo {
    public String user = "";
    public String passwd = "";

    public QVUserInfo() {}
}
