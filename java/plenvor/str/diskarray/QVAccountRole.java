package plenvor.str.diskarray;

/** One role. */
public class QVAccountRole {
    public String role_name = "";

    public QVAccountRole() {}
}
