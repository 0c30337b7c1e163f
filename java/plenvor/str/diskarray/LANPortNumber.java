package plenvor.str.diskarray;

/** The LAN service port numbers of both controllers. */
public class LANPortNumber {
    public LANPortNumberCtl[] ctl = new LANPortNumberCtl[2];
    public int logout_instruction;

    public LANPortNumber() {
        for (int i = 0; i < 2; i++) ctl[i] = new LANPortNumberCtl();
    }
}
