package plenvor.str.diskarray;

/** The host groups to initialise. */
public class InitHGList {
    public InitHGCtlList[] ctl = new InitHGCtlList[2];

    public InitHGList() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new InitHGCtlList();
    }
}
