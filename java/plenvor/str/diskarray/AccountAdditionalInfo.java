package plenvor.str.diskarray;

/** The keep-alive option. */
public class AccountAdditionalInfo {
    public int keep_alive_time;

    public AccountAdditionalInfo() {}
}
