package plenvor.str.diskarray;

/** An account user and password. */
public class QVAccountUserInformation {
    public String user_id = "";
    public String passwd = "";

    public QVAccountUserInformation() {}
}
