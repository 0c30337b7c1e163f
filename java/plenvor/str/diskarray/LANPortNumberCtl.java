package plenvor.str.diskarray;

/** The LAN service port number of one controller. */
public class LANPortNumberCtl {
    public int port_num;

    public LANPortNumberCtl() {}
}
