package plenvor.str.diskarray;

/** The account to delete. */
public class QVAccountDelete {
    public String user_id = "";

    public QVAccountDelete() {}
}
