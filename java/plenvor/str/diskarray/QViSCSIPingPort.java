package plenvor.str.diskarray;

/** The ping of one iSCSI port. */
public class QViSCSIPingPort {
    public int port_valid;
    public int request_valid;
    public String ip_address = "";
    public int status;
    public int execute_count;
    public int success_count;
    public int schedule_count;

    public QViSCSIPingPort() {}
}
