package plenvor.str.diskarray;

/** The initialise flags of one controller. */
public class InitHGCtlList {
    public InitHGPortList[] port = new InitHGPortList[4];

    public InitHGCtlList() {
        for (int i = 0; i < port.length; i++) port[i] = new InitHGPortList();
    }
}
