package plenvor.str.diskarray;

/** The user LAN settings of both controllers. */
public class QVUserLANInformation {
    public QVUserLANDetail[] ctl = new QVUserLANDetail[2];
    public int mainte_ip_change_mode;
    public int last_set_mode;
    public int logout_instruction;

    public QVUserLANInformation() {
        for (int i = 0; i < 2; i++) ctl[i] = new QVUserLANDetail();
    }
}
