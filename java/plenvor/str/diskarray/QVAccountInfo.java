package plenvor.str.diskarray;

/** One account with its sessions. */
public class QVAccountInfo {
    public QVAccountBaseInfo account_base_info = new QVAccountBaseInfo();
    public int number_session;
    public int modify_session;

    public QVAccountInfo() {}
}
