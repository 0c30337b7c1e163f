package plenvor.str.diskarray;

/** An account login request. */
public class QVAccountLogin {
    public String user_id = "";
    public String passwd = "";
    public int log_option;
    public String log_string = "";

    public QVAccountLogin() {}
}
